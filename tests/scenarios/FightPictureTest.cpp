// A fight in progress on level 1, under Xvfb: the archers shoot at a group while a finger drags the
// warriors' command arrow towards it. The same touches are first played headless in this process, to
// find where things stand on the screen and to check what the picture must hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/input/ScriptedTouchSource.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Ui.h"
#include "game/base/SingletonBase.h"
#include "game/command/MeshArrow.h"
#include "game/command/NewGameplayManager.h"
#include "game/content/MainSceneBuilder.h"
#include "game/content/TemplateSettings.h"
#include "game/content/Templates.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/UnitSpot.h"
#include "game/map/GroupOfEnemies.h"
#include "game/map/MapStage.h"
#include "game/map/RegionMap.h"
#include "game/units/ArrowProjectile.h"
#include "game/units/HealthBarUi.h"
#include "support/Fingers.h"
#include "support/Picture.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

// Works out a list of touches from a live game, then plays it twice: in this process, and through
// the program by way of a replay file. The test stops just before the first touch, turns world
// positions into screen points, and queues the steps on the scripted source. The twin runs on to
// the shot frame and tells which objects exist and where the arrow lies; the program's picture is
// then searched for their colours. The two runs match only while seed, screen size, touches and
// frame count agree.
constexpr int kWidth = 540, kHeight = 960;
// The archers' drag goes down at 300, arrives at 320 and lifts at 322. The warriors' goes down at
// 480 and arrives at 500, so at 520 the finger has rested there for 20 frames.
constexpr uint64_t kArchersSent = 300, kWarriorsPressed = 480, kShot = 520;

// One event of finger 0, in screen pixels with y running upwards. Both Play and the replay file
// are fed from it, so a new kind must be known to both.
struct Step {
    uint64_t frame;
    const char* kind;  // "down", "move", "up"
    glm::vec2 at;
};

// A finger from `from` to `to` over 20 frames starting at `frame`; lifted two frames later unless held.
void Drag(std::vector<Step>& steps, uint64_t frame, glm::vec2 from, glm::vec2 to, bool lift) {
    steps.push_back({frame, "down", from});
    // The float divisor keeps the fraction: step 10 lies halfway and step 20 exactly on `to`.
    for (int i = 1; i <= 20; ++i)
        steps.push_back({frame + static_cast<uint64_t>(i), "move", from + (to - from) * (i / 20.0f)});
    if (lift) steps.push_back({frame + 22, "up", to});
}

glm::vec2 Screen(const glm::vec3& world) {
    return test::Fingers::Screen(world);
}

class FightPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        SingletonBase::SetQuitting(false);
        PlayerData::DestroyInstance();
        // The twin saves in its own subfolder, apart from the program's "data", so neither run
        // starts from the other's progress.
        DataFolder::SetOverride(folder.Path() / "twin");
        engine = std::make_unique<Engine>(1);
        auto source = std::make_unique<ScriptedTouchSource>();
        // Taken before the move, since the input system owns the source from then on; the pointer
        // is good only while the engine lives.
        script = source.get();
        engine->AddSystem<TouchInput>(std::move(source));
        UiSystem::Install(*engine).SetScreenSize({kWidth, kHeight});
        MainSceneBuilder::Build({});
    }
    void TearDown() override {
        engine.reset();
        PlayerData::DestroyInstance();
        DataFolder::ClearOverride();
    }
    // Does nothing if the count is already reached. RunTo(299) leaves a touch for frame 300 still
    // ahead.
    void RunTo(uint64_t frame) {
        while (Time::FrameCount() < frame)
            engine->Frame(1.0f / 60.0f);
    }
    void Play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            // Made a std::string because == on two char pointers would compare addresses, not
            // letters.
            if (std::string(s.kind) == "down") script->Down(s.frame, 0, s.at);
            if (std::string(s.kind) == "move") script->Move(s.frame, 0, s.at);
            if (std::string(s.kind) == "up") script->Up(s.frame, 0, s.at);
        }
    }

    test::TempFolder folder;
    std::unique_ptr<Engine> engine;
    ScriptedTouchSource* script = nullptr;
};

