/*
 * Exercises the player's save from end to end: its byte layout, its reading and setting aside, its
 * delayed writing, and the records kept per level. The tests share one fixture that points the
 * data folder at a temporary one and drives time in 10 ms frames, since a waiting save advances
 * only when the engine runs frames. Most follow one path: put bytes in place of the save, create
 * the instance, change it, step time, then compare the disk, the log and WriteCount. Because the
 * instance is a singleton that may write when destroyed, it must be destroyed before files are
 * swapped for the next round.
 */
#include "game/core/save/PlayerData.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/StorageSync.h"
#include "engine/platform/Toast.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/AtomicFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Filled by the callback below and shared by the whole file, so SetUp empties it before each test.
std::vector<std::pair<int, int>> g_events;
void OnResourceChanged(int id, int amount) {
    g_events.emplace_back(id, amount);
}

// Reads four bytes, lowest first, so 0A 00 00 00 gives 10 and FF FF FF FF gives -1. The top byte
// is widened to unsigned before the shift, because as a plain int it could be shifted into the
// sign bit.
int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                static_cast<uint32_t>(b[at + 3]) << 24);
}
uint64_t Int64At(const std::vector<uint8_t>& b, size_t at) {
    uint64_t v = 0;
    // Starts at the highest byte and shifts it up as the lower ones join, which undoes the
    // little-endian order.
    for (int i = 7; i >= 0; --i)
        v = v << 8 | b[at + static_cast<size_t>(i)];
    return v;
}

// A record with every field away from its default and every list filled, including a building name
// long enough to need a two-byte length and one that is not ASCII.
PlayerData Filled() {
    PlayerData d = PlayerData::GetNewSave();
    d.VibrationOn = false;
    d.SoundOn = false;
    d.MusicOn = true;
    d.PrivacyAndTermsAccepted = true;
    d.LevelCount = 42;
    d.LevelLoop = 2;
    d.Rated = true;
    d.RateUsAttempts = 3;
    d.RateUsLastTime = DateTime{638000000000000000, DateTime::Kind::Utc};
    d.LevelNumber = 7;
    d.TutorialStage = 5;
    d.Resources = {{1, 120}, {2, -3}, {4, INT_MAX}};
    d.LastSavedTime = DateTime{638100000000000001, DateTime::Kind::Utc};
    d.InterstitialsShown = 9;
    d.WarriorUnitLevel = 4;
    d.ArmoredKnightUnitLevel = 3;
    d.ArcherUnitLevel = 2;
    d.LastLevelId = 6;
    d.BuildingInfos = {
        {3, "Barracks", 1, true}, {4, std::string(200, 'W'), 2, false}, {5, "Caserne \xC3\xA9", 3, true}};
    d.StageInfos = {{3, 2}, {7, 4}};
    d.LevelResourcePackInfos = {{3, true}, {7, false}};
    d.CurrentLevelIndex = 6;
    d.LevelTime = 312;
    return d;
}

// Compares the 23 fields of the fixed layout and the bought regions. A newly persisted field has
// to be added here as well, or the round-trip tests pass without looking at it.
void ExpectSamePersisted(const PlayerData& a, const PlayerData& b) {
    EXPECT_EQ(a.VibrationOn, b.VibrationOn);
    EXPECT_EQ(a.SoundOn, b.SoundOn);
    EXPECT_EQ(a.MusicOn, b.MusicOn);
    EXPECT_EQ(a.PrivacyAndTermsAccepted, b.PrivacyAndTermsAccepted);
    EXPECT_EQ(a.LevelCount, b.LevelCount);
    EXPECT_EQ(a.LevelLoop, b.LevelLoop);
    EXPECT_EQ(a.Rated, b.Rated);
    EXPECT_EQ(a.RateUsAttempts, b.RateUsAttempts);
    EXPECT_EQ(a.RateUsLastTime, b.RateUsLastTime);
    EXPECT_EQ(a.LevelNumber, b.LevelNumber);
    EXPECT_EQ(a.TutorialStage, b.TutorialStage);
    EXPECT_EQ(a.Resources, b.Resources);
    EXPECT_EQ(a.LastSavedTime, b.LastSavedTime);
    EXPECT_EQ(a.InterstitialsShown, b.InterstitialsShown);
    EXPECT_EQ(a.WarriorUnitLevel, b.WarriorUnitLevel);
    EXPECT_EQ(a.ArmoredKnightUnitLevel, b.ArmoredKnightUnitLevel);
    EXPECT_EQ(a.ArcherUnitLevel, b.ArcherUnitLevel);
    EXPECT_EQ(a.LastLevelId, b.LastLevelId);
    EXPECT_EQ(a.BuildingInfos, b.BuildingInfos);
    EXPECT_EQ(a.StageInfos, b.StageInfos);
    EXPECT_EQ(a.LevelResourcePackInfos, b.LevelResourcePackInfos);
    EXPECT_EQ(a.CurrentLevelIndex, b.CurrentLevelIndex);
    EXPECT_EQ(a.LevelTime, b.LevelTime);
    EXPECT_EQ(a.UnlockedRegions, b.UnlockedRegions);
}

