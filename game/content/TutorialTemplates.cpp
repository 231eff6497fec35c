/*
 * Builds what the tutorial points with: a flat ring on the ground and a hand made of simple
 * shapes. MakePointer puts them out at once as a free hint, while MakeStep hangs them on a
 * sleeping object together with the event component for the step's kind. Steps that ask for a tap
 * get a finger moving up and down; the step that sends units gets a still finger and an end point,
 * both handed to its event.
 */
#include "game/content/TutorialTemplates.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "engine/tween/Tweens.h"
#include "game/content/LevelData.h"
#include "game/tutorial/BuildEnvironmentEvent.h"
#include "game/tutorial/SendUnitsTutorialEvent.h"
#include "game/tutorial/TapOnResourcePackEvent.h"
#include "game/tutorial/TutorialHand.h"

namespace fl {

namespace {

const glm::vec4 kMarker = Material::Hex("#F2C230");
const glm::vec4 kSkin = Material::Hex("#F5D0B0");
const glm::vec4 kSleeve = Material::Hex("#3D7BE0");
// Height of the fingertip at the bottom of a tap, and at both ends of the drag shown for sending
// units.
constexpr float kFingerHeight = 0.35f;

// Position, turn and scale are local to the parent, so the hand's parts grow with the scale of the
// hand.
GameObject* Part(const char* name, GameObject* parent, std::shared_ptr<const Mesh> mesh,
                 const glm::vec4& colour, glm::vec3 position, glm::vec3 scale,
                 glm::vec3 degrees = glm::vec3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalEulerAngles(degrees);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshRenderer>(std::move(mesh), ModelKit::SharedMaterial(colour));
    return go;
}

// The ring on the ground around what the step points at.
void MakeMarker(GameObject* step) {
    GameObject* marker = GameObject::Create("Marker", step);
    // The ring is really two flat cylinders. The smaller one lies 0.01 higher and covers the
    // middle in the player's side colour, so a band 0.2 wide stays visible and the ground inside
    // is hidden.
    Part("Ring", marker, Primitives::SharedCylinder(), kMarker, {0.0f, 0.04f, 0.0f}, {1.8f, 0.03f, 1.8f});
    Part("Hole", marker, Primitives::SharedCylinder(), ModelKit::SideColor(ModelKit::Side::Player),
         {0.0f, 0.05f, 0.0f}, {1.4f, 0.03f, 1.4f});
}

// A finger over what is to be tapped, tapping it again and again.
void MakeTappingFinger(GameObject* step) {
    GameObject* finger = TutorialTemplates::MakeFinger(step);
    Transform& t = finger->transform();
    // The tween starts from wherever the finger is, so this has to come first. The tip then goes
    // from 0.95 down to 0.35 and back, 0.45 seconds each way, and -1 loops keep it going without
    // end.
    t.SetLocalPosition({0.0f, kFingerHeight + 0.6f, 0.0f});
    Tweens::LocalMoveY(t, kFingerHeight, 0.45f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

}  // namespace

// MakeStep falls back to these texts when the level gives a step none of its own. A new kind needs
// a line here too, or its hint stays empty.
const char* TutorialTemplates::DefaultHint(const TutorialStepData& data) {
    switch (data.kind) {
        case TutorialStepKind::TapOnResourcePack:
            return "Tap the resource pack to collect it";
        case TutorialStepKind::SendUnits:
            return "Drag from your squad onto an enemy to attack";
        case TutorialStepKind::BuildEnvironment:
            return "Tap the price over the site to build";
    }
    return "";
}

// Takes a world position, whatever the parent's place. Unlike a step it is awake from the start,
// so it shows at once.
GameObject* TutorialTemplates::MakePointer(GameObject* parent, glm::vec3 position) {
    GameObject* pointer = GameObject::Create("HintPointer", parent);
    pointer->transform().SetPosition(position);
    MakeMarker(pointer);
    MakeTappingFinger(pointer);
    return pointer;
}

GameObject* TutorialTemplates::MakeFinger(GameObject* parent) {
    GameObject* finger = GameObject::Create("Finger", parent);
    finger->transform().SetLocalPosition({0.0f, kFingerHeight, 0.0f});
    // A pointing hand with the fingertip at the pivot. The hand reaches in from the camera's lower right
    // or left, whichever side has the room, so the camera sees the finger's length rather than its end.
    GameObject* hand = GameObject::Create("Hand", finger);
    // Doubles the offsets of the parts as well as their sizes: the digit's centre at 0.45 ends up
    // 0.9 above the fingertip, the sleeve's at 3.0.
    hand->transform().SetLocalScale(glm::vec3(2.0f));
    // The component sits on the finger but is given the hand, which keeps the hand's pose apart
    // from the finger's position, the part that MakeTappingFinger moves.
    finger->AddComponent<TutorialHand>()->Configure(hand);
    Part("Digit", hand, Primitives::SharedCapsule(), kSkin, {0.0f, 0.45f, 0.0f}, {0.2f, 0.25f, 0.2f});
    Part("Palm", hand, Primitives::SharedBox(), kSkin, {0.0f, 1.05f, 0.0f}, {0.55f, 0.5f, 0.3f});
    Part("Knuckles", hand, Primitives::SharedBox(), kSkin, {0.0f, 0.88f, 0.13f}, {0.5f, 0.22f, 0.22f});
    Part("Sleeve", hand, Primitives::SharedBox(), kSleeve, {0.0f, 1.5f, 0.0f}, {0.6f, 0.45f, 0.38f});
    return finger;
}

TutorialEvent* TutorialTemplates::MakeStep(const TutorialStepData& data, int stepNumber, GameObject* parent) {
    GameObject* go = GameObject::Create("TutorialStep " + std::to_string(stepNumber), parent);
    // A step stays invisible and deaf until the tutorial shows it; it wakes then, its parts known.
    go->SetActive(false);
    // A world position, set before the parts are added; the marker and finger are placed relative
    // to it.
    go->transform().SetPosition(data.position);
    MakeMarker(go);
    TutorialEvent* step = nullptr;
    switch (data.kind) {
        case TutorialStepKind::TapOnResourcePack:
            step = go->AddComponent<TapOnResourcePackEvent>();
            MakeTappingFinger(go);
            break;
        case TutorialStepKind::BuildEnvironment:
            step = go->AddComponent<BuildEnvironmentEvent>();
            MakeTappingFinger(go);
            break;
        case TutorialStepKind::SendUnits: {
            auto* send = go->AddComponent<SendUnitsTutorialEvent>();
            GameObject* end = GameObject::Create("FingerEnd", go);
            // The end is a world position too, unlike the finger's start, which is local to the
            // step. Raising it by the same height keeps the drag level when both points are on
            // ground of equal height.
            end->transform().SetPosition(data.fingerEnd + glm::vec3(0.0f, kFingerHeight, 0.0f));
            send->ConfigureFinger(MakeFinger(go), end);
            step = send;
            break;
        }
    }
    // Each kind needs a case above that sets the step, because it is used here without a check.
    // The object is returned still asleep, so Configure has run before the step wakes.
    step->Configure(stepNumber, data.text.empty() ? DefaultHint(data) : data.text);
    return step;
}

}  // namespace fl
