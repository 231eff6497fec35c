// The balance tables: the input is written as each of the eight tables in turn (the first byte picks
// which) and read as the game reads them.
#include <string>

#include "FuzzFile.h"
#include "game/base/ContentReport.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/balance/BalanceTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const tables[] = {
        "BuildingCost",   "UnitCost",       "WarriorUnitInfo",     "ArmoredWarriorUnitInfo",
        "ArrowTowerInfo", "ArcherUnitInfo", "HeavyKnightUnitInfo", "SpearWarriorUnitInfo"};
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& row : fl::BalanceTable::Parse(text))
        for (const std::string& cell : row.cells) {
            int i = 0;
            float f = 0;
            fl::BalanceTable::ParseInt(cell, i);
            fl::BalanceTable::ParseDecimal(cell, f);
        }
    const auto folder = fl::fuzz::Folder() / "balance";
    std::filesystem::create_directories(folder);
    for (const char* table : tables)
        std::filesystem::remove(folder / (std::string(table) + ".csv"));
    const char* table = tables[size ? data[0] % 8 : 0];
    fl::fuzz::WriteInput(std::string("balance/") + table + ".csv", data, size);
    fl::ContentReport report;
    fl::BalanceManager::CheckTables(folder, report);
    return 0;
}
