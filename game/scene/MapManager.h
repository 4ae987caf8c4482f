#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace farmshop {

class CashStack;
class ShopManager;

// Holds the scene's shops and the starting cash stack: hands the starting cash to a new game and
// unlocks each shop when the player reaches exactly its unlock level.
class MapManager : public engine::Component {
public:
    void Configure(engine::Ref<CashStack> cashStack, std::vector<engine::Ref<ShopManager>> shops) {
        _cashStack = cashStack;
        _shops = std::move(shops);
    }

    CashStack* GetCashStack() const { return _cashStack.Get(); }
    const std::vector<engine::Ref<ShopManager>>& Shops() const { return _shops; }
    ShopManager* GetCurrentShop() const { return _shops.empty() ? nullptr : _shops.front().Get(); }

    void Init(bool firstStart);

protected:
    void OnDestroy() override;

private:
    void CheckRequierment(int newLevel, int oldLevel);

    engine::Ref<CashStack> _cashStack;
    std::vector<engine::Ref<ShopManager>> _shops;
    bool _subscribed = false;
};

}  // namespace farmshop
