/*
 * Runs an animator over a small three-state controller and checks its parameters, transitions,
 * clip events and the pose it gives an arm. Most tests set parameters on a rig and call Advance
 * directly with chosen times, then read the state, the arm's transform or a log of fired events.
 * One test goes through the engine's frame loop instead, to cover time scaling. The timings depend
 * on the clip lengths and event times in the shared controller, so changing those means
 * recalculating the numbers in the tests.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Core.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/Animator.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

using Mode = AnimatorCondition::Mode;

// Records the events of the animator on its object, with the state time they fired at.
class EventLog : public Component, public AnimationEventReceiver {
  public:
    // State time runs on across loops instead of wrapping, so a looping clip's events are logged
    // at ever later times.
    void OnAnimationEvent(const std::string& name) override {
        events.push_back({name, GetComponent<Animator>()->StateTime()});
    }
    struct Entry {
        std::string name;
        float at;
    };
    std::vector<Entry> events;
    size_t Count(const std::string& name) const {
        size_t n = 0;
        for (auto& e : events)
            n += e.name == name;
        return n;
    }
};

// Builds the controller the rig uses: Idle and Walk switch on Speed, and Attack can interrupt from
// any state, then returns to Idle by itself.
std::shared_ptr<AnimatorController> MakeController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Speed", AnimatorParameterType::Float);
    c->AddParameter("WorkType", AnimatorParameterType::Int, 2);
    c->AddParameter("Armed", AnimatorParameterType::Bool);
    c->AddParameter("Attack", AnimatorParameterType::Trigger);
    // The clips below reach this part as pose[0]. "Missing" matches no object in the rig, so an
    // unresolved part is present in each test that uses it.
    c->AddPart("Arm");
    c->AddPart("Missing");
    AnimationClip idle{"Idle", 1.0f, true, {{0.0f, "IdleStart"}}, nullptr};
    // Phase is the fraction of the clip played, so 0.125 s into this 0.5 s clip is 0.25 and turns
    // the arm 22.5 degrees.
    AnimationClip walk{"Walk", 0.5f, true, {{0.25f, "Step"}}, [](float phase, const Animator&, Pose& pose) {
                           pose[0].rotation = glm::angleAxis(glm::radians(90.0f * phase), glm::vec3(1, 0, 0));
                       }};
    AnimationClip attack{
        "Attack", 0.8f, false, {{0.4f, "Hit"}, {0.8f, "AttackEnd"}}, [](float, const Animator&, Pose& pose) {
            pose[0].offset = {0, 1, 0};
        }};
    c->AddState({"Idle", idle});
    c->AddState({"Walk", walk});
    c->AddState({"Attack", attack});
    // The last two values are the exit time and the cross-fade in seconds. An exit time of -1 lets
    // the conditions alone decide, without waiting for the clip.
    c->AddTransition({"Idle", "Walk", {{"Speed", Mode::Greater, 0.5f}}, -1, 0});
    c->AddTransition({"Walk", "Idle", {{"Speed", Mode::Less, 0.5f}}, -1, 0});
    // An empty source means any state, Attack itself included. Both conditions must hold, so a
    // trigger without Armed does nothing yet.
    c->AddTransition({"", "Attack", {{"Attack", Mode::If, 0}, {"Armed", Mode::If, 0}}, -1, 0.2f});
    // Exit time is a fraction of the clip: 1 means the end of the 0.8 s attack, not one second.
    c->AddTransition({"Attack", "Idle", {}, 1.0f, 0});
    return c;
}

struct Rig {
    // Declared first so that the engine exists before the objects are created and outlives the
    // rig's other members. The arm sits two levels down, so finding it by name has to search below
    // the direct children.
    Engine engine;
    GameObject* root = GameObject::Create("Unit");
    GameObject* arm = GameObject::Create("Arm", GameObject::Create("Body", root));
    Animator* animator = nullptr;
    EventLog* log = nullptr;
    Rig() {
        // This is the rest position that clip offsets are added to, hence the 0.8 in the later
        // height checks.
        arm->transform().SetLocalPosition({0.3f, 0.8f, 0});
        animator = root->AddComponent<Animator>();
        log = root->AddComponent<EventLog>();
        animator->SetController(MakeController());
    }
    // The small margin absorbs rounding: ten additions of 0.01 can land just under 0.1, which
    // would otherwise run an eleventh frame.
    void Step(float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - 1e-5f; t += dt)
            animator->Advance(dt);
    }
};

TEST(Animator, ParametersByNameAndByHash) {
    Rig rig;
    Animator& a = *rig.animator;
    EXPECT_EQ(a.GetInteger("WorkType"), 2) << "declared default";
    a.SetFloat("Speed", 0.75f);
    a.SetInteger(Animator::StringToHash("WorkType"), 5);
    a.SetBool("Armed", true);
    a.SetTrigger("Attack");
    EXPECT_FLOAT_EQ(a.GetFloat(Animator::StringToHash("Speed")), 0.75f);
    EXPECT_EQ(a.GetInteger("WorkType"), 5);
    EXPECT_TRUE(a.GetBool("Armed"));
    // A trigger can be read like a bool, and reading it doesn't use it up.
    EXPECT_TRUE(a.GetBool("Attack"));
    a.ResetTrigger("Attack");
    EXPECT_FALSE(a.GetBool("Attack"));
    // The second string is put together at run time, so equal hashes show that the text counts and
    // not the pointer.
    EXPECT_EQ(Animator::StringToHash("Speed"), Animator::StringToHash(std::string("Sp") + "eed"));
    EXPECT_NE(Animator::StringToHash("Speed"), Animator::StringToHash("speed"));
}

TEST(Animator, MissingOrMistypedParametersChangeNothingAndWarn) {
    Rig rig;
    Animator& a = *rig.animator;
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // A setter must match the declared type exactly. Even a trigger set as a bool is refused,
    // although GetBool can read one.
    const Case cases[] = {
        {"unknown float", [&] { a.SetFloat("Nope", 1); }},
        {"bool set as float", [&] { a.SetFloat("Armed", 1); }},
        {"float set as trigger", [&] { a.SetTrigger("Speed"); }},
        {"trigger set as bool", [&] { a.SetBool("Attack", true); }},
        {"int set as bool", [&] { a.SetBool("WorkType", true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LogCapture log;
        c.call();
        EXPECT_EQ(log.Count(Log::Level::Warning), 1u);
    }
    EXPECT_FALSE(a.GetBool("Armed"));
    EXPECT_FALSE(a.GetBool("Attack"));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0);
    EXPECT_EQ(a.GetInteger("WorkType"), 2);
    EXPECT_FALSE(a.HasParameter("Nope"));

    a.SetLogWarnings(false);
    test::LogCapture quiet;
    a.SetFloat("Nope", 1);
    EXPECT_EQ(quiet.Lines().size(), 0u);
}

TEST(Animator, TriggerWaitsUntilATransitionUsesIt) {
    Rig rig;
    Animator& a = *rig.animator;
    a.SetTrigger("Attack");
    rig.Step(0.1f);
    EXPECT_TRUE(a.IsInState("Idle")) << "the attack also needs Armed";
    EXPECT_TRUE(a.GetBool("Attack")) << "an unused trigger stays set";

    a.SetBool("Armed", true);
    a.Advance(0.01f);
    EXPECT_TRUE(a.IsInState("Attack"));
    EXPECT_FALSE(a.GetBool("Attack")) << "the transition used the trigger up";

    // The any-state transition is still considered during the attack and Armed is still set; only
    // the spent trigger prevents a restart.
    rig.Step(0.3f);
    EXPECT_TRUE(a.IsInState("Attack")) << "one trigger, one attack: no restart while it plays";
    EXPECT_GT(a.StateTime(), 0.25f);
    // About 0.9 s after entry the 0.8 s clip is over, so the transition without conditions has
    // fired.
    rig.Step(0.6f);
    EXPECT_TRUE(a.IsInState("Idle")) << "the attack returns to idle at its end";
}

TEST(Animator, LoopingEventsFireOncePerLoopAtTheirTime) {
    Rig rig;
    Animator& a = *rig.animator;
    a.SetFloat("Speed", 1);
    a.Advance(0.01f);
    ASSERT_TRUE(a.IsInState("Walk"));
    // Drops what was logged before the walk, since the loop below checks the time of every entry.
    rig.log->events.clear();
    rig.Step(2.0f);  // four passes of a 0.5 s clip
    ASSERT_EQ(rig.log->Count("Step"), 4u);
    // Expects 0.25, 0.75, 1.25 and 1.75 s; the tolerance is just over one 0.01 s frame, as an
    // event is noticed by the frame that passes it.
    for (size_t i = 0; i < rig.log->events.size(); ++i)
        EXPECT_NEAR(rig.log->events[i].at, 0.25f + 0.5f * static_cast<float>(i), 0.011f);

    rig.log->events.clear();
    a.Advance(1.0f);  // one long frame still passes the event once per loop
    EXPECT_EQ(rig.log->Count("Step"), 2u);
}

TEST(Animator, APoseIntervalPosesEveryOtherFrameWhileTimeAndEventsKeepStep) {
    Rig rig;
    Animator& a = *rig.animator;
    a.SetPoseInterval(2);
    a.SetFloat("Speed", 1);
    a.Advance(0.01f);  // posed
    ASSERT_TRUE(a.IsInState("Walk"));
    rig.log->events.clear();
    const glm::quat posed = rig.arm->transform().LocalRotation();
    a.Advance(0.05f);  // not posed
    // For unit quaternions a dot product of 1 means the same rotation, so the skipped frame left
    // the arm alone.
    EXPECT_NEAR(glm::dot(rig.arm->transform().LocalRotation(), posed), 1.0f, 1e-6f);
    a.Advance(0.05f);  // posed again, with the time of both frames
    const float angle = glm::degrees(glm::angle(rig.arm->transform().LocalRotation()));
    // The angle must match the full state time: at 0.1 s it would be 18 degrees. Losing the
    // skipped frame's 0.05 s would leave it 9 degrees behind, far outside the tolerance.
    EXPECT_NEAR(angle, 90.0f * (a.StateTime() / 0.5f), 0.5f);
    rig.Step(2.0f);
    EXPECT_EQ(rig.log->Count("Step"), 4u) << "events fire on every frame's time";
}

TEST(Animator, ClipEventsFireOnEntryAndOnceInAClipThatDoesNotLoop) {
    Rig rig;
    Animator& a = *rig.animator;
    a.Advance(0.01f);
    EXPECT_EQ(rig.log->Count("IdleStart"), 1u) << "an event at 0 fires as the state starts";
    a.SetBool("Armed", true);
    a.SetTrigger("Attack");
    a.Advance(0.01f);
    ASSERT_TRUE(a.IsInState("Attack"));
    a.SetBool("Armed", false);
    // The frame that enters a state already counts towards it, so this lands at about 0.4 s, right
    // on the time of "Hit". The event is expected only from the next frame, which goes clearly
    // past it.
    a.Advance(0.39f);
    EXPECT_EQ(rig.log->Count("Hit"), 0u) << "not before its time";
    a.Advance(0.02f);
    EXPECT_EQ(rig.log->Count("Hit"), 1u);
    a.Advance(0.5f);  // past the end; the event at the very end counts too
    EXPECT_EQ(rig.log->Count("Hit"), 1u);
    // The clip's end is also when the return to Idle falls due, so the last event must not be lost
    // to that transition.
    EXPECT_EQ(rig.log->Count("AttackEnd"), 1u);
}

TEST(Animator, PosesPartsFromTheirRestPoseAndCrossFades) {
    Rig rig;
    Animator& a = *rig.animator;
    Transform& arm = rig.arm->transform();
    a.SetFloat("Speed", 1);
    // The transition is taken first and the whole 0.125 s then goes to the walk, not to Idle.
    a.Advance(0.125f);  // a quarter of the walk: 22.5° about X
    EXPECT_EQ(arm.LocalPosition(), glm::vec3(0.3f, 0.8f, 0));
    EXPECT_NEAR(glm::degrees(glm::angle(arm.LocalRotation())), 22.5f, 0.1f);

    a.SetBool("Armed", true);
    a.SetTrigger("Attack");
    a.Advance(0.1f);  // half of the 0.2 s cross-fade into the attack's lifted arm
    // Half the fade gives half of the attack's one-unit lift on top of the rest height: 0.8 + 0.5
    // = 1.3.
    EXPECT_NEAR(arm.LocalPosition().y, 0.8f + 0.5f, 1e-4f);
    a.Advance(0.1f);
    EXPECT_NEAR(arm.LocalPosition().y, 0.8f + 1.0f, 1e-4f);
    // The attack sets no rotation, so once the fade is complete the arm is back at its rest
    // rotation and nothing of the walk remains.
    EXPECT_NEAR(glm::angle(arm.LocalRotation()), 0.0f, 1e-3f);
}

TEST(Animator, RunsInTheFrameLoopWithScaledTime) {
    Rig rig;
    rig.animator->SetFloat("Speed", 1);
    // Sixty frames make one second, or two passes of the walk, with "Step" at 0.25 and 0.75 s.
    rig.engine.RunFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(rig.log->Count("Step"), 2u);
    Time::SetTimeScale(0);
    rig.engine.RunFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(rig.log->Count("Step"), 2u) << "a paused game pauses its animations";
}

// Swaps its animator's controller away in the middle of an event.
class ControllerSwapper : public Component, public AnimationEventReceiver {
  public:
    // Runs from inside Advance, so the animator has to cope with its controller and current state
    // vanishing before that call has finished.
    void OnAnimationEvent(const std::string&) override { GetComponent<Animator>()->SetController(nullptr); }
};

TEST(Animator, ReceiverMayDropTheControllerWhileAnEventFires) {
    Rig rig;
    rig.root->AddComponent<ControllerSwapper>();
    rig.animator->SetFloat("Speed", 1);
    rig.Step(0.5f);  // the walk's step event fires and the controller goes
    EXPECT_EQ(rig.animator->Controller(), nullptr);
    EXPECT_EQ(rig.animator->CurrentStateName(), "");
    rig.Step(0.5f);  // and later frames do nothing
}

TEST(AnimatorController, RefusesTransitionsToMissingStates) {
    test::LogCapture log;
    AnimatorController c;
    c.AddState({"Idle", {}});
    EXPECT_FALSE(c.AddTransition({"Idle", "Fly", {}, 1, 0}));
    EXPECT_FALSE(c.AddTransition({"Swim", "Idle", {}, 1, 0}));
    // An empty source is accepted because it stands for any state, not for a state that is
    // missing.
    EXPECT_TRUE(c.AddTransition({"", "Idle", {}, -1, 0}));
    EXPECT_EQ(c.Transitions().size(), 1u);
    // With neither conditions nor an exit time the transition would have nothing to wait for, so
    // -1 is stored as 1 here.
    EXPECT_FLOAT_EQ(c.Transitions()[0].exitTime, 1.0f) << "a bare transition waits for the clip's end";
    EXPECT_EQ(log.Count(Log::Level::Error), 2u);
}

}  // namespace
}  // namespace fl
