/*
 * Builds one map region as a tree of objects under a root: a ground slab, a border line, a price
 * label and one hub for each entry of the level data. MakeRegion puts the root to sleep first,
 * hands the finished parts to a Region component in one Setup, and wakes the root last. The
 * label's button leads a click to RegionUi, which asks for the unlock. A ResourcesManager must
 * exist by then, because resource names become ids here.
 */
#include "game/content/RegionTemplates.h"

#include <algorithm>

#include "engine/audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/content/EconomyTemplates.h"
#include "game/content/LevelData.h"
#include "game/environments/ResourcesManager.h"
#include "game/map/Region.h"
#include "game/map/RegionUi.h"

namespace fl {

namespace {

// A shade lighter than the map's grass, so that a bought region reads as new land.
const glm::vec4 kRegionGround = Material::Hex("#93CF7F");
const glm::vec4 kBorder = Material::Hex("#F2C230");
const glm::vec4 kLabelBack{0.06f, 0.07f, 0.10f, 0.82f};
constexpr float kLabelReferenceDistance = 22.0f;  // drawn like the buildings' price panels
constexpr float kLabelUnitsPerWorldUnit = 87.0f;

// The label hangs 1.6 units over its parent's origin, which MakeRegion has put at the middle of
// the area. Box, button and RegionUi share one object, while the text is a child stretched over
// the box, so it follows any change of the box's size.
RegionUi* MakeLabel(const RegionData& data, GameObject* parent) {
    GameObject* go = GameObject::Create("RegionUi " + std::to_string(data.id), parent);
    go->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    auto* rect = go->AddComponent<RectTransform>();
    // A region without a price still counts as one line, which gives its box a height of 30 + 56 =
    // 86 units instead of a bare 30.
    const float lines = static_cast<float>(std::max<size_t>(data.price.size(), 1));
    // Inside the gold border: a label unit is about an 87th of a world unit where the label is drawn at
    // its reference size, whatever the phone's shape, and the box keeps a margin to each side.
    const float areaWidth = data.areaX.y - data.areaX.x, areaDepth = data.areaZ.y - data.areaZ.x;
    // An area 4 wide gives (4 - 0.8) * 87 = 278 units; one 10 wide is held at 300, and one 2 wide
    // is raised from 104 to 170, so the lower bound wins over the border on very narrow areas. Two
    // prices want a height of 142, but a depth of 2 allows only 104.
    rect->SetSizeDelta({std::clamp((areaWidth - 0.8f) * kLabelUnitsPerWorldUnit, 170.0f, 300.0f),
                        std::min(30.0f + 56.0f * lines, (areaDepth - 0.8f) * kLabelUnitsPerWorldUnit)});
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::Mode::WorldSpace);
    canvas->SetReferenceDistance(kLabelReferenceDistance);
    auto* image = go->AddComponent<UiImage>();
    image->SetColor(kLabelBack);
    image->SetTouchTarget(true);
    auto* button = go->AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->SetClickSound([] { SoundManager::Instance().PlayEffect("tap"); });

    GameObject* textObject = GameObject::Create("Text", go);
    textObject->AddComponent<RectTransform>()->Stretch();
    auto* text = textObject->AddComponent<UiText>();
    text->SetFontSize(46.0f);
    text->SetAlignment({0.5f, 0.5f});
    text->SetBold(true);
    text->SetOutline(true);

    auto* ui = go->AddComponent<RegionUi>();
    ui->Configure(text);
    // The listener holds a Ref instead of the raw pointer and asks it again on each click, so a
    // click does nothing once the label is gone.
    Ref<RegionUi> uiRef = ui;
    button->AddListener([uiRef] {
        if (RegionUi* label = uiRef.Get()) label->UnlockRegion();
    });
    return ui;
}

}  // namespace

Region* RegionTemplates::MakeRegion(const RegionData& data, GameObject* parent) {
    // In areaX and areaZ, x is the low edge and y the high one. With areaX {2, 8} and areaZ {-3,
    // 1} the size is {6, 4} and the centre {5, 0, -1}.
    const glm::vec2 size{data.areaX.y - data.areaX.x, data.areaZ.y - data.areaZ.x};
    const glm::vec3 centre{(data.areaX.x + data.areaX.y) * 0.5f, 0.0f, (data.areaZ.x + data.areaZ.y) * 0.5f};
    GameObject* root = GameObject::Create("Region " + std::to_string(data.id), parent);
    root->SetActive(false);  // wakes once its parts are known
    root->transform().SetPosition(centre);

    // The mesh's designed place is level with the ground; closed, it waits far below it.
    GameObject* mesh = GameObject::Create("RegionMesh", root);
    GameObject* slab = GameObject::Create("Slab", mesh);
    // The size scales a unit box, so a thickness of 0.3 around -0.1 puts the top at 0.05, just
    // under the border line at 0.08. The offset sits on this child, which leaves the position of
    // RegionMesh itself at zero.
    slab->transform().SetLocalScale({size.x, 0.3f, size.y});
    slab->transform().SetLocalPosition({0.0f, -0.1f, 0.0f});
    slab->AddComponent<MeshRenderer>(Primitives::SharedBox(), ModelKit::SharedMaterial(kRegionGround));

    GameObject* borderObject = GameObject::Create("Border", root);
    auto* border = borderObject->AddComponent<LineRenderer>();
    const float y = 0.08f;
    // These corners are the area's own coordinates, not offsets from the root's centre as the
    // slab's are. The fifth point repeats the first to close the outline.
    border->SetPositions({{data.areaX.x, y, data.areaZ.x},
                          {data.areaX.y, y, data.areaZ.x},
                          {data.areaX.y, y, data.areaZ.y},
                          {data.areaX.x, y, data.areaZ.y},
                          {data.areaX.x, y, data.areaZ.x}});
    border->SetWidth(0.14f);
    border->GetMaterial().SetColor(kBorder);

    RegionUi* label = MakeLabel(data, root);

    ResourcesManager* resources = ResourcesManager::Instance();
    // Hubs are only parented to the root, not listed in the Setup. Being made under a sleeping
    // root, they wake together with the region.
    for (const HubData& h : data.hubs)
        EconomyTemplates::MakeResourceHub(h, resources->GetResourceIdByName(h.resource), root);

    Region::Setup setup;
    setup.regionId = data.id;
    setup.regionMesh = mesh;
    setup.regionUi = label;
    setup.border = border;
    // The cost keeps the order of the level's price list, and a resource named twice stays as two
    // entries.
    for (const RewardData& p : data.price)
        setup.cost.emplace_back(resources->GetResourceIdByName(p.resource), p.amount);
    setup.openByDefault = data.openByDefault;
    Region* region = root->AddComponent<Region>();
    region->Configure(std::move(setup));
    // Has to stay after Configure: woken earlier, Region would start without its id, mesh, label
    // and cost.
    root->SetActive(true);
    return region;
}

}  // namespace fl
