/*
 * Keeps the one live tree of scene objects and runs it frame by frame. Objects enter through
 * Attach and leave through Detach, and activation decides which components are live: a live one
 * waits in the start queue, then joins the per-hook lists that Step walks. Removal asked for with
 * Destroy is only marked and queued, and Step carries it out after drawing, before a pending scene
 * load. Routines and delayed calls share one task table, woken from a heap of timers in game time.
 * Hooks may call back into the world at many points, so the walks here use indexes, holes, handles
 * and generations.
 */
#include "engine/core/world.hpp"

#include <chrono>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {
namespace {

// Set by the constructor and cleared at the very end of the destructor, so hooks that run during
// teardown can still reach the world through Current().
World* g_current = nullptr;
uint64_t g_nextSerial = 1;

// Rounds to the nearest microsecond: 0.0166667 s becomes 16667. The widening to double comes
// before the multiplication because a float holds whole numbers exactly only up to 16777216, which
// is under 17 seconds in microseconds.
int64_t SecondsToUs(float seconds) {
    return static_cast<int64_t>(std::llround(double(seconds) * 1e6));
}

// The standard heap keeps its largest element in front, so comparing by "later" puts the earliest
// wake time there. Equal times fall back to the sequence number, so calls due at the same moment
// run in the order they were scheduled.
bool TimerLater(const auto& a, const auto& b) {
    return a.wakeUs != b.wakeUs ? a.wakeUs > b.wakeUs : a.seq > b.seq;
}

// These numbers index m_lists, a component's m_listSlot and kListHook alike, so the order of
// kListHook must follow them.
constexpr int kListUpdate = 0, kListLate = 1, kListFixed = 2;
constexpr uint32_t kListHook[3] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate};

}  // namespace

World::World() : m_serial(g_nextSerial++) {
    assert(!g_current && "only one World may exist at a time: destroy the old one first");
    g_current = this;
    for (auto& l : m_lists)
        l.items.reserve(1024);
    m_pendingStarts.reserve(256);
    m_timers.reserve(256);
}

// The order matters: objects go first, while the services their hooks may use still exist, and
// then the coroutine frames that are left. Each loop looks at the back of its list afresh, so
// objects made by a removal hook are removed too.
World::~World() {
    while (!m_roots.empty())
        RemoveNow(*m_roots.back());
    while (!m_templates.empty())
        RemoveNow(*m_templates.back());
    for (auto& t : m_tasks)
        if (t.used && t.routine) t.routine.destroy();
    while (!m_services.empty())
        m_services.pop_back();  // newest first
    g_current = nullptr;
}

World& World::Current() {
    assert(g_current && "no World: create an engine::World before using scene objects or time");
    return *g_current;
}

World* World::TryCurrent() {
    return g_current;
}

// ---- objects -----------------------------------------------------------------------------------

void World::Attach(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    // The raw pointer is taken first because the unique_ptr is moved away below. The caller must
    // have set m_isTemplate already, since it decides which list owns a parentless object.
    SceneObject* o = object.get();
    o->m_parent = parent;
    // The new ancestors now hold the object's watched transforms.
    if (const uint32_t watched = o->m_transform.m_watchedBelow)
        for (SceneObject* p = parent; p; p = p->m_parent)
            p->m_transform.m_watchedBelow += watched;
    if (parent)
        parent->m_children.push_back(std::move(object));
    else if (o->m_isTemplate)
        m_templates.push_back(std::move(object));
    else
        m_roots.push_back(std::move(object));
}

// Undoes Attach and hands ownership to the caller; dropping the result frees the whole subtree.
// The ancestors' counts are reduced while m_parent is still set, as the walk upwards depends on
// it.
std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    if (const uint32_t watched = object.m_transform.m_watchedBelow)
        for (SceneObject* p = object.m_parent; p; p = p->m_parent)
            p->m_transform.m_watchedBelow -= watched;
    auto& owner = object.m_parent ? object.m_parent->m_children
                                  : (object.m_isTemplate ? m_templates : m_roots);
    auto it = std::find_if(owner.begin(), owner.end(), [&](auto& p) { return p.get() == &object; });
    assert(it != owner.end() && "scene object not found under its parent");
    std::unique_ptr<SceneObject> owned = std::move(*it);
    // Erasing, rather than swapping with the last entry, keeps the remaining siblings in order.
    owner.erase(it);
    object.m_parent = nullptr;
    return owned;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>();
    SceneObject& o = *owned;
    o.m_name = std::move(name);
    o.m_world = this;
    // A child of a template is itself a template, so building under one can't produce a running
    // object by accident.
    o.m_isTemplate = parent && parent->m_isTemplate;
    ++m_objectCount;
    Attach(std::move(owned), parent);
    o.m_transform.Touch();
    // The flag is written directly, without Activate: the object has no children yet, and
    // components added later get their hooks through OnComponentAdded.
    o.m_activeInHierarchy = !o.m_isTemplate && (!parent || parent->m_activeInHierarchy);
    return o;
}

