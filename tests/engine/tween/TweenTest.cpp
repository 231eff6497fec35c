/*
 * Steps a real engine by hand and checks what tweens write to transforms, captured values and a
 * journal of callbacks. A test starts a tween through the Tweens functions, advances time, then
 * compares the result with worked-out numbers, using linear easing where a midpoint matters.
 * Quarter-second frames add up exactly in binary, so those results can be compared tightly, while
 * frames of 1/60 s carry rounding and get a tolerance or a check well past the end. Setters and
 * callbacks capture test locals by reference, so no frame may run for a live tween once those
 * locals are gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TweenFixture.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

using test::TweenFixture;
using Tween = TweenFixture;

// Turns the forward axis +Z by the rotation and measures its heading in the XZ plane. atan2
// answers between -180 and 180, so a yaw of 225 reads as -135 and callers must expect the wrapped
// number.
float YawDegrees(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(Tween, MoveIsHalfwayAtMidTimeAndFinishesOnTheTarget) {
    int completes = 0;
    TweenHandle h = Tweens::Move(mover->transform(), {10, 0, -4}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completes;
    });
    // Thirty frames of 1/60 s make half a second only up to rounding, hence the tolerance on the
    // midpoint.
    Frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(Position().z, -2.0f, 1e-3f);
    EXPECT_TRUE(h.IsPlaying());
    // Seventy frames in all, about 1.17 s, run past the one-second duration. The end is therefore
    // compared exactly: the last write has to be the target itself, not a value close to it.
    Frames(40, 1.0f / 60.0f);
    EXPECT_EQ(Position(), glm::vec3(10, 0, -4));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());  // killed once done
}

TEST_F(Tween, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    struct Case {
        float timeScale;
        bool unscaled;
        float expectedX;
    };
    // Half a second of real time passes in each case. At scale 0.5 that is 0.25 s of game time, so
    // a game-time tween reaches 2.5 of 10, while one on real time reaches 5 even at scale 0.
    for (const Case c : {Case{1, false, 5}, Case{0.5f, false, 2.5f}, Case{0, false, 0}, Case{0, true, 5},
                         Case{0.5f, true, 5}}) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.timeScale << (c.unscaled ? " real time" : " game time"));
        mover->transform().SetPosition({0, 0, 0});
        Time::SetTimeScale(c.timeScale);
        Tweens::Move(mover->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(c.unscaled);
        Frames(30, 1.0f / 60.0f);
        EXPECT_NEAR(Position().x, c.expectedX, 1e-3f);
        // The tween is only halfway here. Left running, it would go on writing to the same
        // transform during the next case.
        Tweens::Kill(mover->transform());
    }
}

TEST_F(Tween, DelayWaitsAndTheStartValueIsReadWhenThePlayBegins) {
    int starts = 0;
    Tweens::MoveX(mover->transform(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        ++starts;
    });
    Play(0.25f);
    mover->transform().SetPosition({4, 1, 0});  // moved by someone else during the delay
    // This quarter uses up the 0.5 s delay exactly. OnStart runs and the start x is read as 4, but
    // no play time has passed yet, so the position is still the one set by hand.
    Play(0.25f);
    EXPECT_EQ(Position(), glm::vec3(4, 1, 0));
    EXPECT_EQ(starts, 1);
    // Half of the way from 4 to 10 is 4 + 6 * 0.5 = 7. A start value read when the tween was
    // created would give 5 instead.
    Play(0.5f);
    EXPECT_FLOAT_EQ(Position().x, 7.0f);  // halfway from 4, not from 0
    EXPECT_FLOAT_EQ(Position().y, 1.0f);  // one axis alone
    Play(1.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(Tween, LoopTypesAfterSeveralSteps) {
    struct Case {
        LoopType type;
        float at1_25, at2_25, atEnd;
    };
    // Three one-second loops from 0 to 1. At 1.25 s the second loop is a quarter done: Restart
    // shows 0.25, Yoyo is on its way back at 0.75, and Incremental adds the finished loop for
    // 1.25. Yoyo ends on 1 because its third loop runs forward again; an even count would end it
    // on 0.
    for (const Case c :
         {Case{LoopType::Restart, 0.25f, 0.25f, 1.0f}, Case{LoopType::Yoyo, 0.75f, 0.25f, 1.0f},
          Case{LoopType::Incremental, 1.25f, 2.25f, 3.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float value = 0;
        int steps = 0;
        int completes = 0;
        TweenHandle h = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetLoops(3, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completes; });
        Play(1.25f);
        EXPECT_FLOAT_EQ(value, c.at1_25);
        EXPECT_EQ(h.CompletedLoops(), 1);
        Play(1.0f);
        EXPECT_FLOAT_EQ(value, c.at2_25);
        // Brings the total to 4.25 s, past the 3 s of all loops, so overshoot must not add a
        // fourth step or a second completion.
        Play(2.0f);
        EXPECT_FLOAT_EQ(value, c.atEnd);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(Tween, EndlessLoopsKeepRunningAndCountEveryStep) {
    float value = 0;
    int steps = 0;
    bool completed = false;
    TweenHandle h = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1)
                        .OnStepComplete([&] { ++steps; })
                        .OnComplete([&] { completed = true; });
    // An eighth of a second is exact in binary, so 800 frames give exactly 100 s, and loops of 0.5
    // s give exactly 200 steps with no rounding at the loop edges.
    Frames(800, 0.125f);  // 100 s
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(steps, 200);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(std::isinf(h.Duration()));
    // A frame far longer than a loop ends every loop it spans.
    Frames(1, 3.0f);  // game time: the engine caps a hitch at 1/3 s
    EXPECT_EQ(steps, 200);
    // The capped frame left the tween a third of a second into loop 201. Three more seconds bring
    // it to about 103.33 s, and 103.33 / 0.5 is 206 whole loops, so a single frame has to report
    // six steps.
    h.SetUpdate(true);  // real time takes all 3 s
    Frames(1, 3.0f);
    EXPECT_EQ(steps, 206);
}

TEST_F(Tween, RelativeTargetsAddToTheStart) {
    mover->transform().SetPosition({1, 1, 1});
    // A relative target is an offset: (1, 1, 1) + (1, 2, 3) gives (2, 3, 4). The default ease
    // stays on, as only the end is checked.
    Tweens::Move(mover->transform(), {1, 2, 3}, 0.5f).SetRelative();
    Play(1.0f);
    EXPECT_EQ(Position(), glm::vec3(2, 3, 4));
    // Adds 2 to a y scale of 1, giving 3, and must leave x and z at 1.
    Tweens::ScaleY(mover->transform(), 2.0f, 0.5f).SetRelative();
    Play(1.0f);
    EXPECT_EQ(mover->transform().LocalScale(), glm::vec3(1, 3, 1));
}

TEST_F(Tween, AFinishedTweenKeptAliveCanRestartRewindAndPlayBackwards) {
    int completes = 0;
    // Without SetAutoKill(false) the tween would be killed on completion and the handle could give
    // no further orders.
    TweenHandle h = Tweens::LocalMoveX(mover->transform(), 8.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .SetAutoKill(false)
                        .OnComplete([&] { ++completes; });
    Play(1.5f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_FLOAT_EQ(Position().x, 8.0f);

    // Going backwards starts from the end of the tween, not from the 1.5 s that were played: a
    // quarter second back from 8 is 6.
    h.PlayBackwards();
    Play(0.25f);
    EXPECT_FLOAT_EQ(Position().x, 6.0f);
    Play(2.0f);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FALSE(h.IsPlaying());  // rewound: waits

    // Restart has to turn the direction forward again after the backwards run, and start playing
    // although the tween was waiting.
    h.Restart();
    Play(0.5f);
    EXPECT_FLOAT_EQ(Position().x, 4.0f);
    // Rewind writes the start value at once, without waiting for a frame, and leaves the tween
    // paused until Play.
    h.Rewind();
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    Play(1.0f);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);  // rewound and paused
    h.Play();
    Play(1.0f);
    EXPECT_FLOAT_EQ(Position().x, 8.0f);
    // Two arrivals at the end count: the first run and the last one. Reaching the start backwards
    // and the interrupted restart don't.
    EXPECT_EQ(completes, 2);
}

TEST_F(Tween, CompleteAndKillEndTheTweenAsAsked) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*order)(TweenHandle&);
        float x;
        int completes, kills;
    };
    // Each order comes at 0.25 s, with x at 2.5. Complete and Kill(true) jump to 10 and report
    // completion, while a plain Kill leaves x where it is and reports only the kill.
    for (const Case c : {Case{"Complete", [](TweenHandle& h) { h.Complete(); }, 10, 1, 1},
                         Case{"Kill(true)", [](TweenHandle& h) { h.Kill(true); }, 10, 1, 1},
                         Case{"Kill()", [](TweenHandle& h) { h.Kill(); }, 2.5f, 0, 1}}) {
        SCOPED_TRACE(c.name);
        mover->transform().SetPosition({0, 0, 0});
        int completes = 0;
        int kills = 0;
        TweenHandle h = Tweens::MoveX(mover->transform(), 10.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .OnComplete([&] { ++completes; })
                            .OnKill([&] { ++kills; });
        Play(0.25f);
        c.order(h);
        EXPECT_FALSE(h.IsActive());
        // More than the rest of the duration passes, so a tween that only seemed dead would move x
        // away from the expected value.
        Play(1.0f);
        EXPECT_FLOAT_EQ(Position().x, c.x);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, c.kills);
        // In the Kill() case the completion count is still 0 here, so a completion wrongly run by
        // this second order would show.
        h.Kill(true);  // a dead handle ignores orders
        EXPECT_EQ(completes, c.completes);
    }
}

TEST_F(Tween, CallbacksComeInOrder) {
    Tweens::MoveX(mover->transform(), 1.0f, 0.5f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // Both loops take one second together. The last loop reports its own step before the
    // completion, the kill comes last, and the start is not repeated for the second loop.
    Play(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
}

TEST_F(Tween, KillByTargetLeavesOtherTargetsAlone) {
    GameObject* other = GameObject::Create("other");
    Tweens::MoveX(mover->transform(), 5.0f, 1.0f);
    Tweens::Scale(mover->transform(), 2.0f, 1.0f);
    TweenHandle otherMove = Tweens::MoveX(other->transform(), 5.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(mover->transform()));
    Play(0.5f);
    const glm::vec3 held = Position();
    // Kill returns how many tweens it ended. The move and the scale both belong to this transform,
    // and the tween on the other object isn't counted.
    EXPECT_EQ(Tweens::Kill(mover->transform()), 2);
    EXPECT_FALSE(Tweens::IsTweening(mover->transform()));
    EXPECT_TRUE(Tweens::IsTweening(*other));
    Play(1.0f);
    EXPECT_EQ(Position(), held);
    EXPECT_FLOAT_EQ(other->transform().Position().x, 5.0f);
    EXPECT_FALSE(otherMove.IsActive());
    // Nothing is left on this target, so a repeated kill is harmless and returns 0.
    EXPECT_EQ(Tweens::Kill(mover->transform()), 0);
}

TEST_F(Tween, ATweenDiesSilentlyWithItsDestroyedTarget) {
    int calls = 0;
    TweenHandle h = Tweens::Move(mover->transform(), {10, 0, 0}, 1.0f)
                        .OnUpdate([&] { ++calls; })
                        .OnComplete([&] { ++calls; })
                        .OnKill([&] { ++calls; });
    // A value tween that names the object as its target, with a setter that would write into freed memory.
    Transform* raw = &mover->transform();
    // The lambdas don't tell the system whose data they write. SetTarget makes the link, so that
    // this tween ends with the object just as the transform tween does.
    TweenHandle value = Tweens::To<float>([] { return 0.0f; },
                                          [raw, &calls](float v) {
                                              raw->SetLocalScale(glm::vec3(v));
                                              ++calls;
                                          },
                                          1.0f, 1.0f)
                            .SetTarget(mover);
    Play(0.5f);
    const int before = calls;
    EXPECT_GT(before, 0);
    GameObject::Destroy(mover);
    Play(0.25f);  // the object goes at the end of this frame
    // The object still lives during the frame that destroys it, so calls made in that frame are
    // legitimate. The baseline is taken after it.
    const int atDestroy = calls;
    // The clock passes the one-second duration of both tweens, so an update or completion that
    // outlived the object would raise the count.
    Play(2.0f);
    EXPECT_EQ(calls, atDestroy);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(system.ActiveCount(), 0);
    h.Complete();  // orders on the dead are ignored, never touching the object
    value.Kill(true);
    EXPECT_EQ(calls, atDestroy);
}

TEST_F(Tween, JumpPeaksAtMidTimeAndLands) {
    struct Case {
        int jumps;
        float yAtQuarter, yAtHalf;
    };
    // Each hop is a parabola of height 2. With one jump, a quarter of the time gives 4 * 2 * 0.25
    // * 0.75 = 1.5 and half gives the peak. With two jumps the first peak comes at a quarter, and
    // half time is the landing between them, at 0.
    for (const Case c : {Case{1, 1.5f, 2.0f}, Case{2, 2.0f, 0.0f}}) {
        SCOPED_TRACE(c.jumps);
        mover->transform().SetPosition({0, 0, 0});
        Tweens::Jump(mover->transform(), {4, 0, 0}, 2.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
        Play(0.25f);
        EXPECT_NEAR(Position().y, c.yAtQuarter, 1e-5f);
        Play(0.25f);
        EXPECT_NEAR(Position().y, c.yAtHalf, 1e-5f);
        EXPECT_NEAR(Position().x, 2.0f, 1e-5f);
        Play(1.0f);
        EXPECT_EQ(Position(), glm::vec3(4, 0, 0));
    }
    // In place, the way a pick-up hops, with snapping off by default and on when asked.
    mover->transform().SetLocalPosition({0.3f, 0, 0});
    // Snapping rounds the position to whole units: at the peak x goes from 0.3 to 0 and y from 2.5
    // up to 3.
    Tweens::LocalJump(mover->transform(), {0.3f, 0, 0}, 2.5f, 1, 1.0f, true).SetEase(Ease::Linear);
    Play(0.5f);
    EXPECT_EQ(mover->transform().LocalPosition(), glm::vec3(0, 3, 0));
}

TEST_F(Tween, ShakesAndPunchesMoveAndComeBackToTheStart) {
    struct Case {
        const char* name;
        TweenHandle (*start)(Transform&);
        glm::vec3 (*read)(const Transform&);
    };
    // Rotations are read through the turned X axis so that they can be compared as vectors like
    // the rest. The turns here are about Z or Y, which move that axis; a turn about X would go
    // unnoticed.
    const Case cases[] = {
        {"shake position",
         [](Transform& t) {
             return Tweens::ShakePosition(t, 1.0f, {1, 1, 0});
         },
         [](const Transform& t) { return t.LocalPosition(); }},
        {"shake rotation",
         [](Transform& t) {
             return Tweens::ShakeRotation(t, 1.0f, {0, 0, 20}, 10, 90, true);
         },
         [](const Transform& t) { return t.LocalRotation() * glm::vec3(1, 0, 0); }},
        {"shake scale",
         [](Transform& t) {
             return Tweens::ShakeScale(t, 0.5f, {0.5f, 0.5f, 0.5f});
         },
         [](const Transform& t) { return t.LocalScale(); }},
        {"punch position",
         [](Transform& t) {
             return Tweens::PunchPosition(t, {0, 1, 0}, 0.5f);
         },
         [](const Transform& t) { return t.LocalPosition(); }},
        {"punch rotation",
         [](Transform& t) {
             return Tweens::PunchRotation(t, {0, 30, 0}, 0.5f);
         },
         [](const Transform& t) { return t.LocalRotation() * glm::vec3(1, 0, 0); }},
        {"punch scale",
         [](Transform& t) {
             return Tweens::PunchScale(t, {0.3f, 0.3f, 0.3f}, 0.5f);
         },
         [](const Transform& t) { return t.LocalScale(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = mover->transform();
        // The pose is away from zero and identity on purpose: a tween that returned to the origin
        // instead of its start would fail the last check.
        t.SetLocalPosition({1, 2, 3});
        t.SetLocalRotation(glm::angleAxis(0.4f, glm::vec3(0, 1, 0)));
        t.SetLocalScale({1, 1, 1});
        const glm::vec3 rest = c.read(t);
        TweenHandle h = c.start(t);
        float furthest = 0;
        // Sampling each frame finds the furthest point without knowing when it comes. The loop
        // ends early once the tween dies.
        for (int i = 0; i < 40 && h.IsActive(); ++i) {
            Frames(1, 1.0f / 60.0f);
            furthest = std::max(furthest, glm::length(c.read(t) - rest));
        }
        EXPECT_GT(furthest, 0.05f);
        // With the 40 frames above this makes up to 70, about 1.17 s, enough for the longest entry
        // of one second to finish.
        Frames(30, 1.0f / 60.0f);
        EXPECT_FALSE(h.IsActive());
        EXPECT_NEAR(glm::length(c.read(t) - rest), 0.0f, 1e-5f);
    }
}

TEST_F(Tween, ShakesFadeOutUnlessAskedNotTo) {
    // Starts a fresh two-second shake, skips to the window and returns the largest distance from
    // rest seen inside it. The skip goes through Play, which rounds to quarter seconds, so 1.7
    // becomes seven frames, 1.75 s.
    auto spread = [&](bool fadeOut, float from, float to) {
        mover->transform().SetLocalPosition({0, 0, 0});
        Tweens::ShakePosition(mover->transform(), 2.0f, {1, 1, 1}, 10, 90, fadeOut);
        Play(from);
        float furthest = 0;
        for (float t = from; t < to; t += 1.0f / 64.0f) {
            Frames(1, 1.0f / 64.0f);
            furthest = std::max(furthest, glm::length(mover->transform().LocalPosition()));
        }
        // A shake still running would otherwise mix with the one started by the next call.
        Tweens::Kill(mover->transform());
        return furthest;
    };
    // The fading shake is measured against its own opening, which avoids depending on absolute
    // strength. The one without fading must still swing more than 0.5 near its end.
    EXPECT_LT(spread(true, 1.7f, 1.95f), 0.25f * spread(true, 0.0f, 0.25f));
    EXPECT_GT(spread(false, 1.7f, 1.95f), 0.5f);
}

TEST_F(Tween, FullTurnRotationPassesThreeSixtyAndFastTakesTheShortWay) {
    Transform& t = mover->transform();
    // The angle runs through all 450 degrees: 225 at half time, 337.5 at three quarters and 450,
    // which is 90, at the end. The expected values subtract 360 where YawDegrees wraps.
    Tweens::LocalRotate(t, {0, 450, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Play(0.5f);
    EXPECT_NEAR(YawDegrees(t.LocalRotation()), 225.0f - 360.0f, 1e-3f);
    Play(0.25f);
    EXPECT_NEAR(YawDegrees(t.LocalRotation()), 337.5f - 360.0f, 1e-3f);
    Play(0.5f);
    EXPECT_NEAR(YawDegrees(t.LocalRotation()), 90.0f, 1e-3f);

    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    Tweens::Rotate(t, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);  // the same as -90: goes that way
    Play(0.5f);
    EXPECT_NEAR(YawDegrees(t.Rotation()), -45.0f, 1e-3f);
    Play(1.0f);
    EXPECT_NEAR(YawDegrees(t.Rotation()), -90.0f, 1e-3f);
}

TEST_F(Tween, IncrementalRelativeSpinTurnsAboutTheVerticalWithoutEnd) {
    Transform& t = mover->transform();
    const glm::quat tilted = glm::quat(glm::radians(glm::vec3(30, 40, 50)));
    t.SetRotation(tilted);
    TweenHandle spin = Tweens::Rotate(t, {0, 360, 0}, 2.0f, RotateMode::FastBeyond360)
                           .SetRelative()
                           .SetEase(Ease::Linear)
                           .SetLoops(-1, LoopType::Incremental)
                           .SetAutoKill(false);
    Play(2.5f);
    // The spin multiplies from the left, so it turns about the world's vertical and not the
    // object's tilted one. 2.5 s at 180 degrees a second is 450.
    const glm::quat expected = glm::angleAxis(glm::radians(450.0f), glm::vec3(0, 1, 0)) * tilted;
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
    // its size is compared.
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), expected)), 1.0f, 1e-5f);
    Play(20.0f);
    EXPECT_TRUE(spin.IsPlaying());
    // 22.5 s in loops of 2 s is 11 finished loops and a quarter of the twelfth.
    EXPECT_EQ(spin.CompletedLoops(), 11);
}

TEST_F(Tween, ColoursAndAlphaThroughGetterAndSetter) {
    glm::vec4 colour{1, 0, 0, 1};
    float alpha = 0;
    auto get = [&] { return colour; };
    auto set = [&](const glm::vec4& c) { colour = c; };
    Tweens::Color(get, set, {0, 1, 0, 1}, 1.0f).SetEase(Ease::Linear);
    Tweens::Fade([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.4f).SetEase(Ease::Linear);
    Play(0.5f);
    EXPECT_EQ(colour, glm::vec4(0.5f, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    // Takes the first colour tween to 1.5 s, past its end, so that it and the alpha tween below
    // never write the same colour together.
    Play(1.0f);
    Tweens::FadeColor(get, set, 0.0f, 1.0f).SetEase(Ease::Linear);
    Play(0.25f);
    EXPECT_EQ(colour, glm::vec4(0, 1, 0, 0.75f));  // only the alpha moves
}

TEST_F(Tween, ADesignerCurveServesAsTheEase) {
    float v = 0;
    // A triangle that rises to 1 at half time and falls back to 0. The curve's output scales the
    // way from 0 to 10, so 0.25 s reads 0.5 and gives 5.
    const Curve arc({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}, Curve::Interpolation::Linear);
    Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetEase(arc);
    Play(0.25f);
    EXPECT_FLOAT_EQ(v, 5.0f);
    Play(0.25f);
    EXPECT_FLOAT_EQ(v, 10.0f);
    Play(1.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);  // the curve's end, not the end value
}

TEST_F(Tween, CallbacksMayKillAndStartTweens) {
    float v = 0;
    // Both handles are declared first because the callback uses them by reference, and self is
    // only assigned after the lambda has been made.
    TweenHandle self;
    TweenHandle spawned;
    self = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
               .SetEase(Ease::Linear)
               .OnUpdate([&] {
                   // The first frame brings v to 0.25 and returns here. The second brings 0.5, and
                   // the tween is killed and another one added while the system is still stepping
                   // its tweens.
                   if (v < 0.5f) return;
                   self.Kill();
                   if (!spawned.IsActive()) spawned = Tweens::MoveY(mover->transform(), 1.0f, 0.25f);
               });
    Play(0.5f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_TRUE(spawned.IsActive());
    EXPECT_FLOAT_EQ(Position().y, 0.0f);  // made during the step: first moves next frame
    Play(0.5f);
    // Had the kill inside the callback not held, v would have reached 1 by now.
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FLOAT_EQ(Position().y, 1.0f);
}

TEST_F(Tween, BadInputIsRefusedOrMadeHarmless) {
    // The capture has to exist before the refused call below, whose message it checks.
    test::LogCapture log;
    EXPECT_FALSE(Tweens::To<float>(
                     nullptr, [](float) {}, 1.0f, 1.0f)
                     .IsActive());
    EXPECT_TRUE(log.Contains("getter and a setter"));
    // A NaN or negative duration plays as an instant tween; NaN delay and loops of 0 as none and one.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One frame is enough to reach 3, which shows that neither the NaN delay nor the zero loop
    // count holds the tween back.
    Tweens::MoveX(mover->transform(), 3.0f, nan).SetDelay(nan).SetLoops(0);
    Tweens::MoveY(mover->transform(), 2.0f, -1.0f);
    Tweens::MoveZ(mover->transform(), 1.0f, 1.0f).SetEase(Ease::OutBack, nan).SetEase(nullptr);
    Frames(1, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Position().x, 3.0f);
    EXPECT_FLOAT_EQ(Position().y, 2.0f);
    Play(2.0f);
    EXPECT_FLOAT_EQ(Position().z, 1.0f);
    // Absurd vibrato and durations are held to sane bounds rather than overflowing.
    GameObject* shaken = GameObject::Create("shaken");
    Tweens::PunchScale(shaken->transform(), {1, 1, 1}, 0.5f, std::numeric_limits<int>::max());
    Tweens::ShakePosition(shaken->transform(), 1e30f, {1, 1, 1}, std::numeric_limits<int>::max());
    Tweens::ShakeRotation(shaken->transform(), 0.5f, {nan, 5, 5}, -4, nan);
    // Only 0.05 s passes, less than the shortest duration of 0.5 s, so all three tweens are still
    // there for the kill to count.
    Frames(3, 1.0f / 60.0f);
    EXPECT_EQ(Tweens::Kill(*shaken), 3);
    // A NaN or an infinity written by a tween stays in the length, so one check covers all
    // components.
    EXPECT_TRUE(std::isfinite(glm::length(shaken->transform().LocalPosition())));
    EXPECT_TRUE(std::isfinite(glm::length(shaken->transform().LocalRotation())));
    // An empty handle answers and ignores.
    TweenHandle none;
    // Setters on an empty handle still return a handle, so a chain built on a refused tween runs
    // through without a check at each link.
    none.SetLoops(3).OnComplete([] {}).Complete();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Elapsed(), 0.0f);
}

TEST_F(Tween, TheSystemIsAddedOnFirstUseAndTweensDieWithTheEngine) {
    TweenHandle survivor;
    {
        // The fixture's engine already has a tween system, so a second engine is needed to see it
        // being added. The block ends this engine while the handle lives on.
        Engine fresh;
        EXPECT_EQ(fresh.GetSystem<TweenSystem>(), nullptr);
        GameObject* o = GameObject::Create("o");
        survivor = Tweens::MoveX(o->transform(), 1.0f, 10.0f);
        ASSERT_NE(fresh.GetSystem<TweenSystem>(), nullptr);
        fresh.RunFrames(2);
        EXPECT_TRUE(survivor.IsActive());
    }
    EXPECT_FALSE(survivor.IsActive());
    // The handle must notice that its engine is gone and do nothing; getting past this line is the
    // check.
    survivor.Kill();
}

// Another module may be the first to tween, from inside its own frame hook.
struct FirstTweener : System {
    int calls = 0;
    void AfterLateUpdate() override {
        // The check lets only the first module to get here schedule a call. Later frames and the
        // second module find the system already there.
        if (!Engine::Current().GetSystem<TweenSystem>()) Tweens::DelayedCall(0.0f, [this] { ++calls; });
    }
};

// Uses no fixture, since that would add the tween system beforehand and the hook would never have
// to.
TEST(TweenSystemUse, CanBeAddedFromInsideAnotherModulesHook) {
    Engine e;
    FirstTweener& first = e.AddSystem<FirstTweener>();
    e.AddSystem<FirstTweener>();  // a module after it, still to be walked when the list grows
    e.RunFrames(3);
    ASSERT_NE(e.GetSystem<TweenSystem>(), nullptr);
    // One call after three frames shows that the system added in mid-walk was stepped afterwards,
    // and that the call ran once only.
    EXPECT_EQ(first.calls, 1);
}

}  // namespace
}  // namespace fl
