/*
 * Finds the folders on a device where recordings may lie, tells which file endings count in such a
 * folder, and checks that a FIT file arrived whole. LayoutFolders and LayoutEndingsFor both walk
 * the disk through Match, so a folder handed out by the first can be found again by the second. No
 * state is kept between calls: each walk reads the directories afresh.
 */
#include "exchange/devicelayouts.h"

#include "exchange/fit.h"
#include "platform/classic_text.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace stw {

namespace {

bool SameFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// The folders under top that match the layout's folder, part by part in any case.
void Match(const std::filesystem::path& at, std::string_view rest, std::vector<std::string>& found) {
  if (rest.empty()) {
    found.push_back(at.string());
    return;
  }
  // Of "GARMIN/Activity", part is "GARMIN" and after is "Activity"; the last part leaves after
  // empty, which ends the recursion one level down.
  const std::size_t slash = rest.find('/');
  const std::string_view part = rest.substr(0, slash);
  const std::string_view after = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  std::error_code error;
  // The error_code forms end the walk at a folder that cannot be read, keeping what was found,
  // instead of throwing.
  for (std::filesystem::directory_iterator it(at, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    if (SameFolded(name, part) && it->is_directory(typeError)) Match(it->path(), after, found);
  }
}

}  // namespace

std::vector<std::string> LayoutFolders(const std::string& top, std::span<const DeviceLayout> layouts) {
  std::vector<std::string> found;
  for (const DeviceLayout& layout : layouts) {
    std::vector<std::string> matched;
    Match(std::filesystem::path(top), layout.folder, matched);
    for (std::string& folder : matched)
      if (std::find(found.begin(), found.end(), folder) == found.end()) found.push_back(std::move(folder));
  }
  return found;
}

bool HasEnding(std::string_view name, std::string_view endings) {
  while (!endings.empty()) {
    std::size_t end = endings.find(' ');
    if (end == std::string_view::npos) end = endings.size();
    const std::string_view ending = endings.substr(0, end);
    // The name has to be longer than the ending, so a file named just ".fit" does not match.
    if (!ending.empty() && name.size() > ending.size() && SameFolded(name.substr(name.size() - ending.size()), ending))
      return true;
    endings.remove_prefix(std::min(endings.size(), end + 1));
  }
  return false;
}

std::string_view LayoutEndingsFor(const std::string& top, const std::string& folder,
                                  std::span<const DeviceLayout> layouts) {
  for (const DeviceLayout& layout : layouts) {
    std::vector<std::string> matched;
    Match(std::filesystem::path(top), layout.folder, matched);
    // An exact comparison: folder has to be spelled as LayoutFolders gave it, under the same top.
    if (std::find(matched.begin(), matched.end(), folder) != matched.end()) return layout.endings;
  }
  return {};
}

bool FitFileWhole(std::string_view bytes) {
  if (bytes.size() < 14) return false;
  const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const std::size_t header = byte(0);
  if (header < 12 || bytes.substr(8, 4) != ".FIT") return false;
  const std::size_t dataSize = byte(4) | byte(5) << 8 | byte(6) << 16 | static_cast<std::size_t>(byte(7)) << 24;
  const std::size_t whole = header + dataSize + 2;
  // Bytes after the first file, such as another one chained to it, are not looked at.
  if (bytes.size() < whole) return false;
  // The CRC of the bytes followed by their CRC is zero.
  return FitCrc(0, bytes.substr(0, whole)) == 0;
}

}  // namespace stw
