// Leaderboards and saved games: callback names and parameter texts as the native side gets them,
// answers matched to their own callbacks, and the desktop's local services end to end (scores,
// player icons, snapshots saved, loaded and refused when damaged).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include "bridge/base64.h"
#include "bridge/base64_picture.h"
#include "bridge/gp_leaderboard_service.h"
#include "bridge/gp_save_game_service.h"
#include "bridge/local_play_services.h"
#include "framework_fixture.h"

namespace {

namespace LV = QB::GPConstant::LeaderboardVariant;

// A channel that keeps the custom methods it is asked for.
struct CustomMethodLog : QB::PlatformInterface {
  // Requests in the order they were sent, each as method name and parameter text; the tests pick
  // them out by index.
  std::vector<std::pair<std::string, std::string>> calls;
  void CustomMethod(const std::string& name, const std::string& text) override { calls.emplace_back(name, text); }
  // The marker keeps a call without any text apart from one sent with an empty text. It is not
  // JSON, so CallBackName on such an entry throws.
  void CustomMethodWithoutText(const std::string& name) override { calls.emplace_back(name, "<none>"); }
  // A bad index, a text that does not parse or a missing member throws here, so the test stops
  // instead of comparing against a made-up name.
  std::string CallBackName(std::size_t i) const {
    return nlohmann::json::parse(calls.at(i).second).at("callBackName").get<std::string>();
  }
};

struct BridgeFixture : ::testing::Test {
  QB::GameEntryBase registry;
  QB::PlatformComponent bridge{&registry};
  // Borrowed: ownership goes to the bridge in the constructor, so this pointer is good only while
  // the bridge keeps that channel.
  CustomMethodLog* channel = nullptr;
  // Callback names are built from this count. It stands still unless a test moves it, so requests
  // in one test share a tick and the names need another part to differ.
  int64_t ticks = 638'000'000'000'000'000;

  BridgeFixture() {
    auto log = std::make_unique<CustomMethodLog>();
    // Taken before the move below, which leaves log empty.
    channel = log.get();
    bridge.SetChannel(std::move(log));
    // The tick source reads the member on each call, so a test that changes ticks changes what the
    // bridge sees next.
    bridge.SetClock({[] { return 0.0; }, [] { return int64_t{1000}; }, [this] { return ticks; }});
  }
  // Answers enter as text through the entry point the native side uses, so parsing and the lookup
  // of the callback are both exercised.
  void Answer(const nlohmann::json& doc) { bridge.OnNativeMessage("PlatformCallBack", doc.dump()); }
};

// Two requests that differ only in forceReload go out at the same tick and are answered in
// reverse. Matching by order of arrival would give "first:B", matching by name gives "second:B".
TEST_F(BridgeFixture, RequestsInOneTickGetNamesOfTheirOwnAndAnswersFindTheirCallers) {
  std::vector<std::string> got;
  auto& boards = bridge.Leaderboards();
  boards.LoadTopScores(1, std::string(LV::TimeSpan_TIME_SPAN_DAILY), std::string(LV::CollectionType_COLLECTION_PUBLIC),
                       10, true,
                       [&](const QB::LeaderboardScores& s) { got.push_back("first:" + s.leaderboardDisplayName); });
  boards.LoadTopScores(1, std::string(LV::TimeSpan_TIME_SPAN_DAILY), std::string(LV::CollectionType_COLLECTION_PUBLIC),
                       10, false,
                       [&](const QB::LeaderboardScores& s) { got.push_back("second:" + s.leaderboardDisplayName); });
  ASSERT_EQ(channel->calls.size(), 2u);
  const std::string first = channel->CallBackName(0), second = channel->CallBackName(1);
  EXPECT_EQ(first, "LoadTopScores_638000000000000000_1");
  EXPECT_NE(first, second);
  // Parameters as texts, in order, the callback name last.
  EXPECT_EQ(channel->calls[0].first, "LoadTopScores");
  // Compared as raw text because nlohmann::json sorts its keys when parsing, which would hide the
  // order. Values are all quoted and a key's suffix names the type: 10 travels as "10" under
  // maxResults_int, true as "True" under forceReload_boolean.
  EXPECT_EQ(channel->calls[0].second,
            R"({"type_int":"1","timeSpan":"TimeSpan.TIME_SPAN_DAILY","collection":"CollectionType.COLLECTION_PUBLIC",)"
            R"("maxResults_int":"10","forceReload_boolean":"True","callBackName":")" +
                first + "\"}");

