/*
 * Drives SoundManager through its two outputs. With the silent one the tests look at what the
 * manager itself reports: whether an effect was heard, how many were started, which tune is
 * current, and the volumes and mutes. With a device open they also ask SDL_mixer directly, to see
 * that those settings reach the real mixer. Init comes before any playing, and Shutdown closes the
 * device again.
 */
#include "engine/audio/SoundManager.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/DataFolder.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

// The effects the device test plays one by one; a name added here must have a sound that loads
// without a warning.
const char* const kEffects[] = {"tap", "pickup", "send", "build", "sword", "arrow", "stage", "level"};

TEST(SoundManager, SwitchingOneChannelOffLeavesTheOtherAlone) {
    struct Case {
        SoundChannel off;
        bool effectHeard;
    };
    // Each channel is switched off in turn on a new manager, so the count of started effects
    // begins at zero both times.
    for (Case c : {Case{SoundChannel::Music, true}, Case{SoundChannel::Effects, false}}) {
        SCOPED_TRACE(c.off == SoundChannel::Music ? "music off" : "sound off");
        SoundManager sound;
        sound.Init(SoundManager::Output::Silent);
        ASSERT_TRUE(sound.PlayMusic("music"));
        sound.SetMuted(c.off, true);
        const SoundChannel other = c.off == SoundChannel::Music ? SoundChannel::Effects : SoundChannel::Music;
        EXPECT_TRUE(sound.IsMuted(c.off));
        EXPECT_FALSE(sound.IsMuted(other));
        EXPECT_EQ(sound.PlayEffect("tap"), c.effectHeard);
        // A muted effect is refused and not counted, so the count stays 0 with effects off and is
        // 1 with music off.
        EXPECT_EQ(sound.EffectsStarted(), c.effectHeard ? 1 : 0);
        // Muting never stops the tune; it keeps running unheard.
        EXPECT_EQ(sound.CurrentMusic(), "music");
        sound.SetMuted(c.off, false);
        EXPECT_TRUE(sound.PlayEffect("tap"));
    }
}

TEST(SoundManager, EffectVolumeScalesAndZeroIsSilence) {
    SoundManager sound;
    sound.Init(SoundManager::Output::Silent);
    struct Case {
        float channel, scale;
        bool heard;
    };
    // Channel volume and scale are multiplied, so 0.5 x 0.5 is still heard at 0.25, while a zero
    // on either side is silence. A negative or NaN scale also counts as silence.
    const Case cases[] = {{1, 1, true},   {0.5f, 0.5f, true},
                          {0, 1, false},  {1, 0, false},
                          {1, -3, false}, {1, std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases) {
        sound.SetVolume(SoundChannel::Effects, c.channel);
        EXPECT_EQ(sound.PlayEffect("sword", c.scale), c.heard) << c.channel << " x " << c.scale;
    }
}

TEST(SoundManager, VolumeIsClampedToTheUnitRange) {
    SoundManager sound;
    // Infinity gives 0, not 1: a value that is not finite is treated as silence and not as very
    // loud.
    const float cases[][2] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {std::numeric_limits<float>::infinity(), 0}};
    for (auto [in, out] : cases) {
        sound.SetVolume(SoundChannel::Music, in);
        EXPECT_FLOAT_EQ(sound.Volume(SoundChannel::Music), out) << in;
    }
}

TEST(SoundManager, UnknownOrUnsafeNamesAreRefusedWithAWarningOnce) {
    SoundManager sound;
    sound.Init(SoundManager::Output::Silent);
    // Names with path parts, the empty name and an unknown one are refused alike. PlayEffect and
    // PlayMusic are both tried inside one log capture, so the single warning shows that the second
    // refusal of a name is quiet, even through the other call.
    for (const char* name : {"no_such_sound", "../sounds/tap", "sounds/tap", "", ".."}) {
        test::LogCapture log;
        EXPECT_FALSE(sound.PlayEffect(name)) << name;
        EXPECT_FALSE(sound.PlayMusic(name)) << name;
        EXPECT_EQ(log.Count(Log::Level::Warning), 1u) << name;
    }
    EXPECT_EQ(sound.CurrentMusic(), "");
}

TEST(SoundManager, MuteAndVolumeSurviveReinitAndReachTheDevice) {
    SoundManager sound;
    sound.Init(SoundManager::Output::Silent);
    sound.SetVolume(SoundChannel::Music, 0.5f);
    sound.SetVolume(SoundChannel::Effects, 0.25f);
    sound.SetMuted(SoundChannel::Effects, true);
    // The tune is started without a device, so that its playing after the next Init shows the
    // manager takes it up again.
    ASSERT_TRUE(sound.PlayMusic("music"));

    sound.Shutdown();
    // The dummy driver (set by the test runner) stands in for a sound card.
    ASSERT_TRUE(sound.Init(SoundManager::Output::Device)) << "dummy audio driver missing?";
    EXPECT_FLOAT_EQ(sound.Volume(SoundChannel::Music), 0.5f);
    EXPECT_FLOAT_EQ(sound.Volume(SoundChannel::Effects), 0.25f);
    EXPECT_TRUE(sound.IsMuted(SoundChannel::Effects));
    EXPECT_FALSE(sound.IsMuted(SoundChannel::Music));
    EXPECT_EQ(sound.CurrentMusic(), "music");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Passing -1 asks for the music volume without changing it. The expected value is the channel
    // volume times kMusicMix, scaled to the mixer's integer range and rounded.
    EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(0.5f * SoundManager::kMusicMix * MIX_MAX_VOLUME));

    sound.SetMuted(SoundChannel::Music, true);
    // Muting sets the mixer's music volume to 0 and leaves the tune playing, so unmuting carries
    // on without a restart.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    sound.SetMuted(SoundChannel::Music, false);
    sound.SetVolume(SoundChannel::Music, 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(SoundManager::kMusicMix * MIX_MAX_VOLUME));
    sound.Shutdown();
    EXPECT_FALSE(sound.DeviceOpen());
}

TEST(SoundManager, EveryShippedSoundPlaysOnADevice) {
    SoundManager sound;
    ASSERT_TRUE(sound.Init(SoundManager::Output::Device));
    for (const char* name : kEffects) {
        test::LogCapture log;
        EXPECT_TRUE(sound.PlayEffect(name)) << name;
        EXPECT_EQ(log.Count(Log::Level::Warning), 0u) << name;
    }
    // Passing -1 counts the playing channels of the whole mixer. The check follows the loop
    // directly, while effects are still sounding.
    EXPECT_GT(Mix_Playing(-1), 0);
    sound.SetMuted(SoundChannel::Effects, true);
    EXPECT_EQ(Mix_Playing(-1), 0);  // muting silences effects already sounding

    const auto tune = DataFolder::ContentPath() / "sounds" / "music.ogg";
    // The tune is loaded a second time, straight through SDL_mixer, to read its length. This copy
    // belongs to the test and must be freed before Shutdown closes the mixer.
    Mix_Music* music = Mix_LoadMUS(tune.string().c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    const double seconds = Mix_MusicDuration(music);
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
    Mix_FreeMusic(music);
    sound.Shutdown();
}

}  // namespace
}  // namespace fl
