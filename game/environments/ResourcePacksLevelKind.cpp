/*
 * Reads the level's "resourcePacks" into ResourcePackData and builds each as a pack under the map,
 * with its rewards converted to costs.
 */
#include "game/environments/ResourcePacksLevelKind.h"

#include "game/content/LevelFields.h"
#include "game/content/LevelPieces.h"
#include "game/content/Templates.h"

namespace fl {

void ResourcePacksLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    root.ForEach("resourcePacks", [&](const JsonReader& p) {
        p.AllowOnly({"position", "rewards"});
        ResourcePackData pack;
        // Read as a plain vector without the ground check that boxes and hub objects go through,
        // so the height written in the level is kept.
        pack.position = p.Vec3("position", pack.position, true);
        pack.rewards = LevelFields::ReadRewards(p, "rewards", context.resources);
        context.level.resourcePacks.push_back(pack);
    });
}

void ResourcePacksLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    for (const ResourcePackData& p : level.resourcePacks) {
        GameObject* pack = Templates::MakeResourcePack(LevelPieces::Costs(p.rewards), context.map);
        pack->transform().SetPosition(p.position);
    }
}

}  // namespace fl
