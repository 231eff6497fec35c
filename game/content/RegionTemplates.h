#pragma once

namespace fl {

class GameObject;
class Region;
struct RegionData;

// Builds a region of a level file: its raised ground, its border, its price label over the middle and
// the hubs standing on it.
class RegionTemplates {
  public:
    static Region* MakeRegion(const RegionData& data, GameObject* parent);
};

}  // namespace fl
