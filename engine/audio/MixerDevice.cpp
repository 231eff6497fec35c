#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"

namespace fl {

namespace {
constexpr int kRate = 22050;  // the rate the effects are made at, so SDL_mixer rarely resamples
constexpr int kMixChannels = 16;
}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixChannels);
    return std::unique_ptr<MixerDevice>(new MixerDevice());
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerDevice::Chunk(const std::filesystem::path& file) {
    auto it = chunks_.find(file.string());
    if (it != chunks_.end()) return it->second;
    std::string bytes;
    const RegularFile::Result read = RegularFile::Read(file, bytes, kMaxSoundBytes);
    if (!read.Ok()) {
        Log::Warning("Cannot load the sound " + read.Error());
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        Log::Warning("Cannot load the sound " + file.string() + ": " + Mix_GetError());
        return nullptr;  // not cached: a fixed file is picked up on the next play
    }
    chunks_.emplace(file.string(), chunk);
    return chunk;
}

bool MixerDevice::PlayEffect(const std::filesystem::path& file, int volume) {
    Mix_Chunk* chunk = Chunk(file);
    if (!chunk) return false;
    // Set the volume before the channel starts, so the first buffer is not heard at the old one.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return false;  // every channel busy: dropping one effect is fine
    Mix_Volume(channel, volume);
    return Mix_PlayChannel(channel, chunk, 0) >= 0;
}

void MixerDevice::StopEffects() {
    Mix_HaltChannel(-1);
}

bool MixerDevice::PlayMusic(const std::filesystem::path& file, int volume) {
    StopMusic();
    // The music streams from memory for as long as it plays, so the bytes stay with the device.
    const RegularFile::Result read = RegularFile::Read(file, musicBytes_, kMaxSoundBytes);
    if (!read.Ok()) {
        Log::Warning("Cannot load the music " + read.Error());
        return false;
    }
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
    if (!music_) {
        Log::Warning("Cannot load the music " + file.string() + ": " + Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(volume);
    if (Mix_PlayMusic(music_, -1) != 0) {
        Log::Warning("Cannot play the music " + file.string() + ": " + Mix_GetError());
        return false;
    }
    return true;
}

void MixerDevice::SetMusicVolume(int volume) {
    Mix_VolumeMusic(volume);
}

void MixerDevice::StopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

}  // namespace fl
