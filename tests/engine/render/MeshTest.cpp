/*
 * Checks the generated primitives and the Mesh container by their geometry alone: winding,
 * normals, bounds and index handling, with no engine running. One table pairs each shape with its
 * expected bounds and feeds two general tests, so a row added there is checked by both. The other
 * tests cover open boxes, the capsule's least height, appending under a transform and dropping bad
 * indices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Primitives.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

struct Shape {
    const char* name;
    std::function<Mesh()> make;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
    bool closed;  // a solid: every face points away from the inside
};

const float kEps = 1e-4f;

// The round shapes use segment counts divisible by four, so a ring that starts on an axis has a
// corner at each axis extreme and its bounds reach the full radius. With 10 segments the ring
// would reach only sin 72°, about 0.951 of the radius, on the other axis.
std::vector<Shape> Shapes() {
    return {
        {"box",
         [] {
             return Primitives::Box({2, 4, 6});
         },
         {-1, -2, -3},
         {1, 2, 3},
         true},
        {"plane", [] { return Primitives::Plane(3, 5); }, {-1.5f, 0, -2.5f}, {1.5f, 0, 2.5f}, false},
        {"cylinder", [] { return Primitives::Cylinder(1, 2, 16); }, {-1, -1, -1}, {1, 1, 1}, true},
        {"cone",
         [] { return Primitives::Cone(0.5f, 3, 8); },
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f},
         true},
        {"sphere", [] { return Primitives::Sphere(2, 12, 8); }, {-2, -2, -2}, {2, 2, 2}, true},
        {"capsule",
         [] { return Primitives::Capsule(0.5f, 3, 12); },
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f},
         true},
        {"disc", [] { return Primitives::Disc(2, 8); }, {-2, 0, -2}, {2, 0, 2}, false},
        {"arrow shaft", [] { return Primitives::ArrowShaft(); }, {-0.5f, 0, 0}, {0.5f, 0, 2}, false},
    };
}

TEST(Primitives, NormalsAreUnitFaceNormalsPointingOutwards) {
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        Mesh m = s.make();
        ASSERT_GT(m.TriangleCount(), 0u);
        // This point stands for the inside of a closed shape. That works because the solids in the
        // table are convex: every face then has the centre on its inner side. A hollow or concave
        // solid would need another test.
        const glm::vec3 centre = m.GetBounds().Center();
        for (size_t t = 0; t < m.TriangleCount(); ++t) {
            const auto& v = m.Vertices();
            const MeshVertex& a = v[m.Indices()[t * 3]];
            const MeshVertex& b = v[m.Indices()[t * 3 + 1]];
            const MeshVertex& c = v[m.Indices()[t * 3 + 2]];
            // The direction comes from the corner order, so it shows the winding independently of
            // the stored normals. A triangle of zero area gives NaN here and fails the comparisons
            // below, which also catches triangles collapsed at a pole or tip.
            glm::vec3 face = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
            for (const MeshVertex* corner : {&a, &b, &c}) {
                EXPECT_NEAR(glm::length(corner->normal), 1.0f, kEps);
                // 0.999 is the cosine of about 2.6 degrees, so normals have to be flat per face.
                // Smooth normals on a 12-sided ring would lean 15 degrees away and fail.
                EXPECT_GT(glm::dot(corner->normal, face), 0.999f)
                    << "triangle " << t << " winds against its normal";
            }
            if (s.closed) {
                glm::vec3 mid = (a.position + b.position + c.position) / 3.0f;
                EXPECT_GT(glm::dot(face, mid - centre), 0.0f) << "triangle " << t << " faces inwards";
            } else {
                EXPECT_NEAR(face.y, 1.0f, kEps) << "flat shapes face up";
            }
        }
    }
}

TEST(Primitives, BoundsMatchTheRequestedSize) {
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        Mesh m = s.make();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(m.GetBounds().min[axis], s.boundsMin[axis], 1e-3f);
            EXPECT_NEAR(m.GetBounds().max[axis], s.boundsMax[axis], 1e-3f);
        }
    }
}

TEST(Primitives, AnOpenBoxKeepsOnlyTheFacesAskedForAndTheWholeBoxesBounds) {
    struct Case {
        uint8_t faces;
        std::vector<glm::vec3> normals;
    };
    const Case cases[] = {
        {Primitives::kFront | Primitives::kBack, {{0, 0, 1}, {0, 0, -1}}},
        {Primitives::kAllFaces & ~Primitives::kTop,
         {{1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}},
        {Primitives::kTop, {{0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.faces));
        Mesh m = Primitives::Box({2, 4, 6}, c.faces);
        // Two triangles per face: 4 for front and back, 10 without the top, 2 for the top alone.
        EXPECT_EQ(m.TriangleCount(), 2 * c.normals.size());
        std::vector<glm::vec3> seen;
        for (const MeshVertex& v : m.Vertices())
            if (std::none_of(seen.begin(), seen.end(),
                             [&](glm::vec3 n) { return glm::length(n - v.normal) < kEps; }))
                seen.push_back(v.normal);
        // With the number of distinct normals equal, finding each expected one below also proves
        // that no unwanted face is present.
        EXPECT_EQ(seen.size(), c.normals.size());
        for (glm::vec3 n : c.normals)
            EXPECT_TRUE(
                std::any_of(seen.begin(), seen.end(), [&](glm::vec3 s) { return glm::length(s - n) < kEps; }))
                << n.x << " " << n.y << " " << n.z;
        if (c.normals.size() >= 2) {  // two opposite faces already span the box
            EXPECT_NEAR(m.GetBounds().Size().x, 2.0f, kEps);
            EXPECT_NEAR(m.GetBounds().Size().z, 6.0f, kEps);
        }
    }
    EXPECT_EQ(Primitives::SharedBox(Primitives::kAllFaces), Primitives::SharedBox());
    EXPECT_EQ(Primitives::SharedBox(Primitives::kTop), Primitives::SharedBox(Primitives::kTop))
        << "made once";
}

TEST(Primitives, CapsuleNeverShorterThanItsDiameter) {
    // The two caps of radius 1 already take up 2, so the requested height of 0.5 gives way to 2.
    Mesh m = Primitives::Capsule(1, 0.5f, 8);
    EXPECT_NEAR(m.GetBounds().Size().y, 2.0f, 1e-3f);
}

TEST(Mesh, AppendMovesVerticesAndKeepsMirroredFacesOutward) {
    Mesh merged;
    // This box covers x from 9.5 to 10.5 and the next one from -0.5 to 0.5, which gives the merged
    // bounds checked below.
    merged.Append(Primitives::Box(glm::vec3(1)), glm::translate(glm::mat4(1), {10, 0, 0}));
    // Mirroring one axis reverses the winding of every triangle, so the corner order has to be
    // turned back for the faces to stay outward.
    merged.Append(Primitives::Box(glm::vec3(1)), glm::scale(glm::mat4(1), {-1, 1, 1}));
    EXPECT_NEAR(merged.GetBounds().max.x, 10.5f, kEps);
    EXPECT_NEAR(merged.GetBounds().min.x, -0.5f, kEps);
    EXPECT_EQ(merged.TriangleCount(), 24u);
    const auto& v = merged.Vertices();
    for (size_t t = 12; t < 24; ++t) {  // the mirrored box
        const MeshVertex& a = v[merged.Indices()[t * 3]];
        glm::vec3 face = glm::cross(v[merged.Indices()[t * 3 + 1]].position - a.position,
                                    v[merged.Indices()[t * 3 + 2]].position - a.position);
        EXPECT_GT(glm::dot(glm::normalize(face), a.normal), 0.999f);
        // This box is centred on the origin, so a corner's position points outwards; its dot with
        // the face normal is 0.5.
        EXPECT_GT(glm::dot(a.normal, a.position), 0.0f);
    }
}

TEST(Mesh, BrokenIndicesAreDroppedWithAMessage) {
    // The capture has to exist before the mesh is built, because the message is logged during
    // construction.
    test::LogCapture log;
    std::vector<MeshVertex> verts(3);
    verts[1].position = {1, 0, 0};
    verts[2].position = {0, 0, 1};
    // Of the eight indices, 0 2 1 is kept, 0 1 7 names a vertex beyond the last one, 2, and the
    // trailing 2 1 is too short for a triangle.
    Mesh m(verts, {0, 2, 1, 0, 1, 7, 2, 1}, "broken");
    EXPECT_EQ(m.TriangleCount(), 1u);
    EXPECT_EQ(m.Indices(), (std::vector<uint32_t>{0, 2, 1}));
    EXPECT_TRUE(log.Contains("broken"));
    // Set has to raise the version even when it empties the mesh, so that a holder comparing
    // versions notices the change.
    const uint64_t before = m.Version();
    m.Set({}, {});
    EXPECT_GT(m.Version(), before);
    EXPECT_EQ(m.GetBounds().Size(), glm::vec3(0));
}

}  // namespace
}  // namespace fl
