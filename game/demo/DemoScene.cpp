/*
 * Builds a fixed showcase from model-kit parts: camera and sun first, then ground, buildings and
 * props, then the walking units. The last step puts a HUD over it, either through the installed
 * hook or, without one, through an overlay drawn with plain quads. The hook lives in static
 * storage, so it has to be set before the build and stays in force for later builds until it is
 * replaced. The overlay keeps references to the showcase's own walkers and looks up their
 * positions on each draw.
 */
#include "game/demo/DemoScene.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSystem.h"
#include "game/demo/DemoUnit.h"

namespace fl {

namespace {

using Side = ModelKit::Side;
using UnitLook = ModelKit::UnitLook;

// A function-local static is constructed on first use, so the hook can be set at any point without
// depending on the order of static initialisation.
DemoScene::HudHook& Hook() {
    static DemoScene::HudHook hook;
    return hook;
}

GameObject* Place(GameObject* go, glm::vec3 position, float yaw = 0) {
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles({0, yaw, 0});
    return go;
}

// The spark settings go on the same object as the DemoUnit, which looks for its burst there when a
// hit event arrives. Workers throw sparks that blend towards the wood colour, fighters towards
// white.
DemoUnit* Walker(UnitLook look, Side side, glm::vec3 from, glm::vec3 to, DemoUnit::Action action,
                 float phase) {
    GameObject* unit = ModelKit::Unit(look, side);
    auto* burst = unit->AddComponent<ParticleBurst>();
    auto& s = burst->GetSettings();
    s.offset = {0, 0.8f, 0.5f};
    s.colorA = glm::vec4(1.0f, 0.95f, 0.6f, 1);
    s.colorB = action == DemoUnit::Action::Work ? ModelKit::ResourceColor(ModelKit::ResourceLook::Wood)
                                                : glm::vec4(1, 1, 1, 1);
    s.size = 0.08f;
    s.lifetime = 0.45f;
    auto* walker = unit->AddComponent<DemoUnit>();
    // The two knight looks walk at 1.3 units per second, the others at 1.7.
    walker->Setup(from, to, look == UnitLook::Knight || look == UnitLook::HeavyKnight ? 1.3f : 1.7f, action,
                  phase);
    return walker;
}

// The placeholder HUD: a dark strip with one chip per resource, and a side-coloured plate over each unit.
void DrawOverlay(DrawList2D& list, glm::ivec2 window, const std::vector<Ref<DemoUnit>>& units) {
    Camera* camera = Camera::Main();
    // Every size below is multiplied by this factor: a window 1920 pixels high gives 2, so a
    // plate's half size becomes 36 × 14 pixels.
    const float px = static_cast<float>(window.y) / 960.0f;  // the demo was laid out at 540 × 960
    if (camera) {
        for (const Ref<DemoUnit>& ref : units) {
            DemoUnit* unit = ref.Get();
            // A reference that no longer resolves to a unit is skipped, so the overlay can outlive
            // its walkers.
            if (!unit) continue;
            glm::vec3 s = camera->WorldToScreenPoint(unit->transform().Position() + glm::vec3(0, 1.75f, 0));
            // A point with no positive depth is not in front of the camera, and its projected x
            // and y would put a plate in a meaningless place.
            if (s.z <= 0) continue;
            // The side is read from the position, with the front line at z = 3 as the border. This
            // holds for the showcase's walkers because their routes stop short of it: the player's
            // reach z = 2.4 at most and the enemy's come no nearer than 3.6.
            const bool enemy = unit->transform().Position().z > 3.0f;
            glm::vec4 color = ModelKit::SideColor(enemy ? Side::Enemy : Side::Player);
            glm::vec2 c(s.x, s.y), half(18 * px, 7 * px);
            // The dark quad is 2 layout pixels larger on each side and is drawn first, so it shows
            // as a border around the coloured one.
            list.AddQuad(c - half - glm::vec2(2 * px), c + half + glm::vec2(2 * px),
                         {0.1f, 0.1f, 0.12f, 0.7f});
            list.AddQuad(c - half, c + half, color);
        }
    }
    const glm::vec2 size(window);
    list.AddQuad({0, size.y - 64 * px}, {size.x, size.y}, {0.08f, 0.09f, 0.12f, 0.6f});
    const ModelKit::ResourceLook kinds[] = {ModelKit::ResourceLook::Wood, ModelKit::ResourceLook::Coin,
                                            ModelKit::ResourceLook::Stone, ModelKit::ResourceLook::Iron};
    for (int i = 0; i < 4; ++i) {
        // Chips are 120 layout pixels apart. The last starts at 16 + 3 * 120 = 376 and its bar
        // ends at 376 + 96 = 472, inside the 540 layout width.
        glm::vec2 min(16 * px + static_cast<float>(i) * 120 * px, size.y - 48 * px);
        list.AddQuad(min, min + glm::vec2(32 * px), ModelKit::ResourceColor(kinds[i]));
        list.AddQuad(min + glm::vec2(40 * px, 12 * px), min + glm::vec2(96 * px, 20 * px), {1, 1, 1, 0.85f});
    }
}

}  // namespace

void DemoScene::SetHudHook(HudHook hook) {
    // Passing nullptr leaves the function empty, which brings the placeholder overlay back for the
    // next build.
    Hook() = std::move(hook);
}

void DemoScene::Build(int extraUnits) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    // Further back than the game's camera so the whole showcase and the sky beyond the map fit.
    cameraObject->transform().SetPosition({0, 19, -12});
    cameraObject->transform().SetEulerAngles({55, 0, 0});
    cameraObject->AddComponent<Camera>();

