/*
 * Follows loose resource pieces and reward packs through their life: out of the pool, thrown,
 * tapped or collected at the end of a level, and back again. The tests take pieces from the
 * ResourcesManager, drive them by direct calls or by events on the global EventBus, and let time
 * pass through the rig. Results are read from the stock in PlayerData, from the gain texts and
 * from the state of the piece. Pieces are reused, so a piece returned to its pool must carry
 * nothing over into its next use. Packs are not pooled: once tapped or collected, they are
 * destroyed.
 */
#include "game/environments/Resource.h"

#include <gtest/gtest.h>

#include <array>
#include <glm/gtx/norm.hpp>
#include <set>

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/fx/FloatingText.h"
#include "engine/fx/FloatingTextSpawner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"
#include "game/command/LayersManager.h"
#include "game/content/Templates.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcePack.h"
#include "game/environments/ResourcesManager.h"
#include "support/EconomyRig.h"

namespace fl {
namespace {

constexpr int Wood = 1, Coin = 2, Stone = 3, Iron = 4;

class ResourceTest : public ::testing::Test {
  protected:
    ResourcesManager& Manager() { return *ResourcesManager::Instance(); }
    int Stock(int id) { return PlayerData::Instance().GetResource(id); }
    // A box on the resource-obstacle layer, `size` wide, centred at `center` on the ground.
    static void Obstacle(const glm::vec3& center, const glm::vec3& size) {
        GameObject* go = GameObject::Create("Obstacle");
        // The layer decides who sees the box: the landing search of a throw avoids it, while a
        // cast with the resources mask passes through.
        go->SetLayer(Layers::NameToLayer("ResourceObstacles"));
        go->transform().SetPosition(center);
        go->AddComponent<BoxCollider>()->SetSize(size);
    }
    // Distance over the ground only. Height is left out because throws and texts have vertical
    // rules of their own, checked separately.
    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
    // The gain texts floating on the manager's channel, oldest first.
    std::vector<FloatingText*> Texts() {
        std::vector<FloatingText*> out;
        for (FloatingText* t : gains_->gameObject()->GetComponentsInChildren<FloatingText>())
            out.push_back(t);
        return out;
    }
    // What a returned piece must look like: inactive, back under the pooler of its own kind, and
    // at scale one whatever scale it had in play.
    void ExpectPooled(Resource& r) {
        EXPECT_FALSE(r.gameObject()->ActiveSelf());
        EXPECT_EQ(r.transform().Parent(), &Manager().PoolObject(r.ResourceId())->transform());
        EXPECT_EQ(r.transform().LocalScale(), glm::vec3(1.0f));
    }

