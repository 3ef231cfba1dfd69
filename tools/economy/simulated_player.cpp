/*
 * Plays day after day on one profile, wrapping each drive in the claims and purchases around it.
 * Play opens a day with StartDay and then repeats PlayOneRun, which chooses vehicle and map, calls
 * the driver, moves the clock, records the result, claims and spends. To spend, NextTarget names a
 * wish, the rules open a form on the menu, and the purchase is confirmed from that form's
 * arguments. Income is booked as the balance after a step minus the balance before it. The context
 * points at the player's own services from constructor to destructor.
 */
#include "economy/simulated_player.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "game/game_context.h"
#include "rules/db_tool_rules.h"
#include "rules/payment.h"
#include "rules/unlock_code.h"

namespace economy {
namespace {

constexpr int kPartsPerCar = 4;

// A vehicle or map bought in that currency (rather than free or signed in for).
bool PricedIn(const std::string& unlock, int payKind, Target& t) {
  const rules::UnlockCode spec = rules::ParseUnlockCode(unlock);
  // The kind and amount are read only once the code is known to be priced; on false the target
  // stays untouched.
  if (!spec.IsPriced() || *spec.kind != payKind) return false;
  t.payKind = payKind;
  t.price = *spec.amount;
  return true;
}

}  // namespace

// Starts from a copy of the context's services, so those not replaced by the menu stay in use. The
// context and the services then hold addresses of members of this object, which therefore must not
// be copied or moved.
SimulatedPlayer::SimulatedPlayer(game::GameContext& ctx, RunDriver driver, PlayerHabits habits)
    : ctx_(ctx), driver_(std::move(driver)), habits_(habits), previousServices_(ctx.services) {
  profile::GameData& data = ctx_.gameData;
  data.playerData = profile::PlayerData{};
  data.settingData = profile::SettingData{};
  data.IsChallenge = false;
  if (previousServices_) services_ = *previousServices_;
  services_.forms = &menu_;
  services_.ads = &menu_;
  services_.rewards = &menu_;
  services_.tips = &menu_;
  ctx_.services = &services_;
  rules::ConnectProfileHooks(ctx_);

  for (const auto& car : DBTool::get_db_cars(ctx_.tables).Table) vehicles_.push_back({car.name, car.unlock});
  for (const auto& map : DBTool::get_db_maps(ctx_.tables).Table) maps_.push_back({map.name, map.unlock});
  // A fixed date gives the same simulated calendar on whatever day the tool is run.
  ctx_.clock.SetNow(timing::Clock::FromCivil(2027, 1, 4, habits_.firstHour));
}

// services_ goes away with the player, so the context must not keep pointing at it.
SimulatedPlayer::~SimulatedPlayer() { ctx_.services = previousServices_; }

profile::PlayerData& SimulatedPlayer::Profile() const { return *ctx_.gameData.playerData; }

// Vehicle indices in the garage's order of difficulty (`order`, ties in table order).
std::vector<int> SimulatedPlayer::CarsByOrder() const {
  const auto& rows = DBTool::get_db_cars(ctx_.tables).Table;
  std::vector<int> order(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return rows[static_cast<std::size_t>(a)].order < rows[static_cast<std::size_t>(b)].order;
  });
  return order;
}

// The unlocked vehicle furthest along the order, not the one bought last: with the first and third
// owned it is the third. Falls back to index 0 when none is unlocked.
int SimulatedPlayer::CurrentCar() const {
  int best = 0;
  for (int index : CarsByOrder())
    if (DBTool::IsCarUnLock(ctx_, index)) best = index;
  return best;
}

// Goes by table order, so the highest unlocked index wins, or 0 when there is none.
int SimulatedPlayer::CurrentMap() const {
  int best = 0;
  for (std::size_t i = 0; i < DBTool::get_db_maps(ctx_.tables).Table.size(); ++i)
    if (DBTool::IsMapUnLock(ctx_, static_cast<int>(i))) best = static_cast<int>(i);
  return best;
}