TEST_F(FightPicture, ArchersShootWhileTheWarriorsArrowIsDrawn) {
    RunTo(kArchersSent - 1);
    RegionMap* map = NewGameplayManager::Instance()->CurrentMap();
    ASSERT_NE(map, nullptr);
    auto spots = map->gameObject()->GetComponentsInChildren<UnitSpot>();
    ASSERT_EQ(spots.size(), 2u) << "level 1 has a warriors' spot and an archers' spot";
    UnitSpot* warriors = spots[0];
    UnitSpot* archers = spots[1];
    GroupOfEnemies* group = nullptr;
    for (MapStage* s : map->gameObject()->GetComponentsInChildren<MapStage>())
        if (s->StageNumber() == 1) group = s->gameObject()->GetComponentInChildren<GroupOfEnemies>();
    ASSERT_NE(group, nullptr);
    const glm::vec3 target = group->GetFightingUnits().front()->GetGameObject()->transform().Position();

    std::vector<Step> steps;
    Drag(steps, kArchersSent, Screen(archers->SnappingPoint()->transform().Position()), Screen(target), true);
    Drag(steps, kWarriorsPressed, Screen(warriors->SnappingPoint()->transform().Position()),
         Screen(target + glm::vec3(1.0f, 0, -1.5f)), false);
    Play(steps);
    RunTo(kShot);

    // What the picture must hold, seen in the twin run.
    EXPECT_FALSE(FindObjectsOfType<ArrowProjectile>().empty()) << "arrows in flight";
    bool barShown = false;
    for (HealthBarUi* bar : FindObjectsOfType<HealthBarUi>())
        barShown = barShown || bar->Shown();
    EXPECT_TRUE(barShown) << "a health bar over a hit fighter";
    MeshArrow* arrow = FindObjectOfType<MeshArrow>();
    ASSERT_NE(arrow, nullptr) << "the warriors' command arrow under the finger";
    EXPECT_FALSE(arrow->Leaving());
    // Towards its head, clear of the squad's label over the spot.
    const glm::vec2 arrowMiddle = Screen(glm::mix(arrow->ArrowOrigin(), arrow->ArrowTarget(), 0.7f));
    // The shaft wears the colour of what a release would do: light over bare ground.
    const TemplateSettings::Arrow& looks = Templates::Settings().CommandArrow;
    const glm::vec3 shaftColour = arrow->CurrentAim() == MeshArrow::Aim::Sends ? glm::vec3(looks.SuccessColor)
                                  : arrow->CurrentAim() == MeshArrow::Aim::Refused
                                      ? glm::vec3(looks.FailureColor)
                                      : glm::vec3(1.0f);

    // The same touches through the program, drawn under Xvfb.
    const auto replay = folder / "fight.txt";
    {
        std::ofstream out(replay);
        out << "1 screen " << kWidth << " " << kHeight << "\n";
        for (const Step& s : steps)
            out << s.frame << " " << s.kind << " 0 " << s.at.x << " " << s.at.y << "\n";
    }
    const auto shot = folder / "fight.png";
    const std::string command =
        test::UnderXvfb(FRONTLINE_APP_PATH, "--seed 1 --frames " + std::to_string(kShot) + " --replay '" +
                                                replay.string() + "' --screenshot '" + shot.string() +
                                                "' --data-dir '" + (folder / "data").string() + "'");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    if (const char* keep = std::getenv("FRONTLINE_KEEP_PICTURES"))
        for (const auto& f : {shot, replay})
            std::filesystem::copy_file(f, std::filesystem::path(keep) / f.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    const test::Picture pic = test::Picture::Load(shot);
    ASSERT_EQ(pic.width, kWidth);
    ASSERT_EQ(pic.height, kHeight);
    const int total = pic.width * pic.height;
    EXPECT_GE(pic.CountLike({0x3D, 0x7B, 0xE0}, 30.0f), total / 600) << "the player's side";
    EXPECT_GE(pic.CountLike({0xE0, 0x60, 0x3D}, 30.0f), total / 1500) << "the enemy's side";
    EXPECT_GE(pic.CountLike({0x6B, 0xD9, 0x52}, 24.0f), 20) << "a health bar's fill";
    // The arrow's shaft in its colour: a patch round a point towards its head (picture rows run top down).
    int shaft = 0;
    const int cx = static_cast<int>(arrowMiddle.x), cy = pic.height - 1 - static_cast<int>(arrowMiddle.y);
    for (int y = cy - 4; y <= cy + 4; ++y)
        for (int x = cx - 4; x <= cx + 4; ++x)
            if (x >= 0 && y >= 0 && x < pic.width && y < pic.height)
                shaft += glm::distance(glm::vec3(pic.At(x, y)), shaftColour * 255.0f) < 60.0f ? 1 : 0;
    EXPECT_GT(shaft, 20) << "the command arrow at " << cx << ", " << cy;
}

}  // namespace
}  // namespace fl
