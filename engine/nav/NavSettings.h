#pragma once
#include <cstdint>

namespace fl {

// How the navmesh is built and how big the crowd is. Distances in world units.
struct NavSettings {
    uint32_t walkableMask = 0;  // layers whose colliders make the ground
    uint32_t obstacleMask = 0;  // layers whose colliders are cut out of it
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.3f;  // the navmesh keeps this far from edges and obstacles
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    int tileSize = 64;            // cells per tile side; a rescan rebuilds only tiles an obstacle touches
    int maxObstacles = 1024;
    int maxAgents = 1024;         // crowd capacity: the largest level's units plus margin
    float maxAgentRadius = 1.0f;  // also sizes the crowd's neighbour grid: keep it tight

    bool operator==(const NavSettings&) const = default;
};

}  // namespace fl
