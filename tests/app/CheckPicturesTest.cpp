// scripts/check-pictures, run on small folders of documents as scripts/test runs it on the repository.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace fl {
namespace {

struct Checked {
    // Stays -1 when the pipe cannot be opened or the shell is ended by a signal, so neither passes
    // for an exit code.
    int status = -1;
    std::string err;
};

Checked CheckPictures(const test::TempFolder& folder) {
    // The single quotes keep a path with spaces in one piece; the path itself must hold no single
    // quote. popen reads standard output only, so 2>&1 brings the error messages into err too.
    const std::string command = std::string("'") + FRONTLINE_SOURCE_DIR + "/scripts/check-pictures' '" +
                                folder.Path().string() + "' 2>&1";
    Checked out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        out.err += buffer.data();
    const int status = pclose(pipe);
    // pclose returns a wait status, from which the exit code has to be extracted.
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(CheckPictures, AMissingPictureIsNamedByDocumentAndLineAndPresentOnesPass) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "docs" / "levels");
    std::ofstream(folder.Path() / "docs" / "levels" / "level01.png") << "png";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the script reads it.
    std::ofstream(folder.Path() / "docs" / "levels.md")
        << "# Levels\n\n![level01 from above](levels/level01.png)\n"
        << "<img src=\"levels/level01.png\" width=\"200\"> and ![on the web](https://example.com/a.png)\n";
    Checked fine = CheckPictures(folder);
    EXPECT_EQ(fine.status, 0) << fine.err;

    std::ofstream(folder.Path() / "docs" / "levels.md", std::ios::app)
        << "\nText, then ![level02](levels/level02.png) and <img src=\"pictures/shot.png\">\n";
    Checked missing = CheckPictures(folder);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("levels.md: line 6: links levels/level02.png, which is not there"),
              std::string::npos)
        << missing.err;
    EXPECT_NE(missing.err.find("line 6: links pictures/shot.png"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace fl
