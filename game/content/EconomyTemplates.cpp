/*
 * Builds the economy's scene objects in code: producer buildings with their price and timer
 * panels, the purchase panel of a unit spot, and resource hubs with their rocks or trees. Each
 * maker assembles child objects under an inactive root, hands them to the controlling component
 * through Configure, and activates the root only afterwards, so that component wakes with its
 * references set. The helpers in the unnamed namespace give the panels a common canvas, stretch,
 * tint and text style.
 */
#include "game/content/EconomyTemplates.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/environments/Archery.h"
#include "game/environments/ArmoredKnightBarracks.h"
#include "game/environments/Barracks.h"
#include "game/environments/BuildUi.h"
#include "game/environments/ResourceHub.h"
#include "game/environments/TimerSliderUi.h"
#include "game/environments/TreeView.h"
#include "game/environments/UnitSpot.h"
#include "game/environments/UnitSpotGui.h"
#include "game/environments/UnitsPlace.h"
#include "game/environments/WorkerHome.h"

namespace fl {

namespace {

// World panels are drawn this large at this distance from the camera, like the squad labels.
constexpr float kPanelReferenceDistance = 22.0f;
const glm::vec4 kPanelBack{0.06f, 0.07f, 0.10f, 0.78f};
const glm::vec4 kBuyBack = Material::Hex("#3D7BE0");

// `at` is local to the parent, so a panel keeps its place relative to its building or spot.
// Callers that need more from the canvas, such as keeping it on screen, fetch it from the returned
// object.
GameObject* WorldPanel(const char* name, GameObject* parent, glm::vec3 at, glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::Mode::WorldSpace);
    canvas->SetReferenceDistance(kPanelReferenceDistance);
    return go;
}

GameObject* Fill(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Stretch();
    return go;
}

// Only PanelButton passes true for `touchTarget`; bars and markers pass false so that they do not
// take a tap meant for something else.
UiImage* Tinted(GameObject* go, const glm::vec4& colour, bool touchTarget) {
    auto* image = go->AddComponent<UiImage>();
    image->SetColor(colour);
    image->SetTouchTarget(touchTarget);
    return image;
}

// The label sits on a stretched child of its own, so it can lie over a parent that already carries
// a UiImage, as the price panel and the buy button do. No string is set here; that is left to
// whoever receives the pointer.
UiText* Text(GameObject* parent, float size) {
    GameObject* go = Fill("Text", parent);
    auto* text = go->AddComponent<UiText>();
    text->SetFontSize(size);
    text->SetAlignment({0.5f, 0.5f});
    text->SetBold(true);
    text->SetOutline(true);
    return text;
}

// A panel that is one big button: a finger on a site or a spot's price needs no aim.
Button* PanelButton(GameObject* panel, const glm::vec4& colour) {
    UiImage* image = Tinted(panel, colour, true);
    auto* button = panel->AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->SetClickSound([] { SoundManager::Instance().PlayEffect("tap"); });
    return button;
}

// A kind without a case falls back to the barracks, and AddProducer does the same. A new
// BuildingKind therefore becomes an ordinary barracks, with no error, until both switches know it.
ModelKit::BuildingLook LookOf(BuildingKind kind) {
    switch (kind) {
        case BuildingKind::Archery:
            return ModelKit::BuildingLook::Archery;
        case BuildingKind::ArmoredKnightBarracks:
            return ModelKit::BuildingLook::KnightBarracks;
        case BuildingKind::WorkerHome:
            return ModelKit::BuildingLook::WorkerHome;
        default:
            return ModelKit::BuildingLook::Barracks;
    }
}

// Keep the cases in step with LookOf, or a building would look like one kind and produce as
// another.
UnitProducerBuilding* AddProducer(GameObject* root, BuildingKind kind) {
    switch (kind) {
        case BuildingKind::Archery:
            return root->AddComponent<Archery>();
        case BuildingKind::ArmoredKnightBarracks:
            return root->AddComponent<ArmoredKnightBarracks>();
        case BuildingKind::WorkerHome:
            return root->AddComponent<WorkerHome>();
        default:
            return root->AddComponent<Barracks>();
    }
}

}  // namespace

