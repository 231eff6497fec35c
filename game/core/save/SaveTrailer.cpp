/*
 * Writes and reads checksummed blocks that follow the main bytes of a save. Append turns region
 * records into a payload and AppendBlock frames it; Read expects its block right at the start of
 * the tail, while FindBlock searches onward from an offset. The checksum runs from the first byte
 * of the image, so the bytes before a block must be final when it is appended.
 */
#include "game/core/save/SaveTrailer.h"

#include <algorithm>

namespace fl {

namespace {

// Lowest byte first on every machine: 258 goes out as 2, 1, 0, 0.
void PutInt32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Does no bounds check: the caller makes sure that four bytes are there from `at`.
uint32_t GetUInt32(std::span<const uint8_t> bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return v;
}

// Records beyond any level's count of regions: a count above this is damage, not progress.
constexpr uint32_t kMaxRecords = 1u << 16;

}  // namespace

// The seed lets a sum continue: the result for one part, passed as the seed for the next, equals
// the sum over both parts joined.
uint32_t SaveTrailer::Checksum(std::span<const uint8_t> bytes, uint32_t seed) {
    // FNV-1a: enough to tell our own block from stray bytes; this is no defence against tampering.
    uint32_t hash = seed;
    for (uint8_t b : bytes) {
        hash ^= b;
        hash *= 16777619u;
    }
    return hash;
}

void SaveTrailer::Append(std::vector<uint8_t>& image, const Contents& contents) {
    if (contents.Empty()) return;
    std::vector<uint8_t> payload;
    // A count, then 8 bytes a record: two records make a payload of 20 bytes.
    PutInt32(payload, static_cast<uint32_t>(contents.UnlockedRegions.size()));
    for (const RegionRecord& r : contents.UnlockedRegions) {
        PutInt32(payload, static_cast<uint32_t>(r.LevelNumber));
        PutInt32(payload, static_cast<uint32_t>(r.RegionId));
    }
    AppendBlock(image, kMagic, payload);
}

void SaveTrailer::AppendBlock(std::vector<uint8_t>& image, const uint8_t (&magic)[4],
                              std::span<const uint8_t> payload) {
    image.insert(image.end(), std::begin(magic), std::end(magic));
    PutInt32(image, static_cast<uint32_t>(payload.size()));
    image.insert(image.end(), payload.begin(), payload.end());
    // Summed before its own four bytes are added, so it covers the magic, length and payload just
    // written and all that came before.
    PutInt32(image, Checksum(image));
}

std::optional<std::span<const uint8_t>> SaveTrailer::FindBlock(std::span<const uint8_t> image, size_t from,
                                                               const uint8_t (&magic)[4]) {
    constexpr size_t kFrame = 4 + 4 + 4;  // magic, length, checksum
    // Moves one byte at a time, since the magic can also turn up by chance in other data; a
    // candidate that fails a check is passed over and the search goes on.
    for (size_t at = from; at + kFrame <= image.size(); ++at) {
        if (!std::equal(std::begin(magic), std::end(magic), image.begin() + static_cast<std::ptrdiff_t>(at)))
            continue;
        const uint32_t length = GetUInt32(image, at + 4);
        // Subtracting from the known size cannot wrap, as adding to a damaged length might. In a
        // 40-byte image with the block at 20, at most 8 bytes of payload fit.
        if (length > image.size() - at - kFrame) continue;
        const size_t end = at + 8 + length;
        // The returned span points into `image`, which must outlive it.
        if (Checksum(image.first(end)) == GetUInt32(image, end)) return image.subspan(at + 8, length);
    }
    return std::nullopt;
}

std::optional<SaveTrailer::Contents> SaveTrailer::Read(std::span<const uint8_t> head,
                                                       std::span<const uint8_t> tail, std::string* damage) {
    if (tail.empty()) return std::nullopt;
    // A tail shorter than the magic is compared as far as it goes, so a lone "FL" counts as our
    // block and is reported as cut short.
    const size_t magic = std::min(tail.size(), sizeof kMagic);
    if (!std::equal(std::begin(kMagic), std::begin(kMagic) + magic, tail.begin())) return std::nullopt;
    auto damaged = [&](const char* how) -> std::optional<Contents> {
        if (damage) *damage = how;
        return std::nullopt;
    };
    constexpr size_t kFrame = 4 + 4 + 4;  // magic, length, checksum
    if (tail.size() < kFrame) return damaged("cut short");
    const uint32_t length = GetUInt32(tail, 4);
    if (length > tail.size() - kFrame) return damaged("cut short");
    const size_t end = 8 + static_cast<size_t>(length);
    const uint32_t stored = GetUInt32(tail, end);
    // Seeding with the head's sum gives the sum over head and tail together, as AppendBlock
    // computed it on the whole image.
    if (Checksum(tail.first(end), Checksum(head)) != stored) return damaged("its checksum does not match");

    std::span<const uint8_t> payload = tail.subspan(8, length);
    Contents contents;
    if (!ReadPayload(payload, contents)) return damaged("its contents do not parse");
    return contents;
}

bool SaveTrailer::ReadPayload(std::span<const uint8_t> payload, Contents& contents) {
    if (payload.size() < 4) return false;
    const uint32_t count = GetUInt32(payload, 0);
    // The cap keeps 8 * count small enough not to wrap even in a 32-bit size_t. The exact size
    // then keeps every read below in range: 3 records need 28 bytes.
    if (count > kMaxRecords || payload.size() != 4 + 8 * static_cast<size_t>(count)) return false;
    for (size_t i = 0; i < count; ++i) {
        RegionRecord& r = contents.UnlockedRegions.emplace_back();
        r.LevelNumber = static_cast<int32_t>(GetUInt32(payload, 4 + 8 * i));
        r.RegionId = static_cast<int32_t>(GetUInt32(payload, 8 + 8 * i));
    }
    return true;
}

}  // namespace fl
