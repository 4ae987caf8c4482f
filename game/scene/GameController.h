#pragma once
// The one object of the game scene that owns a play session: it restores the player and the map
// from the two save strings, starts the collaborators in a fixed order, announces the end of
// initialisation, and writes both save strings back every 60 seconds, on pause and on quit. The
// store's writer thread takes the disk's time; pause and quit wait until the save is on the disk.
// The world, its presentation and the screens reach what they need of it through Session (see
// Session.h), which it implements; the scene builders, the app and tests use Instance().
//
// Collaborators are designer-set references (the map builder fills them in); one that is not
// present is skipped in the start sequence without changing the order of the others.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/scene/SaveSlots.h"
#include "game/session/SceneSingleton.h"
#include "game/session/Session.h"

namespace engine {
class PreferenceStore;
}

namespace farmshop {

class Player;
class CameraController;
class GameUI;
class PlayerUI;
class MapManager;
class Map;
class MissionBoard;
class OfflineEarnings;
struct Balance;
class PopupManager;
class OverlayElements;
struct ArtLibrary;
class AudioController;
class TutorialController;
class ScreenArrow;
class ItemDataCollection;

// The designer-set part of the controller: scene references and the testing switch.
struct GameControllerSettings {
    bool isTesting = false;
    std::string testSerializedPlayerMapData;
    std::string testSerializedPlayerStats;
    engine::Ref<Player> player;
    engine::Ref<CameraController> cameraController;
    engine::Ref<GameUI> gameUI;
    engine::Ref<PlayerUI> playerUI;
    engine::Ref<MapManager> mapManager;
    engine::Ref<Map> map;
    std::shared_ptr<Balance> balance;
    engine::Ref<PopupManager> popupManager;
    engine::Ref<OverlayElements> overlayElements;
    std::shared_ptr<ArtLibrary> artLibrary;
    engine::Ref<AudioController> audioController;
    engine::Ref<TutorialController> tutorialController;
    engine::Ref<ScreenArrow> screenArrow;
    std::shared_ptr<ItemDataCollection> itemDataCollection;
    engine::Ref<MissionBoard> missionBoard;
    engine::Ref<OfflineEarnings> offlineEarnings;
};

class GameController : public SceneSingleton<GameController>, public Session {
public:
    using DateTime = std::chrono::system_clock::time_point;

    // The store the session reads and writes; owned by the application, outlives the scene.
    GameController(GameControllerSettings settings, engine::PreferenceStore& store);

    Player* GetPlayer() const override { return _settings.player.Get(); }
    CameraController* GetCameraController() const override {
        return _settings.cameraController.Get();
    }
    GameUI* GetGameUI() const { return _settings.gameUI.Get(); }
    MapManager* GetMapManager() const { return _settings.mapManager.Get(); }
    Map* GetMap() const { return _settings.map.Get(); }
    const Balance* GetBalance() const override { return _settings.balance.get(); }
    PopupManager* GetPopupManager() const override { return _settings.popupManager.Get(); }
    OverlayElements* GetOverlayElements() const { return _settings.overlayElements.Get(); }
    ArtLibrary* GetArtLibrary() const { return _settings.artLibrary.get(); }
    AudioController* GetAudioController() const override { return _settings.audioController.Get(); }
    TutorialController* GetTutorialController() const { return _settings.tutorialController.Get(); }
    ScreenArrow* GetScreenArrow() const { return _settings.screenArrow.Get(); }
    ItemDataCollection* GetItemDataCollection() const { return _settings.itemDataCollection.get(); }
    MissionBoard* GetMissionBoard() const { return _settings.missionBoard.Get(); }
    OfflineEarnings* GetOfflineEarnings() const { return _settings.offlineEarnings.Get(); }

    bool FirstStart() const { return _firstStart; }
    bool Visiting() const override { return _visiting; }
    bool Initialized() const override { return _initialized; }
    bool IsPaused() const { return _isPaused; }
    bool IsTesting() const { return _settings.isTesting; }
    DateTime FocusLostDateTime() const { return _focusLostDateTime; }
    // Number of saves written this session.
    int SaveCount() const { return _saveCount; }

    const std::vector<engine::Ref<ShopManager>>& Shops() const override;
    const std::vector<engine::Ref<ShopDepotSpot>>& ShopDepotSpots() const override;
    void TemporarilyFocusCamera(glm::vec3 position, bool skipIfInView) override;
    void ShowCashReward(int amount, engine::Transform& origin) override;
    void RequestShopPopup(ShopPopup popup, ShopManager& shop, engine::ObjectId requester) override;
    bool IsShowingOrQueuedPopupOfType(std::type_index popupType) const override;

    void SaveData();
    // Makes this the world's session before it wakes, unless a controller already is. The scene
    // builder adds the controller last, and each object that asks for the session as it wakes
    // would otherwise search the whole scene for it.
    void RegisterSession();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    SavePair ReadRequest();
    // The welcome back popup, when the shops earned while the game was closed.
    void OfferOfflineEarnings();
    engine::Routine SaveCycle();

    GameControllerSettings _settings;
    SaveSlots _slots;
    bool _restoringStoredSave = false;
    bool _firstStart = false;
    bool _visiting = false;
    bool _initialized = false;
    bool _isPaused = false;
    DateTime _focusLostDateTime;
    int _saveCount = 0;
};

}  // namespace farmshop
