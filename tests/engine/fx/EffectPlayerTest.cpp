/*
 * Plays effects made of several steps and checks what each step receives. A journal step records
 * its calls into a vector shared by all steps of a player, so one list shows both the order and
 * the arguments. Other tests use the real sound, haptic and music steps and read the counters or
 * the current tune instead. Those live in global state that outlasts a single test, so the tests
 * measure differences, reset counts and put switches back.
 */
#include "engine/fx/EffectPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundManager.h"
#include "engine/core/Core.h"
#include "engine/fx/HapticStep.h"
#include "engine/fx/MusicStep.h"
#include "engine/fx/SoundStep.h"
#include "engine/platform/Haptics.h"

namespace fl {
namespace {

// A step that writes down what it was given, into a journal shared by the steps of one player.
struct Heard {
    std::string step;
    std::string what;
    glm::vec3 position{0.0f};
    float intensity = 0;
    GameObject* owner = nullptr;
    std::optional<glm::vec3> direction;
};

class JournalStep : public EffectStep {
  public:
    // Keeps a reference to the journal, which must therefore outlive the step.
    JournalStep(std::string name, std::vector<Heard>& journal) : name_(std::move(name)), journal_(journal) {}
    void Initialize(GameObject* owner) override { journal_.push_back({name_, "init", {}, 0, owner, {}}); }
    void Play(const EffectPlay& p) override {
        journal_.push_back({name_, "play", p.position, p.intensity, p.owner, p.direction});
    }
    void Stop() override { journal_.push_back({name_, "stop", {}, 0, nullptr, {}}); }

  private:
    std::string name_;
    std::vector<Heard>& journal_;
};

class EffectPlayerTest : public ::testing::Test {
  protected:
    // Builds a player at (1, 2, 3), a place no owner in these tests has, so a position taken from
    // the player itself can be recognised.
    EffectPlayer& MakePlayer(const std::vector<std::string>& steps) {
        GameObject* go = GameObject::Create("fx");
        go->transform().SetPosition({1, 2, 3});
        auto* player = go->AddComponent<EffectPlayer>();
        for (const auto& s : steps)
            player->AddStep<JournalStep>(s, journal);
        return *player;
    }
    // Flattens the journal to "step.what" strings, so order can be compared without the arguments.
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const Heard& h : journal)
            out.push_back(h.step + "." + h.what);
        return out;
    }
    // Declared before the engine and so destroyed after it, because the steps hold references to
    // it.
    std::vector<Heard> journal;
    Engine engine;
};

TEST_F(EffectPlayerTest, StepsRunInOrderWithPositionAndIntensityPassedThrough) {
    EffectPlayer& player = MakePlayer({"sound", "particles", "pulse"});
    GameObject* owner = GameObject::Create("owner");
    owner->transform().SetPosition({-4, 0, 7});
    player.Initialize(owner);
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"sound.init", "particles.init", "pulse.init"}));
    for (const Heard& h : journal)
        EXPECT_EQ(h.owner, owner);

    struct Case {
        bool at;
        glm::vec3 position;
        float intensity;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {false, {}, 1, {-4, 0, 7}}, {true, {5, 1, 5}, 0.25f, {5, 1, 5}}, {true, {0, 0, 0}, 3, {0, 0, 0}}};
    // The first case plays without a position and gets the owner's place and intensity 1. The last
    // shows that the origin counts as a real position and that an intensity of 3 passes through
    // unclamped.
    for (const Case& c : cases) {
        journal.clear();
        if (c.at) {
            player.PlayAt(c.position, c.intensity);
        } else {
            player.Play();
        }
        ASSERT_EQ(Sequence(), (std::vector<std::string>{"sound.play", "particles.play", "pulse.play"}));
        for (const Heard& h : journal) {
            EXPECT_EQ(h.position, c.expected);
            EXPECT_FLOAT_EQ(h.intensity, c.at ? c.intensity : 1.0f);
            EXPECT_EQ(h.owner, owner);
            EXPECT_FALSE(h.direction.has_value());
        }
    }
    // The direction is kept by the player and handed to the plays that follow; until now the steps
    // saw none.
    player.SetSpawnDirection(glm::vec3(0, 0, -1));
    journal.clear();
    player.PlayAt({0, 0, 0});
    for (const Heard& h : journal)
        EXPECT_EQ(h.direction, glm::vec3(0, 0, -1));
    journal.clear();
    player.Stop();
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"sound.stop", "particles.stop", "pulse.stop"}));
    // Three cases and the play with a direction make 4; Stop doesn't count.
    EXPECT_EQ(player.PlayCount(), 4);
}

