#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/PixelPainter.h"
#include "game/content/LevelData.h"

namespace fl {

// A level's layout seen from above, drawn on the CPU from its LevelData: ground, stages in turn colours
// with their lines, the front line and its spots where they stand at the start, enemy groups (fighters,
// counts by kind, level), towers with their range, boxes, building sites tied to their spots, hubs,
// packs, the castle, decor and the camera marks, with a legend. North is up.
//
// Each kind of level object is one layer of the table in LevelPicture.cpp, named by its field in the
// level file (what it draws and its legend row); a new kind, such as regions, is one more entry there.
class LevelPicture {
  public:
    static constexpr float kPixelsPerUnit = 24.0f;
    static constexpr float kMargin = 44.0f;       // round the map, for the coordinates
    static constexpr float kTitleHeight = 56.0f;  // above the map
    static constexpr float kLegendWidth = 380.0f;

    struct Options {
        std::string title;                                 // the top line, e.g. "level01 · Green Fields"
        std::map<std::string, std::string> resourceIcons;  // resource name → icon sprite name
    };

    // Where the map lies in the picture.
    struct Frame {
        glm::vec2 groundMin{0.0f}, groundMax{0.0f};  // x and z of the ground's corners
        glm::vec2 mapTopLeft{0.0f};                  // pixel of the ground's north-west corner
        float scale = kPixelsPerUnit;
        int width = 0, height = 0;  // of the whole picture

        glm::vec2 Pixel(glm::vec3 world) const;
        float Pixels(float units) const { return units * scale; }
    };

    static Frame FrameFor(const LevelData& level);
    // The level file's fields (and a stage's) that the picture draws.
    static std::vector<std::string> DrawnKeys();
    static PixelPainter Draw(const LevelData& level, const Options& options);

    // Where each spot of the front line stands when the level starts (the file's order): spots that move
    // with the line are laid out along the first stage's line as the game lays them.
    static std::vector<glm::vec3> StartSpotPositions(const LevelData& level);
    // The width a spot takes on the line: its rows of up to four places.
    static float SpotWidth(const LevelData& level, const SpotData& spot);

    // The colours the picture is read by.
    static glm::vec4 StageColour(int stageNumber);  // stage 1, 2, … in turn
    static glm::vec4 GroundColour();
    static glm::vec4 WaterColour();
    static glm::vec4 SpotColour();
    static glm::vec4 EnemyColour();
    static glm::vec4 CastleColour();
};

}  // namespace fl
