/*
 * Loads, holds and writes the player's progress. Instance builds the one record on first access,
 * from the file if there is one, else fresh. Loading runs ReadFile, ProcessPlayerData,
 * ApplyPlayerData. Methods that change progress edit the fields and call Save, which starts a
 * waiting routine or moves its deadline; the write itself is SaveInternal, which hands
 * GetBinaryData's image to AtomicFile and ends in WriteDone or WriteFailed. ProcessPlayerData and
 * GetBinaryData must agree on the field order, and _keepUnreadFile, once set while loading, blocks
 * every later write of that instance.
 */
#include "game/core/save/PlayerData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/StorageSync.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/AtomicFile.h"
#include "game/core/save/BinaryReader.h"
#include "game/core/save/BinaryWriter.h"
#include "game/core/save/SaveRoutineRunner.h"
#include "game/core/services/ToastUtility.h"

namespace fl {

// Null before Create and again after DestroyInstance, so code that runs later, such as the storage
// callback in SaveInternal, has to ask HasInstance first.
std::unique_ptr<PlayerData> PlayerData::_instance;

namespace {
// Far above any save the game writes (a few kilobytes); the bound is for a file that is not one.
constexpr uintmax_t kMaxSaveBytes = 16u << 20;

// Reads a whole file; on failure `error` says why (no permission, a folder, a link, too large). The
// save never follows a link out of its folder.
bool ReadAllBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& error) {
    std::string text;
    const RegularFile::Result read = RegularFile::Read(file, text, {kMaxSaveBytes, false});
    if (!read.Ok()) {
        error = read.why;
        return false;
    }
    bytes.assign(text.begin(), text.end());
    return true;
}

// A name beside `file` that no file has yet: file.unreadable, file.unreadable.2, ... Never an older
// kept file: each may hold progress someone wants back.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // taken. With save.bin.unreadable and save.bin.unreadable.2 present, the loop tries both and
    // returns save.bin.unreadable.3.
    std::error_code ec;
    std::filesystem::path aside = file;
    aside += ".unreadable";
    for (long n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = file;
        aside += ".unreadable." + std::to_string(n);
    }
    return aside;
}

// A static inside the function rather than a member: the observer can be set before any instance
// exists, and it stays set across DestroyInstance and the next Create.
std::function<void(const PlayerData&)>& WriteObserver() {
    static std::function<void(const PlayerData&)> observer;
    return observer;
}

// Linear search that returns the first match, or appends `fresh` and returns that. The result is a
// reference into the list, so a caller can change the record in place; on a deque a later
// push_back leaves such references valid, which a vector would not promise.
template <class List, class Match>
auto& FindOrAdd(List& list, Match match, typename List::value_type fresh) {
    auto it = std::find_if(list.begin(), list.end(), match);
    if (it != list.end()) return *it;
    list.push_back(std::move(fresh));
    return list.back();
}
}  // namespace

// ---- Life cycle -------------------------------------------------------------------------------------

PlayerData& PlayerData::Instance() {
    if (!_instance) Create();
    return *_instance;
}

bool PlayerData::HasInstance() {
    return _instance != nullptr;
}

std::filesystem::path PlayerData::DefaultSaveFile() {
    return DataFolder::Path() / "save.bin";
}

void PlayerData::Create() {
    if (_instance) return;
    // The pointer is set before Read or NewSave runs, because both can end in a write, and the
    // observer or the storage callback may then ask for Instance.
    _instance = std::make_unique<PlayerData>();
    _instance->SaveFile = DefaultSaveFile();
    std::error_code ec;
    if (std::filesystem::exists(_instance->SaveFile, ec)) {
        _instance->Read();
    } else {
        _instance->NewSave();
    }
}

void PlayerData::DestroyInstance() {
    if (!_instance) return;
    // Must come before the reset: a waiting routine works on this object, and the flush stops it
    // as well as writing what it was waiting to write.
    _instance->FlushPendingSave();
    _instance.reset();
}

