/*
 * Loads the balance tables from comma-separated files into vectors of records and answers lookups
 * of costs and stats. Load sends each table through FillTable, which checks the file, reads its
 * rows with Cells and keeps those that pass; a refused row is reported and the rest go on. The
 * getters call Initialize, directly or by way of UnitInfo or GetArrowTowerInfo, so the first
 * lookup pays for reading all the tables and later ones use them from memory. A lookup falls back
 * in steps: the exact row, for costs a row of the same name, the table's first row, and for single
 * stats a fixed number when there is no row at all.
 */
#include "game/core/balance/BalanceManager.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/platform/DataFolder.h"
#include "game/base/ContentText.h"
#include "game/base/TextCompare.h"
#include "game/core/balance/BalanceTable.h"
#include "game/environments/ResourcesManager.h"

namespace fl {

namespace {
// The first row that matches, else the first row with the same name, else the table's first row.
template <class Row, class Exact, class Named>
const Row* FindWithFallback(const std::vector<Row>& rows, Exact exact, Named named) {
    // Only an empty table gives null. With the rows barracks 1, barracks 2, farm 1, a lookup of
    // farm 9 gives farm 1, and an unknown name gives barracks 1. The pointer leads into the vector
    // and is good until the table is filled again.
    if (rows.empty()) return nullptr;
    if (auto it = std::find_if(rows.begin(), rows.end(), exact); it != rows.end()) return &*it;
    if (auto it = std::find_if(rows.begin(), rows.end(), named); it != rows.end()) return &*it;
    return &rows.front();
}

// These tables have no names, so the second search is made to fail, and a missing level gets the
// first row, not the nearest: with levels 1 to 5 in order, level 7 answers with level 1. The row
// is returned as a copy.
template <class Row>
std::optional<Row> ByLevel(const std::vector<Row>& rows, int level) {
    const Row* row = FindWithFallback(
        rows, [level](const Row& r) { return r.Level == level; }, [](const Row&) { return false; });
    return row ? std::optional<Row>(*row) : std::nullopt;
}

// A quantity of 0 adds no entry, so a resource that is not needed is absent from the list. Without
// a ResourcesManager every entry gets the id 1.
void AddCost(std::vector<ResourceCost>& costs, const char* resourceName, int quantity) {
    if (quantity <= 0) return;
    ResourcesManager* resources = ResourcesManager::Instance();
    costs.emplace_back(resources ? resources->GetResourceIdByName(resourceName) : 1, quantity);
}

// Reads the cells of one row by column; the first cell that does not parse names the column.
class Cells {
  public:
    // Keeps a reference, so the row must outlive the reader. Each call takes the next cell, which
    // makes the order of the chained calls the order of the columns.
    explicit Cells(const BalanceTable::Row& row) : row_(row) {}
    // Text checks the end of the row itself and reports nothing. Int and Decimal index directly
    // and count on FillTable having dropped the rows that are too short.
    Cells& Text(std::string& out) {
        if (next_ < row_.cells.size()) out = row_.cells[next_];
        ++next_;
        return *this;
    }
    // Numbers outside their column's range are refused as firmly as text: a negative price or a
    // health of 0 would break the game as surely.
    Cells& Int(int& out, const char* column, int lowest = 0, int highest = kMaxAmount) {
        // After the first error the later calls only step on, so the message names the leftmost
        // bad number. Both bounds are allowed values; a Wood of -5 gives "Wood '-5' is not from 0
        // to 1000000" and leaves `out` as it was.
        if (error_.empty()) {
            int value = 0;
            if (!BalanceTable::ParseInt(row_.cells[next_], value)) {
                error_ = std::string(column) + " '" + row_.cells[next_] + "' is not a whole number";
            } else if (value < lowest || value > highest) {
                error_ = std::string(column) + " '" + row_.cells[next_] + "' is not from " +
                         std::to_string(lowest) + " to " + std::to_string(highest);
            } else {
                out = value;
            }
        }
        ++next_;
        return *this;
    }
    // There are no default bounds, so each decimal column states its own. Both ends are allowed: a
    // Speed of 0.01 passes and 0 is refused.
    Cells& Decimal(float& out, const char* column, float lowest, float highest) {
        if (error_.empty()) {
            float value = 0;
            if (!BalanceTable::ParseDecimal(row_.cells[next_], value)) {
                error_ = std::string(column) + " '" + row_.cells[next_] + "' is not a decimal number";
            } else if (value < lowest || value > highest) {
                error_ = std::string(column) + " '" + row_.cells[next_] + "' is outside its range";
            } else {
                out = value;
            }
        }
        ++next_;
        return *this;
    }
    // The ceiling for a column that names none. It is far below the int limit of about 2.1
    // billion, which leaves room for adding and multiplying amounts.
    static constexpr int kMaxAmount = 1000000;
    const std::string& Error() const { return error_; }

