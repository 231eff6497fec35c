/*
 * Builds ModelKit's units, buildings, pickups and command arrows as GameObject trees and checks
 * their parts, sizes, colours and animation events. Parts are found by name with FindDeep and
 * heights are measured with WorldBounds, so the tests depend on how the models name and place
 * their parts. Time moves in two ways: a full engine frame for the detail switch, and direct steps
 * of the Animator for the clip events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Core.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/DetailSwitch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "engine/render/Render.h"  // the module header must stand on its own

namespace fl {
namespace {

using Side = ModelKit::Side;
using UnitLook = ModelKit::UnitLook;

// Searches depth first below root, without testing root itself, and returns the first match when a
// name repeats. The result is null when nothing matches, so the names used by the tests have to
// agree with those the models give their parts.
GameObject* FindDeep(GameObject* root, const std::string& name) {
    for (Transform* c : root->transform().Children()) {
        if (c->gameObject().Name() == name) return &c->gameObject();
        if (GameObject* found = FindDeep(&c->gameObject(), name)) return found;
    }
    return nullptr;
}

// World-space box of every renderer below `root`, from each mesh's bounds.
Bounds WorldBounds(GameObject* root) {
    // The box starts inside out, so the first corner replaces both ends. A tree without renderers
    // keeps these values, with max far below min.
    Bounds b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
        const Bounds& m = r->GetMesh()->GetBounds();
        for (int i = 0; i < 8; ++i) {
            // The three bits of i choose max or min per axis: i = 5 is max x, min y, max z. All
            // eight corners are needed because, once rotated, a different corner may be the
            // extreme one.
            glm::vec3 corner(i & 1 ? m.max.x : m.min.x, i & 2 ? m.max.y : m.min.y, i & 4 ? m.max.z : m.min.z);
            glm::vec3 w = r->transform().TransformPoint(corner);
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
    }
    return b;
}

TEST(ModelKit, EveryUnitHasItsAnimatedPartsAndFighterSize) {
    Engine engine;
    const UnitLook looks[] = {UnitLook::Warrior, UnitLook::Knight,       UnitLook::Archer,
                              UnitLook::Worker,  UnitLook::SpearWarrior, UnitLook::HeavyKnight};
    for (UnitLook look : looks) {
        for (Side side : {Side::Player, Side::Enemy}) {
            SCOPED_TRACE(static_cast<int>(look) * 2 + static_cast<int>(side));
            GameObject* unit = ModelKit::Unit(look, side);
            auto* animator = unit->GetComponent<Animator>();
            ASSERT_TRUE(animator);
            EXPECT_EQ(animator->Controller(), ModelKit::UnitController()) << "one controller shared by all";
            // One controller serves all the looks, so each unit has to carry every part it names,
            // whatever its own look.
            for (const std::string& part : animator->Controller()->Parts())
                EXPECT_TRUE(FindDeep(unit, part)) << part;
            // No frame has run yet, so this measures the unit in the pose it was built in.
            Bounds b = WorldBounds(unit);
            EXPECT_NEAR(b.min.y, 0.0f, 0.02f) << "stands on the ground";
            EXPECT_GT(b.max.y, 1.1f);
            EXPECT_LT(b.max.y, 1.6f);
            // The torso is dressed in the side's colour.
            bool sideColour = false;
            // One matching renderer is enough. The colours are compared exactly, so a part has to
            // use the SideColor value itself, not a tinted one.
            for (MeshRenderer* r : unit->GetComponentsInChildren<MeshRenderer>())
                sideColour |= r->SharedMaterial()->Color() == ModelKit::SideColor(side);
            EXPECT_TRUE(sideColour);
        }
    }
}

TEST(ModelKit, EnemyHelmetHasAnotherShape) {
    Engine engine;
    for (UnitLook look : {UnitLook::Warrior, UnitLook::Knight, UnitLook::Archer}) {
        auto mine =
            FindDeep(ModelKit::Unit(look, Side::Player), "Helmet")->GetComponent<MeshRenderer>()->GetMesh();
        auto theirs =
            FindDeep(ModelKit::Unit(look, Side::Enemy), "Helmet")->GetComponent<MeshRenderer>()->GetMesh();
        // The shared primitives are single instances, so comparing the mesh handles is enough to
        // tell the shapes apart.
        EXPECT_EQ(mine, Primitives::SharedSphere());
        EXPECT_EQ(theirs, Primitives::SharedCone());
    }
}

TEST(ModelKit, StaticModelsBuildWithTheirLooks) {
    Engine engine;
    // Both looks are present in the enemy castle's tree and the side decides which one is active,
    // so an inactive child has to stay findable by name.
    GameObject* castle = ModelKit::Castle(Side::Enemy);
    EXPECT_TRUE(castle->transform().Find("EnemyLook")->gameObject().ActiveSelf());
    EXPECT_FALSE(castle->transform().Find("PlayerLook")->gameObject().ActiveSelf());
    EXPECT_TRUE(ModelKit::Castle(Side::Player)->transform().Find("PlayerLook")->gameObject().ActiveSelf());

    using B = ModelKit::BuildingLook;
    for (B look : {B::Barracks, B::Archery, B::KnightBarracks, B::WorkerHome}) {
        GameObject* site = ModelKit::Building(look, false);
        GameObject* built = ModelKit::Building(look, true);
        EXPECT_LT(WorldBounds(site).max.y, 1.2f) << site->Name() << ": a site is a low plot";
        EXPECT_GT(WorldBounds(built).max.y, 1.5f) << built->Name();
        EXPECT_NE(site->Name(), built->Name());
    }
    using R = ModelKit::ResourceLook;
    for (R kind : {R::Wood, R::Coin, R::Stone, R::Iron}) {
        GameObject* pickup = ModelKit::ResourcePickup(kind);
        // This reads the first renderer found in the tree, so the part that carries the resource's
        // colour has to come first.
        EXPECT_EQ(pickup->GetComponentInChildren<MeshRenderer>()->SharedMaterial()->Color(),
                  ModelKit::ResourceColor(kind));
    }
    for (GameObject* go : {ModelKit::ArrowTower(Side::Enemy), ModelKit::ResourceBox(), ModelKit::Tree()})
        EXPECT_GT(WorldBounds(go).max.y, 0.5f) << go->Name();
}

TEST(ModelKit, AUnitSmallOnScreenGoesWithoutItsMinorPartsAndGetsThemBack) {
    Engine engine;
    GameObject* eye = GameObject::Create("Main Camera");
    auto* camera = eye->AddComponent<Camera>();
    // The height of 960 gives the half height of 480 used in the distance formula below.
    camera->SetPixelSize({540, 960});
    GameObject* unit = ModelKit::Unit(UnitLook::Warrior, Side::Enemy);
    auto* details = unit->GetComponent<DetailSwitch>();
    ASSERT_NE(details, nullptr);
    auto visible = [&](const char* name) {
        return FindDeep(unit, name)->GetComponent<MeshRenderer>()->Visible();
    };
    // The distance at which the unit is exactly the switch's height on screen.
    const float tanHalf = std::tan(glm::radians(camera->EffectiveFieldOfView()) * 0.5f);
    // A height h at distance d covers h * 480 / (tanHalf * d) pixels; this is solved for d with h
    // = 1.3. With a 60 degree field of view and a threshold of 40 pixels, for example, the line
    // would lie about 27 units away.
    const float atLine = 1.3f * 480.0f / tanHalf / details->Pixels();
    // The order of the rows matters, as each starts from the state the previous one left. At 0.97
    // the unit is already about 3% taller than the threshold, yet stays reduced because the row at
    // 1.2 hid the parts; at 0.85 it is about 18% taller and they return.
    struct Case {
        float distance;
        bool minor;
    };
    // Going out past the line hides them; coming back just inside it is not enough (no flicker at the
    // line), a tenth further in is.
    for (Case c : {Case{atLine * 0.5f, true}, Case{atLine * 1.2f, false}, Case{atLine * 0.97f, false},
                   Case{atLine * 0.85f, true}}) {
        SCOPED_TRACE(c.distance / atLine);
        // The unit stands at the origin, so the camera's z alone sets the distance.
        eye->transform().SetPosition({0, 0, -c.distance});
        // The switch updates during a frame, so one has to pass before its state is read.
        engine.RunFrames(1);
        EXPECT_EQ(details->ShowingMinor(), c.minor);
        EXPECT_EQ(visible("Boot"), c.minor);
        EXPECT_EQ(visible("Belt"), c.minor);
        EXPECT_TRUE(visible("Torso")) << "the body always shows";
        EXPECT_TRUE(visible("Helmet"));
        EXPECT_TRUE(visible("Sword"));
    }
}

TEST(ModelKit, CommandArrowOwnsItsShaftMaterial) {
    Engine engine;
    GameObject* a = ModelKit::CommandArrow();
    GameObject* b = ModelKit::CommandArrow();
    auto* shaftA = a->transform().Find("Shaft")->gameObject().GetComponent<MeshRenderer>();
    auto* shaftB = b->transform().Find("Shaft")->gameObject().GetComponent<MeshRenderer>();
    // This has to come before GetMaterial, which would create an instance itself and hide a
    // missing one.
    ASSERT_TRUE(shaftA->HasMaterialInstance());
    shaftA->GetMaterial().SetColor({0, 1, 0, 1});
    EXPECT_NE(shaftB->SharedMaterial()->Color(), glm::vec4(0, 1, 0, 1));
    // The shaft's far end is at z = 2, so a z scale of half the wanted length fits it: 1.5 gives
    // 3.
    EXPECT_EQ(shaftA->GetMesh()->GetBounds().max.z, 2.0f) << "2 long at unit scale";
}

// Records event names in order of arrival. Being a Component lets it sit on the unit beside the
// Animator, and the receiver interface is how the events reach it.
class Events : public Component, public AnimationEventReceiver {
  public:
    void OnAnimationEvent(const std::string& name) override { names.push_back(name); }
    size_t Count(const std::string& n) const {
        return static_cast<size_t>(std::count(names.begin(), names.end(), n));
    }
    std::vector<std::string> names;
};

TEST(ModelKit, UnitClipsRaiseTheGameEvents) {
    Engine engine;
    GameObject* unit = ModelKit::Unit(UnitLook::Warrior, Side::Player);
    auto* a = unit->GetComponent<Animator>();
    auto* events = unit->AddComponent<Events>();
    // Steps the Animator directly, without engine frames. The step count is cut to a whole number:
    // 0.2 seconds is 12 steps and 3 seconds is 180.
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            a->Advance(1.0f / 60.0f);
    };

    a->SetTrigger("Attack");
    run(0.2f);
    a->SetTrigger("Damage");  // a hit during the swing must not swallow its hit moment
    run(1.0f);
    EXPECT_EQ(events->Count("OnApplyDamage"), 1u);
    EXPECT_EQ(events->Count("OnAttackAnimationEnded"), 1u);

    a->SetBool("Working", true);
    run(3.0f);
    EXPECT_TRUE(a->IsInState("Work"));
    EXPECT_EQ(events->Count("OnResourceStrike"), 3u) << "one strike per second of work";
    a->SetBool("Working", false);

    // The attack and damage triggers follow 6 steps after this, early in the death, and the state
    // is read two seconds later, so neither a late trigger nor the end of the clip may lead out of
    // Death.
    a->SetTrigger("Death");
    a->SetBool("Death_bool", true);
    run(0.1f);
    a->SetTrigger("Damage");
    a->SetTrigger("Attack");
    run(2.0f);
    EXPECT_TRUE(a->IsInState("Death")) << "the dead neither flinch nor fight";
    // The recorded names are not cleared between phases, so the 1 is still the hit of the first
    // swing; a 2 would mean the attack after death landed.
    EXPECT_EQ(events->Count("OnApplyDamage"), 1u);
}

}  // namespace
}  // namespace fl
