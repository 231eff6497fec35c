// Each CASE is one mistake against the game's event catalogue that must not compile; CASE 0 is the
// same calls done right, and must. tests/CMakeLists.txt compiles every case and reads the diagnostic.
#include "engine/events/EventBus.h"
#include "game/core/events/InGameEvents.h"

namespace fl {

struct Listener {
    void OnBuildingBuilt(BuildingBase*, bool) {}
    void OnEnemyDead(Unit*) {}
    void OnLevelAsInt(int, int) {}
    void OnUnitLevelUpdated(UnitType, int) {}
};

void Calls(EventBus& bus, Listener& listener, BuildingBase* building, Unit* unit) {
#if CASE == 0
    bus.Register(InGameEvents::BuildingBuilt, &listener, &Listener::OnBuildingBuilt);
    bus.Register(InGameEvents::EnemyDead, &listener, &Listener::OnEnemyDead);
    bus.Register(InGameEvents::UnitLevelUpdated, &listener, &Listener::OnUnitLevelUpdated);
    bus.Execute(InGameEvents::BuildingBuilt, building, false);
    bus.Execute(InGameEvents::EnemyDead, unit);
    bus.Execute(InGameEvents::UnitLevelUpdated, UnitType::Archer, 2);
#elif CASE == 1
    bus.Execute(InGameEvents::BuildingBuilt, unit, false);  // a unit is not a building
#elif CASE == 2
    bus.Execute(InGameEvents::UnitLevelUpdated, 4, 2);  // an int is not a unit type
#elif CASE == 3
    bus.Execute(InGameEvents::EnemyDead);  // the unit is missing
#elif CASE == 4
    bus.Register(InGameEvents::BuildingBuilt, &listener, &Listener::OnEnemyDead);  // wrong handler
#elif CASE == 5
    bus.Register(InGameEvents::UnitLevelUpdated, &listener, &Listener::OnLevelAsInt);  // int for a type
#elif CASE == 6
    bus.Unregister(InGameEvents::EnemyDead, &listener, &Listener::OnBuildingBuilt);
#endif
    static_cast<void>(building);
    static_cast<void>(unit);
    static_cast<void>(listener);
}

}  // namespace fl
