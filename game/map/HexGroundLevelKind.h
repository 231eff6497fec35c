#pragma once
#include "game/content/LevelObjectKind.h"

namespace fl {

// "hexGround": the ground laid out as hex tiles with their owners, painted in the owners' colours with
// borders where owners meet. The tiles of another player's land inside a stage turn the player's when
// the stage falls.
class HexGroundLevelKind {
  public:
    static constexpr int kMaxSide = 100;
    static constexpr int kMaxTiles = 4096;  // a few thousand draws at most, on a phone
    static constexpr float kMinRadius = 0.25f;
    static constexpr float kMaxRadius = 20.0f;

    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
    // The world point of the centre of tile (0, 0) (the south-west one) of a ground.
    static glm::vec3 Origin(const HexGroundData& ground);
};

}  // namespace fl