void PlayerData::Read() {
    std::string error;
    ReadFailure failure = ReadFailure::None;
    // There are three outcomes: a record that parsed is applied, bytes that could not be read
    // leave the file alone, and bytes that did not parse are moved aside before a new save takes
    // the path.
    if (auto record = ReadFile(SaveFile, &error, &failure)) {
        ApplyPlayerData(*record);
        // The damage text is taken from the parsed record because ApplyPlayerData does not copy
        // it. Applying comes first, since KeepDamagedTrailer writes the current fields back to the
        // file.
        if (!record->TrailerDamage.empty()) KeepDamagedTrailer(record->TrailerDamage);
        return;
    }
    if (failure == ReadFailure::CannotRead) {
        // Bytes never seen may be good progress: keep the file and play on from a fresh record
        // that is never written over it.
        Log::Error(error + "; it is kept as it is, and this run's progress cannot be saved");
        ApplyPlayerData(GetNewSave());
        _keepUnreadFile = true;
        return;
    }
    // The order matters: NewSave writes to the same path, so the unreadable file has to be renamed
    // away before it.
    SetAsideUnreadable(error);
    NewSave();
}

void PlayerData::SetAsideUnreadable(const std::string& reason) {
    std::error_code ec;
    // With nothing at the path any more there is nothing to keep, and a rename would only report a
    // misleading error.
    if (!std::filesystem::exists(SaveFile, ec)) {
        Log::Warning(reason + "; starting a new save");
        return;
    }
    const std::filesystem::path aside = FreeAsideName(SaveFile);
    std::filesystem::rename(SaveFile, aside, ec);
    if (ec) {
        Log::Error(reason + "; could not keep it aside as " + aside.string() + " (" + ec.message() +
                   "), so the new save will replace it");
    } else {
        Log::Warning(reason + "; kept it as " + aside.string() + " and started a new save");
    }
}

void PlayerData::KeepDamagedTrailer(const std::string& damage) {
    // The fixed layout read well and is played on; the damaged part is what the next write would
    // lose, so the file as it is goes aside first, the way an unreadable save does.
    const std::string what = "Save file " + SaveFile.string() + ": the progress after its fixed layout " +
                             "(bought regions and the like) is damaged (" + damage + ")";
    // The bytes are read again and written as a second file, not renamed as in SetAsideUnreadable,
    // so the original stays in place until the save below replaces it.
    std::vector<uint8_t> bytes;
    std::string error;
    const std::filesystem::path aside = FreeAsideName(SaveFile);
    if (ReadAllBytes(SaveFile, bytes, error) && AtomicFile::Write(aside, bytes, error)) {
        Log::Warning(what + "; kept the file as " + aside.string() + " and played on with the rest");
        Save(true);  // a sound file now, so the next start neither says it again nor keeps another copy
        return;
    }
    Log::Error(what + "; a copy could not be kept (" + error +
               "), so the file is kept as it is and this run's progress cannot be saved");
    // Without a copy the file on disk is the last place the damaged part exists, so SaveInternal
    // is made to refuse writing over it.
    _keepUnreadFile = true;
}

// Resets the progress but not SaveFile or the save bookkeeping. An instance that keeps an unread
// file still refuses to write after this.
void PlayerData::NewSave() {
    ApplyPlayerData(GetNewSave());
    Save(true);
}

// Also the starting point of ProcessPlayerData, so whatever a file does not hold, such as the
// blocks after LevelTime, gets the values of a new game.
PlayerData PlayerData::GetNewSave() {
    PlayerData fresh;
    // The loop marker starts at 1 so that it reads 2 once the random route begins.
    fresh.LevelLoop = 1;
    fresh.RateUsLastTime = DateTime::UtcNow();
    fresh.LastSavedTime = fresh.RateUsLastTime;
    return fresh;
}

// Copies the persisted fields one by one instead of assigning the whole object, which would also
// overwrite SaveFile, the running routine's id and flag, and the write counters. A new persisted
// field has to be added here as well as in ProcessPlayerData and GetBinaryData, or it is lost on
// loading.
void PlayerData::ApplyPlayerData(const PlayerData& r) {
    VibrationOn = r.VibrationOn;
    SoundOn = r.SoundOn;
    MusicOn = r.MusicOn;
    PrivacyAndTermsAccepted = r.PrivacyAndTermsAccepted;
    LevelCount = r.LevelCount;
    LevelLoop = r.LevelLoop;
    Rated = r.Rated;
    RateUsAttempts = r.RateUsAttempts;
    RateUsLastTime = r.RateUsLastTime;
    LevelNumber = r.LevelNumber;
    TutorialStage = r.TutorialStage;
    Resources = r.Resources;
    LastSavedTime = r.LastSavedTime;
    InterstitialsShown = r.InterstitialsShown;
    WarriorUnitLevel = r.WarriorUnitLevel;
    ArmoredKnightUnitLevel = r.ArmoredKnightUnitLevel;
    ArcherUnitLevel = r.ArcherUnitLevel;
    LastLevelId = r.LastLevelId;
    BuildingInfos = r.BuildingInfos;
    StageInfos = r.StageInfos;
    LevelResourcePackInfos = r.LevelResourcePackInfos;
    CurrentLevelIndex = r.CurrentLevelIndex;
    LevelTime = r.LevelTime;
    UnlockedRegions = r.UnlockedRegions;
    Campaign = r.Campaign;
    LevelRun = r.LevelRun;
}

