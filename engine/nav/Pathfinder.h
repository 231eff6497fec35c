#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameOrder.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/nav/NavSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtCrowd;
class dtQueryFilter;
struct dtTileCacheAlloc;
struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;

namespace fl {

class Collider;
class NavAgent;

// The navmesh of the loaded level and its one crowd. Scan() builds the mesh from the walkable
// colliders and cuts out the obstacle colliders as tile-cache obstacles, so a later Scan() after a
// building appears or goes only rebuilds the tiles it touches. Each frame (after LateUpdate) the crowd
// steps and every agent's transform follows its crowd agent. The navmesh is built in Pathfinder.cpp, the
// crowd is run in PathfinderCrowd.cpp.
class Pathfinder : public System {
  public:
    static constexpr FramePlace kFramePlace = FramePlace::Crowd;
    Pathfinder();
    ~Pathfinder() override;

    // The current engine's pathfinder, added to the engine on first use.
    static Pathfinder& Get();

    const NavSettings& Settings() const { return settings_; }
    // Takes effect at the next Scan().
    void SetSettings(const NavSettings& settings) { settings_ = settings; }

    // Builds or updates the navmesh; false (with a logged error) when there is nothing walkable.
    bool Scan();
    bool HasNavmesh() const { return navMesh_ != nullptr; }
    // Drops the navmesh and the crowd (a level going away); agents keep their registration.
    void Clear() { DropNavmesh(); }
    int ObstacleCount() const { return static_cast<int>(obstacles_.size()); }

    // The navmesh point nearest to `point` within `searchRadius` horizontally.
    bool NearestPoint(const glm::vec3& point, glm::vec3& result, float searchRadius = 4.0f) const;

    // Steps the crowd by dt and moves the agents' transforms (called by the frame).
    void UpdateCrowd(float dt);
    void AfterLateUpdate() override;

    // Agents that hold a crowd slot.
    int CrowdAgentCount() const;

  private:
    friend class NavAgent;
    struct Obstacle;
    struct Shape;

    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    bool AddToCrowd(NavAgent& agent);
    void RemoveFromCrowd(NavAgent& agent);
    void RequestTarget(NavAgent& agent);
    void ClearTarget(NavAgent& agent);
    void SyncAgent(NavAgent& agent);
    void WriteBack(NavAgent& agent, float dt);

    bool BuildAll(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);
    bool BuildTile(int tx, int ty, const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                   const std::vector<float>& flatVertices);
    void SyncObstacles(const std::vector<Collider*>& obstacles);
    void FlushObstacleRequests();
    void DropNavmesh();
    void MeasureHeightBias(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);
    uint32_t NearestPoly(const glm::vec3& point, float searchRadius, glm::vec3& nearest) const;

    NavSettings settings_;
    NavSettings builtSettings_;
    std::vector<glm::vec3> builtVertices_;  // the walkable geometry the mesh was built from
    std::vector<int> builtIndices_;
    glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
    float heightBias_ = 0.0f;  // how far the navmesh floats above the ground it was built from

    // Detour objects come from Detour's own allocators and go back through its free functions.
    struct DetourFree {
        void operator()(dtNavMesh* p) const;
        void operator()(dtTileCache* p) const;
        void operator()(dtNavMeshQuery* p) const;
        void operator()(dtCrowd* p) const;
    };

    std::unique_ptr<dtTileCacheAlloc> alloc_;
    std::unique_ptr<dtTileCacheCompressor> compressor_;
    std::unique_ptr<dtTileCacheMeshProcess> meshProcess_;
    // Declared so that destruction runs crowd, query, tile cache, then the mesh they all point into.
    std::unique_ptr<dtNavMesh, DetourFree> navMesh_;
    std::unique_ptr<dtTileCache, DetourFree> tileCache_;
    std::unique_ptr<dtNavMeshQuery, DetourFree> query_;
    std::unique_ptr<dtCrowd, DetourFree> crowd_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<std::unique_ptr<Obstacle>> obstacles_;
    std::vector<Ref<NavAgent>> agents_;
};

}  // namespace fl
