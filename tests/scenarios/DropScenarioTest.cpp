// A drop on level 1 at 540 × 960, as the player sees it from the level's camera: large enough to read,
// taken by a finger that lands beside it rather than on it, and left lying until tapped.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourcesManager.h"
#include "game/environments/UnitSpot.h"
#include "game/map/RegionMap.h"
#include "support/Fingers.h"
#include "support/ScenarioRig.h"

namespace fl {
namespace {

constexpr int kCoin = 2;

class DropScenario : public test::ScenarioRig {
  protected:
    // The piece's drawing on screen: the box round the corners of every mesh of its look, in pixels.
    static glm::vec2 DrawnSize(const Resource& piece) {
        glm::vec2 low(1e9f), high(-1e9f);
        Transform* look = piece.transform().Find("Look");
        if (!look) return glm::vec2(0.0f);
        for (MeshRenderer* r : look->gameObject().GetComponentsInChildren<MeshRenderer>()) {
            const Bounds& b = r->GetMesh()->GetBounds();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                       (i & 4) ? b.max.z : b.min.z);
                const glm::vec2 s = test::Fingers::Screen(r->transform().TransformPoint(corner));
                low = glm::min(low, s);
                high = glm::max(high, s);
            }
        }
        return high - low;
    }
};

TEST_F(DropScenario, ACoinReadsAtPhoneSizeTakesATapBesideItAndWaitsForIt) {
    BuildGame(false, {540, 960});
    ASSERT_TRUE(Landed());
    Frames(60);
    UnitSpot* spot = Map()->gameObject()->GetComponentInChildren<UnitSpot>();
    const glm::vec3 ground = spot->transform().Position() + glm::vec3(2.5f, 0.0f, 4.0f);

    auto drop = [&] {
        Resource* piece = ResourcesManager::Instance()->GetResourceById(kCoin, 3);
        piece->transform().SetPosition(ground);
        piece->ThrowResource(0.0f);
        Frames(90);  // it lands and lies there
        return Ref<Resource>(piece);
    };
    Ref<Resource> coin = drop();
    ASSERT_TRUE(coin);
    const glm::vec2 drawn = DrawnSize(*coin);
    EXPECT_GE(std::min(drawn.x, drawn.y), 18.0f) << "drawn " << drawn.x << " x " << drawn.y << " px";

    // A fingertip beside the piece, clear of its drawing, still takes it.
    const glm::vec2 centre = test::Fingers::Screen(coin->transform().Position());
    const int before = PlayerData::Instance().GetResource(kCoin);
    TapAt(centre + glm::vec2(drawn.x * 0.5f + 12.0f, 0.0f));
    EXPECT_TRUE(coin->Collected()) << "a tap " << drawn.x * 0.5f + 12.0f << " px from its middle";
    Frames(60);
    EXPECT_EQ(PlayerData::Instance().GetResource(kCoin), before + 3);

    // Untouched, the next one lies there until the finger comes.
    Ref<Resource> waiting = drop();
    Frames(60 * 20);
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->Collected());
    EXPECT_TRUE(waiting->gameObject()->ActiveInHierarchy());
}

}  // namespace
}  // namespace fl
