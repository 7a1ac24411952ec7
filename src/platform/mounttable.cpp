/*
 * Turns the text of the mount table into entries and decides which places count as removable
 * drives. Text is cut into lines and each line into fields before octal escapes are undone, so an
 * escaped blank cannot split a path. A line that does not fit is skipped and the rest still count.
 * The media folders come from an environment variable or a user name, and mount points are then
 * tested against them.
 */
#include "platform/mounttable.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace stw {

namespace {

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// The views point into line's text and must not outlive it. A run of blanks is one break, so no
// field is empty.
std::vector<std::string_view> SplitBlanks(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    if (at == line.size()) break;
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
  return fields;
}

std::optional<int> Number(std::string_view field) {
  if (field.empty()) return std::nullopt;
  int value = 0;
  for (char c : field) {
    // Tested before the multiplication: the largest result is 100,000,000 * 10 + 9 =
    // 1,000,000,009, which a 32-bit int holds.
    if (c < '0' || c > '9' || value > 100'000'000) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string UnescapeMountField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2]) && IsOctal(field[i + 3])) {
      // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, the blank.
      out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

std::optional<MountEntry> ParseMountInfoLine(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  // id parent major:minor root mount-point options [optional fields...] - fstype source super-options
  const std::vector<std::string_view> fields = SplitBlanks(line);
  if (fields.size() < 7) return std::nullopt;
  // Fields 0 to 5 are fixed; with no optional fields the dash is already at 6.
  std::size_t dash = 6;
  while (dash < fields.size() && fields[dash] != "-") ++dash;
  if (dash + 2 >= fields.size()) return std::nullopt;
  const auto id = Number(fields[0]);
  const auto parent = Number(fields[1]);
  if (!id || !parent || fields[2].find(':') == std::string_view::npos) return std::nullopt;
  if (fields[3].empty() || fields[3][0] != '/' || fields[4].empty() || fields[4][0] != '/') return std::nullopt;
  MountEntry entry;
  entry.id = *id;
  entry.parentId = *parent;
  entry.root = UnescapeMountField(fields[3]);
  entry.mountPoint = UnescapeMountField(fields[4]);
  entry.fsType = UnescapeMountField(fields[dash + 1]);
  entry.source = UnescapeMountField(fields[dash + 2]);
  return entry;
}

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> entries;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) end = text.size();
    if (auto entry = ParseMountInfoLine(text.substr(0, end))) entries.push_back(std::move(*entry));
    // A last line without a line break has end == text.size(), and removing end + 1 would run past
    // the text.
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  return entries;
}

std::string CurrentUserName() {
  // getpwuid returns storage that a later call may overwrite, so the name is copied out at once.
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_name ? std::string(entry->pw_name) : std::string();
}

std::vector<std::string> MediaRoots(const std::string& user) {
  std::vector<std::string> roots;
  // Set but empty still counts as set: the result is then no roots, not the default ones.
  if (const char* given = std::getenv("STW_MEDIA_ROOTS")) {
    std::string_view rest(given);
    while (!rest.empty()) {
      std::size_t end = rest.find(':');
      if (end == std::string_view::npos) end = rest.size();
      if (end > 0) roots.emplace_back(rest.substr(0, end));
      rest.remove_prefix(std::min(rest.size(), end + 1));
    }
    return roots;
  }
  // Without a name the root would be "/media/", which takes in every user's drives.
  if (user.empty()) return roots;
  roots.push_back("/media/" + user);
  roots.push_back("/run/media/" + user);
  return roots;
}

bool IsUnderRoots(std::string_view path, const std::vector<std::string>& roots) {
  for (std::string_view root : roots) {
    while (root.size() > 1 && root.back() == '/') root.remove_suffix(1);
    // The '/' after the root keeps "/media/ann" from matching "/media/anna/DISK".
    if (path.size() > root.size() + 1 && path.substr(0, root.size()) == root && path[root.size()] == '/') return true;
  }
  return false;
}

}  // namespace stw
