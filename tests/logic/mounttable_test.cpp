/*
 * Checks the steps that find a plugged-in device and accept its files: reading the kernel's mount
 * table, telling which mount points lie under the folders for removable media, finding the
 * activity folder on a device, and testing that a FIT file is complete. Each step is fed directly
 * with text, an environment variable, folders made on disk or bytes from FitWriter, so no real
 * device is needed. STW_MEDIA_ROOTS applies to the whole process, so the test that sets it clears
 * it before and after.
 */
#include "exchange/devicelayouts.h"
#include "fit_writer.h"
#include "platform/mounttable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace stw {
namespace {

struct LineCase {
  const char* name;
  const char* line;
  bool parses;
  const char* root;
  const char* mountPoint;
  const char* fsType;
  const char* source;
};

// Blanks separate the fields, so the kernel writes a blank, tab, line break or backslash inside a
// path as an octal escape: \040 is 32, the blank. The number of optional fields varies, so the
// file system type and source are found after the lone hyphen and not at a fixed position.
TEST(MountInfo, LinesAsTheKernelWritesThem) {
  const LineCase cases[] = {
      {"usb drive with a blank in its label",
       "512 29 8:17 / /media/ann/GARMIN\\040FR945 rw,nosuid,nodev shared:301 - vfat /dev/sdb1 rw,uid=1000",
       true, "/", "/media/ann/GARMIN FR945", "vfat", "/dev/sdb1"},
      {"bind mount of a folder keeps its root",
       "600 25 254:1 /home/ann/watch\\040copy /media/ann/W rw,relatime shared:1 - ext4 /dev/mapper/root rw",
       true, "/home/ann/watch copy", "/media/ann/W", "ext4", "/dev/mapper/root"},
      {"gvfs fuse mount",
       "98 70 0:47 / /run/user/1000/gvfs rw,nosuid,nodev,relatime shared:53 - fuse.gvfsd-fuse gvfsd-fuse rw,user_id=1000",
       true, "/", "/run/user/1000/gvfs", "fuse.gvfsd-fuse", "gvfsd-fuse"},
      {"no optional fields", "22 1 0:21 / /proc rw - proc proc rw", true, "/", "/proc", "proc", "proc"},
      {"several optional fields", "30 22 0:5 / /dev rw shared:2 master:1 propagate_from:1 - devtmpfs udev rw", true,
       "/", "/dev", "devtmpfs", "udev"},
      {"tab, backslash and line break escaped",
       "40 22 8:1 / /media/a\\011b\\134c\\012d rw - vfat /dev/sdc1 rw", true, "/", "/media/a\tb\\c\nd", "vfat",
       "/dev/sdc1"},
      {"a backslash that starts no escape stays", "41 22 8:1 / /media/x\\9y rw - vfat /dev/sdc1 rw", true, "/",
       "/media/x\\9y", "vfat", "/dev/sdc1"},
      {"trailing line break", "22 1 0:21 / /proc rw - proc proc rw\n", true, "/", "/proc", "proc", "proc"},
      {"no separator", "22 1 0:21 / /proc rw shared:1 proc proc rw", false, "", "", "", ""},
      {"separator with nothing after it", "22 1 0:21 / /proc rw -", false, "", "", "", ""},
      {"id not a number", "x 1 0:21 / /proc rw - proc proc rw", false, "", "", "", ""},
      {"mount point not a path", "22 1 0:21 / proc rw - proc proc rw", false, "", "", "", ""},
      {"empty line", "", false, "", "", "", ""},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<MountEntry> entry = ParseMountInfoLine(c.line);
    ASSERT_EQ(entry.has_value(), c.parses);
    if (!entry) continue;
    EXPECT_EQ(entry->root, c.root);
    EXPECT_EQ(entry->mountPoint, c.mountPoint);
    EXPECT_EQ(entry->fsType, c.fsType);
    EXPECT_EQ(entry->source, c.source);
  }
}

TEST(MountInfo, WholeTableSkipsWhatDoesNotParse) {
  const auto entries = ParseMountInfo(
      "22 1 0:21 / /proc rw - proc proc rw\n"
      "garbage\n"
      "512 29 8:17 / /media/ann/FR945 rw shared:301 - vfat /dev/sdb1 rw\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, 22);
  EXPECT_EQ(entries[1].id, 512);
  EXPECT_EQ(entries[1].parentId, 29);
  EXPECT_EQ(entries[1].mountPoint, "/media/ann/FR945");
}

TEST(MountInfo, MediaRootsAndWhatLiesUnderThem) {
  ::unsetenv("STW_MEDIA_ROOTS");
  const std::vector<std::string> roots = MediaRoots("ann");
  EXPECT_EQ(roots, (std::vector<std::string>{"/media/ann", "/run/media/ann"}));
  EXPECT_TRUE(MediaRoots("").empty());
  EXPECT_TRUE(IsUnderRoots("/media/ann/FR945", roots));
  EXPECT_TRUE(IsUnderRoots("/run/media/ann/FR945", roots));
  // A root does not lie under itself, and whole path parts are compared: /media/anna begins with
  // the text /media/ann but is another folder.
  EXPECT_FALSE(IsUnderRoots("/media/ann", roots));
  EXPECT_FALSE(IsUnderRoots("/media/anna/FR945", roots));
  EXPECT_FALSE(IsUnderRoots("/home/ann", roots));
  ::setenv("STW_MEDIA_ROOTS", "/tmp/m1::/tmp/m2/", 1);
  // When set, the variable replaces the roots built from the user name. It is split at colons, the
  // empty part is dropped and a trailing slash is kept, which IsUnderRoots has to allow for.
  EXPECT_EQ(MediaRoots("ann"), (std::vector<std::string>{"/tmp/m1", "/tmp/m2/"}));
  EXPECT_TRUE(IsUnderRoots("/tmp/m2/W", MediaRoots("ann")));
  ::unsetenv("STW_MEDIA_ROOTS");
  // The name comes from the password database, whatever the environment says.
  EXPECT_FALSE(CurrentUserName().empty());
}

TEST(DeviceLayouts, FolderPartsMatchInAnyCase) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time apart; the removal clears what an
  // earlier one with the same id may have left.
  const fs::path top = fs::temp_directory_path() / ("stw-layout-" + std::to_string(::getpid()));
  fs::remove_all(top);
  fs::create_directories(top / "old" / "GARMIN" / "ACTIVITY");
  fs::create_directories(top / "new" / "Garmin" / "Activity");
  fs::create_directories(top / "none" / "GARMIN" / "Courses");
  fs::create_directories(top / "file" / "GARMIN");
  std::ofstream(top / "file" / "GARMIN" / "Activity") << "not a folder";
  // The path comes back in the case found on disk, so it also opens on a case-sensitive file
  // system.
  EXPECT_EQ(LayoutFolders((top / "old").string()), std::vector<std::string>{(top / "old/GARMIN/ACTIVITY").string()});
  EXPECT_EQ(LayoutFolders((top / "new").string()), std::vector<std::string>{(top / "new/Garmin/Activity").string()});
  EXPECT_TRUE(LayoutFolders((top / "none").string()).empty());
  EXPECT_TRUE(LayoutFolders((top / "file").string()).empty());
  EXPECT_TRUE(LayoutFolders((top / "missing").string()).empty());
  EXPECT_EQ(LayoutEndingsFor((top / "old").string(), (top / "old/GARMIN/ACTIVITY").string()), ".fit");
  fs::remove_all(top);

  // Endings are listed with blanks between them, and something must stand before the ending, so a
  // file named just .fit does not match.
  EXPECT_TRUE(HasEnding("1234.FIT", ".fit"));
  EXPECT_TRUE(HasEnding("a.gpx", ".fit .gpx"));
  EXPECT_FALSE(HasEnding(".fit", ".fit"));
  EXPECT_FALSE(HasEnding("fit", ".fit"));
  EXPECT_FALSE(HasEnding("a.fit.part", ".fit"));
}

TEST(DeviceLayouts, FitWholeOnlyWhenItsCrcHolds) {
  test::FitWriter w;
  test::DefineSession(w, 0);
  w.data(0, {1000u, 900u, 1, 0, 600000u, 600000u, 200000u});
  const std::string good = w.file();
  EXPECT_TRUE(FitFileWhole(good));
  // Bytes after the end are ignored, so the string's length alone must not decide where the CRC is
  // looked for.
  EXPECT_TRUE(FitFileWhole(good + "trailing"));
  // The CRC of zero bytes is itself zero, so comparing the sums alone would accept this input; the
  // check has to look at more than that.
  EXPECT_FALSE(FitFileWhole(std::string(good.size(), '\0')));
  EXPECT_FALSE(FitFileWhole(good.substr(0, good.size() - 1)));
  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
  EXPECT_FALSE(FitFileWhole(flipped));
}

}  // namespace
}  // namespace stw