// The two times depend on when each record was made, so they are copied over from the record under
// test and are not checked here.
void ExpectNewSaveDefaults(const PlayerData& d) {
    PlayerData fresh = PlayerData::GetNewSave();
    fresh.RateUsLastTime = d.RateUsLastTime;
    fresh.LastSavedTime = d.LastSavedTime;
    ExpectSamePersisted(d, fresh);
}

// A file-size limit of 0 bytes (as `ulimit -f 0` sets it): every write of a save fails with EFBIG, even
// for root, and the signal the limit raises is ignored as the game ignores it.
class NoFileGrowth {
  public:
    NoFileGrowth() {
        // The signal must be ignored before the limit drops, since its default action ends the
        // process. The destructor goes the other way round and lifts the limit first.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit none = previous_;
        // Only the soft limit is lowered. The hard limit stays, so a process without privileges
        // may raise the soft one again afterwards.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrowth() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Lists the files left over from a write that did not finish, recognised by ".tmp" anywhere in
// their name.
std::vector<fs::path> Temporaries(const fs::path& folder) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp") != std::string::npos) out.push_back(e.path());
    return out;
}

class PlayerDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An instance left by an earlier test goes before the folder changes, so nothing it still
        // has to write can land in this test's folder.
        PlayerData::DestroyInstance();
        DataFolder::SetOverride(folder_.Path());
        g_events.clear();
        EventBus::Global().Register(InGameEvents::ResourceChangedEvent, &OnResourceChanged);
    }
    void TearDown() override {
        EventBus::Global().Unregister(InGameEvents::ResourceChangedEvent, &OnResourceChanged);
        // Destroying the instance can write a waiting save, so it happens while the override still
        // points to the temporary folder.
        PlayerData::DestroyInstance();
        DataFolder::ClearOverride();
    }
    fs::path SaveFile() const { return folder_ / "save.bin"; }
    fs::path Aside() const { return folder_ / "save.bin.unreadable"; }
    void Step(float seconds) {
        // The small margin absorbs float rounding in the running sum: Step(0.1f) runs ten frames
        // and not an eleventh, which matters to tests that stop just short of a deadline.
        for (float t = 0; t < seconds - 1e-6f; t += 0.01f)
            engine_.Frame(0.01f);
    }

    // Declared before the engine and therefore destroyed after it, so the folder still exists
    // while the engine shuts down.
    TempFolder folder_;
    Engine engine_;
};

TEST_F(PlayerDataTest, NewSaveIsEightyNineBytesWithVersionTenAndTheDefaults) {
    PlayerData& data = PlayerData::Instance();
    // Creating the instance with no file present writes a new save at once, without waiting for a
    // frame.
    const std::vector<uint8_t> bytes = TempFolder::ReadBytes(SaveFile());
    ASSERT_EQ(bytes.size(), 89u);
    EXPECT_EQ(data.GetSaveFileLength(), 89);
    EXPECT_EQ(Int32At(bytes, 0), 10);
    // Four one-byte flags follow the four-byte version.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 8), (std::vector<uint8_t>{1, 1, 1, 0}));
    EXPECT_EQ(Int32At(bytes, 29), 1);  // LevelNumber
    EXPECT_EQ(Int32At(bytes, 33), 1);  // TutorialStage
    EXPECT_EQ(Int32At(bytes, 37), 0);  // no resources
    // Both times are UTC (kind bits 01) and read back with the ticks the instance holds.
    EXPECT_EQ(Int64At(bytes, 21) >> 62, 1u);
    EXPECT_EQ(Int64At(bytes, 41) >> 62, 1u);
    // The mask keeps the low 62 bits, which are the ticks without the kind.
    EXPECT_EQ(static_cast<int64_t>(Int64At(bytes, 21) & ((1ull << 62) - 1)), data.RateUsLastTime.Ticks);
    EXPECT_EQ(static_cast<int64_t>(Int64At(bytes, 41) & ((1ull << 62) - 1)), data.LastSavedTime.Ticks);
    EXPECT_EQ(Int32At(bytes, 49), 0);  // InterstitialsShown
    for (size_t at : {53u, 57u, 61u, 65u})
        EXPECT_EQ(Int32At(bytes, at), 1) << "at " << at;  // unit levels, LastLevelId
    // The counts of the three empty lists, followed by CurrentLevelIndex and LevelTime. The last
    // of them starts at 85 and takes four bytes, which gives the total of 89.
    for (size_t at : {69u, 73u, 77u, 81u, 85u})
        EXPECT_EQ(Int32At(bytes, at), 0) << "at " << at;
    ExpectNewSaveDefaults(data);
    EXPECT_TRUE(Temporaries(SaveFile().parent_path()).empty());
}

TEST_F(PlayerDataTest, RoundTripKeepsEveryField) {
    const PlayerData original = Filled();
    const std::vector<uint8_t> image = original.GetBinaryData();
    // The 200-byte name has a two-byte length: 200 = 0xC8 → C8 01.
    const uint8_t twoByteLength[] = {0xC8, 0x01, 'W'};
    // Lengths are stored seven bits at a time, low bits first: 200 is 1 * 128 + 72, so the first
    // byte is 72 with the continuation bit 0x80 set, and the second is 1.
    EXPECT_NE(std::search(image.begin(), image.end(), std::begin(twoByteLength), std::end(twoByteLength)),
              image.end());

    TempFolder::WriteBytes(SaveFile(), image);
    ExpectSamePersisted(PlayerData::Instance(), original);
    EXPECT_EQ(PlayerData::Instance().WriteCount(), 0);  // a good file is read, not rewritten

    PlayerData::Instance().Save(true);
    PlayerData::DestroyInstance();
    // A copy, so that its time can be overwritten for the comparison without changing the live
    // instance.
    PlayerData reread = PlayerData::Instance();
    reread.LastSavedTime = original.LastSavedTime;  // every write stamps its own time
    ExpectSamePersisted(reread, original);
}

