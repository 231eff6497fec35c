#pragma once
#include <string>

namespace fl {

class IMoveFrom;

// What a drag from a spot says before it is let go on something.
struct DragAnswer {
    bool accepts = false;
    std::string refusal;  // a word for the player when it does not accept ("Out of reach")
};

// Something a drag from a spot can be let go on: an enemy group, tower or box to fight, a hub to work.
// The gameplay manager asks whatever lies under the finger, every frame of a drag and at the release,
// and shows the answer: the arrow's look, the target's highlight and, on a refused release, its word.
// A new kind of target joins by carrying this on its object or a parent of its colliders.
class IDragTarget {
  public:
    virtual ~IDragTarget() = default;

    virtual DragAnswer AnswerDrag(const IMoveFrom& source) const = 0;
    // Called every frame the finger holds a drag over the target; its highlight goes in the first frame
    // without a call.
    virtual void ShowDragHover(bool accepts) = 0;
};

}  // namespace fl
