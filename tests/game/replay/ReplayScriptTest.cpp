/*
 * Checks a text format for replays in both directions: Parse turns lines into steps and reports
 * the bad ones, and the line writers turn steps back into text that must parse to the same steps.
 * Describe flattens a step into a string, so that whole scripts can be compared with a list of
 * expected texts. Load puts a file check in front of the same parsing. Problems gather in a
 * ContentReport that the caller passes in, so a test that expects an exact number of them starts
 * with a fresh report.
 */
#include "game/replay/ReplayScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace fl {
namespace {

using Step = ReplayScript::Step;

// A step as one comparable text, so a table can say what each line must become.
std::string Describe(const Step& s) {
    std::string out = std::to_string(s.line) + "@" + std::to_string(s.frame) + " ";
    // Steps other than touches return from inside the switch; a touch leaves it and is described
    // below from its event.
    switch (s.kind) {
        case Step::Kind::Tap:
            return out + "tap[" + s.button + "]";
        case Step::Kind::Screen:
            return out + "screen " + std::to_string(s.screen.x) + "x" + std::to_string(s.screen.y);
        case Step::Kind::Interrupt:
            return out + "interrupt";
        case Step::Kind::Speed:
            return out + "speed " + std::to_string(s.speed);
        case Step::Kind::Touch:
            break;
    }
    const TouchEvent& e = s.event;
    const char* kinds[] = {"down", "move", "up", "cancel", "wheel"};
    // The kind's number is the index into the names, so the array must keep the order of
    // TouchEvent::Kind.
    out += kinds[static_cast<int>(e.kind)];
    // A wheel event is described without a finger, and a cancel further down without a position,
    // because their script lines carry none.
    if (e.kind == TouchEvent::Kind::Wheel) return out + " " + std::to_string(e.wheel);
    out += " f" + std::to_string(e.fingerId);
    if (e.kind == TouchEvent::Kind::Cancel) return out;
    // std::to_string writes six decimals, so 1e2 becomes 100.000000 and very small values print as
    // zero. The tests for exact values therefore compare the steps themselves.
    return out + " " + std::to_string(e.position.x) + "," + std::to_string(e.position.y);
}

std::vector<std::string> Describe(const ReplayScript& script) {
    std::vector<std::string> out;
    for (const Step& s : script.Steps())
        out.push_back(Describe(s));
    return out;
}

TEST(ReplayScript, EveryStepKindWithCommentsBlankLinesAndWindowsLineEnds) {
    const std::string text =
        "# a session\n"
        "\n"
        "1 screen 540 960\n"
        "  12   down 0 270 480  \n"
        "13 move 0 275.5 -3\r\n"
        "20\tup 0 1e2 490\n"
        "   # indented comment\n"
        "21 cancel 3\n"
        "22 wheel -1.5\n"
        "45 tap Next Level Button  \n"
        "46 tap #7\n"
        "47 interrupt\n"
        "48 speed 2";
    ContentReport report;
    const ReplayScript script = ReplayScript::Parse(text, "s.txt", report);
    // The message is built only when the check fails, so front() is not called on an empty list of
    // problems.
    EXPECT_TRUE(report.Ok()) << report.Problems().front();
    EXPECT_EQ(Describe(script), (std::vector<std::string>{
                                    "3@1 screen 540x960",
                                    "4@12 down f0 270.000000,480.000000",
                                    "5@13 move f0 275.500000,-3.000000",
                                    "6@20 up f0 100.000000,490.000000",
                                    "8@21 cancel f3",
                                    "9@22 wheel -1.500000",
                                    "10@45 tap[Next Level Button]",
                                    "11@46 tap[#7]",
                                    "12@47 interrupt",
                                    "13@48 speed 2",
                                }));
    EXPECT_EQ(script.File(), "s.txt");
}

TEST(ReplayScript, MalformedLinesAreReportedWithTheirLineAndSkipped) {
    struct Case {
        const char* line;
        const char* problem;  // part of the message
    };
    // The cases go from left to right through a line: the frame, the step's name, the number of
    // arguments, then their values. Step names are case-sensitive. Numbers too large for their
    // type are refused like words, both as a frame and as a position (1e999), and so are nan and
    // inf, which a plain float parser would accept.
    const std::vector<Case> cases = {
        {"down 0 1 2", "expected a frame number (1 or more) at the start, not 'down'"},
        {"0 down 0 1 2", "frame number (1 or more)"},
        {"-4 down 0 1 2", "not '-4'"},
        {"99999999999999999999999 down 0 1 2", "frame number"},
        {"7", "frame 7 names no step"},
        {"7 jump 0 1 2", "unknown step 'jump'"},
        {"7 DOWN 0 1 2", "unknown step 'DOWN'"},
        {"7 down 0 1", "'down' takes a finger and x y; some are missing"},
        {"7 move 0 1 2 3", "there is more on the line"},
        {"7 up -1 1 2", "finger must be a whole number from 0, not '-1'"},
        {"7 up 1.5 1 2", "not '1.5'"},
        {"7 down 0 x 2", "position must be a number of pixels, not 'x'"},
        {"7 down 0 1 nan", "not 'nan'"},
        {"7 down 0 inf 2", "not 'inf'"},
        {"7 down 0 1e999 2", "not '1e999'"},
        {"7 cancel", "'cancel' takes a finger"},
        {"7 wheel", "some are missing"},
        {"7 wheel up", "wheel needs a number of notches, not 'up'"},
        {"7 tap", "'tap' needs the name of a button"},
        {"7 tap    ", "'tap' needs the name of a button"},
        {"7 screen 540", "'screen' takes a width and a height"},
        {"7 screen 0 960", "screen size must be two whole numbers of pixels from 1"},
        {"7 screen 540 9.5", "not '540 9.5'"},
        {"7 interrupt now", "'interrupt' takes nothing; there is more on the line"},
        {"7 speed 3", "speed must be 1 or 2, not '3'"},
        {"7 speed", "'speed' takes a pace, 1 or 2; some are missing"},
    };
    // Each bad line sits between two good ones: they survive, and the bad one is named by its line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ContentReport report;
        const ReplayScript script = ReplayScript::Parse(
            std::string("1 down 0 1 1\n# note\n") + c.line + "\n9 up 0 1 1\n", "play.txt", report);
        // One bad line gives exactly one problem, even when several things are wrong with it.
        ASSERT_EQ(report.Problems().size(), 1u);
        // rfind with start 0 can match only at the very beginning, so this checks that the message
        // opens with the file and the line.
        EXPECT_EQ(report.Problems()[0].rfind("play.txt: line 3: ", 0), 0u) << report.Problems()[0];
        EXPECT_NE(report.Problems()[0].find(c.problem), std::string::npos) << report.Problems()[0];
        EXPECT_NE(report.Problems()[0].find("line skipped"), std::string::npos);
        EXPECT_EQ(Describe(script),
                  (std::vector<std::string>{"1@1 down f0 1.000000,1.000000", "4@9 up f0 1.000000,1.000000"}));
    }
}

