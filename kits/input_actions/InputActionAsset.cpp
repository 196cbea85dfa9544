/*
 * Reads action assets from JSON into maps, actions and bindings, and writes them back. Text passes
 * a size and depth check, then the JSON parser, then the nested read functions, which share one
 * Reader and give up at the first error. Copying an asset rebuilds its maps and actions instead of
 * sharing them. Enable, Disable and Update simply go through the maps in the order they were
 * added.
 */
#include "kits/input_actions/InputActionAsset.h"

#include <nlohmann/json.hpp>

#include "kits/input_actions/JsonLimits.h"

namespace kits {
namespace {

using nlohmann::json;

// These names must match the ones ReadAction accepts, or a saved asset could not be loaded again.
// Value leaves the switch for the final return, so a result exists on every path.
const char* TypeName(InputActionType type) {
  switch (type) {
    case InputActionType::Button:
      return "Button";
    case InputActionType::PassThrough:
      return "PassThrough";
    case InputActionType::Value:
      break;
  }
  return "Value";
}

// Reads an optional member of the expected JSON type; a member of another type is an error.
struct Reader {
  std::string error;

  // Keeps the first reason, since later failures may only follow from it, and returns false so
  // that a caller can fail and return in one statement.
  bool Fail(const std::string& why) {
    if (error.empty()) error = why;
    return false;
  }
  bool String(const json& object, const char* key, std::string& out, bool required = false) {
    auto it = object.find(key);
    // A missing optional member leaves out untouched, so whatever the caller put there is the
    // default. This is how an action without a type becomes "Value".
    if (it == object.end()) return required ? Fail(std::string("missing ") + key) : true;
    if (!it->is_string()) return Fail(std::string(key) + " is not a string");
    out = it->get<std::string>();
    return true;
  }
  bool Bool(const json& object, const char* key, bool& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return Fail(std::string(key) + " is not true or false");
    out = it->get<bool>();
    return true;
  }
  bool Int(const json& object, const char* key, int& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number_integer()) return Fail(std::string(key) + " is not an integer");
    auto v = it->get<std::int64_t>();
    // Checked while still 64 bits wide, so the cast to int below cannot change the number.
    if (v < -1000 || v > 1000) return Fail(std::string(key) + " is out of range");
    out = static_cast<int>(v);
    return true;
  }
  // Returns null both for a missing member and for one of the wrong type. Only the error text
  // tells the two apart, which is why callers test it once they are done.
  const json* Array(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_array()) {
      Fail(std::string(key) + " is not a list");
      return nullptr;
    }
    return &*it;
  }
};

bool ReadBinding(Reader& r, const json& j, InputBinding& b) {
  if (!j.is_object()) return r.Fail("a binding is not an object");
  // The chain stops at the first member that fails, leaving the later ones unread and the first
  // reason in the Reader.
  return r.String(j, "path", b.path) && r.String(j, "groups", b.groups) &&
         r.String(j, "interactions", b.interactions) && r.String(j, "composite", b.composite) &&
         r.Int(j, "mode", b.mode) && r.String(j, "part", b.part);
}

bool ReadAction(Reader& r, const json& j, InputActionMap& map) {
  if (!j.is_object()) return r.Fail("an action is not an object");
  std::string name, type = "Value", expected;
  bool initialStateCheck = false;
  if (!r.String(j, "name", name, true) || !r.String(j, "type", type) || !r.String(j, "expectedControlType", expected) ||
      !r.Bool(j, "initialStateCheck", initialStateCheck)) {
    return false;
  }
  InputActionType t;
  if (type == "Button") {
    t = InputActionType::Button;
  } else if (type == "Value") {
    t = InputActionType::Value;
  } else if (type == "PassThrough") {
    t = InputActionType::PassThrough;
  } else {
    return r.Fail("unknown action type");
  }
  // Reached only with a recognised type. The bindings are then added in file order, which ties
  // composite parts to the head before them.
  InputAction& action = map.AddAction(name, t, expected, initialStateCheck);
  if (const json* bindings = r.Array(j, "bindings")) {
    for (const json& jb : *bindings) {
      InputBinding b;
      if (!ReadBinding(r, jb, b)) return false;
      action.AddBinding(std::move(b));
    }
  }
  // Catches a "bindings" member that is not a list: the block above is skipped for it just as for
  // an absent one.
  return r.error.empty();
}

