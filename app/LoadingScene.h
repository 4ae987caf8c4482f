#pragma once
// Builds the loading scene ("1_LoadingScene", build index 0): its composition scope under the
// root's, the loader and the screen with the game's title and the loading bar.
namespace engine {
class LifetimeScope;
class World;
}  // namespace engine

namespace farmshop {

class LoadingScene {
public:
    static constexpr const char* Name = "1_LoadingScene";

    // The root scope must outlive every load of the scene.
    static int Register(engine::World& world, engine::LifetimeScope& root);
};

}  // namespace farmshop
