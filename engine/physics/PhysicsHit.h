#pragma once
#include <glm/glm.hpp>

namespace fl {

class Collider;
class GameObject;

// One hit of a ray or sphere cast. The pointers are valid for the frame of the query only.
struct PhysicsHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};   // on the collider's surface
    glm::vec3 normal{0.0f};  // surface normal at the point, facing the caster
    float distance = 0.0f;   // how far the ray or the sphere's centre travelled
};

}  // namespace fl
