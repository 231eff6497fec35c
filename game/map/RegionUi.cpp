/*
 * Shows what a closed region costs and carries out its purchase. UnlockRegion checks the whole
 * price, takes it, records the unlock and raises OnRegionUnlocked, on which the Region itself
 * rises and hides this label. When something is short, the label shakes and marks the missing
 * resources until a delayed call restores the plain text.
 */
#include "game/map/RegionUi.h"

#include "engine/events/EventBus.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiText.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"
#include "game/map/Region.h"

namespace fl {

namespace {
constexpr const char* kMissingColour = "#FF4A3D";
}

void RegionUi::Awake() {
    _region = gameObject()->GetComponentInParent<fl::Region>(true);
}

void RegionUi::OnEnable() {
    RefreshText();
}

// Writes one line per cost, each ending in a line break. With markMissing, a cost of 50 against 20
// held is wrapped in the colour tag, while exactly 50 held counts as enough.
std::string RegionUi::PriceText(const fl::Region& region, bool markMissing) {
    ResourcesManager* resources = ResourcesManager::Instance();
    PlayerData& data = PlayerData::Instance();
    std::string out;
    for (const ResourceCost& c : region.Cost()) {
        const bool missing = markMissing && data.GetResource(c.ResourceId) < c.Quantity;
        if (missing) out.append("<color=").append(kMissingColour).append(">");
        out.append(std::to_string(c.Quantity))
            .append(" ")
            .append(resources->GetResourceLabelById(c.ResourceId));
        if (missing) out.append("</color>");
        out += '\n';
    }
    return out;
}

void RegionUi::RefreshText(bool markMissing) {
    fl::Region* region = _region.Get();
    UiText* text = _neededResourcesText.Get();
    if (region && text) text->SetText(PriceText(*region, markMissing));
}

std::string RegionUi::Text() const {
    const UiText* text = _neededResourcesText.Get();
    return text ? text->Text() : std::string();
}

void RegionUi::UnlockRegion() {
    fl::Region* region = _region.Get();
    if (!region || region->Shown()) return;
    PlayerData& data = PlayerData::Instance();
    // All costs are checked before any is taken, so a refusal leaves the player's resources
    // untouched. An empty cost list stays affordable and the region opens free.
    bool affordable = true;
    for (const ResourceCost& c : region->Cost())
        affordable = affordable && data.GetResource(c.ResourceId) >= c.Quantity;
    if (!affordable) {
        RefreshText(true);
        Tweens::Kill(transform(), true);
        Tweens::PunchPosition(transform(), {0.25f, 0.0f, 0.0f}, 0.4f, 12);
        // The timer of an earlier refused press would otherwise wipe the new marking too soon.
        _restoreText.Kill();
        Ref<RegionUi> self = this;
        _restoreText = Tweens::DelayedCall(
            kMissingShownSeconds,
            [self] {
                if (RegionUi* ui = self.Get()) ui->RefreshText();
            },
            true);
        _restoreText.SetTarget(this);
        return;
    }
    for (const ResourceCost& c : region->Cost())
        if (c.Quantity != 0) data.AddResource(c.ResourceId, -c.Quantity);
    // Recorded before the region opens, so that a restart at any later moment finds it bought.
    data.RegionUnlocked(data.LevelNumber, region->RegionId());
    // Raised last, when price and save are settled, because listeners act on the region as bought.
    EventBus::Global().Execute(InGameEvents::OnRegionUnlocked, region->RegionId());
}

}  // namespace fl
