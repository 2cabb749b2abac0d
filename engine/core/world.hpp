#pragma once
// The world: every scene object, the frame loop and the services components reach through the
// static facades (Time, Random, Input, SceneManager, Application, QualitySettings). Exactly one
// world exists at a time; it becomes current when made. Frame order (World::Step):
//   pending Start hooks; fixed steps of 0.02 s (FixedUpdate, each system's fixed step: physics
//   and its contact hooks); input; work posted from other threads; pending Start hooks; Update;
//   due routines and delayed calls;
//   LateUpdate; drawing; then removals, a scene load, and each system's end of frame
//   (stored settings).

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/input.hpp"
#include "engine/core/main_thread_queue.hpp"
#include "engine/core/math.hpp"
#include "engine/core/quality.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

struct OpInfo;

// An engine service that takes part in the frame (physics, stored settings, drawing).
class System {
  public:
    virtual ~System() = default;
    virtual void FixedStep(float dt) {}
    virtual void Render() {}
    virtual void FrameEnd() {}
    // Before the objects of the old scene are removed.
    virtual void BeforeSceneLoad() {}
    virtual void Quit() {}
    // The app went to the background (stored settings write, sound stops) and came back.
    virtual void EnterBackground() {}
    virtual void EnterForeground() {}
    // The platform is short of memory: let go of what can be made again when needed.
    virtual void LowMemory() {}
    // The world's pause began (true) or ended (false).
    virtual void PauseChanged(bool paused) {}
};

// How long the last World::Step took and the parts of it, in real seconds (`play --stats`).
struct FrameTimings {
    double total = 0;       // the whole step
    double fixedSteps = 0;  // FixedUpdate hooks and the systems' fixed steps (physics)
    double drawing = 0;     // the systems' Render (the renderer's part of the frame)
};