  private:
    const BalanceTable::Row& row_;
    size_t next_ = 0;
    std::string error_;
};

// Bounds the BuildingsCount column as well as the levels.
constexpr int kMaxLevel = 1000;
// 1,048,576 bytes, handed to ContentText::Read as the size limit.
constexpr uintmax_t kMaxTableBytes = 1u << 20;  // a table is a few kilobytes
// Shared by the five unit tables. The header is checked against this list, but the cells are read
// by the chain in MeleeUnitColumns, so the two must keep the same columns in the same order.
const std::vector<std::string> kMeleeColumns = {"Level", "Health", "Damage",    "DefencePercent",
                                                "Speed", "Cost",   "GoldReward"};

// The row "1,100,15,10,2.5,50,5" gives level 1, health 100, damage 15, defence 10, speed 2.5, cost
// 50 and reward 5. An empty result means that every cell was accepted.
std::string MeleeUnitColumns(Cells& c, BalanceManager::MeleeUnitInfo& r) {
    c.Int(r.Level, "Level", 1, kMaxLevel)
        .Int(r.Health, "Health", 1)
        .Int(r.Damage, "Damage")
        .Int(r.DefencePercent, "DefencePercent", 0, 100)
        .Decimal(r.Speed, "Speed", 0.01f, 100.0f)
        .Int(r.Cost, "Cost")
        .Int(r.GoldReward, "GoldReward");
    return c.Error();
}
}  // namespace

// With std::filesystem an absolute right-hand side of "/" replaces what stands on its left.
// CheckTables relies on this to read a folder outside the content folder.
std::filesystem::path BalanceManager::TablePath(const std::string& tableName) const {
    return DataFolder::ContentPath() / _balanceFolderName / (tableName + ".csv");
}

// Nothing is returned for a file that cannot be read, and FillTable then leaves that table empty.
std::optional<std::string> BalanceManager::ReadTable(const std::string& tableName,
                                                     ContentReport& report) const {
    return ContentText::Read(TablePath(tableName), kMaxTableBytes, report,
                             "balance table cannot be read; its lookups answer their fallbacks");
}

// Fills `out` in file order, which matters because lookups fall back to the first row. `columns`
// gives the expected header and number of cells, `fill` reads one row and returns an error text or
// an empty string, and the first `keyColumns` cells together must be unique.
template <class Record, class Fill>
void BalanceManager::FillTable(const std::string& tableName, const std::vector<std::string>& columns,
                               size_t keyColumns, std::vector<Record>& out, Fill fill,
                               ContentReport& report) {
    // Cleared before anything can fail, so a file that is refused leaves an empty table and not
    // the rows of an earlier load.
    out.clear();
    const std::optional<std::string> read = ReadTable(tableName, report);
    if (!read) return;
    const std::string& text = *read;
    const std::string file = TablePath(tableName).string();
    // A table with its header alone says "no rows" on purpose; a file without even that is damage.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        report.Add(file, "",
                   "the table is empty, without even its header; its lookups answer their fallbacks");
        return;
    }
    // This costs the whole table, where a bad number costs only its row.
    if (const size_t bad = BalanceTable::FirstNonUtf8(text); bad != std::string::npos) {
        report.Add(file, "line " + std::to_string(BalanceTable::LineOf(text, bad)),
                   "bytes that are not UTF-8; the table is not read");
        return;
    }
    // The cells are read by position, so a header naming the columns otherwise means a table meant
    // for another order.
    if (auto header = BalanceTable::Header(text)) {
        // The number of names is compared first: when it differs, `same` keeps the loop from
        // running, so header->cells is not indexed past its end. Upper and lower case count as
        // equal.
        bool same = header->cells.size() == columns.size();
        for (size_t i = 0; same && i < columns.size(); ++i)
            same = TextCompare::EqualsIgnoreCase(header->cells[i], columns[i]);
        // Only a message: the rows below are still read by position.
        if (!same) {
            std::string expected;
            for (const std::string& c : columns)
                expected += (expected.empty() ? "" : ",") + c;
            report.Add(file, "line " + std::to_string(header->line),
                       "header expected to name the columns " + expected + " in this order");
        }
    }
    // The keys of the rows kept so far, to find repeated ones.
    std::set<std::string> keys;
    for (const BalanceTable::Row& row : BalanceTable::Parse(text)) {
        const std::string line = "line " + std::to_string(row.line);
        // Extra cells do no harm, as nothing reads them. Short rows must go, because Int and
        // Decimal do not check the end of the row: a unit row with 6 of its 7 cells would be read
        // past its last one.
        if (row.cells.size() != columns.size()) {
            report.Add(
                file, line,
                "expected " + std::to_string(columns.size()) + " cells, found " +
                    std::to_string(row.cells.size()) +
                    (row.cells.size() < columns.size() ? "; line skipped" : "; the extra ones are ignored"));
            if (row.cells.size() < columns.size()) continue;
        }
        Record record;
        Cells cells(row);
        // A refused row leaves before its key is stored, so a later good row with the same key
        // still counts.
        if (const std::string error = fill(cells, record); !error.empty()) {
            report.Add(file, line, error + "; line skipped");
            continue;
        }
        // The key is the text of the key cells in lower case with a comma after each, so
        // "Barracks" and "2" give "barracks,2,". The comma keeps "a1" and "1" apart from "a" and
        // "11". Lower case is needed because the name lookups ignore case, so two spellings of one
        // name would compete. Only A to Z are changed, whatever the locale.
        std::string key;
        for (size_t i = 0; i < keyColumns; ++i)
            for (char ch : row.cells[i] + ",")
                key += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        // insert tells whether the key was new. The message drops the key's last comma and reads
        // "a second row for barracks,2".
        if (!keys.insert(key).second) {
            report.Add(file, line,
                       "a second row for " + key.substr(0, key.size() - 1) + "; the first one counts");
            continue;
        }
        out.push_back(std::move(record));
    }
}

