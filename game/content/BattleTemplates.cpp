/*
 * Builds the objects of a battle in code: arrows, rings, labels, enemy groups, towers, castles and
 * captured places. ReadSettings lays JSON values over a TemplateSettings, and the builders take
 * their colours and sizes from Templates::Settings() at the moment they run. The larger builders
 * share one order: create the root, switch it off, add children and components, configure, switch
 * it on. That order matters, because a component added to an active object would wake before it
 * had its references. The small helpers at the top make the ground circles, coloured pieces and
 * world labels that the builders put together.
 */
#include "game/content/BattleTemplates.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/fx/ParticlesStep.h"
#include "engine/fx/PunchStep.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/base/JsonReader.h"
#include "game/command/DragHighlight.h"
#include "game/command/MeshArrow.h"
#include "game/content/TemplateSettings.h"
#include "game/content/TemplateValues.h"
#include "game/content/Templates.h"
#include "game/content/UnitTemplates.h"
#include "game/environments/ArrowTower.h"
#include "game/map/CapturedEnvironment.h"
#include "game/map/EnemyCastle.h"
#include "game/map/GroupOfEnemies.h"
#include "game/units/ArrowProjectile.h"
#include "game/units/BattleLabelAnimationUi.h"
#include "game/units/Health.h"
#include "game/units/HealthBarUi.h"
#include "game/units/SquadUi.h"
#include "game/units/Unit.h"

namespace fl {

namespace {

// World labels are drawn at their canvas size when this far from the camera, smaller further away.
constexpr float kLabelReferenceDistance = 22.0f;

// A name without a layer falls back to layer 0, so SetLayer is not handed a negative number. The
// object is still built, but tests that look at the named layer will not find it.
int LayerNamed(const char* name) {
    const int layer = Layers::NameToLayer(name);
    return layer < 0 ? 0 : layer;
}

// A flat band from 0.9 to 1 out on Y = 0, facing up: the edge of a range or a highlight.
std::shared_ptr<const Mesh> RingMesh() {
    // Built on first use and shared by all rings; a ring gets its size from its object's scale, so
    // the mesh must stay at radius 1.
    static const std::shared_ptr<const Mesh> mesh = [] {
        constexpr int kSegments = 48;
        constexpr float kInner = 0.9f;
        std::vector<MeshVertex> vertices;
        std::vector<uint32_t> indices;
        // The loop runs one step past the last segment, so the first pair of vertices is repeated
        // at the end: 49 pairs, 98 vertices. The indices can then run straight on without wrapping
        // round.
        for (int i = 0; i <= kSegments; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
            const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
            vertices.push_back({dir * kInner, {0, 1, 0}, {0.0f, 0.0f}});
            vertices.push_back({dir, {0, 1, 0}, {1.0f, 0.0f}});
        }
        for (uint32_t i = 0; i < kSegments; ++i) {
            // Each segment joins its own inner and outer vertex to the next pair. Segment 0 uses 0
            // to 3, and segment 47 uses 94 to 97, whose last two are the repeated pair.
            const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            // cross(b - a, c - a) points up for this winding.
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
        return std::make_shared<const Mesh>(std::move(vertices), std::move(indices), "Ring");
    }();
    return mesh;
}

std::shared_ptr<const Mesh> FlatDisc() {
    static const std::shared_ptr<const Mesh> mesh = std::make_shared<const Mesh>(Primitives::Disc(1.0f, 48));
    return mesh;
}

// The height is local to the parent and is what keeps flat layers apart; two at the same height
// would flicker through each other. Unlit, the colour does not change with the light or the angle
// of view.
GameObject* Flat(GameObject* parent, const char* name, const std::shared_ptr<const Mesh>& mesh,
                 const glm::vec4& color, float height) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition({0.0f, height, 0.0f});
    auto* renderer = go->AddComponent<MeshRenderer>(mesh, ModelKit::SharedMaterial(color));
    renderer->GetMaterial().SetUnlit(true);
    return go;
}

// A ring of radius 1 over a faint disc, lying on the ground; scaled, it shows a circle of that radius.
GameObject* GroundCircle(GameObject* parent, const char* name, const glm::vec4& color) {
    GameObject* root = GameObject::Create(name, parent);
    // The small lift keeps the circle off ground at the parent's own height, and the edge sits
    // another 0.005 over the fill for the same reason. The fill takes 18 percent of the colour's
    // opacity: an alpha of 0.9 leaves it 0.162.
    root->transform().SetLocalPosition({0.0f, 0.04f, 0.0f});
    Flat(root, "Fill", FlatDisc(), {color.x, color.y, color.z, color.w * 0.18f}, 0.0f);
    Flat(root, "Edge", RingMesh(), color, 0.005f);
    return root;
}

// Size is a scale on a shared mesh, so pieces of different sizes need no mesh of their own.
GameObject* Piece(GameObject* parent, const char* name, const std::shared_ptr<const Mesh>& mesh,
                  const glm::vec4& color, glm::vec3 position, glm::vec3 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale(size);
    go->AddComponent<MeshRenderer>(mesh, ModelKit::SharedMaterial(color));
    return go;
}

UiImage* Plain(GameObject* go, const glm::vec4& color) {
    auto* image = go->AddComponent<UiImage>();
    image->SetColor(color);
    image->SetTouchTarget(false);  // over the map: touches go through to what lies below
    return image;
}

// The size is in canvas units, the height in the parent's local units. The object comes back
// active and empty, so a caller that adds components needing configuration switches it off first.
GameObject* WorldLabel(const char* name, GameObject* parent, float height, glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition({0.0f, height, 0.0f});
    go->AddComponent<RectTransform>()->SetSizeDelta(size);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::Mode::WorldSpace);
    canvas->SetReferenceDistance(kLabelReferenceDistance);
    return go;
}

}  // namespace

