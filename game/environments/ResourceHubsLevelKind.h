#pragma once
#include <optional>

#include "game/content/LevelObjectKind.h"

namespace fl {

// "hubs": groves and rock beds workers harvest, on the base or on a stage's land (read after the
// stages, whose numbers they name).
class ResourceHubsLevelKind {
  public:
    static void Read(const JsonReader& root, LevelReadContext& context);
    static void Build(const LevelData& level, LevelBuildContext& context);
    // One hub's object, wherever it is written (a region holds hubs too); none when it cannot be used.
    static std::optional<HubData> ReadHub(const JsonReader& h, const LevelData& level,
                                          const std::set<std::string>& known);
};

}  // namespace fl
