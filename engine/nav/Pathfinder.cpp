/*
 * Turns the level's colliders into a Recast and Detour navmesh and keeps it in step with them.
 * Scan sorts colliders by layer into ground triangles and obstacles; changed ground or settings
 * rebuild the whole mesh through BuildAll, while SyncObstacles only compares obstacles with the
 * last set and queues the differences to the tile cache. A build has a fixed order: tile cache and
 * mesh, tile layers, polygons, query and crowd, then the height bias, which needs the query.
 * DropNavmesh leads back to the empty state, both on failure and before a build. NearestPoly
 * answers in raw mesh heights; NearestPoint takes the bias off again.
 */
#include "engine/nav/Pathfinder.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

// The navmesh half of the Pathfinder: building it from the level's colliders, cutting obstacles out of
// it and the nearest-point queries. The crowd half is in PathfinderCrowd.cpp.

namespace fl {

namespace {

// Used both to size the tile cache and the navmesh and to stop the layer loop in BuildTile, so the
// capacity always covers what the loop can add.
constexpr int kLayersPerTile = 4;
constexpr unsigned short kWalkFlag = 1;

// Tiles are kept uncompressed: memory is small at our map sizes and rebuilds stay cheap.
struct PassThroughCompressor : dtTileCacheCompressor {
    // A plain copy never grows, so the input size is already the worst case.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Every walkable polygon gets the one flag the query filter asks for.
struct WalkableFlags : dtTileCacheMeshProcess {
    // The tile cache calls this for each tile it builds, also when an obstacle changes, so flags
    // survive rebuilds. A polygon left with flag 0 is refused by both the query filter and the
    // crowd's filter.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = RC_WALKABLE_AREA;
            polyFlags[i] = polyAreas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        }
    }
};

int NextPow2(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}
// Rounds down, so it is exact only for powers of two; BuildAll therefore passes it the result of
// NextPow2.
int Log2(int v) {
    int r = 0;
    while ((1 << (r + 1)) <= v)
        ++r;
    return r;
}

}  // namespace

// An obstacle as handed to the tile cache; compared to see whether a collider moved or changed.
struct Pathfinder::Shape {
    // Fields a kind does not use keep fixed values (yaw 0, third cylinder value 0), because the
    // defaulted comparison looks at all of them. It compares floats exactly, so even a tiny move
    // counts as a change.
    enum class Kind { Cylinder, Box, OrientedBox } kind = Kind::Box;
    glm::vec3 a{0.0f};  // cylinder: bottom centre; box: min; oriented box: centre
    glm::vec3 b{0.0f};  // cylinder: (radius, height, 0); box: max; oriented box: half extents
    float yaw = 0.0f;
    bool operator==(const Shape&) const = default;
};

struct Pathfinder::Obstacle {
    Ref<Collider> collider;
    Shape shape;
    // Handle given out by the tile cache when the obstacle is added; it means nothing once that
    // tile cache is gone, which is why DropNavmesh clears the list as well.
    dtObstacleRef ref = 0;
};

Pathfinder::Pathfinder()
    : alloc_(std::make_unique<dtTileCacheAlloc>()),
      compressor_(std::make_unique<PassThroughCompressor>()),
      meshProcess_(std::make_unique<WalkableFlags>()),
      filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkFlag);
}

Pathfinder::~Pathfinder() {
    // Agents still alive are marked as unregistered, so a later Unregister returns at once and no
    // slot index of the dead crowd is left behind.
    for (auto& ref : agents_)
        if (NavAgent* a = ref.Get()) {
            a->registered_ = false;
            a->crowdIndex_ = -1;
        }
    DropNavmesh();
}

void Pathfinder::DetourFree::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void Pathfinder::DetourFree::operator()(dtTileCache* p) const {
    dtFreeTileCache(p);
}
void Pathfinder::DetourFree::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void Pathfinder::DetourFree::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}

