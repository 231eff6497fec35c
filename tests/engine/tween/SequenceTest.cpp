/*
 * Checks sequences, which place tweens, pauses and callbacks on one timeline, and delayed calls. A
 * test first builds its timeline, then Play or Frames moves time on, and positions or the journal
 * that Note writes to show what ran and in which order. A Sequence or TweenHandle may outlive the
 * tween it names, and IsActive tells whether that is still running or kept. Once appended, a part
 * is driven and killed by its sequence. Both suite names stand for the same fixture.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

using test::TweenFixture;
using SequenceTest = TweenFixture;
using DelayedCallTest = TweenFixture;
using Lines = std::vector<std::string>;

// Before the prepend, MoveX starts at 0 and the joined move with it, the pause ends at 1.5, MoveY
// ends at 2.5 and the inserted move starts at 0.25. PrependInterval then shifts everything by 0.5,
// the inserted move included, which makes 3.0 in all.
TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceEachPartInTime) {
    GameObject* other = GameObject::Create("other");
    Transform& a = mover->transform();
    Transform& b = other->transform();
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::MoveX(a, 4.0f, 1.0f).SetEase(Ease::Linear))            // 0.5 .. 1.5 after the prepend
        .Join(Tweens::MoveX(b, 2.0f, 0.5f).SetEase(Ease::Linear))           // 0.5 .. 1.0
        .AppendInterval(0.5f)                                               // 1.5 .. 2.0
        .Append(Tweens::MoveY(a, 2.0f, 1.0f).SetEase(Ease::Linear))         // 2.0 .. 3.0
        .Insert(0.25f, Tweens::MoveZ(b, 1.0f, 0.5f).SetEase(Ease::Linear))  // 0.75 .. 1.25
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 3.0f);

    Play(0.5f);
    EXPECT_EQ(a.Position(), glm::vec3(0, 0, 0));
    Play(0.5f);  // 1.0
    EXPECT_FLOAT_EQ(a.Position().x, 2.0f);
    EXPECT_FLOAT_EQ(b.Position().x, 2.0f);
    // This move began at 0.75, so at 1.0 it is halfway through its 0.5 s.
    EXPECT_FLOAT_EQ(b.Position().z, 0.5f);
    Play(0.75f);  // 1.75: in the interval
    EXPECT_EQ(a.Position(), glm::vec3(4, 0, 0));
    EXPECT_EQ(b.Position(), glm::vec3(2, 0, 1));
    Play(0.75f);  // 2.5
    EXPECT_FLOAT_EQ(a.Position().y, 1.0f);
    Play(1.0f);
    EXPECT_EQ(a.Position(), glm::vec3(4, 2, 0));
    EXPECT_FALSE(s.IsActive());
}

// One inner pass lasts 0.5 + 1 = 1.5 s because a part's delay counts towards its length. The yoyo
// doubles that to 3, and the outer move runs from 3 to 4. On the way back the delay comes last, so
// x rests at 0 from 2.5 to 3.
TEST_F(SequenceTest, InnerSequencesAndDelaysOfPartsTakeTheirPlace) {
    Sequence inner = Tweens::CreateSequence();
    inner.Append(Tweens::MoveX(mover->transform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f));
    inner.SetLoops(2, LoopType::Yoyo);  // 3 s in all
    Sequence outer = Tweens::CreateSequence();
    outer.Append(inner).Append(Tweens::MoveY(mover->transform(), 1.0f, 1.0f).SetEase(Ease::Linear));
    // Only the outermost sequence is told to ignore the time scale, so its parts must follow its
    // clock and not one of their own.
    outer.SetUpdate(true);
    EXPECT_FLOAT_EQ(outer.Duration(), 4.0f);
    Time::SetTimeScale(0);  // real time drives the whole tree
    Play(0.5f);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    Play(0.5f);
    EXPECT_FLOAT_EQ(Position().x, 1.0f);
    Play(1.0f);  // 2.0: the way back, with the yoyo at 1.5 of 3
    EXPECT_FLOAT_EQ(Position().x, 1.0f);
    Play(1.5f);  // 3.5
    EXPECT_EQ(Position(), glm::vec3(0, 0.5f, 0));
    Play(1.0f);
    EXPECT_EQ(Position(), glm::vec3(0, 1, 0));
    EXPECT_FALSE(inner.IsActive());
}

// At equal times the order of adding decides: "at 0" comes before the move starts and "at 1" after
// it ends. The callback at 0.5 is added later than the one at 1 but fires by its time.
TEST_F(SequenceTest, CallbacksFireInTimeOrderWithTheTweensAroundThem) {
    Sequence s = Tweens::CreateSequence();
    s.AppendCallback(Note("at 0"))
        .Append(Tweens::MoveX(mover->transform(), 1.0f, 1.0f)
                    .OnStart(Note("move start"))
                    .OnComplete(Note("move end")))
        .AppendCallback(Note("at 1"))
        .InsertCallback(0.5f, Note("at 0.5"))
        .AppendInterval(1.0f)
        .AppendCallback(Note("at 2"));
    s.OnStart(Note("seq start")).OnComplete(Note("seq end"));
    Play(0.25f);
    EXPECT_EQ(journal, (Lines{"seq start", "at 0", "move start"}));
    Play(3.0f);
    EXPECT_EQ(journal,
              (Lines{"seq start", "at 0", "move start", "at 0.5", "move end", "at 1", "at 2", "seq end"}));
}

TEST_F(SequenceTest, EachLoopReplaysTheCallbacksAndACallbackMayKillTheSequence) {
    Sequence s = Tweens::CreateSequence();
    s.AppendCallback(Note("at 0"))
        .Append(Tweens::MoveX(mover->transform(), 1.0f, 0.5f).OnComplete(Note("move end")))
        .AppendCallback(Note("at 0.5"));
    // The step callback fires at the end of both cycles, and on the last one it still comes before
    // OnComplete.
    s.SetLoops(2).OnStepComplete(Note("loop")).OnComplete(Note("seq end"));
    Play(2.0f);
    EXPECT_EQ(journal,
              (Lines{"at 0", "move end", "at 0.5", "loop", "at 0", "move end", "at 0.5", "loop", "seq end"}));

    journal.clear();
    Sequence doomed = Tweens::CreateSequence();
    // The callback kills the very sequence that is running it, so the stepping code must notice
    // and stop there. The callback due at the same moment and the move along Y are both skipped,
    // and x stays at 3.
    doomed.Append(Tweens::MoveX(mover->transform(), 3.0f, 0.5f).OnComplete([&] { doomed.Kill(); }))
        .AppendCallback(Note("after the kill"))
        .Append(Tweens::MoveY(mover->transform(), 3.0f, 0.5f));
    doomed.OnKill(Note("killed"));
    Play(2.0f);
    EXPECT_EQ(journal, Lines{"killed"});
    EXPECT_EQ(Position(), glm::vec3(3, 0, 0));
}

TEST_F(SequenceTest, AKeptSequencePlaysBackwardsAndRestartsWithItsCallbacks) {
    Sequence s = Tweens::CreateSequence();
    s.AppendCallback(Note("at 0"))
        .Append(Tweens::MoveX(mover->transform(), 1.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback(Note("at 1"));
    // Without this the sequence would be gone once it finished, and there would be nothing left to
    // turn round or restart.
    s.SetAutoKill(false);
    Play(1.5f);
    EXPECT_TRUE(s.IsComplete());
    s.PlayBackwards();
    Play(0.5f);
    EXPECT_FLOAT_EQ(Position().x, 0.5f);
    Play(1.0f);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    // Turning round at the end does not fire "at 1" again, as playback sets out from that very
    // point.
    EXPECT_EQ(journal, (Lines{"at 0", "at 1", "at 0"}));  // passed again on the way back
    s.Restart();
    Play(0.5f);
    EXPECT_FLOAT_EQ(Position().x, 0.5f);
    Play(1.0f);
    // Of the two "at 0" lines in a row, the first comes from playing backwards and the second from
    // Restart.
    EXPECT_EQ(journal, (Lines{"at 0", "at 1", "at 0", "at 0", "at 1"}));
}

TEST_F(SequenceTest, AnEndlessRestartingSequenceReplaysItsPartsEveryCycle) {
    // The battle marker's cycle: a shake and a hop side by side, then a pause, again and again.
    glm::vec2 anchored{3, 5};
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::ShakeRotation(mover->transform(), 1.0f, {0, 0, 20}, 10, 90, true))
        .Join(Tweens::Jump<glm::vec2>([&] { return anchored; }, [&](const glm::vec2& p) { anchored = p; },
                                      anchored, 0.1f, 1, 1.0f))
        .AppendInterval(1.0f);
    int cycles = 0;
    s.SetLoops(-1, LoopType::Restart).SetAutoKill(false).OnStepComplete([&] { ++cycles; });
    float highest = 0;
    for (int i = 0; i < 60 * 10; ++i) {
        Frames(1, 1.0f / 60.0f);
        highest = std::max(highest, anchored.y);
    }
    EXPECT_TRUE(s.IsPlaying());
    // Ten seconds hold five cycles of 2 s, but 600 added steps of 1/60 may fall just short of the
    // last end, so four also passes.
    EXPECT_GE(cycles, 4);
    EXPECT_LE(cycles, 5);
    // The hop rises 0.1 above 5. If a cycle set out from wherever the previous one had left the
    // value, any error would add up and show in this maximum.
    EXPECT_NEAR(highest, 5.1f, 1e-3f);
    // In the pause every part rests where it began.
    while (s.Elapsed(false) < 1.1f || s.Elapsed(false) > 1.9f)
        Frames(1, 1.0f / 60.0f);
    EXPECT_EQ(anchored, glm::vec2(3, 5));
    // A quaternion and its negative describe the same rotation, so w near 1 or near -1 both mean
    // unrotated.
    EXPECT_NEAR(std::abs(mover->transform().LocalRotation().w), 1.0f, 1e-6f);
}

// One pass takes 2 s and both together 4. At 2.5 s the timeline stands at 4 - 2.5 = 1.5, so Y is
// half undone and X untouched. At 3.5 s it stands at 0.5, so Y is back at 0 and X is half undone.
TEST_F(SequenceTest, YoyoSequencesPlayTheirPartsBackwards) {
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::MoveX(mover->transform(), 2.0f, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens::MoveY(mover->transform(), 2.0f, 1.0f).SetEase(Ease::Linear));
    s.SetLoops(2, LoopType::Yoyo);
    Play(2.5f);  // half a second back from the end
    EXPECT_EQ(Position(), glm::vec3(2, 1, 0));
    Play(1.0f);
    EXPECT_EQ(Position(), glm::vec3(1, 0, 0));
    Play(1.0f);
    EXPECT_EQ(Position(), glm::vec3(0, 0, 0));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreDrivenByTheirSequence) {
    test::LogCapture log;
    TweenHandle move = Tweens::MoveX(mover->transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    Sequence s = Tweens::CreateSequence();
    s.Append(move);
    EXPECT_FALSE(Tweens::IsTweening(mover->transform()));  // the sequence has it now
    // Both calls are refused with a log line and change nothing: after 0.5 s the move is still
    // active and halfway to 4, with no delay.
    move.Kill();
    move.SetDelay(3.0f);
    EXPECT_TRUE(log.Contains("killed with its sequence"));
    EXPECT_TRUE(log.Contains("cannot change"));
    Play(0.5f);
    EXPECT_TRUE(move.IsActive());
    EXPECT_FLOAT_EQ(Position().x, 2.0f);
    // Killing the sequence kills its parts too and leaves the object where it is, neither finished
    // nor rewound.
    s.Kill();
    EXPECT_FALSE(move.IsActive());
    Play(1.0f);
    EXPECT_FLOAT_EQ(Position().x, 2.0f);
}

// A refused part must leave the sequence as it was, so its length stays 0. An endless tween cannot
// be a part because whatever follows it would have no start time.
TEST_F(SequenceTest, WhatCannotJoinIsRefusedWithAReason) {
    test::LogCapture log;
    struct Case {
        const char* why;
        // A plain function pointer is enough here, since the lambdas capture nothing and get their
        // target as an argument.
        TweenHandle (*make)(Transform&);
    };
    const Case cases[] = {
        {"endless", [](Transform& t) { return Tweens::MoveX(t, 1.0f, 1.0f).SetLoops(-1); }},
        {"no longer active",
         [](Transform& t) {
             TweenHandle h = Tweens::MoveX(t, 1.0f, 1.0f);
             h.Kill();
             return h;
         }},
        {"already in a sequence",
         [](Transform& t) {
             TweenHandle h = Tweens::MoveX(t, 1.0f, 1.0f);
             Tweens::CreateSequence().Append(h);
             return h;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        log.Clear();
        Sequence s = Tweens::CreateSequence();
        s.Append(c.make(mover->transform()));
        EXPECT_TRUE(log.Contains(c.why));
        EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
        s.Kill();
    }
    TweenHandle started = Tweens::MoveY(mover->transform(), 1.0f, 1.0f);
    Sequence late = Tweens::CreateSequence();
    late.AppendInterval(1.0f);
    Play(0.25f);
    log.Clear();
    late.Append(started);
    EXPECT_TRUE(log.Contains("already started"));
    // The refused move adds nothing, so the length is still that of the interval.
    EXPECT_FLOAT_EQ(late.Duration(), 1.0f);
    Sequence self = Tweens::CreateSequence();
    self.Append(self);
    EXPECT_TRUE(log.Contains("itself"));
}

TEST_F(SequenceTest, APartWhoseTargetDiesDropsOutAndTheRestGoesOn) {
    GameObject* doomed = GameObject::Create("doomed");
    int doomedCalls = 0;
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::MoveX(doomed->transform(), 5.0f, 1.0f).OnUpdate([&] {
         ++doomedCalls;
     })).Join(Tweens::MoveX(mover->transform(), 5.0f, 2.0f).SetEase(Ease::Linear));
    Play(0.25f);
    GameObject::Destroy(doomed);
    Play(0.25f);
    // The count is taken a little after the destroy, so that it has time to take effect. The dead
    // part still had about half of its 1 s to run, so an unchanged count shows that it was dropped
    // and had not simply finished.
    const int atDestroy = doomedCalls;
    Play(2.0f);
    EXPECT_EQ(doomedCalls, atDestroy);
    EXPECT_FLOAT_EQ(Position().x, 5.0f);
}

// At scale 0.5 one real second is 0.5 s of game time, short of the 0.9 s delay, and two seconds
// are 1.0. Where the call has come after one second, the count must still be 1 after two, as it
// fires once.
TEST_F(DelayedCallTest, GameTimeWaitsForTheTimeScaleAndRealTimeDoesNot) {
    struct Case {
        bool ignoreTimeScale;
        float timeScale;
        bool calledAfterOneSecond, calledAfterTwo;
    };
    for (const Case c : {Case{false, 1, true, true}, Case{false, 0, false, false}, Case{true, 0, true, true},
                         Case{false, 0.5f, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.ignoreTimeScale << " at scale " << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        int calls = 0;
        Tweens::DelayedCall(
            0.9f, [&] { ++calls; }, c.ignoreTimeScale);
        Frames(60, 1.0f / 60.0f);
        EXPECT_EQ(calls, c.calledAfterOneSecond ? 1 : 0);
        Frames(60, 1.0f / 60.0f);
        EXPECT_EQ(calls, c.calledAfterTwo ? 1 : 0);
        // At scale 0 the call is still pending, and it refers to the local calls, which ends with
        // this pass of the loop. Killing it here keeps it from writing to a dead variable later.
        Tweens::KillAll();
    }
}

// The calls to be cancelled add 1 and the kept one adds 100, so a total of exactly 100 shows which
// of them ran.
TEST_F(DelayedCallTest, APendingCallCanBeCancelledByHandleByTargetOrById) {
    struct Owner : Component {};
    Owner* owner = mover->AddComponent<Owner>();
    int calls = 0;
    TweenHandle byHandle = Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetTarget(owner);
    Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetId(7);
    TweenHandle kept = Tweens::DelayedCall(0.5f, [&] { calls += 100; }).OnComplete(Note("done"));
    Play(0.25f);
    byHandle.Kill();
    // Killing by target or by id returns how many tweens were killed, and 1 shows that the other
    // pending calls were not matched.
    EXPECT_EQ(Tweens::Kill(*owner), 1);
    EXPECT_EQ(Tweens::KillById(7), 1);
    Play(0.5f);
    EXPECT_EQ(calls, 100);
    EXPECT_EQ(journal, Lines{"done"});
    EXPECT_FALSE(kept.IsActive());

    // A call whose target is destroyed never comes.
    Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetTarget(owner);
    // Destroying the component alone is enough to drop the call; its GameObject lives on.
    Component::Destroy(owner);
    Play(1.0f);
    EXPECT_EQ(calls, 100);
}

}  // namespace
}  // namespace fl
