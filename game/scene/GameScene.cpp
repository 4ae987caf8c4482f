/*
 * Builds the play scene in code from one GameSceneContext: the map layout supplies positions and
 * the economy data supplies records. Definition hands the world a list of load steps, with the
 * navigation mesh last, and a callback that runs Build. Build calls the helpers in dependency
 * order, each returning references that later ones take: the player feeds the camera, the map
 * manager feeds the mission board, earnings and markers, and the screen feeds the tutorial and the
 * frame. GameController is added once these exist, and BuildFrame then creates the topmost
 * overlays and injects the services. The layout, economy and store must be set before Build runs,
 * because it dereferences all three.
 */
#include "game/scene/GameScene.h"

#include <typeinfo>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/EconomyData.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraFraming.h"
#include "game/presentation/OverlayElements.h"
#include "game/scene/ButtonFeedback.h"
#include "game/scene/GameController.h"
#include "game/scene/GameSceneBootstrap.h"
#include "game/scene/GameSceneLifetimeScope.h"
#include "game/scene/LevelUpEffects.h"
#include "game/scene/MapManager.h"
#include "game/scene/WorldMarkers.h"
#include "game/session/AccessibilityOptions.h"
#include "game/tutorial/CanvasTutorial.h"
#include "game/tutorial/FloatingTutorialTextBox.h"
#include "game/tutorial/ScreenArrow.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialText.h"
#include "game/ui/AdBreakPopup.h"
#include "game/ui/AndroidBackButtonService.h"
#include "game/ui/BonusDropPopup.h"
#include "game/ui/CanvasUiScale.h"
#include "game/ui/FrameworkSettingsPopup.h"
#include "game/ui/GameUI.h"
#include "game/ui/GamepadFocus.h"
#include "game/ui/HRPopup.h"
#include "game/ui/IAPShopPopup.h"
#include "game/ui/InputBlocker.h"
#include "game/ui/LevelUpPopup.h"
#include "game/ui/MainHub.h"
#include "game/ui/MissionsPopup.h"
#include "game/ui/NoAdPopup.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/PopupManager.h"
#include "game/ui/QuitGamePopup.h"
#include "game/ui/ScreenFade.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/TapToContinue.h"
#include "game/ui/UISettingsButton.h"
#include "game/ui/UITaskButton.h"
#include "game/ui/UITasksMidScreen.h"
#include "game/ui/UiShopButton.h"
#include "game/ui/UpgradePopup.h"
#include "game/ui/VisibilityAnimator.h"
#include "game/ui/WelcomeBackPopup.h"
#include "game/world/CarridItemPosition.h"
#include "game/world/CashStack.h"
#include "game/world/CharacterAnimator.h"
#include "game/world/Figure.h"
#include "game/world/Looks.h"
#include "game/world/Map.h"
#include "game/world/MapLayout.h"
#include "game/world/MissionBoard.h"
#include "game/world/OfflineEarnings.h"
#include "game/world/Player.h"
#include "game/world/PlayerControls.h"
#include "game/world/ShopBuilder.h"
#include "game/world/ShopManager.h"
#include "services/analytics/CustomEventManager.h"
#include "services/core/AudioController.h"
#include "services/core/CurrentBuildConfig.h"
#include "services/core/SoundBank.h"

namespace farmshop {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::World;

// Portrait canvas units. Sizes set on the screen's rects are in these units rather than in window
// pixels, so the 320 unit stick spans about 30% of the 1080 reference width.
constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};
constexpr float kJoystickSize = 320.0f;
// Red, green, blue, alpha. The low alpha keeps the world visible through the stick's base, while
// the rim and knob are more opaque so that they stand out.
constexpr glm::vec4 kStickBaseColour{0.1f, 0.15f, 0.2f, 0.3f};
constexpr glm::vec4 kStickRimColour{1.0f, 1.0f, 1.0f, 0.7f};
constexpr glm::vec4 kStickKnobColour{1.0f, 1.0f, 1.0f, 0.85f};

