#pragma once
#include <type_traits>

namespace fl {

// Where each system runs in the frame: the engine keeps its systems in this order and walks them in it at
// every hook (Engine::Frame lists the hooks). A system's place never depends on when it was first used: a
// new system takes a line here and names it as `static constexpr FramePlace kFramePlace`.
//
//   place           system          hook it acts in   what it does there
enum class FramePlace : int {
    Window,          // WindowSystem    PollInput         SDL's events to their listeners; quit on close
    TouchInput,      // TouchInput      PollInput         this frame's touches, after the window's events
    Physics,         // PhysicsWorld    AfterFixedStep    colliders follow their transforms
    BatchedUpdates,  // BatchedEvents   AfterUpdate       one call per callback over its items
    Crowd,           // Pathfinder      AfterLateUpdate   the crowd steps; agents write their transforms
    Tweens,          // TweenSystem     AfterLateUpdate   tweens write after the crowd, so they show as made
    Render,          // RenderSystem    PollInput, Render the camera's pixel size; the 3D scene and the UI
    Ui,              // UiSystem        EndFrame          layout for the next frame's readers
    Unlisted,        // any other system (tests, tools): after all of these, in the order they were added
};

template <class T>
constexpr FramePlace FramePlaceOf() {
    if constexpr (requires { T::kFramePlace; }) {
        return T::kFramePlace;
    } else {
        return FramePlace::Unlisted;
    }
}

}  // namespace fl
