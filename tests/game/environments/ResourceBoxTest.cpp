/*
 * Breaks, hits and removes resource boxes made from the game's own template and checks what is
 * left behind. A box is damaged through OnApplyDamage, its Health keeps the count, and at death
 * the reward comes out as pieces from the ResourcesManager pools. The tests then look for active
 * pieces, so the pools must exist before a box is made, and pieces must be returned between cases.
 * The other tests cover the box as a target for units and its health bar.
 */
#include "game/environments/ResourceBox.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/ui/UiImage.h"
#include "game/content/Templates.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourcesManager.h"
#include "game/units/Health.h"
#include "game/units/HealthBarUi.h"
#include "support/EconomyRig.h"

namespace fl {
namespace {

constexpr int Wood = 1, Coin = 2, Iron = 4;

class ResourceBoxTest : public ::testing::Test {
  protected:
    // Leaving out the health takes the template's value. The reference is to a component on the
    // scene object, so it must not be used after the box has been destroyed.
    ResourceBox& Make(std::vector<ResourceCost> reward, const glm::vec3& at = {4, 0, 2},
                      std::optional<int> health = std::nullopt) {
        ResourcesManager::Instance();  // pools first, so that only thrown pieces are active
        GameObject* go = Templates::MakeResourceBox(std::move(reward), health);
        go->transform().SetPosition(at);
        return *go->GetComponent<ResourceBox>();
    }
    static std::vector<int> Amounts(int id) {
        std::vector<int> out;
        for (Resource* r : test::EconomyRig::ActivePieces(id))
            out.push_back(r->Capacity());
        std::sort(out.begin(), out.end());
        return out;
    }

    test::EconomyRig rig_;
};

TEST_F(ResourceBoxTest, ABrokenBoxThrowsEachEntryInThreePiecesAndGoes) {
    struct Case {
        int quantity;
        std::vector<int> pieces;
    };
    // 7 is split into 2, 2 and 3: a third rounded down, with the rest in one piece. 3 and 2 throw
    // nothing. The 12 iron always give 4, 4, 4, which shows that entries are split separately.
    for (const Case& c :
         {Case{7, {2, 2, 3}}, Case{4, {1, 1, 2}}, Case{9, {3, 3, 3}}, Case{3, {}}, Case{2, {}}}) {
        SCOPED_TRACE(c.quantity);
        ResourceBox& box = Make({{Wood, c.quantity}, {Iron, 12}});
        Ref<GameObject> object(box.gameObject());
        box.OnApplyDamage(1000);
        EXPECT_EQ(Amounts(Wood), c.pieces);
        EXPECT_EQ(Amounts(Iron), (std::vector<int>{4, 4, 4}));
        for (Resource* r : test::EconomyRig::ActivePieces())
            EXPECT_EQ(r->transform().Position(), glm::vec3(4, 0.3f, 2));  // not moving before its delay
        rig_.Step(1.0f / 60.0f);
        EXPECT_FALSE(object);
        // The pieces lie still at first, so a second passes before they are expected to have left
        // the spot. They then go back to the pool, or the next case would count them too.
        rig_.Step(1.0f);
        for (Resource* r : test::EconomyRig::ActivePieces()) {
            EXPECT_NE(r->transform().Position(), glm::vec3(4, 0.3f, 2)) << "never thrown";
            ResourcesManager::Instance()->ReturnToPool(*r);
        }
    }
}

TEST_F(ResourceBoxTest, HitsTakeHealthWithHalfASecondOfInvulnerability) {
    ResourceBox& box = Make({{Coin, 6}});
    Health* health = box.GetHealthComponent();
    ASSERT_NE(health, nullptr);
    const int full = Templates::Settings().ResourceBox.Health;
    EXPECT_EQ(health->CurrentHealth, full);
    box.OnApplyDamage(5);
    box.OnApplyDamage(5);
    // The second hit comes at the same moment and is ignored, so 5 is lost and not 10. After 0.55
    // s the box can be hurt again. It is never broken here, so no coins appear.
    EXPECT_EQ(health->CurrentHealth, full - 5);
    rig_.Step(0.55f);
    box.OnApplyDamage(5);
    EXPECT_EQ(health->CurrentHealth, full - 10);
    EXPECT_TRUE(test::EconomyRig::ActivePieces().empty());
}

TEST_F(ResourceBoxTest, TheLevelsHitPointsWinOverTheTemplates) {
    const int fallback = Templates::Settings().ResourceBox.Health;
    struct Case {
        std::optional<int> level;
        int expected;
    };
    // Only a positive number from the level counts. Zero and negative values are treated like a
    // missing one and give the template's health, so a box does not start out dead.
    for (const Case& c : {Case{6, 6}, Case{std::nullopt, fallback}, Case{0, fallback}, Case{-3, fallback}}) {
        Health* health = Make({}, {0, 0, 0}, c.level).GetHealthComponent();
        EXPECT_EQ(health->CurrentHealth, c.expected);
        EXPECT_EQ(health->MaximumHealth, c.expected);
    }
}

TEST_F(ResourceBoxTest, ABoxIsAPassiveEnemyGroupOfOne) {
    ResourceBox& box = Make({{Coin, 6}});
    // The side cannot be changed from outside; the box stays an enemy.
    box.SetIsNpc(false);
    EXPECT_TRUE(box.IsNpc());
    EXPECT_FALSE(box.AttackOpponent());
    // Neither being hit nor the two animation callbacks give the box an opponent: it does not
    // strike back.
    box.OnApplyDamage(1);
    box.OnAttackAnimationEnded();
    box.OnAnimationApplyDamage();
    EXPECT_FALSE(box.AttackOpponent());
    EXPECT_EQ(box.Status(), UnitStatus::Fighting);
    EXPECT_EQ(box.GetFreePlace(), -1);
    EXPECT_TRUE(box.FreeUnitPlaces().empty());
    EXPECT_EQ(box.UnitsCountAtStart(), 1);
    EXPECT_EQ(box.CanReceiveUnitsCount(), 1000);
    const auto units = box.GetFightingUnits();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].Get(), static_cast<IFightingUnit*>(&box));
    EXPECT_EQ(box.GetPlaceForUnit(units[0]), glm::vec3(4, 0, 2));
    ASSERT_TRUE(box.Col());
    EXPECT_EQ(box.Col()->gameObject(), box.gameObject());
    EXPECT_EQ(box.gameObject()->Layer(), Layers::NameToLayer("Enemy"));
    ASSERT_TRUE(box.SnappingPoint());
    EXPECT_TRUE(box.SnappingPoint()->transform().IsChildOf(box.transform()));
}