// ---- File image -------------------------------------------------------------------------------------

std::optional<PlayerData> PlayerData::ReadFile(const std::filesystem::path& file, std::string* error,
                                               ReadFailure* failure) {
    std::vector<uint8_t> bytes;
    std::string why;
    // The two failures are told apart because Read treats them differently: CannotRead keeps the
    // file and blocks writing, DoesNotParse lets it be set aside and replaced.
    if (!ReadAllBytes(file, bytes, why)) {
        if (error) *error = "Save file " + file.string() + " cannot be read (" + why + ")";
        if (failure) *failure = ReadFailure::CannotRead;
        return std::nullopt;
    }
    auto record = ProcessPlayerData(bytes, &why);
    // `error` is written on failure alone; on success the caller's string keeps what it held.
    if (!record && error) *error = "Save file " + file.string() + " is unreadable: " + why;
    if (failure) *failure = record ? ReadFailure::None : ReadFailure::DoesNotParse;
    return record;
}

// The layout is positional, with no field tags, so each read must stand in the same place and have
// the same width as its write in GetBinaryData. One read too many or too few shifts everything
// after it.
std::optional<PlayerData> PlayerData::ProcessPlayerData(std::span<const uint8_t> bytes, std::string* error) {
    BinaryReader r(bytes);
    const int32_t version = r.ReadInt32();
    // Versions up to the current one share this layout, so 9 and 10 are both read while 11 is
    // refused. The Ok test lets a file too short to hold a version report the reader's own error
    // instead.
    if (r.Ok() && version > _version) {
        if (error)
            *error = "version " + std::to_string(version) + " is newer than this game's " +
                     std::to_string(_version);
        return std::nullopt;
    }
    auto readTime = [&r](DateTime& time) {
        // The calendar check is skipped once a read has failed, so the first error is kept and not
        // covered by a complaint about a meaningless date.
        const uint64_t bits = r.ReadInt64();
        if (r.Ok() && !DateTime::FromBinary(bits, time)) r.Fail("date-time outside the calendar");
    };

    PlayerData d = GetNewSave();
    d.VibrationOn = r.ReadBool();
    d.SoundOn = r.ReadBool();
    d.MusicOn = r.ReadBool();
    d.PrivacyAndTermsAccepted = r.ReadBool();
    d.LevelCount = r.ReadInt32();
    d.LevelLoop = r.ReadInt32();
    d.Rated = r.ReadBool();
    d.RateUsAttempts = r.ReadInt32();
    readTime(d.RateUsLastTime);
    d.LevelNumber = r.ReadInt32();
    d.TutorialStage = r.ReadInt32();
    d.Resources.clear();
    // The argument is the byte size of one record, here two 32-bit numbers.
    for (int i = 0, n = r.ReadCount(8); i < n; ++i) {
        ResourceInfo& info = d.Resources.emplace_back();
        info.ResourceId = r.ReadInt32();
        info.Quantity = r.ReadInt32();
    }
    readTime(d.LastSavedTime);
    d.InterstitialsShown = r.ReadInt32();
    d.WarriorUnitLevel = r.ReadInt32();
    d.ArmoredKnightUnitLevel = r.ReadInt32();
    d.ArcherUnitLevel = r.ReadInt32();
    d.LastLevelId = r.ReadInt32();
    d.BuildingInfos.clear();
    // The smallest building record: level number, an empty name's one length byte, level and flag.
    for (int i = 0, n = r.ReadCount(4 + 1 + 4 + 1); i < n && r.Ok(); ++i) {
        LevelBuildingInfos& info = d.BuildingInfos.emplace_back();
        info.LevelNumber = r.ReadInt32();
        // The name has no fixed length, so a plausible count does not prove that the records fit:
        // a seven-letter name makes 17 bytes of the minimum 10. That is why this loop also stops
        // at the first failed read.
        info.BuildingId = r.ReadString();
        info.Level = r.ReadInt32();
        info.Built = r.ReadBool();
    }
    d.StageInfos.clear();
    for (int i = 0, n = r.ReadCount(8); i < n; ++i) {
        LevelStageInfo& info = d.StageInfos.emplace_back();
        info.LevelNumber = r.ReadInt32();
        info.StageNumber = r.ReadInt32();
    }
    d.LevelResourcePackInfos.clear();
    // Five bytes a record: a 32-bit level number and a one-byte flag.
    for (int i = 0, n = r.ReadCount(5); i < n; ++i) {
        LevelResourcePackInfo& info = d.LevelResourcePackInfos.emplace_back();
        info.LevelNumber = r.ReadInt32();
        info.ResourcePackGathered = r.ReadBool();
    }
    d.CurrentLevelIndex = r.ReadInt32();
    d.LevelTime = r.ReadInt32();
    // One check covers all the reads above, which is why they are not tested singly. The
    // half-filled record is dropped here and never reaches the caller.
    if (!r.Ok()) {
        if (error) *error = r.Error();
        return std::nullopt;
    }
    // What follows LevelTime is our trailer or the tail of an older, longer save, which is ignored.
    if (auto trailer =
            SaveTrailer::Read(bytes.first(r.Position()), bytes.subspan(r.Position()), &d.TrailerDamage))
        d.UnlockedRegions = std::move(trailer->UnlockedRegions);
    // Past this point nothing can make the parse fail. The campaign and level run blocks are
    // optional: when one is not found, the record keeps the new game's value for it.
    if (auto campaign = CampaignRecord::ReadFrom(bytes, r.Position())) d.Campaign = std::move(*campaign);
    if (auto run = LevelRunSection::Find(bytes, r.Position())) d.LevelRun = std::move(*run);
    return d;
}

