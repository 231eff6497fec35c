/*
 * Reads the game-wide settings from a JSON file, starting from the member defaults so that an
 * unparsable file still yields a usable object.
 */
#include "game/core/flow/GameSettings.h"

#include "engine/platform/WebLink.h"
#include "game/base/JsonReader.h"

namespace fl {

GameSettings GameSettings::Load(const std::filesystem::path& file, ContentReport& report) {
    GameSettings s;
    auto json = JsonReader::Parse(file, report);
    if (!json) return s;
    JsonReader root(*json, file.string(), "", report);
    s._enemyTerritoryVisualYOffset = root.FloatInRange(
        "enemyTerritoryVisualYOffset", s._enemyTerritoryVisualYOffset, -10.0f, 10.0f, "an offset");
    s._privacyPolicyUrl = root.String("privacyPolicyUrl", "");
    // An empty address skips the check, and a rejected one is reported and emptied, so both end up
    // as the same value.
    if (!s._privacyPolicyUrl.empty() && !WebLink::IsWebAddress(s._privacyPolicyUrl)) {
        root.Problem("privacyPolicyUrl", "expected an http:// or https:// address");
        s._privacyPolicyUrl.clear();
    }
    return s;
}

}  // namespace fl
