#pragma once

namespace fl {

class RenderQueue;

// Implemented by components that draw in the 3D scene; the render system asks every active one each frame.
class Renderable {
  public:
    virtual ~Renderable() = default;
    virtual void CollectDraws(RenderQueue& queue) = 0;
};

}  // namespace fl
