#pragma once
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace fl {

// A level as its file describes it, before any object exists. Positions are map units on the ground:
// x runs west to east, z south to north (the player's base is at the south edge), y is height.

struct RewardData {
    std::string resource;  // a resource name of content/resources.json ("wood", "coin", …)
    int amount = 0;
};

struct BoxData {
    glm::vec3 position{0.0f};
    float rotationY = 0.0f;  // degrees
    int health = 6;
    std::vector<RewardData> reward;
};

struct StageData {
    int number = 1;
    glm::vec3 line{0.0f};  // where the front line stands while this stage is fought
    float depth = 10.0f;   // how far the stage's territory reaches north of its line
    float width = 0.0f;    // 0: the whole map's width
    std::vector<BoxData> boxes;
};

struct SpotData {
    std::string id;
    glm::vec3 position{0.0f};
    bool moveWithFrontLine = true;
};

struct FrontLineData {
    glm::vec3 center{0.0f};
    float rotationY = 0.0f;
    float distanceBetweenSpots = 0.6f;
    std::vector<SpotData> spots;
};

struct ResourcePackData {
    glm::vec3 position{0.0f};
    std::vector<RewardData> rewards;
};

struct DecorData {
    std::string kind;  // "tree", "rock"
    glm::vec3 position{0.0f};
    float scale = 1.0f;
    float rotationY = 0.0f;
};

struct LevelData {
    std::string sceneName;
    glm::vec2 groundX{-14.0f, 14.0f};
    glm::vec2 groundZ{-6.0f, 50.0f};
    glm::vec3 playerBaseCamera{0.0f};
    glm::vec3 finishCamera{0.0f};
    FrontLineData frontLine;
    std::vector<StageData> stages;
    glm::vec3 castle{0.0f};
    bool hasCastle = false;
    std::vector<ResourcePackData> resourcePacks;
    std::vector<DecorData> decor;
};

}  // namespace fl
