#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace fl {

// What the campaign map needs beyond the version-10 layout: the best result of each level of the list,
// the levels whose hint was seen, and a replay under way. Kept as a block of its own after whatever
// else follows LevelTime ("FLC1", the payload's length, the payload, and a checksum of the whole image
// before it), so the other trailer blocks and every version-10 byte stay as they are; a reader finds it
// by its magic and checksum, wherever it sits in the tail.
struct CampaignRecord {
    struct LevelBest {
        int LevelIndex = 0;   // position in the levels list
        int Stars = 0;        // 1 to 3
        int BestSeconds = 0;  // fastest win, whole seconds
        bool operator==(const LevelBest&) const = default;
    };
    // A won level played again: where the campaign stood, to come back to when it ends (or when the
    // game is started again in the middle of it).
    struct Replay {
        int LevelNumber = 0;                     // the campaign's level number
        std::vector<std::pair<int, int>> Stock;  // resource id → quantity when the replay began
        bool operator==(const Replay&) const = default;
    };

    std::deque<LevelBest> Results;
    uint32_t HintsSeen = 0;  // a bit per level index (the first 32)
    std::optional<Replay> Replaying;

    bool Empty() const { return Results.empty() && HintsSeen == 0 && !Replaying; }
    bool operator==(const CampaignRecord&) const = default;

    const LevelBest* Best(int levelIndex) const;
    // Keeps the better of each: more stars, a shorter time. True when the stars went up.
    bool Record(int levelIndex, int stars, int seconds);
    bool HintSeen(int levelIndex) const;
    void SetHintSeen(int levelIndex);

    static constexpr uint8_t kMagic[4] = {'F', 'L', 'C', '1'};
    // Appends the block to the whole image so far; nothing when empty.
    void AppendTo(std::vector<uint8_t>& image) const;
    // Finds the block in the bytes after `headSize` (the version-10 part); none when absent or damaged.
    static std::optional<CampaignRecord> ReadFrom(std::span<const uint8_t> image, size_t headSize);
};

}  // namespace fl
