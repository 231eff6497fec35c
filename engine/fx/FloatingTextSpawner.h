#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ObjectPool.h"
#include "engine/fx/FloatingTextRequest.h"

namespace fl {

class FloatingText;

// Spawns floating texts for the requests on its channel, from a pool of text objects under itself; each
// is a world-space UI label (white with a dark outline unless the request gives a colour).
// Spawners listen while active; Spawn reaches every active spawner on the request's channel.
class FloatingTextSpawner : public Component {
  public:
    int Channel = 0;
    float DefaultLifetime = 1.0f;
    glm::vec4 DefaultColor{1.0f};
    float Distance = 1.2f;   // how far a text travels along its direction over its lifetime
    float Size = 1.0f;       // the label's world scale at intensity 1
    float FontSize = 56.0f;  // canvas units, as on the HUD

    // Returns how many spawners took the request (0 when nobody listens on its channel).
    static int Spawn(const FloatingTextRequest& request);
    FloatingText* SpawnHere(const FloatingTextRequest& request);

    void Release(FloatingText& text);
    int Live() const { return live_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    GameObject* MakeText();
    std::unique_ptr<ObjectPool> pool_;
    int live_ = 0;
};

}  // namespace fl
