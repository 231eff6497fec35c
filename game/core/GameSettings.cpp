/*
 * Builds the game settings from a JSON file, starting at the defaults and replacing them field by
 * field.
 */
#include "game/core/GameSettings.h"

#include "game/content/JsonReader.h"

namespace fl {

GameSettings GameSettings::Load(const std::filesystem::path& file, ContentReport& report) {
    GameSettings s;
    auto json = JsonReader::Parse(file, report);
    // Without a parsed document the caller still gets usable settings, all at their defaults.
    if (!json) return s;
    JsonReader root(*json, file.string(), "", report);
    s._enemyTerritoryVisualYOffset =
        root.Float("enemyTerritoryVisualYOffset", s._enemyTerritoryVisualYOffset);
    s._privacyPolicyUrl = root.String("privacyPolicyUrl", "");
    // Searching backwards from position 0 tests the prefix only. An empty value passes unreported.
    if (!s._privacyPolicyUrl.empty() && s._privacyPolicyUrl.rfind("https://", 0) != 0 &&
        s._privacyPolicyUrl.rfind("http://", 0) != 0) {
        root.Problem("privacyPolicyUrl", "expected an http:// or https:// address");
        s._privacyPolicyUrl.clear();
    }
    return s;
}

}  // namespace fl
