#pragma once
#include <algorithm>
#include <functional>
#include <vector>

namespace fl {

// A scene load or unload in progress. Completion callbacks run on the main thread in a later frame;
// a callback added after completion runs at once.
class AsyncOperation {
  public:
    using Callback = std::function<void(AsyncOperation&)>;

    bool IsDone() const { return done_; }
    float Progress() const {
        return done_ ? 1.0f : 0.9f * (1.0f - static_cast<float>(framesLeft_) / std::max(1, total_));
    }
    void OnCompleted(Callback cb) {
        if (done_) {
            cb(*this);
        } else {
            callbacks_.push_back(std::move(cb));
        }
    }

  private:
    friend class SceneManager;
    int framesLeft_ = 1;
    int total_ = 1;
    bool done_ = false;
    std::vector<Callback> callbacks_;
};

}  // namespace fl
