/*
 * Draws the day's three tasks and its challenge, turns today's statistics into task progress, and
 * pays the claims. A slot's state moves from 0 (open) to 1 (claimable) in RefreshTaskData and to 2
 * (claimed) in OnTaskAward, which runs from the popup that ClaimTask opens. RandomDailyTask has to
 * come first on a new day, since it replaces the tasks and clears the statistics they are measured
 * by. All of this lives in the player profile.
 */
#include "rules/daily_tasks.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/data_dot_controller.h"
#include "clock/clock.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "rules/services.h"
#include "rules/unlock_code.h"
#include "tables/db_tool.h"

namespace rules {
namespace {

using rules::svc::Profile;

// Empty pieces are kept: "3:7" gives "3" and "7", "3:" gives "3" and an empty piece, and an empty
// text gives one empty piece. The pieces are views into the text, so it must outlive them.
std::vector<std::string_view> SplitColon(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t colon = text.find(':', start);
    pieces.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) return pieces;
    start = colon + 1;
  }
}

// Each id in each row becomes one option, and the draw is uniform over options, not over maps. A
// map with three ids is therefore three times as likely as a map with one.
void DrawChallenge(game::GameContext& ctx, profile::DailyTask& task) {
  struct Option {
    int mapIndex;
    int awardId;
  };
  std::vector<Option> options;
  const auto& rows = DBTool::get_db_challenge(ctx.tables).Table;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::string_view piece : SplitColon(rows[i].Distance))
      if (auto id = rules::ParseIntPiece(piece)) options.push_back({static_cast<int>(i), *id});
  // Cleared before the first early return, so an empty option list leaves no challenge values
  // behind.
  task.jl_map_id = 0;
  task.jl_dis = 0;
  task.jl_type = 0;
  task.jl_num = 0;
  if (options.empty()) {
    spdlog::error("daily challenge: no distance options in tmpl_challenge");
    return;
  }
  const Option& option = options[static_cast<std::size_t>(rules::svc::Draw(ctx, static_cast<int>(options.size())))];
  // The kind is 0, 1 or 2 and also selects the amount: with amounts 500, 20 and 3, kind 1 pays 20.
  // A list too short for the kind gives 0.
  const int kind = rules::svc::Draw(ctx, 3);
  task.jl_map_id = option.mapIndex;
  task.jl_type = kind;
  const tables::tmpl_change_awardEntity* award = DBTool::get_db_challenge_award(ctx.tables).GetEntity(option.awardId);
  if (!award) {
    spdlog::error("daily challenge: no tmpl_change_award row {}", option.awardId);
    return;
  }
  const std::vector<float> amounts = DBTool::ReadSplitNums(ctx.numbers, award->award);
  task.jl_num =
      static_cast<std::size_t>(kind) < amounts.size() ? static_cast<int>(amounts[static_cast<std::size_t>(kind)]) : 0;
  task.jl_dis = award->distance;
}

}  // namespace

long long TodayNumber(game::GameContext& ctx) { return ctx.clock.TodayDays(); }

void RandomDailyTask(game::GameContext& ctx) {
  profile::PlayerData* p = Profile(ctx);
  if (!p) return;
  const long long today = TodayNumber(ctx);
  spdlog::info("days {}", today);
  // The comparison is on day numbers: with 100 stored, days 99 and 100 change nothing and day 101
  // draws again.
  if (p->dailytask.time >= today) return;

  profile::DailyTask task;
  const int rows = static_cast<int>(DBTool::get_db_tasks(ctx.tables).Table.size());
  // Three different ids need three rows; with fewer, the missing slots stay 0 rather than looping.
  const int wanted = std::min(3, rows);
  if (wanted < 3) spdlog::error("daily tasks: tmpl_task has {} rows, 3 are needed", rows);
  // A repeated id is thrown away and drawn again. The loop can end because wanted never exceeds
  // the number of rows. The search covers only the slots already filled, and Draw counts from 0,
  // so 1 is added to reach the ids.
  for (int taken = 0; taken < wanted;) {
    const int id = rules::svc::Draw(ctx, rows) + 1;
    if (std::find(task.ids.begin(), task.ids.begin() + taken, id) != task.ids.begin() + taken) continue;
    task.ids[static_cast<std::size_t>(taken++)] = id;
  }
  DrawChallenge(ctx, task);
  task.time = today;
  task.jl_times = 0;
  task.jl_state = 0;
  // The new day is built aside and stored as a whole. The statistics must restart with it, or
  // yesterday's totals would complete today's tasks; clearing FinishTask lets OnTaskAward send its
  // event again.
  p->dailytask = task;
  p->dailydata = profile::TongJiData{};
  p->dataDot.FinishTask = false;
}

