/*
 * Checks how reported events travel from the client's buffer to their destination. Report queues
 * an event; a send, asked for with SendNow or set off by a full batch, hands the queue to a sink
 * and empties it if the sink succeeds. The fixture's tests use the default sink, which writes JSON
 * lines into the data folder. That folder's override is shared state, so the fixture sets it
 * before each test and clears it afterwards. The last test swaps in a callback to watch the
 * batches themselves.
 */
#include "engine/platform/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsFileSink.h"
#include "engine/platform/DataFolder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// A fresh data folder per test.
class AnalyticsFile : public ::testing::Test {
  protected:
    void SetUp() override { DataFolder::SetOverride(root_); }
    void TearDown() override { DataFolder::ClearOverride(); }
    fs::path File() const { return root_ / AnalyticsFileSink::kFileName; }
    // A missing file gives an empty list, since the first getline fails; a malformed line makes
    // parse throw and fails the test. The ordered JSON type keeps keys as written, so dump() can
    // check parameter order.
    std::vector<nlohmann::ordered_json> Lines() const {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(File());
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
    // Declared before root_ because members are initialised in declaration order and root_ takes
    // its path from here.
    test::TempFolder folder_;
    const fs::path root_ = folder_.Path();
};

TEST_F(AnalyticsFile, WritesOneLinePerEventWithItsParametersInOrder) {
    AnalyticsClient client;
    client.Report("level_start", {{"level_number", int32_t{3}},
                                  {"level_name", std::string("Hills")},
                                  {"level_random", false},
                                  {"ratio", 0.5}});
    client.Report("tutorial", {{"stepNumber", int32_t{2}}, {"step", std::string("stage_2")}});
    client.Report("empty");
    EXPECT_FALSE(fs::exists(File()));  // buffered until sent
    ASSERT_TRUE(client.SendNow());
    EXPECT_EQ(client.Buffered(), 0u);

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["params"].dump(),
              R"({"level_number":3,"level_name":"Hills","level_random":false,"ratio":0.5})");
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["event"], "tutorial");
    EXPECT_EQ(lines[1]["params"].dump(), R"({"stepNumber":2,"step":"stage_2"})");
    EXPECT_EQ(lines[2]["params"].dump(), "{}");

    // A later send appends; it never rewrites what is there.
    client.Report("level_finish", {{"result", std::string("win")}});
    ASSERT_TRUE(client.SendNow());
    const auto after = Lines();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], lines[0]);
    EXPECT_EQ(after[3]["event"], "level_finish");
}

TEST_F(AnalyticsFile, TheLogIsBoundedByMovingAFullFileAsideOnce) {
    AnalyticsClient client;
    const std::string name(200, 'n');  // a long level name: a few hundred bytes a line
    size_t sent = 0;
    // Sends one event per round until the first move; sent then holds how many went out, numbered
    // 0 to sent - 1.
    while (!fs::exists(root_ / "analytics.jsonl.1")) {
        client.Report("level_start", {{"level_name", name}, {"number", static_cast<int32_t>(sent)}});
        ASSERT_TRUE(client.SendNow());
        ASSERT_LT(++sent, 100000u) << "the file grows without end";
    }
    // Twice as many again: still one previous file, and neither is past the bound by more than a batch.
    for (size_t i = 0; i < 2 * sent; ++i) {
        client.Report("level_start", {{"level_name", name}, {"number", static_cast<int32_t>(sent + i)}});
        ASSERT_TRUE(client.SendNow());
    }
    EXPECT_LE(fs::file_size(File()), AnalyticsFileSink::kMaxFileBytes);
    EXPECT_LE(fs::file_size(root_ / "analytics.jsonl.1"), AnalyticsFileSink::kMaxFileBytes);
    EXPECT_FALSE(fs::exists(root_ / "analytics.jsonl.2"));
    const auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    // The second loop ends at i = 2 * sent - 1 and numbers events sent + i: with sent at 1000 the
    // last one carries 2999.
    EXPECT_EQ(lines.back()["params"]["number"], static_cast<int32_t>(3 * sent - 1)) << "the newest is kept";
}

