/*
 * Checks how files in the save folder are written and how the folder is claimed. AtomicFile writes
 * through a temporary beside the target, so the tests race two processes on one file and plant
 * leftovers to be cleaned up. SaveFolderLock lets one holder at a time claim a data folder, and
 * refuses with a message naming the reason when the folder or its lock file is unsuitable.
 */
#include "game/core/save/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/save/SaveFolderLock.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(AtomicFile, TwoProcessesWritingOneFileNeverMeetInATemporary) {
    TempFolder folder;
    const fs::path target = folder / "save.bin";
    // Even one process gets a new name on each call, so two writes to the same target do not share
    // a temporary.
    EXPECT_NE(AtomicFile::TemporaryPath(target), AtomicFile::TemporaryPath(target));
    // Two writers, each with its own whole image, as a game and `save new` would be.
    const std::vector<uint8_t> a(300, 'a'), b(500, 'b');
    std::vector<pid_t> children;
    for (const std::vector<uint8_t>* image : {&a, &b}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child reports through its exit status, because a gtest failure recorded here would
        // stay in its own copy of memory. It leaves by _exit so that destructors, such as the one
        // of the shared TempFolder, do not run in the child.
        if (pid == 0) {
            int failures = 0;
            for (int i = 0; i < 300; ++i) {
                std::string error;
                if (!AtomicFile::Write(target, *image, error)) ++failures;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Both writers must have ended before the file is read and the folder is searched for
    // leftovers.
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer saw a failed write";
    }
    // Either writer may come last. A mixed file would differ from both images in length, 300 or
    // 500 bytes, or in its letters.
    const std::vector<uint8_t> last = TempFolder::ReadBytes(target);
    EXPECT_TRUE(last == a || last == b) << "the file is one whole image, " << last.size() << " bytes";
    for (auto& e : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(e.path().filename(), "save.bin") << "left behind: " << e.path();
}

TEST(AtomicFile, LeftoversOfAKilledWriterAreRemovedAndNothingElse) {
    TempFolder folder;
    const fs::path target = folder / "save.bin";
    for (const char* name : {"save.bin.tmp", "save.bin.tmp.4242.7", "save.bin.tmp.1.1"})
        TempFolder::WriteText(folder / name, "half");
    // Near misses: "save.bin.tmpl" only begins like a temporary, and "other.bin.tmp.1.1" belongs
    // to another target.
    for (const char* name : {"save.bin", "save.bin.unreadable", "other.bin.tmp.1.1", "save.bin.tmpl"})
        TempFolder::WriteText(folder / name, "keep");
    EXPECT_EQ(AtomicFile::RemoveLeftovers(target), 3);
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(folder.Path()))
        left.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.bin.tmp.1.1", "save.bin", "save.bin.tmpl",
                                              "save.bin.unreadable"}));
}

TEST(SaveFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder folder;
    std::string error;
    auto first = SaveFolderLock::Acquire(folder / "data", error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(SaveFolderLock::Acquire(folder / "data", error));
    EXPECT_NE(error.find("already running on the data folder"), std::string::npos) << error;
    // Dropping the holder releases the lock, and the folder can be taken again within the same
    // process.
    first.reset();
    EXPECT_TRUE(SaveFolderLock::Acquire(folder / "data", error)) << error;
}

TEST(SaveFolderLock, AFolderThatCannotHoldASaveIsRefused) {
    TempFolder folder;
    TempFolder::WriteText(folder / "file", "x");
    std::string error;
    EXPECT_FALSE(SaveFolderLock::Acquire(folder / "file", error));
    EXPECT_NE(error.find("it is not a folder"), std::string::npos) << error;
    // The parent is a plain file, so no folder can be made below it. The /proc path that follows
    // is an existing folder in which even root cannot create a file.
    EXPECT_FALSE(SaveFolderLock::Acquire(folder / "file" / "below", error));
    EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
    EXPECT_FALSE(SaveFolderLock::Acquire("/proc/self/fdinfo", error)) << "not a place for files";
    EXPECT_NE(error.find("cannot be used"), std::string::npos) << error;
}

TEST(SaveFolderLock, ALockFileThatIsALinkIsNeverFollowedOutOfTheFolder) {
    TempFolder folder;
    fs::create_directories(folder / "data");
    TempFolder::WriteText(folder / "kept", "someone's file");
    // "nowhere" makes a dangling link, through which a plain creating open would make a new file
    // outside the folder; "kept" points at a file that could be overwritten.
    for (const char* target : {"nowhere", "kept"}) {
        SCOPED_TRACE(target);
        // Removes the link itself and not its target. On the first pass there is nothing to
        // remove, which is no error.
        fs::remove(folder / "data" / "frontline.lock");
        fs::create_symlink(folder / target, folder / "data" / "frontline.lock");
        std::string error;
        EXPECT_FALSE(SaveFolderLock::Acquire(folder / "data", error));
        EXPECT_NE(error.find("frontline.lock: it is a link, not a file"), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(folder / "nowhere")) << "no file made at a link's target";
    EXPECT_EQ(TempFolder::ReadText(folder / "kept"), "someone's file");
}

}  // namespace
}  // namespace fl