// The order of these writes is the file format. A field inserted in the middle would make existing
// saves misread, since ProcessPlayerData goes by position.
std::vector<uint8_t> PlayerData::GetBinaryData() const {
    BinaryWriter w;
    w.WriteInt32(_version);
    w.WriteBool(VibrationOn);
    w.WriteBool(SoundOn);
    w.WriteBool(MusicOn);
    w.WriteBool(PrivacyAndTermsAccepted);
    w.WriteInt32(LevelCount);
    w.WriteInt32(LevelLoop);
    w.WriteBool(Rated);
    w.WriteInt32(RateUsAttempts);
    w.WriteInt64(RateUsLastTime.ToBinary());
    // If a player whose campaign stands at level 12 replays level 3, LevelNumber is 3 but 12 is
    // written. Writing 3 would set the campaign back for a reader that stops at LevelTime.
    w.WriteInt32(Campaign.Replaying ? Campaign.Replaying->LevelNumber : LevelNumber);
    w.WriteInt32(TutorialStage);
    // Each list is preceded by its count, which ReadCount takes when the list is read back.
    w.WriteInt32(static_cast<int32_t>(Resources.size()));
    for (const ResourceInfo& info : Resources) {
        w.WriteInt32(info.ResourceId);
        w.WriteInt32(info.Quantity);
    }
    w.WriteInt64(LastSavedTime.ToBinary());
    w.WriteInt32(InterstitialsShown);
    w.WriteInt32(WarriorUnitLevel);
    w.WriteInt32(ArmoredKnightUnitLevel);
    w.WriteInt32(ArcherUnitLevel);
    w.WriteInt32(LastLevelId);
    w.WriteInt32(static_cast<int32_t>(BuildingInfos.size()));
    for (const LevelBuildingInfos& info : BuildingInfos) {
        w.WriteInt32(info.LevelNumber);
        w.WriteString(info.BuildingId);
        w.WriteInt32(info.Level);
        w.WriteBool(info.Built);
    }
    w.WriteInt32(static_cast<int32_t>(StageInfos.size()));
    for (const LevelStageInfo& info : StageInfos) {
        w.WriteInt32(info.LevelNumber);
        w.WriteInt32(info.StageNumber);
    }
    w.WriteInt32(static_cast<int32_t>(LevelResourcePackInfos.size()));
    for (const LevelResourcePackInfo& info : LevelResourcePackInfos) {
        w.WriteInt32(info.LevelNumber);
        w.WriteBool(info.ResourcePackGathered);
    }
    w.WriteInt32(CurrentLevelIndex);
    w.WriteInt32(LevelTime);
    std::vector<uint8_t> image = w.Take();
    // The trailer has to follow LevelTime directly, because ProcessPlayerData gives
    // SaveTrailer::Read the bytes from exactly there. The other two blocks are searched for from
    // the same position.
    SaveTrailer::Append(image, {UnlockedRegions});
    Campaign.AppendTo(image);
    LevelRunSection::Append(image, LevelRun);
    return image;
}

