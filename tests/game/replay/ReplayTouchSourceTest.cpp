/*
 * Plays touch scripts through the game's input and checks which touches and button clicks come
 * out, frame by frame. ButtonScreen supplies the screen, and each frame's touch list becomes one
 * line of text, so a session is a list of strings. The recording tests go the other way: a
 * RecordingTouchSource wraps a scripted "live" source, writes its events to a file, and that file
 * must replay to the same list. A source has to be set before the frames its steps name are run.
 */
#include "game/replay/ReplayTouchSource.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/replay/RecordingTouchSource.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/UiTestRig.h"

namespace fl {
namespace {

// Indexed by the value of TouchPhase, so the names must stay in the order of that enum.
const char* PhaseName(TouchPhase p) {
    const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[static_cast<int>(p)];
}

// The touch list of one frame as text: "f0 Began 100,200 d0,0 ui" per touch.
std::string Snapshot(const TouchInput& input) {
    std::ostringstream out;
    for (const Touch& t : input.Touches())
        out << "f" << t.fingerId << " " << PhaseName(t.phase) << " " << t.position.x << "," << t.position.y
            << " d" << t.deltaPosition.x << "," << t.deltaPosition.y << (t.overUi ? " ui" : "") << "; ";
    // The wheel is mentioned only when it moved, so a frame without input is an empty string.
    if (input.WheelDelta() != 0) out << "wheel " << input.WheelDelta();
    return out.str();
}

// The rig's screen with two buttons: "Next Level" in the middle (pixels 220..320 × 455..505) and
// "Hidden", switched off. Counts clicks per button.
struct ButtonScreen {
    // Must stay the first member: canvas and the buttons are initialized from it, in the order of
    // declaration.
    test::UiTestRig rig;
    RectTransform* canvas = rig.Canvas();
    // Sizes are in canvas units, two to a pixel on the rig's 540 × 960 screen: 200 × 100 covers
    // 100 × 50 pixels around the middle, 270,480.
    Button* next = rig.MakeButton("Next Level", canvas, {0, 0}, {200, 100});
    Button* hidden = rig.MakeButton("Hidden", canvas, {0, 400}, {200, 100});
    int nextClicks = 0;
    ButtonScreen() {
        // Captures this, so a ButtonScreen must stay where it was built and outlive the frames it
        // runs.
        next->AddListener([this] { ++nextClicks; });
        hidden->gameObject()->SetActive(false);
    }
    // Runs `frames` frames from the current one; snapshot i is of frame i + 1.
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            // One frame at a time, because the touch list is that of the current frame and has to
            // be read before the next.
            rig.Frames(1);
            out.push_back(Snapshot(*rig.input));
        }
        return out;
    }
};

ReplayScript Script(const std::string& text, ContentReport& parseProblems) {
    return ReplayScript::Parse(text, "s.txt", parseProblems);
}

TEST(ReplayTouchSource, PlaysTheTouchesOfAScriptPhaseByPhase) {
    ButtonScreen screen;
    ContentReport parse;
    // Steps out of frame order on purpose: a frame's steps keep their file order.
    screen.rig.input->SetSource(
        std::make_unique<ReplayTouchSource>(Script("2 down 0 100 100\n"
                                                   "3 move 0 120 100\n"
                                                   "3 move 0 130 90\n"
                                                   "4 up 0 130 90\n"
                                                   "5 down 1 10 20\n"
                                                   "5 up 1 11 20\n"
                                                   "7 wheel 2\n"
                                                   "6 down 2 270 480\n"
                                                   "7 cancel 2\n",
                                                   parse)));
    ASSERT_TRUE(parse.Ok());
    // The two moves of frame 3 merge into one with their summed delta, from 100,100 to 130,90.
    // Finger 1 goes down and up in frame 5, but a touch shows one phase per frame, so its end
    // slips to frame 6. The frame 7 wheel step stands before the frame 6 step in the file and
    // still waits for its frame.
    EXPECT_EQ(screen.Run(8), (std::vector<std::string>{
                                 "",
                                 "f0 Began 100,100 d0,0; ",
                                 "f0 Moved 130,90 d30,-10; ",
                                 "f0 Ended 130,90 d0,0; ",
                                 "f1 Began 10,20 d0,0; ",
                                 "f1 Ended 11,20 d1,0; f2 Began 270,480 d0,0 ui; ",
                                 "f2 Canceled 270,480 d0,0 ui; wheel 2",
                                 "",
                             }));
    EXPECT_EQ(screen.nextClicks, 0) << "a canceled touch clicks nothing";
}

