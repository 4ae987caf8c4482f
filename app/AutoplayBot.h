#pragma once
// A bot that plays the game scene the way a player does: only through the player's controls. It
// steers the floating joystick with touches on the screen and taps popup buttons through the
// event system; it reads the model (cash, shelves, prices) to choose what to do next, never to
// change it. Call Step before every Tick of the world.
//
//   AutoplayBot bot(world);
//   for (...) { bot.Step(); world.Tick(step); }
//
// Its choices, most urgent first: finish a purchase in an open popup, deliver carried produce
// to a depot whose shelf takes it, pay an affordable build site or shop, collect cash when the
// takings pay for the cheapest build, serve a waiting customer at a desk without cashier,
// restock a low shelf, collect cash, buy an affordable upgrade or hire, top up any shelf. A goal
// has as long as its walk needs; one that runs out of time leaves its target aside for a minute.
// It walks the navigation mesh's shortest path, corner by corner. It draws no random numbers, so
// a run is as repeatable as the world.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {
class Button;
class Joystick;
}  // namespace engine

namespace farmshop {

class GameController;
class Player;
class ShopManager;
class ShopStorage;

class AutoplayBot {
public:
    explicit AutoplayBot(engine::World& world);

    void Step();

private:
    struct Goal {
        std::string name;
        glm::vec3 target{0.0f};
        std::function<bool()> done;
        double deadline = 0.0;
    };
    struct BlockedTarget {
        glm::vec3 target{0.0f};
        double until = 0.0;
    };

    std::optional<Goal> ChooseGoal(GameController& session, Player& player);
    std::optional<Goal> DeliverGoal(GameController& session, Player& player);
    std::optional<Goal> BuildGoal(GameController& session, Player& player);
    std::optional<Goal> DeskGoal(GameController& session);
    std::optional<Goal> RestockGoal(GameController& session, Player& player, float belowFill);
    std::optional<Goal> CashGoal(GameController& session, Player& player);
    std::optional<Goal> UpgradeGoal(GameController& session, Player& player);
    // True while a popup is open: once it has settled, taps the cheapest affordable purchase of
    // an upgrade or hiring popup, else the popup's close button (an open popup takes the touches
    // the joystick would need).
    bool HandlePopup(GameController& session, Player& player);
    void Tap(const engine::Button& button);
    // The game time by which a goal at the target should be done, from the walk there.
    double Deadline(const Player& player, glm::vec3 target) const;
    // True for the target of a goal that ran out of time a short while ago.
    bool Blocked(glm::vec3 target) const;

    void Walk(Player& player, glm::vec3 target);
    void Steer(glm::vec2 worldDirection);
    void Release();
    // The screen's joystick, looked up once: the scene is large and the bot steers every frame.
    const engine::Joystick* FindJoystick();

    engine::World& _world;
    engine::Ref<engine::Joystick> _joystick;
    std::optional<Goal> _goal;
    std::vector<BlockedTarget> _blocked;
    std::vector<glm::vec3> _path;
    std::size_t _corner = 0;
    glm::vec3 _pathTarget{0.0f};
    double _pathTime = -1.0;
    bool _touching = false;
    double _touchBegan = 0.0;
    double _popupSince = -1.0;
    double _deskCooldownUntil = 0.0;
};

}  // namespace farmshop
