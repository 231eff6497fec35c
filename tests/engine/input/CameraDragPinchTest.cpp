/*
 * Drives the camera control with scripted fingers and wheel turns and checks where the camera ends
 * up. The script stamps its events with frame numbers, TouchInput delivers them as the engine runs
 * those frames, and CameraDragPinch turns them into camera moves and clamps the result. The first
 * fixture covers dragging, pinching, switches and plain bounds, and the second adds a ground
 * extent that the view itself must stay over. Results are mostly measured by casting screen points
 * down to the plane y = 0. Scripted frame numbers must keep in step with the frames the engine has
 * run.
 */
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
        // Keeps a plain pointer for scripting, since the touch system takes over ownership on the
        // next line.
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
    // Solves origin.y + t * direction.y = 0 for t. From height 10 with a direction y of -0.5, t is
    // 20. The ray has to point downwards, as a level one would divide by zero.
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
    // Must be read before the frames run, while the camera is still at its start.
    glm::vec3 grabbed = GroundUnder({270, 480});
    script->Down(1, 0, {270, 480});
    script->Move(2, 0, {300, 430});
    script->Move(3, 0, {320, 400});
    Frames(3);
    glm::vec3 now = GroundUnder({320, 400});
    EXPECT_NEAR(now.x, grabbed.x, 1e-3f);
    EXPECT_NEAR(now.z, grabbed.z, 1e-3f);
    // A drag slides the camera without changing its height. The check on x below makes sure it
    // moved at all.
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
        // Each direction starts from the same place, so one case's end position can't help the
        // next to reach its bound.
        camera->transform().SetPosition({0, 10, -7});
        script->Down(frame, 0, {270, 480});
        for (int i = 1; i <= 20; ++i)
            script->Move(frame + i, 0, glm::mix(glm::vec2(270, 480), c.to, i / 20.0f));
        script->Up(frame + 21, 0, c.to);
        // One down, 20 moves and one up take 22 frames, and the frame counter advances by as many
        // for the next case.
        Frames(22);
        frame += 22;
        glm::vec3 p = Position();
        EXPECT_GE(p.x, -5.0f) << c.name;
        EXPECT_LE(p.x, 5.0f) << c.name;
        EXPECT_GE(p.z, -10.0f) << c.name;
        EXPECT_LE(p.z, 3.0f) << c.name;
        // Exact comparison works because clamping puts the limit itself into the position.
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
    // Zooming out also takes the camera backwards, so the height limit alone wouldn't keep z in
    // range.
    EXPECT_GE(Position().z, -10.0f);
}

