// `frontline render-level` as a designer runs it: a picture of a small level with its parts where the
// level puts them, and a bad level refused without a picture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FrontlineRun.h"
#include "game/content/LevelFile.h"
#include "game/content/LevelPicture.h"
#include "support/Picture.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// The game's own content, whatever folder the program runs in.
std::string ShippedContent() {
    // The variable is needed because Frontline changes into a temporary folder before the program
    // starts. The value is quoted for the shell, as Frontline pastes it in unchanged.
    return std::string("FRONTLINE_CONTENT_DIR='") + FRONTLINE_SOURCE_DIR + "/content'";
}

// Two stages, a spot, a group and a tower in stage 2, the castle; the points the test looks at
// (x = -7.3, away from the grid's lines and the labels) hold nothing but their stage's ground.
const char* const kLevel = R"({
  "ground": { "x": [-10, 10], "z": [-4, 34] },
  "camera": { "playerBase": [0, 6], "finish": [0, 26] },
  "frontLine": { "center": [0, 9],
                 "spots": [ { "id": "front", "position": [0, 8], "startUnits": [ { "kind": "Warrior", "count": 2 } ] } ] },
  "stages": [
    { "number": 1, "line": [0, 10], "depth": 8,
      "enemyGroups": [ { "position": [4, 14], "level": 0, "units": [ { "kind": "Warrior", "count": 3 } ] } ] },
    { "number": 2, "line": [0, 18], "depth": 12,
      "enemyGroups": [ { "position": [4, 21], "units": [ { "kind": "Archer", "count": 2 } ] } ],
      "towers": [ { "position": [5, 26], "radius": 3 } ] }
  ],
  "castle": [-2, 27]
})";

// Level colours run from 0 to 1 and picture pixels from 0 to 255, so both sides need one scale
// before they are compared. Alpha is dropped.
glm::vec3 Rgb(glm::vec4 c) {
    return glm::vec3(c) * 255.0f;
}

// The program draws the picture in its own process. The test then loads the same level file itself
// and asks LevelPicture for the frame, which turns world points into the pixels to look at.
TEST(RenderLevel, DrawsTheStagesTheSpotAndTheCastleWhereTheLevelPutsThem) {
    test::TempFolder folder;
    test::TempFolder::WriteText(folder / "small.json", kLevel);
    Outcome run = Frontline(folder, "render-level small.json --out small.png", ShippedContent());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("small.png"), std::string::npos) << run.out;

    ContentReport report;
    const auto level = LevelFile::Load(folder / "small.json", report);
    ASSERT_TRUE(level && report.Ok());
    const LevelPicture::Frame frame = LevelPicture::FrameFor(*level);
    const test::Picture pic = test::Picture::Load(folder / "small.png");
    // The sizes must agree before any pixel is read, since every lookup below uses this frame's
    // mapping.
    ASSERT_EQ(pic.width, frame.width);
    ASSERT_EQ(pic.height, frame.height);
    // The file puts the spot at z 8 and the front line's centre at z 9, yet the expected z is 10,
    // the line of stage 1.
    const glm::vec3 spot = LevelPicture::StartSpotPositions(*level).front();
    EXPECT_NEAR(spot.z, 10.0f, 1e-4f) << "the front line starts on stage 1's line";
    EXPECT_NEAR(spot.x, 0.0f, 1e-4f) << "in the middle of the line across the ground";
    struct Case {
        const char* what;
        glm::vec3 at;
        glm::vec4 colour;
    };
    const Case cases[] = {
        {"the base", {-7.3f, 0, 3.3f}, LevelPicture::GroundColour()},
        {"stage 1's territory", {-7.3f, 0, 13.3f}, LevelPicture::StageColour(1)},
        {"stage 2's territory", {-7.3f, 0, 29.3f}, LevelPicture::StageColour(2)},
        {"north of the last stage", {-7.3f, 0, 31.3f}, LevelPicture::GroundColour()},
        {"the spot", spot, LevelPicture::SpotColour()},
        {"the castle", {-2.0f, 0, 27.0f}, LevelPicture::CastleColour()},
        {"a fighter of stage 1's group", {3.0f, 0, 14.0f}, LevelPicture::EnemyColour()},
        {"the water past the ground", {-10.6f, 0, 3.3f}, LevelPicture::WaterColour()},
    };
    for (const Case& c : cases) {
        const glm::vec2 p = frame.Pixel(c.at);
        const glm::ivec3 seen = pic.At(static_cast<int>(p.x), static_cast<int>(p.y));
        // The distance is taken over red, green and blue together on the 0 to 255 scale, so small
        // rounding differences in the drawn colour pass while a different part's colour should
        // not.
        EXPECT_LT(glm::distance(glm::vec3(seen), Rgb(c.colour)), 6.0f)
            << c.what << " at " << p.x << ", " << p.y << " is " << seen.x << " " << seen.y << " " << seen.z;
    }
    EXPECT_NE(LevelPicture::StageColour(1), LevelPicture::StageColour(2)) << "stages in turn colours";
    EXPECT_EQ(LevelPicture::StageColour(1), LevelPicture::StageColour(7)) << "six colours, then again";
}

// Status 1 means the command was understood but the level could not be used; status 2 means the
// command line itself was wrong. Each case gets a new folder, so no file carries over from the one
// before.
TEST(RenderLevel, ABadLevelIsReportedAsCheckContentDoesAndDrawsNothing) {
    struct Case {
        const char* what;
        const char* text;      // the level file's text; null: no file at all
        const char* argument;  // the level as given
        int status;
        const char* said;  // on stderr
    };
    // The text looked for on stderr names the place of the mistake: the file, the path inside the
    // JSON, or the option. A bare scene name is reported with .json added, as the
    // level_that_is_not case shows.
    const Case cases[] = {
        {"not JSON", "{ \"ground\": ", "bad.json", 1, "bad.json"},
        {"a value of the wrong kind",
         R"({ "ground": { "x": [-10, 10], "z": [-4, 34] }, "stages": [ { "line": [0, 10], "depth": "deep" } ] })",
         "bad.json", 1, "/stages/0/depth"},
        {"an unknown reward",
         R"({ "stages": [ { "line": [0, 10], "boxes": [ { "position": [0, 12], "reward": { "gold": 3 } } ] } ] })",
         "bad.json", 1, "unknown resource"},
        {"no such file", nullptr, "missing.json", 1, "missing.json"},
        {"no such scene", nullptr, "level_that_is_not", 1, "level_that_is_not.json"},
        {"no picture named", "{}", "bad.json --out", 2, "--out needs a value"},
        {"no level named", nullptr, "", 2, "needs a level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        // With null text no bad.json is written, so those cases meet an empty folder apart from
        // the old picture.
        if (c.text) test::TempFolder::WriteText(folder / "bad.json", c.text);
        // A picture drawn before stays as it was.
        test::TempFolder::WriteText(folder / "old.png", "an older picture");
        // The usage cases must reach the program as written. Adding --out old.png after "bad.json
        // --out" would mean the option under test no longer ends the line without a value.
        const std::string out = c.status == 2 ? "" : " --out old.png";
        Outcome run = Frontline(folder, std::string("render-level ") + c.argument + out, ShippedContent());
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(test::TempFolder::ReadText(folder / "old.png"), "an older picture");
        // The note on stdout is asked for only when the level was refused, not when the command
        // line was.
        if (c.status == 1) {
            EXPECT_NE(run.out.find("no picture written"), std::string::npos) << run.out;
        }
    }
}

}  // namespace
}  // namespace fl