TEST_F(PlayerDataTest, VersionsUpToTenAreReadAndNewerOnesAreSetAside) {
    struct Case {
        int32_t version;
        bool read;
    };
    // Only a number above 10 is refused. Version -1 is stored as FF FF FF FF and must be read as
    // signed, since as an unsigned number it would count as newer.
    for (const Case c : {Case{9, true}, Case{10, true}, Case{11, false}, Case{-1, true}}) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        std::vector<uint8_t> image = Filled().GetBinaryData();
        // Overwrites the first four bytes with the version, lowest byte first, and leaves the rest
        // of the image as it was.
        for (int i = 0; i < 4; ++i)
            image[static_cast<size_t>(i)] = static_cast<uint8_t>(c.version >> (8 * i));
        TempFolder::WriteBytes(SaveFile(), image);
        test::LogCapture log;
        PlayerData& data = PlayerData::Instance();
        if (c.read) {
            ExpectSamePersisted(data, Filled());
            EXPECT_FALSE(fs::exists(Aside()));
            EXPECT_TRUE(log.Lines().empty());
        } else {
            ExpectNewSaveDefaults(data);
            EXPECT_EQ(TempFolder::ReadBytes(Aside()), image);  // a newer game can still read it
            EXPECT_TRUE(log.Contains("newer"));
        }
        // The next round needs a fresh load and a free name for setting a file aside, so both the
        // instance and the copy are removed.
        PlayerData::DestroyInstance();
        fs::remove(Aside());
    }
}

TEST_F(PlayerDataTest, AFileCutAtAnyLengthIsSetAsideAndReplaced) {
    const std::vector<uint8_t> image = Filled().GetBinaryData();
    // Runs from an empty file up to one that lacks just its last byte. At every length the whole
    // file must be rejected, never loaded in part.
    for (size_t length = 0; length < image.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length) + " of " + std::to_string(image.size()));
        const std::vector<uint8_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
        TempFolder::WriteBytes(SaveFile(), cut);
        test::LogCapture log;
        ExpectNewSaveDefaults(PlayerData::Instance());
        EXPECT_EQ(TempFolder::ReadBytes(Aside()), cut);
        EXPECT_EQ(TempFolder::ReadBytes(SaveFile()).size(), 89u);
        // One line has to name both the save and the copy, so that a player who lost progress can
        // find the file.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(SaveFile().string()), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find("save.bin.unreadable"), std::string::npos);
        PlayerData::DestroyInstance();
        fs::remove(Aside());
    }
}

// The blocks for the regions and the level run are appended at this same place, so bytes there
// that belong to no known block must neither fail the load nor change a field.
TEST_F(PlayerDataTest, BytesAfterLevelTimeAreIgnored) {
    std::vector<uint8_t> image = Filled().GetBinaryData();
    image.insert(image.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0x00});  // the tail of an older, longer save
    TempFolder::WriteBytes(SaveFile(), image);
    ExpectSamePersisted(PlayerData::Instance(), Filled());
}

