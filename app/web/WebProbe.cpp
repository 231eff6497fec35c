/*
 * Takes a snapshot of the running game as JSON, with positions turned into page pixels. Look
 * starts from empty defaults and fills them in stages, returning early with what it has when there
 * is no camera or no gameplay manager, so a reader finds the same keys either way, except
 * "camera", which needs one. Things in the world go through the point helper, buttons through the
 * UI's own layout.
 */
#include "app/web/WebProbe.h"

#include "engine/core/Core.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AttackTactic.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourcePack.h"
#include "game/environments/UnitSpot.h"
#include "game/map/RegionMap.h"

namespace fl {

nlohmann::json WebProbe::Look(float pixelsPerPoint) {
    nlohmann::json out = {{"packs", nlohmann::json::array()},
                          {"pieces", nlohmann::json::array()},
                          {"spots", nlohmann::json::array()},
                          {"enemies", nlohmann::json::array()},
                          {"screen", nullptr},
                          {"flightDone", false},
                          {"buttons", nlohmann::json::object()},
                          {"savesStored", 0},
                          {"saveFailed", false},
                          {"gameTime", Time::GameTimePrecise()}};
    // Comes before the camera check, so that the save figures are reported even when nothing can
    // be located.
    if (PlayerData::HasInstance()) {
        out["savesStored"] = PlayerData::Instance().WriteCount();
        out["saveFailed"] = PlayerData::Instance().LastWriteFailed();
    }
    Camera* camera = Camera::Main();
    // The scale divides every position below, so zero or less ends here with "screen" still null.
    if (!camera || pixelsPerPoint <= 0.0f) return out;
    const glm::vec2 pixels = camera->PixelSize();
    // 1200 x 2400 pixels at a scale of 3 become 400 x 800.
    out["screen"] = {pixels.x / pixelsPerPoint, pixels.y / pixelsPerPoint};
    const glm::vec3 eye = camera->transform().Position();
    out["camera"] = {eye.x, eye.y, eye.z};
    // Camera pixels have y up; the page's CSS pixels have it down.
    auto point = [&](const glm::vec3& world) -> nlohmann::json {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        // Only depth is tested, so a point beyond the edges of the screen is still reported. In a
        // picture 2400 high at a scale of 3, (600, 2100) becomes (200, 100).
        if (s.z <= 0.0f) return nullptr;
        return {s.x / pixelsPerPoint, (pixels.y - s.y) / pixelsPerPoint};
    };
    // Drops the null that point gives for something behind the camera, so the lists hold only
    // pairs.
    auto add = [](nlohmann::json& list, nlohmann::json p) {
        if (!p.is_null()) list.push_back(std::move(p));
    };
    // The buttons on screen now, by the name a replay script taps (UI pixels have y up too).
    if (UiSystem* ui = UiSystem::Instance()) {
        // Laid out now, because the rectangles are read right below and the page may ask between
        // frames.
        ui->Layout();
        const float uiHeight = static_cast<float>(ui->ScreenSize().y);
        for (Button* button : FindObjectsOfType<Button>()) {
            auto* rect = button->GetComponent<RectTransform>();
            if (!rect || !rect->LaidOut() || !button->IsActiveAndEnabled()) continue;
            const glm::vec2 c = rect->ScreenRect().Center();
            // Keyed by name, so of two active buttons with the same name the later one found
            // stays.
            out["buttons"][button->gameObject()->Name()] = {c.x / pixelsPerPoint,
                                                            (uiHeight - c.y) / pixelsPerPoint};
        }
    }
    for (Resource* piece : FindObjectsOfType<Resource>()) {
        if (piece->Collected()) continue;
        // The search for Resource also finds the derived packs; the cast tells them apart.
        const bool pack = dynamic_cast<ResourcePack*>(piece) != nullptr;
        add(out[pack ? "packs" : "pieces"], point(piece->transform().Position()));
    }
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    // Packs, pieces and buttons are already filled in here; the flight, spots and enemies keep
    // their defaults.
    if (!gameplay) return out;
    out["flightDone"] = gameplay->OpeningFlightDone();
    if (RegionMap* map = gameplay->CurrentMap()) {
        for (const Ref<UnitSpot>& ref : map->Spots()) {
            UnitSpot* spot = ref.Get();
            // A Ref can outlive its spot, and a spot without a snapping point has no position to
            // report.
            if (!spot || !spot->SnappingPoint()) continue;
            nlohmann::json p = point(spot->SnappingPoint()->transform().Position());
            // Tested here and not through add, because the pair is taken apart into x and y.
            if (p.is_null()) continue;
            out["spots"].push_back({{"name", spot->gameObject()->Name()},
                                    {"x", p[0]},
                                    {"y", p[1]},
                                    {"ready", spot->CanMoveUnitsCount({})}});
        }
    }
    // These points come from the autoplayer's own attack tactic, so a page test aims where the bot
    // would.
    for (const glm::vec3& aim : AttackTactic::EnemyAimPoints())
        add(out["enemies"], point(aim));
    return out;
}

}  // namespace fl
