#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/Notification.h"
#include "game/core/contracts/IStageDependent.h"
#include "game/core/contracts/ResourceCost.h"

namespace fl {

// A building of the map, bought once with resources and kept built in the save for its level. Three
// sets of objects show its state: the site (offered to build), the finished building, and what stands
// there while its stage is still the enemy's. Levels of a kind are separate objects that unlock in turn.
// Listens to BuildingBuilt and LevelCompleted; raises BuildingBuilt at every build.
class BuildingBase : public Component, public IStageDependent {
  public:
    struct Setup {
        std::string buildingName;
        int lvl = 1;
        bool buildByDefault = false;
        std::vector<Ref<GameObject>> afterBuilding;
        std::vector<Ref<GameObject>> beforeBuilding;
        std::vector<Ref<GameObject>> beforeStageCompletion;
    };
    // Before the object first wakes: the creation handler reads it.
    void Configure(Setup setup) { _setup = std::move(setup); }

    int Lvl() const { return _setup.lvl; }
    const std::string& BuildingName() const { return _setup.buildingName; }
    bool BuildByDefault() const { return _setup.buildByDefault; }
    bool Built() const { return _built; }
    bool StageCompleted() const { return _stageCompleted; }
    bool LevelCompletedFlag() const { return _levelCompleted; }

    // Production quota per timer cycle; the unit spot writes it, a producer never lowers it.
    int ProducingQueueLength = 0;
    Notification<> OnBuilt;

    void Initialize();  // restores the saved build of the level being played
    virtual bool CanBuild() const { return true; }
    std::vector<ResourceCost> GetCost() const;
    bool HasResourcesToBuild() const;
    void BuyBuilding();
    void Build(bool force);
    void SetStageComplete(bool completed) override;
    void OnBuildingBuilt(BuildingBase* building, bool force);
    void OnLevelCompleted();

  protected:
    void Awake() override { OnCreated(); }
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnCreated();

    bool _built = false;
    bool _stageCompleted = true;
    bool _levelCompleted = false;

  private:
    static void SetShown(const std::vector<Ref<GameObject>>& objects, bool shown);

    Setup _setup;
};

}  // namespace fl
