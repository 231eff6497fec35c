#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/TypeName.h"
#include "engine/input/TouchInput.h"
#include "engine/nav/BatchedEvents.h"
#include "engine/nav/Pathfinder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace fl {
namespace {

TEST(FrameOrder, EveryEngineSystemHasItsPlaceInTheTable) {
    const std::vector<FramePlace> places = {
        FramePlaceOf<WindowSystem>(),  FramePlaceOf<TouchInput>(), FramePlaceOf<PhysicsWorld>(),
        FramePlaceOf<BatchedEvents>(), FramePlaceOf<Pathfinder>(), FramePlaceOf<TweenSystem>(),
        FramePlaceOf<RenderSystem>(),  FramePlaceOf<UiSystem>(),
    };
    const std::vector<FramePlace> table = {
        FramePlace::Window, FramePlace::TouchInput, FramePlace::Physics, FramePlace::BatchedUpdates,
        FramePlace::Crowd,  FramePlace::Tweens,     FramePlace::Render,  FramePlace::Ui,
    };
    EXPECT_EQ(places, table);
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(table[i - 1], table[i]);
    EXPECT_LT(table.back(), FramePlace::Unlisted);
}

// Records the hooks it runs in one shared list, by name.
struct Probe : System {
    Probe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void AfterUpdate() override { log_->push_back(name_); }
    std::vector<std::string>* log_;
    std::string name_;
};
// A probe that sits among the crowd systems.
struct CrowdProbe : Probe {
    static constexpr FramePlace kFramePlace = FramePlace::Crowd;
    using Probe::Probe;
};

std::vector<std::string> Names(const Engine& engine) {
    std::vector<std::string> names;
    for (System* s : engine.Systems()) {
        const System& system = *s;
        if (auto* probe = dynamic_cast<const Probe*>(&system))
            names.push_back(probe->name_);
        else
            names.push_back(TypeName(typeid(system)));
    }
    return names;
}

TEST(FrameOrder, SystemsRunInTheirPlaceWhicheverWasAddedFirst) {
    Engine engine;
    std::vector<std::string> log;
    engine.AddSystem<Probe>(&log, "first unlisted");
    engine.AddSystem<UiSystem>();
    engine.AddSystem<TweenSystem>(engine);
    engine.AddSystem<CrowdProbe>(&log, "crowd probe");
    engine.AddSystem<Pathfinder>();
    engine.AddSystem<Probe>(&log, "second unlisted");
    engine.AddSystem<BatchedEvents>();
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<TouchInput>();
    // One place's systems keep the order they were added in: the probe came before the pathfinder.
    EXPECT_EQ(Names(engine), (std::vector<std::string>{"TouchInput", "PhysicsWorld", "BatchedEvents",
                                                       "crowd probe", "Pathfinder", "TweenSystem", "UiSystem",
                                                       "first unlisted", "second unlisted"}));
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"crowd probe", "first unlisted", "second unlisted"}));
}

// Makes the tween system on first use from inside its own hook, as the game's code does.
struct FirstUse : Probe {
    using Probe::Probe;
    void AfterUpdate() override {
        Probe::AfterUpdate();
        TweenSystem::Current();
    }
};

TEST(FrameOrder, ASystemMadeDuringAHookTakesItsPlaceAndTheWalkGoesOn) {
    Engine engine;
    std::vector<std::string> log;
    engine.AddSystem<FirstUse>(&log, "maker");
    engine.AddSystem<Probe>(&log, "after");
    engine.Frame(1.0f / 60.0f);
    // The new system went in front of the running one; neither runs twice nor is one skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"maker", "after"}));
    EXPECT_EQ(Names(engine), (std::vector<std::string>{"TweenSystem", "maker", "after"}));
    log.clear();
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"maker", "after"}));
}

}  // namespace
}  // namespace fl
