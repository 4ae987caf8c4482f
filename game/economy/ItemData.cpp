#include "game/economy/ItemData.h"

#include <utility>

namespace farmshop {

ItemData::ItemData(std::string id, std::string name, int itemPrice, std::string itemTemplate,
                   std::string sprite, std::string fullRender)
    : _id(std::move(id)),
      _name(std::move(name)),
      _itemTemplate(std::move(itemTemplate)),
      _sprite(std::move(sprite)),
      _fullRender(std::move(fullRender)),
      _itemPrice(itemPrice) {}

ItemData ItemData::Read(const engine::DataReader& reader) {
    return ItemData(reader.String("Id"), reader.String("Name"), reader.Int("ItemPrice"),
                    reader.String("ItemTemplate"), reader.String("Sprite"),
                    reader.String("FullRender"));
}

}  // namespace farmshop
