#pragma once
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/FrameOrder.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace fl {

class Canvas;
class Engine;
class Selectable;
class TouchInput;

// Lays out every canvas for the window size, draws them into a DrawList2D, and routes touches: a touch
// that begins on a touch target belongs to the UI (it is marked overUi, so the map and the camera
// ignore it) and goes to the button or slider under it until it ends. Works without a window.
// A layout is redone only when something it reads has changed (the layout clocks of RectTransform and
// Transform, the screen, the safe area, a canvas gone); otherwise only world labels follow their point,
// and a label whose placement did not move keeps its rectangles.
class UiSystem : public System {
  public:
    static constexpr FramePlace kFramePlace = FramePlace::Ui;
    // The current engine's, or null.
    static UiSystem* Instance();
    // Adds the UI to an engine, with a TouchInput (reading SDL) if the engine has none yet.
    static UiSystem& Install(Engine& engine);

    UiSystem();
    // Routes this input's touches through the UI (Install does it).
    void Attach(TouchInput& input);

    glm::ivec2 ScreenSize() const { return screen_; }
    void SetScreenSize(glm::ivec2 pixels) { screen_ = glm::max(pixels, glm::ivec2(1)); }
    // Pixels at each edge (left, bottom, right, top) that rectangles marked SafeArea keep clear of; the
    // platform sets them where it knows them.
    glm::vec4 SafeAreaInsets() const { return safeInsets_; }
    void SetSafeAreaInsets(glm::vec4 pixels) { safeInsets_ = glm::max(pixels, glm::vec4(0.0f)); }

    // Positions every rectangle for the current screen size, where anything has changed since the last
    // time.
    void Layout();
    // What layouts have cost so far: whole passes over every canvas, and rectangles placed (in those
    // passes and for world labels that moved).
    uint64_t FullLayouts() const { return fullLayouts_; }
    uint64_t RectsLaidOut() const { return rectsLaidOut_; }
    // Lays out for the window and adds every visible graphic, back to front. The renderer calls this
    // once a frame with a cleared list and draws the list over the 3D scene.
    void BuildDrawList(DrawList2D& list, glm::ivec2 windowPixels);

    // The topmost touch target under a screen point, on a current layout, or null.
    Graphic* HitTest(glm::vec2 screen);
    bool IsOverUi(glm::vec2 screen) { return HitTest(screen) != nullptr; }

    // Lays out at the end of every frame, window or not, so that game code reads current rectangles
    // (a bar's width, a marker's place) in the next frame's updates.
    void EndFrame() override;

    // Touch routing; TouchInput calls it after each refresh.
    void HandleTouches(std::vector<Touch>& touches);

    // The UI's own sounds (button clicks); the settings' sound switch mutes them.
    static bool SoundsMuted() { return s_soundsMuted; }
    static void SetSoundsMuted(bool muted) { s_soundsMuted = muted; }

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

  private:
    struct Node {
        Ref<RectTransform> rect;
        Ref<Graphic> graphic;
    };
    // Where a root canvas's rectangle sits on the screen; a world label's follows its point.
    struct Placement {
        bool shown = false;
        float depth = 0.0f;
        RectTransform::Rect rect;
        glm::mat3 toScreen{1.0f};
        bool operator==(const Placement& o) const {
            return shown == o.shown && rect.min == o.rect.min && rect.size == o.rect.size &&
                   toScreen == o.toScreen;
        }
    };
    // A root canvas and the graphics its last layout found, back to front.
    struct Pass {
        Ref<Canvas> canvas;
        Placement placed;
        std::vector<Node> nodes;
    };
    bool LayoutIsCurrent() const;
    void LayoutAll();
    // World labels follow their point; false when one appeared or vanished, which needs a whole pass.
    bool FollowWorldLabels();
    void SortPasses();
    Graphic* HitTestLaidOut(glm::vec2 screen) const;  // on the current layout
    Camera* CameraFor(const Canvas& canvas) const;
    // Once per layout: the main camera and its matrices, for world labels.
    void TakeMainCamera();
    Placement PlacementOf(Canvas& canvas) const;
    // Where a world label's point goes so that its placed rectangle lies inside the safe area.
    glm::vec2 KeptOnScreen(glm::vec2 at, const Placement& placed, float margin) const;
    // Slides the world labels that avoid overlap apart, in `placed` (one entry per pass).
    void SpreadLabels(std::vector<Placement>& placed);
    void LayoutCanvas(Pass& pass);
    void LayoutChildren(RectTransform& parent, float alpha, bool interactable, bool blocks);
    void Visit(RectTransform& rect, float alpha, bool interactable, bool blocks);

    glm::ivec2 screen_{540, 960};
    glm::vec4 safeInsets_{0.0f};
    float canvasScale_ = 1.0f;              // of the canvas being laid out
    std::vector<Node>* filling_ = nullptr;  // the nodes of the canvas being laid out
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Pass> passes_;          // root canvases in registration order
    std::vector<size_t> drawOrder_;     // indices into passes_, back to front
    std::vector<Placement> following_;  // this frame's placements while world labels follow
    std::vector<size_t> spreading_;     // the labels being spread, left to right
    bool anyWorld_ = false;
    // What the last whole pass was made for.
    bool laidOut_ = false;
    uint64_t layoutClock_ = 0;
    uint64_t watchedClock_ = 0;
    glm::ivec2 laidScreen_{0};
    glm::vec4 laidInsets_{0.0f};
    uint64_t fullLayouts_ = 0;
    uint64_t rectsLaidOut_ = 0;
    Camera* mainCamera_ = nullptr;  // looked up once per layout
    Camera::ScreenProjection mainProjection_{};
    std::map<int, Ref<Selectable>> pressed_;  // finger → the control it holds
    inline static bool s_soundsMuted = false;
};

}  // namespace fl
