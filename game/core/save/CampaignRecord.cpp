/*
 * Turns the campaign record into a run of little-endian 32-bit words and back, and keeps its
 * results and hint bits up to date in memory. AppendTo writes the results, the hints and the
 * optional replay in the order Parse reads them, so a change to one needs the same change in the
 * other. SaveTrailer adds and finds the frame around the payload. A payload is accepted whole or
 * refused whole.
 */
#include "game/core/save/CampaignRecord.h"

#include <algorithm>

#include "game/core/save/SaveTrailer.h"

namespace fl {

namespace {

void Put(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads int32 LE values in turn; any read past the end leaves it failed.
struct Cursor {
    std::span<const uint8_t> bytes;
    size_t at = 0;
    bool ok = true;
    uint32_t Next() {
        // `at` never passes the size, so the subtraction cannot wrap. With 10 bytes, the reads at
        // 0 and 4 succeed; the third finds 2 left, fails, and later ones answer 0.
        if (!ok || bytes.size() - at < 4) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
        at += 4;
        return v;
    }
    int Int() { return static_cast<int32_t>(Next()); }
};

constexpr uint32_t kMaxRecords = 1024;  // far beyond any levels list: more is damage

std::optional<CampaignRecord> Parse(std::span<const uint8_t> payload) {
    Cursor c{payload};
    CampaignRecord record;
    const uint32_t results = c.Next();
    if (results > kMaxRecords) return std::nullopt;
    for (uint32_t i = 0; i < results && c.ok; ++i) {
        CampaignRecord::LevelBest best;
        best.LevelIndex = c.Int();
        best.Stars = c.Int();
        best.BestSeconds = c.Int();
        // A read that ran out gives 0 stars, so a result cut short is refused here too.
        if (best.LevelIndex < 0 || best.Stars < 1 || best.Stars > 3 || best.BestSeconds < 0)
            return std::nullopt;
        record.Results.push_back(best);
    }
    record.HintsSeen = c.Next();
    const uint32_t replaying = c.Next();
    if (replaying > 1) return std::nullopt;
    if (replaying == 1) {
        CampaignRecord::Replay replay;
        replay.LevelNumber = c.Int();
        const uint32_t stock = c.Next();
        if (stock > kMaxRecords) return std::nullopt;
        for (uint32_t i = 0; i < stock && c.ok; ++i) {
            // The id is read in its own statement because C++ leaves the order of function
            // arguments open; two reads inside the call could swap id and quantity.
            const int id = c.Int();
            replay.Stock.emplace_back(id, c.Int());
        }
        record.Replaying = std::move(replay);
    }
    // Refuses a short payload, whose last stock pair may be zeros, and one with bytes left over.
    // Two results and no replay must take exactly 4 + 2 * 12 + 4 + 4 = 36 bytes.
    if (!c.ok || c.at != payload.size()) return std::nullopt;
    return record;
}

}  // namespace

const CampaignRecord::LevelBest* CampaignRecord::Best(int levelIndex) const {
    for (const LevelBest& b : Results)
        if (b.LevelIndex == levelIndex) return &b;
    return nullptr;
}

bool CampaignRecord::Record(int levelIndex, int stars, int seconds) {
    stars = std::clamp(stars, 1, 3);
    seconds = std::max(0, seconds);
    for (LevelBest& b : Results)
        if (b.LevelIndex == levelIndex) {
            const bool raised = stars > b.Stars;
            // Stars and time improve separately: 2 stars in 90 s followed by 1 star in 70 s leaves
            // 2 stars and 70 s, and returns false.
            b.Stars = std::max(b.Stars, stars);
            b.BestSeconds = std::min(b.BestSeconds, seconds);
            return raised;
        }
    Results.push_back({levelIndex, stars, seconds});
    return true;
}

bool CampaignRecord::HintSeen(int levelIndex) const {
    // The range test keeps the shift defined; a level from 32 up always reads as not seen.
    return levelIndex >= 0 && levelIndex < 32 && (HintsSeen >> levelIndex & 1u) != 0;
}

void CampaignRecord::SetHintSeen(int levelIndex) {
    if (levelIndex >= 0 && levelIndex < 32) HintsSeen |= 1u << levelIndex;
}

void CampaignRecord::AppendTo(std::vector<uint8_t>& image) const {
    if (Empty()) return;
    std::vector<uint8_t> payload;
    Put(payload, static_cast<uint32_t>(Results.size()));
    for (const LevelBest& b : Results) {
        Put(payload, static_cast<uint32_t>(b.LevelIndex));
        Put(payload, static_cast<uint32_t>(b.Stars));
        Put(payload, static_cast<uint32_t>(b.BestSeconds));
    }
    Put(payload, HintsSeen);
    Put(payload, Replaying ? 1u : 0u);
    if (Replaying) {
        Put(payload, static_cast<uint32_t>(Replaying->LevelNumber));
        Put(payload, static_cast<uint32_t>(Replaying->Stock.size()));
        for (const auto& [id, quantity] : Replaying->Stock) {
            Put(payload, static_cast<uint32_t>(id));
            Put(payload, static_cast<uint32_t>(quantity));
        }
    }
    SaveTrailer::AppendBlock(image, kMagic, payload);
}

std::optional<CampaignRecord> CampaignRecord::ReadFrom(std::span<const uint8_t> image, size_t headSize) {
    const auto payload = SaveTrailer::FindBlock(image, headSize, kMagic);
    return payload ? Parse(*payload) : std::nullopt;
}

}  // namespace fl
