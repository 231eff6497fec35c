/*
 * Pins down the packed 64-bit form, the ISO text and the clock reading of DateTime, whose ticks
 * count from the start of year 1.
 */
#include "game/core/save/DateTime.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

// The kind takes the top two bits (Unspecified 0, Utc 1, Local 2) and the ticks the low 62, so
// 12345 ticks of Local pack to (2 << 62) | 12345.
TEST(DateTimeTest, BinaryFormCarriesTicksAndKind) {
    struct Case {
        DateTime time;
        uint64_t bits;
    };
    const Case cases[] = {
        {{0, DateTime::Kind::Utc}, uint64_t{1} << 62},
        {{DateTime::MaxTicks, DateTime::Kind::Utc}, (uint64_t{1} << 62) | DateTime::MaxTicks},
        {{12345, DateTime::Kind::Unspecified}, 12345},
        {{12345, DateTime::Kind::Local}, (uint64_t{2} << 62) | 12345},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.time.ToBinary(), c.bits);
        DateTime back;
        ASSERT_TRUE(DateTime::FromBinary(c.bits, back));
        EXPECT_EQ(back, c.time);
    }
    DateTime unused;
    // One tick past the calendar's end and the unassigned kind 3 are both refused through the
    // return value.
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MaxTicks + 1, unused));
    EXPECT_FALSE(DateTime::FromBinary(uint64_t{3} << 62, unused));
}

TEST(DateTimeTest, IsoTextFollowsTheCalendar) {
    const int64_t day = DateTime::TicksPerSecond * 86400;
    struct Case {
        int64_t ticks;
        const char* text;
    };
    // 45296 seconds are 12 * 3600 + 34 * 60 + 56, and the one extra tick shows up as the last of
    // seven decimals.
    const Case cases[] = {
        {0, "0001-01-01T00:00:00.0000000Z"},
        {DateTime::UnixEpochTicks, "1970-01-01T00:00:00.0000000Z"},
        // 2024-02-29 is day 19782 after the Unix epoch; a leap day catches a wrong month table.
        {DateTime::UnixEpochTicks + 19782 * day + 45296 * DateTime::TicksPerSecond + 1,
         "2024-02-29T12:34:56.0000001Z"},
        {DateTime::MaxTicks, "9999-12-31T23:59:59.9999999Z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ((DateTime{c.ticks, DateTime::Kind::Utc}.ToIsoString()), c.text);
    // Only a Utc time may end in Z; a Local one carries no suffix.
    EXPECT_EQ((DateTime{0, DateTime::Kind::Local}.ToIsoString()), "0001-01-01T00:00:00.0000000");
}

TEST(DateTimeTest, NowIsUtcAndAfterTheUnixEpoch) {
    const DateTime now = DateTime::UtcNow();
    EXPECT_EQ(now.TimeKind, DateTime::Kind::Utc);
    // 50 * 365 days after 1970 falls in December 2019, so the machine's clock must be later than
    // that.
    EXPECT_GT(now.Ticks, DateTime::UnixEpochTicks + int64_t{50} * 365 * 86400 * DateTime::TicksPerSecond);
}

}  // namespace
}  // namespace fl
