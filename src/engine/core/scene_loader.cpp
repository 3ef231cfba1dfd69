/*
 * Turns JSON documents into trees of game objects. Build makes the whole tree first and then
 * resolves the references that components recorded while reading; LoadScene hands the result to a
 * scene, while LoadTemplate returns a single detached tree. Templates named inside a document go
 * through the TemplateCache, which loads each with a loader that shares the same cache. Problems
 * in the data are logged and collected in an error list, and loading goes on with whatever can
 * still be built.
 */
#include "engine/core/scene_loader.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/assets/asset_store.h"
#include "engine/core/json_fields.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// Limits how deep children nest within one document. Top objects are depth 0, so 17 levels pass; a
// template's own document starts counting anew.
constexpr int kMaxTemplateDepth = 16;

// The path of the first fractional number that an int cannot hold (3e22, 1e39), or "".
// Readers convert numbers to the field's type, and a float beyond an int's range is undefined
// behaviour when the field is an int; no game value needs one that large.
std::string OutOfRangeNumber(const nlohmann::json& v, const std::string& path = "") {
  // Only numbers stored as floating point are tested; whole numbers such as 5 are stored as
  // integers and pass.
  if (v.is_number_float()) {
    const double d = v.get<double>();
    constexpr double kIntRange = 2147483648.0;  // 2^31
    // The limit itself is refused: 2147483647.5 passes, 2147483648.0 does not, and neither does an
    // infinite value.
    return std::isfinite(d) && std::fabs(d) < kIntRange ? "" : (path.empty() ? "value" : path);
  }
  if (v.is_object() || v.is_array()) {
    // For arrays items() gives the index as key, so {"size": [1, 3e22]} is reported as "size/1".
    for (const auto& [key, child] : v.items()) {
      std::string found = OutOfRangeNumber(child, path.empty() ? key : path + "/" + key);
      if (!found.empty()) return found;
    }
  }
  return {};
}

// Errors from `from` on say which resource they come from (a template's errors already do).
void NameTheFile(std::string_view name, std::vector<std::string>& errs, std::size_t from) {
  const std::string prefix = std::string(name) + ": ";
  // Starts at `from` because earlier entries belong to the caller's previous work. A message that
  // already contains the name is left as it is.
  for (std::size_t i = from; i < errs.size(); ++i)
    if (errs[i].find(name) == std::string::npos) errs[i] = prefix + errs[i];
}

// Lets callers pass null for errors and still have a list to count. The returned reference may be
// to `local`, which must stay alive as long as it is used.
std::vector<std::string>& Sink(std::vector<std::string>* errors, std::vector<std::string>& local) {
  return errors ? *errors : local;
}

// The JSON document of a resource; logs and records why when it is missing or not JSON.
std::optional<nlohmann::json> ReadJsonResource(const AssetStore* assets, std::string_view name, std::string_view what,
                                               std::vector<std::string>& errs) {
  auto text = assets ? assets->ReadText(name, {".json"}) : std::nullopt;
  if (!text) {
    errs.push_back("this res not found: " + std::string(name));
    spdlog::error("{}", errs.back());
    return std::nullopt;
  }
  // With exceptions switched off, bad text yields a discarded value instead of a throw, which the
  // next check turns into an error entry.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    errs.push_back(std::string(what) + " is not valid JSON: " + std::string(name));
    spdlog::error("{}", errs.back());
    return std::nullopt;
  }
  return doc;
}
}  // namespace

void LoadContext::Error(std::string message) {
  // Logged before the message is moved into the list, as it is empty or unspecified afterwards.
  spdlog::error("{}", message);
  errors_->push_back(std::move(message));
}

const GameObject* LoadContext::Template(std::string_view name) {
  if (!templates_) {
    Error("no template cache for: " + std::string(name));
    return nullptr;
  }
  // The same error list is handed on, so trouble inside a nested template reaches whoever loads
  // the outer document. The object stays the cache's property, and users copy it.
  return templates_->Get(name, errors_);
}

// Without a cache in the services the loader makes its own, which lives as long as the loader
// does.
SceneLoader::SceneLoader(Services services) : services_(services) {
  if (!services_.templates) {
    own_templates_ = std::make_unique<TemplateCache>(services_);
    services_.templates = own_templates_.get();
  }
}

void SceneLoader::ReadComponent(Component& component, const std::string& type, const nlohmann::json& fields,
                                LoadContext& ctx) {
  const std::string where = type + " on " + ctx.Owner().Path();
  // Checked before Read is called, so one number out of range leaves the whole component unread.
  if (std::string bad = OutOfRangeNumber(fields); !bad.empty()) {
    ctx.Error(where + ": field " + bad + " is out of range; the component keeps its defaults");
    return;
  }
  try {
    component.Read(fields, ctx);
  } catch (const nlohmann::json::exception& e) {
    // Readers take their fields with value()/get(), which throw on a value of the wrong kind.
    ctx.Error(where + ": " + WrongKindField(type, fields) + e.what());
  }
}

