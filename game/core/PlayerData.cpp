/*
 * Holds the player's progress in one shared object and keeps it in a binary save file. Creation
 * either decodes the file into a separate record and copies that over the live object, or starts a
 * new save. Accessors change the fields in memory and then ask for a save; within a running engine
 * those requests are merged by a single delayed routine, which encodes the object and replaces the
 * file whole. The encoder and the decoder must list the fields in the same order. The object has
 * to be destroyed through DestroyInstance, so that a waiting save is written first.
 */
#include "game/core/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/platform/DataFolder.h"
#include "game/core/AtomicFile.h"
#include "game/core/BinaryReader.h"
#include "game/core/BinaryWriter.h"
#include "game/core/InGameEvents.h"
#include "game/core/SaveRoutineRunner.h"

namespace fl {

// Empty until the first Instance or Create call, and again after DestroyInstance; a later Instance
// call would load the file anew.
std::unique_ptr<PlayerData> PlayerData::_instance;

namespace {
// Reads a stream to its end in 4 KiB chunks.
std::vector<uint8_t> ReadAllBytes(std::istream& in) {
    std::vector<uint8_t> bytes;
    char chunk[4096];
    // The last read usually comes up short and fails, but gcount still tells how many bytes
    // arrived. A file of 5000 bytes gives 4096, then 904, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    return bytes;
}

// Searches linearly and returns the first match, or appends `fresh` and returns that. The
// reference points into the list, so a later addition to the same list may invalidate it.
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

// Unlike Instance, asking this does not create the object or touch the disk.
bool PlayerData::HasInstance() {
    return _instance != nullptr;
}

std::filesystem::path PlayerData::DefaultSaveFile() {
    return DataFolder::Path() / "save.bin";
}

void PlayerData::Create() {
    if (_instance) return;
    _instance = std::make_unique<PlayerData>();
    // The path must be set before Read or NewSave, since both work on SaveFile.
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
    // The waiting routine runs on this object, so it has to be stopped and its write done before
    // the object is freed.
    _instance->FlushPendingSave();
    _instance.reset();
}

// Decoding goes into a separate record, so a file that fails halfway leaves no partly read fields
// in the live object.
void PlayerData::Read() {
    std::string error;
    if (auto record = ReadFile(SaveFile, &error)) {
        ApplyPlayerData(*record);
        return;
    }
    // The old file has to be moved away first, because NewSave writes to the same path.
    SetAsideUnreadable(error);
    NewSave();
}

void PlayerData::SetAsideUnreadable(const std::string& reason) {
    std::error_code ec;
    // With no file at the path there is nothing to keep, so only the reason is logged.
    if (!std::filesystem::exists(SaveFile, ec)) {
        Log::Warning(reason + "; starting a new save");
        return;
    }
    // Never overwrite an older set-aside file: each may hold progress someone wants back.
    std::filesystem::path aside = SaveFile;
    aside += ".unreadable";
    // Looks for a free name: save.bin.unreadable first, then save.bin.unreadable.2, then .3 and so
    // on.
    for (int n = 2; std::filesystem::exists(aside, ec) && n <= 99; ++n) {
        aside = SaveFile;
        aside += ".unreadable." + std::to_string(n);
    }
    std::filesystem::rename(SaveFile, aside, ec);
    if (ec) {
        Log::Error(reason + "; could not keep it aside as " + aside.string() + " (" + ec.message() +
                   "), so the new save will replace it");
    } else {
        Log::Warning(reason + "; kept it as " + aside.string() + " and started a new save");
    }
}

// The forced save skips the delay, so the new record does not wait for further requests before it
// is written.
void PlayerData::NewSave() {
    ApplyPlayerData(GetNewSave());
    Save(true);
}

PlayerData PlayerData::GetNewSave() {
    PlayerData fresh;
    // The loop marker starts at 1 so that it reads 2 once the random route begins.
    fresh.LevelLoop = 1;
    // One clock reading serves both times, so they are equal in a new record.
    fresh.RateUsLastTime = DateTime::UtcNow();
    fresh.LastSavedTime = fresh.RateUsLastTime;
    return fresh;
}

// Copies the saved fields only. The save path, the deadline and the routine's state stay with the
// live object, which is why this is not a plain assignment. A new saved field must be added here
// as well as in ProcessPlayerData and GetBinaryData.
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
}

// ---- File image -------------------------------------------------------------------------------------

std::optional<PlayerData> PlayerData::ReadFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "Save file " + file.string() + " cannot be opened";
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes = ReadAllBytes(in);
    // Reaching the end of the file sets the fail and end flags but not the bad flag, so this
    // catches real read errors only.
    if (in.bad()) {
        if (error) *error = "Save file " + file.string() + " cannot be read";
        return std::nullopt;
    }
    std::string why;
    auto record = ProcessPlayerData(bytes, &why);
    if (!record && error) *error = "Save file " + file.string() + " is unreadable: " + why;
    return record;
}

