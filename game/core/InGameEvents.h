/*
 * Gives senders and listeners on the event bus one shared spelling for each event. The text of
 * each constant is the same as its identifier.
 */
#pragma once

namespace fl {

// Names of the in-game events; raise and subscribe with these, never with free text.
struct InGameEvents {
    static constexpr const char* OnRegionUnlocked = "OnRegionUnlocked";
    // PlayerData::AddResource raises this with the resource id and the requested change, not the
    // new total.
    static constexpr const char* ResourceChangedEvent = "ResourceChangedEvent";
    static constexpr const char* OnUnitResourceStrikeAnimation = "OnUnitResourceStrikeAnimation";
    static constexpr const char* BuildingBuilt = "BuildingBuilt";
    static constexpr const char* EnemyDead = "EnemyDead";
    // GameManager listens to this one to record progress and choose the next level.
    static constexpr const char* LevelCompleted = "LevelCompleted";
    static constexpr const char* ClearResourcesAfterLevelCompletion = "ClearResourcesAfterLevelCompletion";
    static constexpr const char* LevelInitialized = "LevelInitialized";
    static constexpr const char* OnSpotPlacesUpdated = "OnSpotPlacesUpdated";
    static constexpr const char* UnitLevelUpdated = "UnitLevelUpdated";
    // GameManager raises this one itself.
    static constexpr const char* DeinitializeLevel = "DeinitializeLevel";
    static constexpr const char* TutorialStageCompleted = "TutorialStageCompleted";
    static constexpr const char* PlayerDidCommand = "PlayerDidCommand";
    static constexpr const char* StageCompleted = "StageCompleted";
    static constexpr const char* OnUnitPunch = "OnUnitPunch";
};

}  // namespace fl
