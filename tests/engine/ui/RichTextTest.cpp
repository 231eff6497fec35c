/*
 * Follows marked-up text through its two stages: RichText::Parse turns a string into runs of text,
 * sprites and line breaks, and TextLayout::Build turns those runs into textured quads inside a
 * box. Parser results are compared as short strings, while layout results are checked by counting
 * quads and comparing their edges, with y growing upwards. Expected sizes are mostly measured from
 * a simpler layout, so they don't depend on exact font metrics. The closing tests feed broken tags
 * and broken UTF-8 through the same path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/IconAtlas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace fl {
namespace {

// "text"@60% / "text"@40 / "text"#ff0000 / "text"+b, [sprite], and / for a line break.
std::string Describe(const std::vector<RichRun>& runs) {
    std::ostringstream out;
    for (size_t i = 0; i < runs.size(); ++i) {
        const RichRun& r = runs[i];
        if (i) out << ' ';
        // A line break skips the style suffixes, so any size or colour active at that point
        // doesn't show in the expected strings.
        if (r.kind == RichRun::Kind::LineBreak) {
            out << '/';
            continue;
        }
        if (r.kind == RichRun::Kind::Sprite) {
            out << '[' << r.text << ']';
        } else {
            out << '"' << r.text << '"';
        }
        // Absolute sizes are tested first because the same field holds a font size in one case and
        // a factor in the other.
        if (r.sizeIsAbsolute)
            out << '@' << r.size;
        else if (r.size != 1.0f)
            out << '@' << std::lround(r.size * 100) << '%';
        if (r.color) {
            // Six hex digits and the closing zero need 7 bytes, which holds as long as the
            // channels are between 0 and 1.
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02x%02x%02x", static_cast<int>(std::lround(r.color->x * 255)),
                          static_cast<int>(std::lround(r.color->y * 255)),
                          static_cast<int>(std::lround(r.color->z * 255)));
            out << '#' << hex;
        }
        if (r.bold) out << "+b";
    }
    return out.str();
}

TEST(RichText, ParsesTheTagsTheGameUsesAndKeepsEverythingElseAsText) {
    struct Case {
        const char* text;
        const char* runs;
    };
    // Relative sizes multiply when nested, 50% of 50% being 25%, and a closing tag brings back the
    // enclosing value. A tag that is unknown or has a bad value stays in the text and joins its
    // neighbours in a single run. Closing tags are dropped even with nothing to close, which is
    // why a rejected colour leaves its opening tag visible but not its closing one.
    const Case cases[] = {
        {"<sprite name=\"RI_Coin\"> 12", "[RI_Coin] \" 12\""},
        {"buy <sprite name=\"RI_Wood\">10 <sprite name=\"RI_Stone\">5",
         "\"buy \" [RI_Wood] \"10 \" [RI_Stone] \"5\""},
        {"<sprite name=RI_HP>7", "[RI_HP] \"7\""},
        {"<sprite=\"RI_Attack\">", "[RI_Attack]"},
        {"<size=60%>lvl</size>\n3", "\"lvl\"@60% / \"3\""},
        {"<size=50%><size=50%>q</size>r</size>s", "\"q\"@25% \"r\"@50% \"s\""},
        {"<SIZE=40>big</size>", "\"big\"@40"},
        {"a<br>b<br/>c\n", "\"a\" / \"b\" / \"c\" /"},
        {"<color=#FF0000>red</color> plain", "\"red\"#ff0000 \" plain\""},
        {"<color=#0f0>g<color=#123456>h</color>i</color>", "\"g\"#00ff00 \"h\"#123456 \"i\"#00ff00"},
        {"<b>B</b>n", "\"B\"+b \"n\""},
        {"x <foo> y", "\"x <foo> y\""},
        {"1 < 2 and 3 > 2", "\"1 < 2 and 3 > 2\""},
        {"<size=abc>t", "\"<size=abc>t\""},
        {"<size=-5>t<size=0%>u", "\"<size=-5>t<size=0%>u\""},
        {"<color=#12345>bad</color>", "\"<color=#12345>bad\""},
        {"<sprite name=\"open>", "\"<sprite name=\"open>\""},
        {"<sprite name=\"\">", "\"<sprite name=\"\">\""},
        {"</size></color></b>tail", "\"tail\""},
        {"<<sprite name=\"a\">", "\"<\" [a]"},
        {"trailing <", "\"trailing <\""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(RichText::Parse(c.text)), c.runs) << c.text;
}

TEST(RichText, ParsesColours) {
    struct Case {
        const char* text;
        bool ok;
        glm::vec4 color;
    };
    // The leading # is required, followed by 3, 6 or 8 digits. In the short form a digit stands
    // for itself twice, so f means ff, or 255; the last pair of the long form is alpha, here 0x80
    // = 128.
    const Case cases[] = {{"#9A6B3F", true, {154 / 255.f, 107 / 255.f, 63 / 255.f, 1}},
                          {"#ffffff80", true, {1, 1, 1, 128 / 255.f}},
                          {"#f00", true, {1, 0, 0, 1}},
                          {"9A6B3F", false, {}},
                          {"#9A6B3", false, {}},
                          {"#GGGGGG", false, {}}};
    for (const Case& c : cases) {
        auto color = RichText::ParseColor(c.text);
        // This has to stop the test on a mismatch, because the loop below reads the colour without
        // checking that there is one.
        ASSERT_EQ(color.has_value(), c.ok) << c.text;
        if (c.ok) {
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR((*color)[i], c.color[i], 1e-5f) << c.text;
        }
    }
}

// Layout helpers: the fill quads drawn with a given texture, in order.
std::vector<TextLayout::Quad> QuadsWith(const TextLayout& layout,
                                        const std::shared_ptr<const Image>& texture) {
    std::vector<TextLayout::Quad> out;
    for (const auto& q : layout.Quads())
        if (layout.Textures()[q.texture] == texture) out.push_back(q);
    return out;
}

// The default box is far larger than the short samples, so its edges don't matter unless a test
// passes its own.
TextLayout Lay(const std::string& text, TextStyle style = {}, glm::vec2 box = {1000, 500}) {
    TextLayout layout;
    layout.Build(RichText::Parse(text), style, box, IconAtlas::Default().get());
    return layout;
}

TEST(TextLayout, SpritesSitInTheLineAtTheTextsSize) {
    TextStyle style;
    style.fontSize = 40;
    TextLayout layout = Lay("<sprite name=\"RI_Coin\"> 12", style);
    auto icons = QuadsWith(layout, IconAtlas::Default()->Find(IconAtlas::kCoin)->texture);
    auto glyphs = QuadsWith(layout, FontAtlas::Regular()->Texture());
    ASSERT_EQ(icons.size(), 1u);
    // Two quads for three characters: the space moves the pen forward but draws nothing.
    ASSERT_EQ(glyphs.size(), 2u);
    const auto& icon = icons[0];
    EXPECT_NEAR(icon.max.y - icon.min.y, 38.0f, 0.5f);  // 0.95 of the font size
    EXPECT_NEAR(icon.max.x - icon.min.x, 38.0f, 0.5f);  // square icon
    EXPECT_FLOAT_EQ(icon.min.x, 0.0f);
    EXPECT_GT(glyphs[0].min.x, icon.max.x);  // the space and the digits follow the icon
    // One unit of overlap is allowed between neighbouring glyph quads.
    EXPECT_GT(glyphs[1].min.x, glyphs[0].max.x - 1.0f);
    // The digits stand on the baseline; the icon dips a little below it and rises above them.
    EXPECT_LT(icon.min.y, glyphs[0].min.y);
    EXPECT_GT(icon.max.y, glyphs[0].max.y);
    EXPECT_EQ(layout.LineCount(), 1);
}

TEST(TextLayout, SizeTagsAndLineBreaksShapeTheLines) {
    TextStyle style;
    style.fontSize = 50;
    TextLayout plain = Lay("l", style);
    TextLayout label = Lay("<size=60%>lvl</size>\n3", style);
    auto glyphs = QuadsWith(label, FontAtlas::Regular()->Texture());
    ASSERT_EQ(glyphs.size(), 4u);
    ASSERT_EQ(plain.Quads().size(), 1u);
    // A lone l at full size serves as the ruler, so the 60% check needs no known glyph height.
    float fullL = plain.Quads()[0].max.y - plain.Quads()[0].min.y;
    EXPECT_NEAR(glyphs[0].max.y - glyphs[0].min.y, 0.6f * fullL, 0.5f);
    EXPECT_LT(glyphs[3].max.y, glyphs[0].min.y);  // the 3 is on the line below
    EXPECT_EQ(label.LineCount(), 2);

    EXPECT_EQ(Lay("a\nb<br>c").LineCount(), 3);
    EXPECT_EQ(Lay("a\n\nb").LineCount(), 3);
    // Both spellings of a line break must place the glyphs identically, not just give the same
    // line count.
    TextLayout a = Lay("a\nb"), b = Lay("a<br>b");
    ASSERT_EQ(a.Quads().size(), b.Quads().size());
    for (size_t i = 0; i < a.Quads().size(); ++i)
        EXPECT_EQ(a.Quads()[i].min, b.Quads()[i].min);
    // An empty second line still takes a line's height.
    EXPECT_NEAR(Lay("a\n\nb").ContentSize().y, 1.5f * Lay("a\nb").ContentSize().y, 0.5f);
}

TEST(TextLayout, UnknownTagsAndSpritesShowAsText) {
    // One quad for each visible character: x, the five of <foo>, and y.
    EXPECT_EQ(Lay("x<foo>y").Quads().size(), 7u);
    TextLayout layout = Lay("<sprite name=\"Nope\">5");
    EXPECT_EQ(layout.Quads().size(), 20u);  // "<sprite", "name=\"Nope\">" and "5"; the space draws nothing
    ASSERT_EQ(layout.MissingSprites().size(), 1u);
    EXPECT_EQ(layout.MissingSprites()[0], "Nope");
    // Without an icon atlas a sprite is reported as missing, just like an unknown name, and the
    // build still completes.
    TextLayout none;
    none.Build(RichText::Parse("<sprite name=\"RI_Coin\">"), {}, {100, 100}, nullptr);
    EXPECT_EQ(none.MissingSprites().size(), 1u);
}

TEST(TextLayout, WrapsAtSpacesAndAligns) {
    TextStyle style;
    style.fontSize = 40;
    float word = Lay("aaa", style).ContentSize().x;
    float two = Lay("aaa aaa", style).ContentSize().x;
    style.wrap = true;
    // The extra unit keeps rounding from pushing the second word down, while a third word can't
    // fit. The widest line then measures the same as two words alone, so the space at the break
    // adds no width.
    TextLayout wrapped = Lay("aaa aaa aaa", style, {two + 1, 500});
    EXPECT_EQ(wrapped.LineCount(), 2);
    EXPECT_NEAR(wrapped.ContentSize().x, two, 0.5f);
    // Twelve letters in a box exactly three letters wide make 12 / 3 = 4 lines, so a line that
    // just fills the box must count as fitting.
    EXPECT_EQ(Lay("aaaaaaaaaaaa", style, {word, 500}).LineCount(), 4);  // no space: broken anywhere
    style.wrap = false;
    EXPECT_EQ(Lay("aaa aaa aaa", style, {two + 1, 500}).LineCount(), 1);

    struct Case {
        glm::vec2 alignment;
        float left;
        float top;
    };
    TextLayout probe = Lay("aaa", style, {400, 200});
    float w = probe.ContentSize().x, h = probe.ContentSize().y;
    // Alignment (0, 1) is top-left and (1, 0) would be bottom-right. Moving down is negative, so
    // centring in a box 200 high shifts the text by -(200 - h) / 2.
    const Case cases[] = {{{0, 1}, 0, 0},
                          {{1, 1}, 400 - w, 0},
                          {{0.5f, 0.5f}, (400 - w) / 2, -(200 - h) / 2},
                          {{0, 0}, 0, -(200 - h)}};
    // Comparing shifts from the first layout cancels the gap between a glyph's quad and the start
    // of its line. It relies on the default alignment being top-left.
    float firstLeft = probe.Quads()[0].min.x, firstTop = probe.Quads()[0].max.y;
    for (const Case& c : cases) {
        style.alignment = c.alignment;
        TextLayout l = Lay("aaa", style, {400, 200});
        EXPECT_NEAR(l.Quads()[0].min.x - firstLeft, c.left, 1e-3f) << c.alignment.x << "," << c.alignment.y;
        EXPECT_NEAR(l.Quads()[0].max.y - firstTop, c.top, 1e-3f) << c.alignment.x << "," << c.alignment.y;
    }
}

TEST(TextLayout, OutlinesGoUnderEveryLetter) {
    TextStyle style;
    style.outline = true;
    TextLayout layout = Lay("AB", style);
    // Two rims and then two letters. With the rims drawn first, the rim of B can't cover part of
    // A.
    ASSERT_EQ(layout.Quads().size(), 4u);
    EXPECT_LT(layout.Quads()[0].color.x, 0.2f);  // dark rims first
    EXPECT_LT(layout.Quads()[1].color.x, 0.2f);
    EXPECT_FLOAT_EQ(layout.Quads()[2].color.x, 1.0f);
    EXPECT_LT(layout.Quads()[0].min.x, layout.Quads()[2].min.x);  // each rim is larger than its letter
    EXPECT_GT(layout.Quads()[0].max.y, layout.Quads()[2].max.y);
}

TEST(TextLayout, MalformedTextNeverBreaksTheLayout) {
    // The pieces include halves of tags and cut-off UTF-8 sequences, so random joins make both
    // whole and broken markup. Repeated <size=1000%> multiplies the size by ten at every level,
    // which pushes towards float overflow.
    const char* pieces[] = {"<",    ">",  "sprite name=\"", "size=",        "%",        "\"",      "</size>",
                            "<br>", "\n", "\xc3\xa9",       "\xff",         "\xe2\x82", "color=#", "RI_Coin",
                            "a",    " ",  "<size=1000%>",   "<size=0.001>", "<b>",      "0"};
    // The fixed seed gives the same texts on every run with a given standard library, so a failure
    // can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), length(0, 40);
    TextStyle style;
    style.wrap = true;
    style.outline = true;
    for (int n = 0; n < 300; ++n) {
        std::string text;
        // The length is drawn once, before the loop, and can be 0, so empty text is covered too.
        for (size_t k = length(random); k > 0; --k)
            text += pieces[pick(random)];
        TextLayout layout = Lay(text, style, {300, 100});
        for (const auto& q : layout.Quads()) {
            ASSERT_TRUE(std::isfinite(q.min.x) && std::isfinite(q.min.y) && std::isfinite(q.max.x) &&
                        std::isfinite(q.max.y))
                << text;
            // An index past the list would make whoever draws the quads read beyond the textures.
            ASSERT_LT(q.texture, layout.Textures().size());
        }
    }
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    std::vector<uint32_t> out;
    TextLayout::DecodeUtf8("a\xc3\xa9\xe2\x82\xac\xff\xe2\x82", out);
    // The bytes e2 82 ac combine as 0x2000 + 0x80 + 0x2C = 0x20AC. The stray ff gives one
    // replacement character, and the cut-off pair at the end gives one for each of its two bytes.
    EXPECT_EQ(out, (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0xFFFD, 0xFFFD, 0xFFFD}));
}

}  // namespace
}  // namespace fl
