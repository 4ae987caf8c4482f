/*
 * Creates registered services on demand, starts the entry points and tears everything down in
 * reverse. Resolving looks up the type here, then in the parents, and Create runs the factory the
 * first time only. Factories may resolve further types, so creation nests and dependencies finish
 * first.
 */
#include "engine/core/LifetimeScope.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Plain new, because the scope's constructor is private and out of make_unique's reach.
LifetimeScope::Builder::Builder(LifetimeScope* parent) : _scope(new LifetimeScope(parent)) {}

std::unique_ptr<LifetimeScope> LifetimeScope::Builder::Build() {
    _scope->StartEntryPoints();
    // The builder gives up its scope here, so it can build only once.
    return std::move(_scope);
}

LifetimeScope::~LifetimeScope() {
    for (auto entry = _created.rbegin(); entry != _created.rend(); ++entry) {
        (*entry)->instance.reset();
    }
}

void LifetimeScope::StartEntryPoints() {
    // Every entry point exists before the first Initialize runs, and every Initialize has been
    // tried before the first PostInitialize.
    std::vector<std::pair<Entry*, void*>> started;
    for (const std::unique_ptr<Entry>& entry : _entries) {
        if (entry->entryPoint) {
            started.emplace_back(entry.get(), Create(*entry));
        }
    }
    for (const auto& [entry, object] : started) {
        Start(*entry, entry->initialize, object);
    }
    for (const auto& [entry, object] : started) {
        Start(*entry, entry->postInitialize, object);
    }
}

// One service that cannot start (its file unwritable, say) does not keep the others from it; it
// stays in the scope, and whoever needs it asks whether it started.
void LifetimeScope::Start(const Entry& entry, const std::function<void(void*)>& hook,
                          void* object) {
    if (!hook) {
        return;
    }
    try {
        hook(object);
    } catch (const std::exception& error) {
        Log::Warning("{} could not start: {}", entry.name, error.what());
    }
}

void* LifetimeScope::Find(std::type_index type) {
    const auto found = _byType.find(type);
    if (found == _byType.end()) {
        return _parent != nullptr ? _parent->Find(type) : nullptr;
    }
    auto [entry, cast] = found->second;
    // The instance is stored under its own type; the cast adjusts the pointer to the requested
    // base. A parent's entry is made with the parent as its scope, so its factory cannot see the
    // child's registrations.
    return cast(Create(*entry));
}

void* LifetimeScope::Create(Entry& entry) {
    if (entry.instance) {
        return entry.instance.get();
    }
    if (entry.creating) {
        throw std::logic_error(std::string(entry.name) +
                               " needs itself to be made: break the cycle in its registrations");
    }
    entry.creating = true;
    std::shared_ptr<void> made = entry.make(*this);
    entry.creating = false;
    if (!made) {
        throw std::logic_error("The factory of " + std::string(entry.name) + " made nothing");
    }
    entry.instance = std::move(made);
    // Recorded after the factory returns: if A resolves B, the list reads B, A, and the destructor
    // releases A first.
    _created.push_back(&entry);
    _creationOrder.push_back(entry.name);
    return entry.instance.get();
}

GameObject& LifetimeScope::Instantiate(World& world, const Prefab& prefab, Transform* parent) {
    GameObject& object = world.Instantiate(prefab, parent);
    InjectGameObject(object);
    return object;
}

void LifetimeScope::InjectGameObject(GameObject& object) {
    // The true takes in inactive objects and disabled components as well.
    for (Injectable* injectable : object.GetComponentsInChildren<Injectable>(true)) {
        injectable->Inject(*this);
    }
}

}  // namespace engine