// The position is local to the parent, so it is a world position only when the parent is null or
// stands unrotated and unscaled at the origin. The world creates the object and the caller gets
// just a reference to it.
GameObject& Create(World& world, std::string name, Transform* parent, glm::vec3 position = {}) {
    GameObject& object = world.CreateGameObject(std::move(name), parent);
    object.GetTransform().SetLocalPosition(position);
    return object;
}

// Obstacles and decorations are children of Ground and take their layout positions as local ones.
// Ground is created at the origin for that reason: moving it would shift them away from the shops
// and spawn points, which hang under Map instead.
void BuildGround(World& world, const MapLayout& layout) {
    GameObject& ground = Create(world, "Ground", nullptr);
    Looks::Ground(ground, layout.sceneryMin, layout.sceneryMax);
    for (std::size_t i = 0; i < layout.obstacles.size(); ++i) {
        const LayoutBox& box = layout.obstacles[i];
        GameObject& wall =
            Create(world, "Obstacle " + std::to_string(i), &ground.GetTransform(), box.center);
        // The collider's own centre is zero because the object already stands at box.center.
        // Passing the centre here too would apply it twice: a box at x = 5 would block at x = 10.
        wall.AddComponent<engine::BoxCollider>(glm::vec3(0.0f), box.size);
        Looks::Fence(wall, box.size);
    }
    for (std::size_t i = 0; i < layout.decorations.size(); ++i) {
        const LayoutDecoration& decoration = layout.decorations[i];
        GameObject& object = Create(world, "Decoration " + std::to_string(i),
                                    &ground.GetTransform(), decoration.position);
        // The layout gives one angle, applied about the vertical axis, so a decoration can be
        // turned but not tilted.
        object.GetTransform().SetLocalEulerAngles({0.0f, decoration.rotation, 0.0f});
        Looks::Decoration(object, decoration);
    }
}

// Figure and Player refer to each other's parts, so the order matters: the figure is created
// first, then the animator, then the player is configured with that animator, and the figure is
// configured at the end, when the player exists to be passed to it.
Player& BuildPlayer(World& world, const MapLayout& layout, const GameSceneContext& context) {
    GameObject& object = Create(world, "Player", nullptr, layout.playerPosition);
    object.SetTag("Player");
    Figure& figure = Looks::Farmer(object);
    auto& controller = object.AddComponent<engine::CharacterController>();
    // Raises the controller's centre one unit above the object's origin. The origin stays the low
    // point that the hands and the cash anchor, at 1.2 units up, are measured from.
    controller.SetCenter({0.0f, 1.0f, 0.0f});
    auto& animator = object.AddComponent<CharacterAnimator>();
    GameObject& carried = Create(world, "Carried Items", &object.GetTransform(), Looks::kHands);
    GameObject& cashAnchor =
        Create(world, "Cash Anchor", &object.GetTransform(), {0.0f, 1.2f, 0.0f});

    auto& player = object.AddComponent<Player>();
    Player::Settings settings;
    settings.character.carriedItemParent = carried.GetTransform();
    settings.character.carriedItemOffset = layout.carriedItemOffset;
    settings.character.baseAnimator = animator;
    // An aliasing pointer: it points at GameBalance but shares ownership of the whole EconomyData,
    // so the economy stays alive as long as the player's settings hold it. Nothing is copied, so
    // the player reads the same balance that the session controller gets in Build.
    settings.balance =
        std::shared_ptr<const Balance>(context.economy, &context.economy->GameBalance);
    settings.characterController = controller;
    settings.cashReceiveAnchor = cashAnchor.GetTransform();
    settings.playerAnimator = animator;
    player.Configure(std::move(settings));
    figure.Configure({.animator = animator,
                      .character = player,
                      .carryPoint = carried.AddComponent<CarridItemPosition>()});
    return player;
}