Pathfinder& Pathfinder::Get() {
    Engine& engine = Engine::Current();
    if (auto* p = engine.GetSystem<Pathfinder>()) return *p;
    return engine.AddSystem<Pathfinder>();
}

// Agents lose their slots but keep their registration and hasPath_, which lets BuildAll put them
// back and ask for their targets again. The crowd, the query and the tile cache go before the mesh
// they work on.
void Pathfinder::DropNavmesh() {
    for (auto& ref : agents_)
        if (NavAgent* a = ref.Get()) a->crowdIndex_ = -1;
    crowd_.reset();
    query_.reset();
    tileCache_.reset();
    navMesh_.reset();
    obstacles_.clear();
    builtVertices_.clear();
    builtIndices_.clear();
}

bool Pathfinder::Scan() {
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.Sync();
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    std::vector<Collider*> obstacles;
    for (Collider* c : physics.Colliders()) {
        const uint32_t bit = 1u << c->gameObject()->Layer();
        // The obstacle mask is tested first, so a layer that is in both masks counts as an
        // obstacle and adds no ground.
        if (bit & settings_.obstacleMask)
            obstacles.push_back(c);
        else if (bit & settings_.walkableMask)
            c->AppendTriangles(vertices, indices);
    }
    if (indices.empty()) {
        Log::Error("Pathfinder: no collider on the walkable layers; there is no navmesh");
        DropNavmesh();
        return false;
    }
    // The comparison is element by element, so the same ground delivered in another collider order
    // also causes a full rebuild. When nothing differs, the mesh, the crowd and the agents' paths
    // are left alone.
    if (!navMesh_ || vertices != builtVertices_ || indices != builtIndices_ ||
        !(settings_ == builtSettings_)) {
        if (!BuildAll(vertices, indices)) {
            DropNavmesh();
            return false;
        }
    }
    // After a rebuild obstacles_ is empty, so all obstacles are added afresh; otherwise only the
    // differences are applied.
    SyncObstacles(obstacles);
    return true;
}

