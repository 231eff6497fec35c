/*
 * Builds models as trees of objects whose visible leaves are unit primitives, scaled and given one
 * flat colour. Add picks the mesh for a Shape and passes it to Piece, which sizes the node and
 * gives it a material cached by colour; Node alone makes the unscaled pivots. Unit names its
 * pivots as the animation controller built here names its parts, and the pose functions write
 * their offsets in that same order. Meshes, materials and the controller are shared between
 * models, so a change to a shared material shows on each piece that uses it.
 */
#include "engine/render/ModelKit.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/DetailSwitch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace fl {

namespace {

using Side = ModelKit::Side;
using UnitLook = ModelKit::UnitLook;

// These are filled at start-up. Material::Hex reads no other static object, so they do not depend
// on the order in which source files are initialised.
const glm::vec4 kSkin = Material::Hex("#F1C6A0");
const glm::vec4 kSteel = Material::Hex("#B8C0C8");
const glm::vec4 kDarkSteel = Material::Hex("#7D858E");
const glm::vec4 kWood = Material::Hex("#9A6B3F");
const glm::vec4 kDarkWood = Material::Hex("#6E4B2A");
const glm::vec4 kLeather = Material::Hex("#5A3E2B");
const glm::vec4 kStone = Material::Hex("#9BA3AB");
const glm::vec4 kDarkStone = Material::Hex("#6F757C");
const glm::vec4 kLeaf = Material::Hex("#4E9A4A");
const glm::vec4 kDarkLeaf = Material::Hex("#3C7F3C");
const glm::vec4 kStraw = Material::Hex("#E3C77A");
const glm::vec4 kWhite = Material::Hex("#F4F1EA");

// Position and angles (in degrees) are relative to the parent. No scale is set here: a scale on a
// pivot would also stretch whatever hangs below it.
GameObject* Node(GameObject* parent, const char* name, glm::vec3 position, glm::vec3 euler = glm::vec3(0)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalEulerAngles(euler);
    return go;
}

// A visible piece: a unit primitive scaled to `size` (boxes: the size; round shapes: diameter, height).
GameObject* Piece(GameObject* parent, const char* name, const std::shared_ptr<const Mesh>& mesh,
                  const glm::vec4& color, glm::vec3 position, glm::vec3 size,
                  glm::vec3 euler = glm::vec3(0)) {
    GameObject* go = Node(parent, name, position, euler);
    go->transform().SetLocalScale(size);
    go->AddComponent<MeshRenderer>(mesh, ModelKit::SharedMaterial(color));
    return go;
}

// The shapes models are made of; pyramids (four-sided cones) are the roofs.
// Details are boxes left out when they are too small on screen to show. Boxes set into another part go
// without the faces that are always inside it: a crowd of 200 draws a few thousand triangles fewer.
// Panel: only front and back (a tabard on a torso, eyes on a face); Band: only the four sides (a belt); Hung:
// no top (a hand under its sleeve).
enum class Shape { Box, Ball, Drum, Spike, Pyramid, Disc, Detail, Panel, Band, Hung };

std::shared_ptr<const Mesh> MeshOf(Shape shape) {
    // Built on the first call and handed out from then on. Uploads are kept per mesh object, so a
    // new cone for each roof would cost an upload each.
    static const std::shared_ptr<const Mesh> pyramid =
        std::make_shared<const Mesh>(Primitives::Cone(0.5f, 1.0f, 4));
    switch (shape) {
        case Shape::Box:
            return Primitives::SharedBox();
        case Shape::Ball:
            return Primitives::SharedSphere();
        case Shape::Drum:
            return Primitives::SharedCylinder();
        case Shape::Spike:
            return Primitives::SharedCone();
        case Shape::Pyramid:
            return pyramid;
        case Shape::Disc:
            return Primitives::SharedDisc();
        case Shape::Detail:
            return Primitives::SharedDetailBox();
        case Shape::Panel:
            // Faces are bit flags: this mask names the two to keep, while the masks below start
            // from all faces and clear the ones to drop.
            return Primitives::SharedBox(Primitives::kFront | Primitives::kBack);
        case Shape::Band:
            return Primitives::SharedBox(Primitives::kAllFaces & ~(Primitives::kTop | Primitives::kBottom));
        case Shape::Hung:
            return Primitives::SharedBox(Primitives::kAllFaces & ~Primitives::kTop);
    }
    // Reached only by a value that is none of the enumerators, since the switch has no default.
    return Primitives::SharedBox();
}

GameObject* Add(Shape shape, GameObject* parent, const char* name, const glm::vec4& color, glm::vec3 position,
                glm::vec3 size, glm::vec3 euler = glm::vec3(0)) {
    return Piece(parent, name, MeshOf(shape), color, position, size, euler);
}

// A soft round shadow on the ground under a model, `size` across (X, Z). Every blob is the same soft
// black: they blend alike in any order, so they batch as one draw instead of breaking the sparks'
// far-to-near order into hundreds of calls.
GameObject* Blob(GameObject* parent, glm::vec2 size) {
    static const std::shared_ptr<Material> shade = [] {
        auto m = std::make_shared<Material>(glm::vec4(0, 0, 0, 0.22f), "Shadow");
        m->SetUnlit(true);
        m->SetOrderFree(true);
        return m;
    }();
    // Just over the enemy land's paint (0.03 above the grass), so units standing on it keep theirs.
    GameObject* go = Node(parent, "Shadow", {0, 0.04f, 0});
    // The size is an extent on the ground, so its y component scales Z.
    go->transform().SetLocalScale({size.x, 1, size.y});
    go->AddComponent<MeshRenderer>(Primitives::SharedDisc(), shade);
    return go;
}

// Darkens or brightens the colour and keeps its alpha. A factor above 1 is not clamped: 1.15 takes
// a channel of 0.659 to about 0.758.
glm::vec4 Shade(const glm::vec4& c, float f) {
    return {glm::vec3(c) * f, c.w};
}

// The clips of the unit controller; each writes offsets for the parts in this order.
enum Part { kModel, kBody, kHead, kArmL, kArmR, kLegL, kLegR, kPartCount };

// Limbs hang along -Y and models face +Z, so a negative angle about X swings a limb forwards and a
// positive one backwards. For a part that stands up from its pivot, such as the body, it is the
// reverse: negative leans it back.
glm::quat RotX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}
glm::quat RotZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}
glm::quat RotY(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}
// The phase counts whole cycles, so 0 and 1 give the same value and a looping clip joins up with
// itself.
float Wave(float phase) {
    return std::sin(phase * glm::two_pi<float>());
}
// 0 → 1 over [a, b], eased at both ends.
float Ramp(float x, float a, float b) {
    // Clamping holds the result at 0 before a and at 1 after b, so the poses can multiply several
    // ramps without testing which stage they are in. b must differ from a, or this divides by
    // zero.
    float t = glm::clamp((x - a) / (b - a), 0.0f, 1.0f);
    // Slow at both ends: a quarter of the way in, t = 0.25 gives 0.0625 * 2.5, about 0.156, while
    // half-way gives exactly 0.5.
    return t * t * (3.0f - 2.0f * t);
}

