/*
 * Turns sound names into files and channel settings into mixer volumes, then hands both to a
 * device that may be absent. State changes are recorded here first and passed on when a device is
 * open, so silent runs follow the same path. Init relies on this: it replaces the device and
 * restarts the remembered tune at the kept volume. Playing before Init also works, silently and
 * from the default folder.
 */
#include "engine/audio/SoundManager.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace fl {

namespace {
// Sound names are plain file stems; anything that could climb out of the folder is not one.
bool IsPlainName(std::string_view name) {
    // Dots are allowed below, so the two directory names must be refused by hand; an empty name
    // would pass all_of.
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}
}  // namespace

SoundManager& SoundManager::Instance() {
    static SoundManager manager;
    return manager;
}

// Defined here because the header only declares MixerDevice, and the unique_ptr needs the full
// type to delete it.
SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

bool SoundManager::Init(Output output, std::filesystem::path folder) {
    // The old device has to close before another opens: its destructor halts and closes
    // SDL_mixer's shared state.
    Shutdown();
    folder_ = folder.empty() ? DataFolder::ContentPath() / "sounds" : std::move(folder);
    // Cached paths, misses included, belong to the previous folder.
    resolved_.clear();
    if (output == Output::Device) {
        std::string error;
        device_ = MixerDevice::Open(error);
        if (!device_) Log::Warning("No sound: cannot open the audio device (" + error + ")");
    }
    // The tune that was playing carries over to the new output at the kept volume.
    if (!currentMusic_.empty()) {
        // PlayMusic assigns currentMusic_, so it gets a copy and not a view into the string being
        // replaced.
        const std::string tune = currentMusic_;
        PlayMusic(tune);
    }
    return DeviceOpen();
}

void SoundManager::Shutdown() {
    device_.reset();
}

void SoundManager::SetMuted(SoundChannel channel, bool muted) {
    Get(channel).muted = muted;
    if (!device_) return;
    if (channel == SoundChannel::Music) {
        // MixerVolume is 0 while muted, so this one call both silences the running tune and brings
        // it back.
        device_->SetMusicVolume(MixerVolume(channel, 1.0f));
    } else if (muted) {
        device_->StopEffects();
    }
}

bool SoundManager::IsMuted(SoundChannel channel) const {
    return Get(channel).muted;
}

void SoundManager::SetVolume(SoundChannel channel, float volume) {
    // NaN would pass through clamp, so any non-finite volume, infinity included, becomes 0.
    Get(channel).volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (device_ && channel == SoundChannel::Music) device_->SetMusicVolume(MixerVolume(channel, 1.0f));
}

float SoundManager::Volume(SoundChannel channel) const {
    return Get(channel).volume;
}

int SoundManager::MixerVolume(SoundChannel c, float scale) const {
    const Channel& ch = Get(c);
    if (ch.muted) return 0;
    const float mix = c == SoundChannel::Music ? kMusicMix : 1.0f;
    // Clamped after multiplying, so a scale above 1 can lift a quiet channel but not pass the
    // maximum. Music at full volume gives 0.45 × 128 = 57.6, rounded to 58.
    return static_cast<int>(std::lround(std::clamp(ch.volume * scale * mix, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::filesystem::path SoundManager::Resolve(std::string_view name) {
    const std::string key(name);
    if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
    std::filesystem::path file;
    if (!IsPlainName(name)) {
        Log::Warning("'" + key + "' is not a sound name (a file name in " + folder_.string() + ")");
    } else {
        for (const char* ext : {".wav", ".ogg"}) {
            // With an error code, a failed file check counts as not found and does not throw.
            std::error_code ec;
            if (std::filesystem::is_regular_file(folder_ / (key + ext), ec)) {
                file = folder_ / (key + ext);
                break;
            }
        }
        if (file.empty()) Log::Warning("No sound '" + key + "' in " + folder_.string() + " (.wav or .ogg)");
    }
    // Misses are stored as empty paths too, which keeps the warning to one per name; a file added
    // later is not seen until Init clears the cache.
    resolved_.emplace(key, file);
    return file;
}

bool SoundManager::PlayEffect(std::string_view name, float volume) {
    if (folder_.empty()) folder_ = DataFolder::ContentPath() / "sounds";
    const std::filesystem::path file = Resolve(name);
    if (file.empty()) return false;
    const float scale = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
    const int mixerVolume = MixerVolume(SoundChannel::Effects, scale);
    // Rounding can also reach 0: a combined volume of 0.003 gives 0.384, and the effect is not
    // started.
    if (mixerVolume <= 0) return false;
    if (device_ && !device_->PlayEffect(file, mixerVolume)) return false;
    ++effectsStarted_;
    return true;
}

bool SoundManager::PlayMusic(std::string_view name) {
    if (folder_.empty()) folder_ = DataFolder::ContentPath() / "sounds";
    const std::filesystem::path file = Resolve(name);
    if (file.empty()) return false;
    // Compared before currentMusic_ is overwritten, or each request would look like a repeat.
    const bool same = currentMusic_ == name;
    currentMusic_ = std::string(name);
    if (device_ && same && device_->HasMusic()) return true;  // asking again does not restart the tune
    if (device_) return device_->PlayMusic(file, MixerVolume(SoundChannel::Music, 1.0f));
    return true;
}

void SoundManager::StopMusic() {
    // Forgetting the name also keeps a later Init from restarting the tune.
    currentMusic_.clear();
    if (device_) device_->StopMusic();
}

}  // namespace fl