    test::EconomyRig rig_;
    // Members are initialised in the order of their declaration, so the rig already stands when
    // this initialiser creates its object. The gain texts are found later as children of this
    // spawner.
    FloatingTextSpawner* gains_ = [] {
        auto* s = GameObject::Create("Gains")->AddComponent<FloatingTextSpawner>();
        s->Channel = 1;
        return s;
    }();
};

TEST_F(ResourceTest, EveryKindHasTenIdlePiecesUnderItsPooler) {
    for (const ResourceKind& kind : Manager().Kinds()) {
        SCOPED_TRACE(kind.Name);
        GameObject* pooler = Manager().PoolObject(kind.Id);
        ASSERT_NE(pooler, nullptr);
        EXPECT_EQ(pooler->Name(), Templates::ResourcePickupName(kind) + "_Pooler");
        EXPECT_EQ(pooler->transform().Parent(), &Manager().transform());
        // Counted before any piece is taken, so this is the size the pool starts with.
        ASSERT_EQ(pooler->transform().ChildCount(), ResourcesManager::InitialPoolSize);
        for (Transform* child : pooler->transform().Children()) {
            EXPECT_FALSE(child->gameObject().ActiveSelf());
            ASSERT_NE(child->gameObject().GetComponent<Resource>(), nullptr);
            EXPECT_EQ(child->gameObject().GetComponent<Resource>()->ResourceId(), kind.Id);
            EXPECT_EQ(child->gameObject().Layer(), Layers::NameToLayer("Resources"));
        }
    }
    // The pickup name comes from the kind's name with a capital first letter, not from its label:
    // "coin" gives "CoinPickup", although the label is "Coins".
    EXPECT_EQ(Templates::ResourcePickupName({2, "coin", "Coins", "RI_Coin"}), "CoinPickup");
}

TEST_F(ResourceTest, PiecesComeActiveWithTheirAmountAndThePoolGrows) {
    std::set<Resource*> taken;
    // Asks for three pieces more than the pool starts with and returns none, so the last three
    // must be new. The set drops duplicates, so its size proves that no piece was handed out
    // twice.
    for (int i = 0; i < ResourcesManager::InitialPoolSize + 3; ++i) {
        Resource* r = Manager().GetResourceById(Coin, i + 1);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->gameObject()->ActiveInHierarchy());
        EXPECT_EQ(r->ResourceId(), Coin);
        EXPECT_EQ(r->Capacity(), i + 1);
        EXPECT_EQ(r->ResourceIconName(), "RI_Coin");
        taken.insert(r);
    }
    EXPECT_EQ(taken.size(), static_cast<size_t>(ResourcesManager::InitialPoolSize + 3));
    // No kind has the id 9; both lookups answer with null instead of falling back to another kind.
    EXPECT_EQ(Manager().GetResourceById(9, 5), nullptr);
    EXPECT_EQ(Manager().PoolObject(9), nullptr);
}

TEST_F(ResourceTest, TappingTwiceGrantsOnceThenThePieceHopsBackToItsPool) {
    Resource* r = Manager().GetResourceById(Wood, 5);
    r->transform().SetPosition({2, 0, 1});
    // An unusual scale, so that the check for scale one after the return proves a reset.
    r->transform().SetLocalScale(glm::vec3(2.0f));
    auto* feedback = r->gameObject()->AddComponent<EffectPlayer>();
    r->SetOnTapFeedback(feedback);
    EXPECT_EQ(feedback->Owner(), r->gameObject());
    int changes = 0;
    // The listener is a plain function pointer, so its lambda cannot capture. It reaches the local
    // count through this static pointer, which must be set before the listener is registered.
    static int* counter = nullptr;
    counter = &changes;
    void (*listener)(int, int) = [](int, int) { ++*counter; };
    EventBus::Global().Register(InGameEvents::ResourceChangedEvent, listener);
    r->OnTap();
    // The second tap comes before any time has passed, while the piece is still active. Stock,
    // event count, feedback and text must all show a single grant.
    r->OnTap();
    EventBus::Global().Unregister(InGameEvents::ResourceChangedEvent, listener);
    EXPECT_EQ(Stock(Wood), 5);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(r->Collected());
    EXPECT_EQ(feedback->PlayCount(), 1);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text(), "+5 <sprite name=\"RI_Wood\">");
    // The text appears one unit above the piece, which was tapped at (2, 0, 1).
    EXPECT_EQ(texts[0]->transform().Position(), glm::vec3(2, 1, 1));

    rig_.Step(0.2f);
    EXPECT_GT(r->transform().Position().y, 0.5f);  // mid-hop
    // Half a second after the tap the hop is over and the piece lies in its pool.
    rig_.Step(0.3f);
    ExpectPooled(*r);

    // Taken again, it can be collected again.
    Resource* again = Manager().GetResourceById(Wood, 2);
    // The same piece comes out again with its collected mark cleared, so its new amount of 2 adds
    // to the 5 already in stock.
    ASSERT_EQ(again, r);
    EXPECT_FALSE(again->Collected());
    again->OnTap();
    EXPECT_EQ(Stock(Wood), 7);
}