void IdlePose(float phase, const Animator& a, Pose& p) {
    // The offset is in cycles, so 0.5 puts a unit half a breath behind another. Units with
    // different offsets do not breathe in step.
    float w = Wave(phase + a.GetFloat("RandomOffset"));
    p[kBody].scale = {1, 1.0f + 0.025f * w, 1};
    p[kHead].offset = {0, 0.01f * w, 0};
    // The left arm stays between 2 and 6 degrees away from the torso; the right arm mirrors it
    // with the opposite sign.
    p[kArmL].rotation = RotZ(-4.0f - 2.0f * w);
    p[kArmR].rotation = RotZ(4.0f + 2.0f * w);
}

void WalkPose(float phase, const Animator&, Pose& p) {
    float w = Wave(phase);
    // The absolute value gives two rises per cycle, one for each step. They peak at phases 0.25
    // and 0.75, when the legs are furthest apart.
    p[kModel].offset = {0, 0.05f * std::abs(w), 0};
    p[kLegL].rotation = RotX(32.0f * w);
    p[kLegR].rotation = RotX(-32.0f * w);
    // Each arm swings against the leg on its own side, which is why the signs are the reverse of
    // the legs'.
    p[kArmL].rotation = RotX(-24.0f * w);
    p[kArmR].rotation = RotX(24.0f * w);
    p[kBody].rotation = RotY(5.0f * w);
}

// Over the head and down in front; the hit lands as the arm passes the front (about 45 % in).
void AttackPose(float phase, const Animator&, Pose& p) {
    float raise = Ramp(phase, 0.0f, 0.35f);
    float strike = Ramp(phase, 0.35f, 0.5f);
    float recover = Ramp(phase, 0.6f, 1.0f);
    // The arm reaches 150 degrees at phase 0.35 and 150 - 220 = -70 at 0.5, holds there until 0.6
    // and eases back to 0 by the end. At phase 0.45, where the hit event falls, strike is about
    // 0.74 and the angle about -13.
    float angle = (150.0f * raise - 220.0f * strike) * (1.0f - recover) + 0.0f * recover;
    p[kArmR].rotation = RotX(angle);
    p[kBody].rotation = RotY(-15.0f * raise * (1.0f - strike)) * RotX(-10.0f * strike * (1.0f - recover));
    p[kArmL].rotation = RotX(-30.0f * raise * (1.0f - recover));
    p[kModel].offset = {0, 0, 0.12f * strike * (1.0f - recover)};
}

// Chop (work type 0 and 1) swings across; dig (2) drives down in front. The strike is half-way through.
void WorkPose(float phase, const Animator& a, Pose& p) {
    // Between 0.4 and 0.5 lift falls by the same curve as follow rises, so the two add up to 1
    // throughout the strike. Changing one of these windows means changing the other.
    float lift = Ramp(phase, 0.0f, 0.4f) * (1.0f - Ramp(phase, 0.4f, 0.5f));
    float follow = Ramp(phase, 0.4f, 0.5f) * (1.0f - Ramp(phase, 0.6f, 1.0f));
    if (a.GetInteger("WorkType") == 2) {
        p[kArmR].rotation = RotX(120.0f * lift - 60.0f * follow);
        p[kArmL].rotation = RotX(100.0f * lift - 50.0f * follow);
        p[kBody].rotation = RotX(-20.0f * follow);
    } else {
        // The X turn is applied first and brings the hanging arm level, pointing forwards; the Y
        // turn then sweeps it sideways from -50 to 40 degrees. In the other order the Y turn would
        // only twist the arm about its own length. At phase 0.45 both weights are 0.5 and the
        // sweep stands at -25 + 20 = -5 degrees, nearly straight ahead.
        p[kArmR].rotation = RotY(-50.0f * lift + 40.0f * follow) * RotX(-90.0f * (lift + follow));
        p[kArmL].rotation = RotX(-70.0f * (lift + follow));
        p[kBody].rotation = RotY(-25.0f * lift + 20.0f * follow);
    }
}

