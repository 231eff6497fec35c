#pragma once

namespace fl {

// A slot number that BatchedEvents keeps on each registered item so that removal is O(1).
class IEntityIndex {
  public:
    virtual ~IEntityIndex() = default;
    virtual int EntityIndex() const = 0;
    virtual void SetEntityIndex(int index) = 0;
};

}  // namespace fl