// The first field that makes a fresh component of this type throw on its own, for the message.
std::string SceneLoader::WrongKindField(const std::string& type, const nlohmann::json& fields) {
  if (!fields.is_object() || !services_.components) return {};
  // Tries each field alone on a new component, so one field's failure cannot be blamed on another.
  // If none throws by itself, the message carries only the exception's text.
  for (const auto& [key, value] : fields.items()) {
    if (key == "type") continue;
    auto probe = services_.components->Create(type);
    if (!probe) return {};
    auto holder = GameObject::Create("probe");
    Component& added = holder->AddComponent(std::move(probe));
    std::vector<std::string> ignored;
    LoadContext scratch(services_, services_.templates, &ignored);  // its links die with it
    // The reader may ask the context for its owner, so the probe gets a stand-alone object to
    // belong to.
    scratch.current_ = holder.get();
    try {
      added.Read(nlohmann::json{{key, value}}, scratch);
    } catch (const nlohmann::json::exception&) {
      return "field \"" + key + "\" has the wrong kind: ";
    }
  }
  return {};
}

// Returns null only for an entry that is not an object or lies too deep; other problems are
// reported and the object is still built. The template copy comes first, so the entry's own fields
// override it and its components and children are added to it.
std::unique_ptr<GameObject> SceneLoader::BuildObject(const nlohmann::json& spec, LoadContext& ctx, int depth) {
  if (!spec.is_object()) {
    ctx.Error("object entry is not a JSON object");
    return nullptr;
  }
  if (depth > kMaxTemplateDepth) {
    ctx.Error("objects nested too deeply");
    return nullptr;
  }
  std::unique_ptr<GameObject> obj;
  if (auto t = spec.find("template"); t != spec.end() && t->is_string()) {
    // Works on a copy, so the cached template is unchanged for the next object that uses it.
    if (const GameObject* tmpl = ctx.Template(t->get<std::string>())) obj = CopyObjectTree(*tmpl);
  }
  // Also reached when a named template failed to load: a plain object takes its place, and the
  // entry's components and children still get read.
  if (!obj) obj = GameObject::Create("GameObject");  // named below when "name" is a string
  if (auto v = spec.find("name"); v != spec.end() && v->is_string()) obj->SetName(v->get<std::string>());
  if (auto v = spec.find("tag"); v != spec.end() && v->is_string()) obj->SetTag(v->get<std::string>());
  if (auto v = spec.find("layer"); v != spec.end() && v->is_number_integer()) obj->SetLayer(v->get<int>());
  if (auto v = spec.find("active"); v != spec.end() && v->is_boolean()) obj->SetActive(v->get<bool>());
  Transform& tr = obj->transform();
  // The present value is passed as the fallback, which after a template copy is the template's own
  // pose.
  if (auto v = spec.find("position"); v != spec.end()) tr.SetLocalPosition(ReadVec3(*v, tr.LocalPosition()));
  if (auto v = spec.find("rotation"); v != spec.end()) tr.SetLocalRotation(ReadFloat(*v, tr.LocalRotation()));
  if (auto v = spec.find("scale"); v != spec.end()) {
    Vec3 s = ReadVec3(*v, tr.LocalScale());
    // A two-number scale leaves depth alone: [2, 2] on a scale of (1, 1, 3) ends as (2, 2, 3).
    if (v->is_array() && v->size() == 2) s.z = tr.LocalScale().z;
    tr.SetLocalScale(s);
  }

  if (auto comps = spec.find("components"); comps != spec.end()) {
    if (!comps->is_array())
      ctx.Error("components of " + obj->Name() + " is not an array");
    else
      for (const auto& cspec : *comps) {
        const auto t = cspec.is_object() ? cspec.find("type") : cspec.end();
        // An entry that is not an object, or has no type string, gets an empty type and ends up in
        // the error below.
        const std::string type = t != cspec.end() && t->is_string() ? t->get<std::string>() : std::string();
        auto c = services_.components ? services_.components->Create(type) : nullptr;
        if (!c) {
          ctx.Error("unknown component type '" + type + "' on " + obj->Path());
          continue;
        }
        if (auto en = cspec.find("enabled"); en != cspec.end() && en->is_boolean()) c->SetEnabled(en->get<bool>());
        Component& added = obj->AddComponent(std::move(c));
        // One context serves the whole document, so it must point at this object before its
        // component is read.
        ctx.current_ = obj.get();
        ReadComponent(added, type, cspec, ctx);
      }
  }
  // A child that cannot be built is left out, while its siblings still load.
  if (auto kids = spec.find("children"); kids != spec.end()) {
    if (!kids->is_array())
      ctx.Error("children of " + obj->Name() + " is not an array");
    else
      for (const auto& kspec : *kids)
        if (auto child = BuildObject(kspec, ctx, depth + 1)) obj->AddChild(std::move(child));
  }
  return obj;
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::Build(const nlohmann::json& objects, bool template_paths,
                                                            std::vector<std::string>& errors) {
  std::vector<std::unique_ptr<GameObject>> tops;
  LoadContext ctx(services_, services_.templates, &errors);
  if (!objects.is_array()) {
    ctx.Error("\"objects\" is not an array");
    return tops;
  }
  for (const auto& spec : objects)
    if (auto o = BuildObject(spec, ctx, 0)) tops.push_back(std::move(o));

  auto resolve = [&](std::string_view path) -> GameObject* {
    // Template paths are followed from the template's single top object, so they do not begin with
    // its name.
    if (template_paths) {
      if (tops.empty()) return nullptr;
      return tops.front()->FindChild(path);
    }
    // Scene paths begin with the name of a top object, with or without a slash: "/Canvas/Top"
    // looks for "Top" under "Canvas". If several tops share the name, they are tried in document
    // order.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& t : tops)
      if (t->Name() == first)
        if (auto* f = t->FindChild(rest)) return f;
    return nullptr;
  };
  // Runs after all objects exist, so a component may refer to one that comes later in the
  // document. A target that apply rejects is reported like a missing one.
  for (auto& link : ctx.links_) {
    GameObject* found = resolve(link.path);
    if (!found || !link.apply(found)) ctx.Error("unresolved reference '" + link.path + "' from " + link.from);
  }
  return tops;
}

bool SceneLoader::LoadScene(const nlohmann::json& doc, Scene& scene, std::vector<std::string>* errors) {
  std::vector<std::string> local;
  auto& errs = Sink(errors, local);
  const std::size_t before = errs.size();
  if (!doc.is_object() || !doc.contains("objects")) {
    errs.push_back("scene document has no \"objects\" list");
    spdlog::error("{}", errs.back());
    return false;
  }
  // The objects that could be built join the scene even when errors were recorded; a false result
  // therefore does not mean the scene is unchanged.
  scene.AdoptAll(Build(doc["objects"], false, errs));
  return errs.size() == before;
}

bool SceneLoader::LoadSceneResource(std::string_view name, Scene& scene, std::vector<std::string>* errors) {
  std::vector<std::string> local;
  auto& errs = Sink(errors, local);
  const std::size_t before = errs.size();
  auto doc = ReadJsonResource(services_.assets, name, "scene", errs);
  const bool ok = doc && LoadScene(*doc, scene, &errs);
  NameTheFile(name, errs, before);
  return ok;
}

std::unique_ptr<GameObject> SceneLoader::LoadTemplate(const nlohmann::json& doc, std::vector<std::string>* errors) {
  std::vector<std::string> local;
  auto& errs = Sink(errors, local);
  nlohmann::json list = nlohmann::json::array();
  // Accepts either a list holding exactly one object or a document that is itself the object, and
  // brings both to a one-entry list for Build.
  if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array() && doc["objects"].size() == 1)
    list = doc["objects"];
  else if (doc.is_object() && !doc.contains("objects"))
    list.push_back(doc);
  else {
    errs.push_back("template document must hold exactly one object");
    spdlog::error("{}", errs.back());
    return nullptr;
  }
  auto tops = Build(list, true, errs);
  // Null means the top object could not be built; lesser errors appear only in the list, beside a
  // usable tree.
  return tops.empty() ? nullptr : std::move(tops.front());
}

