/*
 * Offers debug cheats as typed commands that act on the running game. Injection registers them
 * with the command registry when the container has one, and the destructor takes them out again
 * under the same owner. The cheats that touch the session look it up on each run instead of
 * keeping it, so they can be registered before a session exists and only log a message when there
 * is none.
 */
#include "debug/DebugCheats.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/economy/PlayerStats.h"
#include "game/scene/GameController.h"
#include "game/scene/MapManager.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/BuildSiphon.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"
#include "services/core/ICommandHandlers.h"
#include "services/core/MakeCommand.h"

namespace farmshop {
namespace {

// The running session's wallet, or null (said in the log) between sessions.
PlayerStats* SessionStats() {
    const GameController* session = GameController::TryInstance();
    Player* player = session != nullptr ? session->GetPlayer() : nullptr;
    if (player == nullptr) {
        engine::Log::Warning("No game session is running");
        return nullptr;
    }
    return &player->Stats();
}

}  // namespace

engine::Prefab DebugCheats::Template() {
    return {"Debug Cheats", [](engine::GameObject& object) { object.AddComponent<DebugCheats>(); }};
}

void DebugCheats::Inject(engine::LifetimeScope& scope) {
    _commandHandlers = scope.TryResolve<ICommandHandlers>();
    if (_commandHandlers != nullptr) {
        Register();
    }
}

DebugCheats::~DebugCheats() {
    // The registered callbacks hold a bare this, so they must not outlive the component.
    if (_commandHandlers != nullptr) {
        _commandHandlers->UnregisterCommandHandlers(this);
    }
}

void DebugCheats::Register() {
    struct AmountCommand {
        const char* name;
        const char* description;
        const char* parameter;
        void (DebugCheats::*run)(int);
    };
    static constexpr AmountCommand kAmountCommands[] = {
        {"AddCash", "Adds cash to the wallet", "amount", &DebugCheats::AddCash},
        {"AddGems", "Adds gems to the wallet", "amount", &DebugCheats::AddGems},
        {"AddXP", "Adds experience, levelling up as it would", "amount", &DebugCheats::AddXP},
        {"SetLevel", "Levels up to the given level", "level", &DebugCheats::SetLevel},
        {"TimeJump", "Moves the time service's clock on by hours", "hours", &DebugCheats::TimeJump},
    };
    // A new cheat with a number needs only a table row and a member taking an int. The member
    // pointer is copied out of the row, and the callback applies it to this instance.
    for (const AmountCommand& command : kAmountCommands) {
        Add(MakeCommand(
            this, command.name, command.description, {command.parameter},
            std::function<void(int)>([this, run = command.run](int n) { (this->*run)(n); })));
    }
    struct PlainCommand {
        const char* name;
        const char* description;
        void (DebugCheats::*run)();
    };
    static constexpr PlainCommand kPlainCommands[] = {
        {"BuildEverything", "Opens and builds every shop and build site",
         &DebugCheats::BuildEverything},
        {"SkipTutorial", "Finishes the first-time tutorial", &DebugCheats::SkipTutorial},
    };
    for (const PlainCommand& command : kPlainCommands) {
        Add(MakeCommand(this, command.name, command.description, {},
                        std::function<void()>([this, run = command.run] { (this->*run)(); })));
    }
}

void DebugCheats::Add(CommandHandler handler) {
    handler.Type = "DebugCheats";
    // Holds a Ref rather than this, so the registry can still ask once the component is gone.
    handler.OwnerExists = [self = engine::Ref<DebugCheats>(*this)] {
        return self.Get() != nullptr;
    };
    _commandHandlers->RegisterCommandHandler(std::move(handler));
}

void DebugCheats::AddCash(int amount) {
    if (PlayerStats* stats = SessionStats()) {
        stats->AddCash(amount);
        engine::Log::Info("Cash is now {}", stats->Cash());
    }
}

void DebugCheats::AddGems(int amount) {
    if (PlayerStats* stats = SessionStats()) {
        stats->AddPremiumCurrency(amount);
        engine::Log::Info("Gems are now {}", stats->PremiumCurrency());
    }
}

void DebugCheats::AddXP(int amount) {
    if (PlayerStats* stats = SessionStats()) {
        stats->AddXP(amount);
        engine::Log::Info("{} XP on its way", amount);
    }
}

void DebugCheats::SetLevel(int level) {
    PlayerStats* stats = SessionStats();
    if (stats == nullptr) {
        return;
    }
    const std::vector<int>& required = GameController::Instance().GetBalance()->LevelUpXPRequiered;
    // Entry n - 1 is the XP from level n to n + 1, so 3 entries make 4 the highest level.
    const int top = static_cast<int>(required.size()) + 1;
    // The upper bound also keeps required[from - 1] below inside the vector: from ends at level -
    // 1, which is at most the number of entries.
    if (level <= stats->Level() || level > top) {
        engine::Log::Warning("SetLevel takes a level above the current {} and at most {}",
                             stats->Level(), top);
        return;
    }
    // One gain per level, all ending in the same frame: each ends in its own level-up check.
    for (int from = stats->Level(); from < level; ++from) {
        // XP already held counts towards the first step alone. From level 2 with 30 XP to level 4,
        // with requirements 50, 100 and 200, the gains are 100 - 30 = 70 and then 200. The floor
        // of 1 keeps a gain for a level whose XP is already held, so that its check still happens.
        const int gain = required[from - 1] - (from == stats->Level() ? stats->XP() : 0);
        stats->AddXP(std::max(gain, 1));
    }
    engine::Log::Info("Levelling up to {}", level);
}

void DebugCheats::BuildEverything() {
    const GameController* session = GameController::TryInstance();
    MapManager* map = session != nullptr ? session->GetMapManager() : nullptr;
    if (map == nullptr) {
        engine::Log::Warning("No game session is running");
        return;
    }
    int built = 0;
    // A shop that already stands is still searched for unbuilt sites: with two of them it adds 2
    // to the count. Each shop is unlocked and, if need be, built before its sites.
    for (const engine::Ref<ShopManager>& ref : map->Shops()) {
        ShopManager& shop = *ref;
        shop.Unlock();
        if (!shop.Built()) {
            shop.Build(true);
            ++built;
        }
        for (const engine::Ref<BuildSiphon>& site : shop.Siphons()) {
            site->UnlockThis();
            if (!site->Built()) {
                site->Build(true);
                ++built;
            }
        }
    }
    engine::Log::Info("Built {} shops and sites", built);
}

void DebugCheats::SkipTutorial() {
    const GameController* session = GameController::TryInstance();
    TutorialController* tutorial = session != nullptr ? session->GetTutorialController() : nullptr;
    if (tutorial == nullptr || tutorial->Finished()) {
        engine::Log::Info("No tutorial is running");
        return;
    }
    // Walks through the remaining steps by the tutorial's own completion; the loop relies on these
    // calls leading to Finished().
    while (!tutorial->Finished()) {
        tutorial->CompleteTutorialStep();
    }
    engine::Log::Info("Tutorial finished");
}

void DebugCheats::TimeJump(int hours) {
    // Passes the work to the registry's AddHours by name, 5 becoming "AddHours 5", so no time
    // service is needed here. The registry pointer is set, since this cheat is registered only
    // when there is one.
    _commandHandlers->HandleCommand("AddHours " + std::to_string(hours));
}

}  // namespace farmshop
