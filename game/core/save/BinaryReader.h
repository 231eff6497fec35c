#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace fl {

// Reads the primitives BinaryWriter writes from a byte image. It never reads past the end: the first
// failure is remembered with its offset, and every read after it answers zero.
class BinaryReader {
  public:
    explicit BinaryReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    int32_t ReadInt32();
    uint64_t ReadInt64();
    bool ReadBool();
    std::string ReadString();
    // A record count: fails unless it is non-negative and that many records of at least
    // `minRecordSize` bytes fit in what is left, so a damaged count never makes us allocate.
    int32_t ReadCount(size_t minRecordSize);
    void Fail(const std::string& what);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }  // "what at byte N"
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }

  private:
    bool Take(size_t count, const char* what);
    uint64_t ReadLittleEndian(size_t size, const char* what);

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    std::string error_;
};

}  // namespace fl
