/*
 * Turns the map layout and the economy data into shops in the world, and works out the map's
 * walking geometry from the layout. BuildShops first creates the objects and components of each
 * shop and its sites, gathering their settings in one ShopParts per shop. It then configures the
 * sites, which may name sites of other shops, and after them each shop followed by its shelves.
 * Those three wait because their settings refer to components that the first pass is still
 * creating. SiteSpotPosition and MapNavGeometry read the layout alone and need no world.
 */
#include "game/world/ShopBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/motion/Spline.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/economy/EconomyData.h"
#include "game/world/BuildSiphon.h"
#include "game/world/CarridItemPosition.h"
#include "game/world/CashStack.h"
#include "game/world/CharacterAnimator.h"
#include "game/world/Customer.h"
#include "game/world/Figure.h"
#include "game/world/FrontDeskSellSpot.h"
#include "game/world/HRSpot.h"
#include "game/world/HiredEmployee.h"
#include "game/world/ItemStack.h"
#include "game/world/Looks.h"
#include "game/world/MapLayout.h"
#include "game/world/ShopDepotSpot.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopProps.h"
#include "game/world/ShopStorage.h"
#include "game/world/Siphon.h"
#include "game/world/SiphonSpot.h"
#include "game/world/StorageSpot.h"
#include "game/world/UpgradeSpot.h"

