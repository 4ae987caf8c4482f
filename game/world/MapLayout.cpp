/*
 * Turns a map's JSON into a MapLayout, stopping at the first field that breaks a rule, so a caller
 * gets a whole layout or none. Load opens the file and hands its reader to Read, which works
 * through the ground, obstacles, scenery, player, camera, spawn points and shops, calling the
 * small readers in the unnamed namespace. Record names are looked up in EconomyData as each entry
 * is read. Links between build sites wait for CheckIds, which runs once the shops are in the
 * layout, because a link may point forward. The helpers count on Fail not returning: several have
 * no value to give after it.
 */
#include "game/world/MapLayout.h"

#include <array>
#include <charconv>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "engine/storage/DataFile.h"
#include "engine/storage/DataReader.h"
#include "game/economy/DataLimits.h"
#include "game/economy/EconomyData.h"

namespace farmshop {
namespace {

// Columns or rows of a stack grid: a pile wider than this would not fit on the screen.
constexpr int kMaxGridSide = 100;
// Degrees; a view of 180 or more has no perspective projection.
constexpr float kMaxFieldOfView = 170.0f;
// Metres; a field's plants grow with its area, so a bigger one would swamp the scene.
constexpr float kMaxDecorationSize = 50.0f;
// Copies of one decoration in a row: enough for a fence or an orchard around any map.
constexpr int kMaxRepeat = 200;

// The JSON spelling of each kind, matched exactly and with case. The order here is also the order
// in which ReadDecorationKind lists the names in its error. A new kind needs an entry here and a
// larger array size.
constexpr std::array<std::pair<std::string_view, DecorationKind>, 10> kDecorationKinds = {{
    {"Tree", DecorationKind::Tree},
    {"Bush", DecorationKind::Bush},
    {"Flowers", DecorationKind::Flowers},
    {"Fence", DecorationKind::Fence},
    {"Path", DecorationKind::Path},
    {"Field", DecorationKind::Field},
    {"HayBale", DecorationKind::HayBale},
    {"Hen", DecorationKind::Hen},
    {"Cow", DecorationKind::Cow},
    {"Oven", DecorationKind::Oven},
}};

// The length is checked before the elements are read, so a list of two or four numbers is reported
// as a whole instead of being cut short or read past its end.
glm::vec3 ReadVec3(const engine::DataReader& reader) {
    if (reader.Size() != 3) {
        reader.Fail(fmt::format("expected [x, y, z], got {} numbers", reader.Size()));
    }
    return {reader.At(0).AsFloat(), reader.At(1).AsFloat(), reader.At(2).AsFloat()};
}

// The second number is a world Z although it lands in the vector's y. Code that compares
// groundMin.y with groundMax.y is therefore comparing Z.
glm::vec2 ReadVec2(const engine::DataReader& reader) {
    if (reader.Size() != 2) {
        reader.Fail(fmt::format("expected [x, z], got {} numbers", reader.Size()));
    }
    return {reader.At(0).AsFloat(), reader.At(1).AsFloat()};
}

// The fallback covers only a missing key. A key that is present but malformed still fails in
// ReadVec3, so a typing slip in the data doesn't quietly turn into the default.
glm::vec3 Vec3(const engine::DataReader& reader, std::string_view key, glm::vec3 fallback) {
    auto found = reader.Find(key);
    return found ? ReadVec3(reader.Array(key)) : fallback;
}

// The two counts are held between 1 and kMaxGridSide, while the three distances are taken with no
// range given here.
StackGrid ReadGrid(const engine::DataReader& reader) {
    StackGrid grid;
    grid.columnCount = reader.IntIn("Columns", 1, kMaxGridSide);
    grid.rowCount = reader.IntIn("Rows", 1, kMaxGridSide);
    grid.columnDistance = reader.Float("ColumnDistance");
    grid.rowDistance = reader.Float("RowDistance");
    grid.heightDistance = reader.Float("HeightDistance");
    return grid;
}

// Keeps the order of the list and accepts an empty one. ReadPath adds the minimum length for
// callers that need a direction; ReadShop uses this directly for the workers' starts.
std::vector<glm::vec3> ReadPoints(const engine::DataReader& reader, std::string_view key) {
    std::vector<glm::vec3> points;
    const engine::DataReader list = reader.Array(key);
    for (std::size_t i = 0; i < list.Size(); ++i) {
        points.push_back(ReadVec3(list.At(i)));
    }
    return points;
}

// A customer path needs two points at least to have a direction.
std::vector<glm::vec3> ReadPath(const engine::DataReader& reader, std::string_view key) {
    std::vector<glm::vec3> points = ReadPoints(reader, key);
    if (points.size() < 2) {
        reader.Child(key).Fail("a path needs at least two points");
    }
    return points;
}

// A template because items, storages, workers and shops are kept in separate collections; it needs
// only a Find whose result tests as true or false. It checks and returns nothing, so callers read
// the same key again for its value. The file argument serves the message alone.
template <class Collection>
void CheckRecord(const engine::DataReader& reader, std::string_view key, const Collection& records,
                 std::string_view file) {
    const std::string id = reader.String(key);
    if (!records.Find(id)) {
        reader.Child(key).Fail(fmt::format("no record '{}' in data/{}", id, file));
    }
}

// A missing key gives the fallback, but a present one must be a full "#RRGGBB". The result packs
// red into the highest of the three bytes, as LayoutShopLooks does: "#F4E1C1" becomes 0xF4E1C1.
std::uint32_t ReadColour(const engine::DataReader& reader, std::string_view key,
                         std::uint32_t fallback) {
    auto found = reader.Find(key);
    if (!found) {
        return fallback;
    }
    const std::string text = found->AsString();
    std::uint32_t colour = 0;
    const char* end = text.data() + text.size();
    // The length test comes first so that text[0] is read only when there is a character.
    // Comparing ptr with end demands that all six digits were used: "#12345G" stops at the G and
    // fails, and "#FFF" already fails on its length of 4.
    const bool hex = text.size() == 7 && text[0] == '#' &&
                     std::from_chars(text.data() + 1, end, colour, 16).ptr == end;
    if (!hex) {
        found->Fail(fmt::format("expected a colour like \"#RRGGBB\", got \"{}\"", text));
    }
    return colour;
}

// Each colour falls back by itself to the default in LayoutShopLooks, so a shop may give only its
// roof, or leave out "Looks" altogether.
LayoutShopLooks ReadShopLooks(const engine::DataReader& shop) {
    LayoutShopLooks looks;
    if (auto found = shop.Find("Looks")) {
        const engine::DataReader reader = shop.Object("Looks");
        looks.walls = ReadColour(reader, "Walls", looks.walls);
        looks.roof = ReadColour(reader, "Roof", looks.roof);
        looks.sign = ReadColour(reader, "Sign", looks.sign);
    }
    return looks;
}

// Collects the names it has passed while searching, so that when nothing matches the error can
// list the whole table.
DecorationKind ReadDecorationKind(const engine::DataReader& reader) {
    const std::string name = reader.String("Kind");
    std::string known;
    for (const auto& [kindName, kind] : kDecorationKinds) {
        if (kindName == name) {
            return kind;
        }
        known += known.empty() ? "" : ", ";
        known += kindName;
    }
    reader.Child("Kind").Fail(
        fmt::format("no decoration kind '{}'; the kinds are {}", name, known));
}

// "Repeat" copies a decoration that many times, each "Step" on from the one before: a row of
// trees or fence is one entry.
void ReadDecoration(const engine::DataReader& reader, const EconomyData& economy,
                    std::vector<LayoutDecoration>& decorations) {
    LayoutDecoration decoration;
    decoration.kind = ReadDecorationKind(reader);
    decoration.position = ReadVec3(reader.Array("Position"));
    decoration.rotation = reader.Float("Rotation", 0.0f);
    if (auto found = reader.Find("Size")) {
        const engine::DataReader size = reader.Array("Size");
        if (size.Size() != 2) {
            size.Fail(fmt::format("expected [x, z], got {} numbers", size.Size()));
        }
        // Both sides must be above zero, even for kinds that use only X. Without "Size" the
        // decoration keeps the 1 by 1 default.
        decoration.size = {size.At(0).AsFloatAbove(0.0f, kMaxDecorationSize),
                           size.At(1).AsFloatAbove(0.0f, kMaxDecorationSize)};
    }
    // Only a field grows something, so only a field must name an item; an "Item" on another kind
    // is not read.
    if (decoration.kind == DecorationKind::Field) {
        CheckRecord(reader, "Item", economy.Items, "items.json");
        decoration.item = reader.String("Item");
    }
    const int repeat = reader.Find("Repeat") ? reader.IntIn("Repeat", 1, kMaxRepeat) : 1;
    const glm::vec3 step = Vec3(reader, "Step", glm::vec3(0.0f));
    // The copy is stored before the position moves, so the first one stands exactly at "Position".
    // With Position [2, 0, 5], Step [1.5, 0, 0] and Repeat 3, the copies stand at x = 2, 3.5 and
    // 5. Without a "Step" they share one place.
    for (int i = 0; i < repeat; ++i) {
        decorations.push_back(decoration);
        decoration.position += step;
    }
}

// Starts from the walkable ground, so a map without "Scenery" draws exactly that. Read must
// therefore have filled groundMin and groundMax before calling this.
void ReadScenery(const engine::DataReader& reader, const EconomyData& economy, MapLayout& layout) {
    layout.sceneryMin = layout.groundMin;
    layout.sceneryMax = layout.groundMax;
    if (!reader.Find("Scenery")) {
        return;
    }
    const engine::DataReader scenery = reader.Object("Scenery");
    if (auto ground = scenery.Find("Ground")) {
        const engine::DataReader bounds = scenery.Object("Ground");
        // Taking the min and max per axis lets the drawn ground grow but never shrink inside the
        // walkable one. With a groundMin of (-20, -20), a scenery Min of [-30, -10] gives (-30,
        // -20).
        layout.sceneryMin = glm::min(ReadVec2(bounds.Array("Min")), layout.groundMin);
        layout.sceneryMax = glm::max(ReadVec2(bounds.Array("Max")), layout.groundMax);
    }
    if (auto found = scenery.Find("Decorations")) {
        const engine::DataReader list = scenery.Array("Decorations");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            ReadDecoration(list.At(i), economy, layout.decorations);
        }
    }
}

// A site gets one kind of content, and the first match in the order shelf, upgrade desk, hiring
// desk, cashier wins; later keys are then not read. If none matches, the kind stays Look, a site
// with nothing to use. A desk flag set to false counts as absent.
void ReadContent(const engine::DataReader& reader, const EconomyData& economy,
                 LayoutBuildSite& site) {
    if (auto found = reader.Find("Shelf")) {
        const engine::DataReader shelf = reader.Object("Shelf");
        CheckRecord(shelf, "Storage", economy.Storages, "storages.json");
        site.kind = SiteContent::Shelf;
        site.shelf.id = shelf.String("Id");
        site.shelf.storage = shelf.String("Storage");
        site.shelf.toShelf = ReadPath(shelf, "ToShelf");
    } else if (reader.Bool("UpgradeDesk", false)) {
        site.kind = SiteContent::UpgradeDesk;
    } else if (reader.Bool("HRDesk", false)) {
        site.kind = SiteContent::HRDesk;
    } else if (auto cashier = reader.Find("Cashier")) {
        CheckRecord(reader, "Cashier", economy.Workers, "workers.json");
        site.kind = SiteContent::Cashier;
        site.worker = reader.String("Cashier");
    }
}

// Optional fields pass the site's current value as the fallback, which keeps those defaults in
// LayoutBuildSite alone.
LayoutBuildSite ReadSite(const engine::DataReader& reader, const EconomyData& economy) {
    LayoutBuildSite site;
    site.id = reader.String("Id");
    site.build = reader.String("Build");
    if (!economy.Builds.Find(site.build)) {
        reader.Child("Build").Fail(
            fmt::format("no build record '{}' in data/builds.json", site.build));
    }
    site.position = ReadVec3(reader.Array("Position"));
    site.rotation = reader.Float("Rotation", 0.0f);
    site.spotOffset = Vec3(reader, "SpotOffset", site.spotOffset);
    site.size = Vec3(reader, "Size", site.size);
    site.content = reader.String("Content", "");
    site.cameraFocusOnUnlock = reader.Bool("CameraFocusOnUnlock", true);
    ReadContent(reader, economy, site);
    // The unlock targets are only collected here. A target may stand later in the list or in
    // another shop not read yet, so CheckIds looks them up afterwards.
    if (auto next = reader.Find("Next")) {
        const engine::DataReader list = reader.Array("Next");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            site.next.push_back(list.At(i).AsString());
        }
    }
    return site;
}