// Builds the asset locally and hands it out only when everything was read, so a caller never
// receives a half-filled one. Maps and actions go in as they are met, and a failure anywhere below
// drops them with the local asset.
std::optional<InputActionAsset> ReadAsset(Reader& r, const json& j) {
  if (!j.is_object()) {
    r.Fail("an asset is not an object");
    return std::nullopt;
  }
  std::string name;
  if (!r.String(j, "name", name, true)) return std::nullopt;
  InputActionAsset asset(name);
  if (const json* schemes = r.Array(j, "controlSchemes")) {
    for (const json& js : *schemes) {
      if (!js.is_object()) {
        r.Fail("a control scheme is not an object");
        return std::nullopt;
      }
      InputControlScheme s;
      if (!r.String(js, "name", s.name, true) || !r.String(js, "bindingGroup", s.bindingGroup)) return std::nullopt;
      if (const json* devices = r.Array(js, "devices")) {
        for (const json& d : *devices) {
          if (!d.is_string()) {
            r.Fail("a device is not a string");
            return std::nullopt;
          }
          s.devices.push_back(d.get<std::string>());
        }
      }
      asset.ControlSchemes().push_back(std::move(s));
    }
  }
  if (const json* maps = r.Array(j, "maps")) {
    for (const json& jm : *maps) {
      std::string mapName;
      if (!jm.is_object()) {
        r.Fail("a map is not an object");
        return std::nullopt;
      }
      if (!r.String(jm, "name", mapName, true)) return std::nullopt;
      InputActionMap& map = asset.AddMap(mapName);
      if (const json* actions = r.Array(jm, "actions")) {
        for (const json& ja : *actions) {
          if (!ReadAction(r, ja, map)) return std::nullopt;
        }
      }
    }
  }
  // By now the remaining errors are lists of the wrong type, which Array reports without stopping
  // the loops.
  if (!r.error.empty()) return std::nullopt;
  return asset;
}

json WriteAsset(const InputActionAsset& asset) {
  json j = json::object();
  j["name"] = asset.Name();
  json schemes = json::array();
  for (const InputControlScheme& s : asset.ControlSchemes()) {
    // Each inner pair begins with a string, which is what makes the library build an object from
    // these braces and not an array.
    schemes.push_back({{"name", s.name}, {"bindingGroup", s.bindingGroup}, {"devices", s.devices}});
  }
  j["controlSchemes"] = schemes;
  json maps = json::array();
  for (const auto& map : asset.Maps()) {
    json actions = json::array();
    for (const auto& action : map->Actions()) {
      json bindings = json::array();
      // Written in list order because a composite's parts are recognised by following their head.
      for (const InputBinding& b : action->Bindings()) {
        json jb = json::object();
        // A head saves its composite name and mode but no path. Other bindings save their path
        // and, inside a composite, their part; a mode set on one of them is not written.
        if (b.IsComposite()) {
          jb["composite"] = b.composite;
          if (b.mode != 0) jb["mode"] = b.mode;
        } else {
          if (b.IsPartOfComposite()) jb["part"] = b.part;
          // This is the stored path, not EffectivePath(), which is the one the actions read their
          // controls through.
          jb["path"] = b.path;
        }
        if (!b.groups.empty()) jb["groups"] = b.groups;
        if (!b.interactions.empty()) jb["interactions"] = b.interactions;
        bindings.push_back(jb);
      }
      json ja = {{"name", action->Name()}, {"type", TypeName(action->Type())}};
      if (!action->ExpectedControl().empty()) ja["expectedControlType"] = action->ExpectedControl();
      if (action->InitialStateCheck()) ja["initialStateCheck"] = true;
      ja["bindings"] = bindings;
      actions.push_back(ja);
    }
    maps.push_back({{"name", map->Name()}, {"actions", actions}});
  }
  j["maps"] = maps;
  return j;
}

}  // namespace