bool Pathfinder::BuildAll(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
    // This empties builtVertices_ and builtIndices_, so the arguments must never refer to those
    // members.
    DropNavmesh();
    const NavSettings& s = settings_;
    // Written as a negated list of conditions that must hold, so that a NaN, which fails every
    // comparison, is refused too. The limit of 255 cells exists because the layer header stores
    // tile sizes and cell positions in single bytes.
    if (!(s.cellSize > 0.0f && s.cellHeight > 0.0f && s.tileSize >= 8 && s.tileSize <= 255 &&
          s.maxAgents > 0 && s.maxObstacles > 0 && s.agentRadius >= 0.0f && s.agentHeight > 0.0f &&
          s.agentMaxClimb >= 0.0f && s.maxAgentRadius > 0.0f)) {
        Log::Error(
            "Pathfinder: navmesh settings out of range (cell sizes and agent height must be positive, tiles "
            "8 to "
            "255 cells, radius and climb not negative, room for at least one agent and obstacle)");
        return false;
    }
    // The box starts inside out, so the first vertex sets both corners. The minimum corner then
    // becomes the origin of tile 0,0 in the tile cache and in the navmesh alike.
    boundsMin_ = glm::vec3(std::numeric_limits<float>::max());
    boundsMax_ = -boundsMin_;
    for (const glm::vec3& v : vertices) {
        boundsMin_ = glm::min(boundsMin_, v);
        boundsMax_ = glm::max(boundsMax_, v);
    }
    boundsMax_.y += s.agentHeight;  // room above the ground for obstacles to be marked
    const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    // Rounded up so that the last tile covers the remainder: with 48 cells of 0.3 a tile is 14.4
    // wide, and ground 100 wide needs 7 of them. Ground with no extent along an axis still gets
    // one tile.
    const int tw = std::max(1, static_cast<int>(std::ceil((boundsMax_.x - boundsMin_.x) / tileWorld)));
    const int th = std::max(1, static_cast<int>(std::ceil((boundsMax_.z - boundsMin_.z) / tileWorld)));

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, &boundsMin_.x);
    tcp.cs = s.cellSize;
    tcp.ch = s.cellHeight;
    tcp.width = s.tileSize;
    tcp.height = s.tileSize;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentMaxClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = tw * th * kLayersPerTile;
    tcp.maxObstacles = s.maxObstacles;
    tileCache_.reset(dtAllocTileCache());
    if (!tileCache_ ||
        dtStatusFailed(tileCache_->init(&tcp, alloc_.get(), compressor_.get(), meshProcess_.get()))) {
        Log::Error("Pathfinder: could not set up the tile cache");
        return false;
    }
    dtNavMeshParams nmp{};
    dtVcopy(nmp.orig, &boundsMin_.x);
    nmp.tileWidth = tileWorld;
    nmp.tileHeight = tileWorld;
    // Tile and polygon numbers share 22 bits of a 32-bit polygon reference, the rest being
    // Detour's salt. A level of 3 by 2 tiles needs 24 slots, rounded to 32, so 5 bits for tiles
    // and 17 for polygons. At the cap of 14 tile bits, 256 polygons per tile remain.
    const int tileBits = std::min(Log2(NextPow2(tw * th * kLayersPerTile)), 14);
    nmp.maxTiles = 1 << tileBits;
    nmp.maxPolys = 1 << (22 - tileBits);
    navMesh_.reset(dtAllocNavMesh());
    if (!navMesh_ || dtStatusFailed(navMesh_->init(&nmp))) {
        Log::Error("Pathfinder: could not set up the navmesh");
        return false;
    }
    std::vector<float> flat;
    // Recast reads vertices as packed floats; one copy is made here and shared by all tiles.
    flat.reserve(vertices.size() * 3);
    for (const glm::vec3& v : vertices)
        flat.insert(flat.end(), {v.x, v.y, v.z});
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx)
            if (!BuildTile(tx, ty, vertices, indices, flat)) return false;
    // BuildTile only stores layers in the tile cache; this second pass turns them into navmesh
    // polygons. The query and the crowd are set up afterwards, on the finished mesh.
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx)
            tileCache_->buildNavMeshTilesAt(tx, ty, navMesh_.get());

    query_.reset(dtAllocNavMeshQuery());
    crowd_.reset(dtAllocCrowd());
    if (!query_ || dtStatusFailed(query_->init(navMesh_.get(), 2048)) || !crowd_ ||
        !crowd_->init(s.maxAgents, s.maxAgentRadius, navMesh_.get())) {
        Log::Error("Pathfinder: could not set up the navmesh query or the crowd");
        return false;
    }
    // One cheap avoidance set-up for everyone: a few adaptive samples keep large crowds affordable.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    // The crowd searches with its own filter, not with filter_, so the flag has to be set here as
    // well. Agents use filter 0 and avoidance set 0, the ones configured here.
    crowd_->getEditableFilter(0)->setIncludeFlags(kWalkFlag);

    // Runs after the query exists, since NearestPoly finds nothing without it, and before Scan
    // cuts any obstacles, so the ground is still whole.
    MeasureHeightBias(vertices, indices);
    builtVertices_ = vertices;
    builtIndices_ = indices;
    builtSettings_ = s;
    for (auto& ref : agents_)
        if (NavAgent* a = ref.Get()) {
            // The new crowd knows no one. Agents that were on their way kept hasPath_ through the
            // drop, so their destination is looked up again on the new mesh.
            AddToCrowd(*a);
            if (a->hasPath_) RequestTarget(*a);
        }
    return true;
}

