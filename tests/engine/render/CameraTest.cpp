#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace fl {
namespace {

TEST(Camera, ATallScreenWidensUpwardsToSeeAsFarToTheSides) {
    Engine engine;
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetFieldOfView(55.0f);
    const float sides = glm::degrees(2.0f * std::atan(std::tan(glm::radians(27.5f)) * 9.0f / 16.0f));
    camera->SetMinHorizontalFieldOfView(sides);
    // A point on the edge of what a 9:16 screen sees to the right, ten units ahead.
    const glm::vec3 edge(std::tan(glm::radians(sides * 0.5f)) * 10.0f, 0.0f, 10.0f);
    struct Case {
        glm::ivec2 pixels;
        bool widened;
    };
    for (Case c : {Case{{540, 960}, false}, Case{{540, 1170}, true}, Case{{360, 1000}, true},
                   Case{{960, 540}, false}}) {
        SCOPED_TRACE(std::to_string(c.pixels.x) + " x " + std::to_string(c.pixels.y));
        camera->SetPixelSize(c.pixels);
        if (c.widened) {
            EXPECT_GT(camera->EffectiveFieldOfView(), 55.5f);
            EXPECT_NEAR(camera->WorldToViewportPoint(edge).x, 1.0f, 1e-4f) << "still at the edge";
        } else {
            EXPECT_FLOAT_EQ(camera->EffectiveFieldOfView(), 55.0f);
            EXPECT_LE(camera->WorldToViewportPoint(edge).x, 1.0f + 1e-4f);
        }
        // Rays go where the picture shows: a ray through a viewport point comes back to it.
        const Ray ray = camera->ViewportPointToRay({0.8f, 0.9f});
        const glm::vec3 back = camera->WorldToViewportPoint(ray.origin + ray.direction * 7.0f);
        EXPECT_NEAR(back.x, 0.8f, 1e-4f);
        EXPECT_NEAR(back.y, 0.9f, 1e-4f);
    }
    camera->SetMinHorizontalFieldOfView(0.0f);
    camera->SetPixelSize({360, 1000});
    EXPECT_FLOAT_EQ(camera->EffectiveFieldOfView(), 55.0f) << "off, the vertical field alone rules";
}

// World labels project many points through one snapshot; it must land them where the camera does.
TEST(Camera, AProjectionSnapshotPlacesPointsExactlyAsTheCamera) {
    Engine engine;
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetPixelSize({540, 1170});
    camera->transform().SetPosition({3, 12, -9});
    camera->transform().LookAt({0, 0, 4});
    const Camera::ScreenProjection snapshot = camera->Projection();
    for (glm::vec3 p :
         {glm::vec3(0, 0, 4), glm::vec3(-7.5f, 1, 20), glm::vec3(3, 12, -9.5f), glm::vec3(3, 12, -9)}) {
        const glm::vec3 exact = camera->WorldToScreenPoint(p);
        EXPECT_EQ(snapshot.WorldToScreenPoint(p), exact) << p.x << "," << p.y << "," << p.z;
    }
}

}  // namespace
}  // namespace fl