    // Sun from the south-east, shining north-west and down.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward(glm::normalize(glm::vec3(-0.5f, -1.0f, 0.6f)));
    sun->AddComponent<DirectionalLight>();

    Place(ModelKit::Ground({18, 14}, Material::Hex("#7CB96B")), {0, 0, -4});
    // Taken as full sizes about their centres, the two grounds meet at the front line: -4 + 7 = 3
    // and 7.5 - 4.5 = 3. This one lies slightly lower, so the surfaces do not share a plane.
    Place(ModelKit::Ground({18, 9}, Material::Hex("#C4A865")), {0, -0.02f, 7.5f});

    Place(ModelKit::Castle(Side::Enemy), {0, 0, 10.2f}, 180);
    Place(ModelKit::ArrowTower(Side::Enemy), {-3.0f, 0, 6.8f});
    Place(ModelKit::ResourceBox(), {3.0f, 0, 5.6f}, 20);
    Place(ModelKit::Building(ModelKit::BuildingLook::Barracks, true), {2.6f, 0, -4.2f}, 180);
    Place(ModelKit::Building(ModelKit::BuildingLook::Archery, false), {-1.2f, 0, -6.2f}, 180);
    // The yaw is derived from x, so the trees differ from one another yet look the same on every
    // run; x = -4 gives -148 degrees.
    for (glm::vec3 p : {glm::vec3(-4.0f, 0, -2.0f), glm::vec3(-4.4f, 0, -4.8f), glm::vec3(4.4f, 0, 0.8f),
                        glm::vec3(-3.4f, 0, -6.8f)})
        Place(ModelKit::Tree(), p, p.x * 37.0f);
    const ModelKit::ResourceLook kinds[] = {ModelKit::ResourceLook::Wood, ModelKit::ResourceLook::Coin,
                                            ModelKit::ResourceLook::Stone, ModelKit::ResourceLook::Iron};
    // The x positions are -0.9, -0.3, 0.3 and 0.9, which centres the row on x = 0.
    for (int i = 0; i < 4; ++i)
        Place(ModelKit::ResourcePickup(kinds[i]), {-0.9f + 0.6f * i, 0, -2.8f}, 25.0f * i);

