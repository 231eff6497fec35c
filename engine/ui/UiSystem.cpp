/*
 * Gives each active root canvas a place on the screen and a list of its graphics, back to front,
 * and serves both drawing and touches from them. A whole layout places the roots, spreads
 * overlapping labels, sorts the canvases, then walks each tree to collect graphics. Drawing reads
 * the result forwards and hit testing reads it backwards, so what lies on top is touched first.
 * Every entry point that needs rectangles calls Layout beforehand, which does little while nothing
 * has changed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Lookup.h"
#include "engine/input/SdlTouchSource.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"

namespace fl {

UiSystem* UiSystem::Instance() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<UiSystem>() : nullptr;
}

// Can be called again: systems the engine already has are reused, and only the touch hook is set
// anew.
UiSystem& UiSystem::Install(Engine& engine) {
    TouchInput* input = engine.GetSystem<TouchInput>();
    if (!input) input = &engine.AddSystem<TouchInput>(std::make_unique<SdlTouchSource>());
    UiSystem* ui = engine.GetSystem<UiSystem>();
    if (!ui) ui = &engine.AddSystem<UiSystem>();
    ui->Attach(*input);
    return *ui;
}

UiSystem::UiSystem() {
    // Canvases made before the UI was installed.
    if (Engine::HasCurrent())
        for (Canvas* c : FindObjectsOfType<Canvas>())
            Register(c);
}

void UiSystem::Attach(TouchInput& input) {
    // The hook holds a bare pointer to this system, so it must not run after the system is gone.
    input.SetUiHook([this](std::vector<Touch>& touches) { HandleTouches(touches); });
}

void UiSystem::Register(Canvas* canvas) {
    // A canvas may arrive twice, from the constructor's scan and from its own registration; a
    // second entry would lay it out and draw it twice.
    for (const Ref<Canvas>& c : canvases_)
        if (c == canvas) return;
    canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c == canvas; });
}

// Two levels of work: a whole pass when anything it read has changed, otherwise just moving the
// world labels, since a camera can move without touching the layout clocks. The whole pass is also
// the fallback when following fails.
void UiSystem::Layout() {
    if (!LayoutIsCurrent()) {
        LayoutAll();
        return;
    }
    if (anyWorld_ && !FollowWorldLabels()) LayoutAll();
}

bool UiSystem::LayoutIsCurrent() const {
    if (!laidOut_ || layoutClock_ != RectTransform::LayoutClock() ||
        watchedClock_ != Transform::WatchedClock() || laidScreen_ != screen_ || laidInsets_ != safeInsets_)
        return false;
    // A canvas destroyed with an object that nothing watched (a unit's label).
    for (const Ref<Canvas>& c : canvases_)
        if (!c) return false;
    return true;
}

void UiSystem::LayoutAll() {
    RectTransform::BeginLayoutPass();
    ++fullLayouts_;
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });

    // Roots only: a canvas inside another is laid out as part of it.
    passes_.clear();
    // Entries are dereferenced unchecked here because dead ones were erased just above.
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.Get();
        if (!c->IsActiveAndEnabled()) continue;
        Transform* parent = c->transform().Parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        passes_.push_back({ref, {}, {}});
    }
    // Finding the main camera scans the scene: only world labels need it.
    anyWorld_ = std::any_of(passes_.begin(), passes_.end(),
                            [](const Pass& p) { return p.canvas->RenderMode() == Canvas::Mode::WorldSpace; });
    mainCamera_ = nullptr;
    if (anyWorld_) TakeMainCamera();
    // All placements are worked out before any tree is walked, because spreading compares the
    // labels with each other and sorting needs their depths.
    following_.resize(passes_.size());
    for (size_t i = 0; i < passes_.size(); ++i)
        following_[i] = PlacementOf(*passes_[i].canvas);
    SpreadLabels(following_);
    for (size_t i = 0; i < passes_.size(); ++i) {
        passes_[i].placed = following_[i];
        passes_[i].canvas->SetDepth(following_[i].depth);
    }
    SortPasses();
    for (size_t i : drawOrder_)
        LayoutCanvas(passes_[i]);

    // After the pass: the safe areas it stretched are its own doing.
    laidOut_ = true;
    // Read at the end on purpose: taken before the walk, the clocks would already be behind if the
    // pass itself advanced them, and every later call would lay out everything again.
    layoutClock_ = RectTransform::LayoutClock();
    watchedClock_ = Transform::WatchedClock();
    laidScreen_ = screen_;
    laidInsets_ = safeInsets_;
}

void UiSystem::TakeMainCamera() {
    mainCamera_ = Camera::Main();
    if (mainCamera_) mainProjection_ = mainCamera_->Projection();
}

// Starts from the unspread placements each time, so pushes from earlier frames do not add up.
// Overlays keep the placement of the last whole pass.
bool UiSystem::FollowWorldLabels() {
    TakeMainCamera();
    following_.resize(passes_.size());
    for (size_t i = 0; i < passes_.size(); ++i) {
        Canvas& canvas = *passes_[i].canvas;
        following_[i] =
            canvas.RenderMode() == Canvas::Mode::WorldSpace ? PlacementOf(canvas) : passes_[i].placed;
    }
    SpreadLabels(following_);
    bool reordered = false;
    for (size_t i = 0; i < passes_.size(); ++i) {
        Pass& p = passes_[i];
        Canvas& canvas = *p.canvas;
        if (canvas.RenderMode() != Canvas::Mode::WorldSpace) continue;
        const Placement& now = following_[i];
        canvas.SetDepth(now.depth);
        // Leaving halfway is fine, as Layout then runs LayoutAll, which recomputes every
        // placement, depth and node list.
        if (now.shown != p.placed.shown) return false;  // its rectangles come or go
        reordered = reordered || now.depth != p.placed.depth;
        // Equality leaves depth out: a label that only changed depth needs a new place in the draw
        // order but no new rectangles.
        if (now == p.placed) {
            p.placed.depth = now.depth;
            continue;
        }
        p.placed = now;
        LayoutCanvas(p);
    }
    if (reordered) SortPasses();
    return true;
}

void UiSystem::SortPasses() {
    drawOrder_.resize(passes_.size());
    for (size_t i = 0; i < drawOrder_.size(); ++i)
        drawOrder_[i] = i;
    // World labels first, far ones first; then overlays by sort order; ties keep creation order.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [this](size_t ia, size_t ib) {
        const Canvas* a = passes_[ia].canvas.Get();
        const Canvas* b = passes_[ib].canvas.Get();
        bool aw = a->RenderMode() == Canvas::Mode::WorldSpace,
             bw = b->RenderMode() == Canvas::Mode::WorldSpace;
        if (aw != bw) return aw;
        // Depth grows away from the camera, so the larger one is drawn earlier and nearer labels
        // cover it.
        if (aw) return a->Depth() > b->Depth();
        return a->SortOrder() < b->SortOrder();
    });
}

Camera* UiSystem::CameraFor(const Canvas& canvas) const {
    Camera* own = canvas.GetCamera();
    return own ? own : mainCamera_;
}

// Gives the root's rectangle in canvas units and the matrix that takes it to pixels. An overlay
// fills the window: at scale 0.5 a 540 × 960 screen becomes a 1080 × 1920 rectangle. A world
// canvas without a camera stays hidden at depth 0.
UiSystem::Placement UiSystem::PlacementOf(Canvas& canvas) const {
    Placement placed;
    RectTransform* root = canvas.GetComponent<RectTransform>();
    float scale = canvas.ScaleFactorFor(screen_);
    if (canvas.RenderMode() == Canvas::Mode::ScreenOverlay) {
        placed.shown = root != nullptr;
        placed.rect = {glm::vec2(0.0f), glm::vec2(screen_) / scale};
        placed.toScreen[0][0] = placed.toScreen[1][1] = scale;
        return placed;
    }
    Camera* cam = CameraFor(canvas);
    if (!cam) return placed;
    const glm::vec3 at = canvas.transform().Position();
    glm::vec3 p = cam == mainCamera_ ? mainProjection_.WorldToScreenPoint(at) : cam->WorldToScreenPoint(at);
    placed.depth = p.z;
    if (!root || p.z <= cam->NearClip()) return placed;  // nothing to place, or behind the camera
    // The camera's picture may differ in size from the window: x = 200 in a picture 1080 wide
    // lands at 100 in a window 540 wide.
    glm::vec2 onScreen = glm::vec2(p) * glm::vec2(screen_) / glm::vec2(cam->PixelSize());
    float s = scale * canvas.WorldScale();
    // Labels shrink with distance: with a reference distance of 10, one at depth 20 is drawn at
    // half size. The near-clip test above has already ruled out small or negative depths for
    // ordinary cameras.
    if (canvas.ReferenceDistance() > 0.0f) s *= canvas.ReferenceDistance() / p.z;
    glm::vec2 size = glm::max(root->SizeDelta(), glm::vec2(0.0f));
    placed.shown = true;
    // Puts the pivot at the local origin, so the translation below sets the pivot on the projected
    // point. A 100 × 40 label with pivot (0.5, 0) starts at (-50, 0).
    placed.rect = {-root->Pivot() * size, size};
    glm::vec3 ls = canvas.transform().LocalScale();
    placed.toScreen[0][0] = s * ls.x;
    placed.toScreen[1][1] = s * ls.y;
    if (canvas.KeepsOnScreen()) onScreen = KeptOnScreen(onScreen, placed, canvas.OnScreenMargin());
    placed.toScreen[2] = glm::vec3(onScreen, 1.0f);
    return placed;
}

glm::vec2 UiSystem::KeptOnScreen(glm::vec2 at, const Placement& placed, float margin) const {
    // The rectangle's corners around `at` in pixels; each axis slides just enough to come inside.
    const glm::vec2 scale(placed.toScreen[0][0], placed.toScreen[1][1]);
    const glm::vec2 a = at + placed.rect.min * scale, b = at + placed.rect.Max() * scale;
    // A negative local scale swaps the corners, hence the sorting into low and high.
    const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
    const glm::vec2 roomMin = glm::vec2(safeInsets_.x, safeInsets_.y) + margin;
    const glm::vec2 roomMax = glm::vec2(screen_) - glm::vec2(safeInsets_.z, safeInsets_.w) - margin;
    // A label wholly off the screen stays there: a plate of something out of sight is not offered.
    if (high.x <= 0.0f || high.y <= 0.0f || low.x >= static_cast<float>(screen_.x) ||
        low.y >= static_cast<float>(screen_.y))
        return at;
    for (int axis = 0; axis < 2; ++axis) {
        // Such an axis is left alone, since bringing one edge inside would push the other out.
        if (high[axis] - low[axis] > roomMax[axis] - roomMin[axis]) continue;  // wider than the room
        if (low[axis] < roomMin[axis])
            at[axis] += roomMin[axis] - low[axis];
        else if (high[axis] > roomMax[axis])
            at[axis] -= high[axis] - roomMax[axis];
    }
    return at;
}

// Goes from left to right and moves a label only to the right, past those already settled, so
// settled labels never need another look.
void UiSystem::SpreadLabels(std::vector<Placement>& placed) {
    auto onScreen = [&placed](size_t i) {
        const Placement& p = placed[i];
        const glm::vec2 at(p.toScreen[2]), scale(p.toScreen[0][0], p.toScreen[1][1]);
        const glm::vec2 a = at + p.rect.min * scale, b = at + p.rect.Max() * scale;
        return RectTransform::Rect{glm::min(a, b), glm::abs(b - a)};
    };
    spreading_.clear();
    for (size_t i = 0; i < passes_.size(); ++i)
        if (placed[i].shown && passes_[i].canvas->AvoidsOverlap() &&
            passes_[i].canvas->RenderMode() == Canvas::Mode::WorldSpace)
            spreading_.push_back(i);
    if (spreading_.size() < 2) return;
    std::stable_sort(spreading_.begin(), spreading_.end(), [&placed](size_t a, size_t b) {
        return placed[a].toScreen[2].x < placed[b].toScreen[2].x;
    });
    const float gap = 3.0f;
    for (size_t k = 1; k < spreading_.size(); ++k) {
        Placement& label = placed[spreading_[k]];
        // Each step clears one label already settled; a label can have to pass each of them once.
        for (size_t step = 0; step < k; ++step) {
            // Measured again on each step, because the previous step may have moved the label onto
            // another neighbour.
            const RectTransform::Rect mine = onScreen(spreading_[k]);
            bool covers = false;
            RectTransform::Rect other;
            for (size_t j = 0; j < k && !covers; ++j) {
                other = onScreen(spreading_[j]);
                // Sideways the labels must keep the gap; vertically, merely touching edges do not
                // count as overlap.
                covers = mine.min.x < other.Max().x + gap && other.min.x < mine.Max().x + gap &&
                         mine.min.y < other.Max().y && other.min.y < mine.Max().y;
            }
            if (!covers) break;
            // If the other label ends at 160 and this one begins at 150, it moves by 160 + 3 - 150
            // = 13 and begins at 163.
            label.toScreen[2].x += other.Max().x + gap - mine.min.x;  // to its right
        }
        // A push can carry the label over the edge, so it is brought back in. Staying on screen
        // takes precedence over staying apart.
        if (passes_[spreading_[k]].canvas->KeepsOnScreen()) {
            const glm::vec2 kept = KeptOnScreen(glm::vec2(label.toScreen[2]), label,
                                                passes_[spreading_[k]].canvas->OnScreenMargin());
            label.toScreen[2] = glm::vec3(kept, 1.0f);
        }
    }
}

void UiSystem::LayoutCanvas(Pass& pass) {
    // Cleared before the early return, so a hidden canvas leaves nothing to draw or hit.
    pass.nodes.clear();
    RectTransform* root = pass.canvas->GetComponent<RectTransform>();
    if (!root || !pass.placed.shown) return;
    canvasScale_ = pass.canvas->ScaleFactorFor(screen_);
    filling_ = &pass.nodes;
    root->LayoutAsRoot(pass.placed.rect, pass.placed.toScreen);
    ++rectsLaidOut_;
    Visit(*root, 1.0f, true, true);
    filling_ = nullptr;
}

// Adds the parent's graphic before its children's, which gives the back-to-front order. Group
// alphas multiply, so 0.5 inside 0.5 gives 0.25, while one group switched off turns off everything
// below it, unless a deeper group ignores its parents.
void UiSystem::Visit(RectTransform& rect, float alpha, bool interactable, bool blocks) {
    if (auto* group = rect.GetComponent<CanvasGroup>()) {
        if (group->IgnoreParentGroups()) {
            alpha = 1.0f;
            interactable = blocks = true;
        }
        alpha *= group->Alpha();
        interactable = interactable && group->Interactable();
        blocks = blocks && group->BlocksTouches();
    }
    rect.SetGroupState(alpha, interactable, blocks);
    // A disabled graphic is left out, but its children are still visited.
    if (auto* g = rect.GetComponent<Graphic>(); g && g->IsActiveAndEnabled()) filling_->push_back({&rect, g});
    LayoutChildren(rect, alpha, interactable, blocks);
}

void UiSystem::LayoutChildren(RectTransform& parent, float alpha, bool interactable, bool blocks) {
    for (Transform* child : parent.transform().Children()) {
        GameObject& go = child->gameObject();
        if (!go.ActiveInHierarchy() || go.IsDestroying()) continue;
        auto* rect = go.GetComponent<RectTransform>();
        // A child without a RectTransform ends the walk there, along with everything beneath it.
        if (!rect) continue;
        // Insets are pixels and the rectangle is in canvas units: 40 pixels at scale 0.5 become 80
        // units. It must happen before LayoutIn, which turns the stretch into a rectangle.
        if (go.GetComponent<SafeArea>()) rect->Stretch(safeInsets_ / std::max(canvasScale_, 1e-6f));
        rect->LayoutIn(parent.GetRect(), parent.LocalToScreen());
        ++rectsLaidOut_;
        Visit(*rect, alpha, interactable, blocks);
    }
}

void UiSystem::EndFrame() {
    Layout();
}

void UiSystem::BuildDrawList(DrawList2D& list, glm::ivec2 windowPixels) {
    // Set before Layout, so that a resized window is noticed in the same call.
    SetScreenSize(windowPixels);
    Layout();
    for (size_t i : drawOrder_)
        for (const Node& n : passes_[i].nodes) {
            RectTransform* rect = n.rect.Get();
            Graphic* graphic = n.graphic.Get();
            // The lists hold references that can go null between layouts, so each node is checked
            // before drawing.
            if (rect && graphic && rect->LaidOut() && rect->GroupAlpha() > 0.0f)
                graphic->Draw(list, *rect, rect->GroupAlpha());
        }
}

Graphic* UiSystem::HitTest(glm::vec2 screen) {
    Layout();
    return HitTestLaidOut(screen);
}

Graphic* UiSystem::HitTestLaidOut(glm::vec2 screen) const {
    for (auto pass = drawOrder_.rbegin(); pass != drawOrder_.rend(); ++pass) {
        const std::vector<Node>& nodes = passes_[*pass].nodes;
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            RectTransform* rect = it->rect.Get();
            Graphic* graphic = it->graphic.Get();
            // Alpha plays no part here: a target faded to nothing still takes touches unless its
            // group lets them through.
            if (!rect || !graphic || !graphic->TouchTarget() || !rect->GroupBlocksTouches()) continue;
            if (rect->ContainsScreenPoint(screen)) return graphic;
        }
    }
    return nullptr;
}

// A control taken at Began keeps its finger until the touch ends, wherever the finger goes. Hits
// use one layout made at the start, so changes made by callbacks show from the next layout on.
void UiSystem::HandleTouches(std::vector<Touch>& touches) {
    if (touches.empty()) {
        // With no fingers left, holds are dropped without calling OnRelease.
        pressed_.clear();
        return;  // nothing to hit: spare the layout
    }
    Layout();
    for (Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            Graphic* hit = HitTestLaidOut(t.position);
            if (!hit) continue;
            // Set even when no control takes the press, so a plain panel or a disabled button
            // still keeps the touch from the map.
            t.overUi = true;
            Selectable* control = hit->gameObject()->GetComponentInParent<Selectable>();
            if (control && control->IsInteractable()) {
                pressed_[t.fingerId] = control;
                control->OnPress(t);
            }
            continue;
        }
        auto held = pressed_.find(t.fingerId);
        if (held == pressed_.end()) continue;
        Selectable* control = held->second.Get();
        // A control destroyed or switched off while held is forgotten without a release.
        if (!control || !control->IsActiveAndEnabled()) {
            pressed_.erase(held);
            continue;
        }
        Graphic* hit = HitTestLaidOut(t.position);
        // Another graphic lying on top of the control counts as being off it, since only the
        // topmost target is considered.
        bool over = hit && hit->transform().IsChildOf(control->transform());
        if (t.Live()) {
            control->OnDrag(t, over);
        } else {
            // The entry goes first, so the finger holds nothing while OnRelease runs; the
            // control's pointer was copied out above.
            pressed_.erase(held);
            // Interactability is asked again here: a control turned off during the hold gets its
            // release, but as if the finger were elsewhere.
            control->OnRelease(t, over && control->IsInteractable(), t.phase == TouchPhase::Canceled);
        }
    }
    // Fingers that vanished without an end (a redetect drops them at once).
    std::erase_if(pressed_, [&](const auto& entry) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == entry.first; });
    });
}

}  // namespace fl
