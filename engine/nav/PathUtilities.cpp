#include "engine/nav/PathUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nav/Pathfinder.h"

namespace fl {

namespace {

// How many points a hexagonal lattice holds within `rings` rings of its centre.
size_t LatticeSize(int rings) {
    const auto r = static_cast<size_t>(rings);
    return 3 * r * (r + 1) + 1;
}

// Lattice points round the origin in the XZ plane, spacing `step`, nearest first.

std::vector<glm::vec2> HexLattice(float step, int rings) {
    std::vector<glm::vec2> points;
    const float rowStep = step * std::sqrt(3.0f) * 0.5f;
    for (int r = -rings; r <= rings; ++r) {
        for (int q = -rings; q <= rings; ++q) {
            if (std::abs(q + r) > rings) continue;  // keep a hexagon rather than a rhombus
            points.emplace_back((static_cast<float>(q) + static_cast<float>(r) * 0.5f) * step,
                                static_cast<float>(r) * rowStep);
        }
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const glm::vec2& a, const glm::vec2& b) { return glm::dot(a, a) < glm::dot(b, b); });
    return points;
}

bool FarEnough(const std::vector<glm::vec3>& chosen, const glm::vec3& p, float clearance) {
    for (const glm::vec3& c : chosen) {
        const glm::vec2 d(c.x - p.x, c.z - p.z);
        if (glm::dot(d, d) < clearance * clearance) return false;
    }
    return true;
}

}  // namespace

std::vector<glm::vec3> PathUtilities::FormationPacked(const std::vector<glm::vec3>& positions,
                                                      const glm::vec3& destination, float clearance,
                                                      const Pathfinder* pathfinder) {
    const size_t n = positions.size();
    if (n == 0) return {};
    if (!(clearance > 0.0f) || !std::isfinite(clearance) || n == 1)
        return std::vector<glm::vec3>(n, destination);

    // A tiny margin so that rounding never brings two lattice points under the clearance.
    const float step = clearance * 1.0005f;
    int rings = 1;
    while (LatticeSize(rings) < n)
        ++rings;

    std::vector<glm::vec3> slots;
    if (pathfinder && pathfinder->HasNavmesh()) {
        // Search a wider area so that slots lost to obstacles are made up further out.
        for (const glm::vec2& o : HexLattice(step, rings * 2 + 2)) {
            const glm::vec3 wanted(destination.x + o.x, destination.y, destination.z + o.y);
            glm::vec3 onMesh;
            if (!pathfinder->NearestPoint(wanted, onMesh, step * 0.5f)) continue;
            if (!FarEnough(slots, onMesh, clearance)) continue;
            slots.push_back(onMesh);
            if (slots.size() == n) break;
        }
    }
    if (slots.size() < n) {
        slots.clear();
        for (const glm::vec2& o : HexLattice(step, rings)) {
            slots.emplace_back(destination.x + o.x, destination.y, destination.z + o.y);
            if (slots.size() == n) break;
        }
    }

    // Keep the group's shape: units far from the group's middle choose first, each the free slot
    // nearest to where it stands relative to that middle.
    glm::vec3 mean(0.0f);
    for (const glm::vec3& p : positions)
        mean += p;
    mean /= static_cast<float>(n);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    auto offset = [&](size_t i) { return glm::vec2(positions[i].x - mean.x, positions[i].z - mean.z); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return glm::dot(offset(a), offset(a)) > glm::dot(offset(b), offset(b));
    });
    std::vector<glm::vec3> targets(n);
    std::vector<bool> taken(n, false);
    for (size_t i : order) {
        size_t best = 0;
        float bestD = std::numeric_limits<float>::max();
        for (size_t s = 0; s < n; ++s) {
            if (taken[s]) continue;
            const glm::vec2 d = glm::vec2(slots[s].x - destination.x, slots[s].z - destination.z) - offset(i);
            if (glm::dot(d, d) < bestD) {
                bestD = glm::dot(d, d);
                best = s;
            }
        }
        taken[best] = true;
        targets[i] = slots[best];
    }
    return targets;
}

}  // namespace fl
