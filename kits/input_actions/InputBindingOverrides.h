#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Device;
}

namespace kits {

class InputActionAsset;

/// The user's rebindings: for an action's binding index, the control path that replaces the
/// asset's own. Stored as JSON in the data folder:
///   {"version": 1, "overrides": [{"asset", "map", "action", "binding", "path"}, ...]}
/// Reading is defensive because the file is editable: at most kMaxFileBytes, nesting at most
/// kMaxDepth, every member of the right type, every entry naming an action and binding index
/// of the known assets and a control this kit can read. Anything else rejects the whole file:
/// the defaults stay in force and one warning line says why. Main thread only.
class InputBindingOverrides {
 public:
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;
  static constexpr int kMaxDepth = 3;
  static constexpr std::size_t kMaxEntries = 512;
  static constexpr const char* kFileName = "input-bindings.json";

  struct Entry {
    std::string asset, map, action;
    int binding = 0;
    std::string path;
  };

  /// Replaces the contents with the file's. True when the file was read or is missing (no
  /// overrides); false, with one warning line, when it was rejected (also no overrides).
  bool Load(const std::string& path, const std::vector<const InputActionAsset*>& known);
  /// The same from text (`source` names it in the warning).
  bool LoadText(std::string_view text, const std::vector<const InputActionAsset*>& known,
                std::string_view source = "input bindings");
  /// Replaces the file in one step (a crash mid-write leaves the old one); false, and
  /// `error` says why, when it could not.
  bool Save(const engine::Device& device, const std::string& path, std::string* error = nullptr) const;
  std::string ToJson() const;

  /// Sets or replaces one override; an empty path removes it.
  void Set(std::string_view asset, std::string_view map, std::string_view action, int binding,
           std::string_view path);
  void Clear() { entries_.clear(); }
  const std::vector<Entry>& Entries() const { return entries_; }
  /// Writes the overrides for this asset into its bindings, and clears the others'.
  void ApplyTo(InputActionAsset& asset) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace kits