// The controller sits on the rig but moves the pivot, and the camera is the pivot's child, so
// following the player keeps the camera's offset unchanged. The pivot starts at the player's
// starting position, which leaves no distance to catch up when the scene opens.
CameraController& BuildCamera(World& world, const MapLayout& layout, Player& player) {
    GameObject& rig = Create(world, "Camera Rig", nullptr);
    GameObject& pivot = Create(world, "Camera Pivot", nullptr, layout.playerPosition);
    GameObject& cameraObject =
        Create(world, "Main Camera", &pivot.GetTransform(), layout.camera.offset);
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(layout.camera.fieldOfView);
    cameraObject.AddComponent<CameraFraming>().Configure(
        {.camera = camera,
         .offset = layout.camera.offset,
         .minVisibleWidth = layout.camera.minVisibleWidth});
    // Aims the camera back at the pivot: it stands at the offset, so the reverse of the offset is
    // its view direction. An offset of (0, 10, -10) gives (0, -10, 10), looking down and forward.
    // The layout's offset must not be zero, as that has no direction.
    cameraObject.GetTransform().SetRotation(engine::LookRotation(-layout.camera.offset));

    auto& controller = rig.AddComponent<CameraController>();
    CameraController::Settings settings;
    settings.camera = camera;
    settings.movePivot = pivot.GetTransform();
    settings.moveLerpSpeed = layout.camera.followLerpSpeed;
    settings.followTarget = player.GetTransform();
    // Popups are listed by their type, the same kind of key that Session's
    // IsShowingOrQueuedPopupOfType takes, so no popup instance has to exist yet. The popups
    // themselves are created later, in BuildScreen.
    settings.tourWaitsForPopups = {typeid(UpgradePopup), typeid(HRPopup)};
    controller.Configure(std::move(settings));
    return controller;
}

// Fills the parent at any window size: the anchors sit on its opposite corners and the size delta,
// which is added to the span between them, is zero. A non-zero delta would make the panel larger
// or smaller than its parent by that amount.
engine::RectTransform& StretchedPanel(World& world, std::string name,
                                      engine::RectTransform* parent) {
    engine::RectTransform& panel =
        engine::RectTransform::CreateObject(world, std::move(name), parent);
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panel.SetSizeDelta({0.0f, 0.0f});
    return panel;
}

// The stick's parts are only drawn: the touches under them go to the controls.
void StickImage(engine::RectTransform& rect, std::string sprite, glm::vec4 colour) {
    auto& image = rect.GetGameObject().AddComponent<engine::Image>();
    image.SetSpriteId(std::move(sprite));
    image.SetColor(colour);
    image.SetRaycastTarget(false);
}

// A null bank skips the music, the sounds and the volumes, but the two sources are still routed to
// their mixer groups.
void ConfigureAudio(AudioController& audio, const SoundBank* bank) {
    if (bank != nullptr) {
        audio.Configure({.fadeSpeed = bank->musicFadeSeconds,
                         .maxMusicVolume = bank->musicVolume,
                         .gamePlayBGM = bank->music,
                         .sounds = bank->sounds});
    }
    // Through the mixer's groups, so the settings' music and effects volumes reach them.
    const engine::AudioMixer& mixer = engine::AudioSystem::Of(audio).Mixer();
    audio.MusicSource().SetOutputGroup(mixer.FindGroup("MasterMusic"));
    audio.SoundSource().SetOutputGroup(mixer.FindGroup("MasterSFX"));
}

// Carries what BuildScreen made to the later steps: the tutorial, the back key, the frame and the
// controller's settings. It is filled by position, so the field order must match the return
// statement of BuildScreen.
struct ScreenObjects {
    Ref<engine::RectTransform> root;
    Ref<OverlayElements> overlays;
    Ref<PopupManager> popups;
    Ref<GameUI> gameUI;
    Ref<ScreenArrow> arrow;
};