void HitPose(float phase, const Animator&, Pose& p) {
    // Half a sine wave: 0 at both ends and 1 in the middle, so the flinch starts from the rest
    // pose and returns to it within the clip.
    float k = std::sin(phase * glm::pi<float>());
    p[kBody].rotation = RotX(-16.0f * k);
    p[kHead].rotation = RotX(-12.0f * k);
    p[kModel].offset = {0, 0, -0.1f * k};
    p[kArmL].rotation = RotZ(-25.0f * k);
    p[kArmR].rotation = RotZ(25.0f * k);
}

void DeathPose(float phase, const Animator&, Pose& p) {
    float fall = Ramp(phase, 0.0f, 0.45f);
    float sink = Ramp(phase, 0.6f, 1.0f);
    // The whole model tips onto its back around the feet. The rise of 0.12 makes up for most of
    // the torso's half depth of 0.14, which would otherwise end up below the ground; the later
    // sink then takes the model down to 0.12 - 0.5 = -0.38.
    p[kModel].rotation = RotX(-88.0f * fall);
    p[kModel].offset = {0, 0.12f * fall - 0.5f * sink, -0.1f * fall};
    p[kArmL].rotation = RotZ(-40.0f * fall);
    p[kArmR].rotation = RotZ(40.0f * fall);
}

void CheerPose(float phase, const Animator&, Pose& p) {
    // One hop per loop, with the feet on the ground at both ends so that the repeats join.
    float hop = std::abs(std::sin(phase * glm::pi<float>()));
    p[kModel].offset = {0, 0.3f * hop, 0};
    // The Z turn is applied first, while the arm still hangs, and spreads it sideways; the X turn
    // then carries it up, a little in front of the head.
    p[kArmL].rotation = RotX(-165.0f) * RotZ(-15.0f * hop);
    p[kArmR].rotation = RotX(-165.0f) * RotZ(15.0f * hop);
    p[kLegL].rotation = RotX(15.0f * hop);
    p[kLegR].rotation = RotX(-15.0f * hop);
}

std::shared_ptr<const AnimatorController> BuildUnitController() {
    using T = AnimatorParameterType;
    using M = AnimatorCondition::Mode;
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Speed", T::Float);
    c->AddParameter("RandomOffset", T::Float);
    c->AddParameter("LevelComplete", T::Trigger);
    c->AddParameter("Attack", T::Trigger);
    c->AddParameter("IsAttacking", T::Bool);
    c->AddParameter("Damage", T::Trigger);
    c->AddParameter("Death", T::Trigger);
    c->AddParameter("Death_bool", T::Bool);
    c->AddParameter("WorkType", T::Int);
    c->AddParameter("Working", T::Bool);
    // The order must match the Part enum, because the pose functions index by it, and the names
    // must match the pivots that Unit creates.
    for (const char* part : {"Model", "Body", "Head", "ArmL", "ArmR", "LegL", "LegR"})
        c->AddPart(part);

    c->AddState({"Idle", {"Idle", 2.0f, true, {}, IdlePose}});
    c->AddState({"Walk", {"Walk", 0.6f, true, {}, WalkPose}});
    c->AddState(
        {"Attack",
         {"Attack", 0.8f, false, {{0.36f, "OnApplyDamage"}, {0.8f, "OnAttackAnimationEnded"}}, AttackPose}});
    // Event times are in seconds from the start of the clip. This clip lasts 1 second, so 0.45 is
    // also the phase; in the attack clip, 0.36 of 0.8 seconds comes to the same phase.
    c->AddState({"Work", {"Work", 1.0f, true, {{0.45f, "OnResourceStrike"}}, WorkPose}});
    c->AddState({"Hit", {"Hit", 0.3f, false, {}, HitPose}});
    c->AddState({"Death", {"Death", 1.4f, false, {}, DeathPose}});
    c->AddState({"LevelComplete", {"LevelComplete", 0.7f, true, {}, CheerPose}});

    // Shared by the rules for cheering, attacking and flinching, so none of them can pull a unit
    // out of its death once the flag is set. The death rule goes without it, so setting the flag
    // before the trigger does not block the fall.
    const AnimatorCondition alive{"Death_bool", M::IfNot, 0};
    c->AddTransition({"", "Death", {{"Death", M::If, 0}}, -1, 0.1f});
    c->AddTransition({"", "LevelComplete", {{"LevelComplete", M::If, 0}, alive}, -1, 0.2f});
    c->AddTransition({"", "Attack", {{"Attack", M::If, 0}, alive}, -1, 0.08f, true});
    // A hit flinches a unit that is standing, walking or working; it never cuts an attack short, whose
    // hit event must still fire.
    for (const char* from : {"Idle", "Walk", "Work"})
        c->AddTransition({from, "Hit", {{"Damage", M::If, 0}, alive}, -1, 0.05f});
    // Both comparisons are strict, so a speed of exactly 0.5 leaves the unit in whichever of the
    // two states it is in.
    c->AddTransition({"Idle", "Walk", {{"Speed", M::Greater, 0.5f}}, -1, 0.15f});
    c->AddTransition({"Walk", "Idle", {{"Speed", M::Less, 0.5f}}, -1, 0.2f});
    c->AddTransition({"Idle", "Work", {{"Working", M::If, 0}}, -1, 0.15f});
    c->AddTransition({"Walk", "Work", {{"Working", M::If, 0}}, -1, 0.15f});
    // No rule leads from Work straight to Walk. A worker that sets off must have its flag cleared
    // first, and then passes through Idle.
    c->AddTransition({"Work", "Idle", {{"Working", M::IfNot, 0}}, -1, 0.15f});
    // This rule and the next have no condition and carry 1.0 where the others carry -1: they end
    // the clips that play once. Death plays once too but has no such rule, so a fallen unit does
    // not get up.
    c->AddTransition({"Attack", "Idle", {}, 1.0f, 0.15f});
    c->AddTransition({"Hit", "Idle", {}, 1.0f, 0.1f});
    return c;
}

