#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fl {

// The ring on the ground under a drag target while a finger holds a drag over it: one look when a
// release would send, another when it would not. It hides in the first frame nobody shows it.
// Raises and listens to no events.
class DragHighlight : public Component {
  public:
    void Configure(GameObject* acceptLook, GameObject* refuseLook);
    // Shows the ring below `target` (its own or a child's), if it has one.
    static void ShowUnder(GameObject* target, bool accepts);
    void Show(bool accepts);
    bool Shown() const;
    bool ShowsAccept() const;

  protected:
    void Awake() override;
    // After every Update, so a hover reported this frame shows this frame.
    void LateUpdate() override;

  private:
    Ref<GameObject> _accept;
    Ref<GameObject> _refuse;
    uint64_t _shownFrame = 0;
    bool _everShown = false;
};

}  // namespace fl