// The order of creation under the root is also the drawing order, as later siblings cover earlier
// ones: overlays, stick, HUD, arrow, popups. Moving a block changes what hides what, so parts that
// need something built later are configured late instead of being created late.
ScreenObjects BuildScreen(World& world, Player& player, CameraController& camera,
                          const Balance& balance, const GameSceneContext& context,
                          Ref<MissionBoard> missionBoard) {
    engine::RectTransform& root = engine::RectTransform::CreateObject(world, "Screen", nullptr);
    GameObject& screen = root.GetGameObject();
    auto& canvas = screen.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(kReferenceResolution);
    // The screens are laid out upright; a landscape or unusually tall window shows all of them.
    canvas.SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    screen.AddComponent<CanvasUiScale>();
    screen.AddComponent<engine::GraphicRaycaster>();

    engine::RectTransform& overlayPanel = StretchedPanel(world, "Overlays", &root);
    auto& overlays = overlayPanel.GetGameObject().AddComponent<OverlayElements>();

    // The stick appears wherever the finger lands: the controls bring its base under the finger.
    engine::RectTransform& stickBase =
        engine::RectTransform::CreateObject(world, "Joystick", &root);
    stickBase.SetSizeDelta({kJoystickSize, kJoystickSize});
    auto& joystick = stickBase.GetGameObject().AddComponent<engine::Joystick>();
    StickImage(stickBase, "circle", kStickBaseColour);
    StickImage(StretchedPanel(world, "Rim", &stickBase), "ring", kStickRimColour);
    // Created after the rim, so the knob is drawn over both the base and the rim. Its size is 40%
    // of the base: 320 * 0.4 = 128 units.
    engine::RectTransform& handle =
        engine::RectTransform::CreateObject(world, "Handle", &stickBase);
    handle.SetSizeDelta({kJoystickSize * 0.4f, kJoystickSize * 0.4f});
    StickImage(handle, "circle", kStickKnobColour);
    joystick.SetHandle(&handle);
    // Added to the player here and not in BuildPlayer, because the controls need the joystick,
    // which exists only once the screen is being built.
    auto& controls = player.GetGameObject().AddComponent<PlayerControls>();
    PlayerControls::Settings controlSettings;
    controlSettings.joystick = stickBase;
    controlSettings.joystickWidget = joystick;
    controls.Configure(std::move(controlSettings));

    // Above the overlays and the stick; the XP particles fly into its bar.
    GameUI& hud = GameUI::Create(root, balance, context.store);
    UISettingsButton::Create(hud.Root());
    UiShopButton::Create(hud.Root());
    UITaskButton::Create(hud.Root(), missionBoard);
    UITasksMidScreen::Create(hud.Root(), missionBoard);
    // The overlay panel was created before the HUD to stay beneath it, but its particles need the
    // HUD's XP bar as their destination. Its settings therefore have to wait until this point.
    OverlayElements::Settings overlaySettings;
    overlaySettings.transform = overlayPanel;
    overlaySettings.levelUpParticleDestination = hud.GetPlayerUI().XPBar();
    overlays.Configure(std::move(overlaySettings));
    // Over the HUD, under the popups.
    ScreenArrow& arrow = ScreenArrow::Create(root, camera);

    engine::RectTransform& popupPanel = StretchedPanel(world, "Popups", &root);
    world.Instantiate(UpgradePopup::Template(), &popupPanel.GetTransform());
    world.Instantiate(HRPopup::Template(), &popupPanel.GetTransform());
    world.Instantiate(SettingsPopup::Template(*context.store, context.links.privacyPolicy,
                                              context.openWebAddress),
                      &popupPanel.GetTransform());
    world.Instantiate(MissionsPopup::Template(missionBoard), &popupPanel.GetTransform());
    world.Instantiate(IAPShopPopup::Template(context.timeService, context.store),
                      &popupPanel.GetTransform());
    world.Instantiate(BonusDropPopup::Template(), &popupPanel.GetTransform());
    world.Instantiate(AdBreakPopup::Template(), &popupPanel.GetTransform());
    world.Instantiate(NoAdPopup::Template(), &popupPanel.GetTransform());
    // Shares ownership of the whole EconomyData while pointing at its Art, so the popup's template
    // can hold the art without a copy.
    world.Instantiate(LevelUpPopup::Template(std::shared_ptr<const ArtLibrary>(
                          context.economy, &context.economy->Art)),
                      &popupPanel.GetTransform());
    // Over the game's settings, which it is opened from; its switches come with the scene's scope.
    const CurrentBuildConfig* build = CurrentBuildConfig::ConfigInstance();
    world.Instantiate(
        framework::SettingsPopup::Template(
            build != nullptr ? build->Name : "",
            {.link = context.links.privacyPolicy, .openWebAddress = context.openWebAddress}),
        &popupPanel.GetTransform());
    world.Instantiate(QuitGamePopup::Template(), &popupPanel.GetTransform());
    world.Instantiate(WelcomeBackPopup::Template(), &popupPanel.GetTransform());
    // The manager is handed no list of popups. They are already children of its object when it is
    // added, so a new popup belongs above this line.
    auto& popups = popupPanel.GetGameObject().AddComponent<PopupManager>();
    GamepadFocus::Create(root, popups, hud.Root());
    return {root, overlays, popups, hud, arrow};
}

