#pragma once
// Builds objects from JSON scene and template data through the component registry.
//
// Object:    {"name": "Body", "tag": "Player", "layer": 8, "active": true,
//             "position": [x, y, z], "rotation": degrees, "scale": [x, y] | s,
//             "template": "Prefab/Coin",          (optional: start from a copy of that template)
//             "components": [{"type": "SpriteRenderer", "enabled": true, ...own fields}],
//             "children": [ ...objects ]}
// Scene:     {"name": "Menu", "objects": [ ...objects ]}
// Template:  one object, or {"objects": [one object]}
//
// References between objects are slash paths resolved after the whole file is built:
// in a scene from its top-level objects ("PlayUI/Scripts"), in a template from the template
// root ("Body/Wheel"; "" or "." is the root itself). A component asks for them in Read with
// ctx.Link(fields["target"], target_) where target_ is a Ref<GameObject> or a Ref<SomeComponent>
// (the first component of that type on the object found).
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/services.h"

namespace engine {

class AssetStore;
class Scene;
class TemplateCache;

class LoadContext {
 public:
  const Services& services() const { return services_; }
  const AssetStore* assets() const { return services_.assets; }
  // The object whose component is being read.
  GameObject& Owner() const { return *current_; }

  template <class T>
  void Link(const nlohmann::json& value, Ref<T>& out) {
    if (value.is_null()) return;
    if (!value.is_string()) {
      Error("reference is not a path: " + value.dump());
      return;
    }
    Link(value.get<std::string>(), out);
  }
  template <class T>
  void Link(std::string path, Ref<T>& out) {
    Ref<T>* target = &out;
    links_.push_back({std::move(path), current_->Path(), [target](GameObject* found) {
                        if constexpr (std::is_same_v<T, GameObject>)
                          *target = found;
                        else
                          *target = found->GetComponent<T>();
                        return static_cast<bool>(*target);
                      }});
  }
  // An array of paths into a list of references (sized now, filled after the build).
  template <class T>
  void Link(const nlohmann::json& value, std::vector<Ref<T>>& out) {
    if (!value.is_array()) {
      if (!value.is_null()) Error("reference list is not an array");
      return;
    }
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) Link(value[i], out[i]);
  }

  // A template by resource name, loaded once per cache; nullptr (and an error) when missing.
  const GameObject* Template(std::string_view name);

  void Error(std::string message);
  const std::vector<std::string>& Errors() const { return *errors_; }

 private:
  friend class SceneLoader;
  struct PendingLink {
    std::string path;
    std::string from;  // for error messages
    std::function<bool(GameObject*)> apply;
  };
  LoadContext(Services services, TemplateCache* templates, std::vector<std::string>* errors)
      : services_(services), templates_(templates), errors_(errors) {}

  Services services_;
  TemplateCache* templates_;
  std::vector<std::string>* errors_;
  GameObject* current_ = nullptr;
  std::vector<PendingLink> links_;
};

class SceneLoader {
 public:
  // services.components must be set; services.assets is needed for templates by name.
  explicit SceneLoader(Services services);

  // Builds every object of a scene document and adds them to `scene` (all objects exist before
  // the first Awake runs). Unknown component types and unresolved references are reported in
  // `errors` and skipped; returns false when there were any.
  bool LoadScene(const nlohmann::json& doc, Scene& scene, std::vector<std::string>* errors = nullptr);
  bool LoadSceneResource(std::string_view name, Scene& scene, std::vector<std::string>* errors = nullptr);

  // A detached object tree from a template document (nullptr when the document is not one).
  std::unique_ptr<GameObject> LoadTemplate(const nlohmann::json& doc, std::vector<std::string>* errors = nullptr);
  std::unique_ptr<GameObject> LoadTemplateResource(std::string_view name, std::vector<std::string>* errors = nullptr);

  // Builds a list of objects; references resolve among them. Used by both of the above.
  std::vector<std::unique_ptr<GameObject>> Build(const nlohmann::json& objects, bool template_paths,
                                                 std::vector<std::string>& errors);

 private:
  std::unique_ptr<GameObject> BuildObject(const nlohmann::json& spec, LoadContext& ctx, int depth);
  // Runs the component's own reader; a value of the wrong kind or out of range is reported with
  // the component, the object and the field, never thrown.
  void ReadComponent(Component& component, const std::string& type, const nlohmann::json& fields, LoadContext& ctx);
  std::string WrongKindField(const std::string& type, const nlohmann::json& fields);
  Services services_;
  std::unique_ptr<TemplateCache> own_templates_;
};

// Loaded templates by resource name, kept for the life of the cache.
class TemplateCache {
 public:
  explicit TemplateCache(Services services);
  ~TemplateCache();
  const GameObject* Get(std::string_view name, std::vector<std::string>* errors = nullptr);
  void Clear() { templates_.clear(); }

 private:
  Services services_;
  std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates_;
  std::vector<std::string> loading_;  // guards against a template that contains itself
};

}  // namespace engine
