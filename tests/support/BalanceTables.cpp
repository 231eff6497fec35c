/*
 * Builds the balance data a test runs on: CSV files go into a folder the object owns, then a new
 * manager is pointed at that folder and woken. The files must exist before the manager becomes
 * active, because waking is what reads them.
 */
#include "support/BalanceTables.h"

#include "engine/core/GameObject.h"
#include "game/core/balance/BalanceManager.h"

namespace fl::test {

namespace {

const std::map<std::string, std::string> kHeaders = {
    {"BuildingCost", "Name,Level,Wood,Stone,Iron,Coin\n"},
    {"UnitCost", "Name,BuildingsCount,Wood,Stone,Leather,Coin\n"},
    {"WarriorUnitInfo", "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"},
    {"ArmoredWarriorUnitInfo", "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"},
    {"ArrowTowerInfo", "Level,Health,Damage,ArrowsCount,AttackDelay\n"},
    {"ArcherUnitInfo", "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"},
    {"HeavyKnightUnitInfo", "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"},
    {"SpearWarriorUnitInfo", "Level,Health,Damage,DefencePercent,Speed,Cost,GoldReward\n"},
};

}  // namespace

BalanceManager& BalanceTables::Load(const std::map<std::string, std::string>& tables) {
    // Walks the known headers rather than the argument, so a key in tables that kHeaders lacks is
    // never written. A given text replaces the header too, so it must bring its own.
    for (const auto& [name, header] : kHeaders) {
        auto it = tables.find(name);
        TempFolder::WriteText(folder_ / (name + ".csv"), it == tables.end() ? header : it->second);
    }
    GameObject* go = GameObject::Create("Balance");
    go->SetActive(false);
    auto* manager = go->AddComponent<BalanceManager>();
    manager->SetBalanceFolderName(folder_.Path().string());
    go->SetActive(true);  // wakes and reads the tables
    return *manager;
}

}  // namespace fl::test
