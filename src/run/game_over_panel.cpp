/*
 * Settles a finished run once and shows its results. Set credits the first-run bonus, hands the
 * record to DBTool::RacingOver, fills the labels, works out the challenge reward and starts the
 * counting sequence. ShowReplay takes the same path with the settling already marked as done, so a
 * replay is displayed without being credited. The buttons that leave the panel share one flag, so
 * a second press cannot leave twice.
 */
#include "run/game_over_panel.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"
#include "menu/ani_handle.h"
#include "profile/game_data.h"
#include "rules/db_tool_rules.h"
#include "rules/item_icon.h"
#include "rules/services.h"
#include "run/game_play.h"
#include "run/run_effects.h"

namespace run {

using profile::PlayerData;

namespace {

// A float as the plain number text: no trailing zeros ("2", "2.5").
std::string PlainNumber(float v) {
  char buf[32];
  // Two decimals are always printed, so stripping zeros stops at the point and 10.00 becomes 10,
  // not 1. A tiny negative such as -0.001 shrinks to "-0", which is returned as "0".
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

void SetText(const engine::Ref<engine::ui::Text>& t, std::string text) {
  if (t) t->text = std::move(text);
}

}  // namespace

void GameOverPanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  auto link = [&](const char* key, auto& ref) { ctx.Link(f.value(key, nlohmann::json()), ref); };
  link("txt_name", txt_name);
  link("txt_airtime", txt_airtime);
  link("txt_flip", txt_flip);
  link("txt_backflip", txt_backflip);
  link("txt_neckflip", txt_neckflip);
  link("txt_distance", txt_distance);
  link("txt_gems", txt_gems);
  link("txt_golds", txt_golds);
  link("obj_challenge", obj_challenge);
  link("img_challenge", img_challenge);
  link("txt_challenge", txt_challenge);
  link("obj_car", obj_car);
  link("btn_next", btn_next);
  link("btn_retry", btn_retry);
  link("img_tutor", img_tutor);
  link("btn_replay", btn_replay);
  link("btn_ghost", btn_ghost);
  hasset = f.value("hasset", hasset);
}

std::vector<RunPanel::Field> GameOverPanel::Fields() const {
  return {{"txt_name", txt_name.Get()},           {"txt_airtime", txt_airtime.Get()},
          {"txt_flip", txt_flip.Get()},           {"txt_backflip", txt_backflip.Get()},
          {"txt_distance", txt_distance.Get()},   {"txt_gems", txt_gems.Get()},
          {"txt_golds", txt_golds.Get()},         {"txt_challenge", txt_challenge.Get()},
          {"img_challenge", img_challenge.Get()}, {"btn_next", btn_next.Get()},
          {"btn_retry", btn_retry.Get()},         {"img_tutor", img_tutor.Get()}};
}

void GameOverPanel::Awake() {
  // If Set ran before Awake, hasset is already true and the panel is not hidden again.
  if (!hasset) gameObject().SetActive(false);
  Wire();
}

void GameOverPanel::OnDestroy() { sequence_.Kill(); }

void GameOverPanel::Wire() {
  // Retry and next leave the run: whichever is pressed first acts, once.
  engine::Scene* scene = GetScene();
  // Builds a click handler around a GamePlay member function. The flag is set and both buttons are
  // disabled before that function runs, so a press on the other button while the run is being left
  // does nothing.
  auto once = [this, scene](void (GamePlay::*leave)()) {
    return [this, scene, leave] {
      if (acted_ || !scene) return;
      acted_ = true;
      if (btn_retry) btn_retry->interactable = false;
      if (btn_next) btn_next->interactable = false;
      if (GamePlay* play = GamePlay::Instance(*scene)) (play->*leave)();
    };
  };
  if (btn_retry) btn_retry->onClick.AddListener(once(&GamePlay::ContinueGame));
  if (btn_next) btn_next->onClick.AddListener(once(&GamePlay::Lobby));
  if (btn_replay)
    btn_replay->onClick.AddListener([this, scene] {
      if (acted_ || !scene) return;
      // The flag is set only when the replay really starts; if WatchReplay returns false, retry
      // and next still work.
      if (GamePlay* play = GamePlay::Instance(*scene); play && play->WatchReplay()) acted_ = true;
    });
  if (btn_ghost)
    btn_ghost->onClick.AddListener([this, scene] {
      // Copying does not leave the run, so this handler ignores acted_ and may be used repeatedly.
      // Only a failed copy shows a tip.
      GamePlay* play = scene ? GamePlay::Instance(*scene) : nullptr;
      if (play && !play->CopyGhostCode()) {
        game::GameContext& game = game::RequireContext(services());
        rules::svc::Tip(game, localization::Text(&game, kGhostNotCopied));
      }
    });
}

void GameOverPanel::ShowReplay(const rules::RacingData& racingData, int challengeTarget) {
  // Must come before Set, which then skips the bonus and RacingOver. That skipped block is also
  // where Set fills shown_, so it is filled here instead.
  progressionDone_ = true;
  replayTarget_ = challengeTarget;
  shown_ = racingData;
  Set(racingData, false);
}

float GameOverPanel::CarX(float shown, float total) {
  // Written as a negation so that NaN is caught along with zero: a run of 0 m leaves the car at
  // its start. Otherwise the position is proportional, so 50 of 100 gives the midpoint between
  // kCarStartX and kCarEndX.
  if (!(total > 0)) return kCarStartX;
  return kCarStartX + (kCarEndX - kCarStartX) * std::clamp(shown / total, 0.0f, 1.0f);
}

void GameOverPanel::Set(const rules::RacingData& racingData, bool isFirst) {
  game::GameContext& ctx = game::RequireContext(services());
  PlayerData* player = ctx.gameData.playerData ? &*ctx.gameData.playerData : nullptr;
  // Guarded separately from the display below, so a panel whose hasset was loaded as true still
  // settles the run, though it fills in no labels.
  if (!progressionDone_) {
    progressionDone_ = true;
    shown_ = racingData;
    // The tutorial bonus is credited before the update saves the profile; the statistics take
    // the record as the run left it.
    if (isFirst && player) {
      player->goldcoin += kTutorialBonus;
      shown_.gold += kTutorialBonus;
    }
    DBTool::RacingOver(ctx, racingData);
    if (player) player->double_award = false;
  }
  if (hasset) return;
  hasset = true;

  if (isFirst) {
    // The first run offers no retry. The tutor picture is used only then and is destroyed in any
    // other case.
    if (btn_retry) btn_retry->interactable = false;
    if (img_tutor) menu::AniHandle::ShowTutorCircle(*img_tutor, -1);
  } else if (img_tutor) {
    Destroy(img_tutor->gameObject());
  }

  // Made transparent here and revealed one after another by Count.
  for (auto* t : {txt_airtime.Get(), txt_flip.Get(), txt_backflip.Get()})
    if (t) t->color = engine::Color{1, 1, 1, 0};
  // Emptied so that nothing shows before each counter starts; the challenge text stays empty when
  // there is no challenge.
  for (auto* t : {txt_distance.Get(), txt_gems.Get(), txt_golds.Get(), txt_challenge.Get()})
    if (t) t->text.clear();
  const std::string sep = " : ";
  SetText(txt_airtime, localization::Text(&ctx, GamePlay::kAirTimeLabel) + sep + PlainNumber(shown_.airtime));
  SetText(txt_flip, localization::Text(&ctx, GamePlay::kFlipLabel) + sep + std::to_string(shown_.flip));
  SetText(txt_backflip, localization::Text(&ctx, GamePlay::kBackFlipLabel) + sep + std::to_string(shown_.backflip));

  // A replay is judged by the challenge it was driven in, whatever the profile's is now.
  const bool challenge = player && (replayTarget_ ? *replayTarget_ >= 0 : ctx.gameData.IsChallenge);
  // A negative replay target marks a run driven outside a challenge. Without a profile there is no
  // challenge view at all, which is why player can be used unchecked below.
  if (obj_challenge) obj_challenge->SetActive(challenge);
  if (challenge) {
    if (btn_retry) btn_retry->gameObject().SetActive(false);
    if (btn_next) btn_next->gameObject().transform().SetLocalPosition({0, -334, 0});
    if (img_challenge)
      if (auto icon = rules::GetItemIcon(player->dailytask.jl_type + 1, 0)) {
        img_challenge->sprite = nullptr;
        // An icon from an atlas is named "atlas:sprite", one without an atlas by its sprite alone.
        img_challenge->spriteRef = icon->atlas.empty() ? icon->sprite : icon->atlas + ":" + icon->sprite;
      }
    // For display only; nothing is credited here. A replay compares its distance with its own
    // target, and an exact match counts: with a target of 500, 500 m shows the reward and 499.5 m
    // shows 0. A live run goes by jl_state instead, read after RacingOver has run.
    challengeReward_ = replayTarget_
                           ? (shown_.distance >= static_cast<float>(*replayTarget_) ? player->dailytask.jl_num : 0)
                       : player->dailytask.jl_state == 2 ? player->dailytask.jl_num
                                                         : 0;
  }
  if (obj_car) obj_car->transform().SetLocalPosition({kCarStartX, kCarY, 0});
  PlayOpen(*this, nullptr, nullptr);
  // Comes last because Count reads challengeReward_ and whether obj_challenge is active.
  Count();
}

// Builds one sequence whose steps follow each other. Each of the four labels shrinks into place in
// 0.3 s and rests for 0.3 s, 2.4 s together when all are linked. Distance, gold and gems then
// count up for a second each, and so does the reward in a challenge, which makes 5.4 s or 6.4 s.
void GameOverPanel::Count() {
  engine::TweenScheduler& tw = run::Tweens(*this);
  engine::Tween seq = tw.Sequence();
  for (engine::ui::Text* t : {txt_name.Get(), txt_airtime.Get(), txt_flip.Get(), txt_backflip.Get()}) {
    if (!t) continue;
    engine::Ref<engine::ui::Text> ref(t);
    // Runs when the label's turn comes, which may be after the label is gone, hence the reference
    // and its check.
    seq.AppendCallback([ref] {
      if (!ref) return;
      ref->color.a = 1;
      ref->gameObject().transform().SetLocalScale(4.0f);
    });
    seq.Append(tw.Scale(t->gameObject(), 1.0f, 0.3).SetEase(engine::Ease::Linear));
    seq.AppendInterval(0.3);
  }
  // Cut to whole metres, so 129.9 counts up to 129; the car uses the same whole number and ends
  // exactly at kCarEndX.
  const int distance = static_cast<int>(shown_.distance);
  engine::Ref<engine::ui::Text> dist(txt_distance.Get());
  engine::Ref<engine::GameObject> car(obj_car.Get());
  // The context outlives the panel and its tweens.
  const tables::NumberText* numbers = &game::RequireContext(services()).numbers;
  // One counter drives both the text and the car, so they stay in step.
  seq.Append(tw.Count(this, 0, distance, 1.0, [dist, car, distance, numbers](int v) {
    if (dist) dist->text = numbers->FormatN0(v) + "m";
    if (car) car->transform().SetLocalPosition({CarX(static_cast<float>(v), static_cast<float>(distance)), kCarY, 0});
  }));
  auto counter = [&](const engine::Ref<engine::ui::Text>& label, int to, bool grouped) {
    engine::Ref<engine::ui::Text> ref(label.Get());
    // The label's reference is copied into the callback because the lambda around it captures
    // locals that end with Count.
    seq.Append(tw.Count(this, 0, to, 1.0, [ref, grouped, numbers](int v) {
                   if (ref) ref->text = "+" + (grouped ? numbers->FormatN0(v) : std::to_string(v));
                 }).SetEase(engine::Ease::Linear));
  };
  counter(txt_golds, shown_.gold, true);
  counter(txt_gems, shown_.diamond, true);
  if (obj_challenge && obj_challenge->ActiveSelf()) counter(txt_challenge, challengeReward_, false);
  // Real time keeps the count independent of the game's time scale.
  seq.SetEase(engine::Ease::Linear).SetRealTime(true).SetTarget(this);
  sequence_ = seq;
}

void GameOverPanel::FinishCounting() {
  // A sequence that has ended or never started is left alone.
  if (sequence_.IsActive()) sequence_.Kill(true);
}

}  // namespace run