// Cheap to call before every lookup: once a load has run, it returns at once. The messages of that
// one load are gathered and logged together.
void BalanceManager::Initialize() {
    if (_initialized) return;
    ContentReport report;
    Load(report);
    report.Log();
}

// Runs the same Load as the game on a manager of its own, so the check applies the same rules and
// leaves the tables in use untouched.
void BalanceManager::CheckTables(const std::filesystem::path& folder, ContentReport& report) {
    BalanceManager probe;  // never attached to an object: only its tables are used
    // The tables' folder name is read under the content folder; a folder the caller names is meant
    // from where it runs.
    probe.SetBalanceFolderName(std::filesystem::absolute(folder).string());
    // Load and not Initialize, which would log the messages instead of leaving them in the
    // caller's report.
    probe.Load(report);
}

// For each table the column list and the reading chain must agree in number and order. The number
// after the list says how many leading cells form the key: two for the cost tables, which pair a
// name with a level or count, and one for the tables keyed by level alone.
void BalanceManager::Load(ContentReport& report) {
    FillTable(
        _buildingCostInfoName, {"Name", "Level", "Wood", "Stone", "Iron", "Coin"}, 2, _buildingCostInfos,
        [](Cells& c, BuildingCost& r) {
            c.Text(r.Name)
                .Int(r.Level, "Level", 1, kMaxLevel)
                .Int(r.Wood, "Wood")
                .Int(r.Stone, "Stone")
                .Int(r.Iron, "Iron")
                .Int(r.Coin, "Coin");
            return c.Error();
        },
        report);
    // BuildingsCount may be 0, unlike a level, which starts at 1.
    FillTable(
        _unitCostInfoName, {"Name", "BuildingsCount", "Wood", "Stone", "Leather", "Coin"}, 2, _unitCostInfos,
        [](Cells& c, UnitCost& r) {
            c.Text(r.Name)
                .Int(r.BuildingsCount, "BuildingsCount", 0, kMaxLevel)
                .Int(r.Wood, "Wood")
                .Int(r.Stone, "Stone")
                .Int(r.Leather, "Leather")
                .Int(r.Coin, "Coin");
            return c.Error();
        },
        report);
    FillTable(_warriorUnitInfoName, kMeleeColumns, 1, _warriorUnitInfos, MeleeUnitColumns, report);
    FillTable(_armoredWarriorUnitInfoName, kMeleeColumns, 1, _armoredWarriorUnitInfos, MeleeUnitColumns,
              report);
    // Health is at least 1, while Damage and ArrowsCount may be 0. AttackDelay starts at 0.01, so
    // no tower row can bring in a delay of 0.
    FillTable(
        _arrowTowerInfoName, {"Level", "Health", "Damage", "ArrowsCount", "AttackDelay"}, 1, _arrowTowerInfos,
        [](Cells& c, ArrowTowerInfo& r) {
            c.Int(r.Level, "Level", 1, kMaxLevel)
                .Int(r.Health, "Health", 1)
                .Int(r.Damage, "Damage")
                .Int(r.ArrowsCount, "ArrowsCount", 0, 100)
                .Decimal(r.AttackDelay, "AttackDelay", 0.01f, 3600.0f);
            return c.Error();
        },
        report);
    FillTable(_archerUnitInfoName, kMeleeColumns, 1, _archerUnitInfos, MeleeUnitColumns, report);
    FillTable(_heavyKnightUnitInfoName, kMeleeColumns, 1, _heavyKnightUnitInfos, MeleeUnitColumns, report);
    FillTable(_spearWarriorUnitInfoName, kMeleeColumns, 1, _spearWarriorUnitInfos, MeleeUnitColumns, report);
    // Set even when tables failed to load, so a broken file is not read and reported again at
    // every lookup; its lookups work with what was kept.
    _initialized = true;
}

