/*
 * Checks how draws are gathered, culled, sorted and batched, and how the scene's cameras, lights,
 * lines and particles feed that step. Draws enter a RenderQueue through Add, Build sorts them into
 * batches over one run of instances, and the tests read batches, instances and counters back.
 * Camera position, detail and culling, where a test needs them, are set before the draws they
 * apply to. Tests that create GameObjects keep an Engine on the stack for their whole length, and
 * CollectScene fills the queue from the renderers that are live.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSystem.h"

namespace fl {
namespace {

glm::mat4 At(glm::vec3 p) {
    return glm::translate(glm::mat4(1), p);
}

// Ten draws go in and eight count. They make three opaque batches (two red boxes, the red cone,
// the textured box) and three see-through ones (the box at 9, the cones at 6 and 5.5, the box at
// 2).
TEST(RenderQueue, GroupsByMeshAndTextureAndDrawsSeeThroughLastFarToNear) {
    auto box = Primitives::SharedBox();
    auto cone = Primitives::SharedCone();
    Material red(glm::vec4(1, 0, 0, 1));
    Material textured(glm::vec4(1));
    textured.SetTexture(std::make_shared<Image>());
    Material glass(glm::vec4(1, 1, 1, 0.5f));

    RenderQueue q;
    q.SetCameraPosition({0, 0, 0});
    q.Add(box, red, At({0, 0, 1}));
    q.Add(box, glass, At({0, 0, 2}));
    q.Add(cone, red, At({0, 0, 3}));
    q.Add(box, red, At({0, 0, 4}));
    q.Add(box, textured, At({0, 0, 5}));
    q.Add(box, glass, At({0, 0, 9}));
    q.Add(cone, glass, At({0, 0, 5.5f}));  // between the two glass boxes: they cannot share a draw
    q.Add(cone, glass, At({0, 0, 6}));     // next to the other glass cone: they can
    q.Add(std::make_shared<const Mesh>(), red, At({0, 0, 6}));  // nothing to draw
    q.Add(nullptr, red, At({0, 0, 7}));
    q.Build();

    EXPECT_EQ(q.DrawCount(), 8u);
    ASSERT_EQ(q.Instances().size(), 8u);
    const auto& batches = q.Batches();
    ASSERT_EQ(batches.size(), 6u);
    uint32_t next = 0;
    // The order among the opaque batches is left open, so the red boxes' batch is looked up by
    // mesh, texture and transparency.
    int boxRed = 0;
    for (size_t i = 0; i < batches.size(); ++i) {
        EXPECT_EQ(batches[i].firstInstance, next) << "batches cover the instances in order";
        next += batches[i].instanceCount;
        EXPECT_EQ(batches[i].transparent, i >= 3) << "opaque first";
        if (batches[i].mesh == box && !batches[i].texture && !batches[i].transparent)
            boxRed = static_cast<int>(i);
    }
    EXPECT_EQ(batches[static_cast<size_t>(boxRed)].instanceCount, 2u) << "the two red boxes share one draw";
    // Four opaque instances come first, so batch 3 starts at instance 4. Counting on from there
    // runs through all three see-through batches: 9 from the first, 6 and 5.5 from the second, 2
    // from the third.
    const float order[] = {9, 6, 5.5f, 2};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(q.Instances()[batches[3].firstInstance + i].model[3].z, order[i]) << "far to near";
    EXPECT_EQ(batches[4].mesh, cone);
    EXPECT_EQ(batches[4].instanceCount, 2u);
}

// The colour is the material's times the tint, component by component: 0.5 × 1, 1 × 0.5, 1 × 1, 1
// × 1.
TEST(RenderQueue, InstanceCarriesTintedColourAndNormalMatrix) {
    RenderQueue q;
    Material m(glm::vec4(0.5f, 1, 1, 1));
    const glm::mat4 squashed = glm::scale(glm::mat4(1), {4, 1, 1});
    q.Add(Primitives::SharedBox(), m, squashed, {1, 0.5f, 1, 1});
    // A zero scale makes the determinant zero, so a plain inverse would divide by it and give NaN
    // or infinity. The normal matrix has to stay finite all the same.
    q.Add(Primitives::SharedBox(), m, glm::scale(glm::mat4(1), {0, 1, 1}));  // a part shrunk to nothing
    q.Build();
    const InstanceData& d = q.Instances()[0];
    EXPECT_EQ(d.color, glm::vec4(0.5f, 0.5f, 1, 1));
    // A slope of 45° stretched 4× along X must tilt towards Y: the inverse transpose does that.
    glm::vec3 n = glm::normalize(glm::mat3(d.normal0, d.normal1, d.normal2) * glm::vec3(1, 1, 0));
    // Stretching by 4 along X divides the X part of a normal by 4, so (1, 1, 0) becomes (0.25, 1,
    // 0) before it is normalised.
    glm::vec3 expected = glm::normalize(glm::vec3(0.25f, 1, 0));
    EXPECT_NEAR(glm::dot(n, expected), 1.0f, 1e-5f);
    for (float v : {q.Instances()[1].normal0.x, q.Instances()[1].normal1.y})
        EXPECT_TRUE(std::isfinite(v));
}

// Only directions are compared. Both sides are normalised, so the normal matrix may differ from
// the inverse transpose by a positive factor, but a flipped sign would give a dot product of -1.
TEST(RenderQueue, NormalsOfTurnedAndStretchedPartsMatchTheInverseTranspose) {
    // Right-angled bases take the cheap path, sheared ones the full inverse; both must agree with it.
    const glm::mat4 turned = glm::rotate(glm::mat4(1), 0.7f, glm::normalize(glm::vec3(1, 2, 3)));
    // glm takes columns, so the second one, (0.6, 1, 0), has a dot product of 0.6 with the first
    // and the basis is no longer right-angled.
    const glm::mat4 shear = glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0.6f, 1, 0, 0), glm::vec4(0, 0, 1, 0),
                                      glm::vec4(0, 0, 0, 1));
    const glm::mat4 models[] = {
        glm::translate(turned, {1, 2, 3}) * glm::scale(glm::mat4(1), {0.3f, 2.0f, 0.7f}),
        turned * glm::scale(glm::mat4(1), glm::vec3(2.5f)),
        shear * glm::scale(glm::mat4(1), {1, 3, 1}),
    };
    Material m;
    for (const glm::mat4& model : models) {
        RenderQueue q;
        q.Add(Primitives::SharedBox(), m, model);
        q.Build();
        const InstanceData& d = q.Instances()[0];
        const glm::mat3 reference = glm::transpose(glm::inverse(glm::mat3(model)));
        // The slanted normal mixes all three axes. It shows a wrong ratio between the columns,
        // which a normal along one axis cannot when the basis is right-angled.
        for (glm::vec3 n : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::normalize(glm::vec3(1, -1, 2))}) {
            const glm::vec3 got = glm::normalize(glm::mat3(d.normal0, d.normal1, d.normal2) * n);
            EXPECT_NEAR(glm::dot(got, glm::normalize(reference * n)), 1.0f, 1e-5f);
        }
    }
}

// Size on screen is radius × 1000 / distance. The ball at 10 has a radius of 86.6 pixels and stays
// fine, the one at 100 has 8.7 and falls below the limit of 20, and the one three times as large
// at 100 has 26 and stays fine.
TEST(RenderQueue, SmallOnScreenDrawsTheCoarseMeshAndNothingElseChanges) {
    auto fine = std::make_shared<Mesh>(Primitives::Sphere(0.5f, 16, 12));
    auto coarse = std::make_shared<const Mesh>(Primitives::Sphere(0.5f, 5, 3));
    fine->SetLowDetail(coarse);
    std::shared_ptr<const Mesh> mesh = fine;
    Material m;
    RenderQueue q;
    q.SetCameraPosition({0, 0, 0});
    // The ball's bounding sphere (radius √3 / 2) is 20 pixels in radius at about 43 units.
    q.SetDetail(1000.0f, 20.0f);
    q.Add(mesh, m, At({0, 0, 10}));
    q.Add(mesh, m, At({0, 0, 100}));
    q.Add(mesh, m, At({0, 0, 100}) * glm::scale(glm::mat4(1), glm::vec3(3)));  // big enough again
    q.Build();
    // A swapped draw is batched by the mesh really drawn, so the two fine balls share one batch
    // and the coarse ball gets its own.
    ASSERT_EQ(q.Batches().size(), 2u);
    EXPECT_EQ(q.LowDetailCount(), 1u);
    size_t fineDraws = 0, coarseDraws = 0;
    for (const DrawBatch& b : q.Batches())
        (b.mesh == coarse ? coarseDraws : fineDraws) += b.instanceCount;
    EXPECT_EQ(fineDraws, 2u);
    EXPECT_EQ(coarseDraws, 1u);
    EXPECT_EQ(q.VertexCount(), 2 * fine->Vertices().size() + coarse->Vertices().size());

    q.Clear();
    q.SetDetail(0.0f, 0.0f);  // off: always the mesh asked for
    // With detail switched on, a ball this far away would be about 2 pixels in radius and would be
    // swapped.
    q.Add(mesh, m, At({0, 0, 400}));
    q.Build();
    EXPECT_EQ(q.Batches()[0].mesh, mesh);
    EXPECT_LT(coarse->TriangleCount(), fine->TriangleCount() / 4);
}

// The low-detail mesh of a detail has no triangles, so swapping to it leaves the draw out. The
// swap is still counted, which is why the far box gives no draw but a low-detail count of 1.
TEST(RenderQueue, ADetailIsLeftOutOnlyUnderItsOwnFewPixels) {
    auto detail = Primitives::SharedDetailBox();
    ASSERT_TRUE(detail->LowDetail());
    EXPECT_TRUE(detail->LowDetail()->Indices().empty());
    const glm::mat4 small = glm::scale(glm::mat4(1), glm::vec3(0.1f));  // bounding radius about 0.087
    struct Case {
        float distance;
        bool drawn;
    };
    // At 1000 pixels a unit, 0.087 is 8.7 pixels at 10 (over the detail's 5, though under the 25 other
    // meshes change at) and 2.9 pixels at 30.
    for (Case c : {Case{10.0f, true}, Case{30.0f, false}}) {
        SCOPED_TRACE(c.distance);
        RenderQueue q;
        q.SetCameraPosition({0, 0, 0});
        q.SetDetail(1000.0f, 25.0f);
        // The scale is applied before the move, so the box shrinks about its own centre and its
        // distance stays as given.
        q.Add(detail, Material(), At({0, 0, c.distance}) * small);
        q.Build();
        EXPECT_EQ(q.DrawCount(), c.drawn ? 1u : 0u);
        EXPECT_EQ(q.LowDetailCount(), c.drawn ? 0u : 1u);
    }
}

// A vertex holds one normal, so corners can be shared within a flat face but not across an edge.
// The box has 6 × 4 = 24 vertices for 6 × 2 = 12 triangles; without sharing it would need 36.
TEST(Primitives, FlatFacesShareTheirCorners) {
    const Mesh box = Primitives::Box();
    EXPECT_EQ(box.Vertices().size(), 24u) << "four corners a face";
    EXPECT_EQ(box.TriangleCount(), 12u);
    const Mesh disc = Primitives::Disc(0.5f, 12);
    EXPECT_LT(disc.Vertices().size(), disc.TriangleCount() * 3) << "a flat fan shares its rim";
    for (const Mesh* mesh : {&box, &disc})
        for (size_t i = 0; i + 2 < mesh->Indices().size(); i += 3) {
            const MeshVertex &a = mesh->Vertices()[mesh->Indices()[i]],
                             &b = mesh->Vertices()[mesh->Indices()[i + 1]],
                             &c = mesh->Vertices()[mesh->Indices()[i + 2]];
            // Shared corners keep each face flat and outward: the winding agrees with every normal.
            const glm::vec3 n = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
            for (const MeshVertex* v : {&a, &b, &c})
                EXPECT_NEAR(glm::dot(n, v->normal), 1.0f, 1e-4f);
        }
}

// Main() passes over a camera that is disabled, on an inactive object, destroyed or not marked as
// main. Creation order decides among the rest, not the order of enabling.
TEST(RenderSystem, TheMainCameraAndLightAreTheFirstLiveOnesInCreationOrder) {
    Engine engine;
    Camera* first = GameObject::Create("First")->AddComponent<Camera>();
    Camera* second = GameObject::Create("Second")->AddComponent<Camera>();
    Camera* side = GameObject::Create("Side")->AddComponent<Camera>();
    side->SetMain(false);
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), first) << "back in front when it comes back";
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    // A frame runs between destroying and checking, so the test does not ask for the object to be
    // gone at once. By then the first camera is inactive, the second destroyed and the third not a
    // main one.
    Component::Destroy(second->gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(Camera::Main(), nullptr) << "the side camera is not a main one";

    DirectionalLight* sun = GameObject::Create("Sun")->AddComponent<DirectionalLight>();
    DirectionalLight* moon = GameObject::Create("Moon")->AddComponent<DirectionalLight>();
    EXPECT_EQ(DirectionalLight::Main(), sun);
    sun->SetEnabled(false);
    EXPECT_EQ(DirectionalLight::Main(), moon);

    // Renderers leave the drawn list when they stop being live and when they are destroyed.
    Camera* eye = GameObject::Create("Eye")->AddComponent<Camera>();
    auto material = std::make_shared<Material>();
    std::vector<MeshRenderer*> parts;
    for (int i = 0; i < 4; ++i)
        parts.push_back(
            GameObject::Create("Part")->AddComponent<MeshRenderer>(Primitives::SharedBox(), material));
    // The test collects into this one queue three times without a Clear, so CollectScene has to
    // start it afresh: the counts are 4, 2 and 3, and do not add up.
    RenderQueue q;
    RenderSystem::CollectScene(*eye, q);
    EXPECT_EQ(q.DrawCount(), 4u);
    // One part is destroyed and another only disabled. The destroyed one's pointer in parts is not
    // used again, while the disabled one returns to the list once it is enabled.
    Component::Destroy(parts[1]->gameObject());
    parts[2]->SetEnabled(false);
    engine.RunFrames(1);
    RenderSystem::CollectScene(*eye, q);
    EXPECT_EQ(q.DrawCount(), 2u);
    parts[2]->SetEnabled(true);
    RenderSystem::CollectScene(*eye, q);
    EXPECT_EQ(q.DrawCount(), 3u);
}

// Sorted by distance alone these would alternate, disc at 9, box at 6, disc at 3, box at 2, and
// need four batches. Order-free draws are taken out of that sort and go ahead of the other
// see-through ones, which leaves two.
TEST(RenderQueue, OrderFreeSeeThroughDrawsGoFirstInOneBatch) {
    auto disc = Primitives::SharedDisc();
    auto box = Primitives::SharedBox();
    Material shadow(glm::vec4(0, 0, 0, 0.22f));
    shadow.SetOrderFree(true);
    Material spark(glm::vec4(1, 1, 0.6f, 0.5f));
    RenderQueue q;
    q.SetCameraPosition({0, 0, 0});
    q.Add(disc, shadow, At({0, 0, 3}));
    q.Add(box, spark, At({0, 0, 6}));
    q.Add(disc, shadow, At({0, 0, 9}));
    q.Add(box, spark, At({0, 0, 2}));
    q.Build();
    ASSERT_EQ(q.Batches().size(), 2u) << "shadows, then the sparks next to each other";
    EXPECT_EQ(q.Batches()[0].mesh, disc);
    EXPECT_EQ(q.Batches()[0].instanceCount, 2u) << "the shadows share one draw whatever lies between";
    // The sparks keep their far-to-near order after them.
    EXPECT_FLOAT_EQ(q.Instances()[2].model[3].z, 6.0f);
    EXPECT_FLOAT_EQ(q.Instances()[3].model[3].z, 2.0f);
}

TEST(RenderSystem, CollectsActiveRenderersOnly) {
    Engine engine;
    GameObject* cam = GameObject::Create("Camera");
    Camera* camera = cam->AddComponent<Camera>();
    auto material = std::make_shared<Material>();
    auto* shown = GameObject::Create("a")->AddComponent<MeshRenderer>(Primitives::SharedBox(), material);
    GameObject* hiddenObject = GameObject::Create("b");
    hiddenObject->AddComponent<MeshRenderer>(Primitives::SharedBox(), material);
    hiddenObject->SetActive(false);
    auto* invisible = GameObject::Create("c")->AddComponent<MeshRenderer>(Primitives::SharedBox(), material);
    invisible->SetVisible(false);
    auto* disabled = GameObject::Create("d")->AddComponent<MeshRenderer>(Primitives::SharedBox(), material);
    disabled->SetEnabled(false);
    shown->transform().SetPosition({1, 2, 3});

    RenderQueue q;
    RenderSystem::CollectScene(*camera, q);
    // A wrong count has to stop the test here, as the next line reads the first instance. The test
    // calls no Build itself, so CollectScene must leave the instances ready to read.
    ASSERT_EQ(q.DrawCount(), 1u);
    EXPECT_EQ(glm::vec3(q.Instances()[0].model[3]), glm::vec3(1, 2, 3));
}

TEST(RenderQueue, CullsWhatTheCameraCannotSee) {
    Engine engine;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();  // at the origin, looking along +Z
    Material m;
    RenderQueue q;
    q.SetCulling(camera->ViewProjection());
    struct Case {
        const char* where;
        glm::vec3 position;
        float scale;
        bool drawn;
    };
    // The box is one unit wide around its position. At scale 100 it spans x 0 to 100 and z -40 to
    // 60, so it reaches into the view although its centre lies outside. The last one spans z -0.3
    // to 0.7, partly behind the camera.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 1, true},
        {"behind", {0, 0, -10}, 1, false},
        {"far off to the side", {50, 0, 10}, 1, false},
        {"off to the side but big enough to reach in", {50, 0, 10}, 100, true},
        {"beyond the far plane", {0, 0, 400}, 1, false},
        {"straddling the near plane", {0, 0, 0.2f}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        q.Clear();
        q.SetCulling(camera->ViewProjection());
        q.Add(Primitives::SharedBox(), m, glm::scale(At(c.position), glm::vec3(c.scale)));
        // Both counts are read with no Build, so they must hold as soon as the draw has been
        // added.
        EXPECT_EQ(q.DrawCount(), c.drawn ? 1u : 0u);
        EXPECT_EQ(q.CulledCount(), c.drawn ? 0u : 1u);
    }
}

// Each point gives two vertices and each segment two triangles, so three points make 6 and 4. The
// two vertices of a point lie apart along a direction square to both the line and the view from
// the eye.
TEST(LineRenderer, RibbonIsAsWideAsAskedAndFacesTheEye) {
    Engine engine;
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetWidth(0.5f);
    line->SetPositions({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}});
    Mesh ribbon;
    const glm::vec3 eye(2, 10, 2);
    line->BuildRibbon(eye, ribbon);
    ASSERT_EQ(ribbon.Vertices().size(), 6u);
    ASSERT_EQ(ribbon.TriangleCount(), 4u);
    const auto& points = line->Positions();
    // An inner point takes its direction from the point before it to the point after it, here (4,
    // 0, 4), so both segments meet in the same pair of vertices. The end points use their single
    // segment.
    const glm::vec3 along[] = {points[1] - points[0], points[2] - points[0], points[2] - points[1]};
    for (size_t i = 0; i < 3; ++i) {
        glm::vec3 across = ribbon.Vertices()[i * 2 + 1].position - ribbon.Vertices()[i * 2].position;
        EXPECT_NEAR(glm::length(across), 0.5f, 1e-4f);
        EXPECT_NEAR(glm::dot(across, glm::normalize(along[i])), 0.0f, 1e-4f) << "across the line";
        EXPECT_NEAR(glm::dot(across, glm::normalize(eye - points[i])), 0.0f, 1e-4f) << "square to the eye";
    }
    line->SetPositions({{1, 1, 1}});
    RenderQueue q;
    line->CollectDraws(q);
    EXPECT_EQ(q.DrawCount(), 0u) << "one point draws nothing";
    line->SetPositions({{0, 0, 0}, {0, 0, 0}});  // zero length: still a finite ribbon
    // The eye sits on the points as well, so both the line's direction and the view direction are
    // zero vectors, which a plain normalise would turn into NaN.
    line->BuildRibbon({0, 0, 0}, ribbon);
    for (const auto& v : ribbon.Vertices())
        EXPECT_TRUE(std::isfinite(v.position.x));
}

// Equal speed limits and no spread make the particles move alike, so looking at the first one is
// enough. The settings are changed through the returned reference before Emit uses them.
TEST(ParticleBurst, ParticlesFlyFallAndExpireWithinTheCap) {
    Engine engine;
    GameObject* go = GameObject::Create("sparks");
    go->transform().SetPosition({0, 1, 0});
    auto* burst = go->AddComponent<ParticleBurst>();
    auto& s = burst->GetSettings();
    s.speedMin = s.speedMax = 2;
    s.spread = 0;
    s.lifetime = 1.0f;
    s.gravity = {0, -10, 0};
    burst->Emit(5);
    ASSERT_EQ(burst->Particles().size(), 5u);
    for (int i = 0; i < 10; ++i)
        burst->Step(0.02f);
    const auto& p = burst->Particles().front();
    // The exact path gives 1 + 0.4 - 0.2 = 1.2, where the 1 is the object's height, so positions
    // are in world space. Ten steps of 0.02 s may miss that by 0.5 × 10 × 0.02 × 0.2 = 0.02, up or
    // down depending on whether speed or position advances first, which the tolerance allows for.
    EXPECT_NEAR(p.position.y, 1.0f + 2 * 0.2f - 0.5f * 10 * 0.2f * 0.2f, 0.03f) << "straight up, slowing";
    // The age reaches 0.2 + 0.85 = 1.05, past the lifetime of 1.
    burst->Step(0.85f);
    EXPECT_EQ(burst->Particles().size(), 0u) << "gone after their lifetime";
    // Asking for more than the cap is not an error: the surplus is dropped and the pool is simply
    // full.
    burst->Emit(static_cast<int>(ParticleBurst::MaxParticles) + 100);
    EXPECT_EQ(burst->Particles().size(), ParticleBurst::MaxParticles);
    RenderQueue q;
    burst->CollectDraws(q);
    EXPECT_EQ(q.DrawCount(), ParticleBurst::MaxParticles);
}

}  // namespace
}  // namespace fl
