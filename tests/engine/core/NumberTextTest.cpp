/*
 * Checks number conversion in both directions: a table of accepted and refused spellings goes
 * through Parse for double and for float, then a range of floats goes out through Shortest and
 * must come back unchanged.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace fl {
namespace {

// The same answers as std::from_chars, which the desktop build read with before.
TEST(NumberTextTest, ReadsWhatFromCharsReads) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5}, {"-2", true, -2.0},  {"3e4", true, 3e4}, {".25", true, 0.25},
        {"7.", true, 7.0},  {"0", true, 0.0},    {"", false, 0},     {"+1", false, 0},
        {" 1", false, 0},   {"1 ", false, 0},    {"0x10", false, 0}, {"1.5.2", false, 0},
        {"abc", false, 0},  {"1e999", false, 0}, {"-", false, 0},    {"\t2", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects -99, so a refused text that still wrote to the output would show up in
        // the check below.
        double d = -99;
        EXPECT_EQ(NumberText::Parse(c.text, d), c.read) << c.text;
        if (c.read) {
            EXPECT_DOUBLE_EQ(d, c.value) << c.text;
        }
        float f = -99;
        EXPECT_EQ(NumberText::Parse(c.text, f), c.read) << c.text;
        if (c.read) {
            EXPECT_FLOAT_EQ(f, static_cast<float>(c.value)) << c.text;
        } else {
            EXPECT_EQ(d, -99) << "a refused text leaves the number as it was: " << c.text;
        }
    }
    float f = 0;
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38; the table's 1e999
    // is too large for both.
    EXPECT_FALSE(NumberText::Parse("1e39", f)) << "past a float's range";
    EXPECT_TRUE(NumberText::Parse(std::string_view("12345", 2), f));
    EXPECT_EQ(f, 12.0f) << "only the view's characters are read";
}

TEST(NumberTextTest, ShortestReadsBackExactly) {
    for (float v : {0.0f, 1.0f, -2.5f, 0.1f, 1.0f / 3.0f, 123456.78f, 1e-7f, 3.4e38f, 16.66666f}) {
        const std::string text = NumberText::Shortest(v);
        float back = 0;
        ASSERT_TRUE(NumberText::Parse(text, back)) << text;
        // The comparison is exact because Shortest must keep enough digits for the very same float
        // to come back.
        EXPECT_EQ(back, v) << text;
    }
    EXPECT_EQ(NumberText::Shortest(0.5f), "0.5");
    EXPECT_EQ(NumberText::Shortest(120.0f), "120");
}

}  // namespace
}  // namespace fl
