#pragma once
#include <cstdint>

namespace fl {

// How the navmesh is built and how big the crowd is. Distances in metres (world units), angles in
// degrees. Scan() refuses settings outside the limits with a logged error and builds no navmesh.
struct NavSettings {
    uint32_t walkableMask = 0;    // layers whose colliders make the ground
    uint32_t obstacleMask = 0;    // layers whose colliders are cut out of it (wins over walkableMask)
    float cellSize = 0.2f;        // horizontal voxel size, metres [Limit: > 0]
    float cellHeight = 0.1f;      // vertical voxel size, metres [Limit: > 0]
    float agentRadius = 0.3f;     // the navmesh keeps this far from edges and obstacles, metres [Limit: >= 0]
    float agentHeight = 2.0f;     // headroom an agent needs, metres [Limit: > 0]
    float agentMaxClimb = 0.4f;   // highest step an agent walks up, metres [Limit: >= 0]
    float agentMaxSlope = 45.0f;  // steepest walkable ground, degrees [Limit: 0 to 90]
    int tileSize = 64;            // cells per tile side; a rescan rebuilds only tiles an obstacle touches
                                  // [Limit: 8 to 255]
    int maxObstacles = 1024;      // obstacles the tile cache holds; more are logged and not cut [Limit: > 0]
    int maxAgents = 1024;         // crowd capacity: the largest level's units plus margin [Limit: > 0]
    float maxAgentRadius = 1.0f;  // largest avoidance radius, metres; also sizes the crowd's neighbour
                                  // grid, so keep it tight [Limit: > 0]

    bool operator==(const NavSettings&) const = default;
};

}  // namespace fl
