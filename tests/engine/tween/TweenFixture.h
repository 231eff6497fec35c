#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

namespace fl::test {

// A real engine with its tween system and one object to move; frames are stepped by hand.
class TweenFixture : public ::testing::Test {
  protected:
    Engine engine;
    TweenSystem& system = engine.AddSystem<TweenSystem>(engine);
    GameObject* mover = GameObject::Create("mover");
    std::vector<std::string> journal;

    void Frames(int count, float delta) { engine.RunFrames(count, delta); }
    // Seconds of play in quarter-second frames, which add up exactly.
    void Play(float seconds) { Frames(static_cast<int>(seconds * 4.0f + 0.5f), 0.25f); }
    std::function<void()> Note(std::string line) {
        return [this, line] { journal.push_back(line); };
    }
    glm::vec3 Position() const { return mover->transform().Position(); }
};

}  // namespace fl::test