// A level the table lacks costs what the building's first row says, and an unknown name costs what
// the table's first row says. A row with Wood 50, Coin 20 and zeros elsewhere gives two entries,
// wood 50 and coin 20. The list is empty for an empty table or a row of zeros.
std::vector<ResourceCost> BalanceManager::GetBuildingCost(const std::string& buildingName, int lvl) {
    Initialize();
    const BuildingCost* row = FindWithFallback(
        _buildingCostInfos,
        [&](const BuildingCost& r) {
            return TextCompare::EqualsIgnoreCase(r.Name, buildingName) && r.Level == lvl;
        },
        [&](const BuildingCost& r) { return TextCompare::EqualsIgnoreCase(r.Name, buildingName); });
    std::vector<ResourceCost> costs;
    if (!row) return costs;
    AddCost(costs, "wood", row->Wood);
    AddCost(costs, "coin", row->Coin);
    AddCost(costs, "stone", row->Stone);
    AddCost(costs, "iron", row->Iron);
    return costs;
}

// Falls back like GetBuildingCost, with the number of buildings in place of the level. The list
// holds wood and coin at most, in that order.
std::vector<ResourceCost> BalanceManager::GetUnitsCost(const std::string& unitName, int buildingsCount) {
    Initialize();
    const UnitCost* row = FindWithFallback(
        _unitCostInfos,
        [&](const UnitCost& r) {
            return TextCompare::EqualsIgnoreCase(r.Name, unitName) && r.BuildingsCount == buildingsCount;
        },
        [&](const UnitCost& r) { return TextCompare::EqualsIgnoreCase(r.Name, unitName); });
    std::vector<ResourceCost> costs;
    if (!row) return costs;
    AddCost(costs, "wood", row->Wood);
    AddCost(costs, "coin", row->Coin);
    return costs;
}

// This and the four getters after it only fix the kind; loading and fallbacks happen in UnitInfo.
std::optional<BalanceManager::MeleeUnitInfo> BalanceManager::GetWarriorInfo(int level) {
    return UnitInfo(UnitType::Warrior, level);
}
std::optional<BalanceManager::MeleeUnitInfo> BalanceManager::GetArmoredWarriorInfo(int level) {
    return UnitInfo(UnitType::ArmoredKnight, level);
}
std::optional<BalanceManager::MeleeUnitInfo> BalanceManager::GetArcherInfo(int level) {
    return UnitInfo(UnitType::Archer, level);
}
std::optional<BalanceManager::MeleeUnitInfo> BalanceManager::GetHeavyKnightInfo(int level) {
    return UnitInfo(UnitType::HeavyKnight, level);
}
std::optional<BalanceManager::MeleeUnitInfo> BalanceManager::GetSpearWarriorInfo(int level) {
    return UnitInfo(UnitType::SpearWarrior, level);
}
// Loads the tables itself, as it does not pass through UnitInfo. Empty only when the tower table
// has no rows.
std::optional<BalanceManager::ArrowTowerInfo> BalanceManager::GetArrowTowerInfo(int level) {
    Initialize();
    return ByLevel(_arrowTowerInfos, level);
}

