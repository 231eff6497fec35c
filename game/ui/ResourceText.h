#pragma once
#include <string>

namespace fl {

// Texts that put a resource's icon inside a line.
class ResourceText {
  public:
    // "<sprite name=\"{icon}\"> {amount}"
    static std::string IconAndAmount(int resourceId, int amount);
};

}  // namespace fl