TEST_F(ResourceBoxTest, RemovedWithoutBreakingItThrowsNothing) {
    ResourceBox& box = Make({{Coin, 30}});
    Ref<GameObject> object(box.gameObject());
    // The reward hangs on death, not on removal. Broken, this box would throw three pieces of 10.
    box.DestroyObject();
    rig_.Step(1.0f / 60.0f);
    EXPECT_FALSE(object);
    EXPECT_TRUE(test::EconomyRig::ActivePieces().empty());
}

TEST_F(ResourceBoxTest, AnInactiveBoxDoesNotListenToItsHealth) {
    ResourceBox& box = Make({{Coin, 30}});
    box.gameObject()->SetActive(false);
    Health* health = box.GetHealthComponent();
    // Listeners are dropped when the object is switched off and added again when it is switched
    // on. A count above 2 afterwards would mean a double subscription, and the reward could then
    // be thrown twice.
    EXPECT_EQ(health->OnDeath.Count(), 0u);
    box.gameObject()->SetActive(true);
    EXPECT_EQ(health->OnDeath.Count(), 2u);  // the box and its health bar
}

TEST_F(ResourceBoxTest, AHitShowsTheBoxsHealthBar) {
    ResourceBox& box = Make({{Coin, 30}});
    auto* bar = box.gameObject()->GetComponentInChildren<HealthBarUi>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetHealth(), box.GetHealthComponent());
    EXPECT_FALSE(bar->Shown());
    box.OnApplyDamage(3);
    EXPECT_TRUE(bar->Shown());
    // No health is passed, so the box has the template's, which this line expects to be 30. A hit
    // of 3 leaves 27, a fill of 0.9. Changing the template's health means changing this number
    // too.
    EXPECT_FLOAT_EQ(bar->HealthImage()->FillAmount(), 27.0f / 30.0f);
}

}  // namespace
}  // namespace fl