// Every section is optional, and each value is read with the current one as its fallback, so a
// file may name only what it changes. Problems are reported to the reader and reading goes on with
// a usable value.
void BattleTemplates::ReadSettings(const JsonReader& root, TemplateSettings& s) {
    if (auto a = root.Child("commandArrow", false)) {
        // A new key has to be added to this list as well as read below; the same goes for the
        // other sections.
        a->AllowOnly({"verticalOffset", "successColor", "failureColor"});
        s.CommandArrow.VerticalOffset = a->Float("verticalOffset", s.CommandArrow.VerticalOffset);
        // Zero and negative offsets are accepted; only infinities and NaN are turned down. The
        // line above has already overwritten the earlier value, so the built-in default is put
        // back, not the value the settings came in with.
        if (!std::isfinite(s.CommandArrow.VerticalOffset)) {
            a->Problem("verticalOffset", "expected a number");
            s.CommandArrow.VerticalOffset = TemplateSettings::Arrow{}.VerticalOffset;
        }
        s.CommandArrow.SuccessColor = a->Colour("successColor", s.CommandArrow.SuccessColor);
        s.CommandArrow.FailureColor = a->Colour("failureColor", s.CommandArrow.FailureColor);
    }
    if (auto b = root.Child("healthBar", false)) {
        b->AllowOnly({"timeToHide", "size", "fillColor", "backColor"});
        s.HealthBar.TimeToHide = TemplateValues::Positive(*b, "timeToHide", s.HealthBar.TimeToHide);
        const glm::vec2 size = b->Vec2("size", s.HealthBar.Size);
        // The pair is taken or refused as a whole: 80 by 0 changes neither side. NaN fails the
        // comparison too, so it ends in the problem branch and the earlier size stays.
        if (size.x > 0 && size.y > 0) {
            s.HealthBar.Size = size;
        } else {
            b->Problem("size", "expected two sizes above 0");
        }
        s.HealthBar.FillColor = b->Colour("fillColor", s.HealthBar.FillColor);
        s.HealthBar.BackColor = b->Colour("backColor", s.HealthBar.BackColor);
    }
    if (auto t = root.Child("arrowTower", false)) {
        t->AllowOnly({"healthBarHeight", "rangeColor", "playerRangeColor"});
        s.ArrowTower.HealthBarHeight =
            TemplateValues::Positive(*t, "healthBarHeight", s.ArrowTower.HealthBarHeight);
        s.ArrowTower.RangeColor = t->Colour("rangeColor", s.ArrowTower.RangeColor);
        s.ArrowTower.PlayerRangeColor = t->Colour("playerRangeColor", s.ArrowTower.PlayerRangeColor);
    }
}