TEST_F(EffectPlayerTest, OwnerDefaultsToItsOwnObjectAndLateStepsAreInitialised) {
    EffectPlayer& player = MakePlayer({"a"});
    player.Play();  // used without set-up: it initialises itself with its own object
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"a.init", "a.play"}));
    EXPECT_EQ(journal[0].owner, player.gameObject());
    EXPECT_EQ(journal[1].position, glm::vec3(1, 2, 3));

    journal.clear();
    player.AddStep<JournalStep>("b", journal);
    player.PlayAt({0, 0, 0}, 0.5f);
    // The late step is initialised before the first play that includes it, and "a" isn't
    // initialised a second time.
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"b.init", "a.play", "b.play"}));
}

TEST_F(EffectPlayerTest, ADeadOwnerOrADisabledPlayerNeverCrashes) {
    EffectPlayer& player = MakePlayer({"a"});
    GameObject* owner = GameObject::Create("owner");
    player.Initialize(owner);
    GameObject::Destroy(owner);
    // Finishes the destruction, so that the player now has an owner that no longer exists.
    engine.Frame(1.0f / 60);
    journal.clear();
    player.Play();  // falls back to the player's own place
    ASSERT_EQ(Sequence(), std::vector<std::string>{"a.play"});
    // The steps get null rather than a dangling pointer, so a step must cope with having no owner.
    EXPECT_EQ(journal[0].owner, nullptr);
    EXPECT_EQ(journal[0].position, glm::vec3(1, 2, 3));

    journal.clear();
    player.SetEnabled(false);
    player.Play();
    // Swaps the reason for silence: first the component is disabled on an active object, then
    // enabled on an inactive one. Either alone must keep the steps from running.
    player.gameObject()->SetActive(false);
    player.SetEnabled(true);
    player.PlayAt({0, 0, 0});
    EXPECT_TRUE(journal.empty());
}

TEST_F(EffectPlayerTest, SoundAndPulseStepsScaleWithIntensityAndHonourTheSwitches) {
    SoundManager& sound = SoundManager::Instance();
    sound.Init(SoundManager::Output::Silent);
    GameObject* go = GameObject::Create("hit");
    auto* player = go->AddComponent<EffectPlayer>();
    player->AddStep<SoundStep>("sword", 0.8f);
    player->AddStep<HapticStep>(0.5f);
    player->Initialize();

    struct Case {
        bool soundMuted, vibration;
        float intensity;
        int sounds, pulses;
    };
    // In order: both on, sound muted, vibration off, and intensity 0 with both on. Each switch
    // silences its own step only, while zero intensity silences both.
    const Case cases[] = {
        {false, true, 1, 1, 1}, {true, true, 1, 0, 1}, {false, false, 1, 1, 0}, {false, true, 0, 0, 0}};
    for (const Case& c : cases) {
        sound.SetMuted(SoundChannel::Effects, c.soundMuted);
        Haptics::SetEnabled(c.vibration);
        Haptics::ResetCount();
        // The sound counter is compared before and after, since it isn't reset here as the pulse
        // count is.
        const int before = sound.EffectsStarted();
        player->PlayAt({0, 0, 0}, c.intensity);
        EXPECT_EQ(sound.EffectsStarted() - before, c.sounds) << c.soundMuted << c.vibration << c.intensity;
        EXPECT_EQ(Haptics::PulsesPlayed(), c.pulses) << c.soundMuted << c.vibration << c.intensity;
    }
    // Both switches are global, so they are put back for the tests that run later.
    sound.SetMuted(SoundChannel::Effects, false);
    Haptics::SetEnabled(true);
}

TEST_F(EffectPlayerTest, MusicStepStartsTheLoopAndStopsOnlyItsOwnTune) {
    SoundManager& sound = SoundManager::Instance();
    sound.Init(SoundManager::Output::Silent);
    // The sound manager is shared between tests, so a tune left playing elsewhere is cleared
    // before the checks.
    sound.StopMusic();
    auto* player = GameObject::Create("music")->AddComponent<EffectPlayer>();
    player->AddStep<MusicStep>("music");
    player->Initialize();
    player->Play();
    EXPECT_EQ(sound.CurrentMusic(), "music");
    sound.SetMuted(SoundChannel::Music, true);
    // Playing again while muted must neither drop nor replace the current tune.
    player->Play();
    EXPECT_EQ(sound.CurrentMusic(), "music");  // a muted channel keeps its tune
    sound.SetMuted(SoundChannel::Music, false);
    player->Stop();
    EXPECT_EQ(sound.CurrentMusic(), "");
}

}  // namespace
}  // namespace fl
