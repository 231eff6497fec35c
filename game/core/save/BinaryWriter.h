#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace fl {

// Builds a save image in memory: little-endian integers, one-byte bools, strings as a 7-bit-group
// varint byte count followed by the bytes.
class BinaryWriter {
  public:
    void WriteInt32(int32_t value);
    void WriteInt64(uint64_t bits);
    void WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }
    void WriteString(std::string_view utf8);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

}  // namespace fl
