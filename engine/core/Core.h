#pragma once
// core — game objects, components, scenes, time, routines.
//
// Contract in short:
//  - GameObject::Create makes an object in the active scene (or its parent's); Destroy only marks it, and it
//    goes at the end of the frame with its children (children first: OnDisable, then OnDestroy).
//  - Keep Ref<T> across frames, never raw pointers: a Ref answers null once its target is destroyed.
//  - Component hooks run by the rules in Component.h; updates run in creation order.
//  - SceneManager loads level scenes additively; completions arrive in a later frame, in either order.
//  - Time is stepped by Engine::Frame; the fixed step is 0.02 s. Routines and Invoke belong to a component.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
