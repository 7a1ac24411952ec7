#pragma once
// The mount table as the kernel tells it in /proc/self/mountinfo, and the
// folders under which the desktop mounts removable drives. A watch plugged in
// by USB shows up as a new line under the user's media folder; one that speaks
// MTP shows up as a folder in gvfs's own mount folder instead, which is not in
// this table at all. Qt-free.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

struct MountEntry {
  int id = 0;
  int parentId = 0;
  std::string root;        // the folder of the source file system that is mounted (not "/" for a bind mount)
  std::string mountPoint;  // where it is mounted
  std::string fsType;      // "vfat", "fuse.gvfsd-fuse" ...
  std::string source;      // "/dev/sdb1", "gvfsd-fuse" ...
};

// The kernel writes blanks, tabs, line breaks and backslashes in paths as
// three octal digits after a backslash ("\040" for a blank).
std::string UnescapeMountField(std::string_view field);

// One line of mountinfo; nothing for a line that is not one.
std::optional<MountEntry> ParseMountInfoLine(std::string_view line);
// Every line that parses, in order.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// The login name of this process's user, from the password database: services
// and CI often leave $USER unset. Empty when the database has no entry.
std::string CurrentUserName();

// The folders under which removable drives are mounted for user: /media/<user>
// and /run/media/<user>. STW_MEDIA_ROOTS, when set, stands for them (folders
// separated by ':'), so a test can mount under a folder of its own.
std::vector<std::string> MediaRoots(const std::string& user);

// Whether path lies inside one of roots (below it, not the root itself).
bool IsUnderRoots(std::string_view path, const std::vector<std::string>& roots);

}  // namespace stw
