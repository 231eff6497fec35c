/*
 * Reads the tunable values of the object templates from JSON and builds pick-ups, packs and boxes
 * with them. One shared set of values is kept; Settings loads it on first use, and the factories
 * ask for it each time they build, so changed values reach the objects built afterwards. Every
 * factory works in the same order: a sleeping root on its layer, then parts and configured
 * components, then the wake-up. Unit and battle values share the same file but are read by
 * UnitTemplates and BattleTemplates.
 */
#include "game/content/Templates.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "game/base/JsonReader.h"
#include "game/base/TextCompare.h"
#include "game/content/BattleTemplates.h"
#include "game/content/TemplateValues.h"
#include "game/content/UnitTemplates.h"
#include "game/environments/PickupLook.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourceBox.h"
#include "game/environments/ResourcePack.h"
#include "game/environments/ResourcesManager.h"
#include "game/units/Health.h"

namespace fl {

namespace {

// An empty optional means that nothing is loaded yet, which is different from loaded defaults. As
// a local static it is created on the first call, so it does not depend on the order in which
// other globals are set up.
std::optional<TemplateSettings>& Current() {
    static std::optional<TemplateSettings> settings;
    return settings;
}

// Goes by the kind's name alone and ignores case, so "Wood" and "wood" look the same; the id plays
// no part.
ModelKit::ResourceLook LookOf(const ResourceKind& kind) {
    struct Entry {
        const char* name;
        ModelKit::ResourceLook look;
    };
    static const Entry looks[] = {{"wood", ModelKit::ResourceLook::Wood},
                                  {"coin", ModelKit::ResourceLook::Coin},
                                  {"stone", ModelKit::ResourceLook::Stone},
                                  {"iron", ModelKit::ResourceLook::Iron}};
    for (const Entry& e : looks)
        if (TextCompare::EqualsIgnoreCase(kind.Name, e.name)) return e.look;
    return ModelKit::ResourceLook::Stone;  // a new kind looks like a plain block until it gets its own
}

// A name that is not a known layer comes back negative and falls to layer 0, so an object never
// gets a negative layer number.
int LayerNamed(const char* name) {
    const int layer = Layers::NameToLayer(name);
    return layer < 0 ? 0 : layer;
}

// A template's root starts inactive so that its components wake only once they are configured.
GameObject* SleepingRoot(GameObject* root, const char* layer) {
    root->SetActive(false);
    root->SetLayer(LayerNamed(layer));
    return root;
}

void AddTapCollider(GameObject* root, float radius, float height) {
    auto* collider = root->AddComponent<SphereCollider>();
    collider->SetRadius(radius);
    collider->SetCenter({0.0f, height, 0.0f});
}

}  // namespace

std::filesystem::path Templates::DefaultFile() {
    return DataFolder::ContentPath() / "templates.json";
}

// Starts from the defaults in TemplateSettings and overwrites them value by value. A file that
// does not parse, or whose root is no object, gives back the plain defaults, so the caller has a
// usable set in each case.
TemplateSettings Templates::Read(const std::filesystem::path& file, ContentReport& report) {
    TemplateSettings s;
    const auto doc = JsonReader::Parse(file, report);
    if (!doc) return s;
    const JsonReader root(*doc, file.string(), "", report);
    if (!root.IsObject()) {
        root.Problem("", "expected an object");
        return s;
    }
    // This check covers the whole root, so a key that another reader takes has to be listed here
    // as well.
    root.AllowOnly({"resourcePickup", "resourcePack", "resourceBox",
                    // the units, read by UnitTemplates
                    "units", "arrow", "squadLabel",
                    // the battle's pieces, read by BattleTemplates
                    "commandArrow", "healthBar", "arrowTower"});
    UnitTemplates::ReadSettings(root, s.Units);
    if (auto p = root.Child("resourcePickup", true)) {
        p->AllowOnly({"colliderRadius", "lookScale", "spinPeriod", "throw"});
        // The present value doubles as the fallback, so a rejected number leaves the field as it
        // was.
        s.ResourcePickup.ColliderRadius =
            TemplateValues::Positive(*p, "colliderRadius", s.ResourcePickup.ColliderRadius);
        s.ResourcePickup.LookScale = TemplateValues::Positive(*p, "lookScale", s.ResourcePickup.LookScale);
        s.ResourcePickup.SpinPeriod = TemplateValues::Positive(*p, "spinPeriod", s.ResourcePickup.SpinPeriod);
        if (auto t = p->Child("throw", true)) {
            t->AllowOnly({"time", "yMax", "horizontalCurve", "verticalCurve"});
            // The throw settings are shared and const. They are copied, changed and put into a new
            // shared object, so whoever holds the old one sees no change.
            ResourceThrowSettings arc = *s.ResourcePickup.Throw;
            arc.Time = TemplateValues::Positive(*t, "time", arc.Time);
            // Read as a plain number, so unlike the time it may be zero or negative.
            arc.YMax = t->Float("yMax", arc.YMax);
            arc.HorizontalCurve = TemplateValues::ReadCurve(*t, "horizontalCurve", arc.HorizontalCurve);
            arc.VerticalCurve = TemplateValues::ReadCurve(*t, "verticalCurve", arc.VerticalCurve);
            s.ResourcePickup.Throw = std::make_shared<const ResourceThrowSettings>(std::move(arc));
        }
    }
    if (auto p = root.Child("resourcePack", true)) {
        p->AllowOnly({"colliderRadius", "spinPeriod"});
        s.ResourcePack.ColliderRadius =
            TemplateValues::Positive(*p, "colliderRadius", s.ResourcePack.ColliderRadius);
        s.ResourcePack.SpinPeriod = TemplateValues::Positive(*p, "spinPeriod", s.ResourcePack.SpinPeriod);
    }
    if (auto b = root.Child("resourceBox", true)) {
        b->AllowOnly({"health", "delayBeforeDestruction", "colliderSize", "snappingPoint"});
        const int health = b->Int("health", s.ResourceBox.Health);
        // With the default of 30, a file that says 0 or -5 is reported and the box keeps 30.
        if (health > 0) {
            s.ResourceBox.Health = health;
        } else {
            b->Problem("health", "expected a whole number above 0");
        }
        const float delay = b->Float("delayBeforeDestruction", s.ResourceBox.DelayBeforeDestruction);
        // Zero is a proper value here, meaning no delay, which is why TemplateValues::Positive
        // does not fit.
        if (std::isfinite(delay) && delay >= 0.0f) {
            s.ResourceBox.DelayBeforeDestruction = delay;
        } else {
            b->Problem("delayBeforeDestruction", "expected a number of seconds, 0 or more");
        }
        const glm::vec3 size = b->Vec3("colliderSize", s.ResourceBox.ColliderSize);
        // The size is taken or refused as a whole: {1, 0, 1} keeps all three defaults, not just
        // the middle one.
        if (size.x > 0 && size.y > 0 && size.z > 0) {
            s.ResourceBox.ColliderSize = size;
        } else {
            b->Problem("colliderSize", "expected three sizes above 0");
        }
        // No range check, because an offset may be zero or negative on each axis.
        s.ResourceBox.SnappingPoint = b->Vec3("snappingPoint", s.ResourceBox.SnappingPoint);
    }
    BattleTemplates::ReadSettings(root, s);
    return s;
}

// The reference points into the shared store. SetSettings changes the values behind it and
// ResetSettings ends their life, so it should not be kept across either call.
const TemplateSettings& Templates::Settings() {
    auto& current = Current();
    if (!current) {
        ContentReport report;
        // The result is stored even when the file had problems, so they are logged once and the
        // file is not read again until ResetSettings.
        current = Read(DefaultFile(), report);
        report.Log();
    }
    return *current;
}

// Replaces the whole set, not single values. Called before the first use, it keeps the default
// file from being read at all.
void Templates::SetSettings(TemplateSettings settings) {
    Current() = std::move(settings);
}

// Only empties the store; the file is read by the next call of Settings.
void Templates::ResetSettings() {
    Current().reset();
}

std::string Templates::ResourcePickupName(const ResourceKind& kind) {
    std::string name = kind.Name.empty() ? "Resource" : kind.Name;
    // Only the first letter changes, so "ironOre" becomes "IronOrePickup". The cast to unsigned
    // char is needed because toupper is undefined for negative values other than EOF.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + "Pickup";
}

GameObject* Templates::MakeResourcePickup(const ResourceKind& kind, GameObject* parent) {
    const TemplateSettings::Pickup& settings = Settings().ResourcePickup;
    GameObject* root =
        SleepingRoot(GameObject::Create(ResourcePickupName(kind).c_str(), parent), "Resources");
    // A light disc with a dark rim under the piece: it reads on sand and grass alike. The piece itself
    // is drawn large and bobs; the tap finds it well outside its drawing.
    GameObject* halo = GameObject::Create("Halo", root);
    // The radius is doubled because the scale sets the disc's full width. With the default
    // LookScale of 2.5 the rim gets a radius of 0.9 and the glow 0.7, and the glow lies 0.02
    // higher so that the rim does not cover it.
    auto disc = [halo](const char* name, float radius, float height, const glm::vec4& colour) {
        GameObject* go = GameObject::Create(name, halo);
        go->transform().SetLocalPosition({0.0f, height, 0.0f});
        go->transform().SetLocalScale({radius * 2.0f, 1.0f, radius * 2.0f});
        auto* renderer =
            go->AddComponent<MeshRenderer>(Primitives::SharedDisc(), ModelKit::SharedMaterial(colour));
        renderer->GetMaterial().SetUnlit(true);
    };
    disc("Rim", 0.36f * settings.LookScale, 0.04f, Material::Hex("#2A2118E6"));
    disc("Glow", 0.28f * settings.LookScale, 0.06f, Material::Hex("#FFF3C4F0"));
    GameObject* look = ModelKit::ResourcePickup(LookOf(kind), root);
    look->SetName("Look");
    // Scales the piece alone. The halo is its sibling, which is why its radii above multiply
    // LookScale in themselves.
    look->transform().SetLocalScale(glm::vec3(settings.LookScale));
    root->AddComponent<PickupLook>()->Configure(look, halo, 0.05f);
    AddTapCollider(root, settings.ColliderRadius, 0.3f);
    auto* resource = root->AddComponent<Resource>();
    resource->Configure(kind.Id, kind.Name, kind.IconName, settings.Throw);
    resource->SetSpinPeriod(settings.SpinPeriod);
    root->SetActive(true);
    return root;
}

// Also gives null while there is no ResourcesManager, so callers have to check. Should two kinds
// share an id, the first in the manager's list is used.
GameObject* Templates::MakeResourcePickup(int id, GameObject* parent) {
    ResourcesManager* manager = ResourcesManager::Instance();
    if (!manager) return nullptr;
    for (const ResourceKind& kind : manager->Kinds())
        if (kind.Id == id) return MakeResourcePickup(kind, parent);
    return nullptr;
}

GameObject* Templates::MakeResourcePack(std::vector<ResourceCost> rewards, GameObject* parent) {
    const TemplateSettings::Pack& settings = Settings().ResourcePack;
    GameObject* root = SleepingRoot(GameObject::Create("ResourcePack", parent), "Resources");
    // A little heap of one piece of each kind, so that it reads as "a bit of everything".
    struct Piece {
        ModelKit::ResourceLook look;
        glm::vec3 at;
        float turn;
    };
    // The heap is the same for every pack, whatever its rewards: three pieces around the middle
    // and the coin raised to 0.28 on top of them.
    for (const Piece& p : {Piece{ModelKit::ResourceLook::Wood, {-0.2f, 0.0f, -0.1f}, 30.0f},
                           Piece{ModelKit::ResourceLook::Stone, {0.22f, 0.0f, -0.08f}, -20.0f},
                           Piece{ModelKit::ResourceLook::Iron, {0.0f, 0.0f, 0.22f}, 75.0f},
                           Piece{ModelKit::ResourceLook::Coin, {0.0f, 0.28f, 0.0f}, 0.0f}}) {
        GameObject* piece = ModelKit::ResourcePickup(p.look, root);
        piece->transform().SetLocalPosition(p.at);
        piece->transform().SetLocalEulerAngles({0.0f, p.turn, 0.0f});
    }
    AddTapCollider(root, settings.ColliderRadius, 0.3f);
    auto* pack = root->AddComponent<ResourcePack>();
    // The pack stands for no single resource, so it goes by id 0 and a name of its own; what it
    // gives comes from SetRewards. Its throw is the pick-ups', as the pack's settings have none.
    pack->Configure(0, "pack", "", Settings().ResourcePickup.Throw);
    pack->SetSpinPeriod(settings.SpinPeriod);
    pack->SetRewards(std::move(rewards));
    root->SetActive(true);
    return root;
}

GameObject* Templates::MakeResourceBox(std::vector<ResourceCost> reward, std::optional<int> health,
                                       GameObject* parent) {
    const TemplateSettings::Box& settings = Settings().ResourceBox;
    GameObject* root = SleepingRoot(GameObject::Create("ResourceBox", parent), "Enemy");
    GameObject* model = ModelKit::ResourceBox(root);
    model->SetName("Model");
    auto* body = root->AddComponent<BoxCollider>();
    body->SetSize(settings.ColliderSize);
    // Raised by half its height so that it stands on the ground: the default height of 0.8 puts
    // the centre at 0.4 and the box from 0 to 0.8.
    body->SetCenter({0.0f, settings.ColliderSize.y * 0.5f, 0.0f});

    // Touch target of the place, on the environment layer the drag's hover test looks at.
    GameObject* touch = GameObject::Create("SnappingCollider", root);
    touch->SetLayer(LayerNamed("Environment"));
    auto* touchCollider = touch->AddComponent<BoxCollider>();
    touchCollider->SetSize(settings.ColliderSize);
    touchCollider->SetCenter({0.0f, settings.ColliderSize.y * 0.5f, 0.0f});
    GameObject* snapping = GameObject::Create("SnappingPoint", root);
    // Local to the root, so the gathering place turns and moves with the box.
    snapping->transform().SetLocalPosition(settings.SnappingPoint);

    auto* hitPoints = root->AddComponent<Health>();
    // A given 50 is used as it is; no value, 0 or a negative one falls back to the settings'
    // health.
    hitPoints->InitialHealth = health && *health > 0 ? *health : settings.Health;
    // Set from the initial value, not the settings, so a box with the level's own health also
    // starts full.
    hitPoints->MaximumHealth = hitPoints->InitialHealth;
    hitPoints->DelayBeforeDestruction = settings.DelayBeforeDestruction;
    hitPoints->Model = model;
    auto* box = root->AddComponent<ResourceBox>();
    box->SetReward(std::move(reward));
    box->SetCollider(body);
    box->SetSnappingCollider(touchCollider);
    box->SetSnappingPoint(snapping);
    // The bar floats half a unit above the collider, at 1.3 for the default height, and so follows
    // a changed box size.
    BattleTemplates::MakeHealthBar(root, settings.ColliderSize.y + 0.5f);
    BattleTemplates::MakeDragRing(root, 1.1f);
    root->SetActive(true);
    return root;
}

}  // namespace fl
