/*
 * Scene loads are queued here and carried out one at a time at the end of a frame. A request
 * appends an operation to pending_; EndFrame raises the front one to 0.9, waits for its permission
 * flag, then has Activate build the scene from the registered table. The persistent scene exists
 * beside the active one for the manager's whole life and comes second in listings and searches.
 */
#include "engine/core/scene_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

SceneManager::SceneManager(Services services) : services_(services) {
  // Must come before the persistent scene is created, so the services passed to it already point
  // back at this manager.
  services_.scenes = this;
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", services_);
}

SceneManager::~SceneManager() {
  active_.reset();
  persistent_.reset();
}

void SceneManager::Register(int build_index, std::string name, Builder builder) {
  if (build_index < 0) return;
  // Grows the table to reach the index. Registering 3 in an empty table leaves 0 to 2 without a
  // builder, and HasScene reports those as absent.
  if (table_.size() <= static_cast<std::size_t>(build_index)) table_.resize(static_cast<std::size_t>(build_index) + 1);
  table_[static_cast<std::size_t>(build_index)] = {std::move(name), std::move(builder)};
}

bool SceneManager::HasScene(int build_index) const {
  return build_index >= 0 && static_cast<std::size_t>(build_index) < table_.size() &&
         static_cast<bool>(table_[static_cast<std::size_t>(build_index)].builder);
}

std::string SceneManager::NameOf(int build_index) const {
  return HasScene(build_index) ? table_[static_cast<std::size_t>(build_index)].name : std::string();
}

bool SceneManager::LoadScene(int build_index) {
  // Shares the asynchronous queue; starting at 0.9 skips the ramp, so the scene activates in the
  // first EndFrame that finds it at the front.
  auto op = LoadSceneAsync(build_index);
  if (!op) return false;
  op->progress_ = 0.9f;  // nothing to wait for
  return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int build_index) {
  if (!HasScene(build_index)) {
    spdlog::error("no scene with build index {}", build_index);
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  op->index_ = build_index;
  pending_.push_back(op);
  return op;
}

bool SceneManager::DontDestroyOnLoad(GameObject& root) {
  GameObject& top = root.Root();
  Scene* s = top.GetScene();
  if (!s) return false;
  if (s == persistent_.get()) return true;
  return s->MoveToScene(top, *persistent_);
}

std::vector<Scene*> SceneManager::Scenes() const {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  out.push_back(persistent_.get());
  return out;
}

GameObject* SceneManager::Find(std::string_view path) const {
  if (active_)
    if (auto* g = active_->Find(path)) return g;
  return persistent_->Find(path);
}

bool SceneManager::Activate(int build_index) {
  // The index is not checked here; LoadSceneAsync has already done that. While the builder runs
  // there is no active scene, so Find sees only the persistent one.
  auto next = std::make_unique<Scene>(table_[static_cast<std::size_t>(build_index)].name, services_);
  next->SetBuildIndex(build_index);
  // The old scene goes first, so its objects' OnDestroy runs before the new scene wakes up.
  active_.reset();
  const bool ok = table_[static_cast<std::size_t>(build_index)].builder(*next);
  if (!ok) spdlog::error("scene {} ({}) was built with errors", build_index, next->Name());
  activeBuiltCleanly_ = ok;
  activeFrames_ = 0;
  // The new scene becomes active even if its builder returned false.
  active_ = std::move(next);
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](*active_);
  return ok;
}

void SceneManager::EndFrame() {
  if (active_) ++activeFrames_;
  // Only the oldest pending load advances; later ones queue behind it.
  if (pending_.empty()) return;
  auto op = pending_.front();
  if (op->progress_ < 0.9f) {
    // From 0 this gives 0.3, 0.6 and 0.9 over three calls; the fourth can activate.
    op->progress_ = std::min(0.9f, op->progress_ + kProgressPerFrame);
    return;
  }
  if (!op->allow_activation_) return;
  pending_.erase(pending_.begin());
  op->failed_ = !Activate(op->index_);
  op->progress_ = 1.0f;
  op->done_ = true;
}

}  // namespace engine
