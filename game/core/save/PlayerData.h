#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/contracts/UnitType.h"
#include "game/core/save/CampaignRecord.h"
#include "game/core/save/DateTime.h"
#include "game/core/save/LevelRunSection.h"
#include "game/core/save/SaveTrailer.h"

namespace fl {

class SaveRoutineRunner;

// The player's whole progress and settings, kept in "save.bin" in the data folder. There is one
// instance (Instance), read from the file on first access. Changes request a save; requests within
// 0.3 s of game time coalesce into one write, and a steady stream of them is written at the latest 1 s
// after its first change. A write that fails is said once (log and toast) and tried again at the next
// change. Records handed out by the accessors stay valid while the instance lives (the lists are deques).
// Raises ResourceChangedEvent.
class PlayerData {
  public:
    struct ResourceInfo {
        int ResourceId = 0;
        int Quantity = 0;
        bool operator==(const ResourceInfo&) const = default;
    };
    struct LevelBuildingInfos {
        int LevelNumber = 0;
        std::string BuildingId;  // the building's name
        int Level = 0;           // the building's level
        bool Built = false;
        bool operator==(const LevelBuildingInfos&) const = default;
    };
    struct LevelStageInfo {
        int LevelNumber = 0;
        int StageNumber = 1;
        bool operator==(const LevelStageInfo&) const = default;
    };
    struct LevelResourcePackInfo {
        int LevelNumber = 0;
        bool ResourcePackGathered = false;
        bool operator==(const LevelResourcePackInfo&) const = default;
    };

    static constexpr int32_t _version = 10;
    static constexpr double SaveDelay = 0.3;  // seconds of game time between the last request and the write
    static constexpr double MaxSaveDelay = 1.0;  // ... but never more than this after the first request
    static constexpr const char* SaveFailedText = "Progress could not be saved";

    // Why a save file was not taken: its bytes could not be read at all (kept as it is), or they were
    // read and did not parse (set aside).
    enum class ReadFailure { None, CannotRead, DoesNotParse };

    // Persisted, in file order.
    bool VibrationOn = true;
    bool SoundOn = true;
    bool MusicOn = true;
    bool PrivacyAndTermsAccepted = false;
    int LevelCount = 0;
    int LevelLoop = 0;
    bool Rated = false;      // reserved
    int RateUsAttempts = 0;  // reserved
    DateTime RateUsLastTime;
    int LevelNumber = 1;
    int TutorialStage = 1;
    std::deque<ResourceInfo> Resources;
    DateTime LastSavedTime;
    int InterstitialsShown = 0;  // reserved
    int WarriorUnitLevel = 1;
    int ArmoredKnightUnitLevel = 1;
    int ArcherUnitLevel = 1;
    int LastLevelId = 1;  // reserved
    std::deque<LevelBuildingInfos> BuildingInfos;
    std::deque<LevelStageInfo> StageInfos;
    std::deque<LevelResourcePackInfo> LevelResourcePackInfos;
    int CurrentLevelIndex = 0;
    int LevelTime = 0;  // whole seconds of play of the current level
    // Persisted after LevelTime, where version-10 readers stop (SaveTrailer): regions bought per level.
    std::deque<SaveTrailer::RegionRecord> UnlockedRegions;
    // Persisted in a block of its own after that: best results, hints seen, a replay under way. While a
    // replay runs, LevelNumber keys the replay's own records and the file keeps the campaign's number.
    CampaignRecord Campaign;
    // ... and in a block of its own (LevelRunSection): the level being played, as it began and what of it
    // is beaten.
    LevelRunSection::Run LevelRun;

    // Not persisted.
    std::filesystem::path SaveFile;
    std::string TrailerDamage;  // set by ProcessPlayerData: how the part after LevelTime is damaged
    int LastGameSeconds = 0;

    PlayerData() = default;
    PlayerData(const PlayerData&) = default;
    PlayerData& operator=(const PlayerData&) = default;

