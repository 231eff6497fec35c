#pragma once

namespace fl {

class GameObject;
struct LevelData;

// Patches of lighter and darker grass scattered over the ground by a rule seeded from the map's size, so
// that the land reads as a meadow rather than a board and a level always looks the same. They lie flat
// just above the grass, under the enemy's land where they show once a stage has fallen. A hex ground has
// none: its tiles are the land.
class GroundDetail {
  public:
    static constexpr float kPatchesPerArea = 1.0f / 30.0f;  // one patch for every 30 square units
    static void Scatter(const LevelData& level, GameObject* ground);
};

}  // namespace fl
