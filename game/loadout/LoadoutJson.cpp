/*
 * Turns a loadout into JSON text and back. Write joins the text by hand, while Read checks the
 * size and the first bytes and then lets the parser drive LoadoutReader. The reader is a small
 * state machine: stack_ tells which loadout containers are open, expected_ what value may come
 * next, and skipping_ how deep it is inside an unknown member. A callback that returns false ends
 * the parse, and the first reason recorded becomes the error of the result.
 */
#include "game/loadout/LoadoutJson.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarsk::kestrel {

namespace {

using nlohmann::json;

void AppendInt(std::string& out, std::int32_t value) { out += std::to_string(value); }

// Builds the loadout straight from the parser's events, so nothing but the loadout is ever
// held, the work stays linear in the text, and anything deeper than a loadout stops the read
// at once. Members it does not know are skipped whole; of repeated members the last counts.
class LoadoutReader final : public nlohmann::json_sax<json> {
 public:
  LoadoutData data;
  std::string error;

  bool null() override { return Scalar(); }
  bool boolean(bool) override { return Scalar(); }
  bool number_integer(std::int64_t value) override { return Int(value, true); }
  // The parser reports non-negative whole numbers here and negative ones through number_integer. A
  // value above 2147483647 goes on as 0 marked as not fitting, so that Int can refuse it for a
  // loadout member and still let it pass in an unknown one.
  bool number_unsigned(std::uint64_t value) override {
    const bool fits = value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    return Int(fits ? static_cast<std::int64_t>(value) : 0, fits);
  }
  // A whole number written as 2.0 or 1e3 arrives here too, and is refused where the loadout has an
  // index.
  bool number_float(double, const std::string&) override { return Scalar(); }
  bool string(std::string&) override { return Scalar(); }
  bool binary(json::binary_t&) override { return Scalar(); }