std::unique_ptr<GameObject> SceneLoader::LoadTemplateResource(std::string_view name, std::vector<std::string>* errors) {
  std::vector<std::string> local;
  auto& errs = Sink(errors, local);
  const std::size_t before = errs.size();
  auto doc = ReadJsonResource(services_.assets, name, "template", errs);
  auto tree = doc ? LoadTemplate(*doc, &errs) : nullptr;
  NameTheFile(name, errs, before);
  return tree;
}

// Puts itself into its own copy of the services, so loaders created by Get use this cache rather
// than making another.
TemplateCache::TemplateCache(Services services) : services_(services) { services_.templates = this; }
TemplateCache::~TemplateCache() = default;

// The pointer belongs to the cache and stays valid as more templates are added, since each tree is
// allocated separately. A failed load is not stored, so the next request tries again.
const GameObject* TemplateCache::Get(std::string_view name, std::vector<std::string>* errors) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
  std::vector<std::string> local;
  auto& errs = Sink(errors, local);
  // Names still being loaded form a chain. If A uses B and B uses A, the chain is A, B when A is
  // asked for again, and the request ends here instead of recursing forever.
  for (const auto& l : loading_) {
    if (l == name) {
      errs.push_back("template contains itself: " + std::string(name));
      spdlog::error("{}", errs.back());
      return nullptr;
    }
  }
  loading_.emplace_back(name);
  SceneLoader loader(services_);
  auto t = loader.LoadTemplateResource(name, &errs);
  // Removed before the result is checked, so a failed template is not later mistaken for one that
  // contains itself.
  loading_.pop_back();
  if (!t) return nullptr;
  const GameObject* raw = t.get();
  templates_.emplace(std::string(name), std::move(t));
  return raw;
}

}  // namespace engine