// Collects candidates first and picks one at the end; `target` is written only when the result is
// true.
bool SimulatedPlayer::NextTarget(int payKind, Target& target) const {
  // Vehicles and maps are bought in their order of difficulty: the next one not yet owned (sign-in
  // ones come by themselves) is wanted when it is priced in this currency.
  std::vector<Target> wants;
  const auto& cars = DBTool::get_db_cars(ctx_.tables).Table;
  for (int index : CarsByOrder()) {
    const std::string& unlock = cars[static_cast<std::size_t>(index)].unlock;
    if (DBTool::IsCarUnLock(ctx_, index) || rules::ParseUnlockCode(unlock).kind == rules::kUnlockSignIn) continue;
    if (Target t{Target::Kind::Vehicle, index}; PricedIn(unlock, payKind, t)) wants.push_back(t);
    // Stops at the first vehicle still to be bought, even when its price is in another currency.
    // If that one costs gems, a query for coins gets no vehicle, not a later one.
    break;
  }
  const auto& maps = DBTool::get_db_maps(ctx_.tables).Table;
  for (std::size_t i = 0; i < maps.size(); ++i) {
    const int index = static_cast<int>(i);
    if (DBTool::IsMapUnLock(ctx_, index) || rules::ParseUnlockCode(maps[i].unlock).kind == rules::kUnlockSignIn)
      continue;
    if (Target t{Target::Kind::Map, index}; PricedIn(maps[i].unlock, payKind, t)) wants.push_back(t);
    break;
  }
  if (payKind == rules::kUnlockCoins) {
    // Levels of the driven vehicle; once it is at its top, those of every other vehicle owned.
    auto addLevels = [&](int car) {
      bool any = false;
      for (int k = 0; k < kPartsPerCar; ++k) {
        // Parts lie in blocks of four per vehicle, and table ids are one above the index: vehicle
        // 2 has part indices 8 to 11, with ids 9 to 12.
        const int partIndex = car * kPartsPerCar + k;
        const tables::tmpl_partsEntity* part = DBTool::get_db_parts(ctx_.tables).GetEntity(partIndex + 1);
        if (!part || DBTool::IsPartMaxLevel(ctx_, partIndex)) continue;
        const int bought = profile::GameData::GetListItem(Profile().unlockparts, partIndex);
        wants.push_back({Target::Kind::Part, partIndex, rules::kUnlockCoins,
                         static_cast<int>(DBTool::GetNextLevelCost(ctx_, *part, bought))});
        any = true;
      }
      return any;
    };
    const int driven = CurrentCar();
    // addLevels tells whether the driven vehicle still had a part to raise; only when it had none
    // do the other owned vehicles come into play.
    if (!addLevels(driven))
      for (int car : CarsByOrder())
        if (car != driven && DBTool::IsCarUnLock(ctx_, car)) addLevels(car);
    if (wants.empty()) return false;
    // Among equal prices the first one added wins: vehicle, then map, then parts.
    target = *std::min_element(wants.begin(), wants.end(),
                               [](const Target& a, const Target& b) { return a.price < b.price; });
    return true;
  }
  if (wants.empty()) return false;
  target = wants.front();
  return true;
}

// Looks at wishes, not at the balance: a target the player cannot afford yet still counts as left
// to buy.
bool SimulatedPlayer::Done() const {
  Target t;
  return !NextTarget(rules::kUnlockCoins, t) && !NextTarget(rules::kUnlockGems, t) &&
         !NextTarget(rules::kUnlockVideos, t);
}

// `runs` is a total over all calls, since runs_ is kept: Play(300) followed by Play(310) plays ten
// more. The last day is cut short when the total is reached, so 25 runs at ten a day make days of
// 10, 10 and 5.
void SimulatedPlayer::Play(int runs, bool stopWhenDone) {
  if (day_ == 0) NoteUnlocks();
  while (runs_ < runs) {
    StartDay();
    for (int r = 0; r < habits_.runsPerDay && runs_ < runs; ++r) PlayOneRun();
    // Checked between days only, so a day that has begun is played out.
    if (stopWhenDone && Done()) break;
  }
}

void SimulatedPlayer::StartDay() {
  ++day_;
  runsToday_ = 0;
  videosToday_ = 0;
  // Counted from the fixed start and not from the present time, so long runs do not shift the
  // following mornings: day 3 begins exactly 48 hours after day 1.
  ctx_.clock.SetNow(timing::Clock::FromCivil(2027, 1, 4, habits_.firstHour));
  ctx_.clock.Advance(static_cast<std::int64_t>(day_ - 1) * 24 * 3600 * 1000000LL);
  DBTool::RandomDailyTask(ctx_);
  const int coins = Profile().goldcoin, gems = Profile().diamond;
  rules::ClaimSignInOnClose(ctx_);
  income_.otherCoins += Profile().goldcoin - coins;
  income_.otherGems += Profile().diamond - gems;
  NoteUnlocks();
  ClaimRewards();
}

