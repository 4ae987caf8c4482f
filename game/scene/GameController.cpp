/*
 * Runs the session of a game scene: it picks a pair of save strings, restores the scene's objects
 * from them, initializes the managers, then stores the state periodically, on pause and on quit.
 * Start drives the restore, and SaveData writes back the same two records, with missions and
 * offline earnings nested in the player's. Saving depends on _initialized, which Start sets once
 * everything is restored. The remaining methods mostly forward to scene objects and tolerate their
 * absence.
 */
#include "game/scene/GameController.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/OverlayElements.h"
#include "game/save/DataContainer.h"
#include "game/scene/MapManager.h"
#include "game/session/GameSceneRequest.h"
#include "game/session/SceneLoader.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/GameUI.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ShopPopupRequests.h"
#include "game/ui/WelcomeBackPopup.h"
#include "game/world/Map.h"
#include "game/world/MissionBoard.h"
#include "game/world/OfflineEarnings.h"
#include "game/world/Player.h"
#include "services/core/AudioController.h"

namespace farmshop {
namespace {

// The save string of an empty record: the bytes 0x7B 0x00.
constexpr std::string_view kEmptyRecord = "ewA=";

// In seconds; bounds how much play is lost if the process dies without a pause or quit call.
constexpr double kSaveInterval = 60.0;

// Test strings come from designers and the command line: a bad one starts a new game instead.
std::string CheckedTestString(const std::string& text, std::string_view what) {
    if (text.empty()) {
        return text;
    }
    try {
        // Parsed just to see whether it throws; the result is dropped and Start parses the text
        // again. A string that passes can still hold a record of the wrong shape, which the catch
        // in Start handles.
        DataContainer::FromString(text);
        return text;
    } catch (const SaveError& error) {
        engine::Log::Error("The test {} save string is damaged ({}); it is ignored", what,
                           error.what());
        return {};
    }
}

}  // namespace

GameController::GameController(GameControllerSettings settings, engine::PreferenceStore& store)
    : _settings(std::move(settings)),
      _slots(store),
      _focusLostDateTime(std::chrono::system_clock::now()) {}

// Picks the source in order of priority: a scene request, then the test strings, then the stored
// slots.
SavePair GameController::ReadRequest() {
    if (auto request =
            std::dynamic_pointer_cast<GameSceneRequest>(SceneLoader::CurrentSceneRequest())) {
        return {request->SerializedPlayerMapData, request->SerializedPlayerStats};
    }
    if (_settings.isTesting) {
        return {CheckedTestString(_settings.testSerializedPlayerMapData, "map"),
                CheckedTestString(_settings.testSerializedPlayerStats, "player")};
    }
    std::optional<SavePair> stored = _slots.Load();
    // Set only when the strings come from the slots, so that a failed restore rejects the stored
    // save and not one that was never read.
    _restoringStoredSave = stored.has_value();
    return stored.value_or(SavePair{});
}

void GameController::Start() {
    SavePair strings = ReadRequest();
    // The player string alone decides: if it is empty, a map string that came with it is replaced
    // too, so an old map never meets a new player.
    _firstStart = strings.player.empty();
    if (_firstStart) {
        strings.player = kEmptyRecord;
        strings.map = kEmptyRecord;
    }
    try {
        DataContainer playerRecord = DataContainer::FromString(strings.player);
        if (Player* player = GetPlayer()) {
            player->Deserialize(playerRecord);
        }
        if (CameraController* camera = GetCameraController()) {
            camera->Init();
        }
        if (Map* map = GetMap()) {
            map->Deserialize(DataContainer::FromString(strings.map));
        }
        if (GameUI* gameUI = GetGameUI()) {
            gameUI->Init();
        }
        // The missions are saved with the player but count what happens on the map.
        if (MissionBoard* board = GetMissionBoard()) {
            board->Deserialize(playerRecord.GetRecord(MissionBoard::MissionsKey));
        }
        if (OfflineEarnings* earnings = GetOfflineEarnings()) {
            earnings->Deserialize(playerRecord.GetRecord(OfflineEarnings::Key));
        }
    } catch (const SaveError& error) {
        // The strings parsed but hold a record of the wrong shape. Half the scene is restored by
        // now, so the scene starts over from the save before, or as a first start.
        if (_restoringStoredSave) {
            // Reject comes before the reload because the new scene asks the slots for a save again
            // and must not get the same one.
            _slots.Reject(error.what());
            GetWorld().LoadScene(GetGameObject().GetScene().BuildIndex());
        } else {
            engine::Log::Error(
                "The session's save strings can't be restored ({}); the session is not started",
                error.what());
        }
        // Leaving here skips the save cycle and _initialized, so a half-restored scene isn't
        // written over a save.
        return;
    }
    if (MapManager* mapManager = GetMapManager()) {
        mapManager->Init(_firstStart);
    }
    if (PlayerUI* playerUI = _settings.playerUI.Get()) {
        playerUI->Init();
    }
    if (MissionBoard* board = GetMissionBoard()) {
        board->Init();
    }
    if (AudioController* audio = GetAudioController()) {
        audio->Init();
    }
    if (PopupManager* popups = GetPopupManager()) {
        popups->Init();
    }
    if (TutorialController* tutorial = GetTutorialController()) {
        tutorial->Init(IsTesting());
    }
    // SaveData checks _visiting as well, since pause and quit call it without this cycle.
    if (!_visiting) {
        StartRoutine(SaveCycle());
    }
    // Set before the event, so a listener that calls SaveData is not turned away.
    _initialized = true;
    InitializationCompletedEvent.Raise();
    OfferOfflineEarnings();
}

void GameController::OfferOfflineEarnings() {
    OfflineEarnings* earnings = GetOfflineEarnings();
    PopupManager* popups = GetPopupManager();
    if (earnings && popups && earnings->Pending().cash > 0) {
        popups->RequestPopup(
            std::make_shared<WelcomeBackPopupRequest>(RequesterOf(*this), *earnings));
    }
}

engine::Routine GameController::SaveCycle() {
    while (true) {
        // The wait precedes the save: with an interval of 60, the first periodic save comes a
        // minute after Start.
        co_await engine::WaitForSeconds(kSaveInterval);
        SaveData();
    }
}

void GameController::SaveData() {
    if (_visiting || !_initialized) {
        return;
    }
    const Map* map = GetMap();
    const Player* player = GetPlayer();
    // The two strings are stored as a pair, so neither is written without the other. When both
    // objects are missing, the warning names the map.
    if (!map || !player) {
        engine::Log::Warning("Not saving: the scene has no {}", map ? "player" : "map");
        return;
    }
    engine::Log::Info("Saving game");
    DataContainer playerRecord = player->Serialize();
    // These go under the same keys that Start reads back; change a key in both places.
    if (const MissionBoard* board = GetMissionBoard()) {
        playerRecord.Set(MissionBoard::MissionsKey, board->Serialize());
    }
    if (const OfflineEarnings* earnings = GetOfflineEarnings()) {
        playerRecord.Set(OfflineEarnings::Key, earnings->Serialize());
    }
    // The map comes first and the player second, as in ReadRequest. Both are strings, so a swap
    // would compile.
    _slots.Store(
        {DataContainer::ToString(map->Serialize()), DataContainer::ToString(playerRecord)});
    ++_saveCount;
}

void GameController::Awake() {
    SceneSingleton::Awake();
    if (Registered() == this) {
        Register(*this);
    }
}

void GameController::RegisterSession() {
    // Keeps a controller that is already registered, so a repeated call changes nothing.
    if (!Registered()) {
        Register(*this);
    }
}

const std::vector<engine::Ref<ShopManager>>& GameController::Shops() const {
    // The method returns a reference, so the empty result must outlive the call; a local vector
    // would dangle.
    static const std::vector<engine::Ref<ShopManager>> none;
    const MapManager* manager = GetMapManager();
    return manager ? manager->Shops() : none;
}

const std::vector<engine::Ref<ShopDepotSpot>>& GameController::ShopDepotSpots() const {
    static const std::vector<engine::Ref<ShopDepotSpot>> none;
    const Map* map = GetMap();
    return map ? map->ShopDepotSpots() : none;
}

void GameController::TemporarilyFocusCamera(glm::vec3 position, bool skipIfInView) {
    if (CameraController* camera = GetCameraController()) {
        camera->TemporarilyFocus(position, skipIfInView);
    }
}

void GameController::ShowCashReward(int amount, engine::Transform& origin) {
    if (OverlayElements* overlays = GetOverlayElements()) {
        overlays->CreateCashReward(amount, origin);
    }
}

void GameController::RequestShopPopup(ShopPopup popup, ShopManager& shop,
                                      engine::ObjectId requester) {
    if (PopupManager* popups = GetPopupManager()) {
        // The qualifier is needed: unqualified, the name would find this member and hide the free
        // function.
        farmshop::RequestShopPopup(*popups, popup, requester, shop);
    }
}

bool GameController::IsShowingOrQueuedPopupOfType(std::type_index popupType) const {
    const PopupManager* popups = GetPopupManager();
    return popups && popups->IsShowingOrQueuedPopupOfType(popupType);
}

void GameController::OnApplicationPause(bool pause) {
    // A pause that arrives before Start has finished is ignored entirely, and _isPaused keeps its
    // value.
    if (!_initialized) {
        return;
    }
    _isPaused = pause;
    if (pause) {
        SaveData();
        // A paused game may be frozen or ended without another word: the save goes down first.
        _slots.WaitForDisk();
        _focusLostDateTime = std::chrono::system_clock::now();
    }
}

void GameController::OnApplicationQuit() {
    if (_initialized) {
        SaveData();
        _slots.WaitForDisk();  // the process ends next
    }
}

}  // namespace farmshop