TEST(ReplayTouchSource, TapsFindButtonsByNameAndReportTheOnesThatCannotBeTapped) {
    ButtonScreen screen;
    test::LogCapture logs;
    ContentReport parse;
    // Kept apart from the parse report: a missing button is known only when its frame is played,
    // long after parsing. It is shared so that the test can read it while the source writes to it.
    auto problems = std::make_shared<ContentReport>();
    screen.rig.input->SetSource(
        std::make_unique<ReplayTouchSource>(Script("2 tap Next Level\n"
                                                   "# two taps in one frame use two fingers\n"
                                                   "4 tap Next Level\n"
                                                   "4 tap Next Level\n"
                                                   "6 tap Nope\n"
                                                   "6 tap Hidden\n"
                                                   "8 tap Next Level\n",
                                                   parse),
                                            problems));
    // Entry i is frame i + 1. A tap is a touch down in its own frame and up in the next, so the
    // tap of frame 8 needs the ninth frame to click.
    const std::vector<std::string> frames = screen.Run(9);
    EXPECT_EQ(frames[1], "f10 Began 270,480 d0,0 ui; ");
    EXPECT_EQ(frames[2], "f10 Ended 270,480 d0,0 ui; ");
    // The first tap uses finger 10; a second tap in the same frame takes 11, since 10 is already
    // down.
    EXPECT_EQ(frames[3], "f10 Began 270,480 d0,0 ui; f11 Began 270,480 d0,0 ui; ");
    EXPECT_EQ(frames[5], "") << "the taps that found nothing put no finger down";
    // One tap in frame 2, two in frame 4 and one in frame 8; those in frame 6 found nothing to
    // press.
    EXPECT_EQ(screen.nextClicks, 4) << "the replay goes on after the bad names";
    EXPECT_EQ(
        problems->Problems(),
        (std::vector<std::string>{"s.txt: line 5: no button named 'Nope' in the loaded scenes; tap skipped",
                                  "s.txt: line 6: button 'Hidden' is not on screen; tap skipped"}));
    EXPECT_EQ(logs.Count(Log::Level::Error), 2u);
    EXPECT_TRUE(logs.Contains("s.txt: line 5: no button named 'Nope'"));

    // A button that is there but switched off for touches takes the finger and does not click.
    screen.next->SetInteractable(false);
    // Nine frames have been run, so the next one is frame 10, the frame this step names. The
    // problem report may be left out.
    screen.rig.input->SetSource(std::make_unique<ReplayTouchSource>(Script("10 tap Next Level\n", parse)));
    screen.Run(3);
    EXPECT_EQ(screen.nextClicks, 4);
}

TEST(ReplayTouchSource, AScreenStepSizesTheUiAndTheCameraWithoutAWindow) {
    ButtonScreen screen;
    // The test makes its own camera, and it must exist before frame 1, when the screen step is
    // played.
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    ContentReport parse;
    screen.rig.input->SetSource(
        std::make_unique<ReplayTouchSource>(Script("1 screen 1080 1920\n3 tap Next Level\n", parse)));
    screen.Run(4);
    EXPECT_EQ(screen.rig.ui->ScreenSize(), glm::ivec2(1080, 1920));
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::Main()->PixelSize(), glm::ivec2(1080, 1920));
    // At twice the size the middle of the button moves from 270,480 to 540,960. The script gives
    // only a name, so the place is worked out when the tap is played.
    EXPECT_EQ(screen.nextClicks, 1) << "the tap lands on the button at the new size";
}

TEST(RecordingTouchSource, ARecordedSessionReplaysToTheSameTouchesAndClicks) {
    test::TempFolder folder;
    const auto file = folder / "session.txt";
    std::vector<std::string> recorded;
    int recordedClicks = 0;
    {
        // The "real" touches: a drag over the map, a tap on the button, the wheel, a cancel, an interrupt.
        ButtonScreen screen;
        auto live = std::make_unique<ScriptedTouchSource>();
        // The source is moved into the recorder and that into the input, so this reference is the
        // only way left to feed it. It is usable only while that source stays installed.
        ScriptedTouchSource& hand = *live;
        std::string error;
        auto recorder = RecordingTouchSource::Open(file, std::move(live), error);
        ASSERT_TRUE(recorder) << error;
        screen.rig.input->SetSource(std::move(recorder));
        hand.Down(3, 0, {100.5f, 700.25f});
        hand.Move(4, 0, {110.125f, 690});
        // A second move in frame 4: the recording has to reproduce the merged result, not just one
        // event per frame.
        hand.Move(4, 0, {111, 689});
        hand.Up(6, 0, {150, 650});
        hand.Down(8, 1, {260, 470});
        hand.Up(9, 1, {280, 490});
        hand.Wheel(10, -1.25f);
        hand.Down(11, 2, {5, 5});
        hand.Cancel(12, 2);
        hand.Down(13, 3, {50, 60});
        hand.Move(15, 3, {55, 65});  // dropped: the interrupt below cancels the touch in this frame
        hand.Move(16, 3, {57, 66});
        // Stops after frame 14 with finger 3, put down in frame 13, still on the screen, so that
        // the interrupt has a touch to cancel.
        recorded = screen.Run(14);
        // The app comes back to the front: every touch is canceled and the source forgets its fingers.
        screen.rig.input->Redetect();
        // Frames 15 to 18, which bring the list to 18 entries, the number the replay runs below.
        // The cancel shows in frame 15, at index 14.
        for (const std::string& frame : screen.Run(4))
            recorded.push_back(frame);
        recordedClicks = screen.nextClicks;
    }
    EXPECT_EQ(recordedClicks, 1);

    std::ifstream in(file);
    std::string header, screenLine, first;
    std::getline(in, header);
    std::getline(in, screenLine);
    std::getline(in, first);
    EXPECT_EQ(header.rfind("#", 0), 0u);
    // Nothing is recorded for the two idle frames before the first touch; the screen size is
    // written with frame 3, ahead of that frame's touches, so that a replay sizes the screen
    // first.
    EXPECT_EQ(screenLine, "3 screen 540 960");
    EXPECT_EQ(first, "3 down 0 100.5 700.25");
    EXPECT_EQ(recorded[14], "f3 Canceled 50,60 d0,0; ");
    // The interrupt is recorded as a step of its own, in the frame where the cancel was seen.
    EXPECT_NE(test::TempFolder::ReadText(file).find("\n15 interrupt\n"), std::string::npos);

    ButtonScreen replay;
    ContentReport parse;
    const auto script = ReplayScript::Load(file, parse);
    ASSERT_TRUE(script && parse.Ok());
    replay.rig.input->SetSource(std::make_unique<ReplayTouchSource>(*script));
    // Compares phases, positions, deltas and the UI flag of every frame, including the idle ones,
    // so a replay that is a frame early or late fails.
    EXPECT_EQ(replay.Run(18), recorded);
    EXPECT_EQ(replay.nextClicks, recordedClicks);
}

