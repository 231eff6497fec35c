/*
 * Drives the engine frame by frame with chosen time steps and checks what coroutines, delayed
 * calls, fixed updates, the object pool and the random generator have done by then. Routines
 * report into a vector or counter owned by the test, so their progress can be read between frames.
 * The timing expectations are plain arithmetic: frames times step times time scale, compared with
 * the wait. Tests that create game objects build their Engine first, and whatever a routine holds
 * by reference must outlive its last resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace fl {
namespace {

class Host : public Component {};

// Passes one wait of each kind in turn and pushes a word after each, so the last entry tells which
// wait ended most recently.
Routine Steps(std::vector<std::string>& out) {
    out.push_back("start");
    co_await NextFrame{};
    out.push_back("frame");
    co_await Seconds{0.1f};
    out.push_back("seconds");
    co_await RealSeconds{0.05f};
    out.push_back("real");
}

Routine Child(std::vector<std::string>& out) {
    out.push_back("child");
    co_await NextFrame{};
    out.push_back("child done");
}

Routine Parent(std::vector<std::string>& out) {
    out.push_back("parent");
    // Suspends the parent until the child has finished, including the child's own waits.
    co_await Child(out);
    out.push_back("parent done");
}

// Counts once when started and once per resume, so 3 frames give 1 + 3 = 4. The loop has no exit:
// it ends only by being stopped from outside.
Routine Forever(int& ticks) {
    while (true) {
        ++ticks;
        co_await NextFrame{};
    }
}

struct RoutineFixture : ::testing::Test {
    // Declared first because members are built in declaration order and the initialisers below
    // create an object and a component.
    Engine engine;
    GameObject* go = GameObject::Create("host");
    Host* host = go->AddComponent<Host>();
};

TEST_F(RoutineFixture, WaitsFramesGameAndRealTime) {
    std::vector<std::string> out;
    host->StartRoutine(Steps(out));
    EXPECT_EQ(out, (std::vector<std::string>{"start"})) << "runs at once up to its first wait";
    engine.Frame(0.01f);
    EXPECT_EQ(out.back(), "frame");
    Time::SetTimeScale(0.5f);
    engine.RunFrames(10, 0.01f);  // 0.05 s of game time
    EXPECT_EQ(out.back(), "frame") << "game time runs at half speed";
    // With the 10 frames before, 21 x 0.01 x 0.5 = 0.105 s of game time, just past the 0.1 s wait.
    // Twenty frames would land on the limit, where float rounding decides.
    engine.RunFrames(11, 0.01f);
    EXPECT_EQ(out.back(), "seconds");
    Time::SetTimeScale(0.0f);
    engine.RunFrames(6, 0.01f);
    EXPECT_EQ(out.back(), "real") << "real-time waits ignore the time scale";
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
}

TEST_F(RoutineFixture, AwaitedChildRunsToItsEndFirst) {
    std::vector<std::string> out;
    host->StartRoutine(Parent(out));
    // One frame is enough for both: the child's wait ends and the parent resumes within the same
    // frame.
    engine.Frame(0.01f);
    EXPECT_EQ(out, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
}

TEST_F(RoutineFixture, StopWhenOwnerIsDisabledDeactivatedOrDestroyed) {
    struct Case {
        const char* what;
        std::function<void(Host&)> stop;
    };
    for (const Case& c : {Case{"disabled", [](Host& h) { h.SetEnabled(false); }},
                          Case{"deactivated", [](Host& h) { h.gameObject()->SetActive(false); }},
                          Case{"destroyed", [](Host& h) { GameObject::Destroy(h.gameObject()); }}}) {
        Host* h = GameObject::Create(c.what)->AddComponent<Host>();
        int ticks = 0;
        h->StartRoutine(Forever(ticks));
        engine.RunFrames(3);
        EXPECT_EQ(ticks, 4) << c.what;
        c.stop(*h);
        engine.RunFrames(3);
        // The bound leaves room for one tick after the stop; a routine still alive would have
        // reached 4 + 3 = 7.
        EXPECT_LE(ticks, 5) << c.what << ": the routine kept running";
        // After destruction h no longer points to a live component, so only the other two cases
        // may touch it again.
        if (std::string(c.what) != "destroyed") {
            h->SetEnabled(true);
            h->gameObject()->SetActive(true);
            engine.RunFrames(3);
            EXPECT_LE(ticks, 5) << c.what << ": re-enabling must not resume a stopped routine";
        }
    }
}

TEST_F(RoutineFixture, StopRoutineByIdAndFromInsideItself) {
    int ticks = 0;
    RoutineId id = host->StartRoutine(Forever(ticks));
    engine.RunFrames(2);
    host->StopRoutine(id);
    engine.RunFrames(2);
    // One tick at the start and two from the first frames; the two frames after the stop add
    // nothing.
    EXPECT_EQ(ticks, 3);

    bool after = false;
    // Host and flag come in as parameters, which the coroutine frame keeps. Captures would live in
    // the lambda object and tie the routine to its lifetime.
    auto selfStopping = [](Host* h, bool& afterFlag) -> Routine {
        co_await NextFrame{};
        h->StopAllRoutines();  // must not destroy the frame it is running in
        co_await NextFrame{};
        afterFlag = true;
    };
    host->StartRoutine(selfStopping(host, after));
    engine.RunFrames(3);
    EXPECT_FALSE(after);
}

TEST_F(RoutineFixture, InvokeRunsOnceAfterTheDelayUnlessCancelled) {
    int fired = 0, cancelled = 0;
    host->Invoke("DestroyObject", 0.5f, [&] { ++fired; });
    host->Invoke("ShowCurrentTutorial", 0.5f, [&] { ++cancelled; });
    EXPECT_TRUE(host->IsInvoking("DestroyObject"));
    engine.RunFrames(20, 0.02f);  // 0.4 s
    EXPECT_EQ(fired, 0);
    host->CancelInvoke("ShowCurrentTutorial");
    EXPECT_FALSE(host->IsInvoking("ShowCurrentTutorial"));
    // The total is now 30 x 0.02 = 0.6 s, past both 0.5 s delays, so a failed cancel would show
    // here.
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(host->IsInvoking("DestroyObject"));

    // An invocation dies with its owner.
    Host* doomed = GameObject::Create("doomed")->AddComponent<Host>();
    doomed->Invoke("Later", 0.1f, [&] { ++fired; });
    GameObject::Destroy(doomed->gameObject());
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(fired, 1);
}

TEST(Time, FixedStepsFollowGameTime) {
    Engine engine;
    struct Counter : Component {
        int fixed = 0;
        float fixedDelta = 0;
        void FixedUpdate() override {
            ++fixed;
            // Read inside a fixed update, the delta is the fixed step and not the 1/60 s of the
            // frame.
            fixedDelta = Time::DeltaTime();
        }
    };
    Counter* c = GameObject::Create("c")->AddComponent<Counter>();
    engine.Frame(0.0f);  // Start runs
    engine.RunFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(c->fixed, 50) << "one second of game time is fifty 0.02 s steps";
    EXPECT_FLOAT_EQ(c->fixedDelta, 0.02f);
    Time::SetTimeScale(0.0f);
    // Adds 30/60 = 0.5 s to the unscaled clock alone, hence 1.5 s against 1.0 s below.
    engine.RunFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(c->fixed, 50);
    EXPECT_NEAR(Time::UnscaledTime(), 1.5f, 1e-4);
    EXPECT_NEAR(Time::GameTime(), 1.0f, 1e-4);
}

TEST(ObjectPool, ReusesReleasedObjects) {
    Engine engine;
    int made = 0;
    ObjectPool pool([&] {
        ++made;
        return GameObject::Create("piece");
    });
    GameObject* a = pool.Get();
    pool.Release(a);
    pool.Release(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool.FreeCount(), 1u) << "a double release must not hand the object out twice";
    EXPECT_EQ(pool.Get(), a);
    EXPECT_TRUE(a->ActiveSelf());
    // The only free object is already out again, so the pool has to call its factory a second
    // time.
    GameObject* b = pool.Get();
    EXPECT_NE(a, b);
    EXPECT_EQ(made, 2);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<int> x, y, z;
    for (int i = 0; i < 20; ++i) {
        x.push_back(a.Range(0, 1000));
        y.push_back(b.Range(0, 1000));
        z.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(x, y);
    EXPECT_NE(x, z);
    EXPECT_EQ(a.Range(5, 5), 5);
    float f = a.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
}

}  // namespace
}  // namespace fl
