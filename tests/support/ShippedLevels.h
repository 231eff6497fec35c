#pragma once
#include <string>

namespace fl::test {

// Where a shipped level stands in content/levels.json, so a test of one level does not hard-code its
// place in a campaign that grows.
class ShippedLevels {
  public:
    // The level's index in the list (from 0); -1 when the list does not name it.
    static int IndexOf(const std::string& sceneName);
};

}  // namespace fl::test