TEST_F(ResourceTest, DeinitializeLevelSendsEveryPieceBackAtScaleOne) {
    std::vector<Resource*> pieces = {Manager().GetResourceById(Wood, 1), Manager().GetResourceById(Coin, 1),
                                     Manager().GetResourceById(Stone, 1)};
    for (Resource* r : pieces) {
        // Shrunken pieces with a throw under way: the return has to restore the scale as well as
        // the parent.
        r->transform().SetLocalScale(glm::vec3(0.3f));
        r->ThrowResource(0.05f);
    }
    GameObject* pack = Templates::MakeResourcePack({{Wood, 3}});
    rig_.Step(0.2f);
    EventBus::Global().Execute(InGameEvents::DeinitializeLevel);
    for (Resource* r : pieces)
        ExpectPooled(*r);
    EXPECT_FALSE(pack->ActiveSelf());
    // A further second gives any throw left running the chance to move or grant something; the
    // stock must stay at zero.
    rig_.Step(1.0f);
    EXPECT_EQ(Stock(Wood) + Stock(Coin) + Stock(Stone), 0);
}

TEST_F(ResourceTest, LevelCompletedCollectsEverythingWithinASecondEvenWithTimeStopped) {
    Resource* wood = Manager().GetResourceById(Wood, 4);
    wood->ThrowResource(0.1f);
    Resource* coin = Manager().GetResourceById(Coin, 6);
    coin->transform().SetPosition({1, 0, 1});
    Ref<GameObject> pack = Templates::MakeResourcePack({{Stone, 2}, {Coin, 3}});
    Resource* idle = Manager().GetResourceById(Stone, 50);
    idle->gameObject()->SetActive(false);  // inactive pieces do not take part

    // With the time scale at zero nothing that runs on game time advances, so the collection below
    // can only pass on real time.
    Time::SetTimeScale(0.0f);
    EventBus::Global().Execute(InGameEvents::LevelCompleted);
    // Checked at 0.45 and then at 1.05 seconds: nothing may be collected at the first point,
    // everything must be at the second.
    rig_.Step(0.45f);
    EXPECT_EQ(Stock(Wood) + Stock(Coin) + Stock(Stone), 0) << "collected before half a second";
    EXPECT_FALSE(wood->Collected());
    rig_.Step(0.6f);
    // The time scale is shared state, so it is put back before the remaining steps and for the
    // tests that follow.
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(wood->Collected());
    EXPECT_TRUE(coin->Collected());
    EXPECT_FALSE(pack) << "the pack is gone too";
    // The win has already cleared the stock for the next level: only coins still count.
    EXPECT_EQ(Stock(Wood), 0);
    // 6 from the loose piece and 3 from the pack.
    EXPECT_EQ(Stock(Coin), 9);
    EXPECT_EQ(Stock(Stone), 0);
    rig_.Step(0.5f);
    ExpectPooled(*wood);
}

TEST_F(ResourceTest, APieceOutOfThePoolForTheNextLevelCountsInFullAgain) {
    Resource* piece = Manager().GetResourceById(Wood, 4);
    EventBus::Global().Execute(InGameEvents::LevelCompleted);
    // Follows the win with no step between, so the piece is sent home before its collection comes
    // due.
    EventBus::Global().Execute(InGameEvents::DeinitializeLevel);
    ExpectPooled(*piece);
    Resource* again = Manager().GetResourceById(Wood, 5);
    ASSERT_EQ(again, piece) << "the pool hands the same piece out";
    again->OnTap();
    // Exactly the new amount: a collected mark left over would give 0, and a late grant from the
    // finished level would add 4.
    EXPECT_EQ(Stock(Wood), 5);
}

