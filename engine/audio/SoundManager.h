#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fl {

class MixerDevice;

enum class SoundChannel { Music, Effects };

// The game's two sound channels. Mute and volume are kept here, not in the device, so they hold
// while silent and survive a re-init. Silent (the default, and headless) opens no device: every call
// still tracks its state, so muting can be checked without a sound card.
class SoundManager {
  public:
    enum class Output { Silent, Device };

    static SoundManager& Instance();

    // Sounds are files `<name>.wav` or `<name>.ogg` in `folder` (default: the content's sounds).
    // Device falls back to silent, with a warning, when no device can be opened; returns whether a
    // device is open.
    bool Init(Output output, std::filesystem::path folder = {});
    void Shutdown();
    bool DeviceOpen() const { return device_ != nullptr; }

    void SetMuted(SoundChannel channel, bool muted);
    bool IsMuted(SoundChannel channel) const;
    void SetVolume(SoundChannel channel, float volume);  // clamped to [0, 1]
    float Volume(SoundChannel channel) const;

    // A one-shot effect at `volume` × the effects volume. False when muted, silent volume, or the
    // sound is unknown (logged once per name).
    bool PlayEffect(std::string_view name, float volume = 1.0f);
    // Loops `name` on the music channel, replacing the current tune; a muted channel keeps it running
    // unheard so that unmuting resumes it.
    bool PlayMusic(std::string_view name);
    void StopMusic();
    const std::string& CurrentMusic() const { return currentMusic_; }
    int EffectsStarted() const { return effectsStarted_; }

    // Music sits this far under the effects at equal channel volumes.
    static constexpr float kMusicMix = 0.45f;

    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

  private:
    struct Channel {
        bool muted = false;
        float volume = 1.0f;
    };
    const Channel& Get(SoundChannel c) const {
        return c == SoundChannel::Music ? musicChannel_ : effectsChannel_;
    }
    Channel& Get(SoundChannel c) { return c == SoundChannel::Music ? musicChannel_ : effectsChannel_; }
    int MixerVolume(SoundChannel c, float scale) const;
    // The file for a sound name, or empty when it is not there (warned once).
    std::filesystem::path Resolve(std::string_view name);

    Channel musicChannel_;
    Channel effectsChannel_;
    std::filesystem::path folder_;
    std::unordered_map<std::string, std::filesystem::path> resolved_;
    std::unique_ptr<MixerDevice> device_;
    std::string currentMusic_;
    int effectsStarted_ = 0;
};

}  // namespace fl
