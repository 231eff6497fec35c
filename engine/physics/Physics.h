#pragma once
// physics — collision queries on Bullet's collision module (no dynamics).
//
// Contract in short:
//  - BoxCollider, SphereCollider, CapsuleCollider and MeshCollider are components; each takes part in
//    queries while active and enabled, with its object's layer as its filter group. Moves, layer
//    changes and enable/disable are seen by the next query (PhysicsWorld syncs before each one and
//    after every fixed step).
//  - PhysicsWorld::Get() answers ray casts, sphere casts (first hit, or all hits into a caller buffer)
//    and sphere / oriented-box overlaps into caller buffers, each by layer mask. Buffers are filled
//    nearest first; a short buffer keeps the nearest. A sphere cast ignores colliders it starts inside.
//  - Collider::ClosestPoint gives the point of the shape nearest to a point (the point itself inside).
//  - Hits carry raw pointers valid for the current frame only; keep a Ref to hold on to one.
//  - Bad query input (non-finite values, zero direction, empty buffer) finds nothing.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsHit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