// The members start out empty, so the assignment below can do the whole copy.
InputActionAsset::InputActionAsset(const InputActionAsset& other) { *this = other; }

InputActionAsset& InputActionAsset::operator=(const InputActionAsset& other) {
  // Without this check, clearing maps_ would destroy the very maps about to be copied.
  if (this == &other) return *this;
  name_ = other.name_;
  schemes_ = other.schemes_;
  maps_.clear();
  for (const auto& map : other.maps_) {
    InputActionMap& copy = AddMap(map->Name());
    for (const auto& action : map->Actions()) {
      // The new action receives its definition and, below, its bindings. Subscribers, current
      // value and enabled state are not carried over, so whoever uses the copy has to subscribe
      // and enable it.
      InputAction& a =
          copy.AddAction(action->Name(), action->Type(), action->ExpectedControl(), action->InitialStateCheck());
      a.Bindings() = action->Bindings();
    }
  }
  return *this;
}

// Each map has its own heap allocation, so the returned reference stays valid when more maps are
// added. Assigning to the asset destroys its maps and ends that.
InputActionMap& InputActionAsset::AddMap(std::string name) {
  maps_.push_back(std::make_unique<InputActionMap>(std::move(name)));
  return *maps_.back();
}

// Names are not checked for duplicates when maps are added; among equals the first one added is
// found.
InputActionMap* InputActionAsset::FindMap(std::string_view name) const {
  for (const auto& m : maps_) {
    if (m->Name() == name) return m.get();
  }
  return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view map, std::string_view action) const {
  InputActionMap* m = FindMap(map);
  return m == nullptr ? nullptr : m->FindAction(action);
}

void InputActionAsset::Enable() {
  for (auto& m : maps_) m->Enable();
}

void InputActionAsset::Enable(const engine::InputState& input) {
  for (auto& m : maps_) m->Enable(input);
}

void InputActionAsset::Disable() {
  for (auto& m : maps_) m->Disable();
}

void InputActionAsset::Update(const engine::InputState& input) {
  for (auto& m : maps_) m->Update(input);
}

// The result is all or nothing: when the third of three assets fails, the two already read are
// dropped as well. The error string is written only on failure and may be null.
std::vector<InputActionAsset> InputActionAsset::ParseAll(std::string_view text, std::string* error) {
  std::vector<InputActionAsset> out;
  std::string why;
  // Comes before the parser so that size and nesting are bounded before any tree is built.
  if (!JsonLimits::Check(text, kMaxFileBytes, kMaxDepth, &why)) {
    if (error != nullptr) *error = why;
    return out;
  }
  // The last argument turns exceptions off; bad syntax comes back as a discarded value instead.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    if (error != nullptr) *error = "not valid JSON";
    return out;
  }
  Reader r;
  // An object with "assets" is a collection. Anything else is read as a single asset, including a
  // bare list or number, which ReadAsset then refuses.
  if (j.is_object() && j.contains("assets")) {
    const json* assets = r.Array(j, "assets");
    if (assets != nullptr) {
      for (const json& ja : *assets) {
        std::optional<InputActionAsset> a = ReadAsset(r, ja);
        if (!a) break;
        out.push_back(std::move(*a));
      }
    }
  } else if (std::optional<InputActionAsset> a = ReadAsset(r, j)) {
    out.push_back(std::move(*a));
  }
  if (!r.error.empty()) {
    if (error != nullptr) *error = r.error;
    out.clear();
  }
  return out;
}

std::optional<InputActionAsset> InputActionAsset::Parse(std::string_view text, std::string_view name,
                                                        std::string* error) {
  std::vector<InputActionAsset> all = ParseAll(text, error);
  for (InputActionAsset& a : all) {
    if (a.Name() == name) return std::move(a);
  }
  // An empty result keeps the reason ParseAll gave; this message is for text that was read but
  // lacks the name.
  if (error != nullptr && !all.empty()) *error = "no asset named " + std::string(name);
  return std::nullopt;
}

// Indented by two spaces. The library's default object type sorts its keys, so equal assets give
// equal text.
std::string InputActionAsset::ToJson() const { return WriteAsset(*this).dump(2); }

}  // namespace kits