MeshArrow* BattleTemplates::MakeCommandArrow(GameObject* parent) {
    const TemplateSettings::Arrow& settings = Templates::Settings().CommandArrow;
    GameObject* root = ModelKit::CommandArrow(parent);
    // Off while it is put together, so that MeshArrow wakes only after Configure has given it the
    // shaft and colours.
    root->SetActive(false);
    // The part is looked up by name, so the model's shaft must keep this one. If it is not found,
    // the arrow is configured with null for both the object and its renderer.
    Transform* shaft = root->transform().Find("Shaft");
    auto* arrow = root->AddComponent<MeshArrow>();
    arrow->Configure(shaft ? &shaft->gameObject() : nullptr,
                     shaft ? shaft->gameObject().GetComponent<MeshRenderer>() : nullptr,
                     settings.SuccessColor, settings.FailureColor, settings.VerticalOffset);
    root->SetActive(true);
    return arrow;
}

DragHighlight* BattleTemplates::MakeDragRing(GameObject* parent, float radius) {
    const TemplateSettings::Arrow& settings = Templates::Settings().CommandArrow;
    GameObject* root = GameObject::Create("DragRing", parent);
    // Only the red, green and blue of the settings are used. Alpha is set to 1, which makes the
    // edge opaque and the fill 0.18, whatever opacity the arrow's colours have.
    GameObject* accept = GroundCircle(root, "Sends", glm::vec4(glm::vec3(settings.SuccessColor), 1.0f));
    GameObject* refuse = GroundCircle(root, "Refused", glm::vec4(glm::vec3(settings.FailureColor), 1.0f));
    for (GameObject* look : {accept, refuse})
        look->transform().SetLocalScale(glm::vec3(radius, 1.0f, radius));
    auto* ring = root->AddComponent<DragHighlight>();
    // The builders here that use this ring have their own root switched off at this point, so the
    // highlight wakes with both looks already set.
    ring->Configure(accept, refuse);
    return ring;
}

HealthBarUi* BattleTemplates::MakeHealthBar(GameObject* owner, float height) {
    const TemplateSettings::Bar& settings = Templates::Settings().HealthBar;
    GameObject* go = WorldLabel("HealthBar", owner, height, settings.Size);
    // Only the bar's own flag is saved and put back. Under an owner that is still switched off,
    // such as a tower being built, the bar stays asleep until the owner is switched on.
    const bool wasActive = go->ActiveSelf();
    go->SetActive(false);
    auto* group = go->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);  // hidden until the first hit
    group->SetInteractable(false);
    group->SetBlocksTouches(false);
    GameObject* back = GameObject::Create("Back", go);
    back->AddComponent<RectTransform>()->Stretch();
    Plain(back, settings.BackColor);
    GameObject* fill = GameObject::Create("Fill", go);
    // Two canvas units are left free on each side, so the back shows as a frame: a bar of 60 by 10
    // has a fill of 56 by 6.
    fill->AddComponent<RectTransform>()->Stretch({2.0f, 2.0f, 2.0f, 2.0f});
    UiImage* fillImage = Plain(fill, settings.FillColor);
    // Health is shown by the fill amount, not by resizing the rectangle, so the frame keeps its
    // width as the bar empties. It starts full at 1.
    fillImage->SetType(UiImage::Type::Filled);
    fillImage->SetFillMethod(UiImage::FillMethod::Horizontal);
    fillImage->SetFillOrigin(0);
    fillImage->SetFillAmount(1.0f);
    auto* bar = go->AddComponent<HealthBarUi>();
    bar->Configure(group, fillImage, settings.TimeToHide);
    go->SetActive(wasActive);
    return bar;
}

