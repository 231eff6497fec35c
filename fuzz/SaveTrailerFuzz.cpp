// The part of the save after its fixed layout: any bytes there either read, are of another kind, or
// are damage said as such; never a crash. What reads writes back to bytes that read the same. An input
// whose first byte is odd is taken as a payload and framed as the game frames it (a sound length and
// checksum), so the payload's own reader is fuzzed too; an even one is the raw bytes after LevelTime.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "game/core/save/PlayerData.h"
#include "game/core/save/SaveTrailer.h"

namespace {
using fl::SaveTrailer;

std::vector<uint8_t> Head() {
    fl::PlayerData d = fl::PlayerData::GetNewSave();
    d.RateUsLastTime = d.LastSavedTime = fl::DateTime{638000000000000000, fl::DateTime::Kind::Utc};
    return d.GetBinaryData();
}

void PutInt32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The game's frame round a payload: magic, length, payload, checksum of all before it.
std::vector<uint8_t> Framed(const std::vector<uint8_t>& head, std::span<const uint8_t> payload) {
    std::vector<uint8_t> image = head;
    image.insert(image.end(), std::begin(SaveTrailer::kMagic), std::end(SaveTrailer::kMagic));
    PutInt32(image, static_cast<uint32_t>(payload.size()));
    image.insert(image.end(), payload.begin(), payload.end());
    PutInt32(image, SaveTrailer::Checksum(image));
    return std::vector<uint8_t>(image.begin() + static_cast<std::ptrdiff_t>(head.size()), image.end());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> head = Head();
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    const std::vector<uint8_t> tail =
        (data[0] & 1) ? Framed(head, rest) : std::vector<uint8_t>(rest.begin(), rest.end());

    std::string damage;
    const auto contents = SaveTrailer::Read(head, tail, &damage);
    if (contents && !damage.empty()) std::abort();  // read and damaged at once
    // Ours (the magic or the start of it) is read or called damaged; anything else is left alone.
    const bool ours =
        !tail.empty() &&
        std::equal(tail.begin(), tail.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(tail.size(), 4)),
                   SaveTrailer::kMagic);
    if (ours != (contents.has_value() || !damage.empty())) std::abort();
    if (!contents) return 0;

    // The whole save reads the same trailer, and says the same damage.
    std::vector<uint8_t> whole = head;
    whole.insert(whole.end(), tail.begin(), tail.end());
    const auto record = fl::PlayerData::ProcessPlayerData(whole);
    if (!record || record->UnlockedRegions != contents->UnlockedRegions || !record->TrailerDamage.empty())
        std::abort();
    if (contents->Empty()) return 0;
    std::vector<uint8_t> image = head;
    SaveTrailer::Append(image, *contents);
    std::string again;
    const auto reread = SaveTrailer::Read(head, std::span(image).subspan(head.size()), &again);
    if (!reread || !again.empty() || reread->UnlockedRegions != contents->UnlockedRegions) std::abort();
    return 0;
}