int64_t PlayerData::GetSaveFileLength() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(SaveFile, ec);
    // A missing file and an empty one both give 0.
    return ec ? 0 : static_cast<int64_t>(size);
}

// ---- Saving -----------------------------------------------------------------------------------------

void PlayerData::Save(bool force) {
    // The result of this immediate write is not returned, but a failure is still remembered in
    // _lastWriteFailed.
    if (!Engine::HasCurrent()) {
        SaveInternal();  // a tool without a game loop: there is nothing to coalesce with
        return;
    }
    // Each request moves the write back, so a burst is written once; but never past a second after
    // the first change, so a steady stream of changes is still written.
    const double now = Time::GameTimePrecise();
    // Noted for the first request of a burst alone; moving it with later requests would let a
    // steady stream put the write off for ever.
    if (!_savingInProgress) _firstRequestTime = now;
    // A first change at 10.0 sets the deadline to 10.3, and another at 10.2 moves it to 10.5. If
    // changes keep coming, one at 10.9 gives min(11.2, 11.0), so the write happens at 11.0.
    _timeToSave = std::min(now + SaveDelay, _firstRequestTime + MaxSaveDelay);
    if (_savingInProgress) return;  // the running routine honours the new deadline
    SaveRoutineRunner& runner = SaveRoutineRunner::Get();
    // Runner and id are kept so that FlushPendingSave can stop the routine; the reference may be
    // empty by then if the runner has gone away first.
    _runner = &runner;
    _routineId = runner.StartRoutine(SaveRoutine(force));
}

// Waits until the deadline, then writes once. The deadline is a member that is compared anew at
// each frame, so Save can move it while this routine waits. With `force` the wait is skipped.
Routine PlayerData::SaveRoutine(bool force) {
    _savingInProgress = true;
    if (!force) {
        // While the world is held still (a menu open, the game hidden) game time does not come: what
        // the player changes there is written at the next frame instead.
        while (_timeToSave > Time::GameTimePrecise() && !Time::Paused())
            co_await NextFrame{};
    }
    FinishRoutine(SaveInternal());
}

// The result is not needed here: SaveInternal has already recorded a failure through WriteFailed,
// and SavePending stays true because of it.
void PlayerData::FinishRoutine(bool) {
    // A failed write is tried again at the next change (or the next flush), not on a timer: a full
    // disk stays full for a while.
    _savingInProgress = false;
}

void PlayerData::FlushPendingSave() {
    // A failed last write counts as pending too, so a flush is also a retry when no routine is
    // waiting.
    if (!_savingInProgress && !_lastWriteFailed) return;
    if (_savingInProgress)
        if (SaveRoutineRunner* runner = _runner.Get()) runner->StopRoutine(_routineId);
    // Cleared by hand because a stopped routine never reaches FinishRoutine; left set, later calls
    // of Save would move a deadline nobody waits for.
    _savingInProgress = false;
    // Said once: the game's end may flush more than once (the app, then the runner going away).
    if (!SaveInternal() && !_stopFailureSaid) {
        Log::Error("Save file " + SaveFile.string() + " could not be written when the game stopped; " +
                   "this run's progress since its last good save is not on the disk");
        _stopFailureSaid = true;
    }
}

// Replaces the previous observer; an empty function switches the calls off, since WriteDone tests
// it first.
void PlayerData::SetWriteObserver(std::function<void(const PlayerData&)> observer) {
    WriteObserver() = std::move(observer);
}