void Helmet(GameObject* head, Side side, UnitLook look) {
    const bool heavy = look == UnitLook::Knight || look == UnitLook::HeavyKnight;
    const glm::vec4 metal = heavy ? kSteel : kDarkSteel;
    if (side == Side::Player) {
        // A round cap with a brim.
        Add(Shape::Ball, head, "Helmet", metal, {0, 0.06f, 0}, {0.38f, 0.26f, 0.38f});
        // Unit looks for the name "Brim" when it lists the parts to drop at a distance, so both
        // helmets use it.
        Add(Shape::Drum, head, "Brim", metal, {0, 0.02f, 0}, {0.42f, 0.03f, 0.42f});
        if (heavy)
            Add(Shape::Box, head, "Plume", ModelKit::SideColor(side), {0, 0.2f, -0.02f},
                {0.05f, 0.12f, 0.22f});
    } else {
        // A pointed spike helmet; the heavy knight adds horns.
        Add(Shape::Spike, head, "Helmet", metal, {0, 0.16f, 0}, {0.38f, 0.36f, 0.38f});
        Add(Shape::Drum, head, "Brim", Shade(metal, 0.8f), {0, 0.02f, 0}, {0.40f, 0.05f, 0.40f});
        if (look == UnitLook::HeavyKnight) {
            // A positive turn about Z leans the tip towards -X, so the left horn takes 45 and the
            // right one -45, and both point outwards.
            Add(Shape::Spike, head, "HornL", kWhite, {-0.2f, 0.12f, 0}, {0.07f, 0.2f, 0.07f}, {0, 0, 45});
            Add(Shape::Spike, head, "HornR", kWhite, {0.2f, 0.12f, 0}, {0.07f, 0.2f, 0.07f}, {0, 0, -45});
        }
    }
}

void Equip(GameObject* armL, GameObject* armR, GameObject* body, Side side, UnitLook look) {
    const glm::vec4 team = ModelKit::SideColor(side);
    // Hands sit at the arm's end (-0.4 below the shoulder); tools point forward along +Z from there.
    switch (look) {
        case UnitLook::Warrior:
            // Boxes are centred on their position: 0.5 long around z = 0.22, the blade runs from
            // -0.03 to 0.47 and so starts inside the hand.
            Add(Shape::Box, armR, "Sword", kSteel, {0, -0.42f, 0.22f}, {0.05f, 0.05f, 0.5f});
            Add(Shape::Detail, armR, "Guard", kDarkWood, {0, -0.42f, 0.0f}, {0.18f, 0.05f, 0.05f});
            break;
        case UnitLook::SpearWarrior:
            Add(Shape::Box, armR, "Spear", kWood, {0, -0.42f, 0.2f}, {0.04f, 0.04f, 1.1f});
            // A cone points along +Y, and 90 degrees about X turns it to +Z. It begins at z =
            // 0.72, just inside the shaft, which ends at 0.75.
            Add(Shape::Spike, armR, "Tip", kSteel, {0, -0.42f, 0.8f}, {0.08f, 0.16f, 0.08f}, {90, 0, 0});
            break;
        case UnitLook::Knight:
        case UnitLook::HeavyKnight:
            Add(Shape::Box, armR, "Sword", kSteel, {0, -0.42f, 0.26f}, {0.06f, 0.06f, 0.6f});
            Add(Shape::Box, armL, "Shield", team, {-0.06f, -0.25f, 0.08f}, {0.06f, 0.42f, 0.36f});
            Add(Shape::Detail, armL, "ShieldBoss", kSteel, {-0.1f, -0.25f, 0.08f}, {0.03f, 0.1f, 0.1f});
            break;
        case UnitLook::Archer:
            Add(Shape::Box, armL, "Bow", kDarkWood, {0, -0.42f, 0.08f}, {0.04f, 0.7f, 0.06f});
            Add(Shape::Detail, armL, "String", kWhite, {0, -0.42f, 0.0f}, {0.01f, 0.66f, 0.01f});
            // Hung from the body and not from an arm, so it stays on the back while the arms
            // swing.
            Add(Shape::Drum, body, "Quiver", kLeather, {0.08f, 0.3f, -0.2f}, {0.12f, 0.38f, 0.12f},
                {-15, 0, 0});
            break;
        case UnitLook::Worker:
            Add(Shape::Box, armR, "Handle", kWood, {0, -0.42f, 0.2f}, {0.04f, 0.04f, 0.5f});
            Add(Shape::Box, armR, "Head", kDarkSteel, {0, -0.36f, 0.42f}, {0.05f, 0.18f, 0.1f});
            break;
    }
}

}  // namespace