SceneObject& World::CreateTemplate(std::string name, SceneObject* parent) {
    assert((!parent || parent->m_isTemplate) && "a template's parent must be a template");
    auto owned = std::make_unique<SceneObject>();
    SceneObject& o = *owned;
    o.m_name = std::move(name);
    o.m_world = this;
    o.m_isTemplate = true;
    ++m_objectCount;
    Attach(std::move(owned), parent);
    return o;
}

// Copies one object and then its children, noting in the map which copy stands for each original.
// InstantiateImpl needs the finished map, because a reference may point to a part of the tree that
// is copied later than the component holding it.
SceneObject& World::CopyTree(SceneObject& original, SceneObject* parent, bool asTemplate,
                             std::unordered_map<Object*, Object*>& map) {
    // The copy is built switched off so that no hook runs until every field and reference is
    // in place; the caller switches it on.
    SceneObject& copy = asTemplate ? CreateTemplate(original.m_name, parent)
                                   : CreateObject(original.m_name, parent);
    map[&original] = &copy;
    // The transform gets its own entry because a reference field may name a Transform directly.
    map[&original.m_transform] = &copy.m_transform;
    copy.m_tag = original.m_tag;
    copy.m_layer = original.m_layer;
    ++SceneObject::s_filterChanges;
    // The object's own switch is copied as it is, so children that were off in the original stay
    // off when the copy's root is switched on.
    copy.m_activeSelf = original.m_activeSelf;
    copy.m_activeInHierarchy = false;
    copy.m_transform.m_localPosition = original.m_transform.m_localPosition;
    copy.m_transform.m_localRotation = original.m_transform.m_localRotation;
    copy.m_transform.m_localScale = original.m_transform.m_localScale;
    for (const auto& c : original.m_components) {
        if (c->m_destroyQueued) continue;
        if (!c->m_type || !c->m_type->create) {
            Log::Error("Instantiate: cannot copy component " + c->TypeName() + " of '" +
                       original.m_name + "': its type is not registered");
            continue;
        }
        std::unique_ptr<Component> made = c->m_type->create();
        // Only registered fields come across; other members keep the values create() gave them.
        // References still point at the original's targets at this stage.
        registry::CopyFields(*c->m_type, made.get(), c.get());
        made->m_object = &copy;
        made->m_type = c->m_type;
        made->m_hooks = c->m_type->hooks;
        made->m_startOrder = c->m_type->startOrder;
        map[c.get()] = made.get();
        copy.m_components.push_back(std::move(made));
    }
    for (const auto& child : original.m_children)
        CopyTree(*child, &copy, asTemplate, map);
    return copy;
}

// Builds the copy in a fixed order: the tree, the references, the placement and only then
// activation, so Awake and OnEnable see a finished object in its final place. On failure it
// returns the null object, so callers still get a reference.
SceneObject& World::InstantiateImpl(SceneObject& original, SceneObject* parent,
                                    const Vec3* position, const Quat* rotation) {
    if (original.IsNullObject() || original.m_world != this || original.m_destroyQueued) {
        Log::Error("Instantiate: the object to copy does not exist");
        return NullObject<SceneObject>();
    }
    std::unordered_map<Object*, Object*> map;
    const bool active = original.m_activeSelf;
    SceneObject& copy = CopyTree(original, parent, parent && parent->m_isTemplate, map);
    // Holds the root off until the SetActive call below, which gives it the original's setting
    // back.
    copy.m_activeSelf = false;

    // References that pointed into the original tree now point into the copy.
    std::vector<SceneObject*> tree;
    CollectSubtree(copy, tree);
    for (SceneObject* o : tree)
        for (const auto& c : o->m_components)
            registry::VisitReferences(*c->m_type, c.get(), [&](const RefSlot& slot) {
                if (Object* target = slot.Read()) {
                    auto it = map.find(target);
                    // Targets outside the copied tree are not in the map and stay shared. If a
                    // copied car refers to its own wheel and to a lamp elsewhere, the copy refers
                    // to its new wheel and to the same lamp.
                    if (it != map.end()) slot.Write(it->second);
                }
            });

    // The rotation is read whenever a position is given, so callers must pass both pointers or
    // neither.
    if (position) copy.m_transform.SetPositionAndRotation(*position, *rotation);
    copy.SetActive(active);
    return copy;
}

SceneObject& World::Instantiate(SceneObject& original, SceneObject* parent) {
    return InstantiateImpl(original, parent, nullptr, nullptr);
}

SceneObject& World::Instantiate(SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    return InstantiateImpl(original, parent, &position, &rotation);
}

