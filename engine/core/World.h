#pragma once
// World: the running engine — scenes, objects, time, routines and the frame loop.
//
// One frame (Tick) runs, in this fixed order:
//   1. Input hooks (front ends and scripted input feed the input state)
//   2. Fixed steps: as many FixedStep hooks as whole fixed steps fit the elapsed game time
//      (physics triggers run here, 50 per second by default)
//   3. Start for components that have not started, then Update, then Update hooks (tweens)
//   4. Routines
//   5. LateUpdate, then LateUpdate hooks
//   6. End of frame: deferred destroys, then pending scene loads (an asynchronous load runs one
//      of its scene's preparations a frame before it builds the scene)
//   7. Render hooks
//
// Engine facilities that need per-world state (tweens, physics, navigation, input) are modules:
// world.Module<TweenSystem>() creates one on first use; it lives until the world dies and is
// destroyed after every object. World::Current() is the world that game code reaches through
// statics: the one most recently created and still alive, whatever order worlds die in. Only
// ask for it while some world lives (HasCurrent() tells); tests create their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

enum class FramePhase { Input, FixedStep, Update, LateUpdate, EndOfFrame, Render };

class WorldModule {
public:
    virtual ~WorldModule() = default;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Screen& GetScreen() { return _screen; }
    RoutineScheduler& Routines() { return _routines; }

    // Scenes
    int RegisterScene(SceneDefinition definition);  // returns the build index
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    Scene* ActiveScene() const { return _activeScene; }
    Scene* FindScene(std::string_view name) const;
    // Loaded scenes in load order; the objects kept across loads come last.
    std::vector<Scene*> LoadedScenes() const;
    Event<Scene&> SceneLoadedEvent;

    // Objects
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    std::size_t ObjectCount() const { return _objects.size(); }

    template <class T>
    T* FindFirstObjectByType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitScenes(includeInactive, [&](const GameObject& object) {
            found = object.GetComponentFiltered<T>(includeInactive);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsByType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Scene* scene : LoadedScenes()) {
            for (GameObject* root : scene->RootObjects()) {
                auto part = root->GetComponentsInChildren<T>(includeInactive);
                found.insert(found.end(), part.begin(), part.end());
            }
        }
        return found;
    }
    // Active objects with the tag, in scene order.
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;

    // Frame loop
    void Tick(float unscaledDeltaTime);
    bool InFrame() const { return _inFrame; }
    using HookId = std::uint64_t;
    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    // Application notifications, delivered to every active and enabled component.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();
    Event<bool> ApplicationPauseEvent;
    Event<bool> ApplicationFocusEvent;
    Event<> ApplicationQuitEvent;
    // Game code asks to end the run (a quit button); the front end that ticks the world ends it
    // after the current frame, with the quit notification.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // From the quit notification on; singletons made on first use are not made again then.
    bool IsQuitting() const { return _isQuitting; }

    template <class T>
    T& Module() {
        if (T* found = FindModule<T>()) {
            return *found;
        }
        auto created = std::make_unique<T>(*this);
        T& result = *created;
        AddModule(ModuleKey<T>(), std::move(created));
        return result;
    }
    template <class T>
    T* FindModule() const {
        const std::size_t key = ModuleKey<T>();
        return key < _moduleByKey.size() ? static_cast<T*>(_moduleByKey[key]) : nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // One small number per module type, handed out on first use, so finding a module is an index
    // rather than a walk comparing type names (libstdc++ compares them with strcmp).
    static std::size_t NextModuleKey();
    template <class T>
    static std::size_t ModuleKey() {
        static const std::size_t key = NextModuleKey();
        return key;
    }
    void AddModule(std::size_t key, std::unique_ptr<WorldModule> module);
    void SetActiveAndEnabled(Component& component, bool value);
    void RefreshTicking(const Component& component);

    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> run;
    };
    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<SceneLoadOperation> operation;
    };

    template <class Visit>
    void VisitScenes(bool includeInactive, Visit&& visit) const {
        for (Scene* scene : LoadedScenes()) {
            for (GameObject* root : scene->RootObjects()) {
                if (!root->VisitDepthFirst(includeInactive, visit)) {
                    return;
                }
            }
        }
    }

    int ResolveBuildIndex(std::string_view name) const;
    void QueueLoad(int buildIndex, LoadSceneMode mode, std::shared_ptr<SceneLoadOperation> op);
    void LoadNow(const PendingLoad& load);
    void RunPendingLoads();
    void UnloadScene(Scene& scene);

    void OnComponentAdded(GameObject& object, Component& component);
    void AwakeObject(GameObject& object);
    void RefreshActivation(GameObject& object, bool parentActive);
    void SetComponentEnabled(Component& component, bool enabled);
    void UpdateActiveAndEnabled(Component& component);
    void BeginBatch() { ++_batchDepth; }
    void EndBatch();

    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DisableSubtree(GameObject& object);
    void FreeSubtree(GameObject& object);
    void ForgetComponent(const Component& component);
    void CompactComponents();
    template <class Visit>
    void ForEachActiveComponent(Visit&& visit);
    // Calls `run` on each component, in list order, whose ticking slot holds `hook`.
    template <class Run>
    void SweepTicking(std::uint8_t hook, Run&& run);

    Time _time;
    Screen _screen;
    RoutineScheduler _routines{_time};
    std::vector<SceneDefinition> _definitions;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistentScene;
    Scene* _activeScene = nullptr;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // every behaviour component, in creation order
    // Beside each of those: its frame hooks (Component::UpdateHook, LateUpdateHook) while it is
    // active, enabled and started, else 0, so the frame's Update and LateUpdate sweeps read one
    // byte a component instead of each component itself.
    std::vector<std::uint8_t> _ticking;
    std::vector<Component*> _pendingStart;
    std::vector<ObjectId> _destroyQueue;
    std::vector<PendingLoad> _pendingLoads;
    std::vector<GameObject*> _batch;
    std::vector<Transform*> _activationChildren;  // see RefreshActivation
    std::vector<Hook> _hooks;
    // In creation order, for destruction in reverse; found by their type's key.
    std::vector<std::pair<std::size_t, std::unique_ptr<WorldModule>>> _modules;
    std::vector<WorldModule*> _moduleByKey;
    HookId _nextHookId = 1;
    int _batchDepth = 0;
    double _fixedAccumulator = 0.0;
    std::size_t _nullComponents = 0;
    bool _inFrame = false;
    bool _quitRequested = false;
    bool _isQuitting = false;
};

}  // namespace engine
