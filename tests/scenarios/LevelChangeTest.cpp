// Changing levels through the HUD's buttons while a level is loading, won, or under an open menu.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/input/CameraDragPinch.h"
#include "engine/input/ScriptedTouchSource.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "game/map/RegionMap.h"
#include "game/ui/UIManager.h"
#include "support/LogCapture.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

// Changes levels by tapping the HUD's buttons at awkward moments, then checks that just one level
// is left and that it is the right one. The fixture's shared check compares the loaded scenes, the
// game manager's level and the gameplay manager's map, which could drift apart if two loads
// crossed. Progress is read from PlayerData, and finished levels are counted as events in the
// analytics text. Each scenario lets a fixed number of frames pass after its last tap, as the
// loads have to be over before the check.
int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    // The search goes on one character after the last hit, so overlapping hits count as well:
    // "aaa" holds "aa" twice.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class LevelChange : public test::ScenarioRig {
  protected:
    GameManager& Game() { return *GameManager::Instance(); }
    // One level scene is loaded, it is the one named, and the gameplay manager plays its map.
    void ExpectOnlyLevel(const std::string& scene) {
        EXPECT_EQ(LoadedLevelScenes(), 1);
        EXPECT_EQ(FindObjectsOfType<RegionMap>().size(), 1u);
        // An assertion here leaves only this helper, before the empty level would be dereferenced.
        // The calling test goes on.
        ASSERT_TRUE(Game().CurrentLevel());
        EXPECT_EQ(Game().CurrentLevel()->SceneName, scene);
        ASSERT_NE(Map(), nullptr);
        // Catches a gameplay manager that still holds the map of a level already left.
        EXPECT_EQ(Map()->gameObject()->GetScene()->Name(), scene);
        EXPECT_TRUE(Game().LevelInitialized());
    }
};

// From level 1, two requests for the next level must end on level 3, so the second may not be
// lost, while clearing the save must win over the load already under way.
TEST_F(LevelChange, RequestsDuringALoadLeaveTheLastLevelAskedForAlone) {
    struct Case {
        const char* what;
        int frameApart;       // between the two taps
        const char* second;   // button of the second tap
        const char* confirm;  // a second button the second request needs, or null
        const char* expected;
    };
    const Case cases[] = {
        {"next level twice, a frame apart", 1, "CheatNextLevel", nullptr, "level03"},
        {"next level twice in one frame", 0, "CheatNextLevel", nullptr, "level03"},
        {"clear save while the next level loads", 1, "CheatClearData", "CheatClearDataConfirm", "level01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        BuildGame(true);
        Frames(100);
        ASSERT_NE(Map(), nullptr);
        // Made anew for each case, after the game is built, so that it holds only what the two
        // requests logged.
        test::LogCapture log;
        glm::vec2 next, second, confirm;
        ASSERT_TRUE(ButtonCentre("CheatNextLevel", next));
        ASSERT_TRUE(ButtonCentre(c.second, second));
        if (c.confirm) {
            TapButton(c.second);  // asks first; the answer comes while the next level loads
            ASSERT_TRUE(ButtonCentre(c.confirm, confirm));
            second = confirm;
        }
        // The two taps use different fingers, so they may overlap. With frameApart 1 the first
        // finger is down at f + 1 and up at f + 2, the frame in which the second goes down. With 0
        // both go down and up together.
        const uint64_t f = Time::FrameCount();
        script->Down(f + 1, 0, next);
        script->Up(f + 2, 0, next);
        script->Down(f + 1 + c.frameApart, 1, second);
        script->Up(f + 2 + c.frameApart, 1, second);
        Frames(300);
        ExpectOnlyLevel(c.expected);
        EXPECT_FALSE(log.Contains("cannot be unloaded")) << log.Lines().size() << " log lines";
    }
}

TEST_F(LevelChange, TwoFingersOnTheNextLevelButtonLoadTheNextLevelOnce) {
    BuildGame();
    Frames(100);
    WinLevel();
    Frames(100);
    glm::vec2 centre;
    ASSERT_TRUE(ButtonCentre("NextLevelButton", centre));
    TapAt(centre, 2);
    Frames(200);
    // A button that answered twice would end on level 3, and this check and the next would both
    // show it.
    ExpectOnlyLevel("level02");
    EXPECT_EQ(PlayerData::Instance().LevelNumber, 2);
}

TEST_F(LevelChange, TheCheatAfterAWinLoadsTheChosenLevelAndRecordsNothingMore) {
    BuildGame(true);
    Frames(100);
    WinLevel();
    PlayerData& data = PlayerData::Instance();
    // The win itself has already moved the progress on, before any new level is loaded. The cheat
    // must therefore only load that level and not count a second step.
    ASSERT_EQ(data.LevelNumber, 2);
    ASSERT_EQ(data.CurrentLevelIndex, 1);
    TapButton("CheatNextLevel");
    Frames(200);
    ExpectOnlyLevel("level02");
    EXPECT_EQ(data.LevelNumber, 2);
    EXPECT_EQ(data.CurrentLevelIndex, 1);
    EXPECT_EQ(Occurrences(test::TempFolder::ReadText(Analytics()), "\"event\":\"level_finish\""), 1);

    // On a level not won yet, the cheat wins it first: one more finish, one level on.
    TapButton("CheatNextLevel");
    Frames(200);
    ExpectOnlyLevel("level03");
    EXPECT_EQ(data.LevelNumber, 3);
    // The file is counted from its beginning, so 2 means one finish for level 1 and one for level
    // 2.
    EXPECT_EQ(Occurrences(test::TempFolder::ReadText(Analytics()), "\"event\":\"level_finish\""), 2);
}

// A level left from a screen over it (the map over the banner, a restart from the pause menu) starts
// with the map in the player's fingers and the world running.
TEST_F(LevelChange, ALevelLeftFromAScreenOverItStartsWithTheMapInTheFingers) {
    struct Case {
        const char* what;
        bool winFirst;
        std::vector<const char*> taps;
        const char* scene;
    };
    for (const Case& c :
         {Case{"the map over the finished level", true, {"BannerMapButton", "MapLevel2"}, "level02"},
          Case{"a restart from the pause menu",
               false,
               {"SettingsButton", "RestartLevelMenuButton", "RestartConfirmButton"},
               "level01"}}) {
        SCOPED_TRACE(c.what);
        Restart();
        BuildGame(true);
        Frames(250);  // the opening flight is over
        if (c.winFirst) {
            WinLevel();
            Frames(100);
        }
        for (size_t i = 0; i < c.taps.size(); ++i) {
            TapButton(c.taps[i]);
            if (i + 1 < c.taps.size()) {
                ASSERT_FALSE(Game().PlayerInputEnabled()) << "a screen holds the map";
            }
        }
        Frames(250);
        ExpectOnlyLevel(c.scene);
        auto* camera = FindObjectOfType<CameraDragPinch>();
        EXPECT_TRUE(Game().PlayerInputEnabled());
        EXPECT_TRUE(camera->PinchEnabled());
        EXPECT_TRUE(camera->DragEnabled());
        EXPECT_FALSE(Time::Paused());
        EXPECT_EQ(Game().OpenModalScreen(), nullptr);
        EXPECT_TRUE(UIManager::Instance()->SettingsButton()->IsShown());
    }
}

}  // namespace
}  // namespace fl
