/*
 * Shows a level on a label and colours it by side. A player label takes its number from the saved
 * player data, refreshed when its unit kind is set and on level events for that kind while
 * enabled; an NPC label shows what SetLevel is given.
 */
#include "game/units/SquadUi.h"

#include "engine/events/EventBus.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"

namespace fl {

void SquadUi::Configure(UiImage* background, UiText* levelText, glm::vec4 npcColor, glm::vec4 playerColor,
                        glm::vec3 rotationByDefault) {
    _backgroundImage = background;
    _levelText = levelText;
    _npcColor = npcColor;
    _playerColor = playerColor;
    _rotationByDefault = rotationByDefault;
}

void SquadUi::OnEnable() {
    EventBus::Global().Register(InGameEvents::UnitLevelUpdated, this, &SquadUi::OnUnitLevelUpdated);
}

void SquadUi::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::UnitLevelUpdated, this, &SquadUi::OnUnitLevelUpdated);
}

void SquadUi::OnUnitLevelUpdated(fl::UnitType unitType, int /*level*/) {
    UpdateLevel(unitType);
}

void SquadUi::UpdateLevel(fl::UnitType unitType) {
    if (_isNpc || unitType != _unitType) return;
    // The stored level is read instead of the event's, so the event and SetUnitType share one
    // path.
    SetLevel(PlayerData::Instance().GetUnitLevel(_unitType));
}

void SquadUi::SetLevel(int level) {
    _shownLevel = level;
    if (UiText* text = _levelText.Get()) text->SetText("<size=60%>lvl</size>\n" + std::to_string(level));
}

void SquadUi::SetIsNpc(bool isNpc) {
    _isNpc = isNpc;
    if (UiImage* background = _backgroundImage.Get()) background->SetColor(isNpc ? _npcColor : _playerColor);
    if (!isNpc) transform().SetEulerAngles(_rotationByDefault);
}

void SquadUi::SetUnitType(fl::UnitType unitType) {
    _unitType = unitType;
    // Changes the number on a player label only, so a label that was an NPC's needs
    // SetIsNpc(false) first.
    UpdateLevel(unitType);
}

}  // namespace fl