TEST_F(AnalyticsFile, AFailedWriteKeepsTheBufferAndTheNextSendWritesIt) {
    AnalyticsClient client;
    client.Report("level_start", {{"level_number", int32_t{1}}});
    client.Report("tutorial", {{"stepNumber", int32_t{0}}});

    // The data folder is a file: nothing can be written below it.
    const fs::path blocked = root_ / "blocked";
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // override points at it.
    std::ofstream(blocked) << "not a folder";
    {
        test::LogCapture log;
        DataFolder::SetOverride(blocked);
        EXPECT_FALSE(client.SendNow());
        EXPECT_TRUE(log.Contains("analytics.jsonl"));
    }
    EXPECT_EQ(client.Buffered(), 2u);
    client.Report("level_finish", {{"time", int32_t{42}}});
    EXPECT_FALSE(client.SendNow());
    EXPECT_EQ(client.Buffered(), 3u);

    // The same client succeeds once the override moves back, so its destination must not be fixed
    // at construction.
    DataFolder::SetOverride(root_);
    ASSERT_TRUE(client.SendNow());
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[1]["event"], "tutorial");
    EXPECT_EQ(lines[2]["params"]["time"], 42);
    EXPECT_EQ(client.Buffered(), 0u);
}

TEST_F(AnalyticsFile, ReportsSendThemselvesOnceABatchIsFull) {
    AnalyticsClient client;
    // Stops one short of a batch: for a size of 4 it would report 1 to 3, and the report after the
    // loop would be the fourth.
    for (size_t i = 1; i < AnalyticsClient::kBatchSize; ++i)
        client.Report("tutorial", {{"stepNumber", int32_t(i)}});
    EXPECT_FALSE(fs::exists(File()));
    client.Report("tutorial", {{"stepNumber", int32_t(AnalyticsClient::kBatchSize)}});
    EXPECT_EQ(Lines().size(), AnalyticsClient::kBatchSize);
    EXPECT_EQ(client.Buffered(), 0u);
}

TEST_F(AnalyticsFile, TextThatIsNotUtf8IsWrittenWithReplacements) {
    AnalyticsClient client;
    // Neither 0xff nor 0xfe can occur in UTF-8, so each becomes its own U+FFFD, the bytes EF BF
    // BD.
    client.Report("level_start", {{"level_name", std::string("Bad\xff\xfe name")}});
    ASSERT_TRUE(client.SendNow());
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["level_name"], "Bad\xEF\xBF\xBD\xEF\xBF\xBD name");
}

TEST(AnalyticsClient, ARefusedBatchIsOfferedAgainWholeAndInOrder) {
    std::vector<std::vector<std::string>> offered;
    bool accept = false;
    // Captures by reference, so flipping accept later changes this sink's answer; both variables
    // are declared before the client and outlive it.
    AnalyticsClient client([&](const std::vector<AnalyticsEvent>& batch) {
        std::vector<std::string> names;
        for (const auto& e : batch)
            names.push_back(e.name);
        offered.push_back(names);
        return accept;
    });
    EXPECT_TRUE(client.SendNow());  // nothing to send: the sink is not bothered
    EXPECT_TRUE(offered.empty());
    client.Report("a");
    client.Report("b");
    EXPECT_FALSE(client.SendNow());
    accept = true;
    client.Report("c");
    EXPECT_TRUE(client.SendNow());
    // The refused a and b stay queued and c joins behind them, so the second offer carries all
    // three.
    const std::vector<std::vector<std::string>> expected = {{"a", "b"}, {"a", "b", "c"}};
    EXPECT_EQ(offered, expected);
}

}  // namespace
}  // namespace fl