// Reads one shop, checking its own record first. Economy references are settled here, entry by
// entry, while the uniqueness of ids needs the whole map and is left to CheckIds.
LayoutShop ReadShop(const engine::DataReader& reader, const EconomyData& economy) {
    LayoutShop shop;
    CheckRecord(reader, "Id", economy.Shops, "shops.json");
    shop.id = reader.String("Id");
    shop.position = ReadVec3(reader.Array("Position"));
    shop.buildSpot = ReadVec3(reader.Array("BuildSpot"));
    shop.looks = ReadShopLooks(reader);
    const engine::DataReader cash = reader.Object("CashStack");
    shop.cashStack.position = ReadVec3(cash.Array("Position"));
    shop.cashStack.grid = ReadGrid(cash.Object("Grid"));
    shop.cashStack.cashPerBill = cash.IntIn("CashPerBill", 1, kMaxDataAmount);
    shop.cashStack.maxBills = cash.IntIn("MaxBills", 1, kMaxDataCount);
    shop.frontDesk = ReadVec3(reader.Array("FrontDesk"));
    const engine::DataReader storages = reader.Array("Storages");
    for (std::size_t i = 0; i < storages.Size(); ++i) {
        const engine::DataReader storage = storages.At(i);
        const std::string item = storage.String("Item");
        // Done by hand rather than through CheckRecord because the item's name is needed for the
        // stored entry as well, so it is read once.
        if (!economy.Items.Find(item)) {
            storage.Child("Item").Fail(fmt::format("no item '{}' in data/items.json", item));
        }
        shop.storages.push_back({item, ReadVec3(storage.Array("Position"))});
    }
    const engine::DataReader workers = reader.Object("Workers");
    CheckRecord(workers, "Worker", economy.Workers, "workers.json");
    shop.worker = workers.String("Worker");
    shop.workerStarts = ReadPoints(workers, "Starts");
    const engine::DataReader customers = reader.Object("Customers");
    shop.enterPath = ReadPath(customers, "Enter");
    shop.exitPath = ReadPath(customers, "Exit");
    shop.checkoutPath = ReadPath(customers, "Checkout");
    const engine::DataReader sites = reader.Array("BuildSites");
    for (std::size_t i = 0; i < sites.Size(); ++i) {
        shop.buildSites.push_back(ReadSite(sites.At(i), economy));
    }
    return shop;
}

