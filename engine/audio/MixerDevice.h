#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name

namespace fl {

// The open SDL_mixer device with the clips loaded so far. Volumes are SDL_mixer's 0–128.
class MixerDevice {
  public:
    // Opens the audio device; null (with the reason in `error`) when there is none.
    static std::unique_ptr<MixerDevice> Open(std::string& error);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    bool PlayEffect(const std::filesystem::path& file, int volume);
    void StopEffects();
    bool PlayMusic(const std::filesystem::path& file, int volume);
    void SetMusicVolume(int volume);
    void StopMusic();
    bool HasMusic() const { return music_ != nullptr; }

  private:
    MixerDevice() = default;
    Mix_Chunk* Chunk(const std::filesystem::path& file);

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    std::string musicBytes_;  // what music_ streams from
    static constexpr uintmax_t kMaxSoundBytes = 64u << 20;
};

}  // namespace fl
