/*
 * Gathers what a camera framing needs: the world points that have to be on screen, and the part of
 * the screen, in fractions of its size, that panels leave free. Both are worked out afresh from
 * the live scene on each call and nothing is kept, so an answer holds only for the moment it was
 * asked.
 */
#include "game/command/StageView.h"

#include <algorithm>

#include "engine/core/Lookup.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/core/contracts/IFightingObject.h"
#include "game/environments/UnitSpot.h"
#include "game/map/RegionMap.h"
#include "game/tutorial/TutorialUi.h"
#include "game/ui/UIManager.h"

namespace fl {

std::vector<glm::vec3> StageView::Points(const RegionMap& map) {
    std::vector<glm::vec3> points;
    // A fighter's tag and health bar are its children; this much over their middle is their top.
    constexpr float kLabelHalfHeight = 0.4f;
    for (const auto& e : map.GetGroupOfEnemies())
        if (IFightingObject* enemy = e.Get())
            for (const auto& u : enemy->GetFightingUnits())
                if (GameObject* go = u ? u->GetGameObject().Get() : nullptr) {
                    points.push_back(go->transform().Position());
                    // Only direct children are looked at, and the lift is along world Y, whatever
                    // the child's own rotation or scale.
                    for (Transform* child : go->transform().Children())
                        points.push_back(child->Position() + glm::vec3(0.0f, kLabelHalfHeight, 0.0f));
                }
    for (const auto& s : map.Spots())
        if (UnitSpot* spot = s.Get(); spot && spot->gameObject()->ActiveInHierarchy())
            points.push_back(spot->transform().Position());
    return points;
}

CameraFraming::Area StageView::FreeArea(const Camera& camera) {
    CameraFraming::Area area;
    UiSystem* ui = UiSystem::Instance();
    // Without a UI the default area goes back as it is, without the inset below.
    if (!ui) return area;
    // The rectangles are measured after this, so a panel that has just appeared or changed counts
    // at its present place.
    ui->Layout();
    const glm::vec2 pixels = glm::vec2(camera.PixelSize());
    UIManager* views = UIManager::Instance();
    std::vector<GameObject*> panels;
    for (UIViewWrapper* view : {views->MainStorageUi(), views->CoinsUi(), views->SettingsButton(),
                                views->UnitUpgradesButtonUi(), views->BattleProgressionUi()})
        if (view && view->IsShown()) panels.push_back(view->gameObject());
    if (TutorialUi* hint = FindObjectOfType<TutorialUi>(); hint && hint->IsShown())
        panels.push_back(hint->gameObject());
    for (GameObject* panel : panels) {
        auto* rect = panel->GetComponent<RectTransform>();
        if (!rect || !rect->LaidOut()) continue;
        const RectTransform::Rect r = rect->ScreenRect();
        const float lo = r.min.y / pixels.y, hi = r.Max().y / pixels.y;
        // A panel belongs to the half its middle lies in, as lo + hi is twice the middle. One from
        // 0.88 to 0.98 sums to 1.86 and lowers the upper bound to 0.88; one from 0.02 to 0.15
        // raises the lower bound to 0.15. With min and max the tightest bound wins in any order.
        if (lo + hi > 1.0f) {
            area.max.y = std::min(area.max.y, lo);
        } else {
            area.min.y = std::max(area.min.y, hi);
        }
    }
    // A little room inside the edges, so nothing the player must see touches a panel.
    constexpr float kInset = 0.03f;
    // Both axes shrink, though panels limit only y: bounds of 0.15 and 0.88 become 0.18 and 0.85.
    area.min += kInset;
    area.max -= kInset;
    return area;
}

}  // namespace fl
