/*
 * Loads a level by its scene name and builds its objects under one root. BuildScene collects the
 * known resource names and player ids, has the file read against them, and passes the resulting
 * data to Build, which runs the builder of each object kind and then configures the region map.
 */
#include "game/content/LevelBuilder.h"

#include "game/content/LevelFile.h"
#include "game/content/LevelObjectKinds.h"
#include "game/core/flow/PlayerManager.h"
#include "game/environments/ResourcesManager.h"
#include "game/map/RegionMap.h"

namespace fl {

GameObject* LevelBuilder::Build(const LevelData& level) {
    GameObject* root = GameObject::Create("RegionMap");
    RegionMap::Setup setup;
    // The builders share this root and setup, so what one adds is there for the next.
    LevelBuildContext context{root, setup};
    for (const LevelObjectKind& kind : LevelObjectKinds::Level())
        kind.build(level, context);
    // Must follow the loop: the setup is complete only then, and it is moved away here.
    root->AddComponent<RegionMap>()->Configure(std::move(setup));
    return root;
}

bool LevelBuilder::BuildScene(const std::string& name, Scene&) {
    ContentReport report;
    std::set<std::string> resources;
    // Without a manager the set simply stays empty.
    if (ResourcesManager* manager = ResourcesManager::Instance())
        for (const ResourceKind& kind : manager->Kinds())
            resources.insert(kind.Name);
    std::set<int> players;
    if (PlayerManager* manager = PlayerManager::Instance())
        for (const PlayerInfo& p : manager->Players().PlayersInfoList())
            players.insert(p.Id);
    // Checked before the name is turned into a path, so no other file is opened.
    if (!LevelFile::IsSceneName(name)) {
        report.Add(name, "", "not a level's scene name; only files in the levels folder are read");
        report.Log();
        return false;
    }
    auto level = LevelFile::Load(LevelFile::PathFor(name), report, resources, players);
    // Logged before the result is tested, so problems show whether or not the level loads.
    report.Log();
    if (!level) return false;
    Build(*level);
    return true;
}

}  // namespace fl