namespace farmshop {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::World;

// One fill of a storage or a depot: an item every quarter second keeps a pile moving briskly.
constexpr float kItemSpotSeconds = 0.25f;
// Shared by the front desk, the upgrade desk and the HR desk.
constexpr float kDeskSeconds = 0.5f;
constexpr float kCounterWidth = 2.2f;
// The walk of a worker without data, which never walks far from its place.
constexpr float kWorkerWalkSpeed = 3.0f;
// Seconds of idle between one figure and the next, so neighbours breathe out of step.
constexpr float kRhythmStep = 1.3f;
const StackGrid kShelfGrid{3, 4, 0.35f, 0.3f, 0.25f};

// Children of shops are placed in world space, as the layout gives every position.
GameObject& CreateAt(World& world, std::string name, Transform& parent, glm::vec3 position) {
    GameObject& object = world.CreateGameObject(std::move(name), &parent);
    object.GetTransform().SetPosition(position);
    return object;
}

void AddTrigger(GameObject& object, glm::vec3 size) {
    // The centre is raised by half the height, so the box stands on the object's origin instead of
    // reaching below it.
    auto& trigger =
        object.AddComponent<engine::BoxCollider>(glm::vec3(0.0f, size.y * 0.5f, 0.0f), size);
    trigger.SetIsTrigger(true);
}

GameObject& SpotAt(World& world, std::string name, Transform& parent, glm::vec3 position,
                   Looks::PadKind pad, std::string_view itemId = {}) {
    GameObject& object = CreateAt(world, std::move(name), parent, position);
    AddTrigger(object, {SpotPadSize, 0.5f, SpotPadSize});
    Looks::SpotPad(object, SpotPadSize, pad, itemId);
    return object;
}

// Returns a prefab whose function dresses and wires up one customer on each call. The count is
// held by a shared pointer, so copies of the function go on counting together instead of each
// starting again. The world is taken from the new root, so the prefab keeps no reference to one.
engine::Prefab CustomerTemplate(glm::vec3 place) {
    // Counts the customers this template has made, so each one dresses a little differently; the
    // count starts from where the customers are sent from, so two shelves send different people.
    auto made =
        std::make_shared<int>(static_cast<int>(std::lround(place.x * 31.0f + place.z * 17.0f)));
    return engine::Prefab("Customer", [made](GameObject& root) {
        World& world = root.GetWorld();
        GameObject& hands = world.CreateGameObject("Hands", &root.GetTransform());
        hands.GetTransform().SetLocalPosition(Looks::kHands);
        GameObject& model = world.CreateGameObject("Model", &root.GetTransform());
        // A place at x 2 and z 3 starts the count at 62 + 51 = 113, so the first customer gets
        // variant 113 and a rhythm of 146.9, and the next gets 114 and 148.2. Negative coordinates
        // can make the variant negative.
        const int variant = (*made)++;
        Figure& figure = Looks::Customer(model, variant);
        auto& animator = model.AddComponent<CharacterAnimator>();
        Customer::Settings settings;
        settings.character.carriedItemParent = hands.GetTransform();
        settings.character.carriedItemOffset = 0.3f;
        settings.cashOrigin = hands.GetTransform();
        settings.characterAnimators = {animator};
        auto& customer = root.AddComponent<Customer>();
        customer.Configure(std::move(settings));
        figure.Configure({.animator = animator,
                          .character = customer,
                          .carryPoint = hands.AddComponent<CarridItemPosition>(),
                          .walkSpeed = Customer::WalkSpeed,
                          .rhythm = static_cast<float>(variant) * kRhythmStep});
    });
}

// Creates a worker or, with cashier set, one that can be interacted with. The figure, agent,
// controller and animator share one object here, whereas a customer's model is a child. References
// to earlier components are used after later ones are added, so this relies on components staying
// where they are in memory.
HiredEmployee& BuildEmployee(World& world, std::string name, Transform& parent, glm::vec3 position,
                             const WorkerData* data, bool cashier) {
    GameObject& object = CreateAt(world, std::move(name), parent, position);
    Figure& figure = Looks::Worker(object);
    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    auto& controller = object.AddComponent<engine::CharacterController>();
    controller.SetCenter({0.0f, 1.0f, 0.0f});
    auto& animator = object.AddComponent<CharacterAnimator>();
    GameObject& carried = world.CreateGameObject("Carried Items", &object.GetTransform());
    carried.GetTransform().SetLocalPosition(Looks::kHands);
    GameObject& sleep = world.CreateGameObject("Sleep", &object.GetTransform());
    HiredEmployee& employee = object.AddComponent<HiredEmployee>();
    HiredEmployee::Settings settings;
    settings.character.carriedItemParent = carried.GetTransform();
    settings.character.carriedItemOffset = 0.35f;
    settings.character.baseAnimator = animator;
    settings.animator = animator;
    settings.agent = agent;
    settings.sleepEffect = sleep;
    settings.workerData = data;
    settings.canInteract = cashier;
    employee.Configure(std::move(settings));
    // Data may be null, and the walk speed then falls back to kWorkerWalkSpeed. The rhythm comes
    // from the starting place rather than a counter: workers at x 2 and x 3, both with z 1, get
    // 3.9 and 5.2.
    figure.Configure({.animator = animator,
                      .character = employee,
                      .carryPoint = carried.AddComponent<CarridItemPosition>(),
                      .walkSpeed = data != nullptr ? data->NormalWalkSpeed() : kWorkerWalkSpeed,
                      .rhythm = (position.x + position.z) * kRhythmStep});
    return employee;
}

// The parts of one shop, gathered while it is built and handed to the shop and shelves at the end.
struct ShopParts {
    // Points into the layout given to BuildShops, which must therefore outlive the whole build.
    const LayoutShop* layout = nullptr;
    int variant = 0;  // the shop's place in the layout, for its floor's colour
    // This pointer and the two after it are null until BuildShopBody sets them, and none of them
    // owns its object. Building a site dereferences them, so the body has to come first.
    ShopManager* shop = nullptr;
    Transform* built = nullptr;
    FrontDeskSellSpot* desk = nullptr;
    ShopManager::Settings settings;
    // Each shelf waits here with its settings until its shop has been configured.
    std::vector<std::pair<ShopStorage*, ShopStorage::Settings>> shelves;
};

// Configures the item stack and the depot at once, but only queues the shelf's own settings in
// parts. The shelf component has to exist before the depot is configured, because the depot's
// settings refer to it.
void BuildShelf(World& world, const LayoutBuildSite& site, Transform& parent,
                const EconomyData& economy, ShopParts& parts) {
    GameObject& object = CreateAt(world, site.shelf.id, parent, site.position);
    GameObject& stackObject = world.CreateGameObject("Stack", &object.GetTransform());
    stackObject.GetTransform().SetLocalPosition({0.0f, site.size.y, 0.0f});
    ItemStack& stack = stackObject.AddComponent<ItemStack>();
    ItemStack::Settings stackSettings;
    stackSettings.grid = kShelfGrid;
    stack.Configure(std::move(stackSettings));
    GameObject& indicator = world.CreateGameObject("Max", &object.GetTransform());

    // The layout must name a storage that the economy has, because the result is dereferenced
    // straight away for the pad's item.
    const StorageData* storage = economy.Storages.Find(site.shelf.storage);
    GameObject& depotObject = SpotAt(world, "Depot", object.GetTransform(), SiteSpotPosition(site),
                                     Looks::PadKind::Drop, storage->StoredItem().Id());
    ShopDepotSpot& depot = depotObject.AddComponent<ShopDepotSpot>();

    ShopStorage& shelf = object.AddComponent<ShopStorage>();
    ShopDepotSpot::Settings depotSettings;
    depotSettings.spot.actionDuration = kItemSpotSeconds;
    depotSettings.shop = shelf;
    depot.Configure(std::move(depotSettings));

    ShopStorage::Settings settings;
    settings.element.id = site.shelf.id;
    // This and the next setting point into the economy data, which has to stay alive while they
    // are used.
    settings.itemData = &storage->StoredItem();
    settings.storageData = storage;
    settings.itemStack = stack;
    settings.maxIndicator = indicator;
    settings.customerTemplate = CustomerTemplate(site.position);
    settings.frontDeskSellSpot = *parts.desk;
    settings.shop = *parts.shop;
    settings.customerCheckoutSpline = engine::Spline::Polyline(parts.layout->checkoutPath);
    settings.customerToStorageSpline = engine::Spline::Polyline(site.shelf.toShelf);
    settings.workersDeliveryPoint = depotObject.GetTransform();
    // The shop receives a reference to the shelf while the shelf is still unconfigured, so the
    // list is complete by the time the shop is configured.
    parts.settings.shelves.emplace_back(shelf);
    parts.shelves.emplace_back(&shelf, std::move(settings));
}

// Works for any spot type whose Configure takes ShopDeskSpot::Settings. The upgrade desk and the
// HR desk thus share one timing and one way of being tied to their shop.
template <class Desk>
Desk& BuildDesk(World& world, std::string name, Transform& parent, glm::vec3 position,
                Looks::PadKind pad, ShopManager& shop) {
    Desk& desk =
        SpotAt(world, std::move(name), parent, position, pad).template AddComponent<Desk>();
    ShopDeskSpot::Settings settings;
    settings.spot.actionDuration = kDeskSeconds;
    settings.shop = shop;
    desk.Configure(std::move(settings));
    return desk;
}

// Adds what a site does, while the switch in BuildSite adds how it looks. Apart from a plain look,
// each case also records its component in parts.settings, which is how the shop learns of it.
void BuildContent(World& world, const LayoutBuildSite& site, Transform& built,
                  const EconomyData& economy, ShopParts& parts) {
    switch (site.kind) {
        case SiteContent::Shelf:
            BuildShelf(world, site, built, economy, parts);
            break;
        case SiteContent::UpgradeDesk: {
            auto& desk =
                BuildDesk<UpgradeSpot>(world, "Upgrade Desk", built, SiteSpotPosition(site),
                                       Looks::PadKind::Upgrade, *parts.shop);
            parts.settings.upgradeSpot = desk.GetTransform();
            parts.settings.upgradeSpotInteractive = desk;
            break;
        }
        case SiteContent::HRDesk: {
            auto& desk = BuildDesk<HRSpot>(world, "HR Desk", built, SiteSpotPosition(site),
                                           Looks::PadKind::Hire, *parts.shop);
            parts.settings.hrSpot = desk.GetTransform();
            parts.settings.hrSpotInteractive = desk;
            break;
        }
        case SiteContent::Cashier:
            // The cashier stands at the shop's front desk, not at the site that was paid for.
            parts.settings.cashier = BuildEmployee(world, "Cashier", built, parts.layout->frontDesk,
                                                   economy.Workers.Find(site.worker), true);
            break;
        case SiteContent::Look:
            break;
    }
}

// A site's children, in this order: what stands once it is built, the rubble before, the payment.
constexpr std::size_t kSiteBuiltChild = 0;
constexpr std::size_t kSiteDilapidatedChild = 1;

// Creates a site under the shop's built container and returns its BuildSiphon unconfigured,
// because the sites it leads to may not exist yet. Built and Dilapidated must stay the first two
// children created, in that order, since ConfigureSites fetches them by index.
BuildSiphon& BuildSite(World& world, const LayoutBuildSite& site, const EconomyData& economy,
                       ShopParts& parts) {
    GameObject& object = CreateAt(world, site.id, *parts.built, site.position);
    // The turn has to come before the pads are placed. They are set in world space at a point that
    // already includes the rotation, so turning the site afterwards would swing them round a
    // second time.
    object.GetTransform().SetLocalEulerAngles({0.0f, site.rotation, 0.0f});
    GameObject& built = world.CreateGameObject("Built", &object.GetTransform());
    built.AddComponent<engine::BoxCollider>(glm::vec3(0.0f, site.size.y * 0.5f, 0.0f), site.size);
    switch (site.kind) {
        case SiteContent::Shelf:
            Looks::Shelf(built, site.size);
            break;
        case SiteContent::UpgradeDesk:
            Looks::UpgradeDesk(built, site.size);
            break;
        case SiteContent::HRDesk:
            Looks::HRDesk(built, site.size);
            break;
        case SiteContent::Cashier:
            Looks::Checkout(built, site.size);
            break;
        case SiteContent::Look:
            Looks::Desk(built, site.size);
            break;
    }
    Looks::BuildHere(world.CreateGameObject("Dilapidated", &object.GetTransform()), site.size);
    BuildContent(world, site, built.GetTransform(), economy, parts);

    // The payment pad and the pad of a shelf or desk lie at the same point. This one hangs on the
    // site itself and the other inside Built, so the payment pad does not depend on the built
    // container.
    GameObject& payment = SpotAt(world, "Payment", object.GetTransform(), SiteSpotPosition(site),
                                 Looks::PadKind::Payment);
    auto& spot = payment.AddComponent<SiphonSpot>();
    auto& siphon = payment.AddComponent<Siphon>();
    Siphon::Settings siphonSettings;
    siphonSettings.siphonSpot = spot;
    siphon.Configure(std::move(siphonSettings));
    return object.AddComponent<BuildSiphon>();
}

// The layout gives a shop no size: its floor reaches just past everything placed in it, evenly
// about the shop's origin, where the floor is drawn.
glm::vec3 ShopFloorSize(const LayoutShop& layout) {
    constexpr float kMargin = 1.5f;
    glm::vec2 reach{0.0f};
    // Widens reach to the furthest edge seen so far, ignoring which side of the origin it is on. A
    // site 4 along X and 3 along Z from the shop, 2 wide, reaches 5 and 4, which makes a floor of
    // 13 by 11 with the margin.
    const auto include = [&](glm::vec3 point, glm::vec3 extent) {
        const glm::vec3 offset = glm::abs(point - layout.position) + extent * 0.5f;
        reach = glm::max(reach, glm::vec2(offset.x, offset.z));
    };
    include(layout.cashStack.position, glm::vec3(SpotPadSize));
    include(layout.frontDesk, glm::vec3(SpotPadSize));
    for (const LayoutStorage& storage : layout.storages) {
        include(storage.position, glm::vec3(SpotPadSize));
    }
    for (const LayoutBuildSite& site : layout.buildSites) {
        // The longer side counts in both directions, because a quarter turn swaps the site's width
        // and depth.
        include(site.position, glm::vec3(std::max(site.size.x, site.size.z)));
    }
    return {2.0f * (reach.x + kMargin), 0.1f, 2.0f * (reach.y + kMargin)};
}

// The shop's own objects: its looks, its payment, its stack, desk, storages and workers.
void BuildShopBody(World& world, const EconomyData& economy, Transform& map, ShopParts& parts) {
    const LayoutShop& layout = *parts.layout;
    GameObject& object = CreateAt(world, layout.id, map, layout.position);
    // Added before anything else in the shop because the desks and shelves refer to it, but not
    // configured until ConfigureShop.
    parts.shop = &object.AddComponent<ShopManager>();
    ShopManager::Settings& settings = parts.settings;
    Transform& root = object.GetTransform();

    GameObject& dilapidated = CreateAt(world, "Dilapidated", root, layout.position);
    settings.dilapidatedContainer = dilapidated;
    GameObject& built = CreateAt(world, "Built", root, layout.position);
    const glm::vec3 floor = ShopFloorSize(layout);
    // The sign shows the shop's first produce: what a customer comes there for.
    const std::string_view produce =
        layout.storages.empty() ? std::string_view() : layout.storages.front().item;
    Looks::BuildHere(dilapidated, floor);
    Looks::SignPost(dilapidated, layout.looks, produce);
    Looks::ShopFloor(built, floor, parts.variant);
    Looks::ShopHouse(built, floor, layout.looks, produce);
    for (const ShopProp& prop : ShopProps(layout, floor)) {
        GameObject& propObject = CreateAt(world, "Prop", built.GetTransform(), prop.position);
        propObject.GetTransform().SetLocalEulerAngles({0.0f, prop.yaw, 0.0f});
        Looks::Prop(propObject, prop.kind);
    }
    settings.nameBoard = CreateAt(world, "Name Board", built.GetTransform(),
                                  layout.position + Looks::NameBoardPoint(floor))
                             .GetTransform();
    // The spots, the counter and the workers below, and later the sites, take this as their
    // parent, so it must be set before any of them is created.
    parts.built = &built.GetTransform();
    settings.builtContainer = built;

    GameObject& payment =
        SpotAt(world, "Shop Payment", root, layout.buildSpot, Looks::PadKind::Payment);
    auto& spot = payment.AddComponent<SiphonSpot>();
    auto& siphon = payment.AddComponent<Siphon>();
    Siphon::Settings siphonSettings;
    siphonSettings.siphonSpot = spot;
    siphon.Configure(std::move(siphonSettings));
    settings.buildCashSiphon = siphon;

    GameObject& stackObject =
        SpotAt(world, "Cash Stack", *parts.built, layout.cashStack.position, Looks::PadKind::Cash);
    auto& cashStack = stackObject.AddComponent<CashStack>();
    CashStack::Settings stackSettings;
    stackSettings.source = layout.id;
    stackSettings.grid = layout.cashStack.grid;
    stackSettings.amountPerCash = layout.cashStack.cashPerBill;
    stackSettings.maxCashCount = layout.cashStack.maxBills;
    stackSettings.cashParent =
        world.CreateGameObject("Bills", &stackObject.GetTransform()).GetTransform();
    cashStack.Configure(std::move(stackSettings));
    settings.cashStack = cashStack;

    // The counter that follows goes halfway between this desk and the first checkout point, so the
    // checkout path needs at least one point. A desk at z 0 and a first point at z 2 put it at z
    // 1.
    GameObject& deskObject =
        SpotAt(world, "Front Desk", *parts.built, layout.frontDesk, Looks::PadKind::Sale);
    // The counter stands between the desk and the head of the queue, across the way they face.
    Looks::Counter(CreateAt(world, "Counter", *parts.built,
                            (layout.frontDesk + layout.checkoutPath.front()) * 0.5f),
                   kCounterWidth);
    parts.desk = &deskObject.AddComponent<FrontDeskSellSpot>();
    FrontDeskSellSpot::Settings deskSettings;
    deskSettings.spot.actionDuration = kDeskSeconds;
    deskSettings.shop = *parts.shop;
    parts.desk->Configure(std::move(deskSettings));
    settings.checkoutSpot = deskObject.GetTransform();

    for (const LayoutStorage& storageLayout : layout.storages) {
        const ItemData* item = economy.Items.Find(storageLayout.item);
        GameObject& storageObject = SpotAt(world, "Storage " + storageLayout.item, *parts.built,
                                           storageLayout.position, Looks::PadKind::Pickup);
        Looks::Storage(storageObject, storageLayout.item);
        auto& storage = storageObject.AddComponent<StorageSpot>();
        StorageSpot::Settings storageSettings;
        storageSettings.spot.actionDuration = kItemSpotSeconds;
        storageSettings.id = storageLayout.item;
        storageSettings.itemData = item;
        storageSettings.interactionSpot = storageObject.GetTransform();
        storage.Configure(std::move(storageSettings));
        settings.storages.emplace_back(storage);
    }
    const WorkerData* worker = economy.Workers.Find(layout.worker);
    for (std::size_t i = 0; i < layout.workerStarts.size(); ++i) {
        settings.employees.emplace_back(BuildEmployee(world, "Worker " + std::to_string(i),
                                                      *parts.built, layout.workerStarts[i], worker,
                                                      false));
    }
}

// Fills in what the layout and the economy say about the whole shop, then configures it and its
// shelves. It must run after every site of the shop has been built, since each adds its siphon,
// and often a shelf, desk or cashier, to the same settings.
void ConfigureShop(const EconomyData& economy, ShopParts& parts) {
    const LayoutShop& layout = *parts.layout;
    ShopManager::Settings& settings = parts.settings;
    settings.element.id = layout.id;
    settings.element.cameraFocusOnUnlock = true;
    settings.element.cameraFocus = parts.shop->GetTransform();
    settings.shopData = economy.Shops.Find(layout.id);
    settings.upgradePrices = economy.ShopUpgradePrices.Find(layout.id);
    settings.customerEnterSpline = engine::Spline::Polyline(layout.enterPath);
    settings.customerExitSpline = engine::Spline::Polyline(layout.exitPath);
    settings.customerTemplate = CustomerTemplate(layout.position);
    // The shop first: a shelf's Configure bakes the shop's paths.
    parts.shop->Configure(settings);
    for (auto& [shelf, shelfSettings] : parts.shelves) {
        // The queued settings are moved out, so this may run only once for a shop.
        shelf->Configure(std::move(shelfSettings));
    }
}

// Links each site to its data, its containers and the sites that follow it. The map is keyed by
// site id across all shops, so a site can lead to one in another shop.
void ConfigureSites(const MapLayout& layout, const EconomyData& economy,
                    const std::map<std::string, Ref<BuildSiphon>, std::less<>>& sites) {
    for (const LayoutShop& shop : layout.shops) {
        for (const LayoutBuildSite& site : shop.buildSites) {
            BuildSiphon& buildSite = *sites.at(site.id);
            BuildSiphon::Settings settings;
            settings.element.id = site.id;
            settings.element.cameraFocusOnUnlock = site.cameraFocusOnUnlock;
            settings.element.cameraFocus = buildSite.GetTransform();
            settings.shelfData = economy.Builds.Find(site.build);
            // BuildSite puts a Siphon on the payment pad and nowhere else under the site, so a
            // search of the children finds that one. Site content with a Siphon of its own would
            // make the result depend on the search order.
            settings.buildCashSiphon =
                buildSite.GetGameObject().GetComponentInChildren<Siphon>(true);
            const Transform& children = buildSite.GetTransform();
            settings.builtContainer = children.GetChild(kSiteBuiltChild).GetGameObject();
            settings.dilapidatedContainer =
                children.GetChild(kSiteDilapidatedChild).GetGameObject();
            for (const std::string& next : site.next) {
                // An id that matches no site makes at throw std::out_of_range, so a misspelt name
                // in the layout stops the build.
                settings.nextSiphons.push_back(sites.at(next));
            }
            buildSite.Configure(std::move(settings));
        }
    }
}

}  // namespace

