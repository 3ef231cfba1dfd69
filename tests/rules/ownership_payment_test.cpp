// Unlock kinds, purchase requests and the payment rule of the purchase and cost confirmations.
#include "rules/db_tool_rules.h"
#include "rules/ownership.h"
#include "rules/payment.h"
#include "rules/unlock_code.h"
#include "rules_fixture.h"

namespace {

// Kinds 1 to 3 are owned by the flag alone, while "4:n" ignores it and compares sign-ins with n:
// "4:3" stays locked at 2 sign-ins with the flag set and opens at 3 without it. "-1" needs
// neither, even with spaces around it.
TEST(UnlockCodeTest, OwnershipByKindAndMalformedCells) {
  struct Case {
    const char* cell;
    int signIns;
    int flag;
    bool owned;
  };
  // The malformed cells carry a set flag, or 99 sign-ins for "4:x", so a parser that fell back to
  // a valid kind would show up here as owned.
  const Case cases[] = {
      {"-1", 0, 0, true},   {"1:5000", 0, 0, false}, {"1:5000", 0, 1, true}, {"2:20", 0, 0, false},
      {"2:20", 0, 1, true}, {"3:5", 0, 0, false},    {"3:5", 0, 1, true},    {"4:3", 2, 1, false},
      {"4:3", 3, 0, true},  {"4:3", 9, 0, true},     {"", 0, 1, false},      {"abc", 0, 1, false},
      {"5", 0, 1, false},   {"-1:0:1", 0, 1, false}, {"1:2:3", 0, 1, false}, {"4:x", 99, 1, false},
      {" -1 ", 0, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rules::IsUnlocked(rules::ParseUnlockCode(c.cell), c.signIns, c.flag), c.owned)
        << '"' << c.cell << "\" sign-ins " << c.signIns << " flag " << c.flag;
}

using OwnershipTest = RulesTest;

// Lookups take a zero-based index. Indexes 99 and -1 have no row and must answer false instead of
// reading outside the table.
TEST_F(OwnershipTest, IndexWithoutRowIsNotOwnedAndFreeCarIs) {
  EXPECT_TRUE(DBTool::IsCarUnLock(ctx, 0));
  EXPECT_FALSE(DBTool::IsCarUnLock(ctx, 1));
  EXPECT_FALSE(DBTool::IsCarUnLock(ctx, 99));
  EXPECT_FALSE(DBTool::IsCarUnLock(ctx, -1));
  profile::GameData::SetListItem(P().maps, 1, 1);
  EXPECT_TRUE(DBTool::IsMapUnLock(ctx, 1));
  EXPECT_FALSE(DBTool::IsMapUnLock(ctx, 2));
}

TEST_F(OwnershipTest, SignInItemOpensTheCalendarUntilTheClaimsAreMade) {
  P().SignInTimes = 2;
  EXPECT_FALSE(DBTool::IsCarUnLock(ctx, 4));  // car 5 is "4:3"
  // BuyCar takes the one-based id, so 5 is the car that IsCarUnLock knows as index 4. Sign-ins
  // can't be paid for, so the calendar opens in place of the purchase confirmation.
  DBTool::BuyCar(ctx, 5);
  ASSERT_EQ(forms.shown.size(), 1u);
  EXPECT_EQ(forms.shown[0].name, "SignInPanel");
  EXPECT_TRUE(forms.shown[0].args.empty());
  P().SignInTimes = 3;
  EXPECT_TRUE(DBTool::IsCarUnLock(ctx, 4));
  EXPECT_TRUE(P().cars.empty());  // owned without any purchase
}

TEST_F(OwnershipTest, PurchaseRequestOpensTheConfirmationWithSevenParameters) {
  bool called = false;
  DBTool::BuyCar(ctx, 2, [&] { called = true; });
  const RecordingForms::Shown* shown = forms.Last("UpgradePanel");
  ASSERT_NE(shown, nullptr);
  // The order is title, description, unlock kind, price, 2 for a car or 1 for a map, zero-based
  // index and icon path. Car 2 at 5000 coins therefore ends in 1, 5000, 2, 1 and its icon; map 3
  // at two videos ends in 3, 2, 1, 2 and its icon.
  const QB::FormArgs expected{
      std::string("L(买) L(car name 2)?"), std::string("L(car des 2)"), 1, 5000, 2, 1, std::string("ui/car/2")};
  EXPECT_EQ(shown->args, expected);
  EXPECT_FALSE(called);
  // The request alone grants nothing. Ownership, the new-car dot and the caller's callback all
  // wait for the action handed to the panel.
  shown->action();
  EXPECT_TRUE(called);
  EXPECT_EQ(profile::GameData::GetListItem(P().cars, 1), 1);
  EXPECT_EQ(P().dataDot.new_car, 1);
  EXPECT_TRUE(P().dataDot.car1);

  DBTool::BuyMap(ctx, 3);
  const QB::FormArgs mapArgs{
      std::string("L(买) L(map name 3)?"), std::string("L(map des 3)"), 3, 2, 1, 2, std::string("ui/map/3")};
  ASSERT_NE(forms.Last("UpgradePanel"), nullptr);
  EXPECT_EQ(forms.Last("UpgradePanel")->args, mapArgs);
  forms.Last("UpgradePanel")->action();
  EXPECT_EQ(profile::GameData::GetListItem(P().maps, 2), 1);
  EXPECT_EQ(P().dataDot.new_map, 1);
}

TEST_F(OwnershipTest, FreeMalformedOrMissingItemsOpenNothing) {
  // One free car, one price that is not a number and one cell with a field too many; id 42 below
  // has no row at all.
  tables->Write<tables::tmpl_carDBModel>({Car(1, "-1"), Car(2, "1:x"), Car(3, "2:5:9")});
  ReloadTables();
  DBTool::BuyCar(ctx, 1);
  DBTool::BuyCar(ctx, 2);
  DBTool::BuyCar(ctx, 3);
  DBTool::BuyCar(ctx, 42);
  EXPECT_TRUE(forms.shown.empty());
}

class PaymentTest : public RulesTest {
 protected:
  // The lambdas capture the fixture, so the events and any offer action kept from them must run
  // before the test ends.
  rules::PurchaseEvents Events() {
    rules::PurchaseEvents e;
    e.completion = [this] { ++completed; };
    e.close = [this] { ++closed; };
    e.progressed = [this](int watched) { progress.push_back(watched); };
    e.toppedUp = [this] { ++toppedUp; };
    return e;
  }
  int completed = 0, closed = 0, toppedUp = 0;
  std::vector<int> progress;
};

TEST_F(PaymentTest, ExactBalancePaysAndOneCoinShortOffersTheCoinVideo) {
  // The fields are unlock kind, price, 2 for a car or 1 for a map, and zero-based index: here car
  // 2 for 5000 coins.
  const rules::Purchase car{1, 5000, 2, 1};
  P().goldcoin = 5000;
  EXPECT_EQ(rules::ConfirmPurchase(ctx, car, Events()), rules::PayOutcome::Paid);
  EXPECT_EQ(P().goldcoin, 0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(refreshes.empty());

  // One coin short takes nothing and completes nothing, so the count stays at the 1 from the paid
  // purchase.
  P().goldcoin = 4999;
  EXPECT_EQ(rules::ConfirmPurchase(ctx, car, Events()), rules::PayOutcome::TopUpOffered);
  EXPECT_EQ(P().goldcoin, 4999);
  EXPECT_EQ(completed, 1);
  const RecordingForms::Shown* offer = forms.Last("AdPanel2");
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->args, (QB::FormArgs{std::string("L(video文本1)"), std::string("sp1")}));
  offer->action();  // the offer's video completed
  // The video adds 100000 coins to the untouched 4999. That only ends the shortfall; the price is
  // not taken by the top-up.
  EXPECT_EQ(P().goldcoin, 104999);
  EXPECT_EQ(toppedUp, 1);
  EXPECT_FALSE(rules::IsPurchaseShort(ctx, car));
}

TEST_F(PaymentTest, GemShortfallOffersTheGemVideo) {
  const rules::Purchase map{2, 20, 1, 1};
  P().diamond = 15;
  EXPECT_EQ(rules::ConfirmPurchase(ctx, map, Events()), rules::PayOutcome::TopUpOffered);
  const RecordingForms::Shown* offer = forms.Last("AdPanel2");
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->args, (QB::FormArgs{std::string("L(video文本2)"), std::string("sp2")}));
  // The gem video gives 10, so 15 becomes 25, and a second confirmation is needed to take the 20
  // and leave 5.
  offer->action();
  EXPECT_EQ(P().diamond, 25);
  EXPECT_EQ(rules::ConfirmPurchase(ctx, map, Events()), rules::PayOutcome::Paid);
  EXPECT_EQ(P().diamond, 5);
}

TEST_F(PaymentTest, VideosCountOneEachWithoutTheDiscount) {
  const rules::Purchase car{3, 5, 2, 2};
  // Videos watched are kept per item at its zero-based index. Starting from 3 of 5, the first
  // confirmation only reports 4 and the second reaches 5, which completes the purchase and closes
  // the panel.
  profile::GameData::SetListItem(P().ad_car_coin, 2, 3);
  rules::ConfirmPurchase(ctx, car, Events());
  EXPECT_EQ(progress, std::vector<int>{4});
  rules::ConfirmPurchase(ctx, car, Events());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(VideoPlacements(), (std::vector<std::string>{"sp4", "sp4"}));
  EXPECT_EQ(profile::GameData::GetListItem(P().ad_car_coin, 2), 5);
}

TEST_F(PaymentTest, DiscountCountsTwoAndMayOvershoot) {
  // The discount names the car by its one-based id, so 3 matches index 2 in the purchase below.
  P().AdDiscountItemId = 3;
  P().AdDiscountStart = ctx.clock.NowMillis();
  const rules::Purchase car{3, 5, 2, 2};
  profile::GameData::SetListItem(P().ad_car_coin, 2, 2);
  rules::ConfirmPurchase(ctx, car, Events());
  EXPECT_EQ(progress, std::vector<int>{4});
  // Each discounted video counts twice: 2, 4, then 6. Completion must accept a count past the
  // price of 5, since 5 itself is skipped.
  rules::ConfirmPurchase(ctx, car, Events());
  EXPECT_EQ(profile::GameData::GetListItem(P().ad_car_coin, 2), 6);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(VideoPlacements(), (std::vector<std::string>{"sp13", "sp13"}));
}

TEST_F(PaymentTest, UnavailableOrSkippedVideoChangesNothing) {
  const rules::Purchase map{3, 2, 1, 2};
  // Queued results answer the next videos in turn. The failed and the skipped one together show a
  // single tip, and neither adds to the map's count.
  ads.QueueStatus(QB::CallBackStatus::CALL_FAILED);
  ads.QueueStatus(QB::CallBackStatus::CALL_SKIPPED);
  rules::ConfirmPurchase(ctx, map, Events());
  rules::ConfirmPurchase(ctx, map, Events());
  EXPECT_EQ(tips.tips, std::vector<std::string>{"Video is loading..."});
  EXPECT_TRUE(P().ad_map_coin.empty());
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(VideoPlacements(), (std::vector<std::string>{"sp5", "sp5"}));
}

TEST_F(PaymentTest, OtherKindsAreNeverShortAndTakeNothing) {
  P().goldcoin = 7;
  // Kind -1 has no currency, so the price of 100 is not held against the 7 coins, yet completion
  // still runs.
  EXPECT_EQ(rules::ConfirmPurchase(ctx, {-1, 100, 2, 0}, Events()), rules::PayOutcome::Paid);
  EXPECT_EQ(P().goldcoin, 7);
  EXPECT_EQ(completed, 1);
}

TEST_F(PaymentTest, CostConfirmationTakesGemsOrOffersTheGemVideo) {
  int started = 0, refilled = 0;
  P().diamond = 9;
  EXPECT_EQ(rules::ConfirmCost(
                ctx, 2, 10, [&] { ++started; }, [&] { ++refilled; }),
            rules::PayOutcome::TopUpOffered);
  ASSERT_NE(forms.Last("AdPanel2"), nullptr);
  forms.Last("AdPanel2")->action();
  EXPECT_EQ(P().diamond, 19);
  EXPECT_EQ(refilled, 1);
  // The video only refilled the gems, 9 to 19; the start callback runs on this second
  // confirmation, which takes 10. The refill callback may be left out.
  EXPECT_EQ(rules::ConfirmCost(ctx, 2, 10, [&] { ++started; }), rules::PayOutcome::Paid);
  EXPECT_EQ(P().diamond, 9);
  EXPECT_EQ(started, 1);
}

}  // namespace
