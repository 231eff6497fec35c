// The save file: any bytes either parse or are refused, and whatever parses writes back to an image
// that parses to the same record.
#include <cstdlib>
#include <span>

#include "game/core/save/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fl::PlayerData;
    std::string error;
    const auto record = PlayerData::ProcessPlayerData(std::span<const uint8_t>(data, size), &error);
    if (!record) return 0;
    const std::vector<uint8_t> image = record->GetBinaryData();
    const auto again = PlayerData::ProcessPlayerData(image, &error);
    if (!again || again->GetBinaryData() != image)
        std::abort();  // a record that does not survive its own save
    return 0;
}
