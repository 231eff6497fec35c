/*
 * Checks what game events look like once they have gone through the analytics client and reached
 * its file in the data folder. The fixture points that folder at a temporary one, a test reports
 * events, and the file is read back as text to compare. The client is one shared instance with a
 * buffer, so fixture tests flush it before and after, or events would leak from one test into the
 * next. Level events empty the buffer at once and take waiting tutorial steps with them. The plain
 * tests at the end need no folder and cover text conversion and the toast's log line.
 */
#include "game/core/services/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/AnalyticsFileSink.h"
#include "engine/platform/DataFolder.h"
#include "game/core/services/ToastUtility.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// The game's client writes into a fresh data folder; what was left buffered before goes elsewhere.
class AnalyticsEventsFile : public ::testing::Test {
  protected:
    // The order matters: the flush has to happen while the override names the leftovers folder.
    // Flushed after the second override, old events would appear in Sent() and upset its counts.
    void SetUp() override {
        DataFolder::SetOverride(leftovers_.Path());
        AnalyticsClient::Instance().SendNow();
        DataFolder::SetOverride(folder_.Path());
    }
    // Flushes before the override is cleared, otherwise events still buffered would be written to
    // the real data folder.
    void TearDown() override {
        AnalyticsClient::Instance().SendNow();
        DataFolder::ClearOverride();
    }
    // Each sent event as "name params", params in the order sent, values with their JSON types.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        // Opened anew on each call, so it sees what was sent since the last one. If nothing has
        // been written the file does not open, the loop does not run and the result is empty.
        std::ifstream in(folder_.Path() / AnalyticsFileSink::kFileName);
        for (std::string line; std::getline(in, line);) {
            // ordered_json keeps keys in file order; the plain json type would sort them and hide
            // a change in parameter order.
            const auto json = nlohmann::ordered_json::parse(line);
            out.push_back(json["event"].get<std::string>() + " " + json["params"].dump());
        }
        return out;
    }
    test::TempFolder leftovers_;
    test::TempFolder folder_;
};

// The eight parameters both level events begin with, less the closing brace.
std::string LevelParams(int loop, const char* random) {
    // The closing brace is left off so that level_start can add just that, while level_finish goes
    // on with its result, time and progress.
    return R"({"level_number":7,"level_name":"Green Hills","level_count":12,"level_diff":"medium",)"
           R"("level_loop":)" +
           std::to_string(loop) + R"(,"level_random":)" + random +
           R"(,"level_type":"normal","game_mode":"classic")";
}

TEST_F(AnalyticsEventsFile, LevelEventsCarryTheirParametersInOrderAndGoOutAtOnce) {
    struct Case {
        int loop;
        const char* random;
    };
    // level_random turns true between loop 1 and loop 2, so the cases stand on both sides of that
    // step.
    for (const Case c : {Case{0, "false"}, Case{1, "false"}, Case{2, "true"}}) {
        SCOPED_TRACE("loop " + std::to_string(c.loop));
        const std::string start = LevelParams(c.loop, c.random);

        AnalyticsEvents::SendLevelStartEvent(7, "Green Hills", 12, c.loop);
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // sent.
        ASSERT_FALSE(Sent().empty()) << "level_start waits for nothing";
        EXPECT_EQ(Sent().back(), "level_start " + start + "}");

        AnalyticsEvents::SendLevelEndEvent(7, "Green Hills", 12, c.loop, 95);
        EXPECT_EQ(AnalyticsClient::Instance().Buffered(), 0u);
        EXPECT_EQ(Sent().back(), "level_finish " + start + R"(,"result":"win","time":95,"progress":100})");
    }
    // Three loops of two events each: the file grows through the test, and a total of 6 shows that
    // none was sent twice.
    EXPECT_EQ(Sent().size(), 6u);
}

TEST_F(AnalyticsEventsFile, TutorialStepsWaitForTheNextSend) {
    AnalyticsEvents::SendTutorialStage(3);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(AnalyticsClient::Instance().Buffered(), 1u);
    // The next level start sends it too, first, as it was reported first.
    AnalyticsEvents::SendLevelStartEvent(1, "", 0, 0);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], R"(tutorial {"stepNumber":3,"step":"stage_3"})");
    // The first 46 characters end just after the comma behind level_name, so this checks that an
    // empty name is sent as "" and not dropped. The remaining parameters are left to the test
    // above.
    EXPECT_EQ(sent[1].substr(0, 46), R"(level_start {"level_number":1,"level_name":"",)");
}

TEST(AnalyticsEvents, LevelResultTexts) {
    // The last two values lie outside the enum on either side and fall back to the text for a win.
    const std::vector<std::pair<LevelResult, std::string>> cases = {
        {LevelResult::Win, "win"},
        {LevelResult::Lose, "lose"},
        {LevelResult::Restart, "restart"},
        {LevelResult::ReturnToMenu, "return_to_menu"},
        {LevelResult::SkipLevel, "skip_level"},
        {static_cast<LevelResult>(9), "win"},
        {static_cast<LevelResult>(-1), "win"},
    };
    for (const auto& [result, text] : cases)
        EXPECT_EQ(AnalyticsEvents::GetLevelResult(result), text) << static_cast<int>(result);
}

TEST(AnalyticsEvents, ProcessStringUnderscoresSpacesAndLowersEveryAlphabetAlike) {
    // Spaces are replaced one for one, without trimming or merging: the two leading spaces give
    // two underscores. Malformed UTF-8 passes through byte for byte, and a stray lead byte does
    // not swallow the space after it, which still becomes an underscore.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Green Hills", "green_hills"},
        {"  Two  Spaces ", "__two__spaces_"},
        {"LEVEL_10-B", "level_10-b"},
        {"ÉTÉ À PARIS", "été_à_paris"},
        {"Straße ×2", "straße_×2"},  // ß has no single lower-case partner; × is no letter
        {"ΑΘΗΝΑ", "αθηνα"},
        {"МОСКВА ЁЖ", "москва_ёж"},
        {"Istanbul İ", "istanbul_İ"},  // no Turkish rules: only the dotless capital I lowers
        {std::string("bad \xC3 end"), std::string("bad_\xC3_end")},
        {std::string("\xC0\x81"), std::string("\xC0\x81")},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(AnalyticsEvents::ProcessString(in), out) << in;
}

// The capture has to exist before the call to see its line. Exactly one line is expected, at
// Message level.
TEST(ToastUtility, OffAndroidOneLogLine) {
    test::LogCapture logs;
    ToastUtility::ShowToastMessage("Progress saved");
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].text, "ToastMessage: Progress saved");
    EXPECT_EQ(logs.Lines()[0].level, Log::Level::Message);
}

}  // namespace
}  // namespace fl