bool PlayerData::SaveInternal() {
    // Stamped before GetBinaryData so that the image carries the time of this very write. It moves
    // on even when the write then fails.
    LastSavedTime = DateTime::UtcNow();
    // Covers a record that did not come from Create, which is where the path is otherwise set.
    if (SaveFile.empty()) SaveFile = DefaultSaveFile();
    std::string error;
    // With _keepUnreadFile set the image is not even built and the file is not touched. `error`
    // stays empty in that case, so the reason is supplied below.
    const bool written = !_keepUnreadFile && AtomicFile::Write(SaveFile, GetBinaryData(), error);
    if (!written) {
        WriteFailed(_keepUnreadFile ? "the file there could not be read and is kept" : error);
        return false;
    }
    // In the browser the file is written to memory first; it counts once the browser has stored it.
    if (StorageSync::Deferred()) {
        // The answer may come after the instance is gone, so the callback captures no pointer and
        // looks the instance up again.
        StorageSync::Request([](bool stored, const std::string& why) {
            if (!HasInstance()) return;
            if (stored) {
                Instance().WriteDone();
            } else {
                Instance().WriteFailed("the browser's storage did not take it: " + why);
            }
        });
        // True here means that the file was written in memory; whether storage took it is known
        // when the callback runs.
        return true;
    }
    WriteDone();
    return true;
}

void PlayerData::WriteFailed(const std::string& error) {
    ++_failedWrites;
    // The reason, not the temporary's name, which differs at every write.
    const std::string reason = error.substr(error.rfind(": ") == std::string::npos ? 0 : error.rfind(": "));
    // The reason is the text from the last ": " on, so "a: b: disk full" gives ": disk full", and
    // a text without that separator is used whole. A line is logged when a run of failures begins
    // or its reason changes, so repeated attempts on a full disk do not fill the log.
    if ((!_lastWriteFailed || reason != _lastError) && _keepUnreadFile) {
        // The file is there, kept: "no earlier save" would send the player looking for nothing.
        Log::Error("Save file " + SaveFile.string() +
                   " was not written: the file there could not be read and is kept as it is; this run's "
                   "progress is not saved");
    } else if (!_lastWriteFailed || reason != _lastError) {
        std::error_code ec;
        // Affects the wording alone: the player should know whether an earlier save is there to
        // fall back on.
        const bool onDisk = std::filesystem::is_regular_file(SaveFile, ec);
        Log::Error("Save file " + SaveFile.string() + " was not written (" + error + "); " +
                   (onDisk ? "the last good save is kept" : "no earlier save is on the disk") +
                   " and the write is tried again at the next change");
    }
    // The player is told once per run of failures: silence here would lose progress they believe kept.
    if (!_lastWriteFailed) ToastUtility::ShowToastMessage(SaveFailedText);
    // Set last, because the log and toast conditions above need the state left by the previous
    // attempt.
    _lastWriteFailed = true;
    _lastError = reason;
}

void PlayerData::WriteDone() {
    // Tested before the reset below, so that a recovery is logged with its number of failed
    // attempts and an ordinary write stays silent.
    if (_lastWriteFailed)
        Log::Message("Save file " + SaveFile.string() + " written again after " +
                     std::to_string(_failedWrites) +
                     (_failedWrites == 1 ? " failed attempt" : " failed attempts"));
    _lastWriteFailed = false;
    // A good write ends the silence, so a new failure at a later stop is reported again.
    _stopFailureSaid = false;
    _failedWrites = 0;
    _lastError.clear();
    ++_writeCount;
    // Called last, when the counters and flags already describe this write as successful.
    if (const auto& observer = WriteObserver()) observer(*this);
}

// ---- Accessors --------------------------------------------------------------------------------------

PlayerData::ResourceInfo& PlayerData::GetResourceInfo(int resourceId) {
    return FindOrAdd(
        Resources, [&](const ResourceInfo& r) { return r.ResourceId == resourceId; },
        ResourceInfo{resourceId, 0});
}

// Not a pure read: asking for an unknown resource adds an entry with quantity 0, which the next
// write will include.
int PlayerData::GetResource(int resourceId) {
    return GetResourceInfo(resourceId).Quantity;
}

void PlayerData::AddResource(int resourceId, int amount) {
    ResourceInfo& info = GetResourceInfo(resourceId);
    // Summed in 64 bits because the 32-bit sum could overflow: 2147483600 plus 100 is held at
    // 2147483647. There is no stop at zero, so spending 8 of 5 leaves -3 and callers must check
    // the stock first.
    const int64_t sum = static_cast<int64_t>(info.Quantity) + amount;
    info.Quantity = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    // Raised after the stock has changed, so a handler that asks for it sees the new value. The
    // amount is the one requested, even when the limit cut it short.
    EventBus::Global().Execute(InGameEvents::ResourceChangedEvent, resourceId, amount);
    Save(false);
}