glm::vec4 ModelKit::SideColor(Side side) {
    return side == Side::Player ? Material::Hex("#3D7BE0") : Material::Hex("#E0603D");
}

// Wood and stone use the same colour strings as kWood and kStone, so through SharedMaterial their
// pickups share materials with the buildings.
glm::vec4 ModelKit::ResourceColor(ResourceLook look) {
    switch (look) {
        case ResourceLook::Wood:
            return Material::Hex("#9A6B3F");
        case ResourceLook::Coin:
            return Material::Hex("#F2C230");
        case ResourceLook::Stone:
            return Material::Hex("#9BA3AB");
        case ResourceLook::Iron:
            return Material::Hex("#6F8EA8");
    }
    return Material::Hex("");
}

// The key is the exact float value of each channel, so colours written with the same string meet
// in one entry. Entries are never removed. A caller that wants to change a material must take a
// renderer's own instance, as CommandArrow does.
std::shared_ptr<Material> ModelKit::SharedMaterial(const glm::vec4& color) {
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> cache;
    // A colour not seen before gets an empty pointer here, which the next line fills through the
    // reference.
    auto& m = cache[{color.x, color.y, color.z, color.w}];
    if (!m) m = std::make_shared<Material>(color);
    return m;
}

std::shared_ptr<const AnimatorController> ModelKit::UnitController() {
    // Built for the first caller; later units get the same controller.
    static const std::shared_ptr<const AnimatorController> controller = BuildUnitController();
    return controller;
}

GameObject* ModelKit::Unit(UnitLook look, Side side, GameObject* parent) {
    const bool heavy = look == UnitLook::Knight || look == UnitLook::HeavyKnight;
    // Girth widens a unit without making it taller. At 1.25 the torso is 0.575 wide and the
    // shoulders move out to 0.375, so the sleeves stay clear of it.
    const float girth = look == UnitLook::HeavyKnight ? 1.25f : heavy ? 1.12f : 1.0f;
    const glm::vec4 team = SideColor(side);
    const glm::vec4 cloth = look == UnitLook::Worker ? Shade(team, 0.75f) : team;

    GameObject* root = GameObject::Create("UnitModel", parent);
    // The poses move Model and what hangs below it, never the root. The shadow hangs from the root
    // and so stays on the ground while the model hops or falls.
    GameObject* model = Node(root, "Model", {0, 0, 0});
    // Legs and arms hang from pivots at the hip and the shoulder so that rotating the pivot swings them.
    GameObject* legL = Node(model, "LegL", {-0.12f * girth, 0.45f, 0});
    GameObject* legR = Node(model, "LegR", {0.12f * girth, 0.45f, 0});
    for (GameObject* leg : {legL, legR}) {
        Add(Shape::Box, leg, "Leg", kLeather, {0, -0.21f, 0}, {0.16f * girth, 0.42f, 0.18f});
        // The sole is level with the ground: the hip is at 0.45, and the boot's underside is 0.41
        // + 0.04 = 0.45 below it.
        Add(Shape::Box, leg, "Boot", Shade(kLeather, 0.7f), {0, -0.41f, 0.03f},
            {0.17f * girth, 0.08f, 0.24f});
    }
    // The pivot is at hip height, so the torso leans from the hips. The head and arms are its
    // children and lean with it; the legs hang from Model and stay put.
    GameObject* body = Node(model, "Body", {0, 0.45f, 0});
    Add(Shape::Box, body, "Torso", heavy ? kSteel : cloth, {0, 0.23f, 0},
        {0.46f * girth, 0.46f, 0.28f * girth});
    // The front lies at 0.01 + 0.15 = 0.16, ahead of the torso's 0.14, so the tabard shows. The
    // belt and the eyes also stand slightly proud of what they cover.
    Add(Shape::Panel, body, "Tabard", team, {0, 0.2f, 0.01f}, {0.36f * girth, 0.36f, 0.3f * girth});
    Add(Shape::Band, body, "Belt", kLeather, {0, 0.04f, 0}, {0.48f * girth, 0.07f, 0.3f * girth});
    GameObject* head = Node(body, "Head", {0, 0.62f, 0});
    Add(Shape::Ball, head, "Face", kSkin, {0, 0, 0}, {0.32f, 0.32f, 0.32f});
    Add(Shape::Panel, head, "Eyes", Shade(kLeather, 0.5f), {0, 0.02f, 0.15f}, {0.16f, 0.04f, 0.03f});
    if (look == UnitLook::Worker) {
        Add(Shape::Drum, head, "HatBrim", kStraw, {0, 0.1f, 0}, {0.5f, 0.03f, 0.5f});
        Add(Shape::Spike, head, "HatTop", kStraw, {0, 0.2f, 0}, {0.3f, 0.18f, 0.3f});
    } else {
        Helmet(head, side, look);
    }
    GameObject* armL = Node(body, "ArmL", {-0.3f * girth, 0.42f, 0});
    GameObject* armR = Node(body, "ArmR", {0.3f * girth, 0.42f, 0});
    for (GameObject* arm : {armL, armR}) {
        Add(Shape::Box, arm, "Sleeve", heavy ? kSteel : cloth, {0, -0.16f, 0}, {0.13f, 0.34f, 0.15f});
        Add(Shape::Hung, arm, "Hand", kSkin, {0, -0.38f, 0}, {0.11f, 0.09f, 0.11f});
    }
    Equip(armL, armR, body, side, look);
    // A soft dark patch under the feet keeps units anchored to the ground from the steep camera.
    Blob(root, {0.7f * girth, 0.7f * girth});

    // Parts that are a pixel or two when the unit is small: a crowd seen from afar goes without them. The
    // tabard is the torso's own colour unless the torso is armour.
    auto* details = root->AddComponent<DetailSwitch>();
    // This has to come after the limbs and the helmet are built, because it walks the pieces that
    // exist by now.
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
        const std::string& name = r->gameObject()->Name();
        // Names are compared whole, so a worker's "HatBrim" is kept. Workers also keep the tabard,
        // because their torso has the team colour at 0.75 and the difference would show.
        if (name == "Boot" || name == "Belt" || name == "Brim" || name == "Hand" ||
            (name == "Tabard" && !heavy && look != UnitLook::Worker))
            details->AddMinor(r);
    }

    root->AddComponent<Animator>()->SetController(UnitController());
    return root;
}

