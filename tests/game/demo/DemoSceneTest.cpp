/*
 * Builds the demo scene in an engine without a window, steps it for ten simulated seconds and
 * checks that its units walk, throw sparks, land hits and move from their starting places.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "game/demo/DemoScene.h"
#include "game/demo/DemoUnit.h"

namespace fl {
namespace {

TEST(DemoScene, RunsHeadlessWithUnitsThatWalkStrikeAndCallTheHudHook) {
    Engine engine(3);
    int hudCalls = 0;
    DemoScene::SetHudHook([&] { ++hudCalls; });
    DemoScene::Build(4);
    // The hook captures a local counter by reference and is stored outside this test, so it is
    // cleared once Build has made its single call.
    DemoScene::SetHudHook(nullptr);
    EXPECT_EQ(hudCalls, 1);
    ASSERT_TRUE(Camera::Main());

    std::vector<DemoUnit*> units = FindObjectsOfType<DemoUnit>();
    ASSERT_EQ(units.size(), 12u);
    std::vector<glm::vec3> start;
    for (DemoUnit* u : units)
        start.push_back(u->transform().Position());
    bool walked = false, sparks = false;
    // Walking and sparks come and go, so they are sampled after every frame and kept once seen.
    for (int frame = 0; frame < 600; ++frame) {
        engine.Frame(1.0f / 60.0f);
        for (DemoUnit* u : units) {
            walked |= u->GetComponent<Animator>()->IsInState("Walk");
            sparks |= !u->GetComponent<ParticleBurst>()->Particles().empty();
        }
    }
    int hits = 0;
    for (size_t i = 0; i < units.size(); ++i)
        hits += units[i]->Hits();
    EXPECT_TRUE(walked);
    EXPECT_TRUE(sparks) << "hit events throw sparks";
    EXPECT_GT(hits, 10) << "attacks and work strikes reach the units through their animators";
    EXPECT_NE(units[0]->transform().Position(), start[0]);
}

}  // namespace
}  // namespace fl
