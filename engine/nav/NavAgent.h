#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

struct dtCrowdAgent;

namespace fl {

class AvoidanceController;

// Walks its object over the navmesh as one agent of the level's crowd. SetDestination only records
// the goal; SearchPath asks for the path (to the navmesh point nearest the destination). While the
// path is being computed PathPending is true and ReachedDestination is false. The transform follows
// the agent each frame and turns to its velocity while CanRotate. Without a crowd slot (a full crowd)
// the agent stands still; that is logged once.
class NavAgent : public Component {
  public:
    ~NavAgent() override;

    const glm::vec3& Destination() const { return destination_; }
    void SetDestination(const glm::vec3& destination);
    void SearchPath();
    // Forgets the path; the agent brakes to a halt where it is.
    void ClearPath();

    float MaxSpeed() const { return maxSpeed_; }
    void SetMaxSpeed(float speed);
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }
    bool CanRotate() const { return canRotate_; }
    void SetCanRotate(bool canRotate) { canRotate_ = canRotate; }
    float RotationSpeed() const { return rotationSpeed_; }  // degrees per second
    void SetRotationSpeed(float degreesPerSecond);
    float EndReachedDistance() const { return endReachedDistance_; }
    void SetEndReachedDistance(float distance);

    bool HasPath() const { return hasPath_; }
    bool PathPending() const;
    // Within EndReachedDistance of the path's end (horizontally), with no path computation pending.
    bool ReachedDestination() const;
    glm::vec3 Velocity() const;
    // True while the agent holds a crowd slot.
    bool InCrowd() const { return crowdIndex_ >= 0; }

    AvoidanceController* Avoidance() const { return avoidance_.Get(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Pathfinder;
    friend class AvoidanceController;
    const dtCrowdAgent* CrowdAgent() const;

    glm::vec3 destination_{0.0f};
    glm::vec3 requestedTarget_{0.0f};  // destination moved onto the navmesh
    float maxSpeed_ = 3.5f;
    float acceleration_ = 20.0f;
    float rotationSpeed_ = 720.0f;
    float endReachedDistance_ = 0.2f;
    bool stopped_ = false;
    bool canRotate_ = true;
    bool hasPath_ = false;
    bool registered_ = false;
    bool loggedFull_ = false;
    int crowdIndex_ = -1;
    glm::vec3 writtenPosition_{0.0f};  // where we last put the transform; anything else is a teleport
    glm::vec3 lockedPosition_{0.0f};
    bool wasLocked_ = false;
    Ref<AvoidanceController> avoidance_;
};

}  // namespace fl
