/*
 * Opens and closes a piece of ground by moving its mesh and showing or hiding the content on it.
 * Initialize picks the state from the setup and the saved unlocks; a later purchase arrives as
 * OnRegionUnlocked and goes through ShowRegion with the rise. The content is shown from the
 * callback of ShowMesh, so it waits until the mesh is in place.
 */
#include "game/map/Region.h"

#include "engine/events/EventBus.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/map/RegionUi.h"

namespace fl {

void Region::OnEnable() {
    EventBus::Global().Register(InGameEvents::OnRegionUnlocked, this, &Region::OnRegionUnlocked);
}

void Region::OnDisable() {
    EventBus::Global().Unregister(InGameEvents::OnRegionUnlocked, this, &Region::OnRegionUnlocked);
}

void Region::Initialize() {
    GameObject* mesh = _setup.regionMesh.Get();
    // A second initialisation must not take a sunk mesh's place for the designed one.
    if (mesh && !_initialized) _initialMeshLocalPosition = mesh->transform().LocalPosition();
    _initialized = true;
    // Cleared first, so that initialising again does not list the same content twice.
    _regionEnvironment.clear();
    for (IRegionContent* content : gameObject()->GetComponentsInChildren<IRegionContent>())
        _regionEnvironment.emplace_back(content);
    PlayerData& data = PlayerData::Instance();
    if (_setup.openByDefault || data.IsRegionUnlocked(data.LevelNumber, _setup.regionId)) {
        ShowRegion(true);
        return;
    }
    _shown = false;
    HideMesh();
    OnMeshHide();
    ShowUnlockUi();
}

void Region::ShowMesh(bool force, std::function<void()> onMeshShowed) {
    GameObject* mesh = _setup.regionMesh.Get();
    if (!mesh) {
        // Without a mesh there is nothing to wait for, but the callback must still run or the
        // content would stay hidden.
        if (onMeshShowed) onMeshShowed();
        return;
    }
    Transform& t = mesh->transform();
    Tweens::Kill(t);
    if (force) {
        t.SetLocalPosition(_initialMeshLocalPosition);
        if (onMeshShowed) onMeshShowed();
        return;
    }
    // OutBack carries the mesh a little past its designed place before it settles there.
    Tweens::LocalMove(t, _initialMeshLocalPosition, kRiseSeconds)
        .SetEase(Ease::OutBack)
        .OnComplete(std::move(onMeshShowed));
}

void Region::HideMesh() {
    if (GameObject* mesh = _setup.regionMesh.Get()) {
        Tweens::Kill(mesh->transform());
        mesh->transform().SetLocalPosition(kSunkPosition);
    }
}

void Region::OnMeshShown(bool force) {
    for (const auto& c : _regionEnvironment)
        if (IRegionContent* content = c.Get()) content->Show(force);
}

void Region::OnMeshHide() {
    for (const auto& c : _regionEnvironment)
        if (IRegionContent* content = c.Get()) content->Hide();
}

void Region::ShowRegion(bool force) {
    // The region may be gone by the time the rise ends, so the callback goes through a Ref instead
    // of a bare this.
    Ref<Region> self = this;
    ShowMesh(force, [self, force] {
        if (Region* region = self.Get()) region->OnMeshShown(force);
    });
    HideAllUi();
    // Set before the rise has finished, so RegionUi::UnlockRegion turns away a second press
    // meanwhile and the price is not taken twice.
    _shown = true;
}

// Leaves the border and price label as they are; ShowUnlockUi is the separate step that offers the
// region again.
void Region::HideRegion() {
    _shown = false;
    HideMesh();
    OnMeshHide();
}

void Region::ShowUnlockUi() {
    if (LineRenderer* border = _setup.border.Get()) border->gameObject()->SetActive(true);
    if (fl::RegionUi* ui = _setup.regionUi.Get()) ui->gameObject()->SetActive(true);
}

void Region::HideAllUi() {
    if (LineRenderer* border = _setup.border.Get()) border->gameObject()->SetActive(false);
    if (fl::RegionUi* ui = _setup.regionUi.Get()) ui->gameObject()->SetActive(false);
}

void Region::OnRegionUnlocked(int regionId) {
    // The event reaches every listening region, so each picks out its own id.
    if (regionId == _setup.regionId) ShowRegion(false);
}

}  // namespace fl