// The instruction box in the HUD's slot, the walking lesson over the whole screen, and the
// controller that leads them through the steps in the map manager's current shop.
Ref<TutorialController> BuildTutorial(World& world, const GameSceneContext& context,
                                      const ScreenObjects& screen, Player& player,
                                      Ref<MapManager> mapManager, Ref<AudioController> audio) {
    // Without tutorial data no lesson, hint or controller is created. The empty reference goes
    // into the controller's settings, where a collaborator that is not present is skipped at
    // start.
    if (!context.tutorial) {
        return nullptr;
    }
    engine::RectTransform* slot = screen.gameUI->InstructionBoxSlot();
    CanvasTutorial& lesson = CanvasTutorial::Create(*screen.root.Get());
    // Over the HUD and the stick, under the popups: an open popup hides the lesson.
    lesson.GetTransform().SetSiblingIndex(screen.popups->GetTransform().SiblingIndex());
    FloatingTutorialTextBox& walkHint =
        FloatingTutorialTextBox::Create(*lesson.GetComponent<engine::RectTransform>(), audio);
    walkHint.GetGameObject().SetActive(false);
    auto& controller = Create(world, "Tutorial", nullptr).AddComponent<TutorialController>();
    // The shop is passed as a function so that each call asks the map manager for its current one,
    // and a change of shop is picked up. The function holds a reference handle and returns null
    // once the manager is gone. The instruction text is likewise null when the HUD offers no slot
    // for it.
    controller.Configure({.tutorialData = context.tutorial,
                          .store = context.store,
                          .player = player,
                          .currentShop =
                              [mapManager] {
                                  const MapManager* manager = mapManager.Get();
                                  return manager != nullptr ? manager->GetCurrentShop() : nullptr;
                              },
                          .tutorialText = slot != nullptr ? &TutorialText::Create(*slot) : nullptr,
                          .screenArrow = screen.arrow,
                          .audio = audio,
                          .canvasTutorial = lesson,
                          .walkHint = walkHint});
    return controller;
}

// The back key closes the topmost popup, one per press, and with none open asks whether to quit.
AndroidBackButtonService& BuildBackButton(World& world, Ref<PopupManager> popups) {
    auto& backButton =
        Create(world, "Back Button", nullptr).AddComponent<AndroidBackButtonService>();
    // The action captures a handle and resolves it at each press, so a press after the popup
    // manager is gone does nothing.
    backButton.SetAction([popups] {
        if (PopupManager* manager = popups.Get()) {
            CloseTopPopupOrAskToQuit(*manager);
        }
    });
    return backButton;
}

// Returns the manager and passes the map out through mapOut, since Build needs both. The layout
// must yield at least one shop, because the first one's cash stack is read without a test for an
// empty list.
Ref<MapManager> BuildMap(World& world, const MapLayout& layout, const EconomyData& economy,
                         Ref<Map>& mapOut) {
    GameObject& mapObject = Create(world, "Map", nullptr);
    Transform& map = mapObject.GetTransform();
    std::vector<Ref<ShopManager>> shops = BuildShops(world, layout, economy, map);

    // The first shop's stack holds the starting cash, so it is saved with that shop.
    GameObject& managerObject = Create(world, "Map Manager", &map);
    auto& manager = managerObject.AddComponent<MapManager>();
    // Read in a statement of its own because the next line moves the shop list away. Inside that
    // call, the order in which the two arguments are evaluated is not fixed, so front() could meet
    // an emptied list.
    Ref<CashStack> startStack = shops.front()->GetCashStack();
    manager.Configure(startStack, std::move(shops));

    std::vector<Ref<GameObject>> spawnPoints;
    for (std::size_t i = 0; i < layout.spawnPoints.size(); ++i) {
        spawnPoints.emplace_back(
            Create(world, "Spawn Point " + std::to_string(i), &map, layout.spawnPoints[i]));
    }
    // Last: the map gathers its elements when it is added.
    auto& component = mapObject.AddComponent<Map>();
    component.SetSpawnPoints(std::move(spawnPoints));
    mapOut = component;
    return manager;
}

