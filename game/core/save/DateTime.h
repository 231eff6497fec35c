#pragma once
#include <cstdint>
#include <string>

namespace fl {

// A point in time as the save file stores it: 100-nanosecond ticks since 0001-01-01 00:00:00 in
// bits 0-61 and the kind (01 = UTC) in bits 62-63.
struct DateTime {
    enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621355968000000000;
    static constexpr int64_t TicksPerSecond = 10000000;

    int64_t Ticks = 0;
    Kind TimeKind = Kind::Utc;

    static DateTime UtcNow();
    uint64_t ToBinary() const;
    // False when the ticks lie outside the calendar (a damaged file).
    static bool FromBinary(uint64_t bits, DateTime& out);
    // "2026-12-22T18:51:57.1234567Z" (no "Z" unless UTC).
    std::string ToIsoString() const;

    bool operator==(const DateTime&) const = default;
};

}  // namespace fl