    // Life cycle.
    static PlayerData& Instance();
    static bool HasInstance();
    static void Create();
    // Drops the instance (a pending save is written first); the next Instance reads the file again.
    static void DestroyInstance();
    static std::filesystem::path DefaultSaveFile();  // "save.bin" in the data folder
    void Read();
    void NewSave();
    static PlayerData GetNewSave();
    // Parses a whole file image; on failure `error` says what and where.
    static std::optional<PlayerData> ProcessPlayerData(std::span<const uint8_t> bytes,
                                                       std::string* error = nullptr);
    // Reads and parses a file; on failure `error` names the file and the place.
    static std::optional<PlayerData> ReadFile(const std::filesystem::path& file, std::string* error = nullptr,
                                              ReadFailure* failure = nullptr);
    void ApplyPlayerData(const PlayerData& record);
    std::vector<uint8_t> GetBinaryData() const;
    void Save(bool force = false);
    // False when the write failed; the last good file is kept then. In the browser the write counts (for
    // WriteCount, LastWriteFailed and the observer) once the page's storage has taken it, a little later.
    bool SaveInternal();
    // Writes a waiting save at once (for the moment the game is hidden or paused, when the operating
    // system may end it before game time moves again). Nothing happens when no save is waiting.
    void FlushPendingSave();
    int64_t GetSaveFileLength() const;
    // A write is waiting, or the last one failed and progress is not on the disk.
    bool SavePending() const { return _savingInProgress || _lastWriteFailed; }
    bool LastWriteFailed() const { return _lastWriteFailed; }
    int WriteCount() const { return _writeCount; }  // successful writes of this instance
    // Called after each write that reached the disk (the crash test follows the writes with it).
    static void SetWriteObserver(std::function<void(const PlayerData&)> observer);

    // Accessors: a missing entry is created with defaults and appended (without a save).
    ResourceInfo& GetResourceInfo(int resourceId);
    int GetResource(int resourceId);
    // Adds (or spends, when negative); the stock saturates at the 32-bit limits.
    void AddResource(int resourceId, int amount);
    LevelBuildingInfos& GetBuildingInfo(int levelNumber, const std::string& buildingId, int level);
    void BuildingBuilt(int levelNumber, const std::string& buildingId, int level);
    LevelStageInfo& GetStageInfo(int levelNumber);
    void ChangeCurrentStage(int levelNumber, int newStage);
    LevelResourcePackInfo& GetLevelResourcePackInfo(int levelNumber);
    void ResourcePackGathered(int level);
    // Drops the per-level records of levels before LevelNumber: the number only grows, so nothing
    // reads them again, and the save stays the size of one level's records however long it is played.
    void ForgetEarlierLevels();
    bool IsRegionUnlocked(int levelNumber, int regionId) const;
    void RegionUnlocked(int levelNumber, int regionId);
    // Notes what the player has as the level begins; a level already begun (a resume) keeps its record.
    void BeginLevelRun(int levelNumber);
    bool IsEnemyBeaten(int levelNumber, int stageNumber, int enemyIndex) const;
    void EnemyBeaten(int levelNumber, int stageNumber, int enemyIndex);
    // Starts the level over from what the player had when it began: resources and unit levels as they
    // were, and nothing of it built, gathered, bought, won or beaten.
    void RestartLevel(int levelNumber);
    int GetUnitLevel(UnitType unitType) const;
    void UpgradeUnit(UnitType unitType);
    int GetGameSeconds() const;

  private:
    Routine SaveRoutine(bool force);
    void FinishRoutine(bool written);
    void WriteFailed(const std::string& error);  // said once per run of failures
    void WriteDone();
    void SetAsideUnreadable(const std::string& reason);
    void KeepDamagedTrailer(const std::string& damage);

    double _timeToSave = 0;
    bool _savingInProgress = false;
    int _writeCount = 0;
    double _firstRequestTime = 0;
    bool _lastWriteFailed = false;
    int _failedWrites = 0;   // in the current run of failures
    std::string _lastError;  // so a run of failures logs each new reason once
    bool _stopFailureSaid = false;
    bool _keepUnreadFile = false;  // the file could not be read: never write over it
    Ref<SaveRoutineRunner> _runner;
    RoutineId _routineId = 0;

    static std::unique_ptr<PlayerData> _instance;
};

}  // namespace fl
