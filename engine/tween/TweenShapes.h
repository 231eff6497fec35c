#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace fl {

class Random;

// The offsets behind jumps, punches and shakes, as functions of loop progress t in [0, 1]. Each is zero at
// t = 1, so these tweens always come to rest on their end (or start) value.
class TweenShapes {
  public:
    // Height, as a share of the jump power, of `jumps` equal hops: 0 at each landing, 1 at each top.
    static float JumpHeight(float t, int jumps);

    // Swings along `punch` and back `vibrato` times, dying away; the swings past the start are scaled by
    // elasticity (0 never goes past the start, 1 swings as far back as forth).
    static glm::vec3 PunchOffset(const glm::vec3& punch, float t, int vibrato, float elasticity);

    // A shake is a path through random points: vibrato points per second, each turned from the reverse of
    // the last by up to `randomness` degrees, shrinking towards the end when fadeOut. Strength is per axis.
    static int ShakeSegments(float duration, int vibrato);
    static std::vector<glm::vec3> ShakePoints(const glm::vec3& strength, int segments, float randomness,
                                              bool fadeOut, Random& random);
    static glm::vec3 ShakeAt(const std::vector<glm::vec3>& points, float t);
};

}  // namespace fl
