/*
 * Checks a captured place as a target for dragged units: its hover highlight, its limit and what
 * the drag needs to find it. The highlight is not switched on and off but requested anew in each
 * frame, which the Hoverer component does here from its own update.
 */
#include "game/map/CapturedEnvironment.h"

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "game/content/BattleTemplates.h"
#include "support/EconomyRig.h"

namespace fl {
namespace {

// Reports the hover once a frame from its own update, as the gameplay manager does.
class Hoverer : public Component {
  public:
    Ref<CapturedEnvironment> Place;
    bool Hovering = false;

  protected:
    void Update() override {
        if (Hovering && Place) Place->SetCanMoveVisual();
    }
};

TEST(CapturedEnvironmentTest, TheHighlightShowsExactlyWhileTheDragHovers) {
    test::EconomyRig rig;
    CapturedEnvironment* place = BattleTemplates::MakeCapturedPlace(nullptr);
    auto* hoverer = GameObject::Create("Manager")->AddComponent<Hoverer>();
    hoverer->Place = place;
    GameObject* hover = place->HoverObject();
    ASSERT_NE(hover, nullptr);
    rig.Step(0.1f);
    EXPECT_FALSE(hover->ActiveSelf());

    hoverer->Hovering = true;
    // A single frame instead of a longer step, so that a highlight coming even one frame late
    // would fail.
    rig.GetEngine().Frame(1.0f / 60.0f);
    EXPECT_TRUE(hover->ActiveSelf()) << "in the same frame";
    rig.Step(0.5f);
    EXPECT_TRUE(hover->ActiveSelf());
    hoverer->Hovering = false;
    // Nothing tells the place that the hover has ended; the absence of the call in this frame must
    // be enough.
    rig.GetEngine().Frame(1.0f / 60.0f);
    EXPECT_FALSE(hover->ActiveSelf()) << "off in the first frame without a hover";
}

TEST(CapturedEnvironmentTest, APlaceWithoutALimitThatTheDragCanFind) {
    test::EconomyRig rig;
    CapturedEnvironment* place = BattleTemplates::MakeCapturedPlace(nullptr);
    EXPECT_EQ(place->CanReceiveUnitsCount(), 1000);
    EXPECT_EQ(place->gameObject()->Layer(), Layers::NameToLayer("Environment"));
    ASSERT_TRUE(place->SnappingPoint());
    EXPECT_TRUE(place->SnappingPoint()->transform().IsChildOf(place->transform()));
    EXPECT_TRUE(place->ReceiveUnitType().empty());
    place->ReceiveUnits({}, glm::vec3(0.0f), 0.0f);  // nobody to move: nothing happens
}

}  // namespace
}  // namespace fl
