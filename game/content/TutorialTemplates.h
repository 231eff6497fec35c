#pragma once
#include <glm/glm.hpp>

namespace fl {

class GameObject;
class TutorialEvent;
struct TutorialStepData;

// Builds a tutorial step's marker of a level file: a ring around what the step points at and a finger,
// tapping it or, for a send-units step, sliding from the spot to the enemy.
class TutorialTemplates {
  public:
    static TutorialEvent* MakeStep(const TutorialStepData& data, int stepNumber, GameObject* parent);
    // The hint a step shows when its file gives none.
    static const char* DefaultHint(const TutorialStepData& data);
    // The finger's tip is its object's position, just above the ground.
    static GameObject* MakeFinger(GameObject* parent);
    // The ring on the ground with a finger tapping over it, at `position`: what a hint points at.
    static GameObject* MakePointer(GameObject* parent, glm::vec3 position);
};

}  // namespace fl
