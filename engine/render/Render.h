#pragma once
// render — meshes, materials, renderers, the animator, the model kit, the window and the frame's drawing.
//
// Contract in short:
//  - Everything but Window, WindowSystem, RenderSystem and GlRenderer is plain data and components that
//    work headless: models, animators and their events run the same with or without a screen.
//  - Meshes are CPU data; the renderer uploads one on first use and again when its Version() moves.
//    Materials are shared until MeshRenderer::GetMaterial() makes that renderer's own copy.
//  - Animator: parameters by name or StringToHash, triggers kept until a transition uses them, clip events
//    delivered to the AnimationEventReceiver components of the animator's object once per pass.
//  - The window app adds WindowSystem (SDL events → SdlEventHub, quit/close → Engine::RequestQuit) and
//    RenderSystem (3D at render scale, stretched; overlays from AddOverlay at full resolution; screenshots).
//    Headless runs add neither, so Engine::GetSystem<RenderSystem>() is null there.
//  - Screen space is window pixels (the drawable size), origin bottom-left, y up.
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/DetailSwitch.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelKit.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/WorldStream.h"
