// Every file the game reads comes through RegularFile: whatever stands at the path, the read ends at
// once, holds at most its limit and names the file when it refuses.
#include "engine/platform/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(RegularFile, OnlyARegularFileIsReadAndEveryOtherKindIsNamed) {
    TempFolder folder;
    TempFolder::WriteText(folder / "plain", "twelve bytes");
    TempFolder::WriteText(folder / "large", std::string(4097, 'x'));
    fs::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);  // no writer: an open that waits would hang
    fs::create_symlink("/dev/zero", folder / "zeros");        // st_size 0, endless bytes
    fs::create_symlink(folder / "plain", folder / "link");

    struct Case {
        const char* name;
        RegularFile::Options options;
        RegularFile::Failure failure;
        const char* why;
    };
    const Case cases[] = {
        {"plain", {4096, true}, RegularFile::Failure::None, ""},
        {"link", {4096, true}, RegularFile::Failure::None, ""},
        {"link", {4096, false}, RegularFile::Failure::NotRegular, "it is a link"},
        {"missing", {4096, true}, RegularFile::Failure::Missing, "no such file"},
        {"large", {4096, true}, RegularFile::Failure::TooLarge, "larger than the 4096 bytes"},
        {"folder", {4096, true}, RegularFile::Failure::NotRegular, "it is a folder, not a file"},
        {"fifo", {4096, true}, RegularFile::Failure::NotRegular, "it is a FIFO, not a file"},
        {"zeros", {4096, true}, RegularFile::Failure::NotRegular, "it is a device, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.options.followLinks ? "" : " (links not followed)"));
        std::string bytes = "stale";
        const RegularFile::Result read = RegularFile::Read(folder / c.name, bytes, c.options);
        EXPECT_EQ(read.failure, c.failure) << read.Error();
        if (c.failure == RegularFile::Failure::None) {
            EXPECT_EQ(bytes, "twelve bytes");
        } else {
            EXPECT_TRUE(bytes.empty());
            EXPECT_EQ(read.Error().rfind((folder / c.name).string() + ": ", 0), 0u) << read.Error();
            EXPECT_NE(read.why.find(c.why), std::string::npos) << read.why;
        }
    }
}

TEST(RegularFile, AFileThatLooksSmallIsStillCutAtTheLimit) {
    // /proc files say 0 bytes and hold more: the limit counts what is read, not what stat says.
    std::string bytes;
    const RegularFile::Result read = RegularFile::Read("/proc/self/maps", bytes, 16);
    EXPECT_EQ(read.failure, RegularFile::Failure::TooLarge) << read.Error();
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace fl
