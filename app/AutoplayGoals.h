#pragma once
// The bot's judgement: what to do next, read from the model (cash, shelves, prices, popups) the
// way a player reads the screen, never changing it. Each frame Decide answers where to walk,
// which popup button to tap, or to stand; AutoplaySteering carries it out.
//
// Its choices, most urgent first: finish a purchase in an open popup, deliver carried produce
// to a depot whose shelf takes it, pay an affordable build site or shop, collect cash when the
// takings pay for the cheapest build, serve a waiting customer at a desk without cashier,
// restock a low shelf, collect cash, buy an affordable upgrade or hire, top up any shelf. When a
// mission's reward waits it opens the tasks popup from the HUD and claims the finished rows. A goal
// has as long as its walk needs; one that runs out of time leaves its target aside for a minute.
// It draws no random numbers, so a run is as repeatable as the world.
//
// Traps: a decision holds pointers into the scene; use it in the frame it was made.
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {
class Button;
class Time;
}  // namespace engine

namespace farmshop {

class GameController;
class Player;
class PopupManager;
class UITaskButton;

struct AutoplayDecision {
    enum class Kind { Stand, Walk, Tap };
    Kind kind = Kind::Stand;
    glm::vec3 target{0.0f};  // Walk
    bool newGoal = false;    // Walk: chosen in this frame, so the path is planned afresh
    const engine::Button* button = nullptr;  // Tap
};

class AutoplayGoals {
public:
    // Call once per frame, from the bot's Feed.
    AutoplayDecision Decide(GameController& session, Player& player, const engine::Time& time);

private:
    struct Goal {
        glm::vec3 target{0.0f};
        std::function<bool()> done;
        double deadline = 0.0;
    };
    struct BlockedTarget {
        glm::vec3 target{0.0f};
        double until = 0.0;
    };

    // While a popup is open: once it has settled, taps the level-up popup's claim button, the
    // welcome back popup's collect button, the cheapest affordable purchase of an upgrade or hiring
    // popup, else the popup's close button (an open popup takes the touches the joystick would
    // need).
    AutoplayDecision DecideInPopup(GameController& session, const PopupManager& popups,
                                   const Player& player, const engine::Time& time);
    std::optional<Goal> ChooseGoal(GameController& session, Player& player, double now);
    std::optional<Goal> DeliverGoal(GameController& session, Player& player, double now);
    std::optional<Goal> BuildGoal(GameController& session, Player& player, double now);
    std::optional<Goal> DeskGoal(GameController& session, double now);
    std::optional<Goal> RestockGoal(GameController& session, Player& player, float belowFill,
                                    double now);
    std::optional<Goal> CashGoal(GameController& session, Player& player, double now);
    std::optional<Goal> UpgradeGoal(GameController& session, Player& player, double now);
    // The tasks button while a shown mission's reward waits, at most once every few seconds.
    const engine::Button* TasksButton(GameController& session, double now);
    // True for the target of a goal that ran out of time a short while ago.
    bool Blocked(glm::vec3 target) const;

    std::optional<Goal> _goal;
    std::vector<BlockedTarget> _blocked;
    double _popupSince = -1.0;
    double _deskCooldownUntil = 0.0;
    // A window's first frames drop taps: the HUD is left to settle first.
    double _tasksCooldownUntil = 1.0;
    double _tasksTappedAt = -1.0;
    engine::Ref<UITaskButton> _tasksButton;
};

}  // namespace farmshop
