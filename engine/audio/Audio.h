#pragma once
// audio — the game's sound: a music channel and an effects channel on SDL2_mixer.
//
// Contract in short:
//  - SoundManager::Instance() is the one sound manager. Init(Output::Device) opens the device (the app,
//    when it has a window); headless and tests stay Silent: no device, but every call keeps its state.
//  - Mute and volume are per channel, kept across Shutdown/Init; muting music leaves effects alone and
//    the reverse. A muted music channel keeps its tune running unheard.
//  - Sounds are named by file stem in the content's sounds folder; the game's are made by tools/soundgen.
#include "engine/audio/SoundManager.h"
