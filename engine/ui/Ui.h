#pragma once
// ui — canvases, rect transforms, images, rich text, buttons, sliders and views, drawn into a
// DrawList2D and hit by touches. Everything works headless: layout and touch routing need no GL.
//
// Contract in short:
//  - UiSystem::Install(engine) adds the UI (and a TouchInput reading SDL, if the engine has none); the
//    main scene does it. Instance() is null until then. The renderer calls, once a frame:
//        if (UiSystem* ui = UiSystem::Instance()) ui->BuildDrawList(list, windowPixels);  // list cleared
//    and draws the list over the 3D scene (pixels, origin bottom-left; textures are CPU Images). The
//    window size given there is the one touches are matched against (SetScreenSize when headless).
//  - A Canvas (with a RectTransform) on a root object starts a tree of RectTransforms. ScreenOverlay
//    canvases are in units of a 1080 × 1920 portrait reference scaled to the window; WorldSpace canvases
//    float over their object's world position as seen by the main camera.
//  - Each object draws at most one Graphic: UiImage (colour, sprite, sliced, filled horizontal /
//    vertical / radial) or UiText (rich text: <sprite name="…">, <size=60%>, <color=#RRGGBB>, <b>, "\n"
//    and <br>; unknown tags shown as text). Later siblings draw on top. CanvasGroup fades a subtree,
//    turns its controls off or lets touches through.
//  - A touch that begins on a touch target belongs to the UI: TouchInput marks it overUi, the
//    TouchDetector reports no map touch, the camera ignores it; a Button under it clicks when it ends
//    over the button. Images are touch targets unless told otherwise (SetTouchTarget(false) for
//    decoration over the map, e.g. unit labels); texts are not. UIView shows and hides a subtree,
//    instantly or with a fade; a hidden view's object is inactive.
//  - SafeArea on a rectangle keeps it inside the screen's safe area (UiSystem::SetSafeAreaInsets).
//  - Icons (RI_Wood, RI_Coin, RI_Stone, RI_Iron, RI_HP, RI_Attack) live in IconAtlas::Default(); the
//    fonts are baked from content/fonts on first use.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IconAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
