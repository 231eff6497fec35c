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
    // World position, metres; a destination with a coordinate that is not finite is ignored.
    void SetDestination(const glm::vec3& destination);
    void SearchPath();
    // Forgets the path; the agent brakes to a halt where it is.
    void ClearPath();

    // Setters ignore values that are not finite and keep the one they had.
    float MaxSpeed() const { return maxSpeed_; }
    // Top walking speed, metres per second. [Limit: >= 0; a negative speed is taken as 0]
    void SetMaxSpeed(float speed);
    float Acceleration() const { return acceleration_; }
    // How fast the agent reaches its speed and brakes, metres per second². [Limit: > 0; else ignored]
    void SetAcceleration(float acceleration);
    bool IsStopped() const { return stopped_; }
    // A stopped agent keeps its path and brakes to a halt; it walks on once unstopped.
    void SetStopped(bool stopped) { stopped_ = stopped; }
    bool CanRotate() const { return canRotate_; }
    void SetCanRotate(bool canRotate) { canRotate_ = canRotate; }
    float RotationSpeed() const { return rotationSpeed_; }
    // Turn rate towards the velocity, degrees per second. [Limit: >= 0; a negative rate is taken as 0]
    void SetRotationSpeed(float degreesPerSecond);
    float EndReachedDistance() const { return endReachedDistance_; }
    // How near the path's end counts as arrived, metres, horizontally. [Limit: >= 0; negative is 0]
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