// Before anything walks: workers take their place on the mesh when they activate.
void BuildNavigation(World& world, const GameSceneContext& context) {
    // The geometry comes from the layout alone, not from scene objects, which lets this run as a
    // load step before Build has created anything. It is computed in both branches, as the cached
    // build takes it along with the path.
    engine::NavigationService& navigation = world.Module<engine::NavigationModule>().Service();
    const engine::NavGeometry geometry = MapNavGeometry(*context.layout);
    if (context.navMeshCache.empty()) {
        navigation.Build(geometry);
    } else {
        navigation.BuildCached(geometry, context.navMeshCache);
    }
}

// The frame's own objects over everything on the screen (the tap-to-continue overlay, which locks
// the back key while it shows, on top), the scene's scope that hands out the services, and the
// opening calls.
void BuildFrame(World& world, const GameSceneContext& context, const ScreenObjects& objects) {
    // Runs after the session controller is registered, so what wakes here can find the session.
    // The screen overlays are created here, and not in BuildScreen, so that they land above the
    // popups and the tutorial's canvas.
    engine::RectTransform& screen = *objects.root.Get();
    MainHub& hub = MainHub::Create(objects.gameUI->Root());
    Create(world, "CustomEventManager", nullptr).AddComponent<CustomEventManager>();
    GameObject& frame = Create(world, "GameSceneLifetimeScope", nullptr);
    // Initialisers in braces are evaluated in the order written, so the fade, the input blocker
    // and the tap overlay are created in that order, and swapping them changes which one covers
    // the others. The hint box is looked up by type because BuildTutorial returns only its
    // controller.
    auto& scope = frame.AddComponent<GameSceneLifetimeScope>(
        context.rootScope,
        GameSceneLifetimeScope::Instances{
            .screenFade = &ScreenFade::Create(screen),
            .backButtonService = &BuildBackButton(world, objects.popups),
            .inputBlocker = &InputBlocker::Create(screen),
            .tapToContinue = &TapToContinue::Create(screen),
            .floatingTutorialTextBox = world.FindFirstObjectByType<FloatingTutorialTextBox>(true),
        });
    for (const engine::Prefab& tool : context.debugTools) {
        world.Instantiate(tool);
    }
    // Injection comes after the scene's objects and the debug tools have been created; an object
    // added below this line would not be there when the scene is walked. The button feedback
    // follows because it takes its services from this scope.
    scope.InjectScene(world);
    AddButtonFeedback(screen, scope.Scope(), context.sounds.get());
    // The opening call is stored here to run later, so it keeps a handle to the hub and does
    // nothing if the hub has gone by then.
    frame.AddComponent<GameSceneBootstrap>().Configure(
        {.start = {[hub = Ref<MainHub>(hub)] {
             if (const MainHub* shown = hub.Get()) {
                 shown->VisibilityAnimator()->DOShow();
             }
         }}});
}