EnemyCastle* BattleTemplates::MakeEnemyCastle(GameObject* parent) {
    GameObject* root = ModelKit::Castle(ModelKit::Side::Enemy, parent);
    root->SetActive(false);
    root->SetName("EnemyCastle");
    // Both looks are found by name in the model; one that is absent reaches Configure as null.
    Transform* enemyLook = root->transform().Find("EnemyLook");
    Transform* playerLook = root->transform().Find("PlayerLook");

    // The celebration: confetti in the player's colours from the keep, and the castle swells once.
    GameObject* effect = GameObject::Create("LevelCompleteFeedback", root);
    auto* feedback = effect->AddComponent<EffectPlayer>();
    ParticleBurst::Settings confetti;
    confetti.speedMin = 4.0f;
    confetti.speedMax = 7.5f;
    confetti.spread = 0.55f;
    confetti.lifetime = 1.6f;
    confetti.size = 0.22f;
    confetti.gravity = {0.0f, -6.0f, 0.0f};
    confetti.colorA = ModelKit::SideColor(ModelKit::Side::Player);
    confetti.colorB = ModelKit::ResourceColor(ModelKit::ResourceLook::Coin);
    confetti.offset = {0.0f, 5.6f, 0.0f};
    feedback->AddStep<ParticlesStep>(confetti, 70);
    feedback->AddStep<PunchStep>(TransformPart::Scale, glm::vec3(0.06f, 0.1f, 0.06f), 0.6f, 6);

    // Added after the effect has its steps, and still under a sleeping root, so the castle wakes
    // with a finished celebration to play.
    auto* castle = root->AddComponent<EnemyCastle>();
    castle->Configure(feedback, enemyLook ? &enemyLook->gameObject() : nullptr,
                      playerLook ? &playerLook->gameObject() : nullptr);
    root->SetActive(true);
    return castle;
}

CapturedEnvironment* BattleTemplates::MakeCapturedPlace(GameObject* parent) {
    GameObject* root = GameObject::Create("CapturedPlace", parent);
    root->SetActive(false);
    root->SetLayer(LayerNamed("Environment"));
    const glm::vec4 team = ModelKit::SideColor(ModelKit::Side::Player);
    // A stone plate with a flag in the player's colour: a place held by the player's side.
    Piece(root, "Plate", Primitives::SharedCylinder(), ModelKit::ResourceColor(ModelKit::ResourceLook::Stone),
          {0.0f, 0.05f, 0.0f}, {2.0f, 0.1f, 2.0f});
    Piece(root, "Pole", Primitives::SharedCylinder(), Material::Hex("#5A3C22"), {0.0f, 0.9f, 0.0f},
          {0.08f, 1.7f, 0.08f});
    Piece(root, "Flag", Primitives::SharedBox(), team, {0.28f, 1.55f, 0.0f}, {0.5f, 0.32f, 0.03f});
    // The collider sits on the root itself, which carries the environment layer, so a pick leads
    // straight to the place. With radius 1.1 and centre 0.4 up, it cuts the root's ground plane in
    // a circle of about 1.02, the square root of 1.21 - 0.16.
    auto* touch = root->AddComponent<SphereCollider>();
    touch->SetRadius(1.1f);
    touch->SetCenter({0.0f, 0.4f, 0.0f});
    GameObject* hover = GroundCircle(root, "Hover", glm::vec4(1.0f, 1.0f, 1.0f, 0.9f));
    // The ring's band lies from 1.17 to 1.3, outside the touch sphere, and it starts hidden. The
    // snapping point at 1.4 is just beyond it.
    hover->transform().SetLocalScale(glm::vec3(1.3f));
    hover->SetActive(false);
    GameObject* snapping = GameObject::Create("SnappingPoint", root);
    snapping->transform().SetLocalPosition({0.0f, 0.0f, 1.4f});
    auto* place = root->AddComponent<CapturedEnvironment>();
    place->Configure(snapping, hover);
    root->SetActive(true);
    return place;
}

