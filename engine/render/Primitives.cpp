#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace fl {

namespace {

// Collects faceted triangles: each triangle gets its own corners so its normal is the face's.
class FacetBuilder {
  public:
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len < 1e-9f) return;  // collapsed corner of a lathe at the axis
        n /= len;
        const auto base = static_cast<uint32_t>(vertices_.size());
        vertices_.push_back({a, n, {0, 0}});
        vertices_.push_back({b, n, {1, 0}});
        vertices_.push_back({c, n, {1, 1}});
        indices_.insert(indices_.end(), {base, base + 1, base + 2});
    }
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A face centred at `centre` spanning ±u and ±v; it faces along u × v.
    void Face(glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
        Quad(centre - u - v, centre + u - v, centre + u + v, centre - u + v);
    }
    Mesh Build(const char* name) { return Mesh(std::move(vertices_), std::move(indices_), name); }

  private:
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
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int j = 0; j < segments; ++j)
            b.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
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

Mesh Primitives::Box(glm::vec3 size) {
    const glm::vec3 h = glm::abs(size) * 0.5f;
    const glm::vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    FacetBuilder b;
    b.Face(x, y, z);
    b.Face(-x, z, y);
    b.Face(y, z, x);
    b.Face(-y, x, z);
    b.Face(z, x, y);
    b.Face(-z, y, x);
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
}  // namespace

std::shared_ptr<const Mesh> Primitives::SharedBox() {
    return Once([] { return Box(); });
}
std::shared_ptr<const Mesh> Primitives::SharedPlane() {
    return Once([] { return Plane(); });
}
std::shared_ptr<const Mesh> Primitives::SharedCylinder() {
    return Once([] { return Cylinder(0.5f, 1.0f, 10); });
}
std::shared_ptr<const Mesh> Primitives::SharedCone() {
    return Once([] { return Cone(0.5f, 1.0f, 10); });
}
std::shared_ptr<const Mesh> Primitives::SharedSphere() {
    return Once([] { return Sphere(0.5f, 8, 6); });
}
std::shared_ptr<const Mesh> Primitives::SharedCapsule() {
    return Once([] { return Capsule(0.5f, 2.0f, 10); });
}
std::shared_ptr<const Mesh> Primitives::SharedArrowShaft() {
    return Once([] { return ArrowShaft(); });
}
std::shared_ptr<const Mesh> Primitives::SharedDisc() {
    return Once([] { return Disc(0.5f, 12); });
}

}  // namespace fl