TEST_F(ResourceTest, AThrowLandsOnFreeGroundAlongItsArcAndThenSpins) {
    Obstacle({-5, 0, 0}, {10, 2, 20});  // everything at x < 0 is taken
    // The box spans x -10 to 0, so the throw starts right on its edge and directions towards
    // negative x are blocked. Twelve rounds make it likely that the search has to reject
    // candidates.
    const glm::vec3 start(0, 0.3f, 0);
    for (int i = 0; i < 12; ++i) {
        Resource* r = Manager().GetResourceById(Coin, 1);
        r->transform().SetPosition(start);
        r->ThrowResource(0.1f);
        float peak = 0;
        // Runs through the delay, the flight and a small margin in single frames, so that the
        // highest point of the arc can be sampled.
        for (float t = 0; t < 0.1f + test::EconomyRig::ThrowTime + 0.05f; t += 1.0f / 60.0f) {
            rig_.Step(1.0f / 60.0f);
            peak = std::max(peak, r->transform().Position().y);
        }
        const glm::vec3 landed = r->transform().Position();
        // The centre must stay a full landing radius away from the box, so that the whole piece
        // lies on free ground.
        EXPECT_GE(landed.x, Resource::LandingRadius - 1e-3f) << "landed on the obstacle";
        EXPECT_GE(Flat(landed, start), 0.3f - 1e-3f);
        EXPECT_LE(Flat(landed, start), 1.0f + 1e-3f);
        EXPECT_NEAR(landed.y, start.y, 0.02f);  // the vertical curve comes back down to 0
        EXPECT_NEAR(peak, test::EconomyRig::YMax + 0.01f, 0.05f);

        const glm::quat before = r->transform().Rotation();
        // 90 degrees in half a second is one turn every two seconds, and the spin must not shift
        // the landed piece.
        rig_.Step(0.5f);  // a quarter turn of the spin
        const float turned = glm::degrees(glm::angle(r->transform().Rotation() * glm::inverse(before)));
        EXPECT_NEAR(turned, 90.0f, 5.0f);
        EXPECT_NEAR(r->transform().Position().x, landed.x, 1e-4f);
        Manager().ReturnToPool(*r);
    }
}

TEST_F(ResourceTest, AFullyBlockedThrowUsesItsTwoHundredthCandidate) {
    // The box reaches 20 units each way from the origin. A throw from (3, -2) goes at most 1 unit
    // far, so every candidate is blocked.
    Obstacle({0, 0, 0}, {40, 2, 40});
    Resource* r = Manager().GetResourceById(Iron, 1);
    const glm::vec3 start(3, 0.3f, -2);
    r->transform().SetPosition(start);

    // A copy, so drawing from it leaves the shared generator untouched. It must be taken before
    // the throw, and the loop must draw in the same order as the search, direction first and then
    // distance, or the two sequences drift apart.
    Random replay = Random::Shared();  // the same draws the search is about to make
    glm::vec3 expected(0.0f);
    for (int i = 0; i < Resource::ThrowTries; ++i) {
        const glm::vec3 d = Resource::RandomFlatDirection(replay);
        const float distance = replay.Range(0.3f, 1.0f);
        // Overwritten on each round, so what remains is the last candidate: with no free spot
        // found, the throw still lands there instead of failing.
        expected = {start.x + d.x * distance, 0.01f, start.z + d.z * distance};
    }
    r->ThrowResource(0.0f);
    rig_.Step(test::EconomyRig::ThrowTime + 0.1f);
    EXPECT_NEAR(r->transform().Position().x, expected.x, 1e-4f);
    EXPECT_NEAR(r->transform().Position().z, expected.z, 1e-4f);
}

