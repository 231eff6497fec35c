#pragma once
// tween — values that move over time: transforms, colours, alphas and any value by getter and setter.
//
// Contract in short:
//  - Add a TweenSystem to the engine (TweenSystem::Current() adds one if missing). It steps every tween after
//    LateUpdate by game time, or by real time for tweens with SetUpdate(true). A tween made during a frame
//    first moves in the next frame; its start value is read when it first plays, after its delay.
//  - Tweens:: calls start tweens and return a TweenHandle: a small value that is safe to keep after the
//    tween dies (it then reads inactive and ignores orders). Configure through the handle in the same frame.
//  - A tween with a target (transform tweens target their object) dies silently, without callbacks, once
//    the target is destroyed; Kill(target) / IsTweening(target) find tweens by target.
//  - Finished tweens are killed unless SetAutoKill(false); those can be restarted, rewound or played back.
//  - Sequences own the tweens put in them and drive them; callbacks inside fire in time order.
//  - A getter/setter tween knows no object: give it SetTarget(owner) whenever its getter or setter reaches
//    into a scene object, so that it dies with the owner instead of touching it afterwards.
//  - Callbacks run on the main thread during the tween step; a callback may kill or start any tween.
#include "engine/tween/Curve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