GameObject* ModelKit::ArrowTower(Side side, GameObject* parent) {
    const glm::vec4 team = SideColor(side);
    GameObject* root = GameObject::Create("ArrowTower", parent);
    Blob(root, {2.2f, 2.2f});
    Add(Shape::Drum, root, "Base", kStone, {0, 0.9f, 0}, {1.3f, 1.8f, 1.3f});
    Add(Shape::Drum, root, "Ring", kDarkStone, {0, 1.85f, 0}, {1.5f, 0.15f, 1.5f});
    Add(Shape::Box, root, "Platform", kWood, {0, 2.0f, 0}, {1.6f, 0.15f, 1.6f});
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the side in x and the next one the side in z: 0 to 3 give (-, -),
        // (+, -), (-, +) and (+, +).
        float x = (i % 2 ? 0.65f : -0.65f), z = (i / 2 ? 0.65f : -0.65f);
        Add(Shape::Box, root, "Post", kDarkWood, {x, 2.45f, z}, {0.12f, 0.8f, 0.12f});
    }
    // Level with the tops of the posts, which end at 2.45 + 0.4 = 2.85. The roof is 0.9 high and
    // centred 0.45 above this node, so it rests on them.
    GameObject* top = Node(root, "Top", {0, 2.85f, 0});
    Add(Shape::Spike, top, "Roof", team, {0, 0.45f, 0}, {2.0f, 0.9f, 2.0f});
    Add(Shape::Box, top, "Flag", team, {0.12f, 1.15f, 0}, {0.22f, 0.14f, 0.02f});
    Add(Shape::Box, root, "Door", kDarkWood, {0, 0.35f, 0.64f}, {0.4f, 0.7f, 0.06f});
    return root;
}

GameObject* ModelKit::ResourceBox(GameObject* parent) {
    GameObject* root = GameObject::Create("ResourceBox", parent);
    Blob(root, {1.3f, 1.3f});
    Add(Shape::Box, root, "Crate", kWood, {0, 0.35f, 0}, {0.8f, 0.7f, 0.8f});
    for (float y : {0.06f, 0.64f})
        Add(Shape::Box, root, "Band", kDarkWood, {0, y, 0}, {0.84f, 0.1f, 0.84f});
    // The layers on the front step outwards: the crate ends at z = 0.4, the bands at 0.42, this
    // board at 0.43 and the lock at 0.45, so none is hidden by the one behind.
    Add(Shape::Box, root, "Cross", kDarkWood, {0, 0.35f, 0.41f}, {0.1f, 0.6f, 0.04f}, {0, 0, 45});
    Add(Shape::Box, root, "Lock", ResourceColor(ResourceLook::Coin), {0, 0.45f, 0.43f},
        {0.12f, 0.14f, 0.04f});
    return root;
}

