#pragma once
// The developer's cheats over the running session, as console commands: AddCash, AddGems, AddXP,
// SetLevel, BuildEverything, SkipTutorial and TimeJump (through the time service's AddHours).
// A debug run adds its object to the game scene, whose scope injects it; it registers its
// commands then and takes them back when the scene goes.
//
//   context.debugTools.push_back(DebugCheats::Template());
//
// Each cheat works on the session of the moment and says in the log what it did, or why not.
#include "engine/core/Component.h"
#include "engine/core/LifetimeScope.h"
#include "engine/core/Scene.h"
#include "services/core/ICommandHandlers.h"

namespace farmshop {

class DebugCheats : public engine::Component, public engine::Injectable {
public:
    static engine::Prefab Template();

    void Inject(engine::LifetimeScope& scope) override;
    // Here rather than in OnDestroy, as the input blocker does: an object destroyed unawakened
    // hears of no OnDestroy.
    ~DebugCheats() override;

    void AddCash(int amount);
    void AddGems(int amount);
    void AddXP(int amount);
    // Raises the level one level-up at a time, each with its effects; never lowers it.
    void SetLevel(int level);
    // Opens and builds every shop and build site at once, without celebrations.
    void BuildEverything();
    void SkipTutorial();
    void TimeJump(int hours);

private:
    void Register();
    // Registers with this object as its owner, read through a weak handle.
    void Add(CommandHandler handler);

    ICommandHandlers* _commandHandlers = nullptr;
};

}  // namespace farmshop
