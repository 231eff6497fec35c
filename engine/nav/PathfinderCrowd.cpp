#include "engine/nav/Pathfinder.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/AvoidanceController.h"
#include "engine/nav/NavAgent.h"

// The crowd half of the Pathfinder: agents joining and leaving the crowd, their targets, and the step
// that moves them and writes their transforms. The navmesh half is in Pathfinder.cpp.

namespace fl {

namespace {

// Field by field: the struct has padding, whose bytes a whole-object comparison would read.
bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
           a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
           a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
           a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

}  // namespace

void Pathfinder::Register(NavAgent& agent) {
    if (agent.registered_) return;
    agent.registered_ = true;
    agents_.emplace_back(&agent);
    AddToCrowd(agent);
}

void Pathfinder::Unregister(NavAgent& agent) {
    if (!agent.registered_) return;
    RemoveFromCrowd(agent);
    agent.registered_ = false;
    agent.hasPath_ = false;  // the crowd forgot the target with the slot
    std::erase_if(agents_, [&](const Ref<NavAgent>& r) { return r.Get() == &agent || !r; });
}

bool Pathfinder::AddToCrowd(NavAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ >= 0) return agent.crowdIndex_ >= 0;
    glm::vec3 pos = agent.transform().Position();
    glm::vec3 onMesh;
    if (NearestPoly(pos, 8.0f, onMesh)) pos = onMesh;
    dtCrowdAgentParams params{};
    params.radius = settings_.agentRadius;
    params.height = settings_.agentHeight;
    params.maxAcceleration = agent.acceleration_;
    params.maxSpeed = agent.maxSpeed_;
    const int index = crowd_->addAgent(&pos.x, &params);
    if (index < 0) {
        if (!agent.loggedFull_)
            Log::Error("Pathfinder: the crowd is full (" + std::to_string(settings_.maxAgents) +
                       " agents); '" + agent.Name() + "' stands still");
        agent.loggedFull_ = true;
        return false;
    }
    agent.crowdIndex_ = index;
    agent.loggedFull_ = false;
    agent.writtenPosition_ = agent.transform().Position();
    agent.wasLocked_ = false;
    SyncAgent(agent);
    return true;
}

void Pathfinder::RemoveFromCrowd(NavAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

void Pathfinder::RequestTarget(NavAgent& agent) {
    if (!agent.InCrowd() && !AddToCrowd(agent)) {
        agent.hasPath_ = false;
        return;
    }
    glm::vec3 target;
    const dtPolyRef ref = NearestPoly(agent.destination_, 64.0f, target);
    if (!ref) {
        Log::Warning("Pathfinder: '" + agent.Name() + "' was sent where no navmesh is near; it stays");
        ClearTarget(agent);
        return;
    }
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    if (agent.hasPath_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        // Followers ask again every frame; the same goal needs no new search, and a goal that only
        // slid within the polygon the path already ends in just moves the path's end.
        if (ag->targetRef == ref && glm::length(target - agent.requestedTarget_) < 1e-3f) return;
        if (ag->corridor.getLastPoly() == ref &&
            ag->corridor.moveTargetPosition(&target.x, query_.get(), crowd_->getFilter(0))) {
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ref;
            agent.requestedTarget_ = target;
            return;
        }
    }
    agent.requestedTarget_ = target;
    agent.hasPath_ = crowd_->requestMoveTarget(agent.crowdIndex_, ref, &target.x);
}

void Pathfinder::ClearTarget(NavAgent& agent) {
    agent.hasPath_ = false;
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->resetMoveTarget(agent.crowdIndex_);
}

void Pathfinder::SyncAgent(NavAgent& agent) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    if (!ag || !ag->active) return;
    const AvoidanceController* rvo = agent.avoidance_.Get();
    const bool avoiding = rvo && rvo->IsActiveAndEnabled();
    const bool locked = avoiding && rvo->Locked();
    dtCrowdAgentParams p = ag->params;
    p.radius = rvo ? std::min(rvo->Radius(), settings_.maxAgentRadius) : settings_.agentRadius;
    p.height = settings_.agentHeight;
    p.maxAcceleration = agent.acceleration_;
    p.maxSpeed = agent.stopped_ || locked ? 0.0f : agent.maxSpeed_;
    // Without neighbours an agent neither steers round others nor gets pushed by them: that is how a
    // disabled controller walks through and a locked one holds its ground. Four radii of look-ahead
    // keep avoidance smooth at walking speeds while a thousand agents stay within the frame budget.
    p.collisionQueryRange = avoiding && !locked ? p.radius * 2.5f : 0.0f;
    p.pathOptimizationRange = p.radius * 12.0f;
    // Corner string-pulling already straightens paths; the per-frame visibility raycast costs more
    // than it gives at our map sizes.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
    // No separation: it spreads a resting group over the whole query range and breaks formations.
    if (avoiding && !locked) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    if (!SameParams(p, ag->params)) crowd_->updateAgentParameters(agent.crowdIndex_, &p);

    if (locked && !agent.wasLocked_) agent.lockedPosition_ = {ag->npos[0], ag->npos[1], ag->npos[2]};
    agent.wasLocked_ = locked;
    if (locked) {
        dtVcopy(ag->npos, &agent.lockedPosition_.x);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
    } else if (agent.stopped_) {
        dtVset(ag->nvel, 0, 0, 0);
    }
}

