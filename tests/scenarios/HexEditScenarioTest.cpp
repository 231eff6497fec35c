// The hex editing mode through a designer's finger: an owner picked on its button, tiles painted by a
// tap and by a slide, and the level file written back so that the check reads it clean and the picture
// draws it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/content/HexEditSceneBuilder.h"
#include "game/content/LevelFile.h"
#include "game/content/LevelPicture.h"
#include "game/map/HexGroundEditor.h"
#include "game/map/HexGroundLevelKind.h"
#include "game/map/HexMapEditorTile.h"
#include "game/map/HexTile.h"
#include "game/map/MapEditor.h"
#include "support/Fingers.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HexEditScenario : public test::ScenarioRig {
  protected:
    void SetUp() override {
        ScenarioRig::SetUp();
        file = folder.Path() / "level10.json";
        std::filesystem::copy_file(
            std::filesystem::path(std::getenv("FRONTLINE_CONTENT_DIR")) / "levels" / "level10.json", file);
        UiSystem::Install(*engine).SetScreenSize({540, 960});
        ContentReport report;
        editor = HexEditSceneBuilder::Build(file, report);
        ASSERT_NE(editor, nullptr) << (report.Problems().empty() ? "" : report.Problems().front());
        Camera::Main()->SetPixelSize({540, 960});
        Frames(5);
    }
    HexTile* TileAt(int column, int row) {
        for (HexTile* t : FindObjectsOfType<HexTile>())
            if (auto* cell = t->GetComponent<HexMapEditorTile>();
                cell && cell->Status().column == column && cell->Status().row == row)
                return t;
        return nullptr;
    }
    // The level as the game and check-content read it now.
    std::optional<LevelData> Reread(ContentReport& report) {
        return LevelFile::Load(file, report, {}, {1, 2});
    }

    std::filesystem::path file;
    HexGroundEditor* editor = nullptr;
};

TEST_F(HexEditScenario, ATapAndASlidePaintTilesAndTheLevelFileIsWrittenBack) {
    const std::string before = Text(file);
    HexTile* tapped = TileAt(4, 20);
    ASSERT_NE(tapped, nullptr);
    ASSERT_EQ(tapped->PlayerId(), 2) << "the enemy's land";

    TapButton("HexOwner0");
    EXPECT_EQ(editor->Owner(), 0);
    TapWorld(tapped->transform().Position());
    EXPECT_EQ(tapped->PlayerId(), 0);
    EXPECT_EQ(editor->Writes(), 1);
    EXPECT_NE(editor->StatusText().find("column 4, row 20: No one; written to level10.json"),
              std::string::npos)
        << editor->StatusText();
    ContentReport report;
    auto level = Reread(report);
    ASSERT_TRUE(level && report.Ok()) << (report.Problems().empty() ? "" : report.Problems().front());
    EXPECT_EQ(level->hexGround->Owner(4, 20), 0);
    EXPECT_EQ(level->hexGround->Owner(5, 20), 2) << "its neighbour is as it was";
    // Only the hex ground's entry changed: the rest of the file is byte for byte what it was.
    const std::string after = Text(file);
    EXPECT_EQ(after.substr(after.find("\"camera\"")), before.substr(before.find("\"camera\"")));

    // A slide over a row of the player's base gives it to the enemy, written once when the finger lifts.
    TapButton("HexOwner2");
    test::Fingers::Drag(*engine, *script, TileAt(1, 3)->transform().Position(),
                        TileAt(8, 3)->transform().Position());
    EXPECT_EQ(editor->Writes(), 2);
    ContentReport again;
    level = Reread(again);
    ASSERT_TRUE(level && again.Ok());
    for (int column = 1; column <= 8; ++column)
        EXPECT_EQ(level->hexGround->Owner(column, 3), 2) << column;
    EXPECT_EQ(level->hexGround->Owner(1, 4), 1) << "the row above is untouched";
    // render-level draws it as written: not the picture of the shipped ground.
    ContentReport shippedReport;
    const auto shipped = LevelFile::Load(
        std::filesystem::path(std::getenv("FRONTLINE_CONTENT_DIR")) / "levels" / "level10.json",
        shippedReport, {}, {1, 2});
    ASSERT_TRUE(shipped);
    LevelPicture::Options options;
    EXPECT_NE(LevelPicture::Draw(*level, options).EncodePng(),
              LevelPicture::Draw(*shipped, options).EncodePng());
}

TEST_F(HexEditScenario, ALevelWithoutAHexGroundCannotBeEdited) {
    const auto level01 =
        std::filesystem::path(std::getenv("FRONTLINE_CONTENT_DIR")) / "levels" / "level01.json";
    ContentReport report;
    EXPECT_EQ(HexEditSceneBuilder::Build(level01, report), nullptr);
    ASSERT_FALSE(report.Ok());
    EXPECT_NE(report.Problems().front().find("/hexGround: missing; the level has no hex ground to edit"),
              std::string::npos)
        << report.Problems().front();
}

}  // namespace
}  // namespace fl
