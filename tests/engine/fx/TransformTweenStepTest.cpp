/*
 * Runs the same checks over punch and shake steps on position, scale and rotation. Each case
 * supplies a factory for its step. The fixture poses an owner, stores that pose as rest, and plays
 * the step through an EffectPlayer on a separate object, and the tests then measure how far the
 * owner is from rest as frames run. What they share is the rule that a jolt is temporary: after it
 * settles, is replayed or is stopped, the owner must be back at rest.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Core.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/fx/PunchStep.h"
#include "engine/fx/ShakeStep.h"
#include "engine/tween/TweenSystem.h"

namespace fl {
namespace {

constexpr float kFrame = 1.0f / 60;

// How far a transform's part is from a pose: distance for position and scale, degrees for rotation.
struct Pose {
    glm::vec3 position, scale;
    glm::quat rotation;
    static Pose Of(const Transform& t) { return {t.LocalPosition(), t.LocalScale(), t.LocalRotation()}; }
    float From(const Pose& rest, TransformPart part) const {
        switch (part) {
            case TransformPart::Position:
                return glm::length(position - rest.position);
            case TransformPart::Scale:
                return glm::length(scale - rest.scale);
            case TransformPart::Rotation:
                // Multiplying by the inverse of the rest rotation leaves the turn between the two
                // poses. It is normalised because glm::angle expects a unit quaternion and
                // rounding can push the product slightly off.
                return glm::degrees(glm::angle(glm::normalize(rotation * glm::inverse(rest.rotation))));
        }
        return 0;
    }
};

struct StepCase {
    std::string name;
    TransformPart part;
    float magnitude;  // the largest jolt at intensity 1; 0 when the shape gives no firm bound
    // A factory and not a finished step, because the parameter is shared by several tests while
    // each player takes ownership of the step it is given.
    std::function<std::unique_ptr<TransformTweenStep>()> make;
};

// gtest finds this by argument lookup and prints the case's name in its messages.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformSteps : public ::testing::TestWithParam<StepCase> {
  protected:
    void SetUp() override {
        TweenSystem::Current();
        owner = GameObject::Create("unit");
        // No part of the pose is at its identity value, so a step that came back to zero or to
        // unit scale and not to the rest pose would be noticed.
        owner->transform().SetLocalPosition({2, 0, 5});
        owner->transform().SetLocalEulerAngles({0, 40, 0});
        owner->transform().SetLocalScale({1, 1.5f, 1});
        rest = Pose::Of(owner->transform());
        player = GameObject::Create("fx")->AddComponent<EffectPlayer>();
        auto made = GetParam().make();
        // Taken before the move below, which leaves the unique_ptr empty.
        step = made.get();
        player->AddStep(std::move(made));
        player->Initialize(owner);
    }
    // Runs frames until the jolt has settled; returns the largest distance from rest on the way.
    float RunOut(int frames = 90) {
        // The default 90 frames are 1.5 seconds, three times the longest step of 0.5. The distance
        // is sampled once a frame, so a peak between two frames is not seen.
        float most = 0;
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kFrame);
            most = std::max(most, Now());
        }
        return most;
    }
    float Now() const { return Pose::Of(owner->transform()).From(rest, GetParam().part); }

    Engine engine;
    GameObject* owner = nullptr;
    EffectPlayer* player = nullptr;
    TransformTweenStep* step = nullptr;
    Pose rest;
};

TEST_P(TransformSteps, JoltsByTheIntensityAndComesBackToRest) {
    float previous = 0;
    for (float intensity : {1.0f, 0.5f}) {
        player->PlayAt({0, 0, 0}, intensity);
        const float most = RunOut();
        EXPECT_GT(most, 0.01f) << "intensity " << intensity;
        // Shakes carry magnitude 0 and skip both checks. For PunchScale at intensity 0.5 the limit
        // is 0.52 * 0.5 = 0.26 plus a little for rounding, and the peak must be below that of the
        // first play.
        if (GetParam().magnitude > 0) {
            EXPECT_LE(most, GetParam().magnitude * intensity * 1.001f + 1e-4f);
            EXPECT_TRUE(previous == 0 || most < previous) << most << " after " << previous;
        }
        previous = most;
        EXPECT_NEAR(Now(), 0.0f, 1e-3f) << "intensity " << intensity;
    }
    player->PlayAt({0, 0, 0}, 0.0f);  // no intensity, no jolt
    EXPECT_NEAR(RunOut(10), 0.0f, 1e-6f);
}

TEST_P(TransformSteps, QuickReplaysAndStopNeverLeaveItDisplaced) {
    // Four frames are about 0.07 seconds, so every replay lands in the middle of the previous
    // jolt. If a replay took the displaced pose as its rest pose, the error would remain after the
    // last one.
    for (int hit = 0; hit < 4; ++hit) {
        player->Play();
        RunOut(4);
    }
    EXPECT_GT(Now(), 0.0f);
    RunOut();
    EXPECT_NEAR(Now(), 0.0f, 1e-3f);

    player->Play();
    RunOut(6);
    player->Stop();
    // Stop must restore the pose at once, as no frame has run since. The ten frames after it show
    // that no tween goes on writing.
    EXPECT_NEAR(Now(), 0.0f, 1e-4f);
    EXPECT_NEAR(RunOut(10), 0.0f, 1e-4f);
}

TEST_P(TransformSteps, AnotherTargetMovesInsteadAndADeadOneIsSkipped) {
    GameObject* other = GameObject::Create("model");
    step->SetTarget(other);
    player->Initialize(owner);  // an explicit target outlives re-initialisation
    player->Play();
    RunOut(10);
    EXPECT_NEAR(Now(), 0.0f, 1e-6f);
    GameObject::Destroy(other);
    engine.Frame(kFrame);
    player->Play();
    // With its explicit target dead the step does nothing. It doesn't fall back to the owner,
    // although the player was initialised with it.
    EXPECT_NEAR(RunOut(10), 0.0f, 1e-6f);
}

// The magnitudes are vector lengths. PunchScale pushes 0.3 on each of three axes, and 0.3 *
// sqrt(3) is about 0.5196, hence 0.52.
INSTANTIATE_TEST_SUITE_P(
    Fx, TransformSteps,
    ::testing::Values(
        StepCase{
            "PunchPosition", TransformPart::Position, 0.6f,
            [] { return std::make_unique<PunchStep>(TransformPart::Position, glm::vec3(0, 0.6f, 0), 0.5f); }},
        StepCase{"PunchScale", TransformPart::Scale, 0.52f,
                 [] { return std::make_unique<PunchStep>(TransformPart::Scale, glm::vec3(0.3f), 0.4f); }},
        StepCase{
            "PunchRotation", TransformPart::Rotation, 30.0f,
            [] { return std::make_unique<PunchStep>(TransformPart::Rotation, glm::vec3(0, 0, 30), 0.5f); }},
        StepCase{"ShakePosition", TransformPart::Position, 0.0f,
                 [] {
                     return std::make_unique<ShakeStep>(TransformPart::Position, glm::vec3(0.4f, 0, 0.4f),
                                                        0.5f);
                 }},
        StepCase{
            "ShakeRotation", TransformPart::Rotation, 0.0f,
            [] { return std::make_unique<ShakeStep>(TransformPart::Rotation, glm::vec3(10, 0, 10), 0.3f); }}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace fl
