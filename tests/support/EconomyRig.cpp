/*
 * Starts a test with known throw settings and undoes the global state afterwards. The members are
 * built before the constructor body, so the engine already exists when the folder override,
 * systems and template settings are put in place. The destructor body runs before the members go,
 * so PlayerData is destroyed while the engine and its folder still exist.
 */
#include "support/EconomyRig.h"

#include "engine/core/Lookup.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/tween/TweenSystem.h"
#include "game/content/Templates.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Resource.h"

namespace fl::test {

EconomyRig::EconomyRig() {
    PlayerData::DestroyInstance();
    DataFolder::SetOverride(folder_.Path());
    TweenSystem::Current();
    PhysicsWorld::Get();
    TemplateSettings settings;
    ResourceThrowSettings arc;
    arc.Time = ThrowTime;
    arc.YMax = YMax;
    arc.HorizontalCurve = std::make_shared<const Curve>(Curve::Linear01());
    arc.VerticalCurve = std::make_shared<const Curve>(
        Curve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}, Curve::Interpolation::Linear));
    settings.ResourcePickup.Throw = std::make_shared<const ResourceThrowSettings>(arc);
    Templates::SetSettings(settings);
}

EconomyRig::~EconomyRig() {
    PlayerData::DestroyInstance();
    DataFolder::ClearOverride();
    Templates::ResetSettings();
}

void EconomyRig::Step(float seconds, float dt) {
    // The small margin stops rounding in the summed `t` from adding a frame. Step(1, 0.25) runs
    // four, at t = 0, 0.25, 0.5 and 0.75; a part frame left over runs whole.
    for (float t = 0; t < seconds - 1e-6f; t += dt)
        engine_.Frame(dt);
}

std::vector<Resource*> EconomyRig::ActivePieces(int resourceId) {
    std::vector<Resource*> out;
    for (Resource* r : FindObjectsOfType<Resource>())
        if (resourceId == 0 || r->ResourceId() == resourceId) out.push_back(r);
    return out;
}

}  // namespace fl::test
