#pragma once
// The bottom layer of the game's analytics: the parameters of the next event, collected one by
// one, then sent with it. Parameters set without a send stay pending and go out with the next
// event, whatever it is; after each send the map is empty. One per game context, used on the
// main thread only.
#include <string>

#include "analytics/event_sink.h"

namespace analytics {

class AnalyticsBase {
 public:
  explicit AnalyticsBase(EventSink* sink = nullptr) : sink_(sink) {}
  void SetSink(EventSink* sink) { sink_ = sink; }
  EventSink* Sink() const { return sink_; }

  // Puts or replaces one pending parameter.
  void SetParam(const std::string& key, const std::string& value) { ParamDict[key] = value; }
  // Sends `eventName` with the pending parameters (no table at all when none is pending), then
  // clears them.
  void SendEvent(const std::string& eventName);
  void SendEvent(const std::string& eventName, const std::string& key, const std::string& value);
  // Numbered events: "Event" followed by the decimal id.
  static std::string EventIdToName(int id) { return "Event" + std::to_string(id); }
  void SendEvent(int id) { SendEvent(EventIdToName(id)); }
  void SendEvent(int id, const std::string& key, const std::string& value) { SendEvent(EventIdToName(id), key, value); }

  EventParams ParamDict;

 private:
  EventSink* sink_;
};

}  // namespace analytics
