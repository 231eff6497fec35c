#pragma once
#include <filesystem>
#include <string>

#include "game/base/ContentReport.h"

namespace fl {

// Game-wide tuning (content/game_settings.json).
class GameSettings {
  public:
    static GameSettings Load(const std::filesystem::path& file, ContentReport& report);

    // How far the enemy-territory mesh of a stage sits above or below the ground.
    float EnemyTerritoryVisualYOffset() const { return _enemyTerritoryVisualYOffset; }
    // The privacy-policy page opened from the start screen; only http(s) addresses are ever opened.
    const std::string& PrivacyPolicyUrl() const { return _privacyPolicyUrl; }

  private:
    float _enemyTerritoryVisualYOffset = -0.07f;
    std::string _privacyPolicyUrl;
};

}  // namespace fl
