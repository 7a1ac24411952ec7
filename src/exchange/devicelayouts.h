#pragma once
// Where devices keep their recordings: one line of kDeviceLayouts for each
// layout, a folder below the device's top folder and the endings of the files
// in it. Each part of the folder matches in any case, as drives formatted
// with FAT keep whatever case the device wrote ("GARMIN/ACTIVITY/1234.FIT").
// Qt-free.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stw {

struct DeviceLayout {
  std::string_view folder;  // below the device's top folder, parts separated by '/'
  std::string_view endings;  // the endings taken, lower case, separated by ' '
};

inline constexpr DeviceLayout kDeviceLayouts[] = {
    {"GARMIN/Activity", ".fit"},
};

// The folders of any layout that exist under top, each once, spelled as on the disk.
std::vector<std::string> LayoutFolders(const std::string& top, std::span<const DeviceLayout> layouts = kDeviceLayouts);
// Whether name ends in one of endings, in any case.
bool HasEnding(std::string_view name, std::string_view endings);
// The endings of the layout whose folder folder is, or nothing.
std::string_view LayoutEndingsFor(const std::string& top, const std::string& folder,
                                  std::span<const DeviceLayout> layouts = kDeviceLayouts);

// Whether bytes are a whole FIT file whose CRC holds: a device that mounts
// early, or a copy over MTP, can give a file of the right size full of zeros.
bool FitFileWhole(std::string_view bytes);

}  // namespace stw
