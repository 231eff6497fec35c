/*
 * Fires the stored call when a render with callbacks enabled completes a loop.
 */
#include "engine/tween/DelayedCallTween.h"

namespace fl {

void DelayedCallTween::Render(int64_t loop, double position, bool callbacks) {
    if (callbacks && position >= LoopDuration() && RawProgress(loop, position) >= 1.0f) Fire(call_);
}

}  // namespace fl
