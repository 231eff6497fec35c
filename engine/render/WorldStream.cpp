/*
 * Build turns a render queue into world-space vertices and 16-bit indices in two steps. It first
 * groups neighbouring batches into runs, then walks each run's instances and hands them to Emit,
 * which transforms, culls, colours and appends them to the last chunk. Runs point into the chunk
 * list and chunks into the vertex and index lists, so runs, chunks and corners must be appended in
 * step. The lists are cleared but not freed, so their memory serves the next Build, which also
 * replaces what the accessors return.
 */
#include "engine/render/WorldStream.h"

#include <algorithm>
#include <cmath>

namespace fl {

namespace {

// Clamping comes before the cast, since converting a negative or oversized float to an integer is
// undefined. Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. NaN and infinity become 0.
uint32_t PackColor(const glm::vec4& c) {
    uint32_t packed = 0;
    for (int i = 0; i < 4; ++i) {
        const float v = std::isfinite(c[i]) ? std::clamp(c[i], 0.0f, 1.0f) : 0.0f;
        packed |= static_cast<uint32_t>(v * 255.0f + 0.5f) << (8 * i);
    }
    return packed;
}

}  // namespace

bool WorldStream::Takes(const DrawBatch& batch) {
    return !batch.texture && batch.mesh && !batch.mesh->Vertices().empty() &&
           batch.mesh->Vertices().size() <= kMaxMeshVertices;
}

// Needs a run in runs_ already, because the new chunk is counted on the last one.
void WorldStream::StartChunk() {
    Chunk c;
    c.firstVertex = static_cast<uint32_t>(vertices_.size());
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    chunks_.push_back(c);
    ++runs_.back().chunkCount;
}

void WorldStream::Build(const RenderQueue& queue, uint32_t chunkVertices, const Lighting* lighting) {
    runs_.clear();
    chunks_.clear();
    vertices_.clear();
    indices_.clear();
    // The lower limit lets the largest mesh taken fit an empty chunk, so Emit never has to split
    // one. The upper keeps offsets within a chunk at 65534 or less, which fits uint16_t.
    chunkVertices = std::clamp<uint32_t>(chunkVertices, static_cast<uint32_t>(kMaxMeshVertices), 0xFFFFu);
    const std::vector<DrawBatch>& batches = queue.Batches();
    const std::vector<InstanceData>& instances = queue.Instances();
    // An upper bound, counted before culling, so the vertex list does not regrow while it fills.
    size_t corners = 0;
    for (const DrawBatch& b : batches)
        if (Takes(b)) corners += b.mesh->Vertices().size() * b.instanceCount;
    vertices_.reserve(corners);

    eye_ = queue.CameraPosition();
    lighting_ = lighting;
    towardsLight_ = lighting && glm::dot(lighting->towardsLight, lighting->towardsLight) > 1e-12f
                        ? glm::normalize(lighting->towardsLight)
                        : glm::vec3(0, 1, 0);  // no direction given: light from straight above
    chunkVertices_ = chunkVertices;
    // The runs first: consecutive taken batches of one shading.
    std::vector<Run> runs;
    bool open = false;  // whether the last batch joined a run that the next may extend
    for (uint32_t bi = 0; bi < batches.size(); ++bi) {
        const DrawBatch& b = batches[bi];
        // The sum is made in 64 bits so that a large firstInstance cannot wrap round and pass the
        // test. A batch skipped here also ends the run, as batches on either side of it must not
        // merge across it.
        if (!Takes(b) || b.firstInstance + static_cast<uint64_t>(b.instanceCount) > instances.size()) {
            open = false;
            continue;
        }
        if (!open || runs.back().unlit != b.unlit || runs.back().transparent != b.transparent) {
            Run run;
            run.firstBatch = bi;
            run.unlit = b.unlit;
            run.transparent = b.transparent;
            runs.push_back(run);
            open = true;
        }
        ++runs.back().batchCount;
    }
    for (const Run& r : runs) {
        Run run = r;
        run.firstChunk = static_cast<uint32_t>(chunks_.size());
        runs_.push_back(run);
        // Each run starts its own chunk, so no chunk mixes two shadings. If culling drops
        // everything, that chunk stays with an indexCount of 0.
        StartChunk();
        // Opaque runs send the big pieces (ground, water, walls) after everything else: the pixels of
        // theirs that the rest already covers then fail the depth test before they are shaded.
        for (int pass = 0; pass < (run.transparent ? 1 : 2); ++pass)
            for (uint32_t bi = run.firstBatch; bi < run.firstBatch + run.batchCount; ++bi) {
                const DrawBatch& b = batches[bi];
                // Half the diagonal of the mesh's bounds, later scaled by the model's longest
                // axis. With a Size of (1, 1, 1) this is 0.866: at scale 4 it gives 3.46 and goes
                // in the first pass, at scale 5 it gives 4.33 and goes in the second.
                const float meshRadius = glm::length(b.mesh->GetBounds().Size()) * 0.5f;
                for (uint32_t i = 0; i < b.instanceCount; ++i) {
                    const InstanceData& d = instances[b.firstInstance + i];
                    if (!run.transparent) {
                        const float scale =
                            std::max({glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                                      glm::length(glm::vec3(d.model[2]))});
                        if ((meshRadius * scale > kLargeRadius) != (pass == 1)) continue;
                    }
                    Emit(*b.mesh, d, lighting && !run.unlit);
                }
            }
    }
    // The light belongs to the caller, so the pointer is not kept past this call.
    lighting_ = nullptr;
}

void WorldStream::Emit(const Mesh& mesh, const InstanceData& d, bool lit) {
    const std::vector<MeshVertex>& source = mesh.Vertices();
    const std::vector<uint32_t>& sourceIndices = mesh.Indices();
    const auto count = static_cast<uint32_t>(source.size());
    world_.resize(count);
    remap_.resize(count);
    Chunk* chunk = &chunks_.back();
    // Counts all the mesh's corners, before culling, so a chunk may close a little early but
    // cannot overflow. The chunk pointer is fetched again because StartChunk's push_back may move
    // the list.
    if (vertices_.size() - chunk->firstVertex + count > chunkVertices_) {
        StartChunk();
        chunk = &chunks_.back();
    }
    const glm::mat4& m = d.model;
    for (uint32_t v = 0; v < count; ++v) {
        const glm::vec3& p = source[v].position;
        world_[v] = glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y + glm::vec3(m[2]) * p.z + glm::vec3(m[3]);
        remap_[v] = -1;
    }
    const uint32_t color = PackColor(d.color);
    const size_t chunkBase = chunk->firstVertex;
    // The bound ignores one or two indices left over after the last whole triangle.
    for (size_t t = 0; t + 2 < sourceIndices.size(); t += 3) {
        const uint32_t ia = sourceIndices[t], ib = sourceIndices[t + 1], ic = sourceIndices[t + 2];
        const glm::vec3& a = world_[ia];
        // The test GL's culling makes, done here so that the triangles facing away are never sent.
        if (cullBack_ && glm::dot(glm::cross(world_[ib] - a, world_[ic] - a), eye_ - a) <= 0.0f) continue;
        for (uint32_t corner : {ia, ib, ic}) {
            // A corner is shaded and stored when the first visible triangle uses it; later
            // triangles of this instance reuse its place.
            if (remap_[corner] < 0) {
                remap_[corner] = static_cast<int32_t>(vertices_.size() - chunkBase);
                uint32_t shaded = color;
                if (lit) {
                    const glm::vec3& n = source[corner].normal;
                    glm::vec3 world = d.normal0 * n.x + d.normal1 * n.y + d.normal2 * n.z;
                    const float length2 = glm::dot(world, world);
                    // A normal of almost no length cannot be normalised without dividing by about
                    // zero, so it counts as pointing up.
                    world = length2 > 1e-20f ? world / std::sqrt(length2) : glm::vec3(0, 1, 0);
                    shaded = PackColor(
                        glm::vec4(glm::vec3(d.color) * lighting_->Shade(world, towardsLight_), d.color.w));
                }
                vertices_.push_back({world_[corner], shaded});
            }
            indices_.push_back(static_cast<uint16_t>(remap_[corner]));
        }
        chunk->indexCount += 3;
    }
}

}  // namespace fl
