/*
 * Builds units, arrows and squad labels as trees of game objects, and reads the numbers they are
 * built with from a templates file. ReadSettings writes the file's values over the settings it is
 * given; the Make functions take theirs through Settings(). MakePlayerUnit swaps the kind asked
 * for with the one player 1's list entry names, then hands over to MakeUnit, which passes the
 * player's worker on to MakeWorker and puts the fighters together itself. Units and arrows are
 * assembled under an inactive root that is switched on last. The table kKinds ties a kind to its
 * look and template suffix, and a kind needs both a row there and an entry in the settings to be
 * built.
 */
#include "game/content/UnitTemplates.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/fx/ParticlesStep.h"
#include "engine/fx/PunchStep.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/content/BattleTemplates.h"
#include "game/content/TemplateValues.h"
#include "game/content/Templates.h"
#include "game/core/flow/PlayerManager.h"
#include "game/environments/ResourcesManager.h"
#include "game/units/ArcherUnit.h"
#include "game/units/ArmoredKnightUnit.h"
#include "game/units/ArrowProjectile.h"
#include "game/units/Health.h"
#include "game/units/HeavyKnightUnit.h"
#include "game/units/SpearWarriorUnit.h"
#include "game/units/SquadUi.h"
#include "game/units/UnitAnimatorProxy.h"
#include "game/units/WarriorUnit.h"
#include "game/units/WorkerUnit.h"