BuildingBase* EconomyTemplates::MakeBuilding(const BuildingData& data, UnitSpot* spot, GameObject* parent) {
    const std::string name = std::string(BuildingKindName(data.kind)) + std::to_string(data.level);
    GameObject* root = GameObject::Create(name, parent);
    root->SetActive(false);  // the building wakes once its parts are known
    // The position is set in world space after parenting, so an offset on the parent does not
    // shift the building. Only the turn round the vertical axis comes from the data.
    root->transform().SetPosition(data.position);
    root->transform().SetEulerAngles({0.0f, data.rotationY, 0.0f});

    // The false flag asks for the unfinished look; the same call with true below makes the
    // finished one. Both exist from the start, and the building is told which belongs to which
    // state.
    GameObject* site = ModelKit::Building(LookOf(data.kind), false, root);
    // Named after the building, so a replay can tap one site among several.
    GameObject* price = WorldPanel(("BuildUi " + name).c_str(), site, {0.0f, 1.1f, 0.0f}, {250.0f, 96.0f});
    price->GetComponent<Canvas>()->SetKeepOnScreen(true);  // a price the player taps is never cut
    Button* buildButton = PanelButton(price, kPanelBack);
    auto* buildUi = price->AddComponent<BuildUi>();
    buildUi->Configure(Text(price, 44.0f));
    // The listener holds a Ref instead of the raw pointer, so a tap that arrives after the BuildUi
    // is gone finds null and does nothing.
    Ref<BuildUi> buildRef = buildUi;
    buildButton->AddListener([buildRef] {
        if (BuildUi* ui = buildRef.Get()) ui->OnBuildClick();
    });

    GameObject* finished = ModelKit::Building(LookOf(data.kind), true, root);
    // As a child of the finished look, the timer disappears with it whenever that group is
    // switched off.
    GameObject* timer = WorldPanel("TimerSliderUi", finished, {0.0f, 3.0f, 0.0f}, {180.0f, 30.0f});
    GameObject* bar = Fill("Bar", timer);
    Tinted(bar, kPanelBack, false);
    GameObject* fill = GameObject::Create("Fill", bar);
    // The inset of 3 on each side leaves the dark backing visible as a frame: in a 180 by 30 panel
    // the fill covers at most 174 by 24.
    fill->AddComponent<RectTransform>()->Stretch({3.0f, 3.0f, 3.0f, 3.0f});
    UiImage* fillImage = Tinted(fill, Material::Hex("#F2C230"), false);
    fillImage->SetType(UiImage::Type::Filled);
    fillImage->SetFillMethod(UiImage::FillMethod::Horizontal);
    fillImage->SetFillOrigin(0);
    // A sibling of the bar and not its child, so the label can be shown while the bar is hidden.
    GameObject* full = Fill("Full", timer);
    Text(full, 34.0f)->SetText("Full");
    timer->AddComponent<TimerSliderUi>()->Configure(bar, fillImage, full);

    // While the building's land is still the enemy's, a bare plot shows where it will stand.
    GameObject* locked = GameObject::Create("BeforeStageCompletion", root);
    GameObject* plot = GameObject::Create("Plot", locked);
    // The height is half of the 0.04 thickness, which puts the underside of the slab exactly at
    // the root's height.
    plot->transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    plot->transform().SetLocalScale({2.2f, 0.04f, 1.8f});
    plot->AddComponent<MeshRenderer>(Primitives::SharedBox(),
                                     ModelKit::SharedMaterial(Material::Hex("#8A7A5C")));

    UnitProducerBuilding* building = AddProducer(root, data.kind);
    BuildingBase::Setup setup;
    setup.buildingName = BuildingKindName(data.kind);
    setup.lvl = data.level;
    setup.buildByDefault = data.builtByDefault;
    // One list for each state: built, waiting to be built, and land not yet won. An object added
    // to the building later must join the right list to be switched with its state.
    setup.afterBuilding = {finished};
    setup.beforeBuilding = {site};
    setup.beforeStageCompletion = {locked};
    // `setup` is moved from here and must not be read afterwards.
    building->Configure(std::move(setup));
    building->ConfigureProducer(spot, data.timeToProduce);
    root->SetActive(true);
    return building;
}

// Returns null for a null spot. Otherwise the panel becomes a child of the spot and stays inactive
// until UnitSpotGui has its cost text, markers and button.
UnitSpotGui* EconomyTemplates::MakeUnitSpotGui(UnitSpot* spot) {
    if (!spot) return nullptr;
    GameObject* panel = WorldPanel("UnitSpotGui", spot->gameObject(), {0.0f, 0.1f, -1.3f}, {230.0f, 84.0f});
    panel->GetComponent<Canvas>()->SetKeepOnScreen(true);
    panel->SetActive(false);
    GameObject* buy = Fill(("BuyButton " + spot->gameObject()->Name()).c_str(), panel);
    Button* button = PanelButton(buy, kBuyBack);
    UiText* cost = Text(buy, 40.0f);
    GameObject* fight = GameObject::Create("FightIndicator", panel);
    // Anchored to the panel's top edge with the pivot at the marker's own bottom, so it stands
    // from 6 to 42 units above the panel. The three markers share this height and take the left
    // corner, right corner and middle: 0 to 36, 194 to 230 and 97 to 133 across a width of 230,
    // without overlap.
    fight->AddComponent<RectTransform>()->Place({0, 1}, {0, 0}, {0, 6}, {36, 36});
    Tinted(fight, Material::Hex("#E0603D"), false);
    GameObject* walk = GameObject::Create("WalkingIndicator", panel);
    walk->AddComponent<RectTransform>()->Place({1, 1}, {1, 0}, {0, 6}, {36, 36});
    Tinted(walk, Material::Hex("#F2C230"), false);
    // A slate square between the two: the spot waits for its members before it takes or sells more.
    GameObject* busy = GameObject::Create("BusyMarker", panel);
    busy->AddComponent<RectTransform>()->Place({0.5f, 1}, {0.5f, 0}, {0, 6}, {36, 36});
    Tinted(busy, Material::Hex("#5A6378"), false);
    // This marker goes to the spot's UnitsPlace, while the other two go to UnitSpotGui, so look in
    // both classes when changing when markers show.
    if (UnitsPlace* places = spot->Places()) places->SetBusyImage(busy);
    auto* gui = panel->AddComponent<UnitSpotGui>();
    gui->Configure(cost, fight, walk, button);
    Ref<UnitSpotGui> guiRef = gui;
    button->AddListener([guiRef] {
        if (UnitSpotGui* g = guiRef.Get()) g->TryToBuyUnits();
    });
    panel->SetActive(true);
    return gui;
}