GroupOfEnemies* BattleTemplates::MakeEnemyGroup(int level,
                                                const std::vector<std::pair<UnitType, glm::vec3>>& fighters,
                                                GameObject* parent) {
    // The positions are world positions, and the root stands at their average: fighters at (2, 0,
    // 4) and (4, 0, 8) give (3, 0, 6). An empty list skips the division, which would give NaN, and
    // leaves the centre at the origin.
    glm::vec3 centre(0.0f);
    for (const auto& [type, at] : fighters)
        centre += at;
    if (!fighters.empty()) centre /= static_cast<float>(fighters.size());
    GameObject* root = GameObject::Create("GroupOfEnemies", parent);
    root->SetActive(false);  // it gathers what stands below it when it wakes
    // The root moves before any fighter is placed; moved later, it would carry them off their
    // spots. Fighters and label are then set in world space, so an offset parent does not shift
    // them.
    root->transform().SetPosition(centre);
    for (const auto& [type, at] : fighters) {
        Unit* unit = UnitTemplates::MakeUnit(type, true, root);
        if (!unit) continue;  // a kind without a template is left out rather than stand in as nothing
        unit->transform().SetPosition(at);
        unit->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    }
    // The label is optional: without one the group is built all the same.
    if (SquadUi* label = UnitTemplates::MakeSquadUi(root))
        label->transform().SetPosition(centre +
                                       glm::vec3(0.0f, Templates::Settings().Units.SquadLabelHeight, 0.0f));
    // Distance is measured on the ground only, so height differences do not widen the ring. In the
    // example above each fighter is about 2.24 from the centre, which gives a ring of 3.14. The
    // added 0.9 puts the edge outside the outermost fighter and still gives a lone one, with
    // spread 0, a visible ring.
    float spread = 0.0f;
    for (const auto& [type, at] : fighters)
        spread = std::max(spread, glm::length(glm::vec2(at.x - centre.x, at.z - centre.z)));
    MakeDragRing(root, spread + 0.9f);
    // Added once fighters, label and ring are in place, because what it gathers on waking has to
    // be there already.
    auto* group = root->AddComponent<GroupOfEnemies>(level);
    root->SetActive(true);
    return group;
}

