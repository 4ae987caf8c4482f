/*
 * Chooses the places and kinds of a shop's props from its layout alone. WalkedSegments turns
 * paths, spots, sites and worker runs into flat segments with a reach, then ShopProps goes through
 * a fixed list of edge places in order and keeps those that IsClear finds far enough from every
 * segment. The kinds come from a table looked up by the first storage's item. No state is kept and
 * nothing is random, so the same layout and floor give the same props.
 */
#include "game/world/ShopProps.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/world/MapLayout.h"
#include "game/world/ShopBuilder.h"

namespace farmshop {
namespace {

constexpr float kPathReach = 0.5f;  // half a person's width
constexpr float kEdgeInset = 1.0f;  // from the floor's edge, clear of its side fences

struct ShopPropSet {
    std::string_view item;
    // One short of the maximum, as the chalkboard takes the first place. If MaxPropsPerShop grows,
    // rows left as they are fill the new slots with the enum's first value, which is Chalkboard.
    std::array<PropKind, MaxPropsPerShop - 1> props;
};

// By the shop's first produce; the chalkboard with the day's prices comes first in every shop.
constexpr std::array<ShopPropSet, 7> kPropSets = {{
    {"wheat", {PropKind::Sack, PropKind::Crate, PropKind::Sack}},
    {"bread", {PropKind::Basket, PropKind::Sack, PropKind::Barrel}},
    {"eggs", {PropKind::Basket, PropKind::HayBale, PropKind::Basket}},
    {"pumpkins", {PropKind::Crate, PropKind::HayBale, PropKind::Crate}},
    {"hay", {PropKind::HayBale, PropKind::Barrel, PropKind::HayBale}},
    {"milk", {PropKind::Barrel, PropKind::Crate, PropKind::Barrel}},
    {"", {PropKind::Crate, PropKind::Barrel, PropKind::Sack}},
}};

const ShopPropSet& PropSetFor(const LayoutShop& layout) {
    const std::string_view item =
        layout.storages.empty() ? std::string_view() : layout.storages.front().item;
    const auto found = std::find_if(kPropSets.begin(), kPropSets.end(),
                                    [item](const ShopPropSet& set) { return set.item == item; });
    // An item without a row of its own gets the last row, so the general set has to stay at the
    // end of the table.
    return found != kPropSets.end() ? *found : kPropSets.back();
}

// The result's y holds the world's z; height plays no part in the distances.
glm::vec2 Ground(glm::vec3 point) {
    return {point.x, point.z};
}

void AddPath(std::vector<WalkedSegment>& segments, const std::vector<glm::vec3>& path) {
    // Starts at the second point, so an empty or one-point path adds nothing.
    for (std::size_t i = 1; i < path.size(); ++i) {
        segments.push_back({Ground(path[i - 1]), Ground(path[i]), kPathReach});
    }
}

void AddSpot(std::vector<WalkedSegment>& segments, glm::vec3 spot) {
    segments.push_back({Ground(spot), Ground(spot), SpotPadSize * 0.5f});
}

// Places on the floor's edge as shares of its half size: back corners first (out of the street's
// way), then the sides and last the front, where the customers come in.
constexpr std::array<glm::vec2, 12> kEdgePlaces = {{
    {-1.0f, 1.0f},
    {1.0f, 1.0f},
    {-1.0f, 0.5f},
    {1.0f, 0.5f},
    {-1.0f, 0.0f},
    {1.0f, 0.0f},
    {-0.5f, 1.0f},
    {0.5f, 1.0f},
    {-1.0f, -0.5f},
    {1.0f, -0.5f},
    {-1.0f, -1.0f},
    {1.0f, -1.0f},
}};

bool IsClear(glm::vec2 place, const std::vector<WalkedSegment>& walked) {
    return std::all_of(walked.begin(), walked.end(), [place](const WalkedSegment& segment) {
        // Measured from the prop's centre: beside a path it must be at least 0.5 + 1.5 = 2 m from
        // the line.
        return DistanceToSegment(place, segment) >= segment.reach + PropClearance;
    });
}

}  // namespace

float DistanceToSegment(glm::vec2 point, const WalkedSegment& segment) {
    const glm::vec2 along = segment.to - segment.from;
    // This is the squared length, which turns the dot product below into a share of the segment.
    // Point (6, 0) against (0, 0) to (4, 0) gives 24 / 16 = 1.5, clamped to 1, so the distance is
    // 2, to the end point. A spot has length 0 and skips the division.
    const float length = glm::dot(along, along);
    const float t = length > 0.0f
                        ? std::clamp(glm::dot(point - segment.from, along) / length, 0.0f, 1.0f)
                        : 0.0f;
    return glm::distance(point, segment.from + along * t);
}

std::vector<WalkedSegment> WalkedSegments(const LayoutShop& layout) {
    std::vector<WalkedSegment> segments;
    AddPath(segments, layout.enterPath);
    AddPath(segments, layout.exitPath);
    AddPath(segments, layout.checkoutPath);
    AddSpot(segments, layout.buildSpot);
    AddSpot(segments, layout.cashStack.position);
    AddSpot(segments, layout.frontDesk);
    std::vector<glm::vec3> depots;
    for (const LayoutBuildSite& site : layout.buildSites) {
        AddPath(segments, site.shelf.toShelf);
        AddSpot(segments, SiteSpotPosition(site));
        const glm::vec2 half{site.size.x * 0.5f, site.size.z * 0.5f};
        // The footprint counts as a circle through its corners, which covers it at any turn: 3 by
        // 4 m gives a reach of 2.5.
        segments.push_back({Ground(site.position), Ground(site.position), glm::length(half)});
        if (site.kind == SiteContent::Shelf) {
            depots.push_back(SiteSpotPosition(site));
        }
    }
    // Workers carry from every storage to every shelf, and start from their places.
    for (const LayoutStorage& storage : layout.storages) {
        AddSpot(segments, storage.position);
        for (const glm::vec3 depot : depots) {
            AddPath(segments, {storage.position, depot});
        }
        for (const glm::vec3 start : layout.workerStarts) {
            AddPath(segments, {start, storage.position});
        }
    }
    return segments;
}

std::vector<ShopProp> ShopProps(const LayoutShop& layout, glm::vec3 floor) {
    const std::vector<WalkedSegment> walked = WalkedSegments(layout);
    const ShopPropSet& set = PropSetFor(layout);
    const glm::vec2 half = glm::vec2(floor.x, floor.z) * 0.5f - kEdgeInset;
    std::vector<ShopProp> props;
    for (const glm::vec2 share : kEdgePlaces) {
        if (props.size() == MaxPropsPerShop) {
            break;
        }
        // A 10 by 8 floor gives half = (4, 3), so the share {1, 1} lands 4 and 3 m from the shop's
        // position, with a yaw of 28 + 33 = 61 degrees.
        const glm::vec2 place = share * half;
        const glm::vec3 position = layout.position + glm::vec3(place.x, 0.0f, place.y);
        if (!IsClear(Ground(position), walked)) {
            continue;
        }
        // The break above keeps the size below 4 here, so the index stays within 0 to 2.
        const PropKind kind = props.empty() ? PropKind::Chalkboard : set.props[props.size() - 1];
        // Turned a little by place, so two crates of a shop do not stand as twins.
        const float yaw = place.x * 7.0f + place.y * 11.0f;
        props.push_back({kind, position, kind == PropKind::Chalkboard ? 0.0f : yaw});
    }
    return props;
}

}  // namespace farmshop