void SimulatedPlayer::PlayOneRun() {
  profile::GameData& data = ctx_.gameData;
  profile::PlayerData& p = Profile();
  const int car = CurrentCar();
  int map = CurrentMap();
  // Set before the challenge rules and the driver are called, as both work on this profile.
  p.carID = car;
  p.mapID = map;
  // The map changes only when the rules report a started challenge; in every other case the run
  // goes ahead on the player's usual map.
  if (habits_.playChallenge && runsToday_ == 0 && p.dailytask.jl_state != 2 &&
      rules::PlayChallenge(ctx_, [this] { rules::BeginChallengeRun(ctx_); }) == rules::ChallengeStart::Started)
    map = p.dailytask.jl_map_id;
  menu_.TakeForm();  // a challenge that asked for gems or offered the car is left unanswered

  // Taken after the challenge start, so any change that made to the balances is not booked as run
  // income.
  const int coins = p.goldcoin, gems = p.diamond;
  RunOutcome outcome = driver_(car, map);
  income_.runCoins += Profile().goldcoin - coins;
  income_.runGems += Profile().diamond - gems;
  data.IsChallenge = false;  // back in the lobby
  Profile().mapID = CurrentMap();
  // Both counters move before Spend, which dates purchases by runs_ and grants videos by
  // runsToday_.
  ++runs_;
  ++runsToday_;
  // The clock counts microseconds: a run of 90 seconds plus 2 minutes in the lobby moves it by
  // 210,000,000.
  ctx_.clock.Advance(static_cast<std::int64_t>((outcome.seconds + habits_.minutesBetweenRuns * 60.0) * 1e6));
  Record(outcome, car, map);
  DBTool::ChooseAdDiscount(ctx_);
  ClaimRewards();
  Spend();
}

void SimulatedPlayer::ClaimRewards() {
  profile::PlayerData& p = Profile();
  const int coins = p.goldcoin, gems = p.diamond;
  DBTool::RefreshTaskData(ctx_);
  // Claims are put to the rules without a check here; the balance difference below shows what they
  // paid.
  for (int slot = 0; slot < 3; ++slot) rules::ClaimTask(ctx_, slot);
  DBTool::RefreshAchieveData(ctx_);
  for (std::size_t a = 0; a < DBTool::get_db_achieves(ctx_.tables).Table.size(); ++a)
    rules::ClaimAchievement(ctx_, static_cast<int>(a));
  income_.otherCoins += Profile().goldcoin - coins;
  income_.otherGems += Profile().diamond - gems;
  menu_.TakeForm();
}

// Multiplying across avoids fractions. With 5 videos and 10 runs a day, run 1 allows one (0 < 5),
// run 2 none (10 < 10 fails) and run 3 the next (10 < 15).
bool SimulatedPlayer::VideoAllowed() const {
  // A video after every other run or so: by the k-th run of the day, k x videos / runs of them.
  return videosToday_ < habits_.videosPerDay && videosToday_ * habits_.runsPerDay < runsToday_ * habits_.videosPerDay;
}

void SimulatedPlayer::Spend() {
  for (int guard = 0; guard < 10000; ++guard) {
    Target t;
    bool bought = false;
    for (int kind : {rules::kUnlockCoins, rules::kUnlockGems})
      if (NextTarget(kind, t) && Pay(t)) bought = true;
    // A purchase changes both the balance and the next wish, so the search starts again; the guard
    // limits the number of passes.
    if (bought) continue;
    if (!VideoAllowed()) break;
    // Videos go to a video unlock first; otherwise they top up the currency of what is wanted.
    if ((NextTarget(rules::kUnlockVideos, t) || NextTarget(rules::kUnlockCoins, t) ||
         NextTarget(rules::kUnlockGems, t)) &&
        WatchVideoFor(t))
      continue;
    break;
  }
  NoteUnlocks();
}

namespace {

// Opens the purchase confirmation of the target the way its garage button does.
bool RequestPurchase(game::GameContext& ctx, const Target& t, InstantMenu& menu, OpenedForm& form,
                     rules::Purchase& purchase) {
  // Drops any form left from earlier, which could otherwise be taken for the answer to this
  // request.
  menu.TakeForm();
  switch (t.kind) {
    case Target::Kind::Vehicle:
      DBTool::BuyCar(ctx, t.index + 1);
      break;
    case Target::Kind::Map:
      DBTool::BuyMap(ctx, t.index + 1);
      break;
    case Target::Kind::Part:
      DBTool::RequestPartUpgrade(ctx, t.index + 1);
      break;
  }
  form = menu.TakeForm();
  if (form.name != "UpgradePanel") return false;
  // The positions must match the order in which the rules fill the form's arguments.
  purchase = {QB::FormArgInt(form.args, 2), QB::FormArgInt(form.args, 3), QB::FormArgInt(form.args, 4),
              QB::FormArgInt(form.args, 5)};
  return true;
}

// Confirms a purchase from the profile itself. `levelBefore` matters for parts only and has to be
// read before paying.
bool Obtained(game::GameContext& ctx, const Target& t, int levelBefore) {
  switch (t.kind) {
    case Target::Kind::Vehicle:
      return DBTool::IsCarUnLock(ctx, t.index);
    case Target::Kind::Map:
      return DBTool::IsMapUnLock(ctx, t.index);
    case Target::Kind::Part:
      return profile::GameData::GetListItem(ctx.gameData.playerData->unlockparts, t.index) > levelBefore;
  }
  return false;
}

}  // namespace