namespace fl {

namespace {

// The collider, the effects and the health bar all derive from this height, so they move together:
// the sparks start at 1.2 * 0.6 = 0.72, the puff at 0.48 and the bar hangs at 1.55.
constexpr float kUnitHeight = 1.2f;

// One row for a kind that can be built. General has none, so every lookup for it comes back empty.
struct KindInfo {
    fl::UnitType type;
    ModelKit::UnitLook look;
    const char* templateSuffix;  // of the players list's template names ("player_archer")
};

// Longer suffixes first: "spear_warrior" also ends in "warrior".
const KindInfo kKinds[] = {
    {fl::UnitType::SpearWarrior, ModelKit::UnitLook::SpearWarrior, "spear_warrior"},
    {fl::UnitType::HeavyKnight, ModelKit::UnitLook::HeavyKnight, "heavy_knight"},
    {fl::UnitType::ArmoredKnight, ModelKit::UnitLook::Knight, "armored_knight"},
    {fl::UnitType::Warrior, ModelKit::UnitLook::Warrior, "warrior"},
    {fl::UnitType::Archer, ModelKit::UnitLook::Archer, "archer"},
    {fl::UnitType::Worker, ModelKit::UnitLook::Worker, "worker"},
};

// Null for a kind without a row; MakeUnit turns that into its warning.
const KindInfo* InfoOf(fl::UnitType type) {
    for (const KindInfo& k : kKinds)
        if (k.type == type) return &k;
    return nullptr;
}

// A reference, not a copy: iterators and references taken from it, as in MakeUnit, are good only
// while the settings behind it stay in place.
const UnitTemplateSettings& Settings() {
    return Templates::Settings().Units;
}

// The players list's template field for the kind; none for kinds the list has no field for.
const std::string* ListTemplate(const PlayerInfo& player, fl::UnitType type) {
    // Heavy knights and spear warriors fall to the default, and MakePlayerUnit then builds them by
    // kind. The pointer leads into `player`, so it must not be kept longer than the list entry.
    switch (type) {
        case fl::UnitType::Worker:
            return &player.WorkerUnitTemplate;
        case fl::UnitType::Warrior:
            return &player.WarriorTemplate;
        case fl::UnitType::ArmoredKnight:
            return &player.ArmoredKnightTemplate;
        case fl::UnitType::Archer:
            return &player.ArcherTemplate;
        default:
            return nullptr;
    }
}

// Chooses the component class for the kind. Null for Worker and General, but MakeUnit has turned
// both away before it calls this, which is why it uses the result unchecked.
WarriorUnit* AddFighter(GameObject* root, fl::UnitType type) {
    switch (type) {
        case fl::UnitType::Warrior:
            return root->AddComponent<WarriorUnit>();
        case fl::UnitType::ArmoredKnight:
            return root->AddComponent<ArmoredKnightUnit>();
        case fl::UnitType::Archer:
            return root->AddComponent<ArcherUnit>();
        case fl::UnitType::HeavyKnight:
            return root->AddComponent<HeavyKnightUnit>();
        case fl::UnitType::SpearWarrior:
            return root->AddComponent<SpearWarriorUnit>();
        default:
            return nullptr;
    }
}

// A hit throws a few sparks off the body and makes it flinch; a fall leaves a puff in the side's colour,
// so that a fighter never just blinks out.
void AddHitAndFallEffects(Health& health, GameObject* root, GameObject* model, bool isNpc) {
    // The effects hang on the root beside the model, not under it, so the flinch of the model's
    // scale does not carry over to them.
    GameObject* effects = GameObject::Create("Feedbacks", root);
    auto* hit = GameObject::Create("DamageFeedback", effects)->AddComponent<EffectPlayer>();
    ParticleBurst::Settings sparks;
    sparks.speedMin = 1.5f;
    sparks.speedMax = 3.0f;
    sparks.spread = 0.9f;
    sparks.lifetime = 0.35f;
    sparks.size = 0.08f;
    sparks.colorA = Material::Hex("#FFF2B0");
    sparks.colorB = Material::Hex("#FFFFFF");
    sparks.offset = {0.0f, kUnitHeight * 0.6f, 0.0f};
    hit->AddStep<ParticlesStep>(sparks, 6);
    // The model flinches, not the body: a punched body would change the collider's size mid-fight.
    hit->AddStep<PunchStep>(TransformPart::Scale, glm::vec3(0.08f, -0.08f, 0.08f), 0.2f, 4).SetTarget(model);
    health.DamageFeedbacks = hit;
    auto* fall = GameObject::Create("DeathFeedback", effects)->AddComponent<EffectPlayer>();
    ParticleBurst::Settings puff;
    puff.speedMin = 0.8f;
    puff.speedMax = 2.2f;
    puff.spread = 1.0f;
    puff.lifetime = 0.7f;
    puff.size = 0.18f;
    puff.gravity = {0.0f, 1.0f, 0.0f};  // it rises and fades like dust
    puff.colorA = ModelKit::SideColor(isNpc ? ModelKit::Side::Enemy : ModelKit::Side::Player);
    puff.colorB = Material::Hex("#D8D2C4");
    puff.offset = {0.0f, kUnitHeight * 0.4f, 0.0f};
    fall->AddStep<ParticlesStep>(puff, 18);
    health.DeathFeedbacks = fall;
}

// Each read passes the present value as the fallback, so a key the file leaves out keeps what was
// there, and only the fields it names change.
void ReadKind(const JsonReader& k, UnitTemplateSettings::Kind& kind) {
    // This list and the reads below belong together: a new field has to be added to both.
    k.AllowOnly({"label", "radius", "acceleration", "detectionRadius", "detectionRadiusWhenKillSomebody",
                 "fightingDistance", "attackAnimationLength", "attackDelay", "findFreeOpponent",
                 "slotDistance"});
    kind.Label = k.String("label", kind.Label);
    kind.Radius = TemplateValues::Positive(k, "radius", kind.Radius);
    // Too large a radius is cut to the limit instead of going back to the default: 1.6 is reported
    // and becomes 1, while exactly 1 passes.
    if (kind.Radius > 1.0f) {
        k.Problem("radius", "expected a radius of at most 1 (the crowd's largest)");
        kind.Radius = 1.0f;
    }
    kind.Acceleration = TemplateValues::Positive(k, "acceleration", kind.Acceleration);
    WarriorUnit::Settings& f = kind.Fight;
    f.detectionRadius = TemplateValues::Positive(k, "detectionRadius", f.detectionRadius);
    // Read by hand because 0 is a valid value here. The check turns away negative, infinite and
    // NaN numbers, and the earlier value then stays: -1 for a warrior is reported and the default
    // 2.5 remains.
    if (k.Has("detectionRadiusWhenKillSomebody")) {
        const float r = k.Float("detectionRadiusWhenKillSomebody", f.detectionRadiusWhenKillSomebody);
        if (std::isfinite(r) && r >= 0.0f) {
            f.detectionRadiusWhenKillSomebody = r;
        } else {
            k.Problem("detectionRadiusWhenKillSomebody", "expected a radius of 0 or more");
        }
    }
    f.fightingDistance = TemplateValues::Positive(k, "fightingDistance", f.fightingDistance);
    f.attackAnimationLength = TemplateValues::Positive(k, "attackAnimationLength", f.attackAnimationLength);
    f.attackDelay = TemplateValues::Positive(k, "attackDelay", f.attackDelay);
    f.findFreeOpponent = k.Bool("findFreeOpponent", f.findFreeOpponent);
    f.slotDistance = TemplateValues::Positive(k, "slotDistance", f.slotDistance);
}

// The player's worker: no weapon and no body to be hit, only legs, a health to be used up and a tool.
Unit* MakeWorker(const KindInfo& info, const UnitTemplateSettings::Kind& kind, GameObject* parent) {
    GameObject* root = GameObject::Create("Worker", parent);
    // Inactive until every component is added and set, so that none of them wakes half configured.
    root->SetActive(false);
    GameObject* model = ModelKit::Unit(info.look, ModelKit::Side::Player, root);
    model->AddComponent<UnitAnimatorProxy>();
    auto* health = root->AddComponent<Health>();
    health->Model = model;
    auto* agent = root->AddComponent<NavAgent>();
    agent->SetAcceleration(kind.Acceleration);
    agent->SetEndReachedDistance(0.15f);
    root->AddComponent<AvoidanceController>()->SetRadius(kind.Radius);
    // Only the label, radius and acceleration of the kind reach a worker; the Fight values are for
    // fighters.
    auto* worker = root->AddComponent<WorkerUnit>();
    worker->SetLabel(kind.Label);
    root->SetActive(true);
    return worker;
}

}  // namespace

// The base that a templates file overrides. `melee` is filled once and then copied: the spear
// changes its reach alone, and the ranged set keeps findFreeOpponent and slotDistance. An edit to
// `melee` therefore also reaches the fields its copies do not set again.
std::map<fl::UnitType, UnitTemplateSettings::Kind> UnitTemplateSettings::DefaultKinds() {
    // Melee fighters stop a body's width from the slot they aim at: two bodies never overlap.
    WarriorUnit::Settings melee;
    melee.fightingDistance = 0.9f;
    // In each set detection reaches farther than the fighting distance, and the radius after a
    // kill farther still: 0.9, 1.2, 2.5 for melee, 1.1, 1.2, 2.5 for the spear and 3.0, 3.2, 4.0
    // for ranged. ReadKind checks the fields one by one, so content that changes one of them has
    // to keep this order itself.
    melee.detectionRadius = 1.2f;
    melee.detectionRadiusWhenKillSomebody = 2.5f;
    melee.findFreeOpponent = true;
    // For two warriors that is 0.35 + 0.35. It is a number of its own, so a radius changed in
    // content does not move it.
    melee.slotDistance = 0.7f;  // two bodies' radii: an attacker stands in its slot touching its target
    WarriorUnit::Settings spear = melee;
    spear.fightingDistance = 1.1f;
    WarriorUnit::Settings ranged = melee;
    ranged.fightingDistance = 3.0f;
    ranged.detectionRadius = 3.2f;
    ranged.detectionRadiusWhenKillSomebody = 4.0f;
    // Melee and spear leave these two timings at the defaults of WarriorUnit::Settings; only the
    // ranged set gives its own.
    ranged.attackAnimationLength = 0.8f;
    ranged.attackDelay = 1.0f;
    // The braces fill Kind by position: label, radius, acceleration, fight. A field put into the
    // middle of Kind would shift the values. A kind added to kKinds needs an entry here too, or
    // MakeUnit refuses it until a file gives it one.
    return {
        {fl::UnitType::Warrior, {"Warrior", 0.35f, 14.0f, melee}},
        {fl::UnitType::ArmoredKnight, {"Armored knight", 0.4f, 12.0f, melee}},
        {fl::UnitType::Archer, {"Archer", 0.33f, 14.0f, ranged}},
        {fl::UnitType::HeavyKnight, {"Heavy knight", 0.42f, 10.0f, melee}},
        {fl::UnitType::SpearWarrior, {"Spear warrior", 0.35f, 14.0f, spear}},
        {fl::UnitType::Worker, {"Worker", 0.3f, 14.0f, melee}},
    };
}

// Works on the object passed in and not on Settings(), so it can fill settings that are not in use
// yet. Each section is optional; a missing one leaves its values as they came.
void UnitTemplates::ReadSettings(const JsonReader& root, UnitTemplateSettings& settings) {
    if (auto units = root.Child("units")) {
        units->ForEachField([&](const std::string& name, const JsonReader& parent) {
            // Matched by the enum's name, "ArmoredKnight", and not by the list's suffix
            // "armored_knight". General is not in kKinds, so it counts as unknown.
            const KindInfo* info = nullptr;
            for (const KindInfo& k : kKinds)
                if (UnitTypeName(k.type) == name) info = &k;
            if (!info) {
                parent.Problem(name,
                               "unknown unit kind; expected Warrior, ArmoredKnight, Archer, HeavyKnight, "
                               "SpearWarrior or Worker");
                // Leaves only the callback for this field, not ReadSettings.
                return;
            }
            // The file's fields go on top of the kind's entry: an Archer with only "radius": 0.4
            // goes from 0.33 to 0.4 and keeps its label and fight values. Were the map without the
            // kind, operator[] would first add one with Kind's own field defaults.
            if (auto k = parent.Child(name)) ReadKind(*k, settings.Kinds[info->type]);
        });
    }
    if (auto arrow = root.Child("arrow")) {
        arrow->AllowOnly({"speed", "yCurve"});
        settings.ArrowSpeed = TemplateValues::Positive(*arrow, "speed", settings.ArrowSpeed);
        settings.ArrowYCurve = TemplateValues::ReadCurve(*arrow, "yCurve", settings.ArrowYCurve);
    }
    if (auto label = root.Child("squadLabel")) {
        label->AllowOnly({"height"});
        settings.SquadLabelHeight = TemplateValues::Positive(*label, "height", settings.SquadLabelHeight);
    }
}

// The player's worker branches off first, as it has none of a fighter's parts. What follows is
// shared by the five fighter kinds, and the caller gets null for a kind that cannot be built.
Unit* UnitTemplates::MakeUnit(fl::UnitType type, bool isNpc, GameObject* parent) {
    const KindInfo* info = InfoOf(type);
    const auto kindIt = Settings().Kinds.find(type);
    if (type == fl::UnitType::Worker && !isNpc && info && kindIt != Settings().Kinds.end())
        return MakeWorker(*info, kindIt->second, parent);
    // A Worker that gets this far is an enemy's or has no settings, and there is no template for
    // either.
    if (!info || type == fl::UnitType::Worker || kindIt == Settings().Kinds.end()) {
        Log::Warning("There is no unit template for the kind " + std::string(UnitTypeName(type)));
        return nullptr;
    }
    const UnitTemplateSettings::Kind& kind = kindIt->second;
    GameObject* root = GameObject::Create(std::string(UnitTypeName(type)), parent);
    root->SetActive(false);  // components wake once configured
    const ModelKit::Side side = isNpc ? ModelKit::Side::Enemy : ModelKit::Side::Player;
    GameObject* model = ModelKit::Unit(info->look, side, root);
    model->AddComponent<UnitAnimatorProxy>();
    // Half of the fighters pose in one frame, half in the next.
    if (auto* animator = model->GetComponent<Animator>())
        animator->SetPoseInterval(2, Random::Shared().Range(0, 2));

    auto* body = root->AddComponent<CapsuleCollider>();
    // The collider is slimmer than the avoidance radius: 0.35 * 0.85 = 0.2975 for a warrior. Two
    // warriors standing 0.7 apart, the sum of their avoidance radii, still have about 0.1 between
    // their colliders.
    body->SetRadius(kind.Radius * 0.85f);
    body->SetHeight(kUnitHeight);
    // The centre goes up by half the height, to 0.6, because the root's origin is at the feet.
    body->SetCenter({0.0f, kUnitHeight * 0.5f, 0.0f});
    auto* health = root->AddComponent<Health>();
    health->Model = model;
    // Has to follow the building of the model, which the flinch takes as its target.
    AddHitAndFallEffects(*health, root, model, isNpc);
    auto* agent = root->AddComponent<NavAgent>();
    agent->SetAcceleration(kind.Acceleration);
    agent->SetEndReachedDistance(0.15f);
    root->AddComponent<AvoidanceController>()->SetRadius(kind.Radius);
    BattleTemplates::MakeHealthBar(root, kUnitHeight + 0.35f);

    // The classes differ, but all five derive from WarriorUnit and are set up through it. The
    // collider is handed over here, so it must have been added before.
    WarriorUnit* fighter = AddFighter(root, type);
    fighter->Configure(kind.Fight, body);
    fighter->SetLabel(kind.Label);
    fighter->SetRewardResourceId(ResourcesManager::CoinId);
    fighter->SetIsNpc(isNpc);
    // Only archers need a launch point and something to launch. The cast also succeeds for a class
    // derived from ArcherUnit, which would get its bow without a change here.
    if (auto* archer = dynamic_cast<ArcherUnit*>(fighter)) {
        GameObject* bow = GameObject::Create("ProjectileStartPosition", root);
        bow->transform().SetLocalPosition({0.15f, 0.85f, 0.35f});
        // Makes a new arrow at each call. The lambda captures nothing, so it holds no pointer to
        // this unit, and its written return type turns the ArrowProjectile into the base the
        // archer takes.
        archer->SetProjectile([](const glm::vec3& at) -> ProjectileBase* { return MakeArrow(at); }, bow);
    }
    root->SetActive(true);
    return fighter;
}

ArrowProjectile* UnitTemplates::MakeArrow(const glm::vec3& position) {
    // No parent is given, so the arrow does not move along with the archer that shot it.
    GameObject* root = GameObject::Create("Arrow");
    root->SetActive(false);
    // Placed before the root wakes, so its components start at the launch point and not at the
    // origin.
    root->transform().SetPosition(position);
    // A shaft along +Z with a dark head: readable against grass and ochre from the steep camera.
    GameObject* shaft = GameObject::Create("Shaft", root);
    // The size is set by scaling the child, since the box mesh is shared with other objects and
    // must not be changed for the arrow.
    shaft->transform().SetLocalScale({0.05f, 0.05f, 0.55f});
    shaft->AddComponent<MeshRenderer>(Primitives::SharedBox(),
                                      ModelKit::SharedMaterial(Material::Hex("#F4F1EA")));
    GameObject* head = GameObject::Create("Head", root);
    head->transform().SetLocalPosition({0.0f, 0.0f, 0.3f});
    head->transform().SetLocalScale({0.11f, 0.11f, 0.12f});
    head->AddComponent<MeshRenderer>(Primitives::SharedBox(),
                                     ModelKit::SharedMaterial(Material::Hex("#3A3A3A")));
    auto* arrow = root->AddComponent<ArrowProjectile>();
    // The curve pointer is followed without a check, so the settings must hold a curve, as their
    // default does.
    arrow->Configure(Settings().ArrowSpeed, *Settings().ArrowYCurve);
    root->SetActive(true);
    return arrow;
}

SquadUi* UnitTemplates::MakeSquadUi(GameObject* parent) {
    GameObject* go = GameObject::Create("SquadUi", parent);
    auto* rect = go->AddComponent<RectTransform>();
    // The pivot is the middle of the lower edge, so the tag stands on the point where it is placed
    // and extends upwards from it.
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({72.0f, 76.0f});
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::Mode::WorldSpace);
    canvas->SetKeepOnScreen(true);  // a group at the edge keeps its whole tag in sight
    canvas->SetAvoidOverlap(true);  // the two sides of a fight show their tags side by side
    GameObject* background = GameObject::Create("Background", go);
    background->AddComponent<RectTransform>()->Stretch();
    auto* image = background->AddComponent<UiImage>();
    // The background takes no touches, so a tap on the tag is not caught by it.
    image->SetTouchTarget(false);
    GameObject* textObject = GameObject::Create("Level", go);
    textObject->AddComponent<RectTransform>()->Stretch();
    auto* text = textObject->AddComponent<UiText>();
    text->SetFontSize(34.0f);
    text->SetAlignment({0.5f, 0.5f});
    text->SetBold(true);
    text->SetOutline(true);
    // Added last because Configure takes the finished image and text. SquadLabelHeight is not
    // applied here; the tag is returned without a height above its squad.
    auto* label = go->AddComponent<SquadUi>();
    label->Configure(image, text, Material::Hex("#E0603D"), Material::Hex("#3D7BE0"), glm::vec3(0.0f));
    return label;
}

