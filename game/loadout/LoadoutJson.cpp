#include "game/loadout/LoadoutJson.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace tarsk::kestrel {

namespace {

using nlohmann::json;

void AppendInt(std::string& out, std::int32_t value) { out += std::to_string(value); }

bool IsInt32(const json& value) {
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  }
  if (!value.is_number_integer()) return false;
  const std::int64_t v = value.get<std::int64_t>();
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Reads an int32 member when present; false when it is there but is something else.
bool ReadInt(const json& object, const char* name, std::int32_t& out) {
  const auto it = object.find(name);
  if (it == object.end()) return true;
  if (!IsInt32(*it)) return false;
  out = static_cast<std::int32_t>(it->get<std::int64_t>());
  return true;
}

bool ReadSlot(const json& value, LoadoutSlot& slot, std::string& error) {
  if (!value.is_object()) {
    error = "a slot is not an object";
    return false;
  }
  if (!ReadInt(value, "selectedVehicleIndex", slot.selectedVehicleIndex)) {
    error = "selectedVehicleIndex is not a 32-bit whole number";
    return false;
  }
  const auto modules = value.find("selectedModules");
  if (modules == value.end()) return true;
  if (!modules->is_array()) {
    error = "selectedModules is not a list";
    return false;
  }
  slot.selectedModules.reserve(modules->size());
  for (const json& m : *modules) {
    if (!IsInt32(m)) {
      error = "a module index is not a 32-bit whole number";
      return false;
    }
    slot.selectedModules.push_back(static_cast<std::int32_t>(m.get<std::int64_t>()));
  }
  return true;
}

}  // namespace

std::string LoadoutJson::Write(const LoadoutData& data) {
  std::string out = "{\"selectedSlotIndex\":";
  AppendInt(out, data.selectedSlotIndex);
  out += ",\"Slots\":[";
  for (std::size_t i = 0; i < data.Slots.size(); ++i) {
    const LoadoutSlot& slot = data.Slots[i];
    if (i > 0) out += ',';
    out += "{\"selectedVehicleIndex\":";
    AppendInt(out, slot.selectedVehicleIndex);
    out += ",\"selectedModules\":[";
    for (std::size_t k = 0; k < slot.selectedModules.size(); ++k) {
      if (k > 0) out += ',';
      AppendInt(out, slot.selectedModules[k]);
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

LoadoutJson::ReadResult LoadoutJson::Read(std::string_view text) {
  ReadResult result;
  auto fail = [&](std::string why) {
    result.error = std::move(why);
    return result;
  };
  if (text.size() > kMaxBytes) return fail("it is larger than 64 KiB");
  if (text.empty()) return fail("it is empty");
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") return fail("it starts with a byte order mark");

  // The parser itself keeps no call stack per level; the callback drops anything deeper than
  // a loadout can be, so the document held in memory stays shallow too.
  bool tooDeep = false;
  const json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth > kMaxNesting) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  json doc;
  try {
    doc = json::parse(text.begin(), text.end(), limitDepth, /*allow_exceptions=*/false);
  } catch (const std::exception&) {
    return fail("it is not valid JSON");
  }
  if (tooDeep) return fail("it is nested deeper than a loadout");
  if (doc.is_discarded()) return fail("it is not valid JSON");
  if (!doc.is_object()) return fail("it is not a JSON object");

  LoadoutData data;
  if (!ReadInt(doc, "selectedSlotIndex", data.selectedSlotIndex)) {
    return fail("selectedSlotIndex is not a 32-bit whole number");
  }
  if (const auto slots = doc.find("Slots"); slots != doc.end()) {
    if (!slots->is_array()) return fail("Slots is not a list");
    data.Slots.reserve(slots->size());
    for (const json& s : *slots) {
      LoadoutSlot slot;
      std::string why;
      if (!ReadSlot(s, slot, why)) return fail(why);
      data.Slots.push_back(std::move(slot));
    }
  }
  result.data = std::move(data);
  return result;
}

}  // namespace tarsk::kestrel
