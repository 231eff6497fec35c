/*
 * Feeds text straight to BalanceTable and checks the rows, cells and numbers that come out. Parse
 * drops the header and blank lines, splits the rest at commas, then trims and unescapes each cell.
 * ParseInt and ParseDecimal turn a cell into a number in a separate step that can refuse it.
 */
#include "game/core/balance/BalanceTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fl {
namespace {

using Cells = std::vector<std::string>;

TEST(BalanceTableTest, SkipsTheHeaderAndEmptyLinesAndKeepsFileLineNumbers) {
    const auto rows = BalanceTable::Parse("Anything at all\n\nA,1\n   \nB,2,extra\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[0].cells, (Cells{"A", "1"}));
    EXPECT_EQ(rows[1].line, 5);
    EXPECT_EQ(rows[1].cells, (Cells{"B", "2", "extra"}));
}

// The carriage return must vanish in two places: a line holding nothing else counts as empty, and
// "2 \r" trims down to "2".
TEST(BalanceTableTest, CrLfTablesReadLikeLfTables) {
    const char* lf = "Name,Level\nBarracks,1\n\nArchery, 2 \n";
    const char* crlf = "Name,Level\r\nBarracks,1\r\n\r\nArchery, 2 \r\n";
    const auto a = BalanceTable::Parse(lf);
    const auto b = BalanceTable::Parse(crlf);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].cells, b[i].cells);
        EXPECT_EQ(a[i].line, b[i].line);
    }
    EXPECT_EQ(b[1].cells, (Cells{"Archery", "2"}));
}

TEST(BalanceTableTest, CellsAreTrimmedThenUnescaped) {
    struct Case {
        const char* cell;
        const char* expected;
    };
    const Case cases[] = {
        {"  padded\t", "padded"},
        {"[comma]", ","},
        {"one[comma] two", "one, two"},
        {"a[newline]b", "a\nb"},
        {"[quotes]Hi[quotes]", "\"Hi\""},
        {" end[newline] ", "end\n"},     // the line feed comes after trimming, so it stays
        {"[com[comma]ma]", "[com,ma]"},  // a replacement is not scanned again
        {"[Comma]", "[Comma]"},
    };
    for (const Case& c : cases) {
        // Each case is the only cell of its row. A [comma] yields a comma inside that cell and no
        // second cell, so splitting has to come before unescaping.
        const auto rows = BalanceTable::Parse(std::string("h\n") + c.cell + "\n");
        ASSERT_EQ(rows.size(), 1u) << c.cell;
        EXPECT_EQ(rows[0].cells, (Cells{c.expected})) << c.cell;
    }
}

TEST(BalanceTableTest, NumbersParseInTheCultureFreeFormOnly) {
    struct IntCase {
        const char* text;
        bool ok;
        int value;
    };
    const IntCase ints[] = {{"12", true, 12},   {"+7", true, 7},
                            {"-3", true, -3},   {"0", true, 0},
                            {"1.5", false, 0},  {"", false, 0},
                            {"abc", false, 0},  {"12abc", false, 0},
                            {"+-1", false, 0},  {"99999999999", false, 0},
                            {"1 000", false, 0}};
    for (const IntCase& c : ints) {
        // The marker value shows that a failed parse leaves the caller's variable untouched.
        // 99999999999 is refused because it does not fit an int, not cut down to one.
        int value = -999;
        EXPECT_EQ(BalanceTable::ParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -999) << c.text;
    }
    struct DecimalCase {
        const char* text;
        bool ok;
        float value;
    };
    const DecimalCase decimals[] = {{"1.25", true, 1.25f}, {"2", true, 2.0f},    {"-0.5", true, -0.5f},
                                    {"+1.5", true, 1.5f},  {"1e2", true, 100.f}, {"1,25", false, 0},
                                    {"nan", false, 0},     {"inf", false, 0},    {"", false, 0},
                                    {"1.2.3", false, 0}};
    // An exponent is accepted, so 1e2 gives 100, but nan and inf are refused although common C
    // parsers take them. Text left over after a number also fails, as in 1.2.3.
    for (const DecimalCase& c : decimals) {
        float value = -999;
        EXPECT_EQ(BalanceTable::ParseDecimal(c.text, value), c.ok) << c.text;
        EXPECT_FLOAT_EQ(value, c.ok ? c.value : -999.0f) << c.text;
    }
}

}  // namespace
}  // namespace fl