TEST_F(CameraDragPinchTest, PinchZoomsAndSwitchesAreHonoured) {
    script->Down(1, 0, {200, 480});
    script->Down(1, 1, {340, 480});
    script->Move(2, 0, {130, 480});  // fingers twice as far apart: twice as close
    script->Move(2, 1, {410, 480});
    Frames(2);
    // The gap grows from 140 to 280 pixels, so the height halves from 10 to 5. That is above the
    // lower limit of 4, so clamping plays no part.
    EXPECT_NEAR(Position().y, 5.0f, 1e-3f);

    control->SetPinchEnabled(false);
    // Back to a gap of 140, which would return the height to 10 if pinching were still on.
    script->Move(3, 0, {200, 480});
    script->Move(3, 1, {340, 480});
    Frames(1);
    EXPECT_NEAR(Position().y, 5.0f, 1e-3f);
    // The lifts are stamped for frame 4 but run with the next Frames(3), which covers frames 4 to
    // 6: lifts, new touch, move.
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
    // The hook marks a touch in its first frame and not later, so the move in frame 2 is ignored
    // only if the mark stays with the touch.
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

// The game's camera (50° down, 55° field, 12 to 32 high) over level 1's ground, 28 × 46.
class CameraOverMapTest : public ::testing::Test {
  protected:
    // In both extents x is the low edge and y the high edge: 14 - (-14) = 28 across and 42 - (-4)
    // = 46 deep.
    static constexpr glm::vec2 kX{-14, 14};
    static constexpr glm::vec2 kZ{-4, 42};

    void SetUp() override {
        auto owned = std::make_unique<ScriptedTouchSource>();
        script = owned.get();
        engine.AddSystem<TouchInput>(std::move(owned));
        GameObject* go = GameObject::Create("Camera");
        go->transform().SetPosition({0, 28, -8});
        go->transform().SetEulerAngles({50, 0, 0});
        camera = go->AddComponent<Camera>();
        camera->SetFieldOfView(55.0f);
        control = go->AddComponent<CameraDragPinch>();
        control->SetHeightLimits({12, 32});
        control->SetXBounds({-100, 100});  // loose designer bounds: the ground must rule
        control->SetZBounds({-100, 100});
        control->SetGroundExtent(kX, kZ);
    }
    // The same plane intersection in viewport coordinates, where {0, 0} is the bottom left and {1,
    // 1} the top right.
    glm::vec3 GroundAt(glm::vec2 viewport) const {
        Ray r = camera->ViewportPointToRay(viewport);
        return r.GetPoint(-r.origin.y / r.direction.y);
    }
    // A full drag from the screen's middle: one down, ten even moves and one up, so 12 frames. It
    // leaves no finger down for the next drag.
    void Drag(glm::vec2 to) {
        script->Down(frame, 0, {270, 480});
        for (int i = 1; i <= 10; ++i)
            script->Move(frame + i, 0, glm::mix(glm::vec2(270, 480), to, i / 10.0f));
        script->Up(frame + 11, 0, to);
        engine.RunFrames(12);
        frame += 12;
    }

    Engine engine;
    ScriptedTouchSource* script = nullptr;
    Camera* camera = nullptr;
    CameraDragPinch* control = nullptr;
    // The number of the next frame the engine will run. Code that scripts an event on it must run
    // that frame too, which is why each frame++ below is followed by RunFrames(1).
    uint64_t frame = 1;
};

TEST_F(CameraOverMapTest, EveryCornerAtEveryZoomStepKeepsTheMapUnderTheView) {
    struct Corner {
        const char* name;
        glm::vec2 drag;  // a long drag that would take the camera far past this corner
    };
    // The ground follows the finger, so the camera goes the opposite way: a drag right and up
    // takes it west and south.
    const Corner corners[] = {{"south-west", {4000, 4000}},
                              {"south-east", {-4000, 4000}},
                              {"north-west", {4000, -4000}},
                              {"north-east", {-4000, -4000}}};
    // From the nearest zoom out to the farthest, one wheel notch at a time.
    script->Wheel(frame++, 40);
    engine.RunFrames(1);
    // Fourteen single notches have to be enough to go from the lower height limit of 12 to the
    // upper one of 32.
    for (int step = 0; step < 14; ++step) {
        const float height = camera->transform().Position().y;
        for (const Corner& c : corners) {
            Drag(c.drag);
            // Dragging into a corner must not be answered by a change of zoom.
            EXPECT_NEAR(camera->transform().Position().y, height, 1e-3f) << c.name;
            // These five points span the lower half of the screen. The top corners are tested
            // separately below, for direction and not for extent.
            const glm::vec3 bottomLeft = GroundAt({0, 0}), bottomRight = GroundAt({1, 0}),
                            middle = GroundAt({0.5f, 0.5f}), middleLeft = GroundAt({0, 0.5f}),
                            middleRight = GroundAt({1, 0.5f});
            // When the middle row covers more than the 28 units of the map, no position can keep
            // both ends inside, so the x checks give way to the centring check.
            const bool wider = middleRight.x - middleLeft.x > kX.y - kX.x + 1e-3f;
            for (glm::vec3 p : {bottomLeft, bottomRight, middle, middleLeft, middleRight}) {
                if (!wider) {
                    EXPECT_GE(p.x, kX.x - 1e-3f) << c.name << " at height " << height;
                    EXPECT_LE(p.x, kX.y + 1e-3f) << c.name << " at height " << height;
                }
                EXPECT_GE(p.z, kZ.x - 1e-3f) << c.name << " at height " << height;
                EXPECT_LE(p.z, kZ.y + 1e-3f) << c.name << " at height " << height;
            }
            // A view wider than the map shows equal water on both sides.
            if (wider) {
                // The map's edges add up to -14 + 14 = 0, so the two ends of the middle row must
                // lie equally far from x = 0.
                EXPECT_NEAR(middleLeft.x + middleRight.x, kX.x + kX.y, 1e-3f) << c.name;
            }
            // The top of the screen still looks down at the ground (or the water around it), never the sky.
            EXPECT_LT(camera->ViewportPointToRay({0, 1}).direction.y, 0.0f);
            EXPECT_LT(camera->ViewportPointToRay({1, 1}).direction.y, 0.0f);
        }
        script->Wheel(frame++, -1);
        engine.RunFrames(1);
    }
    EXPECT_NEAR(camera->transform().Position().y, 32.0f, 1e-3f) << "the steps reach the farthest zoom";
}

TEST_F(CameraOverMapTest, ZoomingOutAtAnEdgeMovesTheViewBackOverTheMap) {
    script->Wheel(frame++, 40);
    engine.RunFrames(1);
    Drag({4000, 480});  // hard against the west edge, close up
    // The middle of the left edge is the westmost ground the lower half of the screen shows.
    EXPECT_NEAR(GroundAt({0, 0.5f}).x, kX.x, 1e-2f);
    script->Wheel(frame++, -40);
    engine.RunFrames(1);
    // From higher up the same camera x would show ground west of the edge, so the zoom has to
    // clamp again in the same frame and push the camera east.
    EXPECT_GE(GroundAt({0, 0.5f}).x, kX.x - 1e-3f) << "a wider view pushed away from the edge";
    EXPECT_GE(GroundAt({0, 0}).z, kZ.x - 1e-3f);
}

TEST_F(CameraOverMapTest, ScriptedMovesMayLeaveAndWithoutAnExtentOnlyTheBoundsHold) {
    // Writing the transform directly doesn't go through ClampToBounds, so a position outside the
    // map stands.
    camera->transform().SetPosition({60, 28, -40});  // the opening flight is not the fingers
    EXPECT_EQ(camera->transform().Position(), glm::vec3(60, 28, -40));
    control->ClearGroundExtent();
    // With the extent cleared the loose bounds of 100 either way are what remains, and 60 and -40
    // lie within them.
    EXPECT_EQ(control->ClampToBounds({60, 28, -40}), glm::vec3(60, 28, -40));
    control->SetGroundExtent({14, -14}, {42, -4});  // either order
    const glm::vec3 clamped = control->ClampToBounds({60, 28, -40});
    // The limit applies to what the camera sees and not to the camera itself, so its x must stay
    // short of the edge at 14 to leave room for the view.
    EXPECT_LT(clamped.x, 14.0f);
    EXPECT_GT(clamped.z, -40.0f);
}

}  // namespace
}  // namespace fl