TEST(RecordingTouchSource, AFileThatCannotBeWrittenIsRefusedAtOnce) {
    test::TempFolder folder;
    // The two paths fail at different points. The first cannot be opened; /dev/full opens, but
    // every write to it fails, so Open has to write something and check the result before it
    // returns a recorder.
    for (const std::filesystem::path& bad :
         {folder / "no such folder" / "rec.txt", std::filesystem::path("/dev/full")}) {
        std::string error;
        EXPECT_EQ(RecordingTouchSource::Open(bad, std::make_unique<ScriptedTouchSource>(), error), nullptr);
        EXPECT_EQ(error, bad.string() + ": cannot be written");
    }
}

// The file system refuses to let the recording grow past a size: the frames before stay, whole.
TEST(RecordingTouchSource, AWriteThatFailsStopsTheRecordingAndKeepsTheWholeFramesBefore) {
    test::TempFolder folder;
    const auto file = folder / "full.txt";
    ButtonScreen screen;
    test::LogCapture logs;
    auto problems = std::make_shared<ContentReport>();
    auto live = std::make_unique<ScriptedTouchSource>();
    ScriptedTouchSource& hand = *live;
    std::string error;
    auto recorder = RecordingTouchSource::Open(file, std::move(live), error, problems);
    ASSERT_TRUE(recorder) << error;
    // The recorder is about to be moved into the input, which keeps it alive; the reference lets
    // the test ask for Good() at the end.
    RecordingTouchSource& recording = *recorder;
    screen.rig.input->SetSource(std::move(recorder));
    // The x position carries the frame number: frame 5 is at 105.125. The fractions are exact in a
    // float, so the kept steps can be checked against their own frame further down.
    for (uint64_t frame = 2; frame < 40; ++frame)
        hand.Move(frame, 0, {100.125f + static_cast<float>(frame), 700.0625f});
    // Queued last but played first: without a finger down in frame 1 the moves would have no touch
    // to belong to.
    hand.Down(1, 0, {100, 700});

    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a refused write fails instead of killing us
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered, since a process may raise that again up to the hard limit.
    // It holds for every file this process writes, so nothing that could leave the test early may
    // stand between here and the restore.
    rlimit small = old;
    small.rlim_cur = 300;  // a few frames past the header
    setrlimit(RLIMIT_FSIZE, &small);
    screen.Run(40);
    setrlimit(RLIMIT_FSIZE, &old);
    // Restored after the limit, so that no write can meet the small limit while the signal would
    // end the process.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(recording.Good());
    ASSERT_EQ(problems->Problems().size(), 1u) << "reported once, then nothing more is written";
    EXPECT_NE(problems->Problems()[0].find("full.txt: frame "), std::string::npos);
    EXPECT_NE(problems->Problems()[0].find("writing the recording failed"), std::string::npos);
    EXPECT_EQ(logs.Count(Log::Level::Error), 1u);

    const std::string text = test::TempFolder::ReadText(file);
    // The file may be shorter than 300 bytes: a frame that does not fit whole must not leave a
    // part behind.
    EXPECT_LE(text.size(), 300u);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "no line cut short";
    ContentReport parse;
    const ReplayScript kept = ReplayScript::Parse(text, "full.txt", parse);
    EXPECT_TRUE(parse.Ok());
    // More than three steps means the screen, the touch down and at least two moves survived, so
    // the loop below has something to check.
    ASSERT_GT(kept.Steps().size(), 3u);
    // Starts at 2 to pass over the screen step and the touch down. A number cut short would no
    // longer match the frame on its line.
    for (size_t i = 2; i < kept.Steps().size(); ++i)
        EXPECT_EQ(kept.Steps()[i].event.position.x, 100.125f + static_cast<float>(kept.Steps()[i].frame));
}

}  // namespace
}  // namespace fl