// Decodes the exact layout written by GetBinaryData. The format has no field names or tags, so one
// read too many or out of order would shift everything after it.
std::optional<PlayerData> PlayerData::ProcessPlayerData(std::span<const uint8_t> bytes, std::string* error) {
    BinaryReader r(bytes);
    const int32_t version = r.ReadInt32();
    // Only a newer version is refused; an equal or older one goes through the same reads below.
    // Testing Ok first keeps a failed read from being taken for a version number.
    if (r.Ok() && version > _version) {
        if (error)
            *error = "version " + std::to_string(version) + " is newer than this game's " +
                     std::to_string(_version);
        return std::nullopt;
    }
    auto readTime = [&r](DateTime& time) {
        const uint64_t bits = r.ReadInt64();
        // The conversion is tried only after a good read, so a file that ends early is not
        // reported as a bad date.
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
    // Each list is emptied before it is filled, so entries a new save might start with do not mix
    // with those from the file.
    d.Resources.clear();
    // The argument is the size in bytes of one record, here two 32-bit integers.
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
    // Five bytes per record: a 32-bit level number and a one-byte flag.
    for (int i = 0, n = r.ReadCount(5); i < n; ++i) {
        LevelResourcePackInfo& info = d.LevelResourcePackInfos.emplace_back();
        info.LevelNumber = r.ReadInt32();
        info.ResourcePackGathered = r.ReadBool();
    }
    d.CurrentLevelIndex = r.ReadInt32();
    d.LevelTime = r.ReadInt32();
    // Whatever follows LevelTime is the tail of an older, longer save and is ignored.
    if (!r.Ok()) {
        // Failures are checked once here, after the last field, so a record is returned only when
        // every read before it succeeded.
        if (error) *error = r.Error();
        return std::nullopt;
    }
    return d;
}

// Writes the version, then the fields in the order ProcessPlayerData reads them. Each list is
// preceded by its element count. Any change in order, width or number of fields must be made in
// both methods together.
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
    w.WriteInt32(LevelNumber);
    w.WriteInt32(TutorialStage);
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
    return w.Take();
}

