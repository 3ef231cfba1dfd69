// The byte forms of the protocol: request bodies, answer decoding and its limits, the envelope.
#include <gtest/gtest.h>

#include "net/envelope.h"
#include "net/wire_codec.h"

namespace {

TEST(WireCodec, RequestBodyIsBase64OfGzipWithTheFixedTimeBytes) {
  const std::string body = net::EncodeRequestBody(R"({"a":1})");
  ASSERT_EQ(body.rfind("requestMsg=", 0), 0u);
  // Skips the 11 characters of "requestMsg=".
  const auto zipped = net::Base64Decode(body.substr(11));
  ASSERT_TRUE(zipped);
  ASSERT_GE(zipped->size(), 10u);
  // Goes through unsigned char because plain char may be signed, and 0x8b would then compare as a
  // negative number.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>((*zipped)[i]); };
  EXPECT_EQ(b(0), 0x1f);
  EXPECT_EQ(b(1), 0x8b);
  // Bytes 4 to 7 of a gzip header hold its time field; here they must be constant, whenever the
  // body is made.
  EXPECT_EQ(b(4), 0x19);
  EXPECT_EQ(b(5), 0x86);
  EXPECT_EQ(b(6), 0x02);
  EXPECT_EQ(b(7), 0x20);
  EXPECT_EQ(net::Gunzip(*zipped).value_or(""), R"({"a":1})");
}

TEST(WireCodec, AnswersAreWrappedOnceAndBadOnesRefusedByStep) {
  // A bare answer gains the responseMsg wrapper, and one that already has it must come back
  // unchanged, not wrapped twice.
  const auto wrap = net::DecodeAnswerBody(net::Base64Encode(net::Gzip(R"({"mCommand":"time"})")));
  EXPECT_EQ(wrap.text.value_or(""), R"({"responseMsg":{"mCommand":"time"}})");
  const std::string wrapped = R"({"responseMsg":{"mCommand":"time"}})";
  EXPECT_EQ(net::DecodeAnswerBody(net::Base64Encode(net::Gzip(wrapped))).text.value_or(""), wrapped);

  struct Case {
    std::string body;
    const char* error;
  };
  // Cut in half, this keeps a valid gzip header but loses the end of its stream, so the refusal
  // must come from inflating and not from the first bytes alone.
  const std::string zipped = net::Gzip(std::string(4096, 'x'));
  const Case cases[] = {
      {"not base64!", "not Base64"},
      {net::Base64Encode("plain text, not gzip"), "not gzip"},
      {net::Base64Encode(zipped.substr(0, zipped.size() / 2)), "not gzip"},  // cut short
      {net::Base64Encode(net::Gzip("\xff\xfe bad utf-8")), "not UTF-8"},
  };
  for (const Case& c : cases) {
    const auto out = net::DecodeAnswerBody(c.body);
    EXPECT_FALSE(out.text) << c.error;
    // Only part of the message is matched, so its other wording may change.
    EXPECT_NE(out.error.find(c.error), std::string::npos) << out.error;
  }
}

TEST(WireCodec, InflatingPastTheCapIsRefused) {
  const std::string zipped = net::Gzip(std::string(1u << 20, '\0'));
  // The cap is inclusive: 1048576 bytes pass with a cap of exactly that and fail with one byte
  // less.
  EXPECT_TRUE(net::Gunzip(zipped, 1u << 20));
  EXPECT_FALSE(net::Gunzip(zipped, (1u << 20) - 1));
  EXPECT_FALSE(net::DecodeAnswerBody(net::Base64Encode(zipped), 1000).text);
}

TEST(WireCodec, Base64RefusesMalformedText) {
  // The "?" fallback tells a refusal from a valid empty result.
  EXPECT_EQ(net::Base64Decode("aGk=").value_or("?"), "hi");
  EXPECT_EQ(net::Base64Decode("").value_or("?"), "");
  // In turn: missing padding, padding in the middle, data after padding, and a character outside
  // the alphabet.
  for (const char* bad : {"aGk", "a=Gk", "aG==k===", "aGk*"}) EXPECT_FALSE(net::Base64Decode(bad)) << bad;
}

// Device, player, area, version and game id; the quote in the device checks that it is escaped.
net::EnvelopeContext Context() { return {"dev\"ice", "player-1", 3, "2.3.4", 7}; }

TEST(Envelope, NineMembersInOrderWithNamesKeptInsideTheirStrings) {
  // Spliced in raw, this name would end its string early and add an mGameId of 999.
  net::NetData request("find\",\"mGameId\":999,\"x\":\"", 12);
  request.ChannelId = "default";
  request.IsToJson = true;
  request.RequestData = {{"mId", 4}};
  const auto text = net::Serialize(request, Context(), 1234);
  ASSERT_TRUE(text);
  // Serialize also writes the given time into the request, while mTimestamp carries the 12 from
  // the constructor.
  EXPECT_EQ(request.Time, 1234);
  // The ordered type keeps the members as written; plain json would sort them and hide a wrong
  // order.
  const auto parsed = nlohmann::ordered_json::parse(*text);
  std::vector<std::string> keys;
  for (auto it = parsed.begin(); it != parsed.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"mCommand", "mTimestamp", "mChannelId", "mData", "mDeviceId", "mPlayerId",
                                            "mAreaId", "mVersion", "mGameId"}));
  EXPECT_EQ(parsed["mCommand"], request.Command);  // the quote did not break out
  EXPECT_EQ(parsed["mTimestamp"], "12");
  EXPECT_EQ(parsed["mAreaId"], "3");
  // The request sets no game id, so the context's 7 is used; in the next test the request's own 9
  // wins.
  EXPECT_EQ(parsed["mGameId"], 7);
  EXPECT_EQ(parsed["mDeviceId"], "dev\"ice");
  EXPECT_EQ(parsed["mData"], nlohmann::ordered_json({{"mId", 4}}));
}

TEST(Envelope, DataForms) {
  net::NetData request("advice", 1);
  request.GameId = 9;
  request.IsToJson = true;  // no data: {}
  EXPECT_NE(net::Serialize(request, Context(), 0)->find(R"("mData":{})"), std::string::npos);
  EXPECT_NE(net::Serialize(request, Context(), 0)->find(R"("mGameId":9)"), std::string::npos);

  // Now the data is taken as ready JSON text, so it has to parse before it enters the envelope.
  request.IsToJson = false;
  request.RequestData = "not json";
  EXPECT_FALSE(net::Serialize(request, Context(), 0));  // refused, not spliced in
  request.RequestData = "[1,2]";
  EXPECT_NE(net::Serialize(request, Context(), 0)->find(R"("mData":[1,2])"), std::string::npos);

  // A prebuilt string is sent as it is, and the data set above is ignored.
  request.SerializedStr = "prebuilt";
  EXPECT_EQ(net::Serialize(request, Context(), 0).value_or(""), "prebuilt");

  // A third-party address gets only the data, without the envelope and its device and player ids.
  net::NetData page("CheckConnectService", 2);
  page.ThirdPartyUrl = true;
  page.IsToJson = true;
  EXPECT_EQ(net::Serialize(page, Context(), 0).value_or("?"), "{}");
}

}  // namespace
