#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace fl {

class Pathfinder;

class PathUtilities {
  public:
    // One target per position, in the order given, packed round `destination` on a hexagonal
    // lattice at least `clearance` apart. With a pathfinder that has a navmesh, targets are taken
    // only where the navmesh is (nearest first) while enough such places exist near the destination;
    // otherwise the plain lattice is used. Each unit gets the slot nearest its place in the group,
    // so that groups keep their shape and paths cross little. A clearance that is not a positive
    // number sends every unit to the destination itself.
    static std::vector<glm::vec3> FormationPacked(const std::vector<glm::vec3>& positions,
                                                  const glm::vec3& destination, float clearance,
                                                  const Pathfinder* pathfinder = nullptr);
};

}  // namespace fl