bool Pathfinder::BuildTile(int tx, int ty, const std::vector<glm::vec3>& vertices,
                           const std::vector<int>& indices, const std::vector<float>& flatVertices) {
    const NavSettings& s = settings_;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the agent: height and radius up, climb down. With cells 0.25 wide and
    // 0.5 high, a height of 1.8 becomes 4 cells, a climb of 0.9 becomes 1 and a radius of 0.6
    // becomes 3, so nothing too low, too high or too narrow passes as walkable.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // Erosion treats the edge of the grid like a wall, so each tile is rasterised with a margin of
    // its neighbours' ground, which the layer step cuts off again. Without it gaps would open
    // between tiles. A radius of 3 cells gives a border of 6, and a 48-cell tile a grid of 60.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    const float border = static_cast<float>(cfg.borderSize) * s.cellSize;
    cfg.bmin[0] = boundsMin_.x + static_cast<float>(tx) * tileWorld - border;
    cfg.bmin[1] = boundsMin_.y;
    cfg.bmin[2] = boundsMin_.z + static_cast<float>(ty) * tileWorld - border;
    cfg.bmax[0] = boundsMin_.x + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[1] = boundsMax_.y;
    cfg.bmax[2] = boundsMin_.z + static_cast<float>(ty + 1) * tileWorld + border;

    // Only the triangles that reach into this tile (borders included).
    std::vector<int> tris;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        glm::vec3 lo = vertices[indices[i]], hi = lo;
        for (size_t k = 1; k < 3; ++k) {
            lo = glm::min(lo, vertices[indices[i + k]]);
            hi = glm::max(hi, vertices[indices[i + k]]);
        }
        // Tests the triangle's bounding box in x and z only, since tiles span the full height. A
        // large triangle lands in the lists of several tiles; indices still refer to the shared
        // vertex array.
        if (hi.x < cfg.bmin[0] || lo.x > cfg.bmax[0] || hi.z < cfg.bmin[2] || lo.z > cfg.bmax[2]) continue;
        tris.insert(tris.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    // A hole in the ground is no failure: the tile simply gets no layers, and the build goes on.
    if (tris.empty()) return true;
    const int nverts = static_cast<int>(vertices.size());
    const int ntris = static_cast<int>(tris.size() / 3);

    rcContext ctx(false);
    // Frees the Recast buffers on whichever return is taken below.
    struct Owned {
        rcHeightfield* solid = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
        ~Owned() {
            rcFreeHeightField(solid);
            rcFreeCompactHeightfield(chf);
            rcFreeHeightfieldLayerSet(layers);
        }
    } h;
    // Starts as not walkable; the marking step raises only triangles within the slope limit.
    // Steeper ones are still rasterised, so they stand in the way as solid matter.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    bool ok = h.solid && h.chf && h.layers &&
              rcCreateHeightfield(&ctx, *h.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    if (ok) {
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, flatVertices.data(), nverts, tris.data(), ntris,
                                areas.data());
        ok = rcRasterizeTriangles(&ctx, flatVertices.data(), nverts, tris.data(), areas.data(), ntris,
                                  *h.solid, cfg.walkableClimb);
    }
    if (ok) {
        // The order matters. The first filter makes low steps above walkable ground walkable; the
        // next two take away ledges and places without headroom. Run later, the first could bring
        // back spans the others had removed.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *h.solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *h.solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *h.solid);
        // Erosion by the agent radius keeps agents' centres off walls and edges, so that path
        // searches can treat an agent as a point. The layer step then separates floors that lie
        // above one another, because a tile cache layer holds a single height per cell.
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *h.solid, *h.chf) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *h.chf) &&
             rcBuildHeightfieldLayers(&ctx, *h.chf, cfg.borderSize, cfg.walkableHeight, *h.layers);
    }
    if (!ok) {
        Log::Error("Pathfinder: could not rasterise navmesh tile " + std::to_string(tx) + "," +
                   std::to_string(ty));
        return false;
    }
    for (int i = 0; i < std::min(h.layers->nlayers, kLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = h.layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(compressor_.get(), &header, layer.heights, layer.areas,
                                                 layer.cons, &data, &size)))
            return false;
        // On success the tile cache owns the data and frees it itself, as the flag asks; on
        // failure it is still ours to free.
        if (dtStatusFailed(tileCache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    return true;
}

// Needs a built tile cache. Wanted shapes are worked out first, index for index with the
// colliders. Stale obstacles are then removed and unknown colliders added, so a moved collider
// goes through both: dropped by the first loop, it is unknown to the second.
void Pathfinder::SyncObstacles(const std::vector<Collider*>& colliders) {
    const float pad = settings_.agentRadius;  // obstacles are not eroded by the tile cache
    auto shapeOf = [&](const Collider& c) {
        Shape shape;
        glm::vec3 lo, hi;
        c.WorldBounds(lo, hi);
        if (c.GetKind() == Collider::Kind::Box) {
            const auto& box = static_cast<const BoxCollider&>(c);
            const glm::quat r = box.transform().Rotation();
            const glm::vec3 up = r * glm::vec3(0, 1, 0);
            // The tile cache can turn a box about the vertical axis only. A box tilted by more
            // than about 2.6 degrees falls through to its world bounds at the end.
            if (std::abs(up.y) > 0.999f) {
                const glm::vec3 x = r * glm::vec3(1, 0, 0);
                const glm::vec3 half = box.WorldHalfExtents();
                shape.kind = Shape::Kind::OrientedBox;
                shape.a = box.WorldCenter();
                shape.b = {half.x + pad, half.y, half.z + pad};
                // Recovers the turn about Y from where the local X axis points. A quarter turn
                // takes +X to -Z, so x is (0, 0, -1) and atan2(1, 0) gives 90 degrees.
                shape.yaw = std::atan2(-x.z, x.x);
                return shape;
            }
        }
        if (c.GetKind() == Collider::Kind::Sphere || c.GetKind() == Collider::Kind::Capsule) {
            shape.kind = Shape::Kind::Cylinder;
            shape.a = {(lo.x + hi.x) * 0.5f, lo.y, (lo.z + hi.z) * 0.5f};
            // Takes the wider side, so a capsule lying down is covered at the price of some free
            // ground: bounds of 2 by 6 and a pad of 0.5 give a radius of 3.5.
            shape.b = {std::max(hi.x - lo.x, hi.z - lo.z) * 0.5f + pad, hi.y - lo.y, 0.0f};
            return shape;
        }
        shape.kind = Shape::Kind::Box;
        shape.a = lo - glm::vec3(pad, 0, pad);
        shape.b = hi + glm::vec3(pad, 0, pad);
        return shape;
    };

    std::vector<Shape> wanted;
    wanted.reserve(colliders.size());
    for (Collider* c : colliders)
        wanted.push_back(shapeOf(*c));

    // Drop obstacles whose collider went away, moved or changed.
    for (size_t i = 0; i < obstacles_.size();) {
        Obstacle& o = *obstacles_[i];
        const auto it = std::find(colliders.begin(), colliders.end(), o.collider.Get());
        const bool keep = o.collider && it != colliders.end() &&
                          wanted[static_cast<size_t>(it - colliders.begin())] == o.shape;
        if (keep) {
            ++i;
            continue;
        }
        // Removal is only queued. When the queue is full the call is refused, so the queue is
        // worked off and the same request made once more.
        if (dtStatusDetail(tileCache_->removeObstacle(o.ref), DT_BUFFER_TOO_SMALL)) {
            FlushObstacleRequests();
            tileCache_->removeObstacle(o.ref);
        }
        obstacles_.erase(obstacles_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        const bool known = std::any_of(obstacles_.begin(), obstacles_.end(),
                                       [&](const auto& o) { return o->collider.Get() == colliders[i]; });
        if (known) continue;
        const Shape& s = wanted[i];
        auto o = std::make_unique<Obstacle>();
        o->collider = colliders[i];
        o->shape = s;
        // Kept as a lambda so that the retry makes exactly the same request. The overload with a
        // yaw takes centre and half extents, the one without takes the two corners.
        auto add = [&] {
            switch (s.kind) {
                case Shape::Kind::Cylinder:
                    return tileCache_->addObstacle(&s.a.x, s.b.x, s.b.y, &o->ref);
                case Shape::Kind::Box:
                    return tileCache_->addBoxObstacle(&s.a.x, &s.b.x, &o->ref);
                case Shape::Kind::OrientedBox:
                    break;
            }
            return tileCache_->addBoxObstacle(&s.a.x, &s.b.x, s.yaw, &o->ref);
        };
        dtStatus status = add();
        if (dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
            FlushObstacleRequests();  // the request queue is short; empty it and try again
            status = add();
        }
        // A refused obstacle is not stored in obstacles_, so the next Scan tries it again.
        if (dtStatusFailed(status)) {
            Log::Error("Pathfinder: obstacle '" + colliders[i]->Name() + "' could not be added (at most " +
                       std::to_string(settings_.maxObstacles) +
                       " obstacles); it is not cut out of the navmesh");
            continue;
        }
        obstacles_.push_back(std::move(o));
    }
    // Carries out what is still queued, so the holes are in the mesh when Scan returns.
    FlushObstacleRequests();
}

void Pathfinder::FlushObstacleRequests() {
    bool upToDate = false;
    // One update rebuilds at most one tile, hence the loop until the cache reports that it is
    // done. The guard bounds the time spent should that never happen.
    for (int guard = 0; guard < 4096 && !upToDate; ++guard)
        tileCache_->update(0.0f, navMesh_.get(), &upToDate);
}

void Pathfinder::MeasureHeightBias(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
    // Without detail meshes the navmesh sits up to a cell height above the ground; measure that on
    // the first walkable face so that units stand on the ground rather than above it.
    heightBias_ = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 &a = vertices[indices[i]], &b = vertices[indices[i + 1]],
                        &c = vertices[indices[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        // The length test comes first because a face without area has no normal. The limit of 0.9
        // keeps faces within about 26 degrees of level, where the height difference is hardly
        // affected by slope.
        if (glm::length(n) <= 0.0f || glm::normalize(n).y < 0.9f) continue;
        const glm::vec3 centre = (a + b + c) / 3.0f;
        glm::vec3 onMesh;
        // The nearest mesh point must lie straight above or below the centre. Near an eroded edge
        // it lies to the side, and the height there would say nothing about this face, so the next
        // one is tried.
        if (!NearestPoly(centre, 0.5f, onMesh) ||
            glm::length(glm::vec2(onMesh.x - centre.x, onMesh.z - centre.z)) > 1e-3f)
            continue;
        // With the face at 2.0, the mesh at 2.15 and cells 0.2 high the bias is 0.15; the clamp
        // would cap it at 0.4. If no face qualifies it stays 0.
        heightBias_ = std::clamp(onMesh.y - centre.y, 0.0f, 2.0f * settings_.cellHeight);
        return;
    }
}

// Returns the polygon reference, or 0 with nearest left untouched. The point keeps the mesh's own
// height, which is what the crowd's calls expect.
uint32_t Pathfinder::NearestPoly(const glm::vec3& point, float searchRadius, glm::vec3& nearest) const {
    if (!query_) return 0;
    // Grow the search box so that a point deep inside a building still finds the ground round it.
    for (float r = std::min(1.0f, searchRadius);; r = std::min(r * 4.0f, searchRadius)) {
        const float ext[3] = {r, settings_.agentHeight + r, r};
        dtPolyRef ref = 0;
        float out[3];
        // The query also reports success when the box holds no polygon, so the reference must be
        // checked as well.
        if (dtStatusSucceed(query_->findNearestPoly(&point.x, ext, filter_.get(), &ref, out)) && ref) {
            nearest = {out[0], out[1], out[2]};
            return static_cast<uint32_t>(ref);
        }
        if (r >= searchRadius) return 0;
    }
}

bool Pathfinder::NearestPoint(const glm::vec3& point, glm::vec3& result, float searchRadius) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
    // The lower limit leaves a usable search box when the radius is zero or negative.
    if (!NearestPoly(point, std::max(searchRadius, 0.01f), result)) return false;
    result.y -= heightBias_;
    return true;
}

}  // namespace fl
