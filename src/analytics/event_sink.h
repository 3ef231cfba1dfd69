#pragma once
// Where analytics events go: the platform bridge in the game, an in-memory log in tests and
// headless runs. An event without parameters is sent with no table at all.
#include <map>
#include <string>
#include <vector>

namespace analytics {

using EventParams = std::map<std::string, std::string>;

class EventSink {
 public:
  virtual ~EventSink() = default;
  // `params` is null when the event has no parameters.
  virtual void SendEvent(const std::string& eventName, const EventParams* params) = 0;
};

// Keeps every event in order, for tests and run reports.
class EventLog : public EventSink {
 public:
  struct Entry {
    std::string name;
    bool hasParams = false;
    EventParams params;
  };

  void SendEvent(const std::string& eventName, const EventParams* params) override {
    entries.push_back({eventName, params != nullptr, params ? *params : EventParams{}});
    if (forward) forward->SendEvent(eventName, params);
  }
  int Count(const std::string& eventName) const {
    int n = 0;
    for (const Entry& e : entries) n += e.name == eventName ? 1 : 0;
    return n;
  }
  // The last event of that name, or null.
  const Entry* Last(const std::string& eventName) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->name == eventName) return &*it;
    return nullptr;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.name);
    return out;
  }
  void Clear() { entries.clear(); }

  std::vector<Entry> entries;
  EventSink* forward = nullptr;  // where each event goes on to, if anywhere
};

}  // namespace analytics
