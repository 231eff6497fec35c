/*
 * Holds one agent's goal and movement limits, and hands registration, path requests and path
 * clearing to Pathfinder. Questions about progress are answered from the live Detour crowd agent,
 * fetched afresh through CrowdAgent() on each call; when that gives null the answer is false or
 * zero velocity. Enabling registers the agent, and disabling or destroying it unregisters it.
 */
#include "engine/nav/NavAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/Pathfinder.h"

namespace fl {

namespace {
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

NavAgent::~NavAgent() {
    // The engine or its Pathfinder may be gone before the object is, so both are checked here.
    if (registered_ && Engine::HasCurrent()) {
        if (auto* p = Engine::Current().GetSystem<Pathfinder>()) p->Unregister(*this);
    }
}

void NavAgent::SetDestination(const glm::vec3& destination) {
    if (Finite(destination)) destination_ = destination;
}

void NavAgent::SearchPath() {
    if (registered_) Pathfinder::Get().RequestTarget(*this);
}

void NavAgent::ClearPath() {
    // Cleared even when unregistered, so PathPending and ReachedDestination turn false at once.
    hasPath_ = false;
    if (registered_) Pathfinder::Get().ClearTarget(*this);
}

bool NavAgent::PathPending() const {
    const dtCrowdAgent* ag = CrowdAgent();
    if (!hasPath_ || !ag) return false;
    // The states between asking for a path and having one. A failed request is in none of them,
    // nor is it VALID, so both this and ReachedDestination are then false.
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavAgent::ReachedDestination() const {
    const dtCrowdAgent* ag = CrowdAgent();
    if (!hasPath_ || !ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    // The corridor's end is the goal moved onto the navmesh, or the nearest reachable point.
    const float* end = ag->corridor.getTarget();
    float allowance = endReachedDistance_;
    if (ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) {
        // An avoiding agent keeps its radius from the navmesh edge, so a goal right at a wall can
        // only be approached to within that radius.
        float wall = std::numeric_limits<float>::max();
        // Each segment is six floats, start point then end point. With no segments near, wall
        // stays at the float maximum and nothing is added below.
        for (int i = 0; i < ag->boundary.getSegmentCount(); ++i) {
            const float* seg = ag->boundary.getSegment(i);
            float t = 0.0f;
            wall = std::min(wall, std::sqrt(dtDistancePtSegSqr2D(end, seg, seg + 3, t)));
        }
        // With radius 0.5, a path end 0.1 from the wall and an end distance of 0.2, the allowance
        // is 0.2 + 0.4 = 0.6. An end at least 0.5 from the wall leaves it at 0.2.
        allowance += std::max(0.0f, ag->params.radius - wall);
    }
    // Height is left out, so a gap between the agent's y and the path end's y cannot hold arrival
    // back.
    const float dx = end[0] - ag->npos[0], dz = end[2] - ag->npos[2];
    return std::sqrt(dx * dx + dz * dz) <= allowance;
}

glm::vec3 NavAgent::Velocity() const {
    const dtCrowdAgent* ag = CrowdAgent();
    return ag ? glm::vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : glm::vec3(0.0f);
}

const dtCrowdAgent* NavAgent::CrowdAgent() const {
    if (crowdIndex_ < 0 || !Engine::HasCurrent()) return nullptr;
    const Pathfinder* p = Engine::Current().GetSystem<Pathfinder>();
    if (!p || !p->crowd_) return nullptr;
    const dtCrowdAgent* ag = p->crowd_->getAgent(crowdIndex_);
    // Detour keeps a slot's record after its agent is removed, so the active flag decides whether
    // the data still counts.
    return ag && ag->active ? ag : nullptr;
}

void NavAgent::SetMaxSpeed(float speed) {
    if (std::isfinite(speed)) maxSpeed_ = std::max(0.0f, speed);
}
void NavAgent::SetAcceleration(float acceleration) {
    // Unlike the other setters, which clamp to 0, this one drops bad values: -3 keeps the old
    // acceleration.
    if (std::isfinite(acceleration) && acceleration > 0.0f) acceleration_ = acceleration;
}
void NavAgent::SetRotationSpeed(float degreesPerSecond) {
    if (std::isfinite(degreesPerSecond)) rotationSpeed_ = std::max(0.0f, degreesPerSecond);
}
void NavAgent::SetEndReachedDistance(float distance) {
    if (std::isfinite(distance)) endReachedDistance_ = std::max(0.0f, distance);
}

void NavAgent::OnEnable() {
    // Finds a controller that was there first; one enabled later sets this link from its own
    // OnEnable.
    if (!avoidance_) avoidance_ = GetComponent<AvoidanceController>();
    if (!Engine::HasCurrent()) return;
    Pathfinder::Get().Register(*this);
}

void NavAgent::OnDisable() {
    if (registered_) Pathfinder::Get().Unregister(*this);
}

}  // namespace fl
