#include "game/core/save/LevelRunSection.h"

#include <algorithm>

#include "game/core/save/BinaryReader.h"
#include "game/core/save/BinaryWriter.h"
#include "game/core/save/SaveTrailer.h"

namespace fl {

namespace {

uint32_t GetUInt32(std::span<const uint8_t> bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return v;
}

constexpr size_t kFrame = 4 + 4 + 4;  // magic, length, checksum

std::optional<LevelRunSection::Run> Parse(std::span<const uint8_t> payload) {
    BinaryReader r(payload);
    LevelRunSection::Run run;
    run.LevelNumber = r.ReadInt32();
    for (int i = 0, n = r.ReadCount(8); i < n; ++i)
        run.StartResources.push_back({r.ReadInt32(), r.ReadInt32()});
    run.StartWarriorLevel = r.ReadInt32();
    run.StartArmoredKnightLevel = r.ReadInt32();
    run.StartArcherLevel = r.ReadInt32();
    for (int i = 0, n = r.ReadCount(8); i < n; ++i)
        run.Beaten.push_back({r.ReadInt32(), r.ReadInt32()});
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
    const std::vector<uint8_t> payload = w.Take();
    BinaryWriter frame;
    frame.WriteInt32(static_cast<int32_t>(payload.size()));
    image.insert(image.end(), std::begin(kMagic), std::end(kMagic));
    image.insert(image.end(), frame.Bytes().begin(), frame.Bytes().end());
    image.insert(image.end(), payload.begin(), payload.end());
    BinaryWriter checksum;
    checksum.WriteInt32(static_cast<int32_t>(SaveTrailer::Checksum(image)));
    image.insert(image.end(), checksum.Bytes().begin(), checksum.Bytes().end());
}

std::optional<LevelRunSection::Run> LevelRunSection::Find(std::span<const uint8_t> image, size_t from) {
    size_t at = from;
    while (at <= image.size() && image.size() - at >= kFrame && image[at] == 'F' && image[at + 1] == 'L') {
        const uint32_t length = GetUInt32(image, at + 4);
        if (length > image.size() - at - kFrame) return std::nullopt;
        const size_t end = at + 8 + length;
        if (SaveTrailer::Checksum(image.first(end)) != GetUInt32(image, end)) return std::nullopt;
        if (std::equal(std::begin(kMagic), std::end(kMagic), image.begin() + static_cast<std::ptrdiff_t>(at)))
            return Parse(image.subspan(at + 8, length));
        at = end + 4;
    }
    return std::nullopt;
}

}  // namespace fl
