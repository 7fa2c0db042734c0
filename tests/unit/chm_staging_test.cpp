/*
 * Tests the staging folders used for CHM builds. A ChmStagingFolder makes a prefixed folder under
 * the given temporary folder, holds a lock on a lock file inside it for as long as it lives, and
 * removes the folder when destroyed. RemoveStaleChmStagingFolders deletes an entry of that
 * temporary folder only when it has the prefix, is a real folder, and holds a lock file that is a
 * regular file no one has locked. Each parameterised case plants one entry and checks whether it
 * goes, while a look-alike folder outside the temporary folder must survive every sweep.
 */
#include "blog/chm_staging.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/temp_dir.h"

namespace qz::blog {
namespace {

namespace fs = std::filesystem;

// The temporary stream writes the text and closes when the statement ends, so the file is complete
// before the next line runs.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// A folder that looks like a staging folder a killed run left: its lock
// file there, locked by nobody, and a page inside.
void MakeLeftFolder(const fs::path& folder) {
  // The nested folder makes the sweep remove the folder recursively, not just empty it.
  fs::create_directories(folder / "sub");
  // The lock file is left empty and is never opened with a lock, so nothing holds it.
  WriteText(folder / kChmStagingLockName, "");
  WriteText(folder / "sub" / "page.html", "page");
}

struct SweepCase {
  std::string name;
  // Plants the entry temp/qzdl-chm-case (or another name) and whatever it
  // needs in `outside`, a folder beside the temporary folder.
  std::function<void(const fs::path& temp, const fs::path& outside)> plant;
  std::string entry;  // the planted entry's name in temp
  // Whether the sweep is expected to delete the planted entry.
  bool removed;
};

// Lets gtest print a failing case by its name rather than as raw struct bytes.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class StaleStagingSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(StaleStagingSweep, RemovesOnlyUnlockedStagingFoldersOfOurs) {
  const SweepCase& c = GetParam();
  test::TempDir dir;
  const fs::path temp = fs::path(dir.path()) / "tmp";
  const fs::path outside = fs::path(dir.path()) / "outside";
  fs::create_directories(temp);
  fs::create_directories(outside);
  // What no sweep may touch: a folder outside with a lock file nobody holds.
  MakeLeftFolder(outside);
  c.plant(temp, outside);

  RemoveStaleChmStagingFolders(temp);

  std::error_code ec;
  // symlink_status looks at a link itself rather than its target, so a kept link counts as
  // present. Passing ec keeps the check from throwing.
  EXPECT_EQ(!fs::exists(fs::symlink_status(temp / c.entry, ec)), c.removed);
  // If the outside page and lock file are still there, no sweep followed a link out of the
  // temporary folder.
  EXPECT_TRUE(fs::is_regular_file(outside / "sub" / "page.html"));
  EXPECT_TRUE(fs::is_regular_file(outside / kChmStagingLockName));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StaleStagingSweep,
    ::testing::Values(SweepCase{"leftByAKilledRun",
                                [](const fs::path& temp, const fs::path&) { MakeLeftFolder(temp / "qzdl-chm-a1"); },
                                "qzdl-chm-a1", true},
                      // Links inside a stale folder go as links; what they point to stays.
                      SweepCase{"leftWithLinksInside",
                                [](const fs::path& temp, const fs::path& outside) {
                                  MakeLeftFolder(temp / "qzdl-chm-a2");
                                  // One link to a folder and one to a file. Deleting the stale
                                  // folder must remove the links without going into their targets.
                                  fs::create_directory_symlink(outside, temp / "qzdl-chm-a2" / "linked");
                                  fs::create_symlink(outside / "sub" / "page.html", temp / "qzdl-chm-a2" / "page.html");
                                },
                                "qzdl-chm-a2", true},
                      SweepCase{"linkToAFolderThatLooksLeft",
                                [](const fs::path& temp, const fs::path& outside) {
                                  // The entry is a link to a folder that looks stale. It is kept
                                  // because only a real folder is swept.
                                  fs::create_directory_symlink(outside, temp / "qzdl-chm-b1");
                                },
                                "qzdl-chm-b1", false},
                      SweepCase{"folderWithoutLockFile",
                                [](const fs::path& temp, const fs::path&) {
                                  // Without a lock file, the folder is not taken as a staging
                                  // folder, whatever its name.
                                  fs::create_directories(temp / "qzdl-chm-b2");
                                  WriteText(temp / "qzdl-chm-b2" / "page.html", "page");
                                },
                                "qzdl-chm-b2", false},
                      SweepCase{"lockFileIsALink",
                                [](const fs::path& temp, const fs::path& outside) {
                                  fs::create_directories(temp / "qzdl-chm-b3");
                                  // A lock file that is a link does not count, so the folder
                                  // stays.
                                  fs::create_symlink(outside / kChmStagingLockName,
                                                     temp / "qzdl-chm-b3" / kChmStagingLockName);
                                },
                                "qzdl-chm-b3", false},
                      SweepCase{"lockFileIsAFolder",
                                [](const fs::path& temp, const fs::path&) {
                                  // A folder under the lock file's name is not a lock file.
                                  fs::create_directories(temp / "qzdl-chm-b4" / kChmStagingLockName);
                                },
                                "qzdl-chm-b4", false},
                      SweepCase{"plainFileOfThatName",
                                [](const fs::path& temp, const fs::path&) { WriteText(temp / "qzdl-chm-b5", "x"); },
                                "qzdl-chm-b5", false},
                      SweepCase{"otherName",
                                [](const fs::path& temp, const fs::path&) { MakeLeftFolder(temp / "qzdl-other-b6"); },
                                "qzdl-other-b6", false}),
    [](const auto& info) { return info.param.name; });

TEST(ChmStagingFolder, IsKeptWhileItsRunLivesAndGoesWithIt) {
  test::TempDir dir;
  const fs::path temp = dir.path();
  fs::path made;
  {
    const ChmStagingFolder staging(temp);
    made = staging.path();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.parent_path(), temp);
    // rfind with position 0 only matches at the start, so this tests that the name begins with the
    // prefix.
    EXPECT_EQ(made.filename().string().rfind(kChmStagingPrefix, 0), 0u);
    WriteText(made / "page.html", "page");
    // Another open of the lock file cannot take it: the run holds it.
    const int other = open((made / kChmStagingLockName).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // LOCK_NB makes the attempt fail at once instead of waiting for the lock.
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    close(other);

    // A sweep while the folder's owner lives must leave the folder and its contents alone.
    RemoveStaleChmStagingFolders(temp);
    EXPECT_TRUE(fs::is_regular_file(made / "page.html"));
  }
  // Leaving the scope destroys the staging object, which removes its folder.
  EXPECT_FALSE(fs::exists(made));
}

}  // namespace
}  // namespace qz::blog