GameObject* ModelKit::Building(BuildingLook look, bool finished, GameObject* parent) {
    // Indexed by the enum's value, so the names must stay in the order of BuildingLook.
    static const char* names[] = {"Barracks", "Archery", "KnightBarracks", "WorkerHome"};
    const glm::vec4 team = SideColor(Side::Player);
    GameObject* root =
        GameObject::Create(std::string(names[static_cast<int>(look)]) + (finished ? "" : "Site"), parent);
    const bool big = look == BuildingLook::KnightBarracks;
    const bool small = look == BuildingLook::WorkerHome;
    const glm::vec3 size = big     ? glm::vec3(3.2f, 1.8f, 2.6f)
                           : small ? glm::vec3(1.8f, 1.2f, 1.6f)
                                   : glm::vec3(2.6f, 1.5f, 2.2f);
    if (!finished) {
        // The plot: a plank floor, corner posts and a sign in the player's colour.
        Add(Shape::Box, root, "Floor", kWood, {0, 0.05f, 0}, {size.x, 0.1f, size.z});
        for (int i = 0; i < 4; ++i) {
            // Taking 0.2 off the size sets each post 0.1 in from the edge. On a floor 2.6 wide
            // they stand at x = 1.2 and reach 1.27, inside the edge at 1.3.
            float x = (i % 2 ? 0.5f : -0.5f) * (size.x - 0.2f), z = (i / 2 ? 0.5f : -0.5f) * (size.z - 0.2f);
            Add(Shape::Box, root, "Post", kDarkWood, {x, 0.45f, z}, {0.14f, 0.8f, 0.14f});
        }
        Add(Shape::Box, root, "Beam", kDarkWood, {0, 0.8f, -0.5f * (size.z - 0.2f)}, {size.x, 0.1f, 0.1f});
        Add(Shape::Box, root, "Sign", team, {0, 0.5f, 0.5f * size.z + 0.1f}, {0.8f, 0.5f, 0.06f});
        // A site ends here, without a shadow or any of the fittings below.
        return root;
    }
    const glm::vec4 walls = big ? kStone : Material::Hex("#D9C7A3");
    Blob(root, {size.x * 1.5f, size.z * 1.5f});
    Add(Shape::Box, root, "Walls", walls, {0, size.y * 0.5f, 0}, size);
    // Turned 45° the pyramid's sides line up with the walls.
    Add(Shape::Pyramid, root, "Roof", team, {0, size.y + 0.5f, 0}, {size.x * 1.45f, 1.0f, size.z * 1.45f},
        {0, 45, 0});
    Add(Shape::Box, root, "Door", kDarkWood, {0, 0.4f, size.z * 0.5f + 0.01f}, {0.5f, 0.8f, 0.05f});
    // The fittings are placed from the wall size, mostly on the front face at z = size.z / 2, so
    // they follow when a size changes. Their small extra offsets in z keep them from lying in the
    // same plane as the wall.
    switch (look) {
        case BuildingLook::Barracks:
            Add(Shape::Box, root, "SwordSign", kSteel, {0, size.y * 0.72f, size.z * 0.5f + 0.03f},
                {0.08f, 0.6f, 0.04f});
            Add(Shape::Box, root, "SwordGuard", kDarkWood, {0, size.y * 0.62f, size.z * 0.5f + 0.04f},
                {0.3f, 0.06f, 0.04f});
            break;
        case BuildingLook::Archery:
            // Turned 90 degrees about X, the drum faces along Z. Its near edge is at 0.45 - 0.4 =
            // 0.05 outside the side wall, and the bull's front is 0.04 ahead of its own.
            Add(Shape::Drum, root, "Target", kWhite, {size.x * 0.5f + 0.45f, 0.6f, 0.3f}, {0.8f, 0.08f, 0.8f},
                {90, 0, 0});
            Add(Shape::Drum, root, "Bull", Material::Hex("#D0403A"), {size.x * 0.5f + 0.45f, 0.6f, 0.35f},
                {0.3f, 0.06f, 0.3f}, {90, 0, 0});
            break;
        case BuildingLook::KnightBarracks:
            Add(Shape::Box, root, "Shield", team, {0, size.y * 0.65f, size.z * 0.5f + 0.03f},
                {0.6f, 0.7f, 0.05f});
            // One turret on each front corner. The height is 1.2 times the wall's and the centre
            // at 0.6 of it, so they stand on the ground and rise a fifth above the wall.
            for (float x : {-0.5f, 0.5f})
                Add(Shape::Drum, root, "Turret", kDarkStone, {x * size.x, size.y * 0.6f, size.z * 0.5f},
                    {0.5f, size.y * 1.2f, 0.5f});
            break;
        case BuildingLook::WorkerHome:
            Add(Shape::Box, root, "Chimney", kDarkStone, {size.x * 0.25f, size.y + 0.6f, -0.2f},
                {0.25f, 0.7f, 0.25f});
            Add(Shape::Box, root, "Window", Material::Hex("#F7E39A"),
                {size.x * 0.3f, size.y * 0.6f, size.z * 0.5f + 0.01f}, {0.3f, 0.3f, 0.04f});
            break;
    }
    return root;
}

GameObject* ModelKit::Tree(GameObject* parent) {
    GameObject* root = GameObject::Create("Tree", parent);
    Blob(root, {1.7f, 1.7f});
    Add(Shape::Drum, root, "Trunk", kDarkWood, {0, 0.45f, 0}, {0.25f, 0.9f, 0.25f});
    // The crown starts at 0.75, below the top of the trunk at 0.9, and the upper cone starts at
    // 1.5, inside this one, so no gap shows.
    Add(Shape::Spike, root, "Crown", kLeaf, {0, 1.3f, 0}, {1.3f, 1.1f, 1.3f});
    Add(Shape::Spike, root, "CrownTop", kDarkLeaf, {0, 1.95f, 0}, {0.9f, 0.9f, 0.9f}, {0, 20, 0});
    return root;
}

