/*
 * Decodes little-endian numbers, flags and strings from a byte span. Each read goes through Take,
 * which checks the bytes left before the position moves. Failures are sticky, so a caller can read
 * a whole series of fields and check Ok() once at the end.
 */
#include "game/core/save/BinaryReader.h"

namespace fl {

bool BinaryReader::Take(size_t count, const char* what) {
    if (!Ok()) return false;
    if (Remaining() < count) {
        Fail(std::string("file ends inside ") + what);
        return false;
    }
    return true;
}

void BinaryReader::Fail(const std::string& what) {
    // Only the first failure is kept, since later ones are mere consequences of it.
    if (Ok()) error_ = what + " at byte " + std::to_string(position_);
}

uint64_t BinaryReader::ReadLittleEndian(size_t size, const char* what) {
    if (!Take(size, what)) return 0;
    uint64_t bits = 0;
    // The lowest byte comes first: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300.
    for (size_t i = 0; i < size; ++i)
        bits |= static_cast<uint64_t>(bytes_[position_ + i]) << (8 * i);
    position_ += size;
    return bits;
}

int32_t BinaryReader::ReadInt32() {
    return static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(4, "a 32-bit number")));
}

uint64_t BinaryReader::ReadInt64() {
    return ReadLittleEndian(8, "a 64-bit number");
}

bool BinaryReader::ReadBool() {
    if (!Take(1, "a flag")) return false;
    return bytes_[position_++] != 0;
}

std::string BinaryReader::ReadString() {
    // The byte count: at most five 7-bit groups, and it must fit a non-negative 32-bit number.
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (!Take(1, "a string length")) return {};
        const uint8_t b = bytes_[position_];
        // The fifth group starts at bit 28, leaving three bits below the sign bit, so 0x07 is the
        // largest value. The test also refuses a continuation bit there, which bounds the loop.
        if (shift == 28 && b > 0x07) {
            Fail("string length is out of range");
            return {};
        }
        ++position_;
        length |= static_cast<uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    if (!Take(length, "a string")) return {};
    std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
    position_ += length;
    return text;
}

int32_t BinaryReader::ReadCount(size_t minRecordSize) {
    const size_t at = position_;
    const int32_t count = ReadInt32();
    if (!Ok()) return 0;
    // Dividing avoids the overflow a multiplication could have: with 40 bytes left and 8-byte
    // records, at most 5 are accepted. minRecordSize must not be zero.
    if (count < 0 || static_cast<size_t>(count) > Remaining() / minRecordSize) {
        // Going back makes the error name the offset of the count itself; the message then
        // subtracts its 4 bytes again.
        position_ = at;
        Fail("record count " + std::to_string(count) + " does not fit the " +
             std::to_string(Remaining() - 4) + " bytes left");
        return 0;
    }
    return count;
}

}  // namespace fl
