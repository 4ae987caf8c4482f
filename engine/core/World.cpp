/*
 * Runs a game world: it owns the scenes, objects and modules, drives the component lifecycle and
 * steps the frame. Creation and activation go through a batch counter, so Awake and OnEnable wait
 * until the outermost batch closes. Destroy only queues an id; the queue is drained at fixed
 * points of Tick and in the destructor, and there callbacks run before memory is freed. Components
 * sit in a flat list with a parallel byte list that the Update sweeps read. A freed component
 * leaves a null slot behind, so indices stay valid during a sweep, and the slots are squeezed out
 * only near the end of Tick.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Every live world in creation order; the last is the current one. A world leaves wherever it
// stands, so destroying worlds out of creation order never leaves a freed one current.
std::vector<World*> g_live;

// Serves both as the failed result of a name lookup and as the build index of scenes that come
// from no definition, such as "Untitled" and the persistent one.
constexpr int kNoBuildIndex = -1;

}  // namespace

World::World() {
    g_live.push_back(this);
}

// The order matters: objects go first, while modules still exist for their OnDisable and OnDestroy
// to use, then modules go newest first. This world leaves g_live last, so it can still be found
// through Current() during the whole teardown.
World::~World() {
    for (auto& scene : _scenes) {
        UnloadScene(*scene);
    }
    if (_persistentScene) {
        UnloadScene(*_persistentScene);
    }
    // OnDestroy callbacks run by the unloads above may have queued further destroys; these are
    // carried out before the remaining objects are dropped.
    ProcessDestroyQueue();
    _objects.clear();
    // A module torn down reads as gone to the ones torn down after it.
    while (!_modules.empty()) {
        auto [key, module] = std::move(_modules.back());
        // The entry leaves the list before the module dies, so a module that another one's
        // destructor creates is simply appended, and the loop runs on until that is gone too.
        _modules.pop_back();
        _moduleByKey[key] = nullptr;
        module.reset();
    }
    std::erase(g_live, this);
}

// The counter is shared by all worlds, so a module type has the same key in each of them, and a
// world may hold gaps for types it never used.
std::size_t World::NextModuleKey() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Takes ownership and indexes the module by key. With two slots and key 5 the table grows to six,
// and the new slots below 5 stay null, which FindModule reports as absent. Module() calls this
// after the constructor has run, so modules requested by that constructor are stored earlier and
// destroyed later.
void World::AddModule(std::size_t key, std::unique_ptr<WorldModule> module) {
    if (_moduleByKey.size() <= key) {
        _moduleByKey.resize(key + 1, nullptr);
    }
    _moduleByKey[key] = module.get();
    _modules.emplace_back(key, std::move(module));
}

World& World::Current() {
    assert(!g_live.empty() && "World::Current() needs a live world: create an engine::World first");
    return *g_live.back();
}

bool World::HasCurrent() {
    return !g_live.empty();
}

// ---------------------------------------------------------------------------------------------
// Scenes

int World::RegisterScene(SceneDefinition definition) {
    // The build index is the position in this list. Nothing here removes or reorders definitions,
    // so an index stays valid for the life of the world.
    _definitions.push_back(std::move(definition));
    return static_cast<int>(_definitions.size() - 1);
}

// A linear search in registration order; if two definitions share a name, the first one registered
// wins.
int World::ResolveBuildIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _definitions.size(); ++i) {
        if (_definitions[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return kNoBuildIndex;
}

void World::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int index = ResolveBuildIndex(name);
    if (index == kNoBuildIndex) {
        Log::Error("Scene '{}' couldn't be loaded because it is not registered with the world",
                   name);
        return;
    }
    LoadScene(index, mode);
}

void World::LoadScene(int buildIndex, LoadSceneMode mode) {
    QueueLoad(buildIndex, mode, std::make_shared<SceneLoadOperation>());
}

// Returns null for an unknown name, so callers must check the result before polling it.
std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode) {
    const int index = ResolveBuildIndex(name);
    if (index == kNoBuildIndex) {
        Log::Error("Scene '{}' couldn't be loaded because it is not registered with the world",
                   name);
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneLoadOperation>();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_definitions.size())) {
        Log::Error("Scene with build index {} couldn't be loaded: {} scenes are registered",
                   buildIndex, _definitions.size());
        return nullptr;
    }
    // Asynchronous loads always finish at the end of a frame, never inside the call.
    operation->_preparations = _definitions[static_cast<std::size_t>(buildIndex)].prepare.size();
    // Queued whether or not a frame is running; a load requested between frames waits for the next
    // Tick.
    _pendingLoads.push_back({buildIndex, mode, operation});
    return operation;
}

void World::QueueLoad(int buildIndex, LoadSceneMode mode, std::shared_ptr<SceneLoadOperation> op) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_definitions.size())) {
        Log::Error("Scene with build index {} couldn't be loaded: {} scenes are registered",
                   buildIndex, _definitions.size());
        return;
    }
    PendingLoad load{buildIndex, mode, std::move(op)};
    // In a frame the load waits for the end of that frame, because a Single load would otherwise
    // free objects whose callbacks are still on the stack. Between frames, and in Render hooks,
    // which run after _inFrame is cleared, the scene is built before this call returns.
    if (_inFrame) {
        _pendingLoads.push_back(std::move(load));
    } else {
        LoadNow(load);
    }
}

void World::LoadNow(const PendingLoad& load) {
    const SceneDefinition& definition = _definitions[static_cast<std::size_t>(load.buildIndex)];
    // Runs whatever preparations are left. A load that went through RunPendingLoads step by step
    // has none left here, while a plain LoadScene runs them all in one go.
    for (std::size_t& step = load.operation->_prepared; step < definition.prepare.size(); ++step) {
        definition.prepare[step](*this);
    }
    // Only _scenes is emptied; objects in the persistent scene survive. The active pointer is
    // cleared because it would otherwise refer to a freed scene.
    if (load.mode == LoadSceneMode::Single) {
        for (auto& scene : _scenes) {
            UnloadScene(*scene);
        }
        _scenes.clear();
        _activeScene = nullptr;
    }
    _scenes.push_back(std::make_unique<Scene>(definition.name, load.buildIndex));
    Scene& scene = *_scenes.back();
    Scene* previousActive = _activeScene;
    _activeScene = &scene;  // objects the builder creates land in the new scene
    // The batch holds back Awake until the builder has finished, so an Awake can find every object
    // of the new scene and not just those built before its own.
    BeginBatch();
    definition.build(*this, scene);
    EndBatch();
    // An additive load hands the active role back to the earlier scene. After a Single load, or
    // when no scene was active, previousActive is null and the new scene stays active.
    if (load.mode == LoadSceneMode::Additive && previousActive) {
        _activeScene = previousActive;
    }
    // Marked done only after the batch has closed, but before the event, so listeners already see
    // a finished operation with its scene.
    load.operation->_done = true;
    load.operation->_scene = &scene;
    SceneLoadedEvent.Raise(scene);
}

// An asynchronous load still preparing takes one step a frame and keeps its place; the others
// are built now.
void World::RunPendingLoads() {
    std::vector<PendingLoad> loads;
    // Swapping the list out means that loads requested by a preparation, a builder or a callback
    // land in the fresh list and wait for the next frame, instead of growing the list being
    // walked.
    loads.swap(_pendingLoads);
    for (const PendingLoad& load : loads) {
        SceneLoadOperation& operation = *load.operation;
        // With three preparations and none run yet, three frames run one each and the fourth
        // builds the scene. Loads behind it in the list don't wait for it.
        if (operation._prepared < operation._preparations) {
            _definitions[static_cast<std::size_t>(load.buildIndex)].prepare[operation._prepared](
                *this);
            ++operation._prepared;
            _pendingLoads.push_back(load);
        } else {
            LoadNow(load);
        }
    }
}

void World::UnloadScene(Scene& scene) {
    // A copy, because DestroyNow detaches each root from the hierarchy while the loop is running.
    const std::vector<GameObject*> roots = scene._roots;
    for (GameObject* root : roots) {
        DestroyNow(*root);
    }
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> scenes;
    scenes.reserve(_scenes.size() + 1);
    for (const auto& scene : _scenes) {
        scenes.push_back(scene.get());
    }
    if (_persistentScene) {
        scenes.push_back(_persistentScene.get());
    }
    return scenes;
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    // Objects can be created before any scene is loaded; the first such call makes a scene to hold
    // them.
    if (!_activeScene) {
        _scenes.push_back(std::make_unique<Scene>("Untitled", kNoBuildIndex));
        _activeScene = _scenes.back().get();
    }
    // A child joins its parent's scene even when another scene is active.
    Scene& scene = parent ? parent->GetGameObject().GetScene() : *_activeScene;
    auto created = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject& object = *created;
    // The object's slot in _objects, kept up to date so FreeSubtree can remove it without a
    // search.
    object._worldIndex = _objects.size();
    _objects.push_back(std::move(created));
    object.GetTransform().Attach(parent, SIZE_MAX);
    object._activeInHierarchy = !parent || parent->GetGameObject().ActiveInHierarchy();
    if (_batchDepth > 0) {
        _batch.push_back(&object);
    }
    return object;
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    // Awake runs once the prefab is complete. Batches nest: inside a scene builder this EndBatch
    // only lowers the counter, so the returned root has not been awakened yet.
    BeginBatch();
    GameObject& root = CreateGameObject(prefab.Name(), parent);
    prefab.Build(root);
    EndBatch();
    return root;
}

GameObject& World::Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
    BeginBatch();
    GameObject& root = CreateGameObject(prefab.Name(), parent);
    // Placed before Build, so the build code and every later Awake see the final position and
    // rotation.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    prefab.Build(root);
    EndBatch();
    return root;
}

// The object stays alive and active until the queue is processed; between frames that means the
// next Tick. The flag makes repeated calls harmless.
void World::Destroy(GameObject& object) {
    if (object._destroying) {
        return;
    }
    object._destroying = true;
    // An id is stored instead of a pointer, since the object may be freed by another route, such
    // as a scene unload, before its turn comes.
    _destroyQueue.push_back(object.Id());
}

void World::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Can't destroy the transform of '{}'; destroy the object instead",
                   component.GetGameObject().Name());
        return;
    }
    if (component._destroying) {
        return;
    }
    component._destroying = true;
    _destroyQueue.push_back(component.Id());
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.GetTransform().Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '{}' has a parent",
                     object.Name());
        return;
    }
    if (!_persistentScene) {
        _persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", kNoBuildIndex);
    }
    if (&object.GetScene() == _persistentScene.get()) {
        return;
    }
    // The object is detached while its nodes still name the old scene and attached again only when
    // they all name the new one. Every descendant is rewritten, inactive ones included, because
    // each node stores its own scene and CreateGameObject reads it from the parent.
    object.GetTransform().Detach();
    Scene* persistent = _persistentScene.get();
    object.VisitDepthFirst(true, [persistent](const GameObject& node) {
        const_cast<GameObject&>(node)._scene = persistent;
        return true;
    });
    object.GetTransform().Attach(nullptr, SIZE_MAX);
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    VisitScenes(false, [&](const GameObject& object) {
        if (object.CompareTag(tag)) {
            found.push_back(const_cast<GameObject*>(&object));
        }
        return true;
    });
    return found;
}

// Searches active objects only and stops at the first match, since the visitor asks to go on only
// while nothing is found. Persistent objects are searched last, so one in a loaded scene takes
// precedence.
GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    VisitScenes(false, [&](const GameObject& object) {
        if (object.CompareTag(tag)) {
            found = const_cast<GameObject*>(&object);
        }
        return found == nullptr;
    });
    return found;
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    VisitScenes(false, [&](const GameObject& object) {
        if (object.Name() == name) {
            found = const_cast<GameObject*>(&object);
        }
        return found == nullptr;
    });
    return found;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void World::OnComponentAdded(GameObject& object, Component& component) {
    component._worldIndex = _components.size();
    _components.push_back(&component);
    // _ticking must grow together with _components, as both are read with the same index. The byte
    // stays 0 until the component has started.
    _ticking.push_back(0);
    component._pendingStartIndex = _pendingStart.size();
    _pendingStart.push_back(&component);
    if (_batchDepth > 0) {
        // Only the last entry is compared, so an object built in turns with another can be listed
        // twice. That costs little, as AwakeObject skips components already awakened.
        if (_batch.empty() || _batch.back() != &object) {
            _batch.push_back(&object);
        }
        return;
    }
    if (object.ActiveInHierarchy()) {
        AwakeObject(object);
    }
}

void World::AwakeObject(GameObject& object) {
    // Index loop: Awake may add components to the same object.
    for (std::size_t i = 1; i < object._components.size() && object.ActiveInHierarchy(); ++i) {
        Component& component = *object._components[i];
        if (component._awakened) {
            continue;
        }
        // Set before the call, so that if Awake adds a component and this method is entered again
        // for the same object, this one is not awakened twice.
        component._awakened = true;
        component.Awake();
        // Checked afresh because Awake may have disabled the component, deactivated the object, or
        // toggled the component so that OnEnable has already run.
        if (component._enabled && object.ActiveInHierarchy() && !component._activeAndEnabled) {
            SetActiveAndEnabled(component, true);
            component.OnEnable();
        }
    }
}

void World::EndBatch() {
    if (--_batchDepth > 0) {
        return;
    }
    std::vector<GameObject*> batch;
    // Emptied before any Awake runs, since those callbacks may open batches of their own and fill
    // the list again.
    batch.swap(_batch);
    for (GameObject* object : batch) {
        if (object->ActiveInHierarchy()) {
            AwakeObject(*object);
        }
    }
}

// Recomputes one object's effective state and passes it down. If the result is unchanged the whole
// subtree is skipped, because the children's state depends only on this value and their own flags.
void World::RefreshActivation(GameObject& object, bool parentActive) {
    const bool active = parentActive && object._activeSelf;
    if (active == object._activeInHierarchy) {
        return;
    }
    object._activeInHierarchy = active;
    if (active) {
        if (_batchDepth == 0) {
            for (std::size_t i = 1; i < object._components.size() && object._activeInHierarchy;
                 ++i) {
                Component& component = *object._components[i];
                // The first component not yet awakened hands the rest of the object to
                // AwakeObject, which pairs each Awake with its own OnEnable.
                if (!component._awakened) {
                    AwakeObject(object);
                    break;
                }
                if (component._enabled && !component._activeAndEnabled) {
                    SetActiveAndEnabled(component, true);
                    component.OnEnable();
                }
            }
        }
    } else {
        for (std::size_t i = 1; i < object._components.size(); ++i) {
            Component& component = *object._components[i];
            if (component._activeAndEnabled) {
                SetActiveAndEnabled(component, false);
                component.OnDisable();
            }
            // Deactivating an object stops the routines of all its components, enabled or not.
            // SetComponentEnabled makes no such call.
            _routines.StopAllOwnedBy(component.Id());
        }
    }
    // The children as they are now, whatever the callbacks below do to the hierarchy. Nested calls
    // stack theirs after these and take them off again, so the buffer keeps its capacity.
    const std::vector<Transform*>& children = object._transform->_children;
    // An object with three children fills slots 0 to 2; a nested call for a child with two of its
    // own uses 3 and 4 and then cuts back to 3. Entries are read by index, as nested inserts may
    // move the buffer.
    const std::size_t first = _activationChildren.size();
    _activationChildren.insert(_activationChildren.end(), children.begin(), children.end());
    const std::size_t last = _activationChildren.size();
    for (std::size_t i = first; i < last; ++i) {
        // Passes the current flag instead of the local `active`, because a callback above may have
        // switched the object again.
        RefreshActivation(_activationChildren[i]->GetGameObject(), object._activeInHierarchy);
    }
    _activationChildren.resize(first);
}

void World::SetComponentEnabled(Component& component, bool enabled) {
    if (component._enabled == enabled) {
        return;
    }
    component._enabled = enabled;
    // Before Awake or on an inactive object only the wish is recorded; AwakeObject and
    // RefreshActivation read it when the time comes.
    if (!component._awakened || !component.GetGameObject().ActiveInHierarchy()) {
        return;
    }
    SetActiveAndEnabled(component, enabled);
    if (enabled) {
        component.OnEnable();
    } else {
        component.OnDisable();
    }
}

// ---------------------------------------------------------------------------------------------
// Frame loop

void World::Tick(float unscaledDeltaTime) {
    _inFrame = true;
    _time.BeginFrame(unscaledDeltaTime);
    RunHooks(FramePhase::Input);

    _fixedAccumulator += _time.DeltaTime();
    const double step = _time.FixedDeltaTime();
    // With 0.05 s elapsed and a step of 0.02, two steps run and 0.01 carries over to the next
    // frame. The small tolerance keeps rounding from delaying a step that is due, and the test on
    // `step` prevents an endless loop when it is zero.
    while (step > 0.0 && _fixedAccumulator >= step - 1e-9) {
        _fixedAccumulator -= step;
        RunHooks(FramePhase::FixedStep);
    }

    RunStarts();
    RunUpdates();
    RunHooks(FramePhase::Update);
    _routines.Step();
    RunLateUpdates();
    RunHooks(FramePhase::LateUpdate);

    ProcessDestroyQueue();
    RunPendingLoads();
    // The second pass covers objects destroyed by preparations, scene builders and the callbacks
    // of the loads just run, so they are gone before the end-of-frame hooks.
    ProcessDestroyQueue();
    RunHooks(FramePhase::EndOfFrame);
    // Must stay outside the sweeps, which rely on component indices not changing while they run.
    CompactComponents();
    _inFrame = false;
    RunHooks(FramePhase::Render);
}

World::HookId World::AddHook(FramePhase phase, std::function<void()> hook) {
    const HookId id = _nextHookId++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemoveHook(HookId id) {
    // Cleared in place: the hook list may be running right now.
    for (Hook& hook : _hooks) {
        if (hook.id == id) {
            hook.run = nullptr;
        }
    }
}

void World::RunHooks(FramePhase phase) {
    const std::size_t count = _hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_hooks[i].phase == phase && _hooks[i].run) {
            _hooks[i].run();
        }
    }
    // Render is the last phase of a Tick, so hooks cleared during the frame are dropped from the
    // list here.
    if (phase == FramePhase::Render) {
        std::erase_if(_hooks, [](const Hook& hook) { return !hook.run; });
    }
}

// Starts what is active and packs the rest to the front. From A inactive, B active, C inactive, B
// starts while A and C move to slots 0 and 1. A component already passed over that a later Start
// activates waits for the next frame.
void World::RunStarts() {
    // Index loop: Start may add components, which start in this same pass.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* component = _pendingStart[i];
        if (!component || component->_started) {
            continue;
        }
        if (!component->_activeAndEnabled) {
            // ForgetComponent uses this index to null the entry, so it has to follow each move.
            component->_pendingStartIndex = kept;
            _pendingStart[kept++] = component;
            continue;
        }
        component->_pendingStartIndex = Component::NotPendingStart;
        component->_started = true;
        // All bookkeeping is finished before Start, so a Start that disables its own component has
        // the last word on the ticking byte.
        RefreshTicking(*component);
        component->Start();
    }
    _pendingStart.resize(kept);
}

template <class Run>
void World::SweepTicking(std::uint8_t hook, Run&& run) {
    // Most of a big scene is drawn parts that never tick, so eight slots without the hook are
    // passed with one read. Each slot is still read when the sweep reaches it: an earlier call
    // may have enabled or disabled a later component, or added some (the vector may move).
    constexpr std::uint64_t kEverySlot = 0x0101010101010101ULL;
    // Multiplying copies the hook into every byte: 0x02 becomes 0x0202020202020202. As all bytes
    // are equal, byte order makes no difference.
    const std::uint64_t mask = kEverySlot * hook;
    // Fixed at the start, so components added during the sweep are not visited until the next one.
    const std::size_t count = _components.size();
    std::size_t i = 0;
    while (i < count) {
        if (i + 8 <= count) {
            std::uint64_t eight = 0;
            // memcpy reads eight bytes from any offset without alignment or aliasing trouble. The
            // last slots, when fewer than eight remain, are tested one by one.
            std::memcpy(&eight, _ticking.data() + i, sizeof eight);
            if ((eight & mask) == 0) {
                i += 8;
                continue;
            }
        }
        const std::size_t end = std::min(i + 8, count);
        for (; i < end; ++i) {
            if ((_ticking[i] & hook) != 0) {
                // Never null here: ForgetComponent clears the byte along with the pointer.
                run(*_components[i]);
            }
        }
    }
}

void World::RunUpdates() {
    SweepTicking(Component::UpdateHook, [](Component& component) { component.Update(); });
}

void World::RunLateUpdates() {
    SweepTicking(Component::LateUpdateHook, [](Component& component) { component.LateUpdate(); });
}

template <class Visit>
void World::ForEachActiveComponent(Visit&& visit) {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component && component->_activeAndEnabled) {
            visit(*component);
        }
    }
}

void World::NotifyPause(bool paused) {
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
    ApplicationPauseEvent.Raise(paused);
}

void World::NotifyFocus(bool focused) {
    ForEachActiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
    ApplicationFocusEvent.Raise(focused);
}

void World::NotifyQuit() {
    // Set before the callbacks, so code run by them already sees IsQuitting().
    _isQuitting = true;
    ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
    ApplicationQuitEvent.Raise();
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::ProcessDestroyQueue() {
    // Repeats until nothing is left, because OnDisable and OnDestroy may queue more. Both casts of
    // a null pointer give null, so an id that no longer resolves, such as a child freed with its
    // parent, is passed over.
    while (!_destroyQueue.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(_destroyQueue);
        for (ObjectId id : queue) {
            Object* object = ObjectRegistry::Resolve(id);
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
                DestroyNow(*gameObject);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*component);
            }
        }
    }
}

void World::DisableSubtree(GameObject& object) {
    object.VisitDepthFirst(true, [this](const GameObject& node) {
        for (std::size_t i = 1; i < node._components.size(); ++i) {
            Component& component = *node._components[i];
            if (component._activeAndEnabled) {
                SetActiveAndEnabled(component, false);
                component.OnDisable();
            }
            _routines.StopAllOwnedBy(component.Id());
        }
        return true;
    });
}

// Every OnDisable in the subtree runs before the first OnDestroy, and memory is freed only after
// both passes, so callbacks can still reach their neighbours in the subtree. Components that were
// never awakened get no OnDestroy.
void World::DestroyNow(GameObject& object) {
    // UnloadScene comes here without going through Destroy, so the flag is set again to make
    // Destroy calls on this object from the callbacks do nothing.
    object._destroying = true;
    DisableSubtree(object);
    object.VisitDepthFirst(true, [](const GameObject& node) {
        for (std::size_t i = 1; i < node._components.size(); ++i) {
            Component& component = *node._components[i];
            if (component._awakened) {
                component._awakened = false;  // OnDestroy runs once
                component.OnDestroy();
            }
        }
        return true;
    });
    object.GetTransform().Detach();
    FreeSubtree(object);
}

void World::FreeSubtree(GameObject& object) {
    const std::vector<Transform*> children = object._transform->_children;
    // Children go first, since they are reached through this object and the pop_back below frees
    // it.
    for (Transform* child : children) {
        FreeSubtree(child->GetGameObject());
    }
    for (std::size_t i = 1; i < object._components.size(); ++i) {
        ForgetComponent(*object._components[i]);
    }
    std::erase(_batch, &object);
    const std::size_t index = object._worldIndex;
    // Removes in constant time by moving the last object into the gap: with five objects, freeing
    // slot 1 puts the one from slot 4 there. The order of _objects is therefore not creation
    // order.
    std::swap(_objects[index], _objects.back());
    _objects[index]->_worldIndex = index;
    _objects.pop_back();
}

void World::DestroyComponentNow(Component& component) {
    if (component._activeAndEnabled) {
        SetActiveAndEnabled(component, false);
        component.OnDisable();
    }
    if (component._awakened) {
        component._awakened = false;
        component.OnDestroy();
    }
    _routines.StopAllOwnedBy(component.Id());
    ForgetComponent(component);
    auto& owned = component.GetGameObject()._components;
    // Frees the component. The predicate compares addresses only and never reads the component
    // itself.
    std::erase_if(owned, [&component](const auto& c) { return c.get() == &component; });
}

// Takes a component that is about to be freed off the frame's lists, in constant time.
void World::ForgetComponent(const Component& component) {
    _components[component._worldIndex] = nullptr;
    _ticking[component._worldIndex] = 0;
    ++_nullComponents;
    if (component._pendingStartIndex != Component::NotPendingStart) {
        _pendingStart[component._pendingStartIndex] = nullptr;
    }
}

void World::CompactComponents() {
    // Compacts once nulls reach a quarter of the list plus 16: at 1000 slots that takes 266. Lists
    // under 22 slots never qualify, even when all null.
    if (_nullComponents * 4 < _components.size() + 64) {
        return;
    }
    // Shifts survivors down in order, so components keep updating in creation order; the pointer,
    // its byte and the stored index must move together.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (Component* component = _components[i]) {
            component->_worldIndex = kept;
            _ticking[kept] = _ticking[i];
            _components[kept++] = component;
        }
    }
    _components.resize(kept);
    _ticking.resize(kept);
    _nullComponents = 0;
}

void World::SetActiveAndEnabled(Component& component, bool value) {
    component._activeAndEnabled = value;
    RefreshTicking(component);
}

// The single place that derives the ticking byte. It must run after any change to
// _activeAndEnabled or _started, or the sweeps would call a disabled component or miss an enabled
// one.
void World::RefreshTicking(const Component& component) {
    _ticking[component._worldIndex] =
        component._activeAndEnabled && component._started ? component._frameHooks : 0;
}

}  // namespace engine