GameObject* ModelKit::Castle(Side side, GameObject* parent) {
    GameObject* root = GameObject::Create("Castle", parent);
    // Both looks are built under the root, each complete with its own shadow, and only the one for
    // the given side is left active. The other can be shown later by switching it on, without
    // building anything.
    for (Side look : {Side::Enemy, Side::Player}) {
        const glm::vec4 team = SideColor(look);
        const glm::vec4 stone = look == Side::Enemy ? kDarkStone : kStone;
        GameObject* g = Node(root, look == Side::Enemy ? "EnemyLook" : "PlayerLook", {0, 0, 0});
        Blob(g, {7.5f, 7.5f});
        Add(Shape::Box, g, "WallFront", stone, {0, 1.0f, 2.5f}, {5.0f, 2.0f, 0.5f});
        Add(Shape::Box, g, "WallBack", stone, {0, 1.0f, -2.5f}, {5.0f, 2.0f, 0.5f});
        Add(Shape::Box, g, "WallLeft", stone, {-2.5f, 1.0f, 0}, {0.5f, 2.0f, 5.0f});
        Add(Shape::Box, g, "WallRight", stone, {2.5f, 1.0f, 0}, {0.5f, 2.0f, 5.0f});
        // The wall's outer face is at 2.5 + 0.25 = 2.75 and the gate reaches 2.81, so it stands
        // out from the stone.
        Add(Shape::Box, g, "Gate", kDarkWood, {0, 0.7f, 2.77f}, {1.2f, 1.4f, 0.08f});
        for (int i = 0; i < 4; ++i) {
            float x = i % 2 ? 2.5f : -2.5f, z = i / 2 ? 2.5f : -2.5f;
            Add(Shape::Drum, g, "Tower", stone, {x, 1.5f, z}, {1.2f, 3.0f, 1.2f});
            Add(Shape::Spike, g, "TowerRoof", team, {x, 3.5f, z}, {1.5f, 1.0f, 1.5f});
        }
        Add(Shape::Box, g, "Keep", stone, {0, 2.0f, 0}, {2.2f, 4.0f, 2.2f});
        Add(Shape::Pyramid, g, "KeepRoof", team, {0, 4.7f, 0}, {3.0f, 1.4f, 3.0f}, {0, 45, 0});
        Add(Shape::Box, g, "Banner", team, {0.3f, 5.7f, 0}, {0.6f, 0.35f, 0.03f});
        // Starts at 4.9, inside the roof that ends at 5.4. The banner runs from x = 0 to 0.6, so
        // it flies to one side of the pole.
        Add(Shape::Box, g, "Pole", kDarkWood, {0, 5.5f, 0}, {0.05f, 1.2f, 0.05f});
        g->SetActive(look == side);
    }
    return root;
}

GameObject* ModelKit::ResourcePickup(ResourceLook look, GameObject* parent) {
    // Indexed by the enum's value, in the order wood, coin, stone, iron.
    static const char* names[] = {"WoodPickup", "CoinPickup", "StonePickup", "IronPickup"};
    GameObject* root = GameObject::Create(names[static_cast<int>(look)], parent);
    const glm::vec4 color = ResourceColor(look);
    switch (look) {
        case ResourceLook::Wood:
            Add(Shape::Drum, root, "Log", color, {0, 0.14f, 0}, {0.26f, 0.6f, 0.26f}, {0, 0, 90});
            // Thinner than the log but 0.02 longer, so it shows only as a paler disc at each end.
            Add(Shape::Drum, root, "Rings", Material::Hex("#D8B07A"), {0.0f, 0.14f, 0}, {0.2f, 0.62f, 0.2f},
                {0, 0, 90});
            break;
        case ResourceLook::Coin:
            Add(Shape::Drum, root, "Coin", color, {0, 0.22f, 0}, {0.36f, 0.06f, 0.36f}, {90, 0, 0});
            // Reaches z = 0.045 where the coin's face is at 0.03, so the mark shows on the +Z side
            // only.
            Add(Shape::Box, root, "Mark", Shade(color, 0.8f), {0, 0.22f, 0.035f}, {0.08f, 0.18f, 0.02f});
            break;
        case ResourceLook::Stone:
            Add(Shape::Box, root, "Block", color, {0, 0.15f, 0}, {0.36f, 0.3f, 0.3f}, {8, 20, 5});
            Add(Shape::Box, root, "Chip", Shade(color, 0.85f), {0.18f, 0.08f, 0.1f}, {0.14f, 0.14f, 0.14f},
                {20, 40, 10});
            break;
        case ResourceLook::Iron:
            Add(Shape::Box, root, "Ingot", color, {0, 0.1f, 0}, {0.44f, 0.18f, 0.22f});
            Add(Shape::Box, root, "IngotTop", Shade(color, 1.15f), {0, 0.2f, 0}, {0.34f, 0.04f, 0.14f});
            break;
    }
    return root;
}

GameObject* ModelKit::CommandArrow(GameObject* parent) {
    GameObject* root = GameObject::Create("CommandArrow", parent);
    GameObject* shaft =
        Piece(root, "Shaft", Primitives::SharedArrowShaft(), Material::Hex("#FFFFFF"), {0, 0, 0}, {1, 1, 1});
    // Takes a private copy before changing anything. The material set by Piece is the cached white
    // one, and editing that would turn every other piece of the same colour see-through and unlit.
    Material& own = shaft->GetComponent<MeshRenderer>()->GetMaterial();
    own.SetColor(Material::Hex("#FFFFFFE0"));
    own.SetUnlit(true);
    return root;
}

GameObject* ModelKit::Ground(glm::vec2 size, const glm::vec4& color, GameObject* parent) {
    GameObject* g = GameObject::Create("Ground", parent);
    // The centre is half the thickness down, so the top of the tile is at y = 0, where the models
    // stand. The size's y component runs along Z.
    Add(Shape::Box, g, "Tile", color, {0, -0.05f, 0}, {size.x, 0.1f, size.y});
    return g;
}

}  // namespace fl
