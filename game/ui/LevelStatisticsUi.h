#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiText.h"

namespace fl {

class LevelStatistics;

// The won level's figures on the level-complete banner: time taken, enemies defeated, units lost and
// the resources gathered, each with its icon. Read from LevelStatistics when the banner comes in and
// at the end of every frame it stays, so the coins that fly in after the win show as they land.
// Raises and listens to no events.
class LevelStatisticsUi : public Component {
  public:
    struct Texts {
        UiText* time = nullptr;
        UiText* enemiesDefeated = nullptr;
        UiText* unitsLost = nullptr;
        UiText* resourcesGathered = nullptr;
    };
    void Configure(const Texts& texts);
    void Refresh();

    // The rows' texts for these figures (their icons are inline sprite tags).
    static std::string TimeText(const LevelStatistics& statistics);
    static std::string EnemiesText(const LevelStatistics& statistics);
    static std::string LostText(const LevelStatistics& statistics);
    static std::string GatheredText(const LevelStatistics& statistics);

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    Ref<UiText> _time;
    Ref<UiText> _enemiesDefeated;
    Ref<UiText> _unitsLost;
    Ref<UiText> _resourcesGathered;
};

}  // namespace fl
