#pragma once
// The byte forms of the server protocol: a request body is "requestMsg=" + Base64(gzip(envelope)),
// an answer body is Base64(gzip(UTF-8 JSON)). Everything read from the wire is bounded: an answer
// that inflates past the cap is refused rather than filling memory.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace net {

// Answers larger than this once inflated are refused (a gzip bomb stops here).
inline constexpr std::size_t kMaxInflatedBytes = 16u << 20;

std::string Base64Encode(std::string_view bytes);
// Standard alphabet with padding; whitespace is skipped. nullopt for anything else.
std::optional<std::string> Base64Decode(std::string_view text);

// gzip (RFC 1952) whose header carries the modification-time bytes 19 86 02 20, as the server
// expects them.
std::string Gzip(std::string_view bytes);
// The inflated bytes, or nullopt for data that is not one whole gzip stream or that inflates past
// `maxBytes`.
std::optional<std::string> Gunzip(std::string_view bytes, std::size_t maxBytes = kMaxInflatedBytes);

bool IsValidUtf8(std::string_view text);

// The form text posted for one envelope.
std::string EncodeRequestBody(std::string_view envelope);

// An answer body as the server sends it, decoded to its JSON text: Base64, gunzip, UTF-8, and the
// text wrapped as {"responseMsg": ...} when it does not carry that member already. The reason on
// failure names the step that refused it.
struct DecodedAnswer {
  std::optional<std::string> text;
  std::string error;
};
DecodedAnswer DecodeAnswerBody(std::string_view body, std::size_t maxBytes = kMaxInflatedBytes);

}  // namespace net
