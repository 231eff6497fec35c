/*
 * Receives squads dragged onto a map place and sends them to its snapping point through
 * UnitManager. The source spot is asked with a list of kinds to leave out, so the accepted kinds
 * are inverted before each query.
 */
#include "game/map/CapturedEnvironment.h"

#include <algorithm>

#include "game/core/contracts/IMoveFrom.h"
#include "game/units/UnitManager.h"

namespace fl {

void CapturedEnvironment::Configure(GameObject* snappingPoint, GameObject* hoverObject,
                                    std::vector<fl::UnitType> receiveUnitType) {
    _snappingPoint = snappingPoint;
    _hoverObject = hoverObject;
    _receiveUnitType = std::move(receiveUnitType);
}

bool CapturedEnvironment::Takes(fl::UnitType type) const {
    return std::find(_receiveUnitType.begin(), _receiveUnitType.end(), type) != _receiveUnitType.end();
}

std::vector<fl::UnitType> CapturedEnvironment::KindsNotTaken() const {
    std::vector<fl::UnitType> out;
    // A kind added to UnitType must be listed here too, or drags would treat it as taken. With no
    // accepted kinds, all seven are returned.
    for (fl::UnitType type : {UnitType::General, UnitType::Worker, UnitType::Warrior, UnitType::ArmoredKnight,
                              UnitType::Archer, UnitType::HeavyKnight, UnitType::SpearWarrior})
        if (!Takes(type)) out.push_back(type);
    return out;
}

void CapturedEnvironment::ReceiveUnits(const std::vector<Ref<Unit>>& units,
                                       const glm::vec3& /*originalSnappingPointPosition*/, float /*delay*/) {
    UnitManager::SendToPlace(units, _snappingPoint, transform());
}

void CapturedEnvironment::LateUpdate() {
    GameObject* hover = _hoverObject.Get();
    // The flag lasts one frame: it is spent here, so the highlight goes out on the first frame
    // without a new hover report.
    if (_canMoveVisual) {
        if (hover && !hover->ActiveSelf()) hover->SetActive(true);
        _canMoveVisual = false;
    } else if (hover && hover->ActiveSelf()) {
        hover->SetActive(false);
    }
}

DragAnswer CapturedEnvironment::AnswerDrag(const IMoveFrom& source) const {
    if (source.CanMoveUnitsCount(KindsNotTaken()) == 0) return {false, "Nobody to send"};
    return {true, ""};
}

}  // namespace fl
