/*
 * Checks how two components turn an object by the main camera: RotateInCamera copies the camera's
 * direction, or only its yaw, while RotateToCamera points the object away from the camera's
 * position along the ground. The fixture places a tilted and turned camera, and the tests move it
 * or the object and step a frame before comparing directions. Without a camera both must leave the
 * object as it is.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/base/RotateInCamera.h"
#include "game/base/RotateToCamera.h"

namespace fl {
namespace {

// Compares each component within 1e-4, as directions that went through rotations carry rounding
// errors.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class CameraFacingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* rig = GameObject::Create("Main Camera");
        rig->transform().SetPosition({0, 14, -10});
        rig->transform().SetEulerAngles({55, 30, 0});
        camera_ = rig->AddComponent<Camera>();
    }
    Engine engine_;
    Camera* camera_ = nullptr;
};

TEST_F(CameraFacingTest, LabelLiesParallelToTheScreen) {
    GameObject* label = GameObject::Create("Label");
    label->AddComponent<RotateInCamera>();
    EXPECT_TRUE(Near(label->transform().Forward(), camera_->transform().Forward()));  // at once when enabled
    camera_->transform().SetEulerAngles({40, -20, 0});
    engine_.Frame(0.02f);
    EXPECT_TRUE(Near(label->transform().Forward(), camera_->transform().Forward()));
}

TEST_F(CameraFacingTest, OnlyYKeepsTheLabelsOwnTilt) {
    GameObject* label = GameObject::Create("Label");
    label->transform().SetEulerAngles({20, 0, 0});
    // RotateInCamera turns the label as soon as it is enabled. Switched off, the label keeps its
    // 20 degree tilt until SetOnlyY is set; otherwise the full rotation would overwrite it first.
    label->SetActive(false);
    label->AddComponent<RotateInCamera>()->SetOnlyY(true);
    label->SetActive(true);
    engine_.Frame(0.02f);
    const glm::vec3 euler = label->transform().EulerAngles();
    EXPECT_NEAR(euler.x, 20.0f, 1e-3f);
    EXPECT_NEAR(euler.y, camera_->transform().EulerAngles().y, 1e-3f);
}

TEST_F(CameraFacingTest, RotateToCameraFacesAwayHorizontally) {
    GameObject* sign = GameObject::Create("Sign");
    sign->transform().SetPosition({5, 0, 0});
    sign->AddComponent<RotateToCamera>();
    engine_.Frame(0.02f);
    // The sign minus the camera is (5, 0, 0) - (0, 14, -10) = (5, -14, 10). The height is dropped,
    // leaving (5, 0, 10).
    EXPECT_TRUE(Near(sign->transform().Forward(), glm::normalize(glm::vec3(5, 0, 10))));
    sign->transform().SetPosition({-3, 2, -6});
    engine_.Frame(0.02f);
    EXPECT_TRUE(Near(sign->transform().Forward(), glm::normalize(glm::vec3(-3, 0, 4))));
}

TEST_F(CameraFacingTest, WithoutACameraNothingMoves) {
    GameObject::Destroy(camera_->gameObject());
    // The frame lets the destruction take effect before the sign is made.
    engine_.Frame(0.02f);
    GameObject* sign = GameObject::Create("Sign");
    sign->transform().SetPosition({5, 0, 0});
    sign->AddComponent<RotateToCamera>();
    sign->AddComponent<RotateInCamera>();
    engine_.Frame(0.02f);
    // Forward of an object that was never rotated is +Z.
    EXPECT_TRUE(Near(sign->transform().Forward(), {0, 0, 1}));
}

}  // namespace
}  // namespace fl
