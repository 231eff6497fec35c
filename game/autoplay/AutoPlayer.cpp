#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <array>

#include "engine/core/Core.h"
#include "engine/input/CameraDragPinch.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/autoplay/AttackTactic.h"
#include "game/autoplay/BuildTactic.h"
#include "game/autoplay/CollectTactic.h"
#include "game/autoplay/NextLevelTactic.h"
#include "game/autoplay/ProductionTactic.h"
#include "game/autoplay/RegionTactic.h"
#include "game/autoplay/UpgradeTactic.h"
#include "game/autoplay/WorkerTactic.h"
#include "game/command/LayersManager.h"
#include "game/command/NewGameplayManager.h"
#include "game/core/flow/GameManager.h"
#include "game/environments/BuildUi.h"
#include "game/environments/BuildingBase.h"
#include "game/environments/Resource.h"
#include "game/environments/ResourceHub.h"
#include "game/map/Region.h"
#include "game/map/RegionMap.h"

namespace fl {

namespace {
// A player's rhythm: a finger needs a moment between two gestures, and a look at the map to decide.
constexpr uint64_t kPauseFrames = 4;
// Decisions fall on frames divisible by 3, so the real pause can be longer than kPauseFrames: a
// tap at frame 30 lifts at 32 and frees the hand at 36, while a drag at 30 frees it at 46 and the
// next decision comes at 48.
constexpr uint64_t kDecideEvery = 3;
constexpr uint64_t kTapFrames = 2;
constexpr int kDragSteps = 10;
// The part of the screen the HUD leaves to the map, as fractions of the screen (bottom-left origin).
constexpr float kAreaLeft = 0.06f, kAreaRight = 0.94f, kAreaBottom = 0.06f, kAreaTop = 0.80f;
}  // namespace

AutoPlayer::AutoPlayer(Options options) : options_(options) {}

AutoPlayer::~AutoPlayer() = default;

std::unique_ptr<AutoPlayer> AutoPlayer::WithDefaultTactics(Options options) {
    auto player = std::make_unique<AutoPlayer>(options);
    // Banners and panels first, then what costs nothing (pick-ups), then spending, then the army.
    // Regions after buildings (a grove is worked by the worker home's workers) and before a spot's
    // production (the grove's wood pays for that many times over).
    player->AddTactic(std::make_unique<NextLevelTactic>());
    player->AddTactic(std::make_unique<UpgradeTactic>());
    player->AddTactic(std::make_unique<CollectTactic>());
    player->AddTactic(std::make_unique<BuildTactic>());
    player->AddTactic(std::make_unique<RegionTactic>());
    player->AddTactic(std::make_unique<ProductionTactic>());
    player->AddTactic(std::make_unique<WorkerTactic>());
    player->AddTactic(std::make_unique<AttackTactic>());
    return player;
}

void AutoPlayer::Collect(uint64_t frame, std::vector<TouchEvent>& out) {
    frame_ = frame;
    // The camera and the UI are tested here because Screen and ScreenSize use them without a test
    // of their own.
    if (frame >= busyUntil_ && frame % kDecideEvery == 0 && Camera::Main() && UiSystem::Instance()) {
        Look();  // the last frame's end laid the UI out: buttons are where they are drawn
        for (const auto& tactic : tactics_)
            if (tactic->Act(*this)) break;
    }
    // Called on busy frames too, and after the tactics, so that the Down of a gesture started in
    // this frame is already in the script.
    finger_.Collect(frame, out);
}

void AutoPlayer::Reset() {
    // Drops what is left of a gesture in progress; cooldowns and lookups stay.
    finger_ = ScriptedTouchSource();
    busyUntil_ = frame_ + kPauseFrames;
}

// The scene is searched only when the map has changed, while the play state is worked out at each
// call. A map is found only through gameplay, so testing map covers gameplay as well.
void AutoPlayer::Look() {
    NewGameplayManager* gameplay = NewGameplayManager::Instance();
    GameManager* game = GameManager::Instance();
    RegionMap* map = gameplay ? gameplay->CurrentMap() : nullptr;
    if (map != map_.Get()) {
        map_ = map;
        sites_.clear();
        hubs_.clear();
        regions_.clear();
        if (map) {
            for (BuildUi* site : map->gameObject()->GetComponentsInChildren<BuildUi>(true))
                sites_.emplace_back(site);
            for (ResourceHub* hub : map->gameObject()->GetComponentsInChildren<ResourceHub>(true))
                hubs_.emplace_back(hub);
            for (Region* region : map->gameObject()->GetComponentsInChildren<Region>(true))
                regions_.emplace_back(region);
        }
        drag_ = FindObjectOfType<CameraDragPinch>();
    }
    // The opening flight is over once the camera takes drags.
    inPlay_ = map && game && gameplay->LevelInitialized() && !gameplay->CurrentLevelCompleted() &&
              game->PlayerInputEnabled() && drag_ && drag_->DragEnabled();
}

// An answer holds for one game second: a building refused at 5.0 s is asked again from 6.0 s, even
// if it could have been built at 5.2 s. Expired answers and those of vanished buildings are
// dropped first, so a match found in the loop is still current.
bool AutoPlayer::MayBuild(BuildingBase& building) {
    const double now = Time::GameTimePrecise();
    std::erase_if(buildAnswers_, [&](const BuildAnswer& a) { return !a.building || now >= a.until; });
    for (const BuildAnswer& a : buildAnswers_)
        if (a.building.Get() == &building) return a.may;
    const bool may = building.CanBuild();
    buildAnswers_.push_back({Ref<BuildingBase>(&building), may, now + 1.0});
    return may;
}

std::vector<Resource*> AutoPlayer::PiecesOnGround() const {
    std::vector<Resource*> pieces;
    // One call sees at most 64 colliders. Several may belong to one piece, hence the search before
    // a piece is added.
    std::array<Collider*, 64> found{};
    const int n =
        PhysicsWorld::Get().OverlapBox({0.0f, 0.0f, 0.0f}, {500.0f, 50.0f, 500.0f}, glm::quat(1, 0, 0, 0),
                                       found, LayersManager::Instance()->ResourcesLayer());
    for (int i = 0; i < n; ++i) {
        Collider* collider = found[static_cast<size_t>(i)];
        Resource* piece = collider ? collider->gameObject()->GetComponentInParent<Resource>() : nullptr;
        if (piece && !piece->Collected() && std::find(pieces.begin(), pieces.end(), piece) == pieces.end())
            pieces.push_back(piece);
    }
    return pieces;
}

float AutoPlayer::GameTime() const {
    return Time::GameTime();
}

glm::vec2 AutoPlayer::ScreenSize() const {
    return glm::vec2(UiSystem::Instance()->ScreenSize());
}

// Needs a main camera. The depth is dropped here, so Touchable has to rule out points behind the
// camera itself.
glm::vec2 AutoPlayer::Screen(const glm::vec3& world) const {
    const glm::vec3 s = Camera::Main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool AutoPlayer::OnPlayingArea(glm::vec2 screen) const {
    const glm::vec2 size = ScreenSize();
    return screen.x >= kAreaLeft * size.x && screen.x <= kAreaRight * size.x &&
           screen.y >= kAreaBottom * size.y && screen.y <= kAreaTop * size.y;
}

bool AutoPlayer::Touchable(const glm::vec3& world) const {
    Camera* camera = Camera::Main();
    if (!camera) return false;
    if (camera->WorldToScreenPoint(world).z <= 0.0f) return false;  // behind the camera
    return OnPlayingArea(Screen(world));
}

bool AutoPlayer::TapWorld(const glm::vec3& world) {
    if (!Touchable(world)) return false;
    const glm::vec2 at = Screen(world);
    finger_.Down(frame_, 0, at);
    finger_.Up(frame_ + kTapFrames, 0, at);
    busyUntil_ = frame_ + kTapFrames + kPauseFrames;
    ++gestures_;
    return true;
}

bool AutoPlayer::TapButton(const Button& button) {
    const auto* rect = button.GetComponent<RectTransform>();
    if (!rect || !button.IsActiveAndEnabled()) return false;
    if (!rect->LaidOut()) UiSystem::Instance()->Layout();  // shown since the last layout
    if (!rect->LaidOut()) return false;
    const glm::vec2 at = rect->ScreenRect().Center();
    // A button may sit in the HUD, so the whole screen is allowed and not just the playing area.
    const glm::vec2 size = ScreenSize();
    if (at.x < 0 || at.y < 0 || at.x > size.x || at.y > size.y) return false;
    finger_.Down(frame_, 0, at);
    finger_.Up(frame_ + kTapFrames, 0, at);
    busyUntil_ = frame_ + kTapFrames + kPauseFrames;
    ++gestures_;
    return true;
}

// Both ends become screen points once, at the start, so the path does not follow a camera or an
// enemy that moves meanwhile. Begun at frame 100, it moves on frames 101 to 110, lifts at 112 and
// frees the hand at 116.
bool AutoPlayer::DragWorld(const glm::vec3& from, const glm::vec3& to) {
    if (!Touchable(from) || !Touchable(to)) return false;
    const glm::vec2 a = Screen(from), b = Screen(to);
    finger_.Down(frame_, 0, a);
    for (int i = 1; i <= kDragSteps; ++i)
        finger_.Move(frame_ + static_cast<uint64_t>(i), 0,
                     a + (b - a) * (static_cast<float>(i) / static_cast<float>(kDragSteps)));
    // Held a frame over the target, as a finger lingers before letting go.
    const uint64_t up = frame_ + static_cast<uint64_t>(kDragSteps) + 2;
    finger_.Up(up, 0, b);
    busyUntil_ = up + kPauseFrames;
    ++gestures_;
    return true;
}

bool AutoPlayer::TapOrApproach(const std::string& key, const Button& button, const glm::vec3& at) {
    if (Touchable(at)) {
        // The check above looked at the world point, but the tap goes to the button's drawn centre
        // and can still fail; then no cooldown is set and the next decision may try again. This
        // method sets the key's cooldown but does not ask for it, so that check is left to the
        // caller.
        if (!TapButton(button)) return false;
        CoolDown(key, 1.0f);
        return true;
    }
    if (BringIntoView({at})) return true;
    CoolDown(key, 3.0f);
    return false;
}

bool AutoPlayer::BringIntoView(const std::vector<glm::vec3>& points) {
    Camera* camera = Camera::Main();
    CameraDragPinch* drag = drag_.Get();
    if (!camera || points.empty() || !drag || !drag->DragEnabled()) return false;
    // The last pan moved nothing: the camera is at its bounds, so no pan brings these points closer.
    const glm::vec3 here = camera->transform().Position();
    // The refusal lapses 120 frames after that pan; lastPanFrame_ at 0 means that none is on
    // record.
    if (lastPanFrame_ && frame_ < lastPanFrame_ + 120 && glm::distance(here, cameraBeforePan_) < 1e-3f)
        return false;
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec3& p : points) {
        if (camera->WorldToScreenPoint(p).z <= 0.0f) return false;
        low = glm::min(low, Screen(p));
        high = glm::max(high, Screen(p));
    }
    const glm::vec2 size = ScreenSize();
    const glm::vec2 centre{0.5f * size.x, 0.5f * (kAreaBottom + kAreaTop) * size.y};
    glm::vec2 delta = centre - (low + high) * 0.5f;
    // Within 2% of the screen height the points count as centred, 19.2 pixels at 960. Points too
    // far apart to fit also end here once their middle is centred, so the caller is not kept
    // panning for ever.
    if (glm::length(delta) < 0.02f * size.y) return false;
    // A finger's stroke is at most a good part of the screen; far points take several.
    const float most = 0.3f * size.y;
    // On a screen 960 high a stroke is capped at 288 pixels: a delta of (0, -600) becomes (0,
    // -288), and later calls do the rest.
    if (glm::length(delta) > most) delta *= most / glm::length(delta);
    // Start on bare ground: a touch on a spot or a pick-up would select or collect instead of panning.
    const uint32_t busyLayers = LayersManager::Instance()->EnvironmentMask() |
                                LayersManager::Instance()->ResourcesLayer() |
                                LayersManager::Instance()->EnemyUnitMask();
    for (const glm::vec2 start :
         {glm::vec2{0.5f, 0.46f}, glm::vec2{0.25f, 0.46f}, glm::vec2{0.75f, 0.46f}, glm::vec2{0.5f, 0.3f},
          glm::vec2{0.5f, 0.62f}, glm::vec2{0.2f, 0.3f}, glm::vec2{0.8f, 0.3f}}) {
        const glm::vec2 a = start * size, b = a + delta;
        // Both ends of the stroke must lie in the area. Going down 288 pixels from 0.3 of a 960
        // high screen would end at 0, below the area's edge at 57.6, so that start is passed over.
        if (!OnPlayingArea(a) || !OnPlayingArea(b)) continue;
        PhysicsHit hit;
        // A sphere rather than a thin ray, so the start also keeps some distance from things
        // beside it.
        if (PhysicsWorld::Get().SphereCast(camera->ScreenPointToRay(a), 0.4f, hit, 300.0f, busyLayers))
            continue;
        finger_.Down(frame_, 0, a);
        for (int i = 1; i <= kDragSteps; ++i)
            finger_.Move(frame_ + static_cast<uint64_t>(i), 0,
                         a + (b - a) * (static_cast<float>(i) / static_cast<float>(kDragSteps)));
        const uint64_t up = frame_ + static_cast<uint64_t>(kDragSteps) + 1;
        finger_.Up(up, 0, b);
        busyUntil_ = up + kPauseFrames;
        cameraBeforePan_ = here;
        lastPanFrame_ = frame_;
        ++gestures_;
        return true;
    }
    return false;
}

// On the finger's clock: a menu that holds the world still must not hold the player's hand too.
bool AutoPlayer::CoolingDown(const std::string& key) const {
    const auto it = cooldowns_.find(key);
    return it != cooldowns_.end() && Time::UnscaledTimePrecise() < it->second;
}

void AutoPlayer::CoolDown(const std::string& key, float seconds) {
    cooldowns_[key] = Time::UnscaledTimePrecise() + seconds;
}

}  // namespace fl