TEST_F(PlayerDataTest, DamagedCountsAndLengthsAreRejectedBeforeAllocating) {
    PlayerData one = PlayerData::GetNewSave();
    one.BuildingInfos = {{1, "B", 1, true}};
    const std::vector<uint8_t> base = one.GetBinaryData();
    // With no resources the offsets are fixed: the count is at 69, the first record's level number
    // at 73 and its name length at 77, which is the buildingCount + 8 used below.
    const size_t buildingCount = 69;  // right after LastLevelId in a save without resources
    ASSERT_EQ(Int32At(base, buildingCount), 1);
    struct Case {
        const char* name;
        size_t at;
        std::vector<uint8_t> bytes;
        const char* expect;
    };
    // The counts decode to 2147483647, -1 and 268435456. The name length FF FF FF 07 is a
    // well-formed 16777215, far more than the file holds, while five FF bytes never end the
    // number. The date-time has the valid kind Utc but all 62 tick bits set, which is past
    // MaxTicks.
    const std::vector<Case> cases = {
        {"huge resource count", 37, {0xFF, 0xFF, 0xFF, 0x7F}, "record count"},
        {"negative resource count", 37, {0xFF, 0xFF, 0xFF, 0xFF}, "record count"},
        {"huge building count", buildingCount, {0x00, 0x00, 0x00, 0x10}, "record count"},
        {"string length beyond the file",
         buildingCount + 8,
         {0xFF, 0xFF, 0xFF, 0x07},
         "ends inside a string"},
        {"string length past five bytes", buildingCount + 8, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "out of range"},
        {"date-time past the calendar", 21, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "date-time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> image = base;
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(c.at));
        std::string error;
        EXPECT_FALSE(PlayerData::ProcessPlayerData(image, &error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        // The message also has to give the position, so that a damaged file can be examined from
        // the log alone.
        EXPECT_NE(error.find("at byte"), std::string::npos) << error;
    }
}

TEST_F(PlayerDataTest, BurstOfChangesRaisesEveryEventAndWritesOnce) {
    PlayerData& data = PlayerData::Instance();
    ASSERT_EQ(data.WriteCount(), 1);  // the new save
    data.AddResource(1, 5);
    Step(0.1f);
    data.AddResource(1, 7);
    Step(0.1f);
    data.AddResource(2, -2);
    // Each change is announced during the call itself. Only the write is put off, so listeners do
    // not wait for the disk.
    EXPECT_EQ(g_events, (std::vector<std::pair<int, int>>{{1, 5}, {1, 7}, {2, -2}}));
    // Each change restarts a wait of about 0.3 s: 0.28 s after the last one nothing is written,
    // and at 0.32 s the three changes go out together.
    Step(0.28f);
    EXPECT_EQ(data.WriteCount(), 1);
    Step(0.04f);
    EXPECT_EQ(data.WriteCount(), 2);
    Step(1.0f);
    EXPECT_EQ(data.WriteCount(), 2);
    // Dropping the instance makes the next access read the file, so the sums 5 + 7 = 12 and -2 are
    // checked as stored.
    PlayerData::DestroyInstance();
    EXPECT_EQ(PlayerData::Instance().GetResource(1), 12);
    EXPECT_EQ(PlayerData::Instance().GetResource(2), -2);
}

TEST_F(PlayerDataTest, ForcedRequestWritesWithinTheCallUnlessASaveIsAlreadyWaiting) {
    PlayerData& data = PlayerData::Instance();
    data.LevelTime = 99;
    data.Save(true);
    EXPECT_EQ(data.WriteCount(), 2);
    EXPECT_FALSE(data.SavePending());
    // While a routine waits, a forced request only pushes its deadline.
    data.Save(false);
    Step(0.2f);
    // This request comes 0.2 s into the wait and restarts it. The check after a further 0.25 s is
    // 0.45 s past the first request and still finds no write; the one at 0.35 s does.
    data.Save(true);
    EXPECT_EQ(data.WriteCount(), 2);
    Step(0.25f);
    EXPECT_EQ(data.WriteCount(), 2);
    Step(0.1f);
    EXPECT_EQ(data.WriteCount(), 3);
}

TEST_F(PlayerDataTest, WaitingSaveSurvivesALevelSceneAndCanBeFlushed) {
    engine_.Scenes().RegisterScene("Level", [](Scene&) { return true; });
    engine_.Scenes().LoadSceneAsync("Level");
    Step(0.1f);
    Scene* level = engine_.Scenes().GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    engine_.Scenes().SetActiveScene(level);
    PlayerData& data = PlayerData::Instance();  // its runner is made while the level is the active scene
    data.AddResource(1, 3);
    engine_.Scenes().UnloadSceneAsync("Level");
    Step(0.1f);
    ASSERT_EQ(engine_.Scenes().GetSceneByName("Level"), nullptr);
    EXPECT_EQ(data.WriteCount(), 1);  // still waiting: the runner did not go with the level
    Step(0.3f);
    EXPECT_EQ(data.WriteCount(), 2);
    // ReadFile looks at the disk and leaves the live instance alone, so this proves what was
    // stored and not what is in memory.
    EXPECT_EQ(PlayerData::ReadFile(SaveFile())->Resources.front().Quantity, 3);

    data.AddResource(1, 4);
    Time::SetTimeScale(0);  // the game is hidden: game time stands still
    Step(1.0f);
    EXPECT_TRUE(data.SavePending());
    // While game time stands still the wait cannot run out, so a flush is the way to get progress
    // onto the disk before the game may be closed.
    data.FlushPendingSave();
    EXPECT_FALSE(data.SavePending());
    EXPECT_EQ(PlayerData::ReadFile(SaveFile())->Resources.front().Quantity, 7);
    // Restores the global time scale for later tests and lets any routine left waiting run on,
    // which would show up as a fourth write.
    Time::SetTimeScale(1);
    Step(0.5f);
    EXPECT_EQ(data.WriteCount(), 3);  // the stopped routine does not write again
}

TEST_F(PlayerDataTest, PendingSaveIsWrittenWhenTheGameShutsDown) {
    {
        TempFolder own;
        // The override changes before the instance is first created, so its save and its runner
        // belong to this folder and to the inner engine.
        DataFolder::SetOverride(own.Path());
        {
            Engine engine;
            PlayerData::Instance().AddResource(3, 11);
            engine.Frame(0.01f);
            ASSERT_TRUE(PlayerData::Instance().SavePending());
        }  // the runner goes with the engine and writes
        EXPECT_FALSE(PlayerData::Instance().SavePending());
        auto reread = PlayerData::ReadFile(own / "save.bin");
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->Resources, (std::deque<PlayerData::ResourceInfo>{{3, 11}}));
        // Must come before the temporary folder is removed at the end of the block, since
        // destroying the instance may still write there.
        PlayerData::DestroyInstance();
    }
    // Points back to the fixture's folder, which TearDown expects to find in place.
    DataFolder::SetOverride(folder_.Path());
}

TEST_F(PlayerDataTest, FailedWriteKeepsThePreviousSaveIsSaidOnceAndIsTriedAgainAtTheNextChange) {
    PlayerData& data = PlayerData::Instance();
    // Puts a known good save with 50 on the disk, the second write after that of the new save.
    data.AddResource(2, 50);
    Step(0.35f);
    const std::vector<uint8_t> good = TempFolder::ReadBytes(SaveFile());
    ASSERT_EQ(PlayerData::ReadFile(SaveFile())->Resources.front().Quantity, 50);

    std::vector<std::string> toasts;
    const Toast::Presenter previous =
        Toast::SetPresenter([&](std::string_view m) { toasts.emplace_back(m); });
    test::LogCapture log;
    {
        NoFileGrowth full;
        data.AddResource(2, 25);
        // Long enough for the delayed write to be tried and to fail. The second change then brings
        // about a second failed attempt.
        Step(1.0f);
        data.AddResource(2, 1);
        Step(1.0f);
        EXPECT_EQ(TempFolder::ReadBytes(SaveFile()), good);
        EXPECT_TRUE(Temporaries(folder_.Path()).empty()) << "a failed write leaves nothing behind";
        // The change stays marked as unsaved after a failure, so a later write still includes it.
        EXPECT_TRUE(data.SavePending());
        EXPECT_TRUE(data.LastWriteFailed());
        EXPECT_EQ(data.WriteCount(), 2);
    }
    // Said once for the run of failures (the same reason twice), with the truth about the old save.
    EXPECT_EQ(log.Count(Log::Level::Error), 1u);
    EXPECT_TRUE(log.Contains(SaveFile().string()));
    EXPECT_TRUE(log.Contains("the last good save is kept"));
    EXPECT_EQ(toasts, std::vector<std::string>{"Progress could not be saved"});

    // Nothing is retried on a timer; the next change writes, and the log says the trouble ended.
    Step(1.0f);
    EXPECT_EQ(data.WriteCount(), 2);
    data.AddResource(2, 1);
    Step(0.35f);
    EXPECT_FALSE(data.SavePending());
    // 50 + 25 + 1 + 1 = 77: the amounts whose writes failed were kept in memory and reach the disk
    // with the next successful write.
    EXPECT_EQ(PlayerData::ReadFile(SaveFile())->Resources.front().Quantity, 77);
    EXPECT_TRUE(log.Contains("written again after 2 failed attempts"));
    // The presenter refers to the local list of toasts, so it has to be replaced before that list
    // goes out of scope.
    Toast::SetPresenter(previous);
}

TEST_F(PlayerDataTest, AFailureWithNoEarlierSaveSaysSoAndAFailedFlushIsSaid) {
    test::LogCapture log;
    {
        NoFileGrowth full;
        PlayerData& data = PlayerData::Instance();  // the new save cannot be written
        EXPECT_FALSE(fs::exists(SaveFile()));
        EXPECT_TRUE(data.LastWriteFailed());
        EXPECT_TRUE(log.Contains("no earlier save is on the disk"));
        EXPECT_FALSE(log.Contains("the last good save is kept"));
        data.AddResource(1, 3);
        // Empties the log so that the message checked next can only come from the flush below.
        log.Clear();
        // Done while the size limit still holds. Once the block ends the flush would succeed and
        // there would be nothing to report.
        PlayerData::DestroyInstance();  // the flush at the end fails too, and says so
        EXPECT_TRUE(log.Contains("could not be written when the game stopped")) << log.Lines().size();
    }
}

TEST_F(PlayerDataTest, ASteadyStreamOfChangesIsWrittenWithinASecondOfItsFirst) {
    PlayerData& data = PlayerData::Instance();
    ASSERT_EQ(data.WriteCount(), 1);
    // A change every 0.2 s, for 4 s: each moves the coalesced write back, but not past a second after
    // the first change the disk does not have yet.
    std::vector<int> writesAt, firstUnsavedAt;
    bool unsaved = false;
    for (int tick = 0; tick < 400; ++tick) {
        // 20 frames are 0.2 s, shorter than the wait of about 0.3 s, so without an upper bound
        // each change would postpone the write again and none would happen while the stream lasts.
        if (tick % 20 == 0) {
            if (!unsaved) firstUnsavedAt.push_back(tick);
            unsaved = true;
            data.AddResource(2, 1);
        }
        const int before = data.WriteCount();
        engine_.Frame(0.01f);
        if (data.WriteCount() != before) {
            // tick + 1 is the number of frames run so far. The next change after this write opens
            // a new span, so the two lists pair up by index, with at most one unfinished span at
            // the end.
            writesAt.push_back(tick + 1);
            unsaved = false;
        }
    }
    ASSERT_GE(writesAt.size(), 3u);
    for (size_t i = 0; i < writesAt.size(); ++i) {
        // A second is 100 frames, and one frame either way allows for rounding. The lower bound
        // shows that the changes are still gathered and not written one by one.
        EXPECT_LE(writesAt[i] - firstUnsavedAt[i], 101) << "write " << i;
        EXPECT_GE(writesAt[i] - firstUnsavedAt[i], 99) << "write " << i << ": still coalesced";
    }
    Step(1.1f);
    // 400 frames with a change every 20 make 20 additions of 1. The extra step above lets the last
    // open span reach the disk.
    EXPECT_EQ(PlayerData::ReadFile(SaveFile())->Resources.front().Quantity, 20);
}

TEST_F(PlayerDataTest, ASaveThatCannotBeReadIsKeptAndNeverWrittenOver) {
    // A folder in the save's place: open works, reading does not (as with an I/O error). Unreadable
    // bytes are not the same as wrong bytes: nothing is set aside and the progress stays where it is.
    fs::create_directory(SaveFile());
    TempFolder::WriteText(SaveFile() / "inside", "keep me");
    test::LogCapture log;
    PlayerData& data = PlayerData::Instance();
    EXPECT_TRUE(log.Contains("cannot be read (it is a folder")) << log.Lines().front().text;
    EXPECT_TRUE(log.Contains("it is kept as it is"));
    EXPECT_FALSE(fs::exists(Aside()));
    data.AddResource(2, 5);
    Step(0.35f);
    EXPECT_TRUE(data.LastWriteFailed());
    EXPECT_FALSE(log.Contains("no earlier save")) << "the kept file is there";
    EXPECT_TRUE(fs::is_directory(SaveFile()));
    EXPECT_EQ(TempFolder::ReadText(SaveFile() / "inside"), "keep me");
    // Not even the new save made in memory was written, since it would have replaced the progress
    // that could not be read.
    EXPECT_EQ(data.WriteCount(), 0);

    if (::geteuid() != 0) {  // permissions bind everyone but root
        PlayerData::DestroyInstance();
        fs::remove_all(SaveFile());
        const std::vector<uint8_t> image = PlayerData::GetNewSave().GetBinaryData();
        TempFolder::WriteBytes(SaveFile(), image);
        fs::permissions(SaveFile(), fs::perms::none);
        PlayerData::Instance();
        // Access is given back so that the test itself can read the bytes. The missing permission
        // alone would not have protected them, as replacing a file by rename needs rights to the
        // folder and not to the file.
        fs::permissions(SaveFile(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_FALSE(fs::exists(Aside()));
        EXPECT_EQ(TempFolder::ReadBytes(SaveFile()), image);
    }
}

TEST_F(PlayerDataTest, ADamagedTrailerIsKeptAsideSaidOnceAndTheRestIsPlayedOn) {
    PlayerData progress = PlayerData::GetNewSave();
    progress.LevelNumber = 6;
    progress.Resources = {{2, 326}};
    // The length without regions is where the trailer starts, so the cuts below fall inside the
    // trailer and leave the fixed layout whole.
    const size_t head = progress.GetBinaryData().size();
    progress.UnlockedRegions = {{6, 1}, {6, 2}};
    const std::vector<uint8_t> whole = progress.GetBinaryData();
    struct Case {
        std::string what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    for (size_t cut : {1, 4, 8, 13})
        cases.push_back(
            {"cut " + std::to_string(cut) + " bytes into the trailer",
             std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(head + cut))});
    std::vector<uint8_t> badSum = whole;
    // Changes one bit of the last byte, so the trailer has its full length and only the checksum
    // can reveal the damage.
    badSum.back() ^= 0x01;
    cases.push_back({"a bad checksum", badSum});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData::DestroyInstance();
        // Emptied after the instance is gone, since destroying it may write. A copy left from the
        // previous case would also push the next one to a numbered name.
        for (const auto& entry : fs::directory_iterator(folder_.Path()))
            fs::remove_all(entry.path());
        TempFolder::WriteBytes(SaveFile(), c.bytes);
        {
            test::LogCapture log;
            PlayerData& data = PlayerData::Instance();
            EXPECT_EQ(data.LevelNumber, 6) << "the fixed layout is played on";
            EXPECT_EQ(data.GetResource(2), 326);
            EXPECT_EQ(TempFolder::ReadBytes(Aside()), c.bytes) << "the bought regions are kept aside";
            size_t said = 0;
            for (const auto& line : log.Lines())
                said += line.text.find("is damaged") != std::string::npos ? 1 : 0;
            EXPECT_EQ(said, 1u);
            EXPECT_TRUE(log.Contains(Aside().string()));
            data.AddResource(2, 1);
            // Enough time for the change to be written, which replaces the damaged file with a
            // sound one.
            Step(1.1f);
        }
        // A later write and a restart neither say it again nor touch the copy.
        PlayerData::DestroyInstance();
        test::LogCapture log;
        // 326 + 1, read from the rewritten file. That file no longer has the damaged trailer, so
        // there is nothing left to report or to copy.
        EXPECT_EQ(PlayerData::Instance().GetResource(2), 327);
        EXPECT_FALSE(log.Contains("damaged"));
        EXPECT_FALSE(fs::exists(folder_ / "save.bin.unreadable.2"));
        EXPECT_EQ(TempFolder::ReadBytes(Aside()), c.bytes);
    }
}

TEST_F(PlayerDataTest, ASaveThatIsALinkIsNeverFollowedNorWrittenThrough) {
    TempFolder elsewhere;
    PlayerData progress = PlayerData::GetNewSave();
    progress.LevelNumber = 9;
    const std::vector<uint8_t> image = progress.GetBinaryData();
    TempFolder::WriteBytes(elsewhere / "save.bin", image);
    fs::create_symlink(elsewhere / "save.bin", SaveFile());
    test::LogCapture log;
    PlayerData& data = PlayerData::Instance();
    EXPECT_TRUE(log.Contains("it is a link")) << (log.Lines().empty() ? "" : log.Lines().front().text);
    // The linked file says level 9, so level 1 shows that its content was not taken over.
    EXPECT_EQ(data.LevelNumber, 1);
    data.AddResource(2, 5);
    Step(0.35f);
    // Replacing the link with a regular file would also leave the target intact, so the link
    // itself is checked too.
    EXPECT_TRUE(fs::is_symlink(SaveFile()));
    EXPECT_EQ(TempFolder::ReadBytes(elsewhere / "save.bin"), image);
}

TEST_F(PlayerDataTest, OnlyTheLevelBeingPlayedKeepsItsRecords) {
    PlayerData& data = PlayerData::Instance();
    for (int level = 1; level <= 3; ++level) {
        data.BuildingBuilt(level, "Barracks", 1);
        data.ChangeCurrentStage(level, 2);
        data.ResourcePackGathered(level);
        data.RegionUnlocked(level, 1);
    }
    data.LevelNumber = 3;
    // Drops what belongs to levels below LevelNumber, here 1 and 2, and keeps level 3.
    data.ForgetEarlierLevels();
    for (int level : {1, 2}) {
        // Counts in the list directly, because GetBuildingInfo adds a missing record and would
        // bring back what is being looked for.
        EXPECT_EQ(std::count_if(data.BuildingInfos.begin(), data.BuildingInfos.end(),
                                [&](const auto& b) { return b.LevelNumber == level; }),
                  0);
        EXPECT_FALSE(data.IsRegionUnlocked(level, 1));
    }
    EXPECT_TRUE(data.GetBuildingInfo(3, "Barracks", 1).Built);
    EXPECT_EQ(data.StageInfos.size(), 1u);
    EXPECT_EQ(data.LevelResourcePackInfos.size(), 1u);
    EXPECT_TRUE(data.IsRegionUnlocked(3, 1));
}

TEST_F(PlayerDataTest, EveryUnreadableSaveIsKeptHoweverManyThereAre) {
    const std::vector<uint8_t> broken = {1, 2, 3};
    // Takes the plain name and the numbers 2 to 100, each file holding its own content, so the
    // first free name is 101 and an overwritten copy would be noticed.
    TempFolder::WriteBytes(Aside(), {0});
    for (int n = 2; n <= 100; ++n)
        TempFolder::WriteBytes(folder_ / ("save.bin.unreadable." + std::to_string(n)),
                               {static_cast<uint8_t>(n)});
    TempFolder::WriteBytes(SaveFile(), broken);
    PlayerData::Instance();
    EXPECT_EQ(TempFolder::ReadBytes(folder_ / "save.bin.unreadable.101"), broken);
    EXPECT_EQ(TempFolder::ReadBytes(Aside()), std::vector<uint8_t>{0});
    for (int n = 2; n <= 100; ++n)
        EXPECT_EQ(TempFolder::ReadBytes(folder_ / ("save.bin.unreadable." + std::to_string(n))),
                  std::vector<uint8_t>{static_cast<uint8_t>(n)})
            << n;
}

TEST_F(PlayerDataTest, PerLevelRecordsAreKeyedByLevelNumberNameAndLevel) {
    PlayerData& data = PlayerData::Instance();
    // A lookup that finds nothing adds a record that is not built and returns a reference to it.
    // These references are kept on purpose while further lookups make the list grow.
    auto& onThree = data.GetBuildingInfo(3, "Barracks", 1);
    auto& onFour = data.GetBuildingInfo(4, "Barracks", 1);
    auto& levelTwo = data.GetBuildingInfo(3, "Barracks", 2);
    auto& otherCase = data.GetBuildingInfo(3, "barracks", 1);  // names compare ordinally
    EXPECT_EQ(data.BuildingInfos.size(), 4u);
    EXPECT_FALSE(onThree.Built);
    data.BuildingBuilt(3, "Barracks", 1);
    EXPECT_TRUE(onThree.Built);  // handed-out records stay valid as the list grows
    EXPECT_FALSE(onFour.Built);
    EXPECT_FALSE(levelTwo.Built);
    EXPECT_FALSE(otherCase.Built);
    // Comparing addresses shows that the lookup finds the existing record and does not add a
    // second one for the same key.
    EXPECT_EQ(&data.GetBuildingInfo(3, "Barracks", 1), &onThree);

    EXPECT_EQ(data.GetStageInfo(5).StageNumber, 1);
    data.ChangeCurrentStage(5, 3);
    EXPECT_EQ(data.GetStageInfo(5).StageNumber, 3);
    EXPECT_EQ(data.GetStageInfo(6).StageNumber, 1);
    EXPECT_FALSE(data.GetLevelResourcePackInfo(5).ResourcePackGathered);
    data.ResourcePackGathered(5);
    EXPECT_TRUE(data.GetLevelResourcePackInfo(5).ResourcePackGathered);
    EXPECT_FALSE(data.GetLevelResourcePackInfo(6).ResourcePackGathered);
    // Levels 5 and 6 were asked about, so each list has two records, although only level 5 was
    // ever changed.
    EXPECT_EQ(data.StageInfos.size(), 2u);
    EXPECT_EQ(data.LevelResourcePackInfos.size(), 2u);
}

// Lookups may add default records to the lists, but these hold nothing worth a write, so no save
// is requested for them.
TEST_F(PlayerDataTest, LookupsAloneDoNotSave) {
    PlayerData& data = PlayerData::Instance();
    data.GetBuildingInfo(1, "Archery", 1);
    data.GetStageInfo(1);
    data.GetLevelResourcePackInfo(1);
    data.GetResource(4);
    EXPECT_FALSE(data.SavePending());
    Step(0.5f);
    EXPECT_EQ(data.WriteCount(), 1);
}

TEST_F(PlayerDataTest, UnitLevelsExistForThreeTypesAndEveryUpgradeSaves) {
    struct Case {
        UnitType type;
        int afterUpgrade;
    };
    // The last four types have no stored level: they stay at 1 after an upgrade, yet the upgrade
    // still asks for a save.
    const Case cases[] = {{UnitType::Warrior, 2},     {UnitType::ArmoredKnight, 2}, {UnitType::Archer, 2},
                          {UnitType::HeavyKnight, 1}, {UnitType::SpearWarrior, 1},  {UnitType::Worker, 1},
                          {UnitType::General, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PlayerData& data = PlayerData::Instance();
        EXPECT_EQ(data.GetUnitLevel(c.type), 1);
        data.UpgradeUnit(c.type);
        EXPECT_EQ(data.GetUnitLevel(c.type), c.afterUpgrade);
        EXPECT_TRUE(data.SavePending());
        // The upgrade left a save waiting, which this may write. The file is removed only
        // afterwards, so that the next type starts again from level 1.
        PlayerData::DestroyInstance();
        fs::remove(SaveFile());
    }
}

TEST_F(PlayerDataTest, AddResourceSaturatesAtTheIntegerLimits) {
    struct Case {
        int start;
        int amount;
        int expected;
    };
    // Sums beyond the range stop at its end, and ones that fit stay exact: INT_MAX + INT_MIN is
    // -1, and 10 - 15 goes below zero to -5.
    const Case cases[] = {{INT_MAX - 1, 5, INT_MAX},   {INT_MIN + 1, -5, INT_MIN},
                          {INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MIN},
                          {INT_MAX, INT_MIN, -1},      {10, -15, -5}};
    PlayerData& data = PlayerData::Instance();
    for (const Case& c : cases) {
        // Sets the start value through the returned reference, which bypasses AddResource and so
        // adds no event to the list.
        data.GetResourceInfo(1).Quantity = c.start;
        data.AddResource(1, c.amount);
        EXPECT_EQ(data.GetResource(1), c.expected) << c.start << " + " << c.amount;
        // The event reports the amount asked for, even when less was added: from INT_MAX - 1 with
        // 5 it says 5, though the quantity rose by 1.
        EXPECT_EQ(g_events.back(), std::make_pair(1, c.amount));
    }
}

// In the browser a written save counts once the page's storage has taken it: until then nothing is
// counted, and a refused copy is a failed write, said once like a full disk.
TEST_F(PlayerDataTest, ADeferredStoreCountsTheWriteOnlyOnceItIsStored) {
    int copies = 0;
    // Set before the instance is created, so that the very first save already goes through the
    // deferred path.
    StorageSync::SetCopier([&] { ++copies; });
    std::vector<std::string> toasts;
    const Toast::Presenter previous =
        Toast::SetPresenter([&](std::string_view m) { toasts.emplace_back(m); });
    test::LogCapture log;
    PlayerData& data = PlayerData::Instance();

    data.AddResource(2, 5);
    Step(0.35f);
    EXPECT_EQ(copies, 1);
    // With a direct store the new save alone would have made this 1.
    EXPECT_EQ(data.WriteCount(), 0) << "written to memory only";
    StorageSync::Completed(true, {});
    EXPECT_EQ(data.WriteCount(), 1);
    EXPECT_FALSE(data.LastWriteFailed());

    data.AddResource(2, 5);
    Step(0.35f);
    // The refusal arrives after the write call has returned, so the failure must be recorded when
    // the answer comes and not when the file is written.
    StorageSync::Completed(false, "QuotaExceededError");
    EXPECT_TRUE(data.LastWriteFailed());
    EXPECT_EQ(data.WriteCount(), 1);
    data.AddResource(2, 5);
    Step(0.35f);
    StorageSync::Completed(false, "QuotaExceededError");
    // Two refusals in a row for the same reason give one toast, as with the full disk.
    EXPECT_EQ(toasts, std::vector<std::string>{"Progress could not be saved"});
    EXPECT_TRUE(log.Contains("QuotaExceededError"));

    data.AddResource(2, 5);
    Step(0.35f);
    StorageSync::Completed(true, {});
    EXPECT_FALSE(data.LastWriteFailed());
    EXPECT_EQ(data.WriteCount(), 2);
    EXPECT_TRUE(log.Contains("written again after 2 failed attempts"));
    Toast::SetPresenter(previous);
    // The copier refers to the local counter, so it is removed before the test returns and a later
    // save could call it.
    StorageSync::SetCopier({});
}

}  // namespace
}  // namespace fl