// The key is level number, building and building level together, so each level of a building has
// its own record and marking level 2 built leaves level 1 as it was.
PlayerData::LevelBuildingInfos& PlayerData::GetBuildingInfo(int levelNumber, const std::string& buildingId,
                                                            int level) {
    return FindOrAdd(
        BuildingInfos,
        [&](const LevelBuildingInfos& b) {
            return b.LevelNumber == levelNumber && b.BuildingId == buildingId && b.Level == level;
        },
        LevelBuildingInfos{levelNumber, buildingId, level, false});
}

void PlayerData::BuildingBuilt(int levelNumber, const std::string& buildingId, int level) {
    GetBuildingInfo(levelNumber, buildingId, level).Built = true;
    Save(false);
}

// A level without a record is taken to be at stage 1, the same value RestartLevel goes back to.
PlayerData::LevelStageInfo& PlayerData::GetStageInfo(int levelNumber) {
    return FindOrAdd(
        StageInfos, [&](const LevelStageInfo& s) { return s.LevelNumber == levelNumber; },
        LevelStageInfo{levelNumber, 1});
}

// Sets the number as given, without comparing it with the old one, so it can also go backwards.
void PlayerData::ChangeCurrentStage(int levelNumber, int newStage) {
    GetStageInfo(levelNumber).StageNumber = newStage;
    Save(false);
}

PlayerData::LevelResourcePackInfo& PlayerData::GetLevelResourcePackInfo(int levelNumber) {
    return FindOrAdd(
        LevelResourcePackInfos, [&](const LevelResourcePackInfo& p) { return p.LevelNumber == levelNumber; },
        LevelResourcePackInfo{levelNumber, false});
}

void PlayerData::ResourcePackGathered(int level) {
    GetLevelResourcePackInfo(level).ResourcePackGathered = true;
    Save(false);
}

// The test is strict: with LevelNumber 5, the records of levels 1 to 4 go and those of 5 stay. No
// save is requested here, so the shorter lists reach the file with the next write. Do not hold a
// reference from the accessors across this call, since erasing moves elements of a deque.
void PlayerData::ForgetEarlierLevels() {
    auto earlier = [this](const auto& record) { return record.LevelNumber < LevelNumber; };
    std::erase_if(BuildingInfos, earlier);
    std::erase_if(StageInfos, earlier);
    std::erase_if(LevelResourcePackInfos, earlier);
    std::erase_if(UnlockedRegions, earlier);
}

bool PlayerData::IsRegionUnlocked(int levelNumber, int regionId) const {
    return std::any_of(UnlockedRegions.begin(), UnlockedRegions.end(),
                       [&](const SaveTrailer::RegionRecord& r) {
                           return r.LevelNumber == levelNumber && r.RegionId == regionId;
                       });
}

void PlayerData::RegionUnlocked(int levelNumber, int regionId) {
    // The check keeps the list free of duplicates when the same region is reported twice; the save
    // is requested either way.
    if (!IsRegionUnlocked(levelNumber, regionId)) UnlockedRegions.push_back({levelNumber, regionId});
    Save(false);
}

void PlayerData::BeginLevelRun(int levelNumber) {
    // On a resume the stock already includes what was gathered or spent in the level. Noting it
    // again would make that the state RestartLevel returns to.
    if (LevelRun.LevelNumber == levelNumber) return;
    // Emptied first, as the loop below appends: without this the previous level's starting stock
    // and beaten enemies would mix with the new ones.
    LevelRun = {};
    LevelRun.LevelNumber = levelNumber;
    for (const ResourceInfo& r : Resources)
        LevelRun.StartResources.push_back({r.ResourceId, r.Quantity});
    LevelRun.StartWarriorLevel = WarriorUnitLevel;
    LevelRun.StartArmoredKnightLevel = ArmoredKnightUnitLevel;
    LevelRun.StartArcherLevel = ArcherUnitLevel;
    Save(false);
}