// Turns the spot's offset with the site, so the pad keeps its place relative to the front. A site
// at x 5 with rotation 90 and an offset of -2 along Z has its spot at x 3 and z 0.
glm::vec3 SiteSpotPosition(const LayoutBuildSite& site) {
    const glm::quat turn = glm::angleAxis(glm::radians(site.rotation), glm::vec3(0, 1, 0));
    return site.position + turn * site.spotOffset;
}

// Describes a flat floor at height 0 with boxes standing on it, given by half sizes. Each build
// site is an obstacle whether or not it has been built, because only the layout is read. Box
// centres for sites are raised by half the height, as their positions lie on the ground.
engine::NavGeometry MapNavGeometry(const MapLayout& layout) {
    engine::NavGeometry geometry;
    geometry.floor.AddRectangle(layout.groundMin, layout.groundMax, 0.0f);
    for (const LayoutBox& box : layout.obstacles) {
        geometry.obstacleBoxes.push_back({.center = box.center, .halfExtents = box.size * 0.5f});
    }
    for (const LayoutShop& shop : layout.shops) {
        for (const LayoutBuildSite& site : shop.buildSites) {
            geometry.obstacleBoxes.push_back(
                {.center = site.position + glm::vec3(0.0f, site.size.y * 0.5f, 0.0f),
                 .halfExtents = site.size * 0.5f,
                 .yawRadians = glm::radians(site.rotation)});
        }
    }
    return geometry;
}

