#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"

namespace fl {

// The low-poly shapes models are built from. All are faceted (one normal per face, the game's flat look)
// and centred on the origin with Y up, except the arrow shaft, which lies flat on Y = 0 with its pivot at
// the tail, points along +Z and is 2 units long (1 unit wide at the head).
class Primitives {
  public:
    // Faces of a box; a part whose other faces always lie inside another part leaves them out.
    enum BoxFace : uint8_t {
        kRight = 1,
        kLeft = 2,
        kTop = 4,
        kBottom = 8,
        kFront = 16,
        kBack = 32,
        kAllFaces = 63,
    };
    static Mesh Box(glm::vec3 size = glm::vec3(1.0f), uint8_t faces = kAllFaces);
    static Mesh Plane(float width = 1.0f, float depth = 1.0f);
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12);
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
    static Mesh Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
    // `height` is the whole length, caps included; it is at least the diameter.
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12);
    static Mesh ArrowShaft();
    // A flat round patch facing up (shadows, plates).
    static Mesh Disc(float radius = 0.5f, int segments = 12);

    // Shared unit-sized copies, made once: models reuse these and scale their parts. They are coarser than
    // the defaults above (a crowd of 200 units draws several thousand of them a frame).
    static std::shared_ptr<const Mesh> SharedBox();
    static std::shared_ptr<const Mesh> SharedBox(uint8_t faces);
    static std::shared_ptr<const Mesh> SharedPlane();
    static std::shared_ptr<const Mesh> SharedCylinder();
    static std::shared_ptr<const Mesh> SharedCone();
    static std::shared_ptr<const Mesh> SharedSphere();
    static std::shared_ptr<const Mesh> SharedCapsule();
    static std::shared_ptr<const Mesh> SharedArrowShaft();
    static std::shared_ptr<const Mesh> SharedDisc();
    // A unit box for small details (eyes, a sword's guard): left out when under kDetailPixels in radius on
    // screen, where it would be a pixel or two that still costs its triangles.
    static std::shared_ptr<const Mesh> SharedDetailBox();
    static constexpr float kDetailPixels = 5.0f;
};

}  // namespace fl