// Ids are unique over the whole map: shops, sites and shelves share the save's namespace, and
// a site's Next may name a site of another shop.
void CheckIds(const engine::DataReader& reader, const MapLayout& layout) {
    // Walks the JSON and the layout side by side so that an error can point at the exact field.
    // This works because ReadShop and ReadSite add one entry per JSON element in the same order;
    // skipping an element there would shift the indexes here.
    const engine::DataReader shops = reader.Array("Shops");
    std::set<std::string, std::less<>> ids;
    auto add = [&ids](const engine::DataReader& field, const std::string& id) {
        if (!ids.insert(id).second) {
            field.Fail(fmt::format("map element '{}' is listed twice", id));
        }
    };
    for (std::size_t s = 0; s < layout.shops.size(); ++s) {
        add(shops.At(s).Child("Id"), layout.shops[s].id);
        const engine::DataReader sites = shops.At(s).Array("BuildSites");
        for (std::size_t i = 0; i < layout.shops[s].buildSites.size(); ++i) {
            const LayoutBuildSite& site = layout.shops[s].buildSites[i];
            add(sites.At(i).Child("Id"), site.id);
            // Only a shelf brings a second id of its own. It must differ from its site's id too,
            // since both go into the same set.
            if (site.kind == SiteContent::Shelf) {
                add(sites.At(i).Object("Shelf").Child("Id"), site.shelf.id);
            }
        }
    }
    // A second pass, after the ids are known to be unique, so that a target names at most one
    // site. FindSite looks at build sites alone, so a "Next" holding a shop's or shelf's id fails.
    // Cycles and a site naming itself are not checked.
    for (std::size_t s = 0; s < layout.shops.size(); ++s) {
        const engine::DataReader sites = shops.At(s).Array("BuildSites");
        for (std::size_t i = 0; i < layout.shops[s].buildSites.size(); ++i) {
            const std::vector<std::string>& next = layout.shops[s].buildSites[i].next;
            for (std::size_t n = 0; n < next.size(); ++n) {
                if (!layout.FindSite(next[n])) {
                    sites.At(i).Array("Next").At(n).Fail(
                        fmt::format("no build site '{}' in this map", next[n]));
                }
            }
        }
    }
}

}  // namespace