void Build(World& world, const GameSceneContext& context) {
    const MapLayout& layout = *context.layout;
    EconomyData& economy = *context.economy;
    // First, so every widget built below takes the player's palette and scale.
    world.Module<AccessibilityOptions>().Configure(
        {.store = context.store, .palettes = context.cuePalettes});
    BuildGround(world, layout);
    Player& player = BuildPlayer(world, layout, context);
    CameraController& camera = BuildCamera(world, layout, player);
    Ref<Map> map;
    // Fills map as well as returning the manager. It must come before the mission board, the
    // offline earnings and the markers, which take their shops from the manager.
    Ref<MapManager> mapManager = BuildMap(world, layout, economy, map);
    GameObject& boardObject = Create(world, "Mission Board", nullptr);
    auto& missionBoard = boardObject.AddComponent<MissionBoard>();
    // Missions, like the earnings data below, is passed as a plain address inside the economy and
    // does not keep it alive. The economy is held by the context, which the scene's definition
    // shares, and by the controller's settings.
    missionBoard.Configure({.missions = &economy.Missions, .shops = mapManager->Shops()});
    auto& offlineEarnings =
        Create(world, "Offline Earnings", nullptr).AddComponent<OfflineEarnings>();
    offlineEarnings.Configure({.data = &economy.OfflineEarnings,
                               .timeService = context.timeService,
                               .shops = mapManager->Shops()});
    ScreenObjects screen =
        BuildScreen(world, player, camera, economy.GameBalance, context, missionBoard);
    AddWorldMarkers(world, *screen.overlays, *mapManager);

    // Last, so every collaborator exists when the session starts.
    GameObject& session = Create(world, "Game Controller", nullptr);
    // The audio controller shares the session's object but is added and configured first, since
    // the level-up effects, the tutorial and the session controller all take a reference to it.
    auto& audio = session.AddComponent<AudioController>(*context.store);
    ConfigureAudio(audio, context.sounds.get());
    SubscribeLevelUpEffects(player, audio, screen.popups);
    GameControllerSettings settings;
    settings.isTesting = context.isTesting;
    settings.testSerializedPlayerMapData = context.testMapSave;
    settings.testSerializedPlayerStats = context.testPlayerSave;
    settings.player = player;
    settings.cameraController = camera;
    settings.mapManager = mapManager;
    settings.map = map;
    // Shares ownership of the economy and points at the same Balance that the player and the HUD
    // were given, so a change made through one is seen by the others. Art and Items below are
    // shared in the same way.
    settings.balance = std::shared_ptr<Balance>(context.economy, &economy.GameBalance);
    settings.popupManager = screen.popups;
    settings.gameUI = screen.gameUI;
    settings.playerUI = screen.gameUI->GetPlayerUI();
    settings.overlayElements = screen.overlays;
    settings.artLibrary = std::shared_ptr<ArtLibrary>(context.economy, &economy.Art);
    settings.audioController = audio;
    // Built this late because it needs the audio controller made above, and before BuildFrame so
    // that the frame's overlays still end up over the lesson.
    settings.tutorialController = BuildTutorial(world, context, screen, player, mapManager, audio);
    settings.screenArrow = screen.arrow;
    settings.itemDataCollection =
        std::shared_ptr<ItemDataCollection>(context.economy, &economy.Items);
    settings.missionBoard = missionBoard;
    settings.offlineEarnings = offlineEarnings;
    // The settings are moved into the controller, so nothing may read them afterwards; a new
    // collaborator has to be assigned above this line.
    session.AddComponent<GameController>(std::move(settings), *context.store).RegisterSession();
    BuildFrame(world, context, screen);
}

}  // namespace

// The navigation step goes after the caller's loads because it reads the layout, which one of them
// may have just filled in. The steps and the build callback share ownership of the context and
// read it when they run, not when the definition is made, so the loads must fill that same object
// in place.
engine::SceneDefinition GameScene::Definition(const std::shared_ptr<GameSceneContext>& context,
                                              std::vector<std::function<void(World&)>> loads) {
    loads.emplace_back([context](World& world) { BuildNavigation(world, *context); });
    return {Name, [context](World& world, engine::Scene&) { Build(world, *context); },
            std::move(loads)};
}

// No loads are passed, so navigation is the only load step and the layout, economy and store must
// already be in the context. The context is moved into shared ownership, which keeps it alive as
// long as the registered definition. Returns what the world's RegisterScene returns.
int GameScene::Register(World& world, GameSceneContext context) {
    return world.RegisterScene(Definition(std::make_shared<GameSceneContext>(std::move(context))));
}

}  // namespace farmshop
