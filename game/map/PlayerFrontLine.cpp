/*
 * Lays the unit spots side by side, centred on one point, and does so again whenever the line
 * moves or OnSpotPlacesUpdated is raised. Initialize fixes which spots take part and their order
 * along the row. SetPosition moves the line at once or by a slide, and the slide lays the row out
 * at each step so the spots travel along.
 */
#include "game/map/PlayerFrontLine.h"

#include <glm/gtx/norm.hpp>

#include "engine/events/EventBus.h"
#include "engine/tween/Tweens.h"
#include "game/core/events/InGameEvents.h"
#include "game/environments/UnitSpot.h"

namespace fl {

void PlayerFrontLine::OnEnable() {
    EventBus::Global().Register(InGameEvents::OnSpotPlacesUpdated, this,
                                &PlayerFrontLine::UpdateSpotPosition);
}

void PlayerFrontLine::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::OnSpotPlacesUpdated, this,
                                  &PlayerFrontLine::UpdateSpotPosition);
}

void PlayerFrontLine::Initialize(const std::vector<UnitSpot*>& spots) {
    _spotPositions.clear();
    for (UnitSpot* s : spots)
        _spotPositions.push_back({s});
    UpdateSpotPosition();
}

void PlayerFrontLine::SetPosition(glm::vec3 position, bool force) {
    // A slide still running would go on pulling the line towards its old goal.
    Tweens::Kill(transform());
    if (force) {
        transform().SetPosition(position);
        UpdateSpotPosition();
        return;
    }
    Tweens::Move(transform(), position, 1.5f).OnUpdate([this] { UpdateSpotPosition(); });
}

void PlayerFrontLine::UpdateSpotPosition() {
    GameObject* center = _unitSpotsCenter ? _unitSpotsCenter.Get() : gameObject();
    float total = 0.0f;
    for (auto& record : _spotPositions)
        if (UnitSpot* spot = record.Spot.Get()) total += spot->GetWidth() + _distanceBetweenSpots;
    const glm::vec3 right = center->transform().LocalRotation() * glm::vec3(1, 0, 0);
    // Starts at the row's left end. Two spots of width 2 with a distance of 0.6 total 5.2, so p
    // starts at -2.6 and the centres fall at -1.3 and 1.3.
    glm::vec3 p = center->transform().Position() - right * total * 0.5f;
    for (size_t i = 0; i < _spotPositions.size(); ++i) {
        UnitSpot* spot = _spotPositions[i].Spot.Get();
        if (!spot) continue;
        const float w = spot->GetWidth();
        if (w == 0.0f) continue;  // keeps its place; its gap still counts in the total
        const float gap = i == 0 ? _distanceBetweenSpots * 0.5f : _distanceBetweenSpots;
        p += right * gap + right * w * 0.5f;
        const glm::vec3 target(p.x, spot->transform().Position().y, p.z);
        // Squared lengths are compared, so a spot within 0.01 of its place stays put and its units
        // are not realigned.
        if (glm::distance2(spot->transform().Position(), target) > 0.01f * 0.01f) {
            spot->transform().SetPosition(target);
            spot->RealignUnits();
        }
        p += right * w * 0.5f;
    }
}

}  // namespace fl
