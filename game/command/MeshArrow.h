#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

class MeshRenderer;

// The flat arrow stretched on the ground from a selected place to the finger. It follows UpdateArrow
// until DestroyArrow, then leaves: after a command it turns to the success colour and its tail runs up
// into its head (0.25 s); without one it turns to the failure colour and collapses sideways (0.5 s).
// While aimed it wears the colour of what a release would do: its own over bare ground, the success
// colour over a target that accepts, the failure colour over one that refuses.
class MeshArrow : public Component {
  public:
    enum class Aim { Free, Sends, Refused };

    // `shaft` lies along its local +Z, 2 long at scale 1, pivot at the tail; `shaftRenderer` draws it.
    void Configure(GameObject* shaft, MeshRenderer* shaftRenderer, const glm::vec4& successColor,
                   const glm::vec4& failureColor, float verticalOffset = 0.25f);

    // Ignored once the arrow is leaving.
    void UpdateArrow(const glm::vec3& origin, const glm::vec3& target);
    // Starts the exit; only the first call counts.
    void DestroyArrow(bool canMove);
    // What a release now would do; ignored once the arrow is leaving.
    void SetAim(Aim aim);
    Aim CurrentAim() const { return _aim; }

    bool Leaving() const { return _destroy; }
    const glm::vec3& ArrowOrigin() const { return _arrowOrigin; }
    const glm::vec3& ArrowTarget() const { return _arrowTarget; }
    float VerticalOffset() const { return _verticalOffset; }
    GameObject* Shaft() const { return _stretchingTransform.Get(); }

  protected:
    void Awake() override { Redraw(); }
    void Update() override;
    void OnDestroy() override;

  private:
    void Redraw();

    float _verticalOffset = 0.25f;
    glm::vec3 _arrowOrigin{0.0f};
    glm::vec3 _arrowTarget{0.0f};
    Ref<MeshRenderer> _stretchingMeshRenderer;
    Ref<GameObject> _stretchingTransform;
    glm::vec4 _successColor{0.4f, 0.85f, 0.35f, 0.9f};
    glm::vec4 _failureColor{0.6f, 0.6f, 0.6f, 0.75f};
    glm::vec4 _freeColor{1.0f};  // the shaft's own colour, taken when configured
    Aim _aim = Aim::Free;
    bool _destroy = false;
};

}  // namespace fl
