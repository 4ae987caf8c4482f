#pragma once
// Where the debug tools would be made, with the container so they can be injected. The shipped
// game spawns none.
namespace engine {
class LifetimeScope;
}

namespace farmshop {

class ToolsSpawner {
public:
    explicit ToolsSpawner(engine::LifetimeScope& objectResolver)
        : _objectResolver(objectResolver) {}

    void Initialize() {}

private:
    [[maybe_unused]] engine::LifetimeScope& _objectResolver;
};

}  // namespace farmshop