ArrowTower* BattleTemplates::MakeArrowTower(bool isNpc, int level, float detectionRadius,
                                            std::vector<ResourceCost> reward, GameObject* parent) {
    const TemplateSettings::TowerLook& settings = Templates::Settings().ArrowTower;
    GameObject* root = ModelKit::ArrowTower(isNpc ? ModelKit::Side::Enemy : ModelKit::Side::Player, parent);
    root->SetActive(false);  // wakes configured, with the archer level added to its own
    // The body fighters aim at, on the side's unit layer, so that the attack command can pick it.
    root->SetLayer(LayerNamed(isNpc ? "Enemy" : "Player"));
    // The box is 2.2 tall with its centre at half that, so it stands on the root's ground.
    auto* body = root->AddComponent<BoxCollider>();
    body->SetSize({1.4f, 2.2f, 1.4f});
    body->SetCenter({0.0f, 1.1f, 0.0f});

    // Touch target of the place, on the environment layer the drag's hover test looks at.
    GameObject* touch = GameObject::Create("SnappingCollider", root);
    touch->SetLayer(LayerNamed("Environment"));
    auto* touchCollider = touch->AddComponent<BoxCollider>();
    touchCollider->SetSize({1.6f, 2.4f, 1.6f});
    touchCollider->SetCenter({0.0f, 1.2f, 0.0f});
    GameObject* snapping = GameObject::Create("SnappingPoint", root);
    snapping->transform().SetLocalPosition({0.0f, 0.0f, 1.5f});
    // At 2.5 up, arrows start above both boxes, whose tops are at 2.2 and 2.4.
    GameObject* bow = GameObject::Create("ProjectileStartPosition", root);
    bow->transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    // The circle is left at radius 1 here; it goes to the tower in the setup together with the
    // detection radius.
    GameObject* range =
        GroundCircle(root, "RangeUi", isNpc ? settings.RangeColor : settings.PlayerRangeColor);

    auto* health = root->AddComponent<Health>();
    health->DisableModelOnDeath = false;  // the tower goes as a whole
    // Hits shake the tower a little; its fall throws stone about.
    GameObject* effects = GameObject::Create("Feedbacks", root);
    auto* hit = GameObject::Create("DamageFeedback", effects)->AddComponent<EffectPlayer>();
    hit->AddStep<PunchStep>(TransformPart::Scale, glm::vec3(0.05f, 0.08f, 0.05f), 0.25f, 6);
    health->DamageFeedbacks = hit;
    auto* fall = GameObject::Create("DeathFeedback", effects)->AddComponent<EffectPlayer>();
    ParticleBurst::Settings rubble;
    rubble.speedMin = 2.5f;
    rubble.speedMax = 5.0f;
    rubble.spread = 0.8f;
    rubble.lifetime = 1.0f;
    rubble.size = 0.25f;
    rubble.colorA = ModelKit::ResourceColor(ModelKit::ResourceLook::Stone);
    rubble.colorB = Material::Hex("#6E6A64");
    rubble.offset = {0.0f, 1.2f, 0.0f};
    fall->AddStep<ParticlesStep>(rubble, 40);
    health->DeathFeedbacks = fall;

    // The label stands 0.35 above the health bar, so the two move together when the setting
    // changes: a bar at 3 puts it at 3.35.
    if (SquadUi* label = UnitTemplates::MakeSquadUi(root))
        label->transform().SetLocalPosition({0.0f, settings.HealthBarHeight + 0.35f, 0.0f});
    MakeHealthBar(root, settings.HealthBarHeight);
    // Only an enemy tower gets the ring that answers a drag. At 1.6 it clears the corners of the
    // touch box, which are about 1.13 from the middle.
    if (isNpc) MakeDragRing(root, 1.6f);

    ArrowTower::Setup setup;
    setup.level = level;
    setup.isNpc = isNpc;
    setup.detectionRadius = detectionRadius;
    setup.reward = std::move(reward);
    // The setup holds a maker, not an arrow, so each call produces a new projectile at the given
    // point. The return type is spelled out because the lambda has to yield the base pointer.
    setup.projectileTemplate = [](const glm::vec3& at) -> ProjectileBase* {
        return UnitTemplates::MakeArrow(at);
    };
    setup.projectileStartPosition = bow;
    setup.rangeUi = range;
    setup.snappingPoint = snapping;
    setup.snappingCollider = touchCollider;
    setup.collider = body;
    auto* tower = root->AddComponent<ArrowTower>();
    // The setup is moved in, reward list included, so it must not be read after this. The root is
    // switched on only afterwards.
    tower->Configure(std::move(setup));
    root->SetActive(true);
    return tower;
}

BattleLabelAnimationUi* BattleTemplates::MakeBattleMarker(GameObject* parent) {
    GameObject* go = WorldLabel("BattleMarker", parent, 2.4f, {64.0f, 64.0f});
    go->GetComponent<Canvas>()->SetAvoidOverlap(true);  // beside the fight's tags, not on them
    // Off while the icon is added, so that the marker wakes with its text in place and its jump
    // power set.
    go->SetActive(false);
    GameObject* icon = GameObject::Create("Icon", go);
    icon->AddComponent<RectTransform>()->Stretch();
    auto* text = icon->AddComponent<UiText>();
    text->SetFontSize(56.0f);
    text->SetAlignment({0.5f, 0.5f});
    text->SetOutline(true);
    // The icon is drawn as text through a sprite tag, so the font size sets how big it is: 56 in a
    // box of 64 leaves a little room around it.
    text->SetText(std::string("<sprite name=\"") + IconAtlas::kAttack + "\">");
    auto* marker = go->AddComponent<BattleLabelAnimationUi>();
    // A hop of a tenth of a canvas unit would not show; a sixth of the marker's height does.
    marker->SetJumpPower(10.0f);
    go->SetActive(true);
    return marker;
}

}  // namespace fl
