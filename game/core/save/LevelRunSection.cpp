/*
 * Stores the run of the level being played as a framed block and reads it back. Append and Parse
 * must agree field by field, since the payload carries no names or tags; Find gives Parse only a
 * payload that SaveTrailer has located.
 */
#include "game/core/save/LevelRunSection.h"

#include <algorithm>

#include "game/core/save/BinaryReader.h"
#include "game/core/save/BinaryWriter.h"
#include "game/core/save/SaveTrailer.h"

namespace fl {

namespace {

std::optional<LevelRunSection::Run> Parse(std::span<const uint8_t> payload) {
    BinaryReader r(payload);
    LevelRunSection::Run run;
    run.LevelNumber = r.ReadInt32();
    // Each entry is two int32s, hence 8: a count of 3 with 20 bytes left fails, as it needs 24.
    // Braces evaluate left to right, so the id is read before the quantity.
    for (int i = 0, n = r.ReadCount(8); i < n; ++i)
        run.StartResources.push_back({r.ReadInt32(), r.ReadInt32()});
    run.StartWarriorLevel = r.ReadInt32();
    run.StartArmoredKnightLevel = r.ReadInt32();
    run.StartArcherLevel = r.ReadInt32();
    for (int i = 0, n = r.ReadCount(8); i < n; ++i)
        run.Beaten.push_back({r.ReadInt32(), r.ReadInt32()});
    // Level number 0 is refused as well, matching Append, which writes no block for it.
    if (!r.Ok() || r.Remaining() != 0 || run.Empty()) return std::nullopt;
    return run;
}

}  // namespace

void LevelRunSection::Append(std::vector<uint8_t>& image, const Run& run) {
    if (run.Empty()) return;
    BinaryWriter w;
    w.WriteInt32(run.LevelNumber);
    w.WriteInt32(static_cast<int32_t>(run.StartResources.size()));
    for (const ResourceCost& res : run.StartResources) {
        w.WriteInt32(res.ResourceId);
        w.WriteInt32(res.Quantity);
    }
    w.WriteInt32(run.StartWarriorLevel);
    w.WriteInt32(run.StartArmoredKnightLevel);
    w.WriteInt32(run.StartArcherLevel);
    w.WriteInt32(static_cast<int32_t>(run.Beaten.size()));
    for (const BeatenEnemy& b : run.Beaten) {
        w.WriteInt32(b.StageNumber);
        w.WriteInt32(b.EnemyIndex);
    }
    SaveTrailer::AppendBlock(image, kMagic, w.Take());
}

std::optional<LevelRunSection::Run> LevelRunSection::Find(std::span<const uint8_t> image, size_t from) {
    const auto payload = SaveTrailer::FindBlock(image, from, kMagic);
    return payload ? Parse(*payload) : std::nullopt;
}

}  // namespace fl