ResourceHub* EconomyTemplates::MakeResourceHub(const HubData& data, int resourceId, GameObject* parent) {
    // The bounds start inverted and far out, so the first object replaces both of them.
    glm::vec3 centre(0.0f), low(1e9f), high(-1e9f);
    for (const glm::vec3& p : data.objects) {
        centre += p;
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Skipped for an empty list, where it would divide by zero.
    if (!data.objects.empty()) centre /= static_cast<float>(data.objects.size());
    GameObject* root = GameObject::Create("ResourceHub", parent);
    root->SetActive(false);
    root->transform().SetPosition(centre);

    GameObject* snapping = GameObject::Create("SnappingPoint", root);
    snapping->transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    // The touch target floats clear of the ground, as a spot's does: the navmesh keeps the ground under
    // it, so the workers reach every object inside.
    GameObject* touch = GameObject::Create("Touch", root);
    touch->SetLayer(Layers::NameToLayer("Environment"));
    auto* box = touch->AddComponent<BoxCollider>();
    const glm::vec3 extent = high - low;
    // The box reaches 1 beyond the outermost object centres on each side: objects at x from 0 to 6
    // give a width of 8.
    box->SetSize({extent.x + 2.0f, 0.6f, extent.z + 2.0f});
    // The root stands at the mean of the objects, which need not be the middle of their bounds.
    // With x at 0, 0 and 6 the mean is 2 but the middle is 3, so the box is shifted by 1.
    // Vertically it spans 0.5 to 1.1 above the root.
    box->SetCenter({(low.x + high.x) * 0.5f - centre.x, 0.8f, (low.z + high.z) * 0.5f - centre.z});
    GameObject* highlight = GameObject::Create("Highlight", root);
    highlight->transform().SetLocalPosition(
        {(low.x + high.x) * 0.5f - centre.x, 0.03f, (low.z + high.z) * 0.5f - centre.z});
    // The margin here is 0.8 a side against the touch box's 1, so touches are still caught
    // slightly outside the lit area.
    highlight->transform().SetLocalScale({extent.x + 1.6f, 0.03f, extent.z + 1.6f});
    highlight->AddComponent<MeshRenderer>(Primitives::SharedBox(),
                                          ModelKit::SharedMaterial(Material::Hex("#F2E27A")));

    ResourceHub::Setup setup;
    setup.resourceId = resourceId;
    setup.resourceCooldown = data.cooldown;
    setup.snappingPoint = snapping;
    setup.snappingCollider = box;
    setup.highlight = highlight;
    setup.disableMaterial = ModelKit::SharedMaterial(Material::Hex("#8C8C8C"));
    // Only the exact word "rock" gives rocks; any other kind, a misspelt one included, gives
    // trees.
    const bool rocks = data.kind == "rock";
    for (const glm::vec3& p : data.objects) {
        GameObject* object = GameObject::Create(rocks ? "Rock" : "Tree", root);
        // Set in world space, so moving the root to the centre leaves each object where the data
        // puts it.
        object->transform().SetPosition(p);
        GameObject* model = nullptr;
        if (rocks) {
            model = GameObject::Create("Model", object);
            GameObject* stone = GameObject::Create("Stone", model);
            stone->transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
            stone->transform().SetLocalScale({0.9f, 0.6f, 0.8f});
            // Resource id 4 takes the iron colour; rocks of any other id take the stone colour.
            stone->AddComponent<MeshRenderer>(
                Primitives::SharedBox(),
                ModelKit::SharedMaterial(ModelKit::ResourceColor(
                    resourceId == 4 ? ModelKit::ResourceLook::Iron : ModelKit::ResourceLook::Stone)));
        } else {
            model = ModelKit::Tree(object);
        }
        // The worker stands south of its object, facing it, so the camera sees both.
        GameObject* place = GameObject::Create("UnitPlace", object);
        place->transform().SetLocalPosition({0.0f, 0.0f, -0.75f});
        // Rocks use TreeView as well, so the hub works with a single list of views, in the order
        // of the data.
        auto* view = object->AddComponent<TreeView>();
        view->Configure(model, place);
        setup.resourceViews.emplace_back(view);
    }
    // Added only now, once every view has been collected, because Configure takes the whole setup
    // in one move.
    ResourceHub* hub = root->AddComponent<ResourceHub>();
    hub->Configure(std::move(setup));
    root->SetActive(true);
    hub->Show(true);
    return hub;
}

}  // namespace fl
