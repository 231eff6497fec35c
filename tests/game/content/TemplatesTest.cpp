/*
 * Reads template settings from JSON and checks two results of each read: the settings handed back
 * and the problems gathered in a ContentReport. The shipped file must give no problems and a throw
 * arc that ends near the ground. Files written to a temporary folder then show that a bad value
 * costs only itself, and that an unusable file still yields the defaults.
 */
#include "game/content/Templates.h"

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

// True when one of the reported problems contains the fragment. Being a substring match, "expected
// a number" is also met by "expected a number above 0".
bool Has(const ContentReport& report, const std::string& fragment) {
    for (const std::string& p : report.Problems())
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(TemplatesTest, TheShippedFileReadsCleanAndItsArcLands) {
    ContentReport report;
    const TemplateSettings s = Templates::Read(DataFolder::ContentPath() / "templates.json", report);
    for (const auto& p : report.Problems())
        ADD_FAILURE() << p;
    const ResourceThrowSettings& arc = *s.ResourcePickup.Throw;
    EXPECT_GT(arc.Time, 0.0f);
    // Thrown from 0.3 above the ground towards YMax + 0.01, the piece must come down near the ground.
    const float start = 0.3f, end = arc.YMax + 0.01f;
    // The vertical curve scales the whole rise, so it has to end below zero to bring the piece
    // under its starting height. With a YMax of 2.5 the rise is 2.21, and a final value of about
    // -0.131 lands at 0.01.
    const float landing = start + (end - start) * arc.VerticalCurve->Evaluate(1.0f);
    EXPECT_NEAR(landing, 0.01f, 0.05f);
    EXPECT_NEAR(arc.HorizontalCurve->Evaluate(1.0f), 1.0f, 1e-4f);
    EXPECT_GT(arc.VerticalCurve->Evaluate(0.4f), 0.9f);  // it rises before it falls
}

TEST(TemplatesTest, BadValuesAreReportedWhereTheyAreAndKeepTheirDefaults) {
    test::TempFolder folder;
    const auto file = folder / "templates.json";
    test::TempFolder::WriteText(file, R"({
        "resourcePickup": {"colliderRadius": -1, "spinPeriod": "fast",
                           "throw": {"time": 0, "yMax": 2.5, "horizontalCurve": [{"time": 0, "value": 0}],
                                     "verticalCurve": [{"time": 0, "value": 0}, 3]}},
        "resourcePack": {"spinPeriod": 6, "colour": "red"},
        "resourceBox": {"health": 0, "colliderSize": [1, 0, 1], "delayBeforeDestruction": -2}
    })");
    ContentReport report;
    const TemplateSettings s = Templates::Read(file, report);
    // A default-constructed object supplies the expected fallbacks, so changing a default does not
    // break the checks below.
    const TemplateSettings defaults;
    // Each problem is expected as the file's path, a colon, then the place of the value inside the
    // JSON, with list items counted from 0: verticalCurve/1 is the bare 3.
    const std::string at = file.string() + ": ";
    for (const char* where :
         {"/resourcePickup/colliderRadius: expected a number above 0",
          "/resourcePickup/spinPeriod: expected a number",
          "/resourcePickup/throw/time: expected a number above 0",
          "/resourcePickup/throw/horizontalCurve: expected a list of at least two keys",
          "/resourcePickup/throw/verticalCurve/1: expected a key", "/resourcePack/colour: unknown field",
          "/resourceBox/health: expected a whole number above 0",
          "/resourceBox/colliderSize: expected three sizes above 0",
          "/resourceBox/delayBeforeDestruction: expected a number of seconds"})
        EXPECT_TRUE(Has(report, at + where)) << where;
    EXPECT_EQ(s.ResourcePickup.ColliderRadius, defaults.ResourcePickup.ColliderRadius);
    EXPECT_EQ(s.ResourcePickup.Throw->Time, defaults.ResourcePickup.Throw->Time);
    EXPECT_EQ(s.ResourcePickup.Throw->YMax, 2.5f);  // good values next to bad ones are kept
    EXPECT_EQ(s.ResourcePack.SpinPeriod, 6.0f);
    EXPECT_EQ(s.ResourceBox.Health, defaults.ResourceBox.Health);
    EXPECT_EQ(s.ResourceBox.ColliderSize, defaults.ResourceBox.ColliderSize);
}

TEST(TemplatesTest, MissingOrBrokenFilesSayWhichAndGiveTheDefaults) {
    test::TempFolder folder;
    test::TempFolder::WriteText(folder / "broken.json", "{\"resourcePickup\": {");
    test::TempFolder::WriteText(folder / "list.json", "[1, 2]");
    test::TempFolder::WriteText(folder / "empty.json", "{}");
    struct Case {
        const char* name;
        const char* message;
    };
    // missing.json is deliberately never written. The empty object parses well and is still
    // reported, because its sections are required.
    for (const Case c :
         {Case{"missing.json", "cannot be opened"}, Case{"broken.json", "not valid JSON"},
          Case{"list.json", "expected an object"}, Case{"empty.json", "/resourcePickup: missing"}}) {
        SCOPED_TRACE(c.name);
        ContentReport report;
        const TemplateSettings s = Templates::Read(folder / c.name, report);
        EXPECT_TRUE(Has(report, (folder / c.name).string() + ": ")) << "names the file";
        EXPECT_TRUE(Has(report, c.message));
        EXPECT_EQ(s.ResourceBox.Health, TemplateSettings{}.ResourceBox.Health);
    }
}

}  // namespace
}  // namespace fl
