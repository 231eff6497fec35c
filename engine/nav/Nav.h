#pragma once
// nav — navmesh, crowd movement with local avoidance, batched updates and packed formations.
//
// Contract in short:
//  - Pathfinder::Get().Scan() builds the navmesh from colliders on NavSettings::walkableMask and
//    cuts out those on obstacleMask (a collider on both is an obstacle), widened by the agent radius.
//    Calling it again after obstacles appear, move or go rebuilds only the tiles they touch (a change
//    of the ground itself rebuilds all). No walkable collider: a logged error and no navmesh.
//  - NavAgent walks its object as one agent of the level's single crowd (capacity in NavSettings;
//    an agent that finds the crowd full is a logged error and stands still). SetDestination then
//    SearchPath; destinations off the navmesh go to its nearest point. PathPending holds arrival back;
//    ReachedDestination means within EndReachedDistance of the path's end.
//  - AvoidanceController on the same object: enabled = steer round others; Locked = hold the place
//    while others steer round it; disabled = walk the path ignoring others. Its radius is the crowd
//    agent's radius (capped at NavSettings::maxAgentRadius).
//  - The crowd steps after LateUpdate, before the tweens; agents write their transform and turn to
//    their velocity while CanRotate. A transform moved by anyone else teleports its agent there.
//  - BatchedEvents: one call per frame per callback over its registered items (IEntityIndex).
//  - PathUtilities::FormationPacked: one target per unit, in order, at least the clearance apart.
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/BatchedEvents.h"
#include "engine/nav/IEntityIndex.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSettings.h"
#include "engine/nav/PathUtilities.h"
#include "engine/nav/Pathfinder.h"
