/*
 * Checks the stream that turns a queue's small, untextured batches into plain vertices already
 * placed in the world, coloured and, when a light is given, lit. Data goes from RenderQueue::Build
 * to WorldStream::Build, so the queue must be built first. A Run covers a range of batches and a
 * range of chunks; a Chunk covers a range of vertices and one of indices, with the indices counted
 * from the chunk's first vertex.
 */
#include "engine/render/WorldStream.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderQueue.h"

namespace fl {
namespace {

glm::mat4 At(glm::vec3 p, float scale = 1.0f) {
    return glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(scale));
}

size_t Triangles(const WorldStream& s) {
    size_t n = 0;
    for (const WorldStream::Chunk& c : s.Chunks())
        n += c.indexCount / 3;
    return n;
}

// The box spans x 2 to 4 and y 0 to 2, and the eye is above its middle. The four sides and the
// bottom face away and are left out, along with the corners that belong to them.
TEST(WorldStream, PlacesEveryCornerInTheWorldAndLeavesOutWhatFacesAway) {
    RenderQueue q;
    q.SetCameraPosition({3, 20, 0});  // high above the box: only its top faces the eye
    q.Add(Primitives::SharedBox(), Material(glm::vec4(1, 0.5f, 0, 1)), At({3, 1, 0}, 2.0f));
    q.Build();

    WorldStream s;
    s.Build(q);
    ASSERT_EQ(s.Runs().size(), 1u);
    EXPECT_EQ(Triangles(s), 2u) << "the top's two triangles";
    ASSERT_EQ(s.Vertices().size(), 4u) << "and only the corners they use";
    for (const WorldStream::Vertex& v : s.Vertices()) {
        EXPECT_FLOAT_EQ(v.position.y, 2.0f) << "the top of a box 2 tall standing at y = 1";
        EXPECT_NEAR(std::abs(v.position.x - 3.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(std::abs(v.position.z), 1.0f, 1e-5f);
        // From the highest byte down, the colour reads alpha 1 → FF, blue 0 → 00, green 0.5 × 255
        // = 127.5 → 80, red 1 → FF.
        EXPECT_EQ(v.color, 0xFF0080FFu) << "red in the lowest byte, alpha in the highest";
    }
    for (uint16_t i : s.Indices())
        EXPECT_LT(i, s.Vertices().size());

    // With faces kept on all sides, the box gives 6 × 2 triangles and 6 × 4 corners. This Build
    // replaces the earlier result and does not add to it.
    s.SetCullBack(false);
    s.Build(q);
    EXPECT_EQ(Triangles(s), 12u);
    EXPECT_EQ(s.Vertices().size(), 24u);
}

// A lit and an unlit box go through the same Build, so the light has to be applied run by run. The
// light direction has length 2, which would make the result too bright if it were used as it is.
TEST(WorldStream, LightsTheCornersOfLitRunsAsTheSceneShaderWould) {
    Lighting light;
    light.towardsLight = {0, 2, 0};  // straight down, not of unit length
    light.lightColor = glm::vec3(0.5f);
    light.skyAmbient = glm::vec3(0.25f);
    light.groundAmbient = glm::vec3(0.0f);
    RenderQueue q;
    q.SetCameraPosition({0, 20, -20});  // sees the top and the front
    // Rotated and squashed, so that only a normal matrix and a normalised normal light it right.
    glm::mat4 model = glm::scale(glm::rotate(glm::mat4(1), 0.5f, glm::vec3(0, 1, 0)), glm::vec3(3, 0.5f, 1));
    q.Add(Primitives::SharedBox(), Material(glm::vec4(0.8f, 0.4f, 1.0f, 1)), model);
    Material glow(glm::vec4(0.8f, 0.4f, 1.0f, 1));
    glow.SetUnlit(true);
    q.Add(Primitives::SharedBox(), glow, At({5, 0, 0}));
    q.Build();

    WorldStream s;
    s.Build(q, 0xFFFF, &light);
    ASSERT_EQ(s.Runs().size(), 2u);
    // Either opaque run may come first, so the two are told apart by their unlit flag.
    const WorldStream::Run& lit = s.Runs()[0].unlit ? s.Runs()[1] : s.Runs()[0];
    const WorldStream::Run& unlit = s.Runs()[0].unlit ? s.Runs()[0] : s.Runs()[1];
    // In bytes, the top's 0.6, 0.3, 0.75 are 99, 4D, BF and a side's 0.2, 0.1, 0.25 are 33, 1A,
    // 40, with red lowest. Light from straight above treats upright sides alike, so the set holds
    // two colours however many sides the eye sees.
    std::set<uint32_t> litColours;
    const WorldStream::Chunk& c = s.Chunks()[lit.firstChunk];
    for (uint32_t i = 0; i < c.indexCount; ++i)
        litColours.insert(s.Vertices()[c.firstVertex + s.Indices()[c.firstIndex + i]].color);
    // The top: full light (0.25 sky + 0.5) → 0.6, 0.3, 0.75. A side: wrapped light 0.25 × 0.5 over half
    // the sky → (0.125 + 0.125) × colour = 0.2, 0.1, 0.25.
    EXPECT_EQ(litColours, (std::set<uint32_t>{0xFFBF4D99u, 0xFF401A33u}));
    const WorldStream::Chunk& u = s.Chunks()[unlit.firstChunk];
    EXPECT_EQ(s.Vertices()[u.firstVertex].color, 0xFFFF66CCu) << "unlit keeps the draw's colour";

    s.Build(q);
    EXPECT_EQ(s.Vertices()[s.Chunks()[lit.firstChunk].firstVertex].color, 0xFFFF66CCu)
        << "no light given: the colour as drawn";
}

// Takes answers for a single batch, and the runs together must cover exactly the batches it
// accepts. Too many corners or a texture is enough to be refused.
TEST(WorldStream, TakesSmallPlainBatchesInTheirOrderAndCutsChunksBetweenInstances) {
    auto box = Primitives::SharedBox();
    auto big = std::make_shared<const Mesh>(Primitives::Sphere(0.5f, 32, 16));  // far over the corner limit
    ASSERT_GT(big->Vertices().size(), WorldStream::kMaxMeshVertices);
    Material textured(glm::vec4(1));
    textured.SetTexture(std::make_shared<Image>());

    RenderQueue q;
    q.SetCameraPosition({0, 50, -50});
    for (int i = 0; i < 10; ++i)
        q.Add(box, Material(glm::vec4(0.1f * i, 0, 0, 1)), At({float(i), 0, 0}));
    q.Add(big, Material(glm::vec4(1)), At({0, 0, 5}));
    q.Add(box, textured, At({0, 0, 6}));
    // Two see-through boxes far to near: their own run, in that order.
    q.Add(box, Material(glm::vec4(0, 1, 0, 0.5f)), At({0, 0, 30}));
    q.Add(box, Material(glm::vec4(0, 0, 1, 0.5f)), At({0, 0, 3}));
    q.Build();

    WorldStream s;
    s.SetCullBack(false);
    // Five boxes need 5 × 24 = 120 corners and a sixth would make 144, so a chunk stops 8 corners
    // short of its limit and does not split a box.
    s.Build(q, 128);  // room for five boxes of 24 corners a chunk
    const auto& batches = q.Batches();
    std::vector<bool> taken(batches.size(), false);
    for (const WorldStream::Run& r : s.Runs())
        for (uint32_t b = r.firstBatch; b < r.firstBatch + r.batchCount; ++b)
            taken[b] = true;
    for (size_t b = 0; b < batches.size(); ++b)
        EXPECT_EQ(taken[b], WorldStream::Takes(batches[b])) << "batch " << b;
    for (size_t b = 0; b < batches.size(); ++b) {
        if (batches[b].mesh == big) {
            EXPECT_FALSE(taken[b]) << "too many corners";
        }
        if (batches[b].texture) {
            EXPECT_FALSE(taken[b]) << "a picture needs the instanced path";
        }
    }

    ASSERT_EQ(s.Runs().size(), 2u);
    const WorldStream::Run& opaque = s.Runs()[0];
    const WorldStream::Run& glass = s.Runs()[1];
    EXPECT_FALSE(opaque.transparent);
    EXPECT_TRUE(glass.transparent);
    EXPECT_EQ(opaque.chunkCount, 2u) << "ten boxes, five a chunk";
    for (uint32_t c = opaque.firstChunk; c < opaque.firstChunk + opaque.chunkCount; ++c) {
        const WorldStream::Chunk& chunk = s.Chunks()[c];
        EXPECT_EQ(chunk.indexCount, 5u * 36u) << "whole boxes only";
        for (uint32_t i = 0; i < chunk.indexCount; ++i)
            EXPECT_LT(s.Indices()[chunk.firstIndex + i], 128u) << "counted from the chunk's first corner";
    }
    // The far glass box's corners come before the near one's, as the batches would have drawn them.
    const WorldStream::Chunk& g = s.Chunks()[glass.firstChunk];
    // Two boxes of 36 indices each. Nothing is culled, so each box has 24 corners and the second
    // begins at firstVertex + 24.
    ASSERT_EQ(g.indexCount, 72u);
    EXPECT_EQ(s.Vertices()[g.firstVertex].color, 0x8000FF00u);
    EXPECT_EQ(s.Vertices()[g.firstVertex + 24].color, 0x80FF0000u);
}

// With a depth test, opaque draws give the same picture in any order, so the stream is free to put
// the small crate before the large ground. Blended draws depend on their order, so the large far
// glass must stay ahead of the small near one.
TEST(WorldStream, OpaqueGroundGoesAfterWhatStandsOnItAndGlassKeepsItsOrder) {
    auto box = Primitives::SharedBox();
    RenderQueue q;
    q.SetCameraPosition({0, 50, -50});
    q.Add(box, Material(glm::vec4(0, 1, 0, 1)), At({0, -0.5f, 0}, 40.0f));  // the ground, added first
    q.Add(box, Material(glm::vec4(1, 0, 0, 1)), At({0, 0.5f, 0}));          // a crate on it
    q.Add(box, Material(glm::vec4(0, 0, 1, 0.5f)), At({0, 0, 40}, 40.0f));  // big glass, far
    q.Add(box, Material(glm::vec4(1, 1, 0, 0.5f)), At({0, 0, 2}));          // small glass, near
    q.Build();
    WorldStream s;
    s.SetCullBack(false);
    s.Build(q);
    ASSERT_EQ(s.Runs().size(), 2u);
    const WorldStream::Chunk& opaque = s.Chunks()[s.Runs()[0].firstChunk];
    // The colours tell the boxes apart: opaque red is the crate, and opaque green, 24 corners
    // later, is the ground.
    EXPECT_EQ(s.Vertices()[opaque.firstVertex].color, 0xFF0000FFu) << "the crate first";
    EXPECT_EQ(s.Vertices()[opaque.firstVertex + 24].color, 0xFF00FF00u) << "then the ground";
    const WorldStream::Chunk& glass = s.Chunks()[s.Runs()[1].firstChunk];
    EXPECT_EQ(s.Vertices()[glass.firstVertex].color, 0x80FF0000u) << "far to near, however big";
    EXPECT_EQ(s.Vertices()[glass.firstVertex + 24].color, 0x8000FFFFu);
}

// A queue built without draws is valid input. It leaves no runs and no vertices, so a loop over
// the runs does nothing.
TEST(WorldStream, AnEmptyOrUntakenFrameSendsNothing) {
    RenderQueue q;
    q.Build();
    WorldStream s;
    s.Build(q);
    EXPECT_TRUE(s.Runs().empty());
    EXPECT_TRUE(s.Vertices().empty());
}

}  // namespace
}  // namespace fl
