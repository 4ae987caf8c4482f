#pragma once
// One item type (a product): its id, shown name, price and art. Read-only designer data from
// data/items.json.
//
//   ItemData wheat("wheat", "Wheat", 5);          // art ids may stay empty in tests
//   int paid = wheat.ItemPrice();
#include <string>

#include "engine/storage/DataReader.h"
#include "engine/ui/UiSpriteRegistry.h"
#include "game/economy/IRegisterable.h"

namespace farmshop {

class ItemData : public IRegisterable {
public:
    ItemData(std::string id, std::string name, int itemPrice, std::string itemTemplate = {},
             std::string sprite = {}, std::string fullRender = {});
    // One entry of data/items.json, whose Sprite must name one of `sprites`; throws
    // DataFileError naming the field.
    static ItemData Read(const engine::DataReader& reader, const engine::UiSpriteRegistry& sprites);

    const std::string& Id() const override { return _id; }
    // The product as shown to the player and as stalls are named: "Stall (Wheat)".
    const std::string& Name() const { return _name; }
    // Art ids: the template copied for every item of this type, its icon and its large render.
    const std::string& ItemTemplate() const { return _itemTemplate; }
    const std::string& Sprite() const { return _sprite; }
    const std::string& FullRender() const { return _fullRender; }
    // Cash a customer pays per item, before the shop's earnings bonus.
    int ItemPrice() const { return _itemPrice; }

private:
    std::string _id;
    std::string _name;
    std::string _itemTemplate;
    std::string _sprite;
    std::string _fullRender;
    int _itemPrice = 0;
};

}  // namespace farmshop
