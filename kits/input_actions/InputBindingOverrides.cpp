/*
 * Turns the user's rebindings from JSON text into a list of entries, and that list into override
 * paths on an asset's bindings. Load() reads the file and passes its text to LoadText(), which
 * checks size and depth, parses, and validates each entry against the known assets before any is
 * stored. ApplyTo() writes the stored entries into one asset, and ToJson() produces the text that
 * Save() writes. Set() keeps one entry at most per binding.
 */
#include "kits/input_actions/InputBindingOverrides.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "kits/input_actions/ControlPath.h"
#include "kits/input_actions/InputActionAsset.h"
#include "kits/input_actions/JsonLimits.h"

namespace kits {
namespace {

using nlohmann::json;

const InputActionAsset* FindAsset(const std::vector<const InputActionAsset*>& known, const std::string& name) {
  for (const InputActionAsset* a : known) {
    if (a != nullptr && a->Name() == name) return a;
  }
  return nullptr;
}

// The reason an entry is refused, or empty when it is sound.
std::string Validate(const json& j, const std::vector<const InputActionAsset*>& known,
                     InputBindingOverrides::Entry& out) {
  if (!j.is_object()) return "an entry is not an object";
  for (const char* key : {"asset", "map", "action", "path"}) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::string("an entry's ") + key + " is missing or not a string";
  }
  auto binding = j.find("binding");
  if (binding == j.end() || !binding->is_number_integer()) return "an entry's binding is missing or not an integer";
  // The checks above have proved these members to be strings; get() throws on a value of another
  // type.
  out.asset = j["asset"].get<std::string>();
  out.map = j["map"].get<std::string>();
  out.action = j["action"].get<std::string>();
  out.path = j["path"].get<std::string>();
  const InputActionAsset* asset = FindAsset(known, out.asset);
  const InputAction* action = asset == nullptr ? nullptr : asset->FindAction(out.map, out.action);
  if (action == nullptr) return "unknown action";
  // The index stays 64 bits wide until its range is checked, so 4294967296 is refused rather than
  // narrowed to 0 by the cast to int below.
  std::int64_t index = binding->get<std::int64_t>();
  if (index < 0 || index >= static_cast<std::int64_t>(action->Bindings().size())) return "binding index out of range";
  out.binding = static_cast<int>(index);
  if (action->Bindings()[out.binding].IsComposite()) return "a composite cannot be rebound as a whole";
  if (!ControlPath::IsKnown(out.path)) return "unknown control";
  // A key for a key, a stick or pointer for one of those: anything else cannot read right.
  if (ControlPath::IsVector(out.path) != ControlPath::IsVector(action->Bindings()[out.binding].path)) {
    // The kind is judged against the asset's own path, not against an override already in force.
    return "a control of the wrong kind";
  }
  return {};
}

}  // namespace

bool InputBindingOverrides::Load(const std::string& path, const std::vector<const InputActionAsset*>& known) {
  entries_.clear();
  std::string error;
  bool missing = false;
  std::optional<std::string> text = JsonLimits::ReadFile(path, kMaxFileBytes, &error, &missing);
  // No file means no overrides, the normal state before anything is rebound, so it counts as
  // success and logs nothing.
  if (missing) return true;
  if (!text) {
    engine::Log::Warning("Input bindings file ignored (" + error + "); using the default controls.");
    return false;
  }
  return LoadText(*text, known, "Input bindings file");
}

bool InputBindingOverrides::LoadText(std::string_view text, const std::vector<const InputActionAsset*>& known,
                                     std::string_view source) {
  entries_.clear();
  auto reject = [&](const std::string& why) {
    entries_.clear();
    engine::Log::Warning(std::string(source) + " ignored (" + why + "); using the default controls.");
    return false;
  };
  std::string why;
  if (!JsonLimits::Check(text, kMaxFileBytes, kMaxDepth, &why)) return reject(why);
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line tests.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return reject("not valid JSON");
  if (!j.is_object()) return reject("not an object");
  auto version = j.find("version");
  // The type test must come before get(), which would throw on a version such as "1" in quotes.
  if (version == j.end() || !version->is_number_integer() || version->get<std::int64_t>() != 1) {
    return reject("unknown version");
  }
  auto list = j.find("overrides");
  if (list == j.end() || !list->is_array()) return reject("no list of overrides");
  if (list->size() > kMaxEntries) return reject("too many overrides");
  // Entries gather here first, so entries_ stays empty until the whole list has passed.
  std::vector<Entry> read;
  for (const json& e : *list) {
    Entry entry;
    std::string refused = Validate(e, known, entry);
    if (!refused.empty()) return reject(refused);
    read.push_back(std::move(entry));
  }
  // Going through Set() removes duplicates: of two entries for the same binding, the later one
  // wins.
  for (Entry& e : read) Set(e.asset, e.map, e.action, e.binding, e.path);
  return true;
}

std::string InputBindingOverrides::ToJson() const {
  json list = json::array();
  for (const Entry& e : entries_) {
    list.push_back(
        {{"asset", e.asset}, {"map", e.map}, {"action", e.action}, {"binding", e.binding}, {"path", e.path}});
  }
  json j = {{"version", 1}, {"overrides", list}};
  return j.dump(1);
}

bool InputBindingOverrides::Save(const engine::Device& device, const std::string& path, std::string* error) const {
  return device.AtomicReplaceFile(path, ToJson(), error);
}

void InputBindingOverrides::Set(std::string_view asset, std::string_view map, std::string_view action, int binding,
                                std::string_view path) {
  auto same = [&](const Entry& e) {
    return e.asset == asset && e.map == map && e.action == action && e.binding == binding;
  };
  // Erasing first lets one path serve for adding, replacing and removing: an empty path stops
  // after the erase. A replaced entry moves to the end of the list.
  std::erase_if(entries_, same);
  if (!path.empty()) {
    entries_.push_back(Entry{std::string(asset), std::string(map), std::string(action), binding, std::string(path)});
  }
}

void InputBindingOverrides::ApplyTo(InputActionAsset& asset) const {
  // Old overrides are wiped before the entries are written, so a binding whose entry is gone falls
  // back to its own path in EffectivePath().
  for (const auto& map : asset.Maps()) {
    for (const auto& action : map->Actions()) {
      for (InputBinding& b : action->Bindings()) b.overridePath.clear();
    }
  }
  for (const Entry& e : entries_) {
    if (e.asset != asset.Name()) continue;
    InputAction* action = asset.FindAction(e.map, e.action);
    // Set() accepts names and indexes unchecked, so they are tested again here; an entry that
    // doesn't fit this asset is skipped and the rest still apply.
    if (action == nullptr || e.binding < 0 || e.binding >= static_cast<int>(action->Bindings().size())) continue;
    action->Bindings()[e.binding].overridePath = e.path;
  }
}

}  // namespace kits