// The layout holds its own strings and vectors, so it stays valid after the file object goes out
// of scope here.
MapLayout MapLayout::Load(const std::filesystem::path& dataRoot, std::string_view name,
                          const EconomyData& economy) {
    const engine::DataFile file =
        engine::DataFile::Open(dataRoot, fmt::format("maps/{}.json", name));
    return Read(file.Reader(), economy);
}

// Works on any reader, which lets a layout come from somewhere other than a map file. The order
// matters in two places: the ground before the scenery, and the shops before CheckIds.
MapLayout MapLayout::Read(const engine::DataReader& reader, const EconomyData& economy) {
    MapLayout layout;
    layout.name = reader.String("Name");
    const engine::DataReader ground = reader.Object("Ground");
    layout.groundMin = ReadVec2(ground.Array("Min"));
    layout.groundMax = ReadVec2(ground.Array("Max"));
    // Equal values fail as well, as the ground would have no area. The y parts hold world Z.
    if (layout.groundMin.x >= layout.groundMax.x || layout.groundMin.y >= layout.groundMax.y) {
        ground.Fail("the ground's Min must lie below its Max on both axes");
    }
    if (auto found = reader.Find("Obstacles")) {
        const engine::DataReader list = reader.Array("Obstacles");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const engine::DataReader box = list.At(i);
            layout.obstacles.push_back(
                {ReadVec3(box.Array("Center")), ReadVec3(box.Array("Size"))});
        }
    }
    ReadScenery(reader, economy, layout);
    const engine::DataReader player = reader.Object("Player");
    layout.playerPosition = ReadVec3(player.Array("Position"));
    layout.carriedItemOffset = player.Float("CarriedItemOffset", layout.carriedItemOffset);

    const engine::DataReader camera = reader.Object("Camera");
    layout.camera.offset = ReadVec3(camera.Array("Offset"));
    if (auto fieldOfView = camera.Find("FieldOfView")) {
        layout.camera.fieldOfView = fieldOfView->AsFloatAbove(0.0f, kMaxFieldOfView);
    }
    layout.camera.followLerpSpeed = camera.Float("FollowLerpSpeed", layout.camera.followLerpSpeed);
    layout.camera.minVisibleWidth = camera.Float("MinVisibleWidth", layout.camera.minVisibleWidth);

    const engine::DataReader spawns = reader.Array("SpawnPoints");
    for (std::size_t i = 0; i < spawns.Size(); ++i) {
        layout.spawnPoints.push_back(ReadVec3(spawns.At(i)));
    }
    const engine::DataReader shops = reader.Array("Shops");
    if (shops.Size() == 0) {
        shops.Fail("a map needs at least one shop, whose cash stack holds the starting cash");
    }
    for (std::size_t i = 0; i < shops.Size(); ++i) {
        layout.shops.push_back(ReadShop(shops.At(i), economy));
    }
    // Needs the complete list of shops, so it can't move into the loop above.
    CheckIds(reader, layout);
    // The two strings come as a pair: once "TestSave" is present, both are read without a
    // fallback.
    if (auto test = reader.Find("TestSave")) {
        const engine::DataReader strings = reader.Object("TestSave");
        layout.testMapSave = strings.String("Map");
        layout.testPlayerSave = strings.String("Player");
    }
    return layout;
}

// Searches shop by shop and returns null when no site has the id. The pointer leads into this
// layout's vectors, so it must not be kept after they change or the layout is gone.
const LayoutBuildSite* MapLayout::FindSite(std::string_view id) const {
    for (const LayoutShop& shop : shops) {
        for (const LayoutBuildSite& site : shop.buildSites) {
            if (site.id == id) {
                return &site;
            }
        }
    }
    return nullptr;
}

// Null when no shop has the id; the pointer has the same limits as the one from FindSite.
const LayoutShop* MapLayout::FindShop(std::string_view id) const {
    for (const LayoutShop& shop : shops) {
        if (shop.id == id) {
            return &shop;
        }
    }
    return nullptr;
}

}  // namespace farmshop