// Why the game stands still; the pause holds while any reason does.
// Portrait: the window stands taller than wide; the game is played on its side (landscape).
enum class PauseReason : uint8_t { Menu = 1, Background = 2, Portrait = 4 };

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();
    // Changes on every new world, so caches keyed on it notice a new world.
    uint64_t serial() const { return m_serial; }

    // ---- objects --------------------------------------------------------------------------
    // A new active object at the root or under `parent`, with no components.
    SceneObject& CreateObject(std::string name = "GameObject", SceneObject* parent = nullptr);
    // A template: kept out of the scene, copied by Instantiate.
    SceneObject& CreateTemplate(std::string name, SceneObject* parent = nullptr);
    // Copies `original` and its children (registered fields of every component; references into
    // the copied tree point into the copy). Awake and OnEnable run inside the call.
    SceneObject& Instantiate(SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    // As above, keeping the original's own position and rotation, local to `parent`.
    SceneObject& Instantiate(SceneObject& original, SceneObject* parent = nullptr);
    // Removal at the end of the frame; gone from searches at once.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // The object's root and everything under it survive scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    // Searches see only active objects, in hierarchy order.
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    int CountActiveWithTag(std::string_view tag) const;
    SceneObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const;

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return m_roots; }
    const std::vector<std::unique_ptr<SceneObject>>& templates() const { return m_templates; }
    int objectCount() const { return m_objectCount; }
    // Every object, active or not (templates excluded), in hierarchy order.
    template <class F>
    void ForEachObject(F&& visit) const;

    // ---- the frame ------------------------------------------------------------------------
    void Step(float dt);
    // Steps frames of `dt` until `seconds` of game time have passed; while the world is paused
    // each frame counts as `dt`, so a pause cannot make it step for ever.
    void Advance(float seconds, float dt = 0.02f);
    // Loads a listed scene now (start-up, tools, tests). False when it is not listed or refused.
    bool LoadSceneNow(std::string_view name);
    // Ends the run: every system writes what it holds (stored settings). Application::Quit
    // asks for this at the end of the frame.
    void Quit();
    // The app's lifecycle, passed to every system. The app also holds the pause switch with
    // PauseReason::Background while it is away (app/app_lifecycle.hpp).
    void EnterBackground();
    void EnterForeground();
    void LowMemory();

    // ---- pause ----------------------------------------------------------------------------
    // One switch for the options screen, the back button and the app in the background: while
    // any reason holds, game time stands still (no fixed steps or physics, routines and delayed
    // calls wait, Update and LateUpdate run with a deltaTime of 0) and the interface keeps
    // working. Systems hear when the pause begins and ends (stored settings write at once).
    void SetPaused(PauseReason reason, bool on);
    bool paused() const { return m_pauseReasons != 0; }
    bool pausedFor(PauseReason reason) const {
        return (m_pauseReasons & static_cast<uint8_t>(reason)) != 0;
    }
    // The frame's real length, paused or not (interface animations).
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }

    // ---- services -------------------------------------------------------------------------
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    // Work other threads hand to the main thread; run each frame before Update.
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return m_mainThread; }

    InputState& input() { return m_input; }
    SceneState& scenes() { return m_scenes; }
    AppState& app() { return m_app; }
    QualityState& quality() { return m_quality; }
    Pcg32& random() { return m_random; }

    // Clock, microseconds of game time, so that fixed steps and waits add up exactly: the
    // frame's time, at which routines and delayed calls are scheduled.
    int64_t timeUs() const { return m_timeUs; }
    // The time game code reads (Time::time()): inside FixedUpdate and contact hooks the fixed
    // step's own, 0.02 s on from the step before; elsewhere the frame's.
    int64_t gameTimeUs() const { return m_inFixedStep ? m_fixedTimeUs : m_timeUs; }
    float deltaTime() const { return m_inFixedStep ? kFixedDeltaTime : m_deltaTime; }
    long frameCount() const { return m_frameCount; }
    const FrameTimings& lastFrameTimings() const { return m_timings; }
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 0.1f;

    // ---- used by components and the registry ----------------------------------------------
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& owner);
    void SuspendRunningRoutine(std::coroutine_handle<> h, float seconds);
    void Invoke(Component& owner, std::string_view op, float delay, float every);
    void CancelInvoke(Component& owner, std::string_view op);  // empty: all
    bool IsInvoking(const Component& owner, std::string_view op) const;

    void OnActiveChanged(SceneObject& object);
    void OnEnabledChanged(Component& component);
    void OnComponentAdded(Component& component);

  private:
    friend class SceneObject;
    friend class TransformWatch;
    struct HookList {
        std::vector<Component*> items;
        int holes = 0;
        bool iterating = false;
    };
    struct Task {
        std::coroutine_handle<> routine;  // null for a delayed call
        Handle owner;
        const OpInfo* op = nullptr;
        int64_t repeatUs = -1;
        uint32_t generation = 1;
        bool used = false;
        bool running = false;
        bool stopRequested = false;
        uint32_t nextFree = 0;
    };
    struct TimerEntry {
        int64_t wakeUs;
        uint64_t seq;
        uint32_t task;
        uint32_t generation;
    };

    void Activate(SceneObject& root);
    void Deactivate(SceneObject& root);
    void MakeLive(Component& c);
    void MakeDead(Component& c);
    void AddToHookLists(Component& c);
    void RemoveFromHookLists(Component& c);
    void RunHookList(int which);
    void Compact(HookList& list, int which);
    void QueueStart(Component& c);
    void RunPendingStarts();
    void RunDueTasks();
    uint32_t AllocTask();
    void FreeTask(uint32_t index);
    void Schedule(uint32_t task, int64_t wakeUs);
    void ResumeRoutine(uint32_t task);
    void StopRoutinesIn(SceneObject& object);
    void ProcessDestroyQueue();
    void RemoveNow(SceneObject& object);
    void RemoveComponentNow(Component& c);
    void RemoveAllForLoad();
    bool PerformSceneLoad(const SceneInfo& info);
    SceneObject& CopyTree(SceneObject& original, SceneObject* parent, bool asTemplate,
                          std::unordered_map<Object*, Object*>& map);
    SceneObject& InstantiateImpl(SceneObject& original, SceneObject* parent, const Vec3* position,
                                 const Quat* rotation);
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void Attach(std::unique_ptr<SceneObject> object, SceneObject* parent);

    uint64_t m_serial;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
    std::vector<std::unique_ptr<SceneObject>> m_templates;
    int m_objectCount = 0;

    HookList m_lists[3];  // Update, LateUpdate, FixedUpdate
    std::vector<Component*> m_pendingStarts;
    std::vector<Handle> m_destroyQueue;

    std::vector<Task> m_tasks = std::vector<Task>(1);
    uint32_t m_firstFreeTask = 0;
    std::vector<TimerEntry> m_timers;  // binary heap, earliest first
    uint64_t m_timerSeq = 0;
    uint32_t m_runningTask = 0;

    int64_t m_timeUs = 0;
    int64_t m_fixedAccumulatorUs = 0;
    int64_t m_fixedTimeUs = 0;  // the end of the fixed step being run
    float m_deltaTime = 0;
    float m_unscaledDeltaTime = 0;
    uint8_t m_pauseReasons = 0;
    long m_frameCount = 0;
    FrameTimings m_timings;
    bool m_inFixedStep = false;
    bool m_quitDone = false;

    InputState m_input;
    SceneState m_scenes;
    AppState m_app;
    QualityState m_quality;
    Pcg32 m_random;
    std::shared_ptr<MainThreadQueue> m_mainThread = std::make_shared<MainThreadQueue>();

    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> m_services;
    std::vector<SceneObject*> m_scratch;  // reused by activation walks
    // TransformWatch: transforms with watched ones at or below them that changed, and the
    // stack of its subtree walks.
    std::vector<std::pair<Transform*, Handle>> m_changedTransforms;
    std::vector<SceneObject*> m_watchStack;
};

// ---- free functions on the current world -----------------------------------------------------

void Destroy(SceneObject& object);
void Destroy(Component& component);
SceneObject& Instantiate(SceneObject& original, Vec3 position, Quat rotation,
                         SceneObject* parent = nullptr);
SceneObject& Instantiate(SceneObject& original, SceneObject* parent = nullptr);
void DontDestroyOnLoad(SceneObject& object);
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);

// ---- templates -------------------------------------------------------------------------------

template <class T>
T& World::Service() {
    for (auto& [type, service] : m_services)
        if (type == std::type_index(typeid(T))) return static_cast<T&>(*service);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    m_services.emplace_back(std::type_index(typeid(T)), std::move(owned));
    return ref;
}

template <class T>
T* World::FindService() const {
    for (auto& [type, service] : m_services)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
    return nullptr;
}

namespace detail {
template <class F>
void VisitTree(const SceneObject& o, F& visit) {
    visit(const_cast<SceneObject&>(o));
    for (const auto& c : o.children())
        VisitTree(*c, visit);
}
}  // namespace detail

template <class F>
void World::ForEachObject(F&& visit) const {
    for (const auto& r : m_roots)
        detail::VisitTree(*r, visit);
}

template <class T>
T* World::FindObjectOfType() const {
    T* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (!found && o.activeInHierarchy() && !o.isDestroyed()) found = o.GetComponent<T>();
    });
    return found;
}

}  // namespace engine