// Returns 0 when the size cannot be obtained, for example because no file has been written yet.
int64_t PlayerData::GetSaveFileLength() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(SaveFile, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

// ---- Saving -----------------------------------------------------------------------------------------

void PlayerData::Save(bool force) {
    if (!Engine::HasCurrent()) {
        SaveInternal();  // a tool without a game loop: there is nothing to coalesce with
        return;
    }
    // Each request moves the deadline, even while a routine is waiting. With a delay of 0.3 s,
    // requests at 10.0 and 10.2 lead to one write at about 10.5. This must come before the early
    // return below, or later requests would not be merged.
    _timeToSave = Time::GameTimePrecise() + SaveDelay;
    if (_savingInProgress) return;  // the running routine honours the new deadline
    SaveRoutineRunner& runner = SaveRoutineRunner::Get();
    _runner = &runner;
    // The id is kept so that FlushPendingSave can stop the routine.
    _routineId = runner.StartRoutine(SaveRoutine(force));
}

Routine PlayerData::SaveRoutine(bool force) {
    _savingInProgress = true;
    if (!force) {
        // The deadline is read again every frame, because Save may have moved it meanwhile. A
        // forced save skips the wait altogether.
        while (_timeToSave > Time::GameTimePrecise())
            co_await NextFrame{};
    }
    FinishRoutine(SaveInternal());
}

void PlayerData::FinishRoutine(bool written) {
    // Must be cleared before the retry, since Save returns without starting a routine while the
    // flag is set.
    _savingInProgress = false;
    if (!written) Save(false);  // try again about 0.3 s later, and after every further failure
}

// Turns a waiting save into an immediate one, and does nothing when none is waiting.
void PlayerData::FlushPendingSave() {
    if (!_savingInProgress) return;
    // Stopping the routine first keeps it from writing a second time later. If the runner is
    // already gone, the write below still takes place.
    if (SaveRoutineRunner* runner = _runner.Get()) runner->StopRoutine(_routineId);
    _savingInProgress = false;
    SaveInternal();  // a failure keeps the last good save; the next request tries again
}

bool PlayerData::SaveInternal() {
    // Stamped before the data is encoded, so the file carries the time of its own write.
    LastSavedTime = DateTime::UtcNow();
    if (SaveFile.empty()) SaveFile = DefaultSaveFile();
    std::string error;
    if (!AtomicFile::Write(SaveFile, GetBinaryData(), error)) {
        // Only the first failure in a row is logged, as retries could otherwise fill the log.
        // Three failures followed by a success give one warning, one message and a write count
        // raised by one.
        if (!_lastWriteFailed)
            Log::Warning("Save file " + SaveFile.string() + " was not written (" + error +
                         "); the last good save is kept and the write will be retried");
        _lastWriteFailed = true;
        return false;
    }
    if (_lastWriteFailed)
        Log::Message("Save file " + SaveFile.string() + " written again after failed attempts");
    _lastWriteFailed = false;
    ++_writeCount;
    return true;
}

// ---- Accessors --------------------------------------------------------------------------------------

PlayerData::ResourceInfo& PlayerData::GetResourceInfo(int resourceId) {
    // An unknown id gets an entry with quantity 0, so callers need no separate test for a missing
    // resource.
    return FindOrAdd(
        Resources, [&](const ResourceInfo& r) { return r.ResourceId == resourceId; },
        ResourceInfo{resourceId, 0});
}

// Not const, because merely asking for an unknown resource adds its entry, which then goes into
// the next save.
int PlayerData::GetResource(int resourceId) {
    return GetResourceInfo(resourceId).Quantity;
}

void PlayerData::AddResource(int resourceId, int amount) {
    ResourceInfo& info = GetResourceInfo(resourceId);
    // Added in 64 bits so that the sum cannot overflow before it is clamped: 2147483000 plus 1000
    // is 2147484000, which is stored as 2147483647.
    const int64_t sum = static_cast<int64_t>(info.Quantity) + amount;
    info.Quantity = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    // Raised after the quantity is stored, so listeners that ask for it see the new total. `info`
    // is not used past this point, as a listener may add a resource and move the list's storage.
    EventBus::Global().Execute(InGameEvents::ResourceChangedEvent, resourceId, amount);
    Save(false);
}

PlayerData::LevelBuildingInfos& PlayerData::GetBuildingInfo(int levelNumber, const std::string& buildingId,
                                                            int level) {
    // The key is level number, building id and building level together, so each level of one
    // building has its own entry and its own built flag, false at first.
    return FindOrAdd(
        BuildingInfos,
        [&](const LevelBuildingInfos& b) {
            return b.LevelNumber == levelNumber && b.BuildingId == buildingId && b.Level == level;
        },
        LevelBuildingInfos{levelNumber, buildingId, level, false});
}

// Marking the same building level twice changes nothing in the data, but it still asks for a save.
void PlayerData::BuildingBuilt(int levelNumber, const std::string& buildingId, int level) {
    GetBuildingInfo(levelNumber, buildingId, level).Built = true;
    Save(false);
}

PlayerData::LevelStageInfo& PlayerData::GetStageInfo(int levelNumber) {
    // A level that has no entry yet starts at stage 1.
    return FindOrAdd(
        StageInfos, [&](const LevelStageInfo& s) { return s.LevelNumber == levelNumber; },
        LevelStageInfo{levelNumber, 1});
}

// Stores the given stage as it is, creating the level's entry first if needed; there is no check
// that it moves forward.
void PlayerData::ChangeCurrentStage(int levelNumber, int newStage) {
    GetStageInfo(levelNumber).StageNumber = newStage;
    Save(false);
}

PlayerData::LevelResourcePackInfo& PlayerData::GetLevelResourcePackInfo(int levelNumber) {
    // A level seen for the first time counts as not gathered.
    return FindOrAdd(
        LevelResourcePackInfos, [&](const LevelResourcePackInfo& p) { return p.LevelNumber == levelNumber; },
        LevelResourcePackInfo{levelNumber, false});
}

void PlayerData::ResourcePackGathered(int level) {
    GetLevelResourcePackInfo(level).ResourcePackGathered = true;
    Save(false);
}

// Unit types without a stored level report 1.
int PlayerData::GetUnitLevel(UnitType unitType) const {
    switch (unitType) {
        case UnitType::Warrior:
            return WarriorUnitLevel;
        case UnitType::ArmoredKnight:
            return ArmoredKnightUnitLevel;
        case UnitType::Archer:
            return ArcherUnitLevel;
        default:
            return 1;
    }
}

// Raises the level by one with no upper limit here, so any maximum or price is up to the caller.
// Other unit types change no level, though a save is still requested.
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

// Adds the engine's whole elapsed seconds to the stored base: 120 stored and 5.9 elapsed give 125.
// Without an engine there is no clock to ask, so the base alone is returned.
int PlayerData::GetGameSeconds() const {
    if (!Engine::HasCurrent()) return LastGameSeconds;
    return LastGameSeconds + static_cast<int>(std::floor(Time::UnscaledTimePrecise()));
}

}  // namespace fl
