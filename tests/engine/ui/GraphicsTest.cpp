/*
 * Checks UI drawing and its atlases by measuring data instead of comparing rendered pictures. The
 * widget tests build a small canvas, have the UI fill a draw list for a 540 by 960 screen, and
 * examine its triangles, vertices, colours and batches. The atlas tests read icon and glyph pixels
 * straight from the texture's RGBA bytes, finding each cell through its UV rectangle. Canvas units
 * are twice as fine as pixels here, so a length of 200 units is drawn as 100 pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "support/LogCapture.h"
#include "support/UiTestRig.h"

namespace fl {
namespace {

// Adds up the triangles' areas in square pixels. The absolute value makes winding irrelevant, and
// it also means overlapping or folded triangles add area instead of cancelling out, which the
// slicing test relies on.
float Area(const DrawList2D& list) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        glm::vec2 a = list.vertices[list.indices[i]].position,
                  b = list.vertices[list.indices[i + 1]].position,
                  c = list.vertices[list.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Averages the triangles' centres weighted by area, so the way a shape is cut into triangles
// doesn't shift the result. A list without area gives (0, 0) instead of a division by zero.
glm::vec2 Centroid(const DrawList2D& list) {
    glm::vec2 sum(0.0f);
    float total = 0.0f;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        glm::vec2 a = list.vertices[list.indices[i]].position,
                  b = list.vertices[list.indices[i + 1]].position,
                  c = list.vertices[list.indices[i + 2]].position;
        float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        sum += (a + b + c) / 3.0f * area;
        total += area;
    }
    return total > 0 ? sum / total : sum;
}

// A 200 × 200 unit image (100 × 100 pixels) centred on the screen at (270, 480).
struct ImageScene {
    // Members are initialised in the order they are declared, and each one below is made from
    // those before it, so the rig has to stay first.
    test::UiTestRig rig;
    RectTransform* canvas = rig.Canvas();
    RectTransform* rect = rig.Rect("Image", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
    UiImage* image = rect->gameObject()->AddComponent<UiImage>();
    // Starts from an empty list on each call, so the result holds only the image as it is set now.
    DrawList2D Draw() {
        DrawList2D list;
        rig.ui->BuildDrawList(list, {540, 960});
        return list;
    }
};

TEST(UiImage, FillAmountShowsItsShareOfTheRectangle) {
    struct Case {
        UiImage::FillMethod method;
        int origin;
        float amount;
        float area;      // of 10000 pixels
        glm::vec2 side;  // where the shown part lies from the centre (sign only)
    };
    using M = UiImage::FillMethod;
    // A horizontal 0.3 is a strip 30 pixels wide and 100 high, 3000 in area. The radial amounts
    // are multiples of an eighth because a square's area follows the angle exactly only at steps
    // of 45 degrees: an eighth is a triangle with two sides of 50, 1250 in area.
    const Case cases[] = {
        {M::Horizontal, 0, 0.3f, 3000, {-1, 0}},   {M::Horizontal, 1, 0.3f, 3000, {1, 0}},
        {M::Vertical, 0, 0.25f, 2500, {0, -1}},    {M::Vertical, 1, 0.25f, 2500, {0, 1}},
        {M::Horizontal, 0, 0.0f, 0, {0, 0}},       {M::Horizontal, 0, 1.0f, 10000, {0, 0}},
        {M::Radial360, 0, 0.125f, 1250, {-1, -1}}, {M::Radial360, 0, 0.25f, 2500, {-1, -1}},
        {M::Radial360, 2, 0.25f, 2500, {1, 1}},    {M::Radial360, 0, 0.5f, 5000, {-1, 0}},
        {M::Radial360, 1, 0.5f, 5000, {0, -1}},    {M::Radial360, 0, 0.875f, 8750, {0, 0}},
        {M::Radial360, 3, 1.0f, 10000, {0, 0}},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps the settings of one fill from reaching the next.
        ImageScene s;
        s.image->SetType(UiImage::Type::Filled);
        s.image->SetFillMethod(c.method);
        s.image->SetFillOrigin(c.origin);
        s.image->SetFillAmount(c.amount);
        DrawList2D list = s.Draw();
        std::string what = std::to_string(static_cast<int>(c.method)) + " origin " +
                           std::to_string(c.origin) + " amount " + std::to_string(c.amount);
        EXPECT_NEAR(Area(list), c.area, 1.0f) << what;
        // An amount of 0 draws nothing, so there is no centre to look at.
        if (c.area == 0) continue;
        glm::vec2 off = Centroid(list) - glm::vec2(270, 480);
        for (int axis = 0; axis < 2; ++axis) {
            // A side of 0 makes no demand on that axis. The others need the centre to lie more
            // than a pixel off the middle, so rounding can't pass for a direction.
            if (c.side[axis] > 0) {
                EXPECT_GT(off[axis], 1.0f) << what;
            } else if (c.side[axis] < 0) {
                EXPECT_LT(off[axis], -1.0f) << what;
            }
        }
    }
}

TEST(UiImage, FillAmountIsKeptWithinZeroAndOne) {
    ImageScene s;
    // NaN fails every comparison and would slip through a simple pair of limit checks, so it has
    // its own case and must come out as 0.
    const std::pair<float, float> cases[] = {
        {-0.5f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}, {0.4f, 0.4f}};
    for (auto [in, out] : cases) {
        s.image->SetFillAmount(in);
        EXPECT_EQ(s.image->FillAmount(), out) << in;
    }
}

TEST(UiImage, SlicedSpritesKeepTheirCorners) {
    ImageScene s;
    s.image->SetSprite(*IconAtlas::Default()->Find(IconAtlas::kRounded));
    s.image->SetType(UiImage::Type::Sliced);
    DrawList2D list = s.Draw();
    // Nine slices, each a quad of two triangles with six indices.
    ASSERT_EQ(list.indices.size(), 9u * 6u);
    // Corner slices are 14 units of the 200-unit rect: 7 pixels, whatever the rect's size.
    EXPECT_NEAR(list.vertices[1].position.x - list.vertices[0].position.x, 7.0f, 1e-3f);
    // The slices have to cover the whole 100 by 100 pixels with neither gaps nor overlaps.
    EXPECT_NEAR(Area(list), 10000.0f, 1.0f);
    s.image->SetBorderScale(2.0f);
    list = s.Draw();
    EXPECT_NEAR(list.vertices[1].position.x - list.vertices[0].position.x, 14.0f, 1e-3f);
    // A rect smaller than both borders shrinks them together instead of folding over.
    s.rect->SetSizeDelta({20, 20});
    list = s.Draw();
    // The rect is now 10 by 10 pixels, while two borders at double scale would want 28. Folded
    // slices would overlap and push the summed area above 100.
    EXPECT_NEAR(Area(list), 100.0f, 0.1f);
}

TEST(UiImage, CanvasGroupsFadeAndHideTheirChildren) {
    ImageScene s;
    s.image->SetColor({1, 1, 1, 0.8f});
    auto* group = s.canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    DrawList2D list = s.Draw();
    ASSERT_FALSE(list.Empty());
    // The group's alpha multiplies the image's own: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(list.vertices[0].color.w, 0.4f);
    group->SetAlpha(0.0f);
    // At alpha 0 the image is left out of the list altogether, not drawn with clear vertices.
    EXPECT_TRUE(s.Draw().Empty());
    EXPECT_TRUE(s.rig.ui->IsOverUi({270, 480}));  // invisible but still blocking, like any group
}

TEST(UiText, DrawsItsLayoutAndReportsAnUnknownSpriteOnce) {
    test::UiTestRig rig;
    RectTransform* canvas = rig.Canvas();
    RectTransform* rect = rig.Rect("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 100});
    auto* text = rect->gameObject()->AddComponent<UiText>();
    text->SetFontSize(50);
    text->SetText("<sprite name=\"RI_Coin\"> 25");
    DrawList2D list;
    rig.ui->BuildDrawList(list, {540, 960});
    // Three quads: the icon, the 2 and the 5. The space takes up room but draws nothing.
    EXPECT_EQ(list.indices.size(), 3u * 6u);
    EXPECT_EQ(list.batches.size(), 2u);          // the icon atlas, then the font
    EXPECT_FALSE(rig.ui->IsOverUi({270, 480}));  // labels let touches through

    test::LogCapture log;
    text->SetText("<sprite name=\"RI_Missing\">1");
    // The label is drawn in several frames and then given a second text with the same unknown
    // sprite, yet one warning is allowed in total. Otherwise a single wrong name would fill the
    // log frame after frame.
    for (int i = 0; i < 3; ++i) {
        list.Clear();
        rig.ui->BuildDrawList(list, {540, 960});
    }
    text->SetText("again <sprite name=\"RI_Missing\">");
    list.Clear();
    rig.ui->BuildDrawList(list, {540, 960});
    EXPECT_EQ(log.Count(Log::Level::Warning), 1u);
    EXPECT_TRUE(log.Contains("RI_Missing"));
    // The warning names the object as well as the sprite, so the label at fault can be found.
    EXPECT_TRUE(log.Contains("Label"));
    EXPECT_GT(text->PreferredSize().x, 0.0f);
}

TEST(IconAtlas, HasEveryIconTheGameNamesInItsColours) {
    auto atlas = IconAtlas::Default();
    struct Case {
        const char* name;
        glm::vec3 color;  // the icon's main colour
    };
    const Case cases[] = {{IconAtlas::kWood, {0x9A, 0x6B, 0x3F}},   {IconAtlas::kCoin, {0xF2, 0xC2, 0x30}},
                          {IconAtlas::kStone, {0x9B, 0xA3, 0xAB}},  {IconAtlas::kIron, {0x6F, 0x8E, 0xA8}},
                          {IconAtlas::kHealth, {0xE0, 0x48, 0x48}}, {IconAtlas::kAttack, {0xDD, 0xE3, 0xEA}},
                          {IconAtlas::kTime, {0xF4, 0xF1, 0xE8}},   {IconAtlas::kLost, {0x8A, 0x91, 0x99}}};
    for (const Case& c : cases) {
        const Sprite* s = atlas->Find(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        const Image& img = *s->texture;
        // UVs are fractions of the texture. Adding 0.5 before the cut to integers rounds to the
        // nearest texel, so a tiny float error can't move the cell by one.
        glm::ivec2 at(s->uvMin * glm::vec2(img.width, img.height) + 0.5f);
        glm::ivec2 size(s->size);
        auto pixel = [&](int x, int y) {
            const uint8_t* p = &img.rgba[static_cast<size_t>(((at.y + y) * img.width + at.x + x) * 4)];
            return glm::ivec4(p[0], p[1], p[2], p[3]);
        };
        EXPECT_EQ(pixel(0, 0).w, 0) << c.name << ": corners are clear";
        int opaque = 0, dark = 0, main = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                glm::ivec4 p = pixel(x, y);
                // Only nearly opaque pixels count, which keeps the soft edge out of the colour
                // statistics.
                if (p.w < 250) continue;
                ++opaque;
                // The three channels sum to less than 150, an average below 50 of 255.
                if (p.x + p.y + p.z < 150) ++dark;
                // Distance in RGB on the 0 to 255 scale; within 12 passes as the icon's main
                // colour, allowing for slight shading.
                if (glm::length(glm::vec3(p) - c.color) < 12.0f) ++main;
            }
        EXPECT_GT(opaque, size.x * size.y / 5) << c.name << ": a bold silhouette";
        EXPECT_GT(dark, 0) << c.name << ": a dark rim";
        EXPECT_GT(main, opaque / 5) << c.name << ": mostly its own colour";
    }
    EXPECT_NE(atlas->Find(IconAtlas::kWhite), nullptr);
    EXPECT_EQ(atlas->Find("RI_Nothing"), nullptr);
}

TEST(IconAtlas, KnowsEveryIconTheShippedResourcesName) {
    std::ifstream in(DataFolder::ContentPath() / "resources.json");
    ASSERT_TRUE(in.good());
    nlohmann::json doc = nlohmann::json::parse(in);
    int named = 0;
    // The function has to call itself, which a lambda held in auto can't do by name, so it is kept
    // in a std::function and captured by reference.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            // Looks for an icon at any depth and takes strings only; a value of another type under
            // that key is just walked like the rest.
            if (auto icon = j.find("icon"); icon != j.end() && icon->is_string()) {
                ++named;
                EXPECT_NE(IconAtlas::Default()->Find(icon->get<std::string>()), nullptr) << *icon;
            }
            for (const auto& [key, value] : j.items())
                walk(value);
        } else if (j.is_array()) {
            for (const auto& value : j)
                walk(value);
        }
    };
    walk(doc);
    // Guards against an empty success: if the walk found no icon names, the checks inside it would
    // never run.
    EXPECT_GE(named, 4);
}

TEST(FontAtlas, BakesTheFacesAndRefusesBrokenFiles) {
    auto regular = FontAtlas::Regular(), bold = FontAtlas::Bold();
    ASSERT_FALSE(regular->IsBlank());
    ASSERT_FALSE(bold->IsBlank());
    const Glyph* a = regular->Find('A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->size.y, 30.0f);
    EXPECT_GT(bold->Advance('A'), 0.0f);
    EXPECT_GT(bold->Find('l')->size.x, regular->Find('l')->size.x);  // bold strokes are wider
    // Compares pointers: a character that wasn't baked gets the very glyph of the question mark,
    // not a null.
    EXPECT_EQ(regular->Find(0x4E2D), regular->Find('?'));            // outside the baked set
    // A and V slant into each other, so the pair is drawn closer together than the advances alone
    // would place it.
    EXPECT_LT(regular->Kerning('A', 'V'), 0.0f);

    // The glyph's bitmap really holds the letter.
    const Image& img = *regular->Texture();
    int covered = 0;
    // Walks the glyph's UV rectangle in texels and counts those whose alpha, the fourth byte, is
    // above half. A glyph with proper metrics but an empty bitmap would fail here.
    for (int y = static_cast<int>(a->uvMin.y * img.height); y < static_cast<int>(a->uvMax.y * img.height);
         ++y)
        for (int x = static_cast<int>(a->uvMin.x * img.width); x < static_cast<int>(a->uvMax.x * img.width);
             ++x)
            covered += img.rgba[static_cast<size_t>((y * img.width + x) * 4 + 3)] > 128;
    EXPECT_GT(covered, 100);

    test::LogCapture log;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "frontline_font_test";
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before it is loaded.
    std::ofstream(dir / "not-a-font.ttf") << "hello";
    EXPECT_EQ(FontAtlas::Load(dir / "missing.ttf"), nullptr);
    EXPECT_EQ(FontAtlas::Load(dir / "not-a-font.ttf"), nullptr);
    // One error for each refused file, and each names its file.
    EXPECT_EQ(log.Count(Log::Level::Error), 2u);
    EXPECT_TRUE(log.Contains("missing.ttf"));
    EXPECT_TRUE(log.Contains("not-a-font.ttf"));
    std::filesystem::remove_all(dir);

    // A blank face still measures text so labels lay out.
    auto blank = FontAtlas::Blank();
    EXPECT_EQ(blank->Find('A'), nullptr);
    EXPECT_GT(blank->Advance('A'), 0.0f);
}

// An icon's outline as a colour-blind player sees it at 40 px: the cell's coverage averaged down to 40 ×
// 40 and cut at half, moved so that its centre of mass sits in the middle.
std::vector<bool> Silhouette40(const SpriteAtlas& atlas, const char* name) {
    constexpr int kOut = 40;
    const Sprite* s = atlas.Find(name);
    // ASSERT can't be used in a function that returns a value, so a missing icon is recorded as a
    // failure and an empty shape goes back to the caller.
    EXPECT_NE(s, nullptr) << name;
    if (!s) return std::vector<bool>(kOut * kOut, false);
    const Image& img = *s->texture;
    const glm::ivec2 at(s->uvMin * glm::vec2(img.width, img.height) + 0.5f);
    // Only the width is read: the cell is taken to be square.
    const int cell = static_cast<int>(s->size.x);
    std::vector<float> cover(kOut * kOut, 0.0f);
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
            // Integer division sorts source pixels into the 40 output columns and rows. The last
            // pixel, cell - 1, still lands in 39, so the index stays in range.
            const int ox = x * kOut / cell, oy = y * kOut / cell;
            cover[oy * kOut + ox] += img.rgba[img.Offset(at.x + x, at.y + y) + 3] / 255.0f;
        }
    // The average number of source pixels behind one output pixel, for example 4 for a cell of 80.
    // It turns the summed alpha into a coverage from 0 to 1.
    const float perCell = static_cast<float>(cell * cell) / (kOut * kOut);
    glm::vec2 mass(0.0f);
    int count = 0;
    for (int i = 0; i < kOut * kOut; ++i)
        if (cover[i] / perCell >= 0.5f) {
            mass += glm::vec2(i % kOut, i / kOut);
            ++count;
        }
    // Moves the centre of mass to (20, 20) in whole pixels, so that two like outlines can't pass
    // as different merely by sitting in different places. An empty shape has no centre and stays
    // unmoved, which also avoids dividing by zero.
    const glm::ivec2 shift =
        count ? glm::ivec2(glm::round(glm::vec2(kOut / 2.0f) - mass / float(count))) : glm::ivec2(0);
    std::vector<bool> out(kOut * kOut, false);
    for (int i = 0; i < kOut * kOut; ++i) {
        const int x = i % kOut + shift.x, y = i / kOut + shift.y;
        // Makes the same cut at half as above. Pixels that the shift pushes over the edge are
        // dropped.
        if (cover[i] / perCell >= 0.5f && x >= 0 && y >= 0 && x < kOut && y < kOut) out[y * kOut + x] = true;
    }
    return out;
}

TEST(IconAtlas, TheResourceIconsDifferByShapeAt40Pixels) {
    const auto atlas = IconAtlas::Default();
    const char* names[] = {IconAtlas::kWood, IconAtlas::kCoin, IconAtlas::kStone, IconAtlas::kIron};
    std::vector<std::vector<bool>> shapes;
    for (const char* name : names)
        shapes.push_back(Silhouette40(*atlas, name));
    for (size_t a = 0; a < shapes.size(); ++a)
        for (size_t b = a + 1; b < shapes.size(); ++b) {
            // Counts the pixels set in both shapes and those set in at least one. Their ratio is 1
            // for equal outlines and 0 for outlines that never meet: 600 shared of 1000 is 0.6 and
            // passes, 800 of 1000 is 0.8 and fails.
            int both = 0, either = 0;
            for (size_t i = 0; i < shapes[a].size(); ++i) {
                both += shapes[a][i] && shapes[b][i];
                either += shapes[a][i] || shapes[b][i];
            }
            // Two empty shapes would divide by zero below.
            ASSERT_GT(either, 0);
            // Outlines that share three quarters of their area read as one shape in two colours.
            const double overlap = static_cast<double>(both) / either;
            EXPECT_LT(overlap, 0.75) << names[a] << " and " << names[b] << " have nearly one outline";
            // Stores the measured overlap in the test report, so a pair drifting towards the limit
            // can be seen while the test still passes.
            RecordProperty(std::string(names[a]) + "~" + names[b], std::to_string(overlap));
        }
}

}  // namespace
}  // namespace fl
