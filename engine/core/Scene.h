#pragma once
// Scene: a named, loaded set of root objects, and the definition that builds one.
//
// The world knows scenes by name and by build index (their order of registration). Loading a
// scene runs its builder, which creates the scene's objects; every object created during the
// build is awakened after the builder returns, so Awake sees all of its scene. Objects created
// at other times go into the active scene (the last one loaded) unless a parent says otherwise.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    const std::vector<GameObject*>& RootObjects() const { return _roots; }

private:
    friend class World;
    friend class Transform;
    std::string _name;
    int _buildIndex;
    std::vector<GameObject*> _roots;
};

struct SceneDefinition {
    std::string name;
    std::function<void(World&, Scene&)> build;
    // Work the scene needs done before it is built (reading its data, say). An asynchronous load
    // runs one of these at the end of each frame and builds the scene after the last, so a
    // loading screen keeps drawing in between; a load that is not asynchronous runs them all at
    // once.
    std::vector<std::function<void(World&)>> prepare = {};
};

enum class LoadSceneMode { Single, Additive };

// An asynchronous load: done once the world has built the scene at the end of a frame. Its
// progress counts the preparations run and the build as equal shares.
class SceneLoadOperation {
public:
    bool IsDone() const { return _done; }
    float Progress() const {
        return _done ? 1.0f : static_cast<float>(_prepared) / static_cast<float>(_preparations + 1);
    }
    Scene* LoadedScene() const { return _scene; }

private:
    friend class World;
    bool _done = false;
    std::size_t _prepared = 0;
    std::size_t _preparations = 0;
    Scene* _scene = nullptr;
};

// A template to instantiate: the builder fills in a fresh root object (components, children).
class Prefab {
public:
    Prefab() = default;
    Prefab(std::string name, std::function<void(GameObject&)> build)
        : _name(std::move(name)), _build(std::move(build)) {}
    const std::string& Name() const { return _name; }
    explicit operator bool() const { return static_cast<bool>(_build); }
    void Build(GameObject& root) const { _build(root); }

private:
    std::string _name;
    std::function<void(GameObject&)> _build;
};

}  // namespace engine
