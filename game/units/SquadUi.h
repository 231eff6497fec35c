#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/contracts/UnitType.h"

namespace fl {

class UiText;
class UiImage;

// The level label floating over a squad or an enemy group, tinted by side. Player labels follow the
// stored level of their unit kind. An enemy label greys while its group is out of reach (a later stage).
// Listens to UnitLevelUpdated.
class SquadUi : public Component {
  public:
    void Configure(UiImage* background, UiText* levelText, glm::vec4 npcColor, glm::vec4 playerColor,
                   glm::vec3 rotationByDefault);

    void SetIsNpc(bool isNpc);
    void SetLevel(int level);
    void SetUnitType(fl::UnitType unitType);
    fl::UnitType GetUnitType() const { return _unitType; }
    bool IsNpc() const { return _isNpc; }
    int ShownLevel() const { return _shownLevel; }
    void SetOutOfReach(bool outOfReach);
    bool OutOfReach() const { return _outOfReach; }

    void OnUnitLevelUpdated(fl::UnitType unitType, int level);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Tint();
    void UpdateLevel(fl::UnitType unitType);

    glm::vec3 _rotationByDefault{0.0f};
    Ref<UiImage> _backgroundImage;
    Ref<UiText> _levelText;
    glm::vec4 _npcColor{0.85f, 0.3f, 0.25f, 1.0f};
    glm::vec4 _playerColor{0.25f, 0.45f, 0.85f, 1.0f};
    fl::UnitType _unitType = fl::UnitType::General;
    bool _isNpc = false;
    bool _outOfReach = false;
    int _shownLevel = 0;
};

}  // namespace fl
