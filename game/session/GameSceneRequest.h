/*
 * Bundles two serialized strings and a visiting flag with the path of the scene that is to receive
 * them.
 */
#pragma once
#include <string>

#include "game/session/SceneRequest.h"

namespace farmshop {

// Carries a session into the game scene.
class GameSceneRequest : public SceneRequest {
public:
    // Takes the strings by value and moves them in, so a caller can hand over large save texts
    // without a copy.
    GameSceneRequest(std::string serializedPlayerMapData, std::string serializedPlayerStats,
                     bool visiting)
        : SerializedPlayerMapData(std::move(serializedPlayerMapData)),
          SerializedPlayerStats(std::move(serializedPlayerStats)),
          Visiting(visiting) {}

    std::string ScenePath() const override { return "Assets/_Scenes/2_GameScene.unity"; }

    std::string SerializedPlayerMapData;
    std::string SerializedPlayerStats;
    bool Visiting;
};

}  // namespace farmshop