// Returns the shops in layout order. Within the first loop a shop's body comes before its sites,
// which need its manager, desk and built container.
std::vector<Ref<ShopManager>> BuildShops(World& world, const MapLayout& layout,
                                         const EconomyData& economy, Transform& map) {
    std::vector<ShopParts> parts(layout.shops.size());
    std::map<std::string, Ref<BuildSiphon>, std::less<>> sites;
    for (std::size_t i = 0; i < layout.shops.size(); ++i) {
        parts[i].layout = &layout.shops[i];
        parts[i].variant = static_cast<int>(i);
        BuildShopBody(world, economy, map, parts[i]);
        for (const LayoutBuildSite& site : layout.shops[i].buildSites) {
            BuildSiphon& buildSite = BuildSite(world, site, economy, parts[i]);
            // If an id is already present, emplace keeps the first entry, so site ids have to be
            // unique over the whole map and not just within a shop.
            sites.emplace(site.id, buildSite);
            parts[i].settings.siphons.emplace_back(buildSite);
        }
    }
    // Every site exists now, so the sites each one unlocks can be named, in any shop.
    ConfigureSites(layout, economy, sites);
    std::vector<Ref<ShopManager>> shops;
    for (ShopParts& shop : parts) {
        ConfigureShop(economy, shop);
        shops.emplace_back(*shop.shop);
    }
    return shops;
}

}  // namespace farmshop
