#include <gtest/gtest.h>

#include "NavTestScene.h"
#include "engine/tween/Tween.h"

namespace fl {
namespace {

using test::NavTestScene;

// A tween lifting a walker that stands on the navmesh: the crowd writes the agent's ground position,
// then the tween writes its own, so the lift shows whichever of the two systems was made first.
TEST(CrowdAndTweens, TweensWriteAfterTheCrowdWhicheverCameFirst) {
    for (const bool tweensFirst : {true, false}) {
        SCOPED_TRACE(tweensFirst ? "tweens made first" : "crowd made first");
        NavTestScene scene;
        GameObject* other = GameObject::Create("other");
        if (tweensFirst) Tweens::MoveX(other->transform(), 1.0f, 1.0f);
        ASSERT_TRUE(scene.Nav().Scan());
        NavAgent* agent = scene.Walker({2, 0, 2});
        scene.engine.RunFrames(3);
        ASSERT_TRUE(agent->InCrowd());
        Tweens::MoveY(agent->transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
        scene.engine.RunFrames(30);
        // Half a second into a linear one-second lift from the ground.
        EXPECT_NEAR(agent->transform().Position().y, 1.5f, 0.15f);
    }
}

}  // namespace
}  // namespace fl
