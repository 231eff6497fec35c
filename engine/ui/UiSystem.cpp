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
    input.SetUiHook([this](std::vector<Touch>& touches) { HandleTouches(touches); });
}

void UiSystem::Register(Canvas* canvas) {
    for (const Ref<Canvas>& c : canvases_)
        if (c == canvas) return;
    canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c == canvas; });
}

void UiSystem::Layout() {
    RectTransform::BeginLayoutPass();
    order_.clear();
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });

    // Roots only: a canvas inside another is laid out as part of it.
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.Get();
        if (!c->IsActiveAndEnabled()) continue;
        Transform* parent = c->transform().Parent();
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        roots.push_back(c);
    }
    // Finding the main camera scans the scene: only world labels need it.
    bool anyWorld = std::any_of(roots.begin(), roots.end(),
                                [](const Canvas* c) { return c->RenderMode() == Canvas::Mode::WorldSpace; });
    mainCamera_ = anyWorld ? Camera::Main() : nullptr;
    for (Canvas* c : roots) {
        c->SetDepth(0.0f);
        if (c->RenderMode() != Canvas::Mode::WorldSpace) continue;
        if (Camera* cam = CameraFor(*c)) c->SetDepth(cam->WorldToScreenPoint(c->transform().Position()).z);
    }
    // World labels first, far ones first; then overlays by sort order; ties keep creation order.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        bool aw = a->RenderMode() == Canvas::Mode::WorldSpace,
             bw = b->RenderMode() == Canvas::Mode::WorldSpace;
        if (aw != bw) return aw;
        if (aw) return a->Depth() > b->Depth();
        return a->SortOrder() < b->SortOrder();
    });
    for (Canvas* c : roots)
        LayoutCanvas(*c);
}

Camera* UiSystem::CameraFor(const Canvas& canvas) const {
    Camera* own = canvas.GetCamera();
    return own ? own : mainCamera_;
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
    RectTransform* root = canvas.GetComponent<RectTransform>();
    if (!root) return;
    float scale = canvas.ScaleFactorFor(screen_);
    canvasScale_ = scale;
    glm::mat3 m(1.0f);
    RectTransform::Rect rect;
    if (canvas.RenderMode() == Canvas::Mode::ScreenOverlay) {
        rect = {glm::vec2(0.0f), glm::vec2(screen_) / scale};
        m[0][0] = m[1][1] = scale;
    } else {
        Camera* cam = CameraFor(canvas);
        if (!cam) return;
        glm::vec3 p = cam->WorldToScreenPoint(canvas.transform().Position());
        if (p.z <= cam->NearClip()) return;  // behind the camera
        glm::vec2 onScreen = glm::vec2(p) * glm::vec2(screen_) / glm::vec2(cam->PixelSize());
        float s = scale * canvas.WorldScale();
        if (canvas.ReferenceDistance() > 0.0f) s *= canvas.ReferenceDistance() / p.z;
        glm::vec2 size = glm::max(root->SizeDelta(), glm::vec2(0.0f));
        rect = {-root->Pivot() * size, size};
        glm::vec3 ls = canvas.transform().LocalScale();
        m[0][0] = s * ls.x;
        m[1][1] = s * ls.y;
        m[2] = glm::vec3(onScreen, 1.0f);
    }
    root->LayoutAsRoot(rect, m);
    Visit(*root, 1.0f, true, true);
}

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
    if (auto* g = rect.GetComponent<Graphic>(); g && g->IsActiveAndEnabled()) order_.push_back({&rect, g});
    LayoutChildren(rect, alpha, interactable, blocks);
}

void UiSystem::LayoutChildren(RectTransform& parent, float alpha, bool interactable, bool blocks) {
    for (Transform* child : parent.transform().Children()) {
        GameObject& go = child->gameObject();
        if (!go.ActiveInHierarchy() || go.IsDestroying()) continue;
        auto* rect = go.GetComponent<RectTransform>();
        if (!rect) continue;
        if (go.GetComponent<SafeArea>()) rect->Stretch(safeInsets_ / std::max(canvasScale_, 1e-6f));
        rect->LayoutIn(parent.GetRect(), parent.LocalToScreen());
        Visit(*rect, alpha, interactable, blocks);
    }
}

void UiSystem::EndFrame() {
    Layout();
    order_.clear();
}

void UiSystem::BuildDrawList(DrawList2D& list, glm::ivec2 windowPixels) {
    SetScreenSize(windowPixels);
    Layout();
    for (const Node& n : order_)
        if (n.rect->LaidOut() && n.rect->GroupAlpha() > 0.0f)
            n.graphic->Draw(list, *n.rect, n.rect->GroupAlpha());
}

Graphic* UiSystem::HitTest(glm::vec2 screen) {
    Layout();
    Graphic* hit = HitTestLaidOut(screen);
    order_.clear();  // its pointers are only good until objects go
    return hit;
}

Graphic* UiSystem::HitTestLaidOut(glm::vec2 screen) const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Node& n = *it;
        if (!n.graphic->TouchTarget() || !n.rect->GroupBlocksTouches()) continue;
        if (n.rect->ContainsScreenPoint(screen)) return n.graphic;
    }
    return nullptr;
}

void UiSystem::HandleTouches(std::vector<Touch>& touches) {
    if (touches.empty()) {
        pressed_.clear();
        return;  // nothing to hit: spare the layout
    }
    Layout();
    for (Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            Graphic* hit = HitTestLaidOut(t.position);
            if (!hit) continue;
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
        if (!control || !control->IsActiveAndEnabled()) {
            pressed_.erase(held);
            continue;
        }
        Graphic* hit = HitTestLaidOut(t.position);
        bool over = hit && hit->transform().IsChildOf(control->transform());
        if (t.Live()) {
            control->OnDrag(t, over);
        } else {
            pressed_.erase(held);
            control->OnRelease(t, over && control->IsInteractable(), t.phase == TouchPhase::Canceled);
        }
    }
    // Fingers that vanished without an end (a redetect drops them at once).
    std::erase_if(pressed_, [&](const auto& entry) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == entry.first; });
    });
    order_.clear();  // its pointers are only good until objects go
}

}  // namespace fl