bool SimulatedPlayer::Pay(const Target& t) {
  OpenedForm form;
  rules::Purchase purchase;
  // Purchases the balance cannot cover stop here, before confirmation; WatchVideoFor is the one
  // that confirms them to get a top-up offer.
  if (!RequestPurchase(ctx_, t, menu_, form, purchase) || rules::IsPurchaseShort(ctx_, purchase)) return false;
  const int before = profile::GameData::GetListItem(Profile().unlockparts, t.index);
  if (rules::ConfirmPurchase(ctx_, purchase, {form.action}) != rules::PayOutcome::Paid || !Obtained(ctx_, t, before))
    return false;
  // No level bought means level 1, so with `before` at 0 this purchase reaches level 2.
  purchases_.push_back({runs_, day_, t, t.kind == Target::Kind::Part ? before + 2 : 0});
  menu_.TakeForm();
  return true;
}

// Confirming leads either to a top-up offer or straight to a video for the unlock. True means a
// video was watched, even if the target is not owned yet; false makes Spend stop for this run.
bool SimulatedPlayer::WatchVideoFor(const Target& t) {
  OpenedForm form;
  rules::Purchase purchase;
  if (!RequestPurchase(ctx_, t, menu_, form, purchase)) return false;
  const int before = profile::GameData::GetListItem(Profile().unlockparts, t.index);
  const int coins = Profile().goldcoin, gems = Profile().diamond;
  const int videos = menu_.RewardedVideos();
  const rules::PayOutcome outcome = rules::ConfirmPurchase(ctx_, purchase, {form.action});
  if (outcome == rules::PayOutcome::TopUpOffered) {
    // The top-up offer's video: the player watches it and the offer pays out.
    OpenedForm offer = menu_.TakeForm();
    if (offer.name != "AdPanel2" || !offer.action) return false;
    offer.action();
    ++videosToday_;
    ++income_.topUpVideos;
    income_.videoCoins += Profile().goldcoin - coins;
    income_.videoGems += Profile().diamond - gems;
    return true;
  }
  // The menu's counter must have risen as proof that a video really played. Its callback has run
  // by then, so the next check already sees an unlock.
  if (outcome != rules::PayOutcome::VideoRequested || menu_.RewardedVideos() == videos) return false;
  ++videosToday_;
  ++income_.unlockVideos;
  if (Obtained(ctx_, t, before)) purchases_.push_back({runs_, day_, t, 0});
  menu_.TakeForm();
  return true;
}

// A negative unlockRun marks what is not yet noted, so the first sighting stays. Things owned from
// the start are noted while day_ is 0 and get day 1.
void SimulatedPlayer::NoteUnlocks() {
  for (std::size_t i = 0; i < vehicles_.size(); ++i)
    if (vehicles_[i].unlockRun < 0 && DBTool::IsCarUnLock(ctx_, static_cast<int>(i))) {
      vehicles_[i].unlockRun = runs_;
      vehicles_[i].unlockDay = std::max(1, day_);
    }
  for (std::size_t i = 0; i < maps_.size(); ++i)
    if (maps_[i].unlockRun < 0 && DBTool::IsMapUnLock(ctx_, static_cast<int>(i))) {
      maps_[i].unlockRun = runs_;
      maps_[i].unlockDay = std::max(1, day_);
    }
}

void SimulatedPlayer::Record(const RunOutcome& outcome, int car, int map) {
  outcomes_.push_back(outcome);
  const int metres = static_cast<int>(outcome.record.distance);
  auto note = [metres](ItemProgress& item, int with) {
    if (item.runs == 0) item.firstDistance = metres;
    ++item.runs;
    // The second condition lets a first run of 0 metres still set bestWith. On a tie the earlier
    // partner stays: after 120, 300 and 300 metres the best is 300 with the partner of the second
    // run.
    if (metres > item.bestDistance || item.bestWith < 0) {
      item.bestDistance = std::max(item.bestDistance, metres);
      item.bestWith = with;
    }
  };
  if (car >= 0 && static_cast<std::size_t>(car) < vehicles_.size()) note(vehicles_[static_cast<std::size_t>(car)], map);
  if (map >= 0 && static_cast<std::size_t>(map) < maps_.size()) note(maps_[static_cast<std::size_t>(map)], car);
}

}  // namespace economy