void Pathfinder::WriteBack(NavAgent& agent, float dt) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    if (!ag || !ag->active) return;
    if (agent.wasLocked_) {
        dtVcopy(ag->npos, &agent.lockedPosition_.x);
        dtVset(ag->vel, 0, 0, 0);
    }
    Transform& t = agent.transform();
    const glm::vec3 pos(ag->npos[0], ag->npos[1] - heightBias_, ag->npos[2]);
    t.SetPosition(pos);
    agent.writtenPosition_ = t.Position();
    const glm::vec2 v(ag->vel[0], ag->vel[2]);
    if (!agent.canRotate_ || glm::length(v) < 0.05f) return;
    const float goal = std::atan2(v.x, v.y);  // yaw that points +Z along the velocity
    const glm::vec3 f = t.Forward();
    const float yaw = std::atan2(f.x, f.z);
    float delta = std::remainder(goal - yaw, 2.0f * glm::pi<float>());
    const float step = glm::radians(agent.rotationSpeed_) * dt;
    delta = std::clamp(delta, -step, step);
    t.SetRotation(glm::angleAxis(yaw + delta, glm::vec3(0, 1, 0)));
}

void Pathfinder::UpdateCrowd(float dt) {
    if (!crowd_ || !(dt > 0.0f)) return;
    std::erase_if(agents_, [](const Ref<NavAgent>& r) { return !r; });
    for (auto& ref : agents_) {
        NavAgent& a = *ref.Get();
        if (a.crowdIndex_ < 0) continue;
        // Someone else placed the object (spawn, tween): the agent starts again from there.
        if (glm::length(a.transform().Position() - a.writtenPosition_) > 1e-3f) {
            const bool hadPath = a.hasPath_;
            RemoveFromCrowd(a);
            AddToCrowd(a);
            if (hadPath) {
                a.hasPath_ = false;
                RequestTarget(a);
            }
            if (a.crowdIndex_ < 0) continue;
        }
        SyncAgent(a);
    }
    crowd_->update(dt, nullptr);
    for (auto& ref : agents_)
        if (ref.Get()->crowdIndex_ >= 0) WriteBack(*ref.Get(), dt);
}

void Pathfinder::AfterLateUpdate() {
    UpdateCrowd(Time::DeltaTime());
}

int Pathfinder::CrowdAgentCount() const {
    int count = 0;
    for (const auto& ref : agents_)
        if (const NavAgent* a = ref.Get(); a && a->crowdIndex_ >= 0) ++count;
    return count;
}

}  // namespace fl