TEST_F(ResourceTest, APackGrantsEveryRewardOnceMarksTheLevelAndGoes) {
    PlayerData::Instance().LevelNumber = 3;
    GameObject* go = Templates::MakeResourcePack({{Wood, 10}, {Coin, 5}});
    // The pack is destroyed after the tap, so its end is checked through a Ref and not through the
    // raw pointer.
    Ref<GameObject> object(go);
    auto* pack = go->GetComponent<ResourcePack>();
    ASSERT_NE(pack, nullptr);
    go->transform().SetPosition({-3, 0, 5});
    pack->OnTap();
    // Still the same frame, so the pack exists and can be tapped again; two texts and single
    // amounts show that the second tap grants nothing.
    pack->OnTap();
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Text(), "+10 <sprite name=\"RI_Wood\">");
    EXPECT_EQ(texts[1]->Text(), "+5 <sprite name=\"RI_Coin\">");
    for (size_t i = 0; i < texts.size(); ++i) {
        const glm::vec3 p = texts[i]->transform().Position();
        // The first text floats at height 1.0 and the second at 2.1. Each is also shifted sideways
        // by 0.05 to 0.2 so that they do not stand in one exact column.
        EXPECT_NEAR(p.y, 1.0f + 1.1f * static_cast<float>(i), 1e-5f) << "each gain a line above the last";
        EXPECT_GE(Flat(p, {-3, 0, 5}), 0.05f - 1e-4f);
        EXPECT_LE(Flat(p, {-3, 0, 5}), 0.2f + 1e-4f);
    }
    EXPECT_EQ(Stock(Wood), 10);
    EXPECT_EQ(Stock(Coin), 5);
    // The mark belongs to the level being played, here 3; level 2 must stay unmarked.
    EXPECT_TRUE(PlayerData::Instance().GetLevelResourcePackInfo(3).ResourcePackGathered);
    EXPECT_FALSE(PlayerData::Instance().GetLevelResourcePackInfo(2).ResourcePackGathered);
    rig_.Step(1.0f / 60.0f);
    EXPECT_FALSE(object);
}

TEST_F(ResourceTest, APackSpinsOnceEveryFourSeconds) {
    GameObject* go = Templates::MakeResourcePack({{Wood, 1}});
    // One frame first, so that the spin is already running when the starting rotation is read. One
    // second of a four-second turn is then 90 degrees.
    rig_.Step(1.0f / 60.0f);
    const glm::quat before = go->transform().Rotation();
    rig_.Step(1.0f);
    const float turned = glm::degrees(glm::angle(go->transform().Rotation() * glm::inverse(before)));
    EXPECT_NEAR(turned, 90.0f, 3.0f);
    EXPECT_NEAR(go->transform().Up().y, 1.0f, 1e-4f);  // about the vertical axis only
}

TEST_F(ResourceTest, TheTapCastFindsPiecesAndPacksOnTheResourcesLayerOnly) {
    Resource* piece = Manager().GetResourceById(Stone, 1);
    piece->transform().SetPosition({0, 0, 0});
    Templates::MakeResourcePack({{Wood, 1}})->transform().SetPosition({4, 0, 0});
    Obstacle({2, 0, 0}, {0.5f, 1, 0.5f});  // not a resource: the tap cast must pass it by
    const uint32_t mask = LayersManager::Instance()->ResourcesLayer();
    for (float x : {0.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(x);
        std::array<PhysicsHit, 10> hits;
        // Starts 20 above and 10 behind the target. The direction (0, -20, 10) brings the cast to
        // the ground exactly at z 0, where the objects stand.
        const Ray ray{{x, 20, -10}, glm::normalize(glm::vec3(0, -20, 10))};
        const int n = PhysicsWorld::Get().SphereCastAll(ray, 0.25f, hits, 300.0f, mask);
        // The neighbours are 2 units away and the cast is only 0.25 in radius, so a hit here could
        // only be the obstacle.
        if (x == 2.0f) {
            EXPECT_EQ(n, 0);
            continue;
        }
        ASSERT_EQ(n, 1);
        // The pack at x 4 answers to Resource as well, so a single lookup serves pieces and packs.
        EXPECT_NE(hits[0].gameObject->GetComponent<Resource>(), nullptr);
    }
}

}  // namespace
}  // namespace fl
