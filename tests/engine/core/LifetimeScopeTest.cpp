/*
 * Checks how a scope makes, shares, starts and destroys the services registered with its builder.
 * Factories receive the scope and may resolve their own dependencies from it, and services write
 * their start hooks and destruction to a log held by the test. Build creates and starts the entry
 * points, while other registrations wait for their first Resolve. The last test carries this over
 * to prefabs, whose components receive the scope through Inject.
 */
#include "engine/core/LifetimeScope.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string Greet() const = 0;
};

// Records its start hooks and its destruction in a shared log.
class Service : public Greeter {
public:
    Service(Log& log, std::string name) : _log(log), _name(std::move(name)) {}
    ~Service() override { _log.push_back("~" + _name); }
    void Initialize() { _log.push_back("Initialize " + _name); }
    void PostInitialize() { _log.push_back("PostInitialize " + _name); }
    std::string Greet() const override { return "hello from " + _name; }

private:
    // The destructor writes here, so the log must outlive the service; the tests declare it before
    // the scope.
    Log& _log;
    std::string _name;
};

struct First : Service {
    explicit First(Log& log) : Service(log, "First") {}
};
struct Second : Service {
    Second(Log& log, First& made) : Service(log, "Second"), first(made) {}
    // Borrowed from the scope, which must keep First alive for as long as Second uses it.
    First& first;
};
struct Lazy : Service {
    explicit Lazy(Log& log) : Service(log, "Lazy") {}
};

TEST(LifetimeScope, StartsEntryPointsInRegistrationOrderThenDestroysInReverse) {
    Log log;
    {
        LifetimeScope::Builder builder;
        // Registered first but made last, which lets the test tell creation order from
        // registration order.
        builder.Register<Lazy>([&](LifetimeScope&) { return std::make_shared<Lazy>(log); });
        builder.RegisterEntryPoint<First>(
            [&](LifetimeScope&) { return std::make_shared<First>(log); });
        builder.RegisterEntryPoint<Second>([&](LifetimeScope& scope) {
            // Resolving inside the factory hands over the scope's one First, as the address
            // comparison below confirms.
            return std::make_shared<Second>(log, scope.Resolve<First>());
        });
        std::unique_ptr<LifetimeScope> scope = builder.Build();
        // Every Initialize comes before the first PostInitialize, so a service can rely on the
        // others being initialized by then. Lazy is absent because Build does not make it.
        EXPECT_EQ(log, (Log{"Initialize First", "Initialize Second", "PostInitialize First",
                            "PostInitialize Second"}));
        EXPECT_EQ(&scope->Resolve<Second>().first, &scope->Resolve<First>());
        scope->Resolve<Lazy>();  // made on first use, never started as an entry point
        EXPECT_EQ(scope->CreationOrder().back(), TypeName<Lazy>());
        log.clear();
    }
    // The reverse of creation, First, Second, Lazy: a service goes before those it was built from.
    EXPECT_EQ(log, (Log{"~Lazy", "~Second", "~First"}));
}

TEST(LifetimeScope, FindsARegistrationByItsInterfaceAndThroughAChildScope) {
    Log log;
    LifetimeScope::Builder rootBuilder;
    rootBuilder.Register<First>([&](LifetimeScope&) { return std::make_shared<First>(log); })
        .As<Greeter>();
    std::unique_ptr<LifetimeScope> root = rootBuilder.Build();
    // Takes a plain pointer to the parent. `root` is declared earlier and so outlives `child`.
    LifetimeScope::Builder childBuilder(root.get());
    std::unique_ptr<LifetimeScope> child = childBuilder.Build();

    EXPECT_EQ(child->Resolve<Greeter>().Greet(), "hello from First");
    EXPECT_EQ(&child->Resolve<First>(), &root->Resolve<First>());
    // TryResolve answers a missing registration with null, where Resolve throws.
    EXPECT_EQ(child->TryResolve<Lazy>(), nullptr);
}

TEST(LifetimeScope, AnInstanceIsHandedOutButNotOwned) {
    Log log;
    First first(log);
    {
        LifetimeScope::Builder builder;
        builder.RegisterInstance(first);
        // The scope is a temporary that dies at the end of this statement. Had it owned `first`, a
        // "~First" entry would be in the log afterwards.
        EXPECT_EQ(&builder.Build()->Resolve<First>(), &first);
    }
    EXPECT_TRUE(log.empty());
}

TEST(LifetimeScope, MissingAndCircularRegistrationsSayWhatToFix) {
    LifetimeScope::Builder builder;
    // The factory asks for the type it is making. The inner Resolve throws, so the return is not
    // reached; the explicit return type is there because nullptr alone would not give a
    // shared_ptr.
    builder.Register<Lazy>([](LifetimeScope& scope) -> std::shared_ptr<Lazy> {
        scope.Resolve<Lazy>();
        return nullptr;
    });
    std::unique_ptr<LifetimeScope> scope = builder.Build();
    // Caught by hand because the message matters too: it must name the type and say where it was
    // looked for.
    try {
        scope->Resolve<First>();
        ADD_FAILURE() << "resolved an unregistered type";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("First in this scope"), std::string::npos)
            << error.what();
    }
    EXPECT_THROW(scope->Resolve<Lazy>(), std::logic_error);
}

class Wants : public Component, public Injectable {
public:
    void Inject(LifetimeScope& scope) override { greeter = &scope.Resolve<Greeter>(); }
    // Points into the scope, which owns the greeter and must outlive its use.
    Greeter* greeter = nullptr;
};

TEST(LifetimeScope, InstantiateInjectsEveryInjectableComponentOfThePrefab) {
    World world;
    Log log;
    LifetimeScope::Builder builder;
    builder.Register<First>([&](LifetimeScope&) { return std::make_shared<First>(log); })
        .As<Greeter>();
    std::unique_ptr<LifetimeScope> scope = builder.Build();
    const Prefab prefab("Screen", [](GameObject& root) {
        root.AddComponent<Wants>();
        root.GetWorld().CreateGameObject("Child", &root.GetTransform()).AddComponent<Wants>();
    });
    GameObject& made = scope->Instantiate(world, prefab);
    for (Wants* wants : made.GetComponentsInChildren<Wants>(true)) {
        ASSERT_NE(wants->greeter, nullptr);
        EXPECT_EQ(wants->greeter->Greet(), "hello from First");
    }
    // The loop above would also pass on an empty list, so the count makes sure that both root and
    // child were visited.
    EXPECT_EQ(made.GetComponentsInChildren<Wants>(true).size(), 2u);
}

}  // namespace
}  // namespace engine