// The first suffix in kKinds order wins. "player_spear_warrior" has 20 characters and matches
// "spear_warrior" from position 7; with the shorter "warrior" tried first it would come out as a
// Warrior. Case counts, and what stands before the suffix does not: plain "archer" is an Archer
// too.
std::optional<fl::UnitType> UnitTemplates::TemplateKind(const std::string& templateName) {
    for (const KindInfo& k : kKinds) {
        const std::string suffix = k.templateSuffix;
        // The length is compared first because the subtraction is unsigned: for "bow" it would
        // wrap to a huge position, and compare would throw.
        if (templateName.size() >= suffix.size() &&
            templateName.compare(templateName.size() - suffix.size(), suffix.size(), suffix) == 0)
            return k.type;
    }
    return std::nullopt;
}

// Goes from name to kind to label. Empty both for a name that matches no suffix and for a kind
// without settings.
std::string UnitTemplates::TemplateLabel(const std::string& templateName) {
    const auto kind = TemplateKind(templateName);
    if (!kind) return "";
    auto it = Settings().Kinds.find(*kind);
    return it == Settings().Kinds.end() ? "" : it->second.Label;
}

// The kind asked for is only the key into the list; the name found there decides what is built. If
// WarriorTemplate is "player_heavy_knight", asking for a Warrior gives a heavy knight.
Unit* UnitTemplates::MakePlayerUnit(fl::UnitType type, GameObject* parent) {
    const PlayerManager* players = PlayerManager::Instance();
    // No player manager, no player 1 and no field for the kind all end in a null name, and the
    // kind itself is then built.
    const PlayerInfo* human = players ? players->GetInfoById(1) : nullptr;
    const std::string* templateName = human ? ListTemplate(*human, type) : nullptr;
    if (!templateName) return MakeUnit(type, false, parent);
    const auto kind = TemplateKind(*templateName);
    // A name that is there but matches nothing is not replaced by the kind asked for: the caller
    // gets null and must expect it.
    if (!kind) {
        Log::Warning("players.json: player 1's template \"" + *templateName + "\" for " +
                     std::string(UnitTypeName(type)) + " names no unit template");
        return nullptr;
    }
    return MakeUnit(*kind, false, parent);
}

}  // namespace fl
