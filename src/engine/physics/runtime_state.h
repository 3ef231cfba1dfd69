#pragma once
// Holds a component's live Box2D state. Copies (Instantiate, Clone) start from a default value:
// a copy of a component gets its own body, fixtures and joints when it wakes up.

namespace engine {

template <class T>
struct RuntimeState {
  T value{};
  RuntimeState() = default;
  RuntimeState(const RuntimeState&) {}
  RuntimeState& operator=(const RuntimeState&) { return *this; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
};

}  // namespace engine