// Meaningful for the stage being played: EnemyBeaten drops the entries of other stages, so an
// enemy of an earlier stage gives false although it was beaten.
bool PlayerData::IsEnemyBeaten(int levelNumber, int stageNumber, int enemyIndex) const {
    return LevelRun.LevelNumber == levelNumber &&
           std::find(LevelRun.Beaten.begin(), LevelRun.Beaten.end(),
                     LevelRunSection::BeatenEnemy{stageNumber, enemyIndex}) != LevelRun.Beaten.end();
}

void PlayerData::EnemyBeaten(int levelNumber, int stageNumber, int enemyIndex) {
    // Needs BeginLevelRun for this level first; for any other level the call does nothing. A
    // repeated report is dropped too, without a save.
    if (LevelRun.LevelNumber != levelNumber || IsEnemyBeaten(levelNumber, stageNumber, enemyIndex)) return;
    // Only the stage being played needs its beaten ones: an earlier stage stands won as a whole.
    std::erase_if(LevelRun.Beaten, [&](const auto& b) { return b.StageNumber != stageNumber; });
    // With enemies 0 and 1 of stage 1 noted, beating enemy 0 of stage 2 leaves the single entry
    // {2, 0}.
    LevelRun.Beaten.push_back({stageNumber, enemyIndex});
    Save(false);
}

void PlayerData::RestartLevel(int levelNumber) {
    // If the run noted is another level's, its starting values say nothing about this one, so
    // stock and unit levels stay as they are and just the level's own records below are reset.
    if (LevelRun.LevelNumber == levelNumber) {
        // What was gathered or spent since the level began is undone with the level, coins included:
        // else a restart would hand out the same drops again.
        for (ResourceInfo& r : Resources) {
            auto start = std::find_if(LevelRun.StartResources.begin(), LevelRun.StartResources.end(),
                                      [&](const auto& s) { return s.ResourceId == r.ResourceId; });
            // A resource with no starting entry was first seen during the level, so it goes to 0.
            // If the level began with 50 of resource 1 and now there are 120 of it and 3 of
            // resource 2, the result is 50 and 0. The quantities are set directly, so no
            // ResourceChangedEvent is raised.
            r.Quantity = start == LevelRun.StartResources.end() ? 0 : start->Quantity;
        }
        WarriorUnitLevel = LevelRun.StartWarriorLevel;
        ArmoredKnightUnitLevel = LevelRun.StartArmoredKnightLevel;
        ArcherUnitLevel = LevelRun.StartArcherLevel;
        // Just the beaten list is emptied; the starting values stay, so the level can be restarted
        // again from the same point.
        LevelRun.Beaten.clear();
    }
    const auto ofLevel = [levelNumber](const auto& record) { return record.LevelNumber == levelNumber; };
    std::erase_if(BuildingInfos, ofLevel);
    std::erase_if(LevelResourcePackInfos, ofLevel);
    std::erase_if(UnlockedRegions, ofLevel);
    // Set through the accessor instead of being erased with the others, so the level has a stage
    // record afterwards even if it had none.
    GetStageInfo(levelNumber).StageNumber = 1;
    LevelTime = 0;
    Save(false);
}

int PlayerData::GetUnitLevel(UnitType unitType) const {
    switch (unitType) {
        case UnitType::Warrior:
            return WarriorUnitLevel;
        case UnitType::ArmoredKnight:
            return ArmoredKnightUnitLevel;
        case UnitType::Archer:
            return ArcherUnitLevel;
        default:
            // Any other unit type counts as level 1, the level the three stored ones start at.
            return 1;
    }
}

// There is no upper limit here, so the caller decides whether an upgrade is allowed. A type
// without a stored level changes nothing, though a save is still requested.
void PlayerData::UpgradeUnit(UnitType unitType) {
    switch (unitType) {
        case UnitType::Warrior:
            ++WarriorUnitLevel;
            break;
        case UnitType::ArmoredKnight:
            ++ArmoredKnightUnitLevel;
            break;
        case UnitType::Archer:
            ++ArcherUnitLevel;
            break;
        default:
            break;
    }
    Save(false);
}

int PlayerData::GetGameSeconds() const {
    // Without an engine there is no running clock to add, so the stored base is the whole answer.
    if (!Engine::HasCurrent()) return LastGameSeconds;
    // Rounded down to whole seconds: a base of 100 and a clock at 12.9 give 112.
    return LastGameSeconds + static_cast<int>(std::floor(Time::UnscaledTimePrecise()));
}

}  // namespace fl