// Lists parents before their children. RemoveNow relies on this when it walks the list backwards
// to reach children first.
void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
    out.push_back(&root);
    for (const auto& c : root.m_children)
        CollectSubtree(*c, out);
}

// Marks the whole subtree at once, so searches and hook lists skip it for the rest of the frame,
// but queues only the top object, whose removal takes the rest along. A second call on a marked
// object does nothing.
void World::Destroy(SceneObject& object) {
    if (object.IsNullObject() || object.m_world != this || object.m_destroyQueued) return;
    std::vector<SceneObject*> tree;
    CollectSubtree(object, tree);
    for (SceneObject* o : tree)
        o->m_destroyQueued = true;
    ++SceneObject::s_filterChanges;
    // A handle is stored, not a pointer: if the object is gone before the queue is processed, the
    // handle resolves to null and is skipped.
    m_destroyQueue.push_back(object.handle());
}

void World::Destroy(Component& component) {
    if (component.IsNullObject() || component.m_destroyQueued) return;
    if (&component == &component.gameObject().transform()) {
        Log::Error("Destroy: a Transform cannot be removed; remove its object instead");
        return;
    }
    component.m_destroyQueued = true;
    m_destroyQueue.push_back(component.handle());
}

// The mark goes on the topmost ancestor because RemoveAllForLoad tests only root objects. Keeping
// one child therefore keeps its whole tree.
void World::DontDestroyOnLoad(SceneObject& object) {
    if (object.IsNullObject() || object.m_world != this) return;
    SceneObject* root = &object;
    while (root->m_parent)
        root = root->m_parent;
    root->m_survivesLoads = true;
}

// Gives the first match in the order ForEachObject visits, or null. Inactive objects and those
// queued for removal don't count; the visit carries on after a match, which is why the lambda
// checks found.
SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (!found && o.m_activeInHierarchy && !o.m_destroyQueued && o.m_tag == tag) found = &o;
    });
    return found;
}

// Appends to the caller's vector without clearing it.
void World::FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    ForEachObject([&](SceneObject& o) {
        if (o.m_activeInHierarchy && !o.m_destroyQueued && o.m_tag == tag) out.push_back(&o);
    });
}

int World::CountActiveWithTag(std::string_view tag) const {
    int n = 0;
    ForEachObject([&](SceneObject& o) {
        n += o.m_activeInHierarchy && !o.m_destroyQueued && o.m_tag == tag;
    });
    return n;
}

SceneObject* World::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (!found && o.m_activeInHierarchy && !o.m_destroyQueued && o.m_name == name) found = &o;
    });
    return found;
}

// ---- activation --------------------------------------------------------------------------------

void World::OnActiveChanged(SceneObject& object) {
    if (object.m_isTemplate) return;
    // An object is active only if its own switch and its parent's resulting state are both on.
    // Switching on a child under an inactive parent thus changes nothing now; Activate picks the
    // child up when the parent comes on.
    const bool parentActive = object.m_parent ? object.m_parent->m_activeInHierarchy : true;
    const bool now = parentActive && object.m_activeSelf;
    if (now == object.m_activeInHierarchy) return;
    if (now)
        Activate(object);
    else
        Deactivate(object);
}

void World::Activate(SceneObject& root) {
    // Flags first for the whole subtree, then the hooks, parents before children.
    std::vector<SceneObject*> objects;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // A child whose own switch is off is passed over together with everything below it.
        if (!o->m_activeSelf || o->m_activeInHierarchy) continue;
        o->m_activeInHierarchy = true;
        objects.push_back(o);
        // Pushed in reverse so that the stack gives the children back first to last.
        for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it)
            stack.push_back(it->get());
    }
    for (SceneObject* o : objects) {
        // The size is read again on each turn because Awake or OnEnable may add components. The
        // active flag is tested again as well, since a hook may switch the object off halfway
        // through.
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            if (!o->m_activeInHierarchy) break;
            Component& c = *o->m_components[i];
            if (c.m_destroyQueued) continue;
            if (!c.m_awoken) {
                // Set before the call, so activation that happens again inside Awake can't run it
                // a second time.
                c.m_awoken = true;
                c.Awake();
            }
            if (o->m_activeInHierarchy && c.enabled() && !c.m_live && !c.m_destroyQueued)
                MakeLive(c);
        }
    }
}

