#include "game/environments/UnitSpot.h"

#include <algorithm>

#include "engine/events/EventBus.h"
#include "game/core/InGameEvents.h"

namespace fl {

void UnitSpot::RegisterBuiltBuilding(GameObject* building) {
    Ref<GameObject> ref = building;
    if (std::find(_builtBuildings.begin(), _builtBuildings.end(), ref) == _builtBuildings.end())
        _builtBuildings.push_back(ref);
    UpdatePlaces(false);
}

int UnitSpot::BuiltBuildingsCount() const {
    return static_cast<int>(std::count_if(_builtBuildings.begin(), _builtBuildings.end(),
                                          [](const Ref<GameObject>& b) { return static_cast<bool>(b); }));
}

int UnitSpot::Capacity() const {
    const UnitsPlace* places = gameObject()->GetComponent<UnitsPlace>();
    return places ? places->GetPlacesCount() : 2;
}

void UnitSpot::UpdatePlaces(bool force) {
    const int built = BuiltBuildingsCount();
    int places = 4;
    for (const SpotUpgrade& row : _spotUpgrades)
        if (row.BuildingsCount == built) {
            places = row.PlacesCount;
            break;
        }
    if (UnitsPlace* layout = Places(); layout && (places != Capacity() || force)) layout->SetPlace(places);
    EventBus::Global().Execute(InGameEvents::OnSpotPlacesUpdated);
}

float UnitSpot::GetWidth() const {
    const UnitsPlace* places = gameObject()->GetComponent<UnitsPlace>();
    return places ? places->GetCanvasWidth() : 0.0f;
}

glm::vec3 UnitSpot::CalcPosition(int index) const {
    const UnitsPlace* places = gameObject()->GetComponent<UnitsPlace>();
    const UnitsPlace::Place* place = places ? places->CurrentPlace() : nullptr;
    if (!place || index < 0 || index >= static_cast<int>(place->Points.size())) return transform().Position();
    GameObject* point = place->Points[static_cast<size_t>(index)].Get();
    return point ? point->transform().Position() : transform().Position();
}

}  // namespace fl