  Answer({{"callBackName", second}, {"status", 1}, {"leaderboardDisplayName", "B"}});
  Answer({{"callBackName", first}, {"status", 1}, {"leaderboardDisplayName", "A"}});
  Answer({{"callBackName", first}, {"status", 1}, {"leaderboardDisplayName", "again"}});  // one-shot
  // Two entries for three answers: the first callback was dropped once called, so "again" found
  // nobody.
  EXPECT_EQ(got, (std::vector<std::string>{"second:B", "first:A"}));
  EXPECT_EQ(bridge.WaitingCustomCallbackCount(), 0u);
}

// Null callbacks are allowed throughout: the request still goes out, and the write family still
// carries a callback name, as the ResolvedSnapshot check shows.
TEST_F(BridgeFixture, EachOperationSendsItsMethodAndParameters) {
  bridge.Leaderboards().SubmitScoreByCallBack(2, 1234567890123, nullptr);
  bridge.Leaderboards().LoadCurrentPlayerScore(2, "TimeSpan.TIME_SPAN_WEEKLY", "CollectionType.COLLECTION_FRIENDS",
                                               nullptr);
  bridge.Leaderboards().GetLeaderboardPlayIcon("p7", nullptr);
  bridge.SavedGames().WriteSnapshot("{\"coins\":5}", nullptr);
  bridge.SavedGames().ResolvedSnapshot(false, nullptr);
  bridge.SavedGames().LoadSnapshot("slot");
  bridge.SavedGames().LoadSnapshotByPlayerId();
  bridge.SavedGames().ShowSavedGamesUI();
  bridge.SubmitScore(1, 5, "board");  // plain submission is off in this game
  // Nine operations were asked for and eight arrived. This stops the test if the count is off,
  // since the checks below index up to 7.
  ASSERT_EQ(channel->calls.size(), 8u);
  // Drops the callback name, which carries a counter, so the rest can be compared exactly. Erasing
  // an absent key does nothing, and parsed objects compare without regard to member order.
  auto params = [&](std::size_t i) {
    nlohmann::json j = nlohmann::json::parse(channel->calls[i].second);
    j.erase("callBackName");
    return j;
  };
  EXPECT_EQ(channel->calls[0].first, "SubmitScore");
  // The score does not fit in 32 bits, so a narrowing anywhere on the way would change these
  // digits.
  EXPECT_EQ(params(0), (nlohmann::json{{"type_int", "2"}, {"score_long", "1234567890123"}}));
  EXPECT_EQ(params(1), (nlohmann::json{{"type_int", "2"},
                                       {"timeSpan", "TimeSpan.TIME_SPAN_WEEKLY"},
                                       {"collection", "CollectionType.COLLECTION_FRIENDS"}}));
  EXPECT_EQ(params(2), (nlohmann::json{{"playerId", "p7"}}));
  EXPECT_EQ(params(3), (nlohmann::json{{"saveData", "{\"coins\":5}"}}));
  EXPECT_EQ(channel->calls[4].first, "ResolvedSnapshot");
  EXPECT_EQ(params(4), (nlohmann::json{{"isSaveConflict_boolean", "False"}}));
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // name has this prefix.
  EXPECT_EQ(channel->CallBackName(4).rfind("WriteSnapshot_", 0), 0u);  // answered as the write it resolves
  EXPECT_EQ(channel->calls[5], (std::pair<std::string, std::string>{"LoadSnapshot", R"({"saveName":"slot"})"}));
  // Loading by player id is the same native method with an empty name. Neither load carries a
  // callback name; their answers come back through OnGetSnapshot instead.
  EXPECT_EQ(channel->calls[6], (std::pair<std::string, std::string>{"LoadSnapshot", R"({"saveName":""})"}));
  EXPECT_EQ(channel->calls[7], (std::pair<std::string, std::string>{"ShowSavedGamesUI", "<none>"}));
}

