#pragma once
// Builds the game scene ("2_GameScene") from the map layout and the economy's records: the
// session controller with its designer-set references, the navigation mesh, the map with its
// shops (see ShopBuilder), the mission board, the player, the camera rig and the screen's canvases
// with the joystick, the HUD (GameUI) with its buttons and task banner, the popups, the screen
// arrow, the first-time tutorial and the back key; last the scene's composition scope with the
// screen fade, the input blocker, the tap-to-continue overlay and any debug tools, and the
// bootstrap that fades the HUD in. Every position comes from data/maps/<name>.json.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/WebBrowser.h"
#include "game/session/CuePalette.h"
#include "game/ui/Links.h"

namespace engine {
class LifetimeScope;
class PreferenceStore;
class World;
}  // namespace engine

namespace farmshop {

struct EconomyData;
struct MapLayout;
struct SoundBank;
class TimeService;
struct TutorialData;

struct GameSceneContext {
    std::shared_ptr<EconomyData> economy;
    std::shared_ptr<const MapLayout> layout;
    engine::PreferenceStore* store = nullptr;  // owned by the application
    // The root's services, for the scene's own scope; none: that scope stands alone (and the
    // buttons neither click nor buzz).
    engine::LifetimeScope* rootScope = nullptr;
    // Owned by the application, initialised; none: the gem shop's daily chests stay shut.
    const TimeService* timeService = nullptr;
    std::shared_ptr<const SoundBank> sounds;       // none: the scene plays silently
    std::shared_ptr<const TutorialData> tutorial;  // none: no first-time tutorial
    Links links;                                   // the addresses the screens open
    CuePalettes cuePalettes;                       // the meaning cues' colours
    engine::WebLauncher openWebAddress = engine::LaunchSystemBrowser;
    // Where the baked navigation mesh is kept between runs; empty: baked at every build.
    std::filesystem::path navMeshCache;
    // Objects the debug tools add to the scene before its scope injects it; none in a shipped run.
    std::vector<engine::Prefab> debugTools;
    // Testing mode: start from these two save strings instead of the stored ones.
    bool isTesting = false;
    std::string testMapSave;
    std::string testPlayerSave;
};

class GameScene {
public:
    static constexpr const char* Name = "2_GameScene";

    // The scene as the world loads it: `loads` fill the context in (the designer data, read a
    // piece a frame by an asynchronous load), then the navigation mesh is built from the map,
    // then the scene's objects.
    static engine::SceneDefinition Definition(
        const std::shared_ptr<GameSceneContext>& context,
        std::vector<std::function<void(engine::World&)>> loads = {});
    // Registers the scene, with a context already filled in, under its name.
    static int Register(engine::World& world, GameSceneContext context);
};

}  // namespace farmshop
