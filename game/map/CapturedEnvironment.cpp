#include "game/map/CapturedEnvironment.h"

#include "game/units/UnitManager.h"

namespace fl {

void CapturedEnvironment::Configure(GameObject* snappingPoint, GameObject* hoverObject,
                                    std::vector<fl::UnitType> receiveUnitType) {
    _snappingPoint = snappingPoint;
    _hoverObject = hoverObject;
    _receiveUnitType = std::move(receiveUnitType);
}

void CapturedEnvironment::ReceiveUnits(const std::vector<Ref<Unit>>& units,
                                       const glm::vec3& /*originalSnappingPointPosition*/, float /*delay*/) {
    UnitManager::SendToPlace(units, _snappingPoint, transform());
}

void CapturedEnvironment::LateUpdate() {
    GameObject* hover = _hoverObject.Get();
    if (_canMoveVisual) {
        if (hover && !hover->ActiveSelf()) hover->SetActive(true);
        _canMoveVisual = false;
    } else if (hover && hover->ActiveSelf()) {
        hover->SetActive(false);
    }
}

}  // namespace fl