// Does not load anything, so Initialize must have run, as UnitInfo makes sure. A new kind needs a
// case here, or all its stats come out as the fixed fallbacks.
const std::vector<BalanceManager::MeleeUnitInfo>* BalanceManager::UnitTable(UnitType unitType) const {
    switch (unitType) {
        case UnitType::Warrior:
            return &_warriorUnitInfos;
        case UnitType::ArmoredKnight:
            return &_armoredWarriorUnitInfos;
        case UnitType::Archer:
            return &_archerUnitInfos;
        case UnitType::HeavyKnight:
            return &_heavyKnightUnitInfos;
        case UnitType::SpearWarrior:
            return &_spearWarriorUnitInfos;
        default:
            return nullptr;  // General and Worker have no table
    }
}

// Empty for a kind without a table and for a table without rows. A level that is not listed is no
// such case, since ByLevel answers it with the first row.
std::optional<BalanceManager::MeleeUnitInfo> BalanceManager::UnitInfo(UnitType unitType, int level) {
    Initialize();
    const std::vector<MeleeUnitInfo>* table = UnitTable(unitType);
    return table ? ByLevel(*table, level) : std::nullopt;
}

// `field` points to a member of the record, so one template serves the int and the float columns.
// Value is deduced from both `field` and `fallback`, so their types must match exactly: 1 in place
// of 1.0f for Speed would not compile. GetHealth for a Worker finds no table and returns 1.
template <class Value>
Value BalanceManager::UnitStat(UnitType unitType, int level, Value MeleeUnitInfo::*field, Value fallback) {
    const auto info = UnitInfo(unitType, level);
    return info ? (*info).*field : fallback;
}

// The same for towers; the fallback is used only when their table has no rows.
template <class Value>
Value BalanceManager::TowerStat(int level, Value ArrowTowerInfo::*field, Value fallback) {
    const auto info = GetArrowTowerInfo(level);
    return info ? (*info).*field : fallback;
}

// The fallback 1 is also the least the Health column accepts, so no answer is below 1.
int BalanceManager::GetHealth(UnitType unitType, int level) {
    return UnitStat(unitType, level, &MeleeUnitInfo::Health, 1);
}
int BalanceManager::GetDamage(UnitType unitType, int level) {
    return UnitStat(unitType, level, &MeleeUnitInfo::Damage, 1);
}
float BalanceManager::GetSpeed(UnitType unitType, int level) {
    return UnitStat(unitType, level, &MeleeUnitInfo::Speed, 1.0f);
}
// Worker and General have no table, so they cost 10 at every level.
int BalanceManager::GetUnitLevelCost(UnitType unitType, int level) {
    return UnitStat(unitType, level, &MeleeUnitInfo::Cost, 10);
}
int BalanceManager::GetUnitGoldReward(UnitType unitType, int level) {
    return UnitStat(unitType, level, &MeleeUnitInfo::GoldReward, 10);
}

// Looks at the warrior table alone and takes its highest level in whatever order the rows stand:
// 1, 3, 2 gives 3. Another kind's table may end earlier; ByLevel then answers the missing levels
// with that table's first row.
int BalanceManager::GetMaxUnitLevel() {
    Initialize();
    if (_warriorUnitInfos.empty()) return 1;  // a level every lookup can answer
    int maxLevel = _warriorUnitInfos.front().Level;
    for (const MeleeUnitInfo& r : _warriorUnitInfos)
        maxLevel = std::max(maxLevel, r.Level);
    return maxLevel;
}

// Above 0 in every case: table values start at 0.01, and the fallback is one.
float BalanceManager::GetArrowTowerAttackDelay(int level) {
    return TowerStat(level, &ArrowTowerInfo::AttackDelay, 1.0f);
}
int BalanceManager::GetArrowTowerArrowsCount(int level) {
    return TowerStat(level, &ArrowTowerInfo::ArrowsCount, 1);
}
int BalanceManager::GetArrowTowerHealth(int level) {
    return TowerStat(level, &ArrowTowerInfo::Health, 1);
}
int BalanceManager::GetArrowTowerDamage(int level) {
    return TowerStat(level, &ArrowTowerInfo::Damage, 1);
}

}  // namespace fl
