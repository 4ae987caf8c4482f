#pragma once
// LifetimeScope: a small dependency-injection container. A scope owns one shared instance of each
// type registered with it and hands it out by type; a child scope asks its parent for what it
// does not register itself.
//
//   LifetimeScope::Builder root;
//   root.RegisterInstance<PreferenceStore>(store);                          // not owned
//   root.Register<DataService>([](LifetimeScope&) { return std::make_shared<DataService>(...); });
//   root.RegisterEntryPoint<TimeService>([](LifetimeScope& scope) {
//       return std::make_shared<TimeService>(scope.Resolve<DataService>(),
//                                            scope.Resolve<ICommandHandlers>());
//   });
//   root.RegisterEntryPoint<DummyCommandHandlers>(...).As<ICommandHandlers>();
//   std::unique_ptr<LifetimeScope> scope = root.Build();
//   // every entry point's Initialize(), in registration order, then every PostInitialize()
//
// A registration is made under its own type; As<I>() adds an interface it can also be found by.
// Factories receive the scope being built, so constructor injection is a Resolve per argument.
// Registered types are created when first resolved, entry points when the scope is built; they
// are destroyed in the reverse order of their creation when the scope dies. Instantiate builds
// a prefab and hands the scope to every Injectable component of the new objects.
//
// An entry point whose Initialize or PostInitialize throws is logged as a warning and stays in
// the scope unstarted; the others start.
//
// Traps: Resolve of a type nobody registered throws std::logic_error naming it, as does a
// factory that resolves its own type; the scope must outlive everything it handed out by
// reference; not synchronised (the main thread only).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class GameObject;
class Transform;
class World;

// The readable name of a type, for messages and the creation log ("farmshop::TimeService").
template <class T>
constexpr std::string_view TypeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    const std::size_t start = name.find("T = ") + 4;
    name.remove_prefix(start);
    return name.substr(0, name.find_first_of(";]"));
}

class LifetimeScope;

// A component that takes its services from the scope that instantiates it.
class Injectable {
public:
    virtual void Inject(LifetimeScope& scope) = 0;

protected:
    ~Injectable() = default;
};

class LifetimeScope {
private:
    struct Entry;

public:
    template <class T>
    using Factory = std::function<std::shared_ptr<T>(LifetimeScope&)>;

    template <class T>
    class Registration {
    public:
        // Lets the registration be resolved as the interface I as well.
        template <class I>
        Registration& As() {
            static_assert(std::is_base_of_v<I, T>, "a registration is found only by its bases");
            _scope._byType[typeid(I)] = {_entry, [](void* object) -> void* {
                                             return static_cast<I*>(static_cast<T*>(object));
                                         }};
            return *this;
        }

    private:
        friend class LifetimeScope;
        Registration(LifetimeScope& scope, Entry* entry) : _scope(scope), _entry(entry) {}
        LifetimeScope& _scope;
        Entry* _entry;
    };

    class Builder {
    public:
        explicit Builder(LifetimeScope* parent = nullptr);

        template <class T>
        Registration<T> Register(Factory<T> make) {
            return _scope->Add<T>(std::move(make), false);
        }
        template <class T>
        Registration<T> RegisterEntryPoint(Factory<T> make) {
            return _scope->Add<T>(std::move(make), true);
        }
        // An instance someone else owns and keeps alive longer than the scope.
        template <class T>
        Registration<T> RegisterInstance(T& instance) {
            return _scope->Add<T>(
                [&instance](LifetimeScope&) { return std::shared_ptr<T>(&instance, [](T*) {}); },
                false);
        }
        // An instance made while the scope is configured; the scope shares its ownership.
        template <class T>
        Registration<T> RegisterInstance(std::shared_ptr<T> instance) {
            Registration<T> registration =
                _scope->Add<T>([instance](LifetimeScope&) { return instance; }, false);
            _scope->Resolve<T>();
            return registration;
        }
        // Creates the entry points and starts them: Initialize() of each in registration order,
        // then PostInitialize() of each.
        std::unique_ptr<LifetimeScope> Build();

    private:
        std::unique_ptr<LifetimeScope> _scope;
    };

    ~LifetimeScope();
    LifetimeScope(const LifetimeScope&) = delete;
    LifetimeScope& operator=(const LifetimeScope&) = delete;

    template <class T>
    T& Resolve() {
        if (T* found = TryResolve<T>()) {
            return *found;
        }
        throw std::logic_error("Nothing is registered as " + std::string(TypeName<T>()) +
                               " in this scope or above it: register it in the composition root");
    }
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(Find(typeid(T)));
    }

    // Builds the prefab and injects this scope into its Injectable components.
    GameObject& Instantiate(World& world, const Prefab& prefab, Transform* parent = nullptr);
    // Hands this scope to every Injectable component of the object and its children.
    void InjectGameObject(GameObject& object);

    // The registered types in the order their instances were made, for checks of start order.
    const std::vector<std::string_view>& CreationOrder() const { return _creationOrder; }

private:
    using Cast = void* (*)(void*);
    struct Entry {
        std::string_view name;
        std::function<std::shared_ptr<void>(LifetimeScope&)> make;
        std::shared_ptr<void> instance;  // held as its own type, cast on the way out
        std::function<void(void*)> initialize;
        std::function<void(void*)> postInitialize;
        bool entryPoint = false;
        bool creating = false;
    };

    explicit LifetimeScope(LifetimeScope* parent) : _parent(parent) {}

    template <class T>
    Registration<T> Add(Factory<T> make, bool entryPoint);
    void* Find(std::type_index type);
    void* Create(Entry& entry);
    void StartEntryPoints();
    static void Start(const Entry& entry, const std::function<void(void*)>& hook, void* object);

    LifetimeScope* _parent;
    std::vector<std::unique_ptr<Entry>> _entries;  // registration order
    std::unordered_map<std::type_index, std::pair<Entry*, Cast>> _byType;
    std::vector<Entry*> _created;  // creation order, for destruction in reverse
    std::vector<std::string_view> _creationOrder;
};

template <class T>
LifetimeScope::Registration<T> LifetimeScope::Add(Factory<T> make, bool entryPoint) {
    auto entry = std::make_unique<Entry>();
    entry->name = TypeName<T>();
    entry->make = [make = std::move(make)](LifetimeScope& scope) -> std::shared_ptr<void> {
        return make(scope);
    };
    entry->entryPoint = entryPoint;
    if constexpr (requires(T & object) { object.Initialize(); }) {
        entry->initialize = [](void* object) { static_cast<T*>(object)->Initialize(); };
    }
    if constexpr (requires(T & object) { object.PostInitialize(); }) {
        entry->postInitialize = [](void* object) { static_cast<T*>(object)->PostInitialize(); };
    }
    Entry* raw = entry.get();
    _byType[typeid(T)] = {raw, [](void* object) { return object; }};
    _entries.push_back(std::move(entry));
    return Registration<T>(*this, raw);
}

}  // namespace engine
