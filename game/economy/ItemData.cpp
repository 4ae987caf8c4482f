/*
 * Builds an item type from given values or from its record in the data file, refusing a price or
 * sprite outside what the game accepts.
 */
#include "game/economy/ItemData.h"

#include <utility>

#include "engine/ui/UiSpriteLoader.h"
#include "game/economy/DataLimits.h"

namespace farmshop {

ItemData::ItemData(std::string id, std::string name, int itemPrice, std::string itemTemplate,
                   std::string sprite, std::string fullRender)
    : _id(std::move(id)),
      _name(std::move(name)),
      _itemTemplate(std::move(itemTemplate)),
      _sprite(std::move(sprite)),
      _fullRender(std::move(fullRender)),
      _itemPrice(itemPrice) {}

ItemData ItemData::Read(const engine::DataReader& reader, const engine::UiSpriteRegistry& sprites) {
    // Prices start at 1, so 0 fails; with two bad fields, which one is named depends on the
    // argument evaluation order.
    return ItemData(reader.String("Id"), reader.String("Name"),
                    reader.IntIn("ItemPrice", 1, kMaxDataAmount), reader.String("ItemTemplate"),
                    engine::ReadSpriteId(reader.Child("Sprite"), sprites),
                    reader.String("FullRender"));
}

}  // namespace farmshop
