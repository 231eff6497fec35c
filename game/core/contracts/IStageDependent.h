#pragma once

namespace fl {

// An object that belongs to a stage's territory; it gates its activity on whether that stage is won.
class IStageDependent {
  public:
    virtual ~IStageDependent() = default;
    virtual void SetStageComplete(bool completed) = 0;
};

}  // namespace fl