TEST(ReplayScript, WrittenLinesReadBackToTheSameSteps) {
    // Values such as 0.1f, 1e-7f and 123456.78f have no short exact decimal form, so they would
    // come back changed if too few digits were written.
    const std::vector<TouchEvent> events = {
        {0, TouchEvent::Kind::Down, {270.25f, 480.0f}}, {2, TouchEvent::Kind::Move, {0.1f, 1e-7f}},
        {2, TouchEvent::Kind::Up, {-0.0f, 123456.78f}}, {5, TouchEvent::Kind::Cancel, {}},
        {0, TouchEvent::Kind::Wheel, {}, 0.3f},
    };
    // Frames rise through the text: 1 for the screen, 10 to 14 for the five events, then 98 and
    // 99.
    std::string text = ReplayScript::ScreenLine(1, {720, 1280});
    for (size_t i = 0; i < events.size(); ++i)
        text += ReplayScript::TouchLine(10 + i, events[i]);
    text += ReplayScript::InterruptLine(98);
    text += ReplayScript::TapLine(99, "Buy Spot 2");
    ContentReport report;
    const ReplayScript script = ReplayScript::Parse(text, "rec.txt", report);
    ASSERT_TRUE(report.Ok()) << report.Problems().front();
    // The three extra steps are the screen, the interrupt and the tap.
    ASSERT_EQ(script.Steps().size(), events.size() + 3);
    EXPECT_EQ(script.Steps()[0].screen, glm::ivec2(720, 1280));
    for (size_t i = 0; i < events.size(); ++i) {
        // Step 0 is the screen line, so event i is found at i + 1.
        const Step& s = script.Steps()[i + 1];
        EXPECT_EQ(s.frame, 10 + i);
        EXPECT_EQ(s.event.kind, events[i].kind);
        // A wheel line has no place for a finger, so the step reads back with finger 0.
        EXPECT_EQ(s.event.fingerId, events[i].kind == TouchEvent::Kind::Wheel ? 0 : events[i].fingerId);
        EXPECT_EQ(s.event.position,
                  events[i].kind == TouchEvent::Kind::Cancel ? glm::vec2(0) : events[i].position)
            << "floats are written to read back exactly";
        EXPECT_EQ(s.event.wheel, events[i].wheel);
    }
    EXPECT_EQ(script.Steps()[events.size() + 1].kind, Step::Kind::Interrupt);
    EXPECT_EQ(script.Steps()[events.size() + 1].frame, 98u);
    EXPECT_EQ(script.Steps().back().button, "Buy Spot 2");
}

