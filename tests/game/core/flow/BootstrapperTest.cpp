/*
 * Checks what the game does at start and when the system interrupts it. A Bootstrapper added to a
 * fresh object loads the stored level after a short wait and applies the stored frame rate cap.
 * Window and app events are then fed straight to AppLifecycle, and the effect is read from the
 * time scale, the pause reasons and the save's write count. The later tests damage or replace the
 * comforts file on disk and reload it. The time scale, target frame rate and current comforts are
 * reached through static calls, so tests that change them set them back at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Core.h"
#include "engine/platform/AppLifecycle.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/flow/Bootstrapper.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/ComfortSettings.h"
#include "game/core/save/PlayerData.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

class Startup : public test::GameFixture {
  protected:
    // The base fixture comes up first and goes down last, so AppLifecycle is reset while the game
    // around it still stands. The reset on both sides keeps a pause or focus state from leaking
    // between tests.
    void SetUp() override {
        GameFixture::SetUp();
        AppLifecycle::Reset();
    }
    void TearDown() override {
        AppLifecycle::Reset();
        GameFixture::TearDown();
    }
    // Builds an event as SDL would deliver it. SDL_Event is a union that starts with its type, so
    // the window byte only carries meaning for SDL_WINDOWEVENT; the other types leave it at 0.
    static SDL_Event Event(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        return e;
    }
};

TEST_F(Startup, LoadsTheStoredLevelAfterATenthOfASecond) {
    AddLevel("first", SimpleLevel(1, 1));
    AddLevel("second", SimpleLevel(2, 1));
    StartManagers();
    // Indices follow the order of the AddLevel calls, so 1 asks for "second". Loading "first"
    // would show that the stored index was ignored.
    PlayerData::Instance().CurrentLevelIndex = 1;
    GameObject::Create("Bootstrapper")->AddComponent<Bootstrapper>();
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    // Three frames must stay under the 0.1 s wait, and the eight further down must carry the total
    // past it and through the load.
    Frames(3);
    EXPECT_FALSE(GameManager::Instance()->CurrentLevel()) << "waits 0.1 s first";
    Frames(8);
    ASSERT_TRUE(GameManager::Instance()->CurrentLevel());
    EXPECT_EQ(GameManager::Instance()->CurrentLevel()->SceneName, "second");
    EXPECT_TRUE(NewGameplayManager::Instance()->LevelInitialized());
}

// Game time stops while the game is hidden, and a waiting save with it: an operating system that ends a
// hidden or backgrounded game must not lose what was just earned.
TEST_F(Startup, HiddenBackgroundedOrQuittingWritesAWaitingSaveAtOnce) {
    AddLevel("first", SimpleLevel(1, 1));
    StartManagers();
    GameObject::Create("Bootstrapper")->AddComponent<Bootstrapper>();
    Frames(2);
    struct Case {
        const char* what;
        SDL_Event event;
        bool stopsTime;
    };
    const Case cases[] = {
        {"hidden", Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN), true},
        {"background", Event(SDL_APP_WILLENTERBACKGROUND), true},
        {"quit", Event(SDL_QUIT), false},
    };
    // The cases share one game, so each must end running at scale 1 with no save waiting, or the
    // next would start from the wrong state.
    for (const Case& c : cases) {
        PlayerData& data = PlayerData::Instance();
        // Writes are counted relative to this point because the count keeps growing from case to
        // case.
        const int writes = data.WriteCount();
        data.AddResource(2, 5);
        ASSERT_TRUE(data.SavePending()) << c.what;
        // No frame runs between the event and the checks, so the write has to happen inside Handle
        // itself and not on a later update.
        AppLifecycle::Handle(c.event);
        EXPECT_EQ(data.WriteCount(), writes + 1) << c.what;
        EXPECT_FALSE(data.SavePending()) << c.what;
        EXPECT_EQ(Time::TimeScale(), c.stopsTime ? 0.0f : 1.0f) << c.what;
        // Both ways back are sent whatever the case was, so the pause is lifted whether it came
        // from hiding or from the background. After a quit there is none to lift, and the scale
        // must stay at 1.
        AppLifecycle::Handle(Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN));
        AppLifecycle::Handle(Event(SDL_APP_DIDENTERFOREGROUND));
        EXPECT_EQ(Time::TimeScale(), 1.0f) << c.what;
    }
}

// A phone player who takes a call or switches apps comes back to the fight where it stood.
TEST_F(Startup, LosingFocusPausesAndRegainingItResumesWhereTheGameWas) {
    AddLevel("first", SimpleLevel(1, 1));
    StartManagers();
    auto* boot = GameObject::Create("Bootstrapper")->AddComponent<Bootstrapper>();
    Frames(20);
    const float before = Time::GameTime();
    Time::SetTimeScale(0.5f);  // the game's own pace, whatever it is, is what comes back
    // Focus is gained first so that the loss below is a real change from a focused window.
    AppLifecycle::Handle(Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED));
    AppLifecycle::Handle(Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(boot->PausedBy(), Bootstrapper::Unfocused);
    Frames(30);
    EXPECT_FLOAT_EQ(Time::GameTime(), before) << "no game time passes without focus";

    // Hidden as well while unfocused: both must end before the game runs again.
    AppLifecycle::Handle(Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN));
    // Focus is back but the window is still hidden, so one of the two pause reasons remains. The
    // 0.5 must survive both pauses: taking the pace again at the second one would remember 0 and
    // never resume.
    AppLifecycle::Handle(Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "still hidden";
    AppLifecycle::Handle(Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN));
    EXPECT_EQ(Time::TimeScale(), 0.5f) << "resumes at the pace it had";
    EXPECT_EQ(boot->PausedBy(), 0);
    Frames(6);
    EXPECT_GT(Time::GameTime(), before);
    Time::SetTimeScale(1.0f);
}

// The comforts live beside the save, so the save keeps its fixed layout and both survive a restart.
TEST_F(Startup, ComfortsAreKeptAcrossARestartBesideAnUnchangedSave) {
    AddLevel("first", SimpleLevel(1, 1));
    StartManagers();
    // Drops whatever an earlier test left in the shared settings, so the defaults below come from
    // the missing file.
    ComfortSettings::Reload();
    ComfortSettings& comforts = ComfortSettings::Current();
    EXPECT_EQ(comforts.FrameRateCap, 60) << "no file: the defaults";
    EXPECT_FALSE(comforts.LeftHanded);
    PlayerData& data = PlayerData::Instance();
    data.SoundOn = false;
    // The forced save puts a file on disk now, giving a length to compare with once the comforts
    // have been written.
    data.Save(true);
    const int64_t saveLength = data.GetSaveFileLength();
    // The toggle goes from 60 to 30, the value expected after the restart. The reference points at
    // the shared settings, so Reload is what proves the values came from disk.
    comforts.ToggleFrameRateCap();
    comforts.LeftHanded = true;
    ASSERT_TRUE(comforts.Save());
    EXPECT_EQ(ComfortSettings::Path().parent_path(), data.SaveFile.parent_path()) << "beside the save";
    EXPECT_EQ(data.GetSaveFileLength(), saveLength) << "the save's layout is untouched";

    // The next start reads both back and caps the frame rate as asked.
    ComfortSettings::Reload();
    GameObject::Create("Bootstrapper")->AddComponent<Bootstrapper>();
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    EXPECT_EQ(ComfortSettings::Current().FrameRateCap, 30);
    EXPECT_TRUE(ComfortSettings::Current().LeftHanded);
    EXPECT_FALSE(PlayerData::Instance().SoundOn);
    Time::SetTargetFrameRate(60);
}

// Each field falls back by itself: a cap of 45 becomes 60 while the left hand beside it is kept,
// and "yes" becomes false while the cap of 30 is kept. Text that is no JSON object gives both
// defaults.
TEST_F(Startup, ABrokenComfortsFileGivesTheDefaultsAndIsWrittenOverByTheNextChange) {
    StartManagers();
    struct Case {
        const char* what;
        const char* text;
        int cap;
        bool leftHanded;
    };
    const Case cases[] = {
        {"not JSON", "{frameRateCap: 30", 60, false},
        {"a list", "[30, true]", 60, false},
        {"a cap the game does not offer", R"({"frameRateCap": 45, "leftHanded": true})", 60, true},
        {"a hand that is not a switch", R"({"frameRateCap": 30, "leftHanded": "yes"})", 30, false},
        {"empty", "", 60, false},
    };
    // The stream is a temporary that ends with its statement, so the text is flushed and closed
    // before Load opens the file.
    for (const Case& c : cases) {
        { std::ofstream(ComfortSettings::Path()) << c.text; }
        const ComfortSettings read = ComfortSettings::Load(ComfortSettings::Path());
        EXPECT_EQ(read.FrameRateCap, c.cap) << c.what;
        EXPECT_EQ(read.LeftHanded, c.leftHanded) << c.what;
    }
    ComfortSettings fixed;
    fixed.LeftHanded = true;
    ASSERT_TRUE(fixed.Save());
    EXPECT_TRUE(ComfortSettings::Load(ComfortSettings::Path()).LeftHanded);
    ComfortSettings::Reload();
}

// What stands at the path must be judged before it is read: opening a FIFO without a writer would
// block, and /dev/zero never ends, so a careless read would hang the test.
TEST_F(Startup, ComfortsInPlaceOfAFileAreNamedAndTheStartGoesOn) {
    AddLevel("first", SimpleLevel(1, 1));
    StartManagers();
    const std::filesystem::path file = ComfortSettings::Path();
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* said;
    };
    // The last case is 200002 bytes of spaces and an empty object, which is valid JSON, so only
    // the size limit can turn it down.
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(file); }, "it is a folder, not a file"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "it is a FIFO, not a file"},
        {"a link to endless zeros", [&] { std::filesystem::create_symlink("/dev/zero", file); },
         "it is a device, not a file"},
        {"far past its size", [&] { std::ofstream(file) << std::string(200000, ' ') << "{}"; },
         "larger than the 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case, since a folder, FIFO or link cannot be made over an existing
        // entry. For a link this removes the link and leaves its target alone.
        std::filesystem::remove_all(file);
        c.make();
        // Capturing starts before Reload so that the message is caught wherever in the start the
        // file is read.
        test::LogCapture log;
        ComfortSettings::Reload();
        GameObject::Create("Bootstrapper")->AddComponent<Bootstrapper>();
        EXPECT_EQ(ComfortSettings::Current().FrameRateCap, 60);
        EXPECT_TRUE(log.Contains(file.string() + ": " + c.said)) << c.what;
    }
    std::filesystem::remove_all(file);
    ComfortSettings::Reload();
    Time::SetTargetFrameRate(60);
}

TEST_F(Startup, ComfortsAreWrittenWholeLikeTheSaveAndLeaveNoTemporary) {
    StartManagers();
    const std::filesystem::path file = ComfortSettings::Path();
    ComfortSettings comforts;
    comforts.LeftHanded = true;
    // The first save creates the file and the second replaces it; neither may leave a temporary.
    ASSERT_TRUE(comforts.Save());
    ASSERT_TRUE(comforts.Save());
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("comforts.json."), std::string::npos)
            << "left behind: " << entry.path();
    // A file that cannot be replaced is kept and the failure is said.
    std::filesystem::remove(file);
    // A folder at the path blocks replacement whatever rights the test runs with, which a
    // read-only file would not do for root.
    std::filesystem::create_directory(file);
    test::LogCapture log;
    EXPECT_FALSE(comforts.Save());
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(log.Contains(file.string() + " was not written")) << log.Lines().size();
    std::filesystem::remove(file);
    ComfortSettings::Reload();
}

}  // namespace
}  // namespace fl
