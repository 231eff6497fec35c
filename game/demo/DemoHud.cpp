#include "game/demo/DemoHud.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Animator.h"
#include "engine/render/ModelKit.h"
#include "engine/ui/Ui.h"
#include "game/demo/DemoScene.h"
#include "game/demo/DemoUnit.h"
#include "game/ui/HudWidgets.h"

namespace fl {

namespace {

// About a squad; odd, so that plates fall on both sides (the added crowd alternates sides).
constexpr size_t kCrowdPerPlate = 9;

// Demo panels are decoration: touches pass through them to the map.
UiImage* Panel(GameObject* parent, glm::vec4 color) {
    return HudWidgets::Panel(parent, color, false);
}

UiText* Label(GameObject* parent, const std::string& text, float size) {
    return HudWidgets::Label(parent, text, size, {0.5f, 0.5f}, 6.0f);
}

}  // namespace

void DemoHud::BuildDemo(int units) {
    DemoScene::SetHudHook(&DemoHud::Build);
    DemoScene::Build(std::max(units - DemoScene::kOwnUnits, 0));
    DemoScene::SetHudHook(nullptr);
}

void DemoHud::Build() {
    if (!UiSystem::Instance()) UiSystem::Install(Engine::Current());

    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();
    GameObject* strip = GameObject::Create("ResourceStrip", hud);
    strip->AddComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0, -24}, {1040, 130});
    Panel(strip, {0.06f, 0.07f, 0.1f, 0.6f});
    const char* icons[] = {IconAtlas::kWood, IconAtlas::kCoin, IconAtlas::kStone, IconAtlas::kIron};
    const int amounts[] = {24, 130, 8, 3};
    for (int i = 0; i < 4; ++i) {
        GameObject* item = GameObject::Create("Resource", strip);
        item->AddComponent<RectTransform>()->Place({0.125f + 0.25f * static_cast<float>(i), 0.5f},
                                                   {0.5f, 0.5f}, {0, 0}, {240, 100});
        Label(item, "<sprite name=\"" + std::string(icons[i]) + "\"> " + std::to_string(amounts[i]), 56);
    }

    // A button at the bottom: every unit cheers as at the end of a level.
    GameObject* cheer = GameObject::Create("CheerButton", hud);
    cheer->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 60}, {460, 140});
    Button* button = cheer->AddComponent<Button>();
    button->SetTargetGraphic(HudWidgets::Panel(cheer, ModelKit::SideColor(ModelKit::Side::Player), true));
    button->AddListener([] {
        for (Animator* animator : FindObjectsOfType<Animator>())
            animator->SetTrigger("LevelComplete");
    });
    Label(cheer, "Cheer!", 64);

    // A level plate in its side's colour over each of the showcase's own units and over one in nine of
    // the added crowd: the game shows one per squad, not one per fighter, and 200 plates would cost more
    // to draw than the units under them. Decoration, so touches pass through to the map.
    const std::vector<DemoUnit*> units = FindObjectsOfType<DemoUnit>();  // in creation order
    for (size_t i = 0; i < units.size(); ++i) {
        const size_t own = DemoScene::kOwnUnits;
        if (i >= own && (i - own) % kCrowdPerPlate != 0) continue;
        DemoUnit* unit = units[i];
        GameObject* plate = GameObject::Create("UnitLabel", unit->gameObject());
        plate->transform().SetLocalPosition({0, 1.75f, 0});
        plate->AddComponent<RectTransform>()->SetSizeDelta({90, 44});
        auto* canvas = plate->AddComponent<Canvas>();
        canvas->SetRenderMode(Canvas::Mode::WorldSpace);
        canvas->SetReferenceDistance(22.0f);
        const bool enemy = unit->transform().Position().z > 3.0f;
        Panel(plate, ModelKit::SideColor(enemy ? ModelKit::Side::Enemy : ModelKit::Side::Player));
        Label(plate, enemy ? "2" : "1", 34);
    }
}

}  // namespace fl
