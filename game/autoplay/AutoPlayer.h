#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/ScriptedTouchSource.h"
#include "game/autoplay/AutoPlayTactic.h"

namespace fl {

class BuildUi;
class BuildingBase;
class Button;
class CameraDragPinch;
class Region;
class RegionMap;
class Resource;
class ResourceHub;

// A built-in player: a touch source whose finger is driven by tactics that read the scene and touch the
// screen where a player would (world points through the main camera, buttons where they are drawn).
// One finger, one gesture at a time, a short pause between gestures. The tactics are asked in order,
// so the list is the player's priorities; AddTactic extends it. Everything is a function of the scene
// and the frame count, so the same seed gives the same game.
class AutoPlayer : public TouchSource {
  public:
    struct Options {
        int playOn = 0;  // times to tap on to the next level after a win
    };
    explicit AutoPlayer(Options options);
    ~AutoPlayer() override;

    // The tactics a sensible player uses, in priority order.
    static std::unique_ptr<AutoPlayer> WithDefaultTactics(Options options);
    void AddTactic(std::unique_ptr<AutoPlayTactic> tactic) { tactics_.push_back(std::move(tactic)); }

    void Collect(uint64_t frame, std::vector<TouchEvent>& out) override;
    void Reset() override;

    // The hand, for the tactics. Each starts a gesture in the current frame and answers false (doing
    // nothing) when the point cannot be touched: behind the camera or off the playing area.
    bool TapWorld(const glm::vec3& world);
    bool TapButton(const Button& button);
    bool DragWorld(const glm::vec3& from, const glm::vec3& to);
    // Pans the camera (a drag over empty ground) so that the points come into the playing area. False
    // when they already are, or no pan can be made.
    bool BringIntoView(const std::vector<glm::vec3>& points);
    // Taps the button standing over `at` when a finger can reach it, else pans towards it; true when it
    // did either. A tap is not repeated for a second, a place no pan brings closer not tried for three.
    bool TapOrApproach(const std::string& key, const Button& button, const glm::vec3& at);
    // Where a world point is on the screen, and whether a finger may touch it there (clear of the HUD).
    glm::vec2 Screen(const glm::vec3& world) const;
    bool Touchable(const glm::vec3& world) const;
    bool OnPlayingArea(glm::vec2 screen) const;
    // A level is being played and the map takes touches: landed, not won, no panel over it. Looked at
    // once a decision.
    bool InPlay() const { return inPlay_; }

    // What the current map holds, looked up once a level: building sites, resource hubs, regions for sale.
    const std::vector<Ref<BuildUi>>& Sites() const { return sites_; }
    const std::vector<Ref<ResourceHub>>& Hubs() const { return hubs_; }
    const std::vector<Ref<Region>>& Regions() const { return regions_; }
    // Whether the building may be built now, asked of it at most once a second: for some kinds the
    // answer is a look over the whole scene.
    bool MayBuild(BuildingBase& building);
    // The pieces and packs on the ground now, not yet collected (found by the physics, not a scene walk).
    std::vector<Resource*> PiecesOnGround() const;

    // Keeps a tactic from repeating one action too soon (a tap that did not take, a squad just sent).
    bool CoolingDown(const std::string& key) const;
    void CoolDown(const std::string& key, float seconds);

    const Options& GetOptions() const { return options_; }
    uint64_t Frame() const { return frame_; }
    float GameTime() const;

    // Gestures made so far (taps, drags and pans).
    int Gestures() const { return gestures_; }

  private:
    glm::vec2 ScreenSize() const;
    void Look();  // refreshes the per-level lookups and InPlay

    Options options_;
    std::vector<std::unique_ptr<AutoPlayTactic>> tactics_;
    ScriptedTouchSource finger_;
    uint64_t frame_ = 0;
    uint64_t busyUntil_ = 0;  // the hand is free again from this frame
    std::map<std::string, double> cooldowns_;
    glm::vec3 cameraBeforePan_{0.0f};  // where the last pan started; a pan that moved nothing ends panning
    uint64_t lastPanFrame_ = 0;
    int gestures_ = 0;
    bool inPlay_ = false;
    Ref<RegionMap> map_;
    Ref<CameraDragPinch> drag_;
    std::vector<Ref<BuildUi>> sites_;
    std::vector<Ref<ResourceHub>> hubs_;
    std::vector<Ref<Region>> regions_;
    struct BuildAnswer {
        Ref<BuildingBase> building;
        bool may = false;
        double until = 0;
    };
    std::vector<BuildAnswer> buildAnswers_;
};

}  // namespace fl
