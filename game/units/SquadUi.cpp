/*
 * Keeps a floating label's text and colours in step with its side, its reach and, on a player
 * label, the stored level of its unit kind. Level events and kind changes meet in UpdateLevel,
 * which reads PlayerData; side and reach changes repaint through Tint. Configure only stores its
 * values, so the colours it brings show from the next repaint on.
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
    // An enemy label keeps the number given to SetLevel, as the stored levels belong to the
    // player.
    if (_isNpc || unitType != _unitType) return;
    SetLevel(PlayerData::Instance().GetUnitLevel(_unitType));
}

void SquadUi::SetLevel(int level) {
    _shownLevel = level;
    if (UiText* text = _levelText.Get()) text->SetText("<size=60%>lvl</size>\n" + std::to_string(level));
}

void SquadUi::SetIsNpc(bool isNpc) {
    _isNpc = isNpc;
    Tint();
    if (!isNpc) transform().SetEulerAngles(_rotationByDefault);
}

void SquadUi::SetOutOfReach(bool outOfReach) {
    if (outOfReach == _outOfReach) return;
    _outOfReach = outOfReach;
    Tint();
}

void SquadUi::Tint() {
    UiImage* background = _backgroundImage.Get();
    if (!background) return;
    // Out of reach: the side's colour washed to grey and half seen through, so it reads as not yet.
    const glm::vec4 side = _isNpc ? _npcColor : _playerColor;
    // Each channel keeps 30% of the side's colour and gains 0.7 * 0.45 = 0.315, so a blue of 0.85
    // becomes 0.57; the alpha is 0.6 whatever the side's own was.
    background->SetColor(_outOfReach ? glm::vec4(glm::mix(glm::vec3(side), glm::vec3(0.45f), 0.7f), 0.6f)
                                     : side);
    if (UiText* text = _levelText.Get())
        text->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, _outOfReach ? 0.6f : 1.0f));
}

void SquadUi::SetUnitType(fl::UnitType unitType) {
    _unitType = unitType;
    UpdateLevel(unitType);
}

}  // namespace fl