void World::Deactivate(SceneObject& root) {
    std::vector<SceneObject*> objects;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->m_activeInHierarchy) continue;
        o->m_activeInHierarchy = false;
        objects.push_back(o);
        for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it)
            stack.push_back(it->get());
    }
    // Leaving runs in the reverse order of entering: children before parents. An OnDisable may
    // switch the tree back on; what is active again by then has had its OnEnable and stays live.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        SceneObject* o = *it;
        if (o->m_activeInHierarchy) continue;
        // Routines end when their object goes inactive, but delayed calls made with Invoke do not:
        // they are cancelled only by CancelInvoke or by removal.
        StopRoutinesIn(*o);
        for (std::size_t i = o->m_components.size(); i-- > 0;) {
            if (o->m_activeInHierarchy) break;
            Component& c = *o->m_components[i];
            if (c.m_live) MakeDead(c);
        }
    }
}

// Does nothing for a component on an inactive object or one that has not had Awake, because
// Activate checks enabled() itself later. Disabling a component leaves its routines running; only
// its hooks stop.
void World::OnEnabledChanged(Component& c) {
    SceneObject* o = c.m_object;
    if (!o || !o->m_activeInHierarchy || !c.m_awoken || c.m_destroyQueued) return;
    if (c.enabled() && !c.m_live)
        MakeLive(c);
    else if (!c.enabled() && c.m_live)
        MakeDead(c);
}

void World::OnComponentAdded(Component& c) {
    SceneObject* o = c.m_object;
    // On an inactive object Awake is put off until Activate reaches the component.
    if (!o->m_activeInHierarchy) return;
    c.m_awoken = true;
    c.Awake();
    if (o->m_activeInHierarchy && c.enabled() && !c.m_live && !c.m_destroyQueued) MakeLive(c);
}

// The flag is set before OnEnable so that a component disabling itself there is seen as live and
// gets its matching OnDisable. The first time, the component goes to the start queue; once
// started, it returns straight to the hook lists and Start is not run again.
void World::MakeLive(Component& c) {
    c.m_live = true;
    c.OnEnable();
    if (!c.m_live) return;  // switched itself off inside OnEnable
    if (c.m_started)
        AddToHookLists(c);
    else
        QueueStart(c);
}

void World::MakeDead(Component& c) {
    c.m_live = false;
    RemoveFromHookLists(c);
    if (c.m_startQueued) {
        auto it = std::find(m_pendingStarts.begin(), m_pendingStarts.end(), &c);
        // The entry is blanked, not erased, because RunPendingStarts may be walking the queue by
        // index. This also means that no entry is left pointing to a component about to be freed.
        if (it != m_pendingStarts.end()) *it = nullptr;
        c.m_startQueued = false;
    }
    c.OnDisable();
}

void World::QueueStart(Component& c) {
    if (c.m_startQueued) return;
    c.m_startQueued = true;
    // Keep the queue ordered by start order; equal orders keep their arrival order.
    auto pos = m_pendingStarts.end();
    // With orders -10, 0, 0 waiting, a new -5 goes in front of the first 0. Another -5 then lands
    // behind it, because the test is strictly greater.
    if (c.m_startOrder < 0)
        pos = std::find_if(m_pendingStarts.begin(), m_pendingStarts.end(),
                           [&](Component* p) { return p && p->m_startOrder > c.m_startOrder; });
    m_pendingStarts.insert(pos, &c);
}

void World::RunPendingStarts() {
    const std::size_t n = m_pendingStarts.size();
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_pendingStarts[i];
        if (!c) continue;
        c->m_startQueued = false;
        m_pendingStarts[i] = nullptr;
        if (!c->m_live || c->m_started || c->m_destroyQueued || c->m_object->m_destroyQueued)
            continue;
        c->m_started = true;
        // Joining the hook lists comes before Start, so a component that disables itself inside
        // Start is properly taken out again by MakeDead.
        AddToHookLists(*c);
        c->Start();
    }
    // Starts queued while these ran wait for the next pass; drop the finished front.
    std::size_t keep = 0;
    for (std::size_t i = n; i < m_pendingStarts.size(); ++i)
        m_pendingStarts[keep++] = m_pendingStarts[i];
    m_pendingStarts.resize(keep);
}

void World::AddToHookLists(Component& c) {
    for (int k = 0; k < 3; ++k) {
        // A slot of -1 means "not in this list"; the test on it keeps a component from being
        // entered twice, for example when OnEnable switches it off and on again.
        if (!(c.m_hooks & kListHook[k]) || c.m_listSlot[k] >= 0) continue;
        c.m_listSlot[k] = static_cast<int>(m_lists[k].items.size());
        m_lists[k].items.push_back(&c);
    }
}

void World::RemoveFromHookLists(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if (c.m_listSlot[k] < 0) continue;
        // Leaves a hole instead of erasing, so a walk in progress neither skips nor repeats a
        // neighbour. RunHookList closes the holes when it ends; outside a walk they are closed at
        // once.
        m_lists[k].items[static_cast<std::size_t>(c.m_listSlot[k])] = nullptr;
        m_lists[k].holes++;
        c.m_listSlot[k] = -1;
        if (!m_lists[k].iterating) Compact(m_lists[k], k);
    }
}

