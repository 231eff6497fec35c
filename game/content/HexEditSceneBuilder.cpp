/*
 * Builds the scene in which a level's hex tiles change owner, and returns the editor that runs it.
 * Build reads the player list first, because its ids go into the level loader, then makes the
 * ground and tiles, hangs the camera over the grid and lays out a status line with a row of owner
 * buttons. A button only tells the HexGroundEditor which owner is chosen. Problems from both files
 * collect in the caller's report, and one is enough to stop before any scene object exists.
 */
#include "game/content/HexEditSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/content/LevelFile.h"
#include "game/core/flow/PlayerManager.h"
#include "game/core/flow/PlayersInfo.h"
#include "game/map/GroundLevelKind.h"
#include "game/map/HexGroundEditor.h"
#include "game/map/HexGroundLevelKind.h"
#include "game/map/HexMapEditorTile.h"
#include "game/map/HexTile.h"
#include "game/map/MapEditor.h"
#include "game/ui/HudWidgets.h"

namespace fl {

namespace {

GameObject* Node(const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 pivot,
                 glm::vec2 position, glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Place(anchor, pivot, position, size);
    return go;
}

// Straight down over the grid, high enough that a portrait screen shows all of it; north is up.
void FrameFromAbove(const HexGroundData& ground) {
    // The factor is √3/2, which turns the centre-to-corner radius into centre-to-edge.
    const float outer = ground.outerRadius, inner = outer * 0.8660254f;
    const glm::vec3 origin = HexGroundLevelKind::Origin(ground);
    // A row is two inner radii per tile, plus half a tile for the shift of odd rows. Row centres
    // lie 1.5 outer radii apart, with one more outer radius beyond the first and last. Ten columns
    // by thirty rows at radius 1.5 come to about 27.3 by 68.25.
    const float width = (static_cast<float>(ground.columns) + 0.5f) * 2.0f * inner;
    const float depth = (static_cast<float>(ground.rows) - 1.0f) * 1.5f * outer + 2.0f * outer;
    // Stepping back by inner and outer takes origin as the centre of the south-west tile, not as
    // the grid's corner.
    const glm::vec3 centre = origin + glm::vec3(width * 0.5f - inner, 0.0f, depth * 0.5f - outer);
    constexpr float kFov = 50.0f, kAspect = 9.0f / 16.0f;
    // From height h the view reaches h * half up the screen and h * half * kAspect across, so each
    // side asks for its own height and the larger wins. The 10 by 30 grid above needs about 95 for
    // its depth and only 57 for its width.
    const float half = std::tan(glm::radians(kFov) * 0.5f);
    // Room below for the owner buttons and above for the status line.
    const float height = std::max(depth * 1.3f * 0.5f / half, width * 1.1f * 0.5f / (half * kAspect));
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform().SetPosition(centre + glm::vec3(0.0f, height, 0.0f));
    camera->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    Camera* view = camera->AddComponent<Camera>();
    view->SetFieldOfView(kFov);
    // The far plane grows with the height, so the ground stays inside it however large the grid
    // is.
    view->SetClipPlanes(0.3f, height * 2.0f + 50.0f);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetForward(glm::normalize(glm::vec3(-0.3f, -1.0f, 0.4f)));
    sun->AddComponent<DirectionalLight>();
}

}  // namespace

HexGroundEditor* HexEditSceneBuilder::Build(const std::filesystem::path& levelFile, ContentReport& report) {
    Engine& engine = Engine::Current();
    if (!engine.GetSystem<TweenSystem>()) engine.AddSystem<TweenSystem>();
    if (!UiSystem::Instance()) UiSystem::Install(engine);
    const auto content = DataFolder::ContentPath();
    PlayersInfo players = PlayersInfo::Load(content / "players.json", report);
    std::set<int> ids;
    for (const PlayerInfo& p : players.PlayersInfoList())
        ids.insert(p.Id);
    const std::optional<LevelData> level = LevelFile::Load(levelFile, report, {}, ids);
    // The report also holds what went wrong in players.json, so a bad player list ends here even
    // if the level was read.
    if (!level || !report.Ok()) return nullptr;
    if (!level->hexGround) {
        report.Add(levelFile.string(), "/hexGround",
                   "missing; the level has no hex ground to edit (docs/levels.md, Hex ground)");
        return nullptr;
    }
    GameObject* managers = GameObject::Create("Managers");
    // Copied before the move below gives the players away; the buttons still need the list.
    const std::vector<PlayerInfo> list = players.PlayersInfoList();
    managers->AddComponent<PlayerManager>()->SetPlayersInfo(std::move(players));

    GameObject* map = GameObject::Create("HexEdit");
    RegionMap::Setup setup;
    LevelBuildContext context{map, setup};
    GroundLevelKind::Build(*level, context);
    HexGroundLevelKind::Build(*level, context);
    MapEditor* editor = map->GetComponentInChildren<MapEditor>();
    if (!editor) return nullptr;
    // Each tile gets its own coordinates, which tie it to its cell; cells without a tile are
    // passed over.
    for (const auto& cell : editor->DisplayedCells())
        if (HexTile* tile = cell.Get())
            tile->gameObject()->AddComponent<HexMapEditorTile>()->SetHexCoords(tile->HexCoords());
    FrameFromAbove(*level->hexGround);

    GameObject* hud = GameObject::Create("HexEditHUD");
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>()->SetMatchShortSide(true);
    GameObject* statusPanel = Node("Status", hud, {0.5f, 1}, {0.5f, 1}, {0, -40}, {1040, 110});
    HudWidgets::Panel(statusPanel, {0.06f, 0.07f, 0.10f, 0.8f}, true);
    UiText* status = HudWidgets::Label(statusPanel, "", 34);

    auto* hexEditor = map->AddComponent<HexGroundEditor>();
    hexEditor->Configure(editor, levelFile, *level->hexGround, status);
    // "No one" takes index 0, so the first player of the list is at index 1, which the last call
    // relies on.
    std::vector<std::pair<int, std::string>> owners{{0, "No one"}};
    for (const PlayerInfo& p : list)
        owners.emplace_back(p.Id, p.Name.empty() ? "Player " + std::to_string(p.Id) : p.Name);
    // The buttons share 1040 units starting at 20. Four owners get 260 each: buttons 244 wide,
    // centred at 150, 410, 670 and 930.
    const float width = 1040.0f / static_cast<float>(owners.size());
    Ref<HexGroundEditor> ref = hexEditor;
    for (size_t i = 0; i < owners.size(); ++i) {
        const auto& [id, name] = owners[i];
        GameObject* go = Node("HexOwner" + std::to_string(id), hud, {0, 0}, {0.5f, 0.5f},
                              {20.0f + width * (static_cast<float>(i) + 0.5f), 90}, {width - 16.0f, 120});
        glm::vec4 colour = HexTile::BorderColor(PlayerManager::Instance()->GetInfoById(id));
        if (id == 0) colour = {0.35f, 0.37f, 0.40f, 1.0f};
        UiImage* image = HudWidgets::Panel(go, colour, true);
        auto* button = go->AddComponent<Button>();
        button->SetTargetGraphic(image);
        // The id and label are copied into the listener because name refers to the local owners
        // list, which is gone once Build returns. The editor is looked up again on each tap, and a
        // tap without one does nothing.
        button->AddListener([ref, owner = id, label = name] {
            if (HexGroundEditor* e = ref.Get()) e->SetOwner(owner, label);
        });
        HudWidgets::Label(go, name, 44);
    }
    // Taking the name from owners rather than list keeps the "Player N" fallback for a player
    // without a name.
    hexEditor->SetOwner(list.empty() ? 0 : list.front().Id,
                        list.empty() ? "No one" : owners[1].second);  // the player's land first
    return hexEditor;
}

}  // namespace fl