    // The command arrow laid out like the game's: tail at the spot, scaled by its length towards the target.
    GameObject* arrow = ModelKit::CommandArrow();
    // The result is dereferenced at once, so the arrow model must have a child named "Shaft".
    Transform& shaft = *arrow->transform().Find("Shaft");
    const glm::vec3 tail(0.6f, 0.25f, -1.4f), head(1.8f, 0.25f, 3.6f);
    // The offset (1.2, 0, 5) has a length of about 5.14, which makes the scale about 0.64 across
    // and 2.57 along.
    const float length = glm::length(head - tail);
    shaft.SetPosition(tail);
    shaft.SetLocalScale({length * 0.125f, 1, length * 0.5f});
    shaft.SetForward(head - tail);

    auto* frontLine = GameObject::Create("FrontLine")->AddComponent<LineRenderer>();
    // Raised a little so that the line is not hidden in the ground.
    frontLine->SetPositions({{-8, 0.05f, 3}, {8, 0.05f, 3}});
    frontLine->SetWidth(0.12f);
    frontLine->GetMaterial().SetColor({1, 1, 1, 0.8f});

    // These eight walkers must agree in number with kOwnUnits, and they must be created before the
    // extra ones, because the HUD code tells the two groups apart by creation order.
    std::vector<Ref<DemoUnit>> labelled;
    using A = DemoUnit::Action;
    labelled.push_back(
        Walker(UnitLook::Warrior, Side::Player, {-2.2f, 0, -1.5f}, {-1.2f, 0, 2.2f}, A::Attack, 0.7f));
    labelled.push_back(
        Walker(UnitLook::Knight, Side::Player, {-0.6f, 0, -1.0f}, {-0.4f, 0, 2.4f}, A::Attack, 0.4f));
    labelled.push_back(
        Walker(UnitLook::Archer, Side::Player, {1.2f, 0, -1.8f}, {1.4f, 0, 1.6f}, A::Attack, 0.2f));
    labelled.push_back(
        Walker(UnitLook::Worker, Side::Player, {-1.8f, 0, -4.2f}, {-3.4f, 0, -2.4f}, A::Work, 0.9f));
    labelled.push_back(
        Walker(UnitLook::Warrior, Side::Enemy, {-1.4f, 0, 5.5f}, {-1.0f, 0, 3.6f}, A::Attack, 0.3f));
    labelled.push_back(
        Walker(UnitLook::SpearWarrior, Side::Enemy, {0.4f, 0, 6.0f}, {0.2f, 0, 3.8f}, A::Attack, 0.6f));
    labelled.push_back(
        Walker(UnitLook::HeavyKnight, Side::Enemy, {2.0f, 0, 4.6f}, {1.6f, 0, 3.6f}, A::Attack, 0.1f));
    labelled.push_back(
        Walker(UnitLook::Archer, Side::Enemy, {-3.0f, 0, 4.6f}, {-2.2f, 0, 4.0f}, A::Attack, 0.5f));

    const UnitLook looks[] = {UnitLook::Warrior, UnitLook::Knight, UnitLook::Archer, UnitLook::Worker};
    Random& random = Random::Shared();
    // Zero or a negative count adds nobody. Sides alternate while looks repeat every four, so the
    // player gets warriors and archers and the enemy knights and workers. The extra walkers are
    // not put in the labelled list, so the placeholder overlay draws no plates for them.
    for (int i = 0; i < extraUnits; ++i) {
        const bool enemy = i % 2 == 1;
        float x = random.Range(-4.5f, 4.5f);
        float z = enemy ? random.Range(3.5f, 8.0f) : random.Range(-6.0f, 2.5f);
        glm::vec3 from(x, 0, z), to(x + random.Range(-1.0f, 1.0f), 0, z + random.Range(-2.0f, 2.0f));
        Walker(looks[i % 4], enemy ? Side::Enemy : Side::Player, from, to,
               looks[i % 4] == UnitLook::Worker ? A::Work : A::Attack, random.Value());
    }

    // Tested first because calling an empty std::function throws.
    if (Hook()) {
        Hook()();
        return;
    }
    if (auto* render = Engine::Current().GetSystem<RenderSystem>()) {
        // The list is captured by value, since the local vector is gone by the time the overlay is
        // drawn.
        render->AddOverlay(
            [labelled](DrawList2D& list, glm::ivec2 window) { DrawOverlay(list, window, labelled); });
    }
}

}  // namespace fl