// A recording replays to the same run: whatever a script says, writing its steps back and reading
// them again gives the same steps. Line ends follow one rule both ways: '\n' ends a line and a carriage
// return anywhere is a space.
TEST(ReplayScript, AnyScriptWrittenBackReadsAsTheSameSteps) {
    // The first scripts mix carriage returns into line ends, names and the end of the text. The
    // last one holds limits: the largest unsigned 64-bit frame, the largest 32-bit finger, and the
    // smallest normal and largest finite float.
    const std::string scripts[] = {
        "5 tap Foo\r\r\n6 tap Foo\r\n",
        "5 tap \rFoo \r Bar\r\n",
        "1 screen 540 960\r\n12 down 0 270.5 -0\r\r\n13 wheel 1e-3\n20 up 7 1e30 3\r",
        "9\ttap\t A\tB \n10 interrupt\r\n11 cancel 2\n",
        "18446744073709551615 move 2147483647 -1.17549435e-38 3.40282347e+38\n",
    };
    for (const std::string& text : scripts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        ContentReport report;
        const ReplayScript first = ReplayScript::Parse(text, "a.txt", report);
        ASSERT_TRUE(report.Ok()) << report.Problems().front();
        std::string written;
        // Each step goes back through the general Line, which has to pick the right form for its
        // kind.
        for (const Step& step : first.Steps())
            written += ReplayScript::Line(step);
        // The report can be used again because it was just found to be without problems.
        const ReplayScript second = ReplayScript::Parse(written, "b.txt", report);
        ASSERT_TRUE(report.Ok()) << report.Problems().front();
        ASSERT_EQ(second.Steps().size(), first.Steps().size()) << written;
        for (size_t i = 0; i < first.Steps().size(); ++i)
            EXPECT_TRUE(first.Steps()[i].SameAs(second.Steps()[i]))
                << Describe(first.Steps()[i]) << " became " << Describe(second.Steps()[i]);
    }
    ContentReport report;
    const ReplayScript taps = ReplayScript::Parse(scripts[0], "a.txt", report);
    ASSERT_EQ(taps.Steps().size(), 2u);
    EXPECT_EQ(taps.Steps()[0].button, "Foo") << "a carriage return is no part of a name";
    // The writer follows the same rule as the parser: the carriage return counts as a space and is
    // trimmed from the end of the name.
    EXPECT_EQ(ReplayScript::TapLine(5, "Foo\r"), "5 tap Foo\n");
}

TEST(ReplayScript, AMissingFileIsReportedNotParsed) {
    test::TempFolder folder;
    ContentReport report;
    // Load returns no script when the file cannot be read. A file with bad lines still gives one,
    // as the next part shows.
    EXPECT_FALSE(ReplayScript::Load(folder / "none.txt", report).has_value());
    ASSERT_EQ(report.Problems().size(), 1u);
    EXPECT_NE(report.Problems()[0].find("none.txt: cannot be read"), std::string::npos);

    // The first line is frame 3, finger 1 at 2,3; the second has no frame number and is dropped
    // with a report.
    test::TempFolder::WriteText(folder / "ok.txt", "3 down 1 2 3\nbroken\n");
    ContentReport second;
    const auto script = ReplayScript::Load(folder / "ok.txt", second);
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->Steps().size(), 1u);
    ASSERT_EQ(second.Problems().size(), 1u);
    EXPECT_NE(second.Problems()[0].find("ok.txt: line 2: "), std::string::npos);

    // What is no file is refused at once, however endless: a folder, a FIFO with no writer, a device.
    std::filesystem::create_directory(folder / "folder");
    // Opening a FIFO for reading normally blocks until a writer comes, so Load has to look at the
    // kind of file first or this test would hang. The assertion makes sure the FIFO exists, as a
    // missing one would be reported differently.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    // The elements of the braced list must share one type, which is why the device's name is
    // wrapped in a path.
    for (const auto& [path, said] :
         {std::pair{folder / "folder", "it is a folder, not a file"},
          std::pair{folder / "fifo", "it is a FIFO, not a file"},
          std::pair{std::filesystem::path("/dev/zero"), "it is a device, not a file"}}) {
        ContentReport refused;
        EXPECT_FALSE(ReplayScript::Load(path, refused).has_value()) << path;
        ASSERT_EQ(refused.Problems().size(), 1u);
        EXPECT_NE(refused.Problems()[0].find(path.string() + ": " + said), std::string::npos)
            << refused.Problems()[0];
    }
}

}  // namespace
}  // namespace fl
