/*
 * Appends values to a growing byte vector in the layout BinaryReader decodes, so a change to
 * either side needs the same change in the other.
 */
#include "game/core/save/BinaryWriter.h"

namespace fl {

void BinaryWriter::WriteInt32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void BinaryWriter::WriteInt64(uint64_t bits) {
    for (int i = 0; i < 8; ++i)
        bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void BinaryWriter::WriteString(std::string_view utf8) {
    auto length = static_cast<uint32_t>(utf8.size());
    // The high bit marks that another group follows: length 300 is written as AC 02.
    while (length >= 0x80) {
        bytes_.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(length));
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
}

}  // namespace fl
