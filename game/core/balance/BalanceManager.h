#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/base/ContentReport.h"
#include "game/base/Singleton.h"
#include "game/core/contracts/ResourceCost.h"
#include "game/core/contracts/UnitType.h"

namespace fl {

// Per-level prices and statistics from the eight comma-separated tables in content/balance/. They are
// loaded once; every lookup has a fixed fallback so that a missing row never stops the game. A malformed
// line is reported once, with the table's file and line, and skipped.
class BalanceManager : public Singleton<BalanceManager> {
  public:
    struct BuildingCost {
        std::string Name;
        int Level = 0;
        int Wood = 0;
        int Stone = 0;
        int Iron = 0;
        int Coin = 0;
    };
    struct UnitCost {
        std::string Name;  // unit name of a spot
        int BuildingsCount = 0;
        int Wood = 0;
        int Stone = 0;    // loaded, never charged
        int Leather = 0;  // loaded, never charged
        int Coin = 0;
    };
    struct MeleeUnitInfo {
        int Level = 0;
        float Speed = 0;
        int Health = 0;
        int Damage = 0;
        int DefencePercent = 0;  // loaded, not used by any lookup
        int Cost = 0;            // coins to upgrade from this level
        int GoldReward = 0;      // coins an enemy of this level drops
    };
    struct ArrowTowerInfo {
        int Level = 0;
        float AttackDelay = 0;  // seconds between shots
        int Health = 0;
        int Damage = 0;
        int ArrowsCount = 0;  // arrows per shot
    };

    void Initialize();
    // Reads every table (again) and reports each problem instead of logging it; for check-content.
    void Load(ContentReport& report);
    // `folder` is the tables' folder itself, absolute or from the working folder.
    static void CheckTables(const std::filesystem::path& folder, ContentReport& report);

    std::vector<ResourceCost> GetBuildingCost(const std::string& buildingName,
                                              int lvl);  // wood, coin, stone, iron
    std::vector<ResourceCost> GetUnitsCost(const std::string& unitName, int buildingsCount);  // wood, coin
    std::optional<MeleeUnitInfo> GetWarriorInfo(int level);
    std::optional<MeleeUnitInfo> GetArmoredWarriorInfo(int level);
    std::optional<MeleeUnitInfo> GetArcherInfo(int level);
    std::optional<MeleeUnitInfo> GetHeavyKnightInfo(int level);
    std::optional<MeleeUnitInfo> GetSpearWarriorInfo(int level);
    std::optional<ArrowTowerInfo> GetArrowTowerInfo(int level);

    int GetHealth(UnitType unitType, int level);          // 1 without a row
    int GetDamage(UnitType unitType, int level);          // 1 without a row
    float GetSpeed(UnitType unitType, int level);         // 1 without a row
    int GetUnitLevelCost(UnitType unitType, int level);   // 10 without a row
    int GetUnitGoldReward(UnitType unitType, int level);  // 10 without a row
    int GetMaxUnitLevel();                                // largest warrior level; 1 for an empty table
    float GetArrowTowerAttackDelay(int level);            // 1 without a row
    int GetArrowTowerArrowsCount(int level);              // 1 without a row
    int GetArrowTowerHealth(int level);                   // 1 without a row
    int GetArrowTowerDamage(int level);                   // 1 without a row

    // The folder of the tables: a name inside the content folder, or an absolute path. Set it before the
    // manager wakes (tests, tools); the tables are never reloaded.
    void SetBalanceFolderName(std::string folder) { _balanceFolderName = std::move(folder); }
    std::filesystem::path TablePath(const std::string& tableName) const;

  protected:
    void OnAwake() override { Initialize(); }

  private:
    const std::vector<MeleeUnitInfo>* UnitTable(UnitType unitType) const;
    std::optional<MeleeUnitInfo> UnitInfo(UnitType unitType, int level);
    template <class Value>
    Value UnitStat(UnitType unitType, int level, Value MeleeUnitInfo::*field, Value fallback);
    template <class Value>
    Value TowerStat(int level, Value ArrowTowerInfo::*field, Value fallback);
    std::optional<std::string> ReadTable(const std::string& tableName, ContentReport& report) const;
    template <class Record, class Fill>
    void FillTable(const std::string& tableName, const std::vector<std::string>& columns, size_t keyColumns,
                   std::vector<Record>& out, Fill fill, ContentReport& report);

    std::string _balanceFolderName = "balance";
    std::string _buildingCostInfoName = "BuildingCost";
    std::string _unitCostInfoName = "UnitCost";
    std::string _warriorUnitInfoName = "WarriorUnitInfo";
    std::string _armoredWarriorUnitInfoName = "ArmoredWarriorUnitInfo";
    std::string _arrowTowerInfoName = "ArrowTowerInfo";
    std::string _archerUnitInfoName = "ArcherUnitInfo";
    std::string _heavyKnightUnitInfoName = "HeavyKnightUnitInfo";
    std::string _spearWarriorUnitInfoName = "SpearWarriorUnitInfo";
    bool _initialized = false;

    std::vector<BuildingCost> _buildingCostInfos;
    std::vector<UnitCost> _unitCostInfos;
    std::vector<MeleeUnitInfo> _warriorUnitInfos;
    std::vector<MeleeUnitInfo> _armoredWarriorUnitInfos;
    std::vector<MeleeUnitInfo> _archerUnitInfos;
    std::vector<MeleeUnitInfo> _heavyKnightUnitInfos;
    std::vector<MeleeUnitInfo> _spearWarriorUnitInfos;
    std::vector<ArrowTowerInfo> _arrowTowerInfos;
};

}  // namespace fl
