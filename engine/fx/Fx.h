#pragma once
// fx — effect players ("feedbacks") and floating texts.
//
// Contract in short:
//  - EffectPlayer is a component made of EffectSteps run in the order added. Initialize(owner) once
//    (owner defaults to the player's object); Play() at the owner, PlayAt(position, intensity) anywhere.
//    Every step scales itself by the intensity. A disabled player plays nothing.
//  - Steps: SoundStep (effects channel), MusicStep (music channel, loops), HapticStep (light pulse),
//    PunchStep and ShakeStep (a tween jolt of the owner's, or a set target's, local position, rotation or
//    scale that always settles back where it began, however often it is replayed), ParticlesStep (a
//    ParticleBurst at the play's position on an object of its own, so death bursts outlive the dead).
//    A new kind of step derives from EffectStep (Initialize, Play, Stop).
//  - FloatingTextSpawner listens on an int channel while active; FloatingTextSpawner::Spawn(request)
//    floats a text up from a world position on every spawner of that channel, as a world-space UI label
//    (rich text, so "+5 <sprite name=\"RI_Coin\">" works); it rises, fades and returns to the pool.
#include "engine/fx/EffectPlay.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/fx/EffectStep.h"
#include "engine/fx/FloatingText.h"
#include "engine/fx/FloatingTextRequest.h"
#include "engine/fx/FloatingTextSpawner.h"
#include "engine/fx/HapticStep.h"
#include "engine/fx/MusicStep.h"
#include "engine/fx/ParticlesStep.h"
#include "engine/fx/PunchStep.h"
#include "engine/fx/ShakeStep.h"
#include "engine/fx/SoundStep.h"
#include "engine/fx/TransformTweenStep.h"
