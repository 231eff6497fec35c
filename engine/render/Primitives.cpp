#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace fl {

namespace {

// Collects faceted triangles. Corners that agree in position, normal and texture point are shared, so
// a flat face of many triangles (a box side, a cap) costs one vertex per corner, not three per triangle.
class FacetBuilder {
  public:
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua = {0, 0}, glm::vec2 ub = {1, 0},
                  glm::vec2 uc = {1, 1}) {
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len < 1e-9f) return;  // collapsed corner of a lathe at the axis
        n /= len;
        indices_.insert(indices_.end(), {Corner(a, n, ua), Corner(b, n, ub), Corner(c, n, uc)});
    }
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        Triangle(a, b, c, {0, 0}, {1, 0}, {1, 1});
        Triangle(a, c, d, {0, 0}, {1, 1}, {0, 1});
    }
    // A face centred at `centre` spanning ±u and ±v; it faces along u × v.
    void Face(glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
        Quad(centre - u - v, centre + u - v, centre + u + v, centre - u + v);
    }
    Mesh Build(const char* name) { return Mesh(std::move(vertices_), std::move(indices_), name); }

  private:
    uint32_t Corner(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        // Neighbouring facets of a lathe meet at slightly different normals; only true equals merge.
        for (uint32_t i = 0; i < vertices_.size(); ++i) {
            const MeshVertex& v = vertices_[i];
            if (glm::all(glm::lessThan(glm::abs(v.position - p), glm::vec3(1e-6f))) &&
                glm::all(glm::lessThan(glm::abs(v.normal - n), glm::vec3(1e-4f))) &&
                glm::all(glm::lessThan(glm::abs(v.uv - uv), glm::vec2(1e-6f))))
                return i;
        }
        vertices_.push_back({p, n, uv});
        return static_cast<uint32_t>(vertices_.size() - 1);
    }

    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
};

// Revolves a profile of (radius, y) points, listed bottom to top, around the Y axis.
Mesh Lathe(const std::vector<glm::vec2>& profile, int segments, const char* name) {
    segments = std::max(segments, 3);
    FacetBuilder b;
    auto at = [&](size_t i, int j) {
        float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        return glm::vec3(profile[i].x * std::sin(angle), profile[i].y, profile[i].x * std::cos(angle));
    };
    // Texture points follow the sweep (u) and the profile (v), so a facet's corners agree with their
    // neighbours' and flat caps share them.
    auto uv = [&](size_t i, int j) {
        return glm::vec2(static_cast<float>(j) / static_cast<float>(segments),
                         static_cast<float>(i) / static_cast<float>(profile.size() - 1));
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int j = 0; j < segments; ++j) {
            const glm::vec3 a = at(i, j), bb = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            b.Triangle(a, bb, c, uv(i, j), uv(i, j + 1), uv(i + 1, j + 1));
            b.Triangle(a, c, d, uv(i, j), uv(i + 1, j + 1), uv(i + 1, j));
        }
    return b.Build(name);
}

void AddHalfCircle(std::vector<glm::vec2>& profile, float radius, float centreY, float fromAngle,
                   float toAngle, int steps) {
    for (int k = 0; k <= steps; ++k) {
        float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(k) / static_cast<float>(steps);
        // Snap the poles onto the axis: a radius of -4e-8 would flip the faces around them.
        float r = radius * std::cos(a);
        profile.push_back({r < radius * 1e-5f ? 0.0f : r, centreY + radius * std::sin(a)});
    }
}

}  // namespace

Mesh Primitives::Box(glm::vec3 size, uint8_t faces) {
    const glm::vec3 h = glm::abs(size) * 0.5f;
    const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    FacetBuilder b;
    if (faces & kRight) b.Face(x, y, z);
    if (faces & kLeft) b.Face(-x, z, y);
    if (faces & kTop) b.Face(y, z, x);
    if (faces & kBottom) b.Face(-y, x, z);
    if (faces & kFront) b.Face(z, x, y);
    if (faces & kBack) b.Face(-z, y, x);
    return b.Build("Box");
}

Mesh Primitives::Plane(float width, float depth) {
    FacetBuilder b;
    b.Face({0, 0, 0}, {0, 0, std::abs(depth) * 0.5f}, {std::abs(width) * 0.5f, 0, 0});
    return b.Build("Plane");
}

Mesh Primitives::Cylinder(float radius, float height, int segments) {
    float h = std::abs(height) * 0.5f, r = std::abs(radius);
    return Lathe({{0, -h}, {r, -h}, {r, h}, {0, h}}, segments, "Cylinder");
}

