/*
 * Gives tinygltf file callbacks that read only from one folder and within size limits. The parser
 * passes the object back as a plain pointer, and the static callbacks cast it to reach the folder
 * and the limits. A read passes through Inside for the path, ReadCapped for the single file and
 * Spend for the total over all files. The budget is not refilled, so one object's allowance covers
 * everything loaded through it.
 */
#include "engine/assets/GltfFileAccess.h"

#include <filesystem>
#include <fstream>

namespace engine {

// An empty folder becomes the working folder, which also lets Inside look at the last character of
// folder_.
GltfFileAccess::GltfFileAccess(std::string folder, std::size_t maxFileBytes, std::size_t budgetBytes)
    : folder_(folder.empty() ? std::string(".") : std::move(folder)),
      maxFileBytes_(maxFileBytes),
      budgetLeft_(budgetBytes) {}

bool GltfFileAccess::ReadCapped(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>* out,
                                std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  std::error_code ec;
  // A device or a pipe could block or never end; only plain files are read.
  if (!std::filesystem::is_regular_file(path, ec)) return fail("not a readable file");
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return fail("cannot read its size");
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > maxBytes) return fail("file of " + std::to_string(size) + " bytes is over the limit of " +
                                   std::to_string(maxBytes));
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open it");
  out->assign(static_cast<std::size_t>(size), 0);
  in.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(size));
  // A file that shrank or grew while being read is not trusted either.
  if (static_cast<std::uintmax_t>(in.gcount()) != size || in.peek() != std::char_traits<char>::eof()) {
    return fail("file changed while being read");
  }
  return true;
}

tinygltf::FsCallbacks GltfFileAccess::Callbacks() {
  tinygltf::FsCallbacks callbacks{};
  callbacks.FileExists = &GltfFileAccess::FileExists;
  callbacks.ExpandFilePath = &GltfFileAccess::ExpandFilePath;
  callbacks.ReadWholeFile = &GltfFileAccess::ReadWholeFile;
  callbacks.WriteWholeFile = &GltfFileAccess::WriteWholeFile;
  // The callbacks hold this bare pointer, so the object must outlive the parser's use of them and
  // stay in place.
  callbacks.user_data = this;
  return callbacks;
}

bool GltfFileAccess::Spend(std::size_t bytes) {
  // Compared before subtracting, as the unsigned budget would wrap. A refused amount leaves the
  // budget unchanged.
  if (bytes > budgetLeft_) return false;
  budgetLeft_ -= bytes;
  return true;
}

bool GltfFileAccess::Inside(const std::string& path) const {
  // The parser joins the folder and the name with '/'; it also tries the working folder,
  // which this refuses.
  const std::string prefix = folder_.back() == '/' ? folder_ : folder_ + "/";
  // The prefix ends in a slash, so for the folder "models" a path in "models2" does not match; the
  // folder itself, with no name after it, is refused too.
  if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
  const std::filesystem::path rest(path.substr(prefix.size()));
  // A doubled slash after the folder leaves a rest that starts at the root, which counts as
  // absolute.
  if (rest.is_absolute() || path.find('\0') != std::string::npos) return false;
  for (const auto& part : rest) {
    // Refused anywhere in the path, even where it would lead back inside, as in "a/../b.bin".
    if (part == "..") return false;
  }
  return true;
}

bool GltfFileAccess::FileExists(const std::string& path, void* self) {
  auto& access = *static_cast<GltfFileAccess*>(self);
  std::error_code ec;
  return access.Inside(path) && std::filesystem::is_regular_file(path, ec);
}

std::string GltfFileAccess::ExpandFilePath(const std::string& path, void*) {
  // Names are taken as written: no home folder or variables are expanded.
  return path;
}

bool GltfFileAccess::ReadWholeFile(std::vector<unsigned char>* out, std::string* error, const std::string& path,
                                   void* self) {
  auto& access = *static_cast<GltfFileAccess*>(self);
  if (!access.Inside(path)) {
    if (error != nullptr) *error = "outside the model's folder";
    return false;
  }
  if (!ReadCapped(path, access.maxFileBytes_, out, error)) return false;
  // Charged by the bytes really read. With 100 left, a file of 60 passes and leaves 40, then one
  // of 50 is refused and its bytes dropped.
  if (!access.Spend(out->size())) {
    out->clear();
    if (error != nullptr) *error = "the model's files together are over the size limit";
    return false;
  }
  return true;
}

bool GltfFileAccess::WriteWholeFile(std::string* error, const std::string&, const std::vector<unsigned char>&,
                                    void*) {
  if (error != nullptr) *error = "models are only read";
  return false;
}

}  // namespace engine
