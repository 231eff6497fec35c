/*
 * Converts between the clock, the packed 64-bit form and ISO text. Ticks take the low 62 bits and
 * the kind the top two, so ToBinary and FromBinary mirror each other. ToIsoString does its
 * calendar arithmetic in integers, without the system's time zone or locale.
 */
#include "game/core/save/DateTime.h"

#include <chrono>
#include <cstdio>

namespace fl {

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    // Ticks are 100 nanoseconds long, hence the division by 100 below.
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime{UnixEpochTicks + since / 100, Kind::Utc};
}

uint64_t DateTime::ToBinary() const {
    return (static_cast<uint64_t>(Ticks) & ((uint64_t{1} << 62) - 1)) |
           (static_cast<uint64_t>(TimeKind) << 62);
}

bool DateTime::FromBinary(uint64_t bits, DateTime& out) {
    const auto ticks = static_cast<int64_t>(bits & ((uint64_t{1} << 62) - 1));
    const auto kind = static_cast<uint8_t>(bits >> 62);
    // Two bits can hold 3, which is no Kind, so it is refused; out is left unchanged on failure.
    if (ticks > MaxTicks || kind > 2) return false;
    out = DateTime{ticks, static_cast<Kind>(kind)};
    return true;
}

std::string DateTime::ToIsoString() const {
    // Civil date from a day count (days since 0001-01-01, proleptic Gregorian).
    const int64_t ticksPerDay = TicksPerSecond * 86400;
    int64_t days = Ticks / ticksPerDay;
    const int64_t rest = Ticks % ticksPerDay;
    // Shift to the era arithmetic of days since 0000-03-01.
    days += 306;
    // The calendar repeats every 400 years, or 146097 days. Years here begin in March, which puts
    // the leap day at the end. For 1970-01-01 the shifted count is 719468, giving era 4 and day
    // 135080 within it.
    const int64_t era = days / 146097;
    const int64_t doe = days - era * 146097;
    // The corrections take out leap days before dividing by 365: (135080 - 92 + 3 - 0) / 365 =
    // 369, so the March-based year is 1969.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t year = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Five months from March span 153 days. Day 306 of the year gives mp 10 and day 1, which is 1
    // January.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so 1969 becomes 1970.
    if (month <= 2) ++year;
    const int64_t seconds = rest / TicksPerSecond;
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%07lld%s",
                  static_cast<long long>(year), static_cast<long long>(month), static_cast<long long>(day),
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60), static_cast<long long>(rest % TicksPerSecond),
                  TimeKind == Kind::Utc ? "Z" : "");
    return text;
}

}  // namespace fl
