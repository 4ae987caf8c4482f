#pragma once
// Counts the sales of one run for the report: every item sold at any shop's front desk, the
// customers served, and the game seconds of the first sale, of every level-up and of the
// tutorial's last step; besides, the popups opened by popup class and the premium currency
// earned. Watch the scene once it is loaded; the tally must outlive the world's shops, player and
// popups.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace farmshop {

class Customer;

class SessionTally {
public:
    // Subscribes to the sales of every shop in the world.
    void Watch(engine::World& world);

    int ItemsSold() const { return _itemsSold; }
    int CustomersServed() const { return _customersServed; }
    std::optional<double> FirstSaleSeconds() const { return _firstSaleSeconds; }
    const std::vector<double>& LevelUpSeconds() const { return _levelUpSeconds; }
    // Popup class name -> how many times the popup manager opened one.
    const std::map<std::string, int>& PopupsOpened() const { return _popupsOpened; }
    // The sum of the premium currency's rises; spending takes nothing off.
    long long GemsEarned() const { return _gemsEarned; }
    // Empty unless the tutorial was finished in this run.
    std::optional<double> TutorialCompletedSeconds() const { return _tutorialCompletedSeconds; }

private:
    int _itemsSold = 0;
    int _customersServed = 0;
    // A desk sells a customer's whole basket in one frame, so a sale of another frame or to
    // another customer starts a new basket.
    const Customer* _lastCustomer = nullptr;
    long long _lastFrame = -1;
    std::optional<double> _firstSaleSeconds;
    std::vector<double> _levelUpSeconds;
    std::map<std::string, int> _popupsOpened;
    long long _gemsEarned = 0;
    std::optional<double> _tutorialCompletedSeconds;
};

}  // namespace farmshop