  bool start_object(std::size_t) override {
    if (!Enter()) return false;
    if (skipping_ > 0) return Skip();
    switch (expected_) {
      case Expect::Root:
        stack_.push_back(In::Root);
        expected_ = Expect::Member;
        return true;
      case Expect::SlotOrEnd:
        // The new slot stays the last in the list until its object closes, which is why its
        // members are written through Slots.back().
        data.Slots.emplace_back();
        stack_.push_back(In::Slot);
        expected_ = Expect::Member;
        return true;
      case Expect::Unknown:
        return Skip();
      default:
        return Unexpected();
    }
  }
  bool start_array(std::size_t) override {
    if (!Enter()) return false;
    if (skipping_ > 0) return Skip();
    switch (expected_) {
      case Expect::Slots:
        // Without the clear, a repeated Slots member would add its slots to those of the earlier
        // one.
        data.Slots.clear();
        stack_.push_back(In::Slots);
        expected_ = Expect::SlotOrEnd;
        return true;
      case Expect::Modules:
        data.Slots.back().selectedModules.clear();
        stack_.push_back(In::Modules);
        expected_ = Expect::ModuleOrEnd;
        return true;
      case Expect::Unknown:
        return Skip();
      default:
        return Unexpected();
    }
  }
  bool end_object() override { return Leave(); }
  bool end_array() override { return Leave(); }
  // A name counts only at its own level: selectedVehicleIndex next to Slots is unknown and
  // skipped. stack_ is not empty here, since a key arrives only inside an open object.
  bool key(std::string& name) override {
    if (skipping_ > 0) return true;
    const bool inSlot = stack_.back() == In::Slot;
    if (!inSlot && name == "selectedSlotIndex") {
      expected_ = Expect::SlotIndex;
    } else if (!inSlot && name == "Slots") {
      expected_ = Expect::Slots;
    } else if (inSlot && name == "selectedVehicleIndex") {
      expected_ = Expect::VehicleIndex;
    } else if (inSlot && name == "selectedModules") {
      expected_ = Expect::Modules;
    } else {
      expected_ = Expect::Unknown;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    if (error.empty()) error = "it is not valid JSON";
    return false;
  }

 private:
  enum class In { Root, Slots, Slot, Modules };
  // What the next value may be: the outermost object, a member's value, an entry of a list.
  enum class Expect { Root, Member, SlotIndex, VehicleIndex, Slots, Modules, SlotOrEnd, ModuleOrEnd, Unknown, Nothing };

  // The outermost object, the slot list, a slot and its module list.
  static constexpr int kMaxContainers = LoadoutJson::kMaxNesting + 1;

  bool Fail(const char* why) {
    error = why;
    return false;
  }
  // A value of the wrong kind where the loadout has a member.
  bool Unexpected() {
    switch (expected_) {
      case Expect::Root:
        return Fail("it is not a JSON object");
      case Expect::Slots:
        return Fail("Slots is not a list");
      case Expect::Modules:
        return Fail("selectedModules is not a list");
      case Expect::SlotOrEnd:
        return Fail("a slot is not an object");
      case Expect::ModuleOrEnd:
        return Fail("a module index is not a 32-bit whole number");
      case Expect::SlotIndex:
        return Fail("selectedSlotIndex is not a 32-bit whole number");
      case Expect::VehicleIndex:
        return Fail("selectedVehicleIndex is not a 32-bit whole number");
      default:
        return Fail("it is not valid JSON");
    }
  }
  // What comes after a finished value: more of its list, or the next member.
  Expect AfterValue() const {
    if (stack_.empty()) return Expect::Nothing;
    if (stack_.back() == In::Slots) return Expect::SlotOrEnd;
    if (stack_.back() == In::Modules) return Expect::ModuleOrEnd;
    return Expect::Member;
  }
  // A container opens: refused when it would be deeper than a loadout is.
  bool Enter() {
    // Skipped containers count as well. In {"x":[[[1]]]} the object and its three lists reach
    // depth 4, which is the limit; one more list inside would stop the read.
    if (++depth_ > kMaxContainers) return Fail("it is nested deeper than a loadout");
    return true;
  }
  // A skipped container is counted but not pushed on stack_. When the count is back at zero,
  // AfterValue therefore still sees the container that holds the unknown member.
  bool Skip() {
    ++skipping_;
    return true;
  }
  bool Leave() {
    --depth_;
    if (skipping_ > 0) {
      if (--skipping_ == 0) expected_ = AfterValue();
      return true;
    }
    stack_.pop_back();
    expected_ = AfterValue();
    return true;
  }
  bool Scalar() {
    if (skipping_ > 0) return true;
    // The loadout's members are numbers and containers, so any value that comes this way is wrong
    // for them. A null is refused too, not taken as a missing member.
    if (expected_ != Expect::Unknown) return Unexpected();
    expected_ = AfterValue();
    return true;
  }
  bool Int(std::int64_t value, bool fitsUnsigned) {
    if (skipping_ > 0) return true;
    const bool fits = fitsUnsigned && value >= std::numeric_limits<std::int32_t>::min() &&
                      value <= std::numeric_limits<std::int32_t>::max();
    const auto v = static_cast<std::int32_t>(fits ? value : 0);
    switch (expected_) {
      case Expect::Unknown:
        break;
      case Expect::SlotIndex:
        if (!fits) return Unexpected();
        data.selectedSlotIndex = v;
        break;
      case Expect::VehicleIndex:
        if (!fits) return Unexpected();
        data.Slots.back().selectedVehicleIndex = v;
        break;
      case Expect::ModuleOrEnd:
        if (!fits) return Unexpected();
        data.Slots.back().selectedModules.push_back(v);
        break;
      default:
        return Unexpected();
    }
    expected_ = AfterValue();
    return true;
  }

  std::vector<In> stack_;
  Expect expected_ = Expect::Root;
  int depth_ = 0;
  int skipping_ = 0;  // containers open inside a member being skipped
};

}  // namespace

// Names are fixed and values are whole numbers, so nothing needs escaping. Slot 0 selected, with
// vehicle 2 and modules 5 and -1, gives
// {"selectedSlotIndex":0,"Slots":[{"selectedVehicleIndex":2,"selectedModules":[5,-1]}]}.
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
  if (text.size() > kMaxBytes) {
    result.error = "it is larger than 64 KiB";
  } else if (text.empty()) {
    result.error = "it is empty";
  } else if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
    // The parser would step over the mark without complaint, so refusing it takes a check of its
    // own.
    result.error = "it starts with a byte order mark";
  } else {
    LoadoutReader reader;
    bool ok = false;
    try {
      ok = json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const std::exception&) {
      ok = false;
    }
    // The data leaves the reader only after a complete read; after a failure it may hold half a
    // loadout, which is dropped.
    if (ok && reader.error.empty()) {
      result.data = std::move(reader.data);
    } else {
      result.error = reader.error.empty() ? "it is not valid JSON" : reader.error;
    }
  }
  return result;
}

}  // namespace tarsk::kestrel
