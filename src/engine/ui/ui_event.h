#pragma once
// A list of listeners fired in the order they were added. Listeners may add or remove listeners
// (also themselves) while it fires; the ones present when it started are the ones called.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::size_t;

  Id AddListener(Listener l) {
    listeners_.emplace_back(next_, std::move(l));
    return next_++;
  }
  void RemoveListener(Id id) {
    std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t Count() const { return listeners_.size(); }

  void Invoke(Args... args) {
    auto snapshot = listeners_;
    for (auto& [id, l] : snapshot) {
      if (l) l(args...);
    }
  }

 private:
  std::vector<std::pair<Id, Listener>> listeners_;
  Id next_ = 1;
};

}  // namespace engine::ui
