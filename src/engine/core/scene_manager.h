#pragma once
// Scenes by build index (the table is filled by the app: 0 menu, 1-15 maps, 16 tutorial),
// the active scene, asynchronous loads with held-back activation, a scene-loaded notification
// and the scene of objects that survive scene changes.
//
// A load never swaps scenes in the middle of a frame: the switch happens in EndFrame(), after
// every hook of the frame has run. An asynchronous load's progress rises over a few frames to
// 0.9 and stays there until AllowSceneActivation(true); the next EndFrame then builds the new
// scene, destroys the old one and reports progress 1 and IsDone().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class SceneLoadOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  bool AllowSceneActivation() const { return allow_activation_; }
  void SetAllowSceneActivation(bool allow) { allow_activation_ = allow; }
  int BuildIndex() const { return index_; }

 private:
  friend class SceneManager;
  int index_ = -1;
  float progress_ = 0;
  bool allow_activation_ = true;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  // Fills a fresh scene (usually through SceneLoader); false when the scene could not be built.
  using Builder = std::function<bool(Scene&)>;
  using LoadedListener = std::function<void(Scene&)>;

  explicit SceneManager(Services services);
  ~SceneManager();

  void Register(int build_index, std::string name, Builder builder);
  bool HasScene(int build_index) const;
  std::string NameOf(int build_index) const;

  // Switches at the end of this frame. False when no scene has that index.
  bool LoadScene(int build_index);
  // nullptr when no scene has that index.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int build_index);

  Scene* ActiveScene() const { return active_.get(); }
  int ActiveIndex() const { return active_ ? active_->BuildIndex() : -1; }
  // The active scene's builder reported no errors (unknown components, bad fields, missing files).
  bool ActiveBuiltCleanly() const { return activeBuiltCleanly_; }
  // Frames the active scene has been through since it was built (updated and, where the loop
  // draws, drawn): 0 until its first frame has ended.
  std::int64_t ActiveFrames() const { return activeFrames_; }
  // Holds objects moved there with DontDestroyOnLoad; it is never unloaded.
  Scene& Persistent() { return *persistent_; }
  // Moves a root object (with its children) out of its scene so it survives scene changes.
  bool DontDestroyOnLoad(GameObject& root);

  void AddLoadedListener(LoadedListener listener) { listeners_.push_back(std::move(listener)); }

  // Every loaded scene, active first; the frame loop runs them in this order.
  std::vector<Scene*> Scenes() const;
  // Searches the active scene, then the persistent one.
  GameObject* Find(std::string_view path) const;

  // Called by the frame loop after the frame's end-of-frame work.
  void EndFrame();
  // Seconds-free progress step per frame of an asynchronous load.
  static constexpr float kProgressPerFrame = 0.3f;

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  bool Activate(int build_index);

  Services services_;
  std::vector<Entry> table_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
  std::vector<LoadedListener> listeners_;
  bool activeBuiltCleanly_ = true;
  std::int64_t activeFrames_ = 0;
};

}  // namespace engine