// Closes the holes while keeping the order, and renumbers the slots to match. From A, hole, C it
// makes A, C, and C's slot changes from 2 to 1; a stale slot would make a later removal blank the
// wrong component.
void World::Compact(HookList& list, int which) {
    if (list.holes == 0) return;
    std::size_t keep = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        if (!c) continue;
        c->m_listSlot[which] = static_cast<int>(keep);
        list.items[keep++] = c;
    }
    list.items.resize(keep);
    list.holes = 0;
}

void World::RunHookList(int which) {
    HookList& list = m_lists[which];
    list.iterating = true;
    // The length is fixed before the walk, so components that join during it get their first call
    // on the next one.
    const std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        if (!c || c->m_destroyQueued || c->m_object->m_destroyQueued)
            continue;  // removed at frame end
        switch (which) {
            case kListUpdate:
                c->Update();
                break;
            case kListLate:
                c->LateUpdate();
                break;
            default:
                c->FixedUpdate();
                break;
        }
    }
    list.iterating = false;
    Compact(list, which);
}

// ---- the frame ---------------------------------------------------------------------------------

namespace {
// The steady clock never runs backwards, so the timings can't come out negative. Game time comes
// from dt alone.
double SecondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

void World::Step(float dt) {
    const double stepStart = SecondsNow();
    if (!(dt >= 0)) dt = 0;  // NaN and negative frames count as empty
    dt = std::min(dt, kMaximumDeltaTime);
    m_unscaledDeltaTime = dt;
    // A paused frame still runs the update hooks and draws, but with a delta of zero, so timers
    // don't advance and no fixed step falls due.
    if (paused()) dt = 0;
    m_deltaTime = dt;
    m_timeUs += SecondsToUs(dt);
    ++m_frameCount;

    // Starts what the last frame left behind before any fixed step. The second call, after the
    // drain, catches components that came up since then, so they are started before this frame's
    // Update.
    RunPendingStarts();

    constexpr int64_t fixedUs = 20000;
    const double fixedStart = SecondsNow();
    m_fixedAccumulatorUs += SecondsToUs(dt);
    // Whole 20 ms steps are taken and the rest carried over. With 15000 us left from before and a
    // 33000 us frame, the 48000 us give two steps and leave 8000. Their fixed times lie 28000 and
    // 8000 us behind the frame's time, so successive steps stay 20000 us apart.
    while (m_fixedAccumulatorUs >= fixedUs) {
        m_fixedAccumulatorUs -= fixedUs;
        // The frame's game time runs ahead of the steps that catch up with it.
        m_fixedTimeUs = m_timeUs - m_fixedAccumulatorUs;
        m_inFixedStep = true;
        RunHookList(kListFixed);
        // Walked by index, so a service added during a call doesn't upset the loop.
        for (std::size_t i = 0; i < m_services.size(); ++i)
            m_services[i].second->FixedStep(kFixedDeltaTime);
        m_inFixedStep = false;
    }
    m_timings.fixedSteps = SecondsNow() - fixedStart;

    m_input.BeginFrame();
    m_mainThread->Drain();
    RunPendingStarts();
    RunHookList(kListUpdate);
    RunDueTasks();
    RunHookList(kListLate);
    const double drawStart = SecondsNow();
    for (std::size_t i = 0; i < m_services.size(); ++i)
        m_services[i].second->Render();
    m_timings.drawing = SecondsNow() - drawStart;

    ProcessDestroyQueue();
    if (m_scenes.pending) {
        // Copied and cleared before loading, so a scene requested by a hook during the load is
        // kept for the next frame.
        SceneInfo info = *m_scenes.pending;
        m_scenes.pending.reset();
        PerformSceneLoad(info);
    }
    m_input.EndFrame();
    for (std::size_t i = 0; i < m_services.size(); ++i)
        m_services[i].second->FrameEnd();
    m_timings.total = SecondsNow() - stepStart;
    if (m_app.quitRequested) Quit();
}

// Runs whole frames, so it may overshoot: 50000 us in frames of 20000 us takes three. dt must be
// above zero, or the remaining time never shrinks.
void World::Advance(float seconds, float dt) {
    // A paused frame passes no game time; it uses up its length, so a pause never stalls this.
    int64_t left = SecondsToUs(seconds);
    while (left > 0 && !m_app.quitRequested) {
        const int64_t before = m_timeUs;
        const bool wasPaused = paused();
        Step(dt);
        left -= wasPaused ? SecondsToUs(std::min(dt, kMaximumDeltaTime)) : m_timeUs - before;
    }
}

void World::Quit() {
    if (m_quitDone) return;
    // Set before the services are told, so a service that calls Quit again from its own handler
    // returns at once.
    m_quitDone = true;
    m_app.quitRequested = true;
    for (auto& [type, s] : m_services)
        s->Quit();
}

void World::EnterBackground() {
    for (auto& [type, s] : m_services)
        s->EnterBackground();
}

void World::EnterForeground() {
    for (auto& [type, s] : m_services)
        s->EnterForeground();
}

void World::LowMemory() {
    for (auto& [type, s] : m_services)
        s->LowMemory();
}

void World::SetPaused(PauseReason reason, bool on) {
    const bool was = paused();
    const auto bit = static_cast<uint8_t>(reason);
    // Each reason holds its own bit, and the world is paused while one is set. If two reasons are
    // on and one is cleared, the pause goes on and the services hear nothing.
    m_pauseReasons = on ? (m_pauseReasons | bit) : (m_pauseReasons & ~bit);
    if (paused() == was) return;
    for (auto& [type, s] : m_services)
        s->PauseChanged(paused());
}

// ---- removal -----------------------------------------------------------------------------------

void World::ProcessDestroyQueue() {
    // Removal hooks may queue more removals: they are handled in the same pass.
    for (std::size_t i = 0; i < m_destroyQueue.size(); ++i) {
        Object* target = Object::Resolve(m_destroyQueue[i]);
        if (!target) continue;
        if (auto* o = dynamic_cast<SceneObject*>(target))
            RemoveNow(*o);
        else if (auto* c = dynamic_cast<Component*>(target))
            RemoveComponentNow(*c);
    }
    m_destroyQueue.clear();
}

// Runs OnDisable, then OnDestroy, and frees the component last. OnDestroy is kept for components
// that had Awake, so the two come in pairs. The position in the list is looked up only after the
// hooks, which may have changed it.
void World::RemoveComponentNow(Component& c) {
    SceneObject* o = c.m_object;
    if (c.m_live) MakeDead(c);
    StopRoutines(c);
    CancelInvoke(c, {});
    if (c.m_awoken) c.OnDestroy();
    auto& list = o->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::RemoveNow(SceneObject& object) {
    std::vector<SceneObject*> tree;
    CollectSubtree(object, tree);
    for (SceneObject* o : tree)
        o->m_destroyQueued = true;
    ++SceneObject::s_filterChanges;
    // Runs OnDisable for the whole tree before the first OnDestroy, so no object is destroyed
    // while another in the tree is still live.
    if (object.m_activeInHierarchy) Deactivate(object);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        SceneObject* o = *it;
        for (std::size_t i = o->m_components.size(); i-- > 0;) {
            Component& c = *o->m_components[i];
            c.m_destroyQueued = true;
            if (c.m_live) MakeDead(c);
            StopRoutines(c);
            // Needed even after Deactivate, which stops routines but leaves delayed calls in
            // place.
            CancelInvoke(c, {});
            if (c.m_awoken) c.OnDestroy();
        }
    }
    m_objectCount -= static_cast<int>(tree.size());
    Detach(object);  // the returned owner frees the tree here
}

void World::RemoveAllForLoad() {
    // Hooks of the objects being removed (OnDisable, OnDestroy, a routine they start) may make
    // new objects; those belong to the old scene too, so pass again until only survivors are
    // left. A scene whose removal hooks make objects without end is cut off with an error line.
    constexpr int kMaxPasses = 64;
    for (int pass = 0;; ++pass) {
        bool removed = false;
        for (std::size_t i = m_roots.size(); i-- > 0;) {
            // A removal hook may have shortened the list, so the index is tested again before use.
            if (i >= m_roots.size()) continue;
            SceneObject& r = *m_roots[i];
            if (r.m_survivesLoads) continue;
            RemoveNow(r);
            removed = true;
        }
        while (!m_templates.empty()) {
            RemoveNow(*m_templates.back());
            removed = true;
        }
        if (!removed) return;
        if (pass + 1 == kMaxPasses) {
            Log::Error(
                "Scene load: removing the old scene keeps making new objects; the "
                "last ones made are left in the new scene");
            return;
        }
    }
}

// ---- scenes ------------------------------------------------------------------------------------

bool World::LoadSceneNow(std::string_view name) {
    const SceneInfo* info = nullptr;
    for (const auto& s : m_scenes.list)
        if (s.name == name) info = &s;
    if (!info) {
        Log::Error("Scene '" + std::string(name) + "' is not in the scene list; nothing loaded");
        return false;
    }
    // Copied because the preparer, hooks or listeners run by the load could change the scene list
    // that info points into.
    const SceneInfo copy = *info;
    return PerformSceneLoad(copy);
}

// The preparer runs before anything is touched, so a scene that can't be prepared leaves the
// current one as it was. After that point there is no way back: the old scene is removed, the new
// one built, and listeners are told once the active scene is set.
bool World::PerformSceneLoad(const SceneInfo& info) {
    std::optional<SceneBuild> build;
    if (m_scenes.preparer) build = m_scenes.preparer(info);
    if (!build) {
        Log::Error("Scene '" + info.name + "' could not be loaded; the current scene stays");
        return false;
    }
    for (auto& [type, s] : m_services)
        s->BeforeSceneLoad();
    RemoveAllForLoad();
    (*build)(*this);
    m_scenes.active = Scene{info.name, info.buildIndex};
    m_scenes.sceneLoaded.Invoke(m_scenes.active, LoadSceneMode::Single);
    return true;
}

// ---- routines and delayed calls ----------------------------------------------------------------

uint32_t World::AllocTask() {
    uint32_t index;
    // Zero means that the free list is empty, so index 0 can't stand for a free slot. The loops
    // over tasks start at 1 for the same reason.
    if (m_firstFreeTask) {
        index = m_firstFreeTask;
        m_firstFreeTask = m_tasks[index].nextFree;
    } else {
        index = static_cast<uint32_t>(m_tasks.size());
        m_tasks.emplace_back();
    }
    Task& t = m_tasks[index];
    // The generation outlives the reset. Without it, a timer left over from the slot's last user
    // could wake the new one.
    const uint32_t gen = t.generation;
    t = Task{};
    t.generation = gen;
    t.used = true;
    return index;
}

void World::FreeTask(uint32_t index) {
    Task& t = m_tasks[index];
    // The count to lower depends on whether the task holds a routine, so this must come before the
    // handle is cleared. An owner that is already gone is skipped.
    if (auto* owner = static_cast<Component*>(Object::Resolve(t.owner)))
        (t.routine ? owner->m_routineCount : owner->m_invokeCount)--;
    if (t.routine) t.routine.destroy();
    t.routine = {};
    t.used = false;
    // Makes timers still in the heap for this task stale; RunDueTasks drops them when they come
    // up, so the heap needn't be searched here.
    t.generation++;
    t.nextFree = m_firstFreeTask;
    m_firstFreeTask = index;
}

void World::Schedule(uint32_t task, int64_t wakeUs) {
    m_timers.push_back({wakeUs, m_timerSeq++, task, m_tasks[task].generation});
    std::push_heap(m_timers.begin(), m_timers.end(),
                   [](auto& a, auto& b) { return TimerLater(a, b); });
}

// Takes over the coroutine frame, and destroys it if the owner can't run it. Otherwise the routine
// runs at once, inside this call, up to its first wait.
void World::StartRoutine(Component& owner, Routine routine) {
    std::coroutine_handle<> h = routine.Release();
    if (!h) return;
    if (owner.IsNullObject() || !owner.m_object || !owner.m_object->m_activeInHierarchy ||
        owner.m_destroyQueued) {
        Log::Error("StartRoutine: " + owner.TypeName() + " on '" + owner.name() +
                   "' is not on an active object; the routine does not run");
        h.destroy();
        return;
    }
    const uint32_t index = AllocTask();
    m_tasks[index].routine = h;
    m_tasks[index].owner = owner.handle();
    owner.m_routineCount++;
    ResumeRoutine(index);
}

void World::ResumeRoutine(uint32_t index) {
    // Kept and put back because a routine may start another one, which then runs nested inside it.
    const uint32_t previous = m_runningTask;
    m_runningTask = index;
    m_tasks[index].running = true;
    std::coroutine_handle<> h = m_tasks[index].routine;
    h.resume();
    m_runningTask = previous;
    // Looked up again after the resume, since a routine started meanwhile may have grown the table
    // and moved its entries.
    Task& t = m_tasks[index];
    t.running = false;
    if (h.done() || t.stopRequested) FreeTask(index);
}

void World::SuspendRunningRoutine(std::coroutine_handle<> h, float seconds) {
    assert(m_runningTask && m_tasks[m_runningTask].routine == h &&
           "co_await Wait/NextFrame only inside a routine started with StartRoutine");
    // The least wait is one microsecond, so NextFrame, which passes 0, can't come due at the
    // current time. Asked for at 500000 us, it is due at 500001 and runs in the next frame whose
    // game time moves on; a pause holds it.
    const int64_t delay = std::max<int64_t>(SecondsToUs(seconds), 1);
    Schedule(m_runningTask, m_timeUs + delay);
}

void World::StopRoutines(Component& owner) {
    if (owner.m_routineCount == 0) return;
    for (uint32_t i = 1; i < m_tasks.size(); ++i) {
        Task& t = m_tasks[i];
        if (!t.used || !t.routine || t.owner != owner.handle()) continue;
        // A routine may stop itself, and its frame can't be destroyed while it is executing.
        // ResumeRoutine sees the flag and frees it afterwards.
        if (t.running)
            t.stopRequested = true;  // freed once it suspends
        else
            FreeTask(i);
    }
}

void World::StopRoutinesIn(SceneObject& object) {
    for (const auto& c : object.m_components)
        StopRoutines(*c);
}

void World::Invoke(Component& owner, std::string_view op, float delay, float every) {
    const OpInfo* info = owner.m_type ? owner.m_type->FindOp(op) : nullptr;
    if (!info || info->arg != ArgKind::None) {
        Log::Error("Invoke: " + owner.TypeName() + " has no operation '" + std::string(op) +
                   "' without arguments");
        return;
    }
    const uint32_t index = AllocTask();
    m_tasks[index].owner = owner.handle();
    m_tasks[index].op = info;
    owner.m_invokeCount++;
    // A negative interval means a single call, stored as -1. An interval of 0 becomes 1 us, so it
    // still counts as repeating.
    m_tasks[index].repeatUs = every >= 0 ? std::max<int64_t>(SecondsToUs(every), 1) : -1;
    // A delay of zero or less is due at once: asked for in Update, the call can run in the same
    // frame, as due tasks follow the Update hooks.
    Schedule(index, m_timeUs + std::max<int64_t>(SecondsToUs(delay), 0));
}

// An empty name cancels all of the owner's delayed calls, which is how removal uses it. Routines
// in the same table are left alone.
void World::CancelInvoke(Component& owner, std::string_view op) {
    if (owner.m_invokeCount == 0) return;
    for (uint32_t i = 1; i < m_tasks.size(); ++i) {
        Task& t = m_tasks[i];
        if (!t.used || t.routine || !t.op || t.owner != owner.handle()) continue;
        if (op.empty() || t.op->name == op) {
            if (t.running)
                t.stopRequested = true;
            else
                FreeTask(i);
        }
    }
}

bool World::IsInvoking(const Component& owner, std::string_view op) const {
    if (owner.m_invokeCount == 0) return false;
    for (uint32_t i = 1; i < m_tasks.size(); ++i) {
        const Task& t = m_tasks[i];
        // A call that has cancelled itself while running no longer counts, although its slot is
        // freed only when it returns.
        if (t.used && !t.routine && t.op && t.owner == owner.handle() && !t.stopRequested &&
            (op.empty() || t.op->name == op))
            return true;
    }
    return false;
}

void World::RunDueTasks() {
    // Timers scheduled during this pass have numbers from here up, and the pass ends when one
    // reaches the front. A repeating call that is behind time therefore can't run over and over
    // within one frame.
    const uint64_t seqLimit = m_timerSeq;
    auto later = [](auto& a, auto& b) { return TimerLater(a, b); };
    while (!m_timers.empty()) {
        const TimerEntry top = m_timers.front();
        if (top.wakeUs > m_timeUs || top.seq >= seqLimit) break;
        std::pop_heap(m_timers.begin(), m_timers.end(), later);
        m_timers.pop_back();
        Task& t = m_tasks[top.task];
        if (!t.used || t.generation != top.generation) continue;
        if (t.routine) {
            ResumeRoutine(top.task);
            continue;
        }
        auto* owner = static_cast<Component*>(Object::Resolve(t.owner));
        if (!owner || owner->m_destroyQueued) {
            FreeTask(top.task);
            continue;
        }
        // Tells CancelInvoke that the call is in progress, so it asks for a stop instead of
        // freeing the slot under it.
        t.running = true;
        const OpInfo* op = t.op;
        op->call(*owner, OpArg{});
        Task& after = m_tasks[top.task];  // the call may have grown the table
        after.running = false;
        if (after.stopRequested || after.repeatUs < 0)
            FreeTask(top.task);
        else
            Schedule(top.task, top.wakeUs + after.repeatUs);
    }
}

// ---- free functions ----------------------------------------------------------------------------

void Destroy(SceneObject& object) {
    // The free functions act on the one current world, so they need a World to exist.
    World::Current().Destroy(object);
}
void Destroy(Component& component) {
    World::Current().Destroy(component);
}
SceneObject& Instantiate(SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
SceneObject& Instantiate(SceneObject& original, SceneObject* parent) {
    return World::Current().Instantiate(original, parent);
}
void DontDestroyOnLoad(SceneObject& object) {
    World::Current().DontDestroyOnLoad(object);
}
SceneObject* FindWithTag(std::string_view tag) {
    return World::Current().FindWithTag(tag);
}
std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    World::Current().FindObjectsWithTag(tag, out);
    return out;
}

void Wait::await_suspend(std::coroutine_handle<> h) const {
    // Hands the suspended routine to the timers; RunDueTasks resumes it once the time has passed.
    World::Current().SuspendRunningRoutine(h, seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    World::Current().SuspendRunningRoutine(h, 0);
}

}  // namespace engine
