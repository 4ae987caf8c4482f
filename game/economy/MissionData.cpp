/*
 * Turns one mission record into a MissionData, failing on the offending field. Read takes the kind
 * first, since it decides whether a target is required, which collections the target is looked up
 * in and how large the amount may be. Those collections come in through MissionTargets, so items,
 * shops and builds must be loaded before any mission is read.
 */
#include "game/economy/MissionData.h"

#include <utility>

#include "game/economy/DataLimits.h"
#include "game/economy/EnumNames.h"

namespace farmshop {
namespace {

// The target's reader fails unless it names a record the kind can count.
void CheckTarget(const engine::DataReader& target, MissionKind kind, const std::string& id,
                 const MissionTargets& targets) {
    switch (kind) {
        case MissionKind::Sell:
            if (targets.items.Find(id) == nullptr) {
                target.Fail("names no item of items.json; a Sell mission's target is an item id");
            }
            return;
        case MissionKind::Build:
            if (targets.shops.Find(id) == nullptr && targets.builds.Find(id) == nullptr) {
                target.Fail(
                    "names no shop of shops.json nor build of builds.json; a Build mission's "
                    "target "
                    "is one of their ids");
            }
            return;
        case MissionKind::Hire:
        case MissionKind::Upgrade:
        case MissionKind::CollectCash:
            if (!id.empty() && targets.shops.Find(id) == nullptr) {
                target.Fail("names no shop of shops.json; leave it out to count every shop");
            }
            return;
    }
}

Currencies ReadReward(const engine::DataReader& reward) {
    Currencies currencies;
    // Each amount is optional and counts as 0 when left out, while a negative one is refused. No
    // coin amount is read.
    currencies.Cash = reward.Has("Cash") ? reward.IntIn("Cash", 0, kMaxDataAmount) : 0;
    currencies.PremiumCurrency =
        reward.Has("Premium") ? reward.IntIn("Premium", 0, kMaxDataAmount) : 0;
    currencies.XP = reward.Has("XP") ? reward.IntIn("XP", 0, kMaxDataAmount) : 0;
    return currencies;
}

}  // namespace

MissionData::MissionData(std::string id, MissionKind kind, std::string text, int requiredAmount,
                         std::string target, Currencies reward)
    : _id(std::move(id)),
      _kind(kind),
      _text(std::move(text)),
      _requiredAmount(requiredAmount),
      _target(std::move(target)),
      _reward(reward) {}

MissionData MissionData::Read(const engine::DataReader& reader, const MissionTargets& targets) {
    // The name's position becomes the enum value, so MissionKindNames must keep the order of
    // MissionKind: "Hire" at index 2 gives MissionKind::Hire.
    const auto kind = ReadEnumName<MissionKind>(reader.Child("Kind"), MissionKindNames);
    std::string text = reader.String("Text");
    if (text.empty()) {
        reader.Child("Text").Fail("is empty; the player reads it on the mission's row");
    }
    const bool needsTarget = kind == MissionKind::Sell || kind == MissionKind::Build;
    // The condition groups as (needsTarget || Has): Sell and Build read the field unconditionally,
    // the other kinds only when it is present.
    std::string target = needsTarget || reader.Has("Target") ? reader.String("Target") : "";
    if (needsTarget || !target.empty()) {
        CheckTarget(reader.Child("Target"), kind, target, targets);
    }
    // A site or shop is built once.
    const int required =
        reader.IntIn("RequiredAmount", 1, kind == MissionKind::Build ? 1 : kMaxDataAmount);
    // text and target are moved from here, so checks on them belong above.
    return MissionData(reader.String("Id"), kind, std::move(text), required, std::move(target),
                       ReadReward(reader.Object("Reward")));
}

}  // namespace farmshop