Mesh Primitives::Cone(float radius, float height, int segments) {
    float h = std::abs(height) * 0.5f, r = std::abs(radius);
    return Lathe({{0, -h}, {r, -h}, {0, h}}, segments, "Cone");
}

Mesh Primitives::Sphere(float radius, int segments, int rings) {
    std::vector<glm::vec2> profile;
    AddHalfCircle(profile, std::abs(radius), 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(),
                  std::max(rings, 2));
    return Lathe(profile, segments, "Sphere");
}

Mesh Primitives::Capsule(float radius, float height, int segments) {
    float r = std::abs(radius);
    float middle = std::max(std::abs(height) * 0.5f - r, 0.0f);
    int capSteps = std::max(segments / 4, 2);
    std::vector<glm::vec2> profile;
    AddHalfCircle(profile, r, -middle, -glm::half_pi<float>(), 0.0f, capSteps);
    AddHalfCircle(profile, r, middle, 0.0f, glm::half_pi<float>(), capSteps);
    return Lathe(profile, segments, "Capsule");
}

Mesh Primitives::ArrowShaft() {
    // A flat arrow: a shaft half as wide as the head, the head taking the last 0.7 units.
    const float neck = 1.3f;
    FacetBuilder b;
    b.Quad({-0.25f, 0, 0}, {-0.25f, 0, neck}, {0.25f, 0, neck}, {0.25f, 0, 0});
    b.Triangle({-0.5f, 0, neck}, {0, 0, 2.0f}, {0.5f, 0, neck});
    return b.Build("ArrowShaft");
}

Mesh Primitives::Disc(float radius, int segments) {
    return Lathe({{std::abs(radius), 0}, {0, 0}}, segments, "Disc");
}

namespace {
template <class Make>
std::shared_ptr<const Mesh> Once(Make make) {
    static const std::shared_ptr<const Mesh> mesh = std::make_shared<const Mesh>(make());
    return mesh;
}
// A shared shape with the coarser one drawn when it is small on screen.
template <class Make, class MakeLow>
std::shared_ptr<const Mesh> Once(Make make, MakeLow makeLow) {
    static const std::shared_ptr<const Mesh> mesh = [&] {
        auto m = std::make_shared<Mesh>(make());
        m->SetLowDetail(std::make_shared<const Mesh>(makeLow()));
        return std::shared_ptr<const Mesh>(std::move(m));
    }();
    return mesh;
}
}  // namespace

std::shared_ptr<const Mesh> Primitives::SharedBox() {
    return Once([] { return Box(); });
}
std::shared_ptr<const Mesh> Primitives::SharedBox(uint8_t faces) {
    faces &= kAllFaces;
    if (faces == kAllFaces) return SharedBox();
    static std::array<std::shared_ptr<const Mesh>, kAllFaces> boxes;
    std::shared_ptr<const Mesh>& box = boxes[faces];
    if (!box) box = std::make_shared<const Mesh>(Box(glm::vec3(1.0f), faces));
    return box;
}
std::shared_ptr<const Mesh> Primitives::SharedPlane() {
    return Once([] { return Plane(); });
}
std::shared_ptr<const Mesh> Primitives::SharedCylinder() {
    return Once([] { return Cylinder(0.5f, 1.0f, 10); }, [] { return Cylinder(0.5f, 1.0f, 5); });
}
std::shared_ptr<const Mesh> Primitives::SharedCone() {
    return Once([] { return Cone(0.5f, 1.0f, 10); }, [] { return Cone(0.5f, 1.0f, 5); });
}
std::shared_ptr<const Mesh> Primitives::SharedSphere() {
    return Once([] { return Sphere(0.5f, 8, 6); }, [] { return Sphere(0.5f, 5, 3); });
}
std::shared_ptr<const Mesh> Primitives::SharedCapsule() {
    return Once([] { return Capsule(0.5f, 2.0f, 10); }, [] { return Capsule(0.5f, 2.0f, 6); });
}
std::shared_ptr<const Mesh> Primitives::SharedArrowShaft() {
    return Once([] { return ArrowShaft(); });
}
std::shared_ptr<const Mesh> Primitives::SharedDetailBox() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>(Box());
        m->SetLowDetail(std::make_shared<const Mesh>(), kDetailPixels);
        return std::shared_ptr<const Mesh>(std::move(m));
    }();
    return mesh;
}
std::shared_ptr<const Mesh> Primitives::SharedDisc() {
    return Once([] { return Disc(0.5f, 12); }, [] { return Disc(0.5f, 6); });
}

}  // namespace fl
