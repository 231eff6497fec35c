#pragma once
// input — touches for the frame, from SDL or from a script, and the camera's finger controls.
//
// Contract in short:
//  - Add one TouchInput system to the engine (UiSystem::Install does it). It refreshes the touch list in
//    the poll-input phase from its TouchSource: SdlTouchSource (fingers; the left mouse button is one
//    more finger; the wheel zooms) or ScriptedTouchSource (a queue of frame-stamped events for tests,
//    replays and the autoplayer).
//  - Positions are window pixels, origin bottom-left, y up. A touch changes phase at most once per
//    frame (Began, then Moved/Stationary, then Ended or Canceled, each listed for one frame).
//  - TouchDetector (TouchInput::Detector) is what the map reads: the current touch, whether one is in
//    progress, and whether it began on UI (then it is not in progress for the map).
//  - CameraDragPinch pans (one finger, clamped to X/Z bounds) and zooms (pinch, wheel) its camera.
#include "engine/input/CameraDragPinch.h"
#include "engine/input/ScriptedTouchSource.h"
#include "engine/input/SdlTouchSource.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDetector.h"
#include "engine/input/TouchInput.h"
