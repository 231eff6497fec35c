#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fl {

// Progress the version-10 layout has no field for, kept in bytes after LevelTime, which every
// version-10 reader skips: the file keeps its layout and stays readable by a reader that knows nothing
// of it. The block is "FLX1", the payload's length, the payload and a checksum of the whole file image
// before the checksum, so that the stale tail of an older, longer file is never taken for it.
// Payload: the count of unlocked-region records, then each as level number and region id (int32 LE).
class SaveTrailer {
  public:
    struct RegionRecord {
        int LevelNumber = 0;
        int RegionId = 0;
        bool operator==(const RegionRecord&) const = default;
    };
    struct Contents {
        std::deque<RegionRecord> UnlockedRegions;
        bool Empty() const { return UnlockedRegions.empty(); }
    };

    static constexpr uint8_t kMagic[4] = {'F', 'L', 'X', '1'};

    // Appends the block to `image` (the version-10 bytes up to LevelTime); nothing when empty, so a
    // save without such progress is byte for byte the plain layout.
    static void Append(std::vector<uint8_t>& image, const Contents& contents);
    // Reads the block that follows the version-10 bytes `head`. None when `tail` is empty or of another
    // kind (the stale tail of an older save written in place). Also none when the block is ours (it
    // starts with the magic, or is cut inside it) but cut short, fails its checksum or its payload
    // does not parse: then `damage` says how, so the caller can keep the file before anything is
    // written over it. Bytes after the block are ignored.
    static std::optional<Contents> Read(std::span<const uint8_t> head, std::span<const uint8_t> tail,
                                        std::string* damage = nullptr);

    static uint32_t Checksum(std::span<const uint8_t> bytes, uint32_t seed = 2166136261u);

    // The frame every block after LevelTime shares (its kind, the payload's length, the payload and a
    // checksum of the whole image before the checksum): appended to `image`, and the payload of the
    // first sound block of a kind found at or after `from`.
    static void AppendBlock(std::vector<uint8_t>& image, const uint8_t (&magic)[4],
                            std::span<const uint8_t> payload);
    static std::optional<std::span<const uint8_t>> FindBlock(std::span<const uint8_t> image, size_t from,
                                                             const uint8_t (&magic)[4]);

  private:
    // The payload inside a sound frame; false when it does not parse.
    static bool ReadPayload(std::span<const uint8_t> payload, Contents& contents);
};

}  // namespace fl
