#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace fl {
namespace {

// A camera 10 units up, tilted 55° down towards +Z, with scripted fingers.
class CameraDragPinchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<ScriptedTouchSource>();
        script = owned.get();
        engine.AddSystem<TouchInput>(std::move(owned));
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition({0, 10, -7});
        go->transform().SetEulerAngles({55, 0, 0});
        camera = go->AddComponent<Camera>();
        control = go->AddComponent<CameraDragPinch>();
        control->SetXBounds({5, -5});  // either order
        control->SetZBounds({-10, 3});
        control->SetHeightLimits({4, 20});
    }
    glm::vec3 Position() const { return camera->transform().Position(); }
    glm::vec3 GroundUnder(glm::vec2 screen) const {
        Ray r = camera->ScreenPointToRay(screen);
        return r.GetPoint(-r.origin.y / r.direction.y);
    }
    void Frames(int n) { engine.RunFrames(n); }

    Engine engine;
    ScriptedTouchSource* script = nullptr;
    Camera* camera = nullptr;
    CameraDragPinch* control = nullptr;
};

TEST_F(CameraDragPinchTest, DragKeepsTheGrabbedGroundPointUnderTheFinger) {
    glm::vec3 grabbed = GroundUnder({270, 480});
    script->Down(1, 0, {270, 480});
    script->Move(2, 0, {300, 430});
    script->Move(3, 0, {320, 400});
    Frames(3);
    glm::vec3 now = GroundUnder({320, 400});
    EXPECT_NEAR(now.x, grabbed.x, 1e-3f);
    EXPECT_NEAR(now.z, grabbed.z, 1e-3f);
    EXPECT_FLOAT_EQ(Position().y, 10.0f);
    EXPECT_NE(Position().x, 0.0f);
}

TEST_F(CameraDragPinchTest, DragAndZoomStayInsideTheBounds) {
    struct Case {
        const char* name;
        glm::vec2 to;
    };
    // Long drags in every direction end on the bounds, never past them.
    const Case cases[] = {
        {"left", {-4000, 480}}, {"right", {4000, 480}}, {"up", {270, 4000}}, {"down", {270, -3000}}};
    uint64_t frame = 1;
    for (const Case& c : cases) {
        camera->transform().SetPosition({0, 10, -7});
        script->Down(frame, 0, {270, 480});
        for (int i = 1; i <= 20; ++i)
            script->Move(frame + i, 0, glm::mix(glm::vec2(270, 480), c.to, i / 20.0f));
        script->Up(frame + 21, 0, c.to);
        Frames(22);
        frame += 22;
        glm::vec3 p = Position();
        EXPECT_GE(p.x, -5.0f) << c.name;
        EXPECT_LE(p.x, 5.0f) << c.name;
        EXPECT_GE(p.z, -10.0f) << c.name;
        EXPECT_LE(p.z, 3.0f) << c.name;
        EXPECT_TRUE(std::abs(p.x) == 5.0f || p.z == -10.0f || p.z == 3.0f)
            << c.name << " should reach a bound";
    }

    // Wheel in far past the near limit, then out past the far one.
    script->Wheel(frame, 40);
    Frames(1);
    EXPECT_NEAR(Position().y, 4.0f, 1e-4f);
    script->Wheel(frame + 1, -40);
    Frames(1);
    EXPECT_NEAR(Position().y, 20.0f, 1e-4f);
    EXPECT_GE(Position().z, -10.0f);
}

TEST_F(CameraDragPinchTest, PinchZoomsAndSwitchesAreHonoured) {
    script->Down(1, 0, {200, 480});
    script->Down(1, 1, {340, 480});
    script->Move(2, 0, {130, 480});  // fingers twice as far apart: twice as close
    script->Move(2, 1, {410, 480});
    Frames(2);
    EXPECT_NEAR(Position().y, 5.0f, 1e-3f);

    control->SetPinchEnabled(false);
    script->Move(3, 0, {200, 480});
    script->Move(3, 1, {340, 480});
    Frames(1);
    EXPECT_NEAR(Position().y, 5.0f, 1e-3f);
    script->Up(4, 0, {200, 480});
    script->Up(4, 1, {340, 480});

    control->SetDragEnabled(false);
    glm::vec3 before = Position();
    script->Down(5, 0, {270, 480});
    script->Move(6, 0, {100, 100});
    Frames(3);
    EXPECT_EQ(Position(), before);
}

TEST_F(CameraDragPinchTest, TouchesThatBeganOnUiDoNotMoveTheCamera) {
    engine.GetSystem<TouchInput>()->SetUiHook([](std::vector<Touch>& touches) {
        for (Touch& t : touches)
            if (t.phase == TouchPhase::Began) t.overUi = true;
    });
    glm::vec3 before = Position();
    script->Down(1, 0, {270, 480});
    script->Move(2, 0, {100, 100});
    Frames(2);
    EXPECT_EQ(Position(), before);
}

}  // namespace
}  // namespace fl