TEST_F(BridgeFixture, IconsWithAPictureAreKeptAndBrokenAnswersCallNobody) {
  std::vector<std::string> got;
  auto& boards = bridge.Leaderboards();
  boards.GetLeaderboardPlayIcon("p1", [&](const QB::PlayerIconData& d) { got.push_back(d.playerId); });
  boards.GetLeaderboardPlayIcon("p2", [&](const QB::PlayerIconData& d) { got.push_back(d.playerId); });
  Answer({{"callBackName", channel->CallBackName(0)}, {"playerId", "p1"}, {"playerIcon", ""}});
  Answer({{"callBackName", channel->CallBackName(1)}, {"playerId", "p2"}, {"playerIcon", "iVBORw0K"}});
  EXPECT_EQ(got, (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(boards.GetPlayerIconData("p1"), nullptr);  // an empty picture is passed on, not kept
  // Eight Base64 characters hold at most six bytes, fewer than a PNG signature, so an entry is
  // kept without the picture having to be decodable.
  ASSERT_NE(boards.GetPlayerIconData("p2"), nullptr);

  // Native texts that are not JSON, or carry no callback name, reach no callback.
  boards.LoadCurrentPlayerScore(1, "", "", [&](const QB::LeaderboardScore&) { got.push_back("score"); });
  // Each text fails at a different point: nothing to parse, a cut-off object, an array, a name
  // that is a number, and a valid JSON null that is no object.
  for (const char* bad : {"", "{oops", "[]", R"({"callBackName": 5})", "null"})
    bridge.OnNativeMessage("PlatformCallBack", bad);
  // Snapshot answers take a route of their own, so the broken text is tried there as well; it must
  // leave Snapshot unset.
  bridge.OnNativeMessage("OnGetSnapshot", "{broken");
  EXPECT_EQ(got.size(), 2u);
  EXPECT_FALSE(bridge.SavedGames().Snapshot.has_value());
  // The score request is still waiting. Both icon answers removed their entries, and the broken
  // texts removed none.
  EXPECT_EQ(bridge.WaitingCustomCallbackCount(), 1u);
}

// Makes a blank picture and returns the bytes of its PNG file. The buffer holds the raw pixels
// plus 4096 bytes for headers and chunk overhead: 5 x 3 gives 60 + 4096 = 4156 bytes.
std::string PngOf(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  std::vector<char> buf(static_cast<std::size_t>(w) * h * 4 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
  // The last argument 0 leaves the stream open, because its position is still needed below.
  EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
  // After writing, the stream position is the length of the file; the rest of the buffer is unused
  // and must not be returned.
  std::string png(buf.data(), static_cast<std::size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return png;
}

TEST(Base64Picture, DecodesPngAndRefusesWhatIsNotAPictureOrTooLarge) {
  // The call passes 2 x 2 but the sprite is expected at 5 x 3, so the size comes from the picture
  // itself.
  const QB::DecodedPicture ok = QB::Base64StringToTexture(2, 2, QB::Base64Encode(PngOf(5, 3)));
  ASSERT_NE(ok.sprite, nullptr) << ok.error;
  EXPECT_EQ(ok.sprite->size.x, 5);
  EXPECT_EQ(ok.sprite->size.y, 3);

  std::string huge = PngOf(4, 4);  // the header claims 100000 x 100000 pixels
  // In a PNG the width starts at byte 16 and the height at byte 20, after the 8-byte signature and
  // the chunk's 4-byte length and 4-byte type. Both are big-endian: 00 01 86 A0 is 100000. The
  // chunk's checksum is not recomputed.
  for (int at : {16, 20}) {
    huge[at] = 0;
    huge[at + 1] = 0x01;
    huge[at + 2] = static_cast<char>(0x86);
    huge[at + 3] = static_cast<char>(0xA0);
  }
  struct Case {
    std::string text;
    // A fragment to be found in the message, not the whole message.
    const char* error;
  };
  // Each text gets past the checks before the one it is meant for. The 6 MiB run of 'A' is valid
  // Base64, so its length is what refuses it; the PNG cut to 40 bytes keeps its signature and
  // 33-byte header part and breaks off in the next chunk.
  const Case cases[] = {
      {"not base64 at all!", "not Base64"},
      {QB::Base64Encode("GIF89a......"), "neither PNG nor JPEG"},
      {QB::Base64Encode(huge), "100000x100000"},
      {std::string(6u << 20, 'A'), "larger than"},
      {QB::Base64Encode(PngOf(4, 4).substr(0, 40)), "cannot be read"},
  };
  for (const Case& c : cases) {
    const QB::DecodedPicture bad = QB::Base64StringToTexture(2, 2, c.text);
    EXPECT_EQ(bad.sprite, nullptr);
    EXPECT_NE(bad.error.find(c.error), std::string::npos) << bad.error;
  }
}

// The whole flow on the desktop: the simulated platform keeps scores and snapshots locally.
struct LocalFixture : ::testing::Test {
  FrameworkFixture f;
  // Borrowed from the framework fixture and looked up after the first frame has run.
  QB::PlatformComponent* bridge = nullptr;
  // A failed assertion here keeps the test body from running, so the tests may use bridge without
  // checking it.
  void SetUp() override {
    f.LoadFirstScene();
    f.Frames(1);
    bridge = f.Bridge();
    ASSERT_NE(bridge, nullptr);
  }
  // The local services answer in later frames, not inside the request, so results may be checked
  // only after this.
  void Settle() { f.Frames(3); }
};

TEST_F(LocalFixture, ScoresAndThePlayersIconComeBackFromTheLocalBoard) {
  auto& boards = bridge->Leaderboards();
  std::vector<QB::ScoreSubmissionDataResult> submitted;
  boards.SubmitScoreByCallBack(1, 500, [&](const QB::ScoreSubmissionDataResult& r) { submitted.push_back(r); });
  Settle();
  boards.SubmitScoreByCallBack(1, 300, [&](const QB::ScoreSubmissionDataResult& r) { submitted.push_back(r); });
  Settle();
  ASSERT_EQ(submitted.size(), 2u);
  EXPECT_TRUE(submitted[0].scoreResultAllTime.newBest);
  EXPECT_FALSE(submitted[1].scoreResultDaily.newBest);
  // The second submission was 300, but the answer reports the best score kept, 500, and newBest is
  // false for it.
  EXPECT_EQ(submitted[1].scoreResultAllTime.rawScore, 500);
  EXPECT_EQ(submitted[1].status, 1);

  std::optional<QB::LeaderboardScores> top;
  boards.LoadTopScores(1, std::string(LV::TimeSpan_TIME_SPAN_ALL_TIME), "", 10, false,
                       [&](const QB::LeaderboardScores& s) { top = s; });
  Settle();
  ASSERT_TRUE(top);
  // Two submissions by one player give one row, holding the better score.
  ASSERT_EQ(top->scores.size(), 1u);
  EXPECT_EQ(top->scores[0].rawScore, 500);
  EXPECT_EQ(top->scores[0].rank, 1);
  // The id is taken from the board rather than assumed, then used to ask for the icon.
  const std::string me = top->scores[0].playerId;

  std::optional<QB::PlayerIconData> icon;
  boards.GetLeaderboardPlayIcon(me, [&](const QB::PlayerIconData& d) { icon = d; });
  Settle();
  ASSERT_TRUE(icon);
  const QB::DecodedPicture picture = QB::GPLeaderboardService::Base64StringToTexture(1, 1, icon->playerIcon);
  ASSERT_NE(picture.sprite, nullptr) << picture.error;
  EXPECT_EQ(picture.sprite->size.x, QB::LocalPlayServices::kIconSide);
  EXPECT_NE(boards.GetPlayerIconData(me), nullptr);

  // Another board has nothing yet: the current player's score says so.
  std::optional<QB::LeaderboardScore> mine;
  // The callback must be called even when there is no score; the status tells the difference, so a
  // caller is not left waiting.
  boards.LoadCurrentPlayerScore(9, "", "", [&](const QB::LeaderboardScore& s) { mine = s; });
  Settle();
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->status, static_cast<int32_t>(QB::CallBackStatus::CALL_FAILED));
}

TEST_F(LocalFixture, ASnapshotRoundTripsAndADamagedOneIsRefused) {
  auto& saves = bridge->SavedGames();
  std::vector<QB::SnapshotData> loaded;
  // Loads answer through this one handler, while a write answers its own callback. The vector
  // therefore shows both the number and the order of load answers.
  saves.OnGetSnapshotCallBack = [&](const QB::SnapshotData& s) { loaded.push_back(s); };
  std::optional<QB::SnapshotResult> written;
  // The quotes and the two-byte UTF-8 letters must survive being stored as a string inside another
  // JSON document.
  const std::string text = "{\"goldcoin\": 1200, \"name\": \"\xC3\xA9t\xC3\xA9\"}";
  saves.WriteSnapshot(text, [&](const QB::SnapshotResult& r) { written = r; });
  Settle();
  ASSERT_TRUE(written);
  EXPECT_EQ(written->status, 1);
  saves.LoadSnapshotByPlayerId();
  Settle();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].status, 1);
  EXPECT_EQ(loaded[0].snapshotData, text);
  EXPECT_GT(loaded[0].snapshotSaveTime, 0);

  // Someone edits the saved text behind the checksum's back.
  const std::string file(QB::LocalPlayServices::kSnapshotFile);
  auto doc = nlohmann::json::parse(*f.data.ReadText(file));
  // Only the text changes; the other stored members stay as written, so they no longer agree with
  // it. Indexing creates missing keys, so a wrong name here would add a new entry instead of
  // failing.
  doc["saves"][std::string(QB::LocalPlayServices::kDefaultSaveName)]["saveData"] = "{\"goldcoin\": 9999999}";
  ASSERT_TRUE(f.data.WriteTextAtomic(file, doc.dump()));
  saves.LoadSnapshotByPlayerId();
  Settle();
  // A refused snapshot still reaches the handler, with a failed status and no data, so the damaged
  // text is not handed on.
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1].status, static_cast<int32_t>(QB::CallBackStatus::CALL_FAILED));
  EXPECT_EQ(loaded[1].snapshotData, "");
  std::optional<QB::SnapshotDataList> list;
  saves.OnGetMultipleSnapshotsCallBack = [&](const QB::SnapshotDataList& l) { list = l; };
  saves.ShowSavedGamesUI();
  Settle();
  ASSERT_TRUE(list);
  // The damaged entry is left out of the list, and the list handler is still called with nothing
  // in it.
  EXPECT_TRUE(list->snapshotDatas.empty());

  // A file that is not JSON at all is refused the same way, and a new write replaces it.
  ASSERT_TRUE(f.data.WriteTextAtomic(file, "\x01garbage"));
  saves.LoadSnapshot("other");
  Settle();
  EXPECT_EQ(loaded.back().status, 1);  // nothing saved under that name
  EXPECT_EQ(loaded.back().snapshotData, "");
  // The write takes no name, yet the next load finds it under "other": it goes to the name loaded
  // last. The first write above, with no load before it, went to the default name. No frames run
  // between write and load, so they must be handled in order.
  saves.WriteSnapshot("again", nullptr);
  saves.LoadSnapshot("other");
  Settle();
  EXPECT_EQ(loaded.back().snapshotData, "again");
  EXPECT_EQ(loaded.back().saveName, "other");
}

}  // namespace