int DailyTaskValue(game::GameContext& ctx, int type) {
  const profile::PlayerData* p = Profile(ctx);
  if (!p) return 0;
  const profile::TongJiData& d = p->dailydata;
  switch (type) {
    case 1:
      return d.fuel;
    case 2:
      return d.diamond;
    case 3:
      return d.gold;
    case 4:
      return d.flip;
    case 5:
      return d.backflip;
    case 6:
      return d.neckflip;
    case 7:
      return d.distance;
    case 8:
      return d.jump;
    case 9:
      return d.hitTree;
    case 10:
      return d.hitTomb;
    default:
      return 0;
  }
}

void RefreshTaskData(game::GameContext& ctx) {
  profile::PlayerData* p = Profile(ctx);
  if (!p) return;
  for (std::size_t s = 0; s < p->dailytask.ids.size(); ++s) {
    // Only open slots are tested, so a claimed one cannot become claimable again.
    if (p->dailytask.state[s] != 0) continue;
    const tables::tmpl_taskEntity* task = DBTool::get_db_tasks(ctx.tables).GetEntity(p->dailytask.ids[s]);
    // The type range is tested because DailyTaskValue gives 0 for an unknown type, which would
    // reach a target of 0 or less.
    if (task && task->type >= 1 && task->type <= 10 && DailyTaskValue(ctx, task->type) >= task->param)
      p->dailytask.state[s] = 1;
  }
}

float TaskProgress(game::GameContext& ctx, const tables::tmpl_taskEntity& task) {
  // Returning early also avoids dividing by zero. Otherwise 30 of 40 gives 0.75, and 50 of 40 is
  // held at 1.
  if (task.param <= 0) return 1.0f;
  return std::clamp(static_cast<float>(DailyTaskValue(ctx, task.type)) / static_cast<float>(task.param), 0.0f, 1.0f);
}

// Reads the stored states only, so RefreshTaskData must have run for recent progress to show.
bool HasCompletedTask(game::GameContext& ctx) {
  const profile::PlayerData* p = Profile(ctx);
  return p && std::find(p->dailytask.state.begin(), p->dailytask.state.end(), 1) != p->dailytask.state.end();
}

bool ClaimTask(game::GameContext& ctx, int slot, std::function<void()> claimed) {
  profile::PlayerData* p = svc::Profile(ctx);
  if (!p || slot < 0 || slot > 2 || p->dailytask.state[static_cast<std::size_t>(slot)] != 1) return false;
  const tables::tmpl_taskEntity* task =
      DBTool::get_db_tasks(ctx.tables).GetEntity(p->dailytask.ids[static_cast<std::size_t>(slot)]);
  if (!task) return false;
  // Opening the popup leaves the slot at state 1; only the collect callback marks it claimed, so a
  // popup left without collecting can be opened again. The callback keeps a reference to ctx,
  // which must outlive the popup.
  return svc::ShowReward(
      ctx, task->a_type + 1, task->award,
      [&ctx, slot, claimed = std::move(claimed)](int code, int amount, bool byVideo) {
        OnTaskAward(ctx, slot, code, amount, byVideo);
        if (claimed) claimed();
      },
      "sp6", 2, 1);
}

void OnTaskAward(game::GameContext& ctx, int slot, int awardType, int num, bool /*byVideo*/) {
  profile::PlayerData* p = svc::Profile(ctx);
  // State 2 is tested again here because the callback arrives later, and a second one must not pay
  // twice.
  if (!p || slot < 0 || slot > 2 || p->dailytask.state[static_cast<std::size_t>(slot)] == 2) return;
  // The amount already includes the popup's factor, so it is credited as it comes.
  ctx.gameData.GetAward(awardType, num);
  p->dailytask.state[static_cast<std::size_t>(slot)] = 2;
  if (!p->dataDot.FinishTask && p->SignInTimes <= 7) {
    p->dataDot.FinishTask = true;
    svc::Analytics(ctx).SendGameEvent(4, {{"Day", p->SignInTimes}});
  }
  svc::Analytics(ctx).LogEvent("main_open_Daily_" + std::to_string(slot + 1));
}

}  // namespace rules
