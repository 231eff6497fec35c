#pragma once

namespace fl {

// Content standing on an unlockable region; shown once the region is bought.
class IRegionContent {
  public:
    virtual ~IRegionContent() = default;
    virtual bool IsShown() const = 0;
    virtual void Show(bool force) = 0;
    virtual void Hide() = 0;
};

}  // namespace fl
