/*
 * Loads and unloads scenes through the scene manager and checks what is left afterwards: which
 * scenes can be found, which root objects they hold and which objects were destroyed. Requests
 * return an operation object, and their effects are checked after enough frames have run. The
 * fixture registers builders for two levels, each of which creates one object whose component logs
 * its own destruction, so the log shows which scene was torn down and how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

class Marker : public Component {
  public:
    explicit Marker(std::vector<std::string>* log) : log_(log) {}

  protected:
    // Reads the scene's name through the game object, so the scene must still be reachable while
    // its objects are being destroyed.
    void OnDestroy() override { log_->push_back("destroyed " + gameObject()->GetScene()->Name()); }

  private:
    std::vector<std::string>* log_;
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose teardown still writes to it
    Engine engine;

    void SetUp() override {
        for (const char* name : {"Level1", "Level2"}) {
            // The builder runs when the scene is loaded, not here. Capturing the name pointer is
            // sound because it points to a string literal.
            engine.Scenes().RegisterScene(name, [this, name](Scene&) {
                GameObject::Create(std::string(name) + "-map")->AddComponent<Marker>(&log);
                return true;
            });
        }
    }
};

// The level flow waits for both the unload of the old scene and the load of the new one; whichever
// finishes last must see the new scene loaded and the old one gone.
struct Order {
    // Frames given to each operation, and the order of completion that follows from them.
    int loadFrames;
    int unloadFrames;
    std::vector<std::string> completions;
};

class SceneOrder : public SceneFixture, public ::testing::WithParamInterface<Order> {};

TEST_P(SceneOrder, LoadAndUnloadCompleteInEitherOrder) {
    auto first = engine.Scenes().LoadSceneAsync("Level1");
    ASSERT_TRUE(first);
    engine.RunFrames(3);
    ASSERT_TRUE(first->IsDone());
    ASSERT_NE(engine.Scenes().GetSceneByName("Level1"), nullptr);

    // Set after the first load has finished, so the parameters shape only the two operations that
    // compete.
    engine.Scenes().SetOperationFrames(GetParam().loadFrames, GetParam().unloadFrames);
    std::vector<std::string> completions;
    auto unload = engine.Scenes().UnloadSceneAsync("Level1");
    auto load = engine.Scenes().LoadSceneAsync("Level2");
    ASSERT_TRUE(unload && load);
    // Both callbacks are attached before the next frame runs, and the local vector they write to
    // outlives the frames below.
    unload->OnCompleted([&](AsyncOperation&) { completions.push_back("unload"); });
    load->OnCompleted([&](AsyncOperation&) { completions.push_back("load"); });
    EXPECT_FALSE(unload->IsDone()) << "completion must arrive in a later frame";
    // Five frames cover the longer of the two operations, which takes 3.
    engine.RunFrames(5);

    EXPECT_EQ(completions, GetParam().completions);
    EXPECT_EQ(engine.Scenes().GetSceneByName("Level1"), nullptr);
    ASSERT_NE(engine.Scenes().GetSceneByName("Level2"), nullptr);
    // Exactly one entry: the old level's marker died once and the new level's marker is still
    // alive.
    EXPECT_EQ(log, std::vector<std::string>{"destroyed Level1"});
    EXPECT_EQ(engine.Scenes().RootObjects(*engine.Scenes().GetSceneByName("Level2")).size(), 1u);
}

// Load in 1 frame and unload in 3 completes the load first; swapping the numbers swaps the order.
INSTANTIATE_TEST_SUITE_P(Core, SceneOrder,
                         ::testing::Values(Order{1, 3, {"load", "unload"}}, Order{3, 1, {"unload", "load"}}));

TEST_F(SceneFixture, PersistentObjectsSurviveTheirSceneAndUnknownScenesAreErrors) {
    engine.Scenes().RegisterScene("Level3", [](Scene&) {
        GameObject* keeper = GameObject::Create("keeper");
        GameObject::Create("child", keeper);
        Engine::Current().Scenes().MarkPersistent(keeper);
        return true;
    });
    engine.Scenes().LoadSceneAsync("Level3");
    engine.RunFrames(3);
    engine.Scenes().UnloadSceneAsync("Level3");
    engine.RunFrames(3);
    // A persistent object ends up among the main scene's roots. Only the keeper was marked, yet
    // its child survives with it and stays attached.
    auto roots = engine.Scenes().RootObjects(engine.Scenes().MainScene());
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Name(), "keeper");
    EXPECT_EQ(roots[0]->transform().ChildCount(), 1);

    test::LogCapture logs;
    EXPECT_EQ(engine.Scenes().LoadSceneAsync("Nowhere"), nullptr);
    // Level3 was registered but is no longer loaded, so unloading it again is refused like an
    // unknown name: null and one logged error.
    EXPECT_EQ(engine.Scenes().UnloadSceneAsync("Level3"), nullptr);
    EXPECT_EQ(logs.Count(Log::Level::Error), 2u);
}

TEST_F(SceneFixture, ReloadingTheSameSceneReplacesIt) {
    engine.Scenes().LoadSceneAsync("Level1");
    engine.RunFrames(3);
    engine.Scenes().UnloadSceneAsync("Level1");
    // Requested with no frame in between, so the old and the new copy share a name while both
    // operations are pending. The unload must take the old one and leave the new one to be found
    // by name.
    engine.Scenes().LoadSceneAsync("Level1");
    engine.RunFrames(4);
    EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 2u);  // main + the new copy
    EXPECT_EQ(log, std::vector<std::string>{"destroyed Level1"});
    EXPECT_EQ(engine.Scenes().RootObjects(*engine.Scenes().GetSceneByName("Level1")).size(), 1u);
}

}  // namespace
}  // namespace fl
