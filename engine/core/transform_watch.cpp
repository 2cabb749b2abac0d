/*
 * Keeps two counts on a transform: its own watches, and those of its whole subtree. Touch reads
 * the subtree count to decide whether a change is worth listing, and TakeChanged uses it to go
 * down just the branches that hold a watched transform.
 */
#include "engine/core/transform_watch.hpp"

#include <cassert>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace engine {

void TransformWatch::Watch(Transform& t) {
    ++t.m_watchedSelf;
    // Counts watches rather than transforms: two on one child add 2 to it and to each ancestor.
    // Unwatch must take the same path back.
    for (Transform* p = &t; p; p = p->parent())
        ++p->m_watchedBelow;
}

void TransformWatch::Unwatch(Transform& t) {
    assert(t.m_watchedSelf > 0 && "TransformWatch::Unwatch without a Watch of the same transform");
    --t.m_watchedSelf;
    for (Transform* p = &t; p; p = p->parent())
        --p->m_watchedBelow;
}

bool TransformWatch::IsWatched(const Transform& t) {
    return t.m_watchedSelf > 0;
}

void TransformWatch::SetWatcherData(Transform& t, void* data) {
    t.m_watcherData = data;
}

void* TransformWatch::WatcherData(const Transform& t) {
    return t.m_watcherData;
}

void TransformWatch::Listed(Transform& t) {
    World* world = t.gameObject().world();
    // Leaves before the flag is set, so a change made once there is a world can still be listed.
    if (!world) return;
    t.m_listedAsChanged = true;
    world->m_changedTransforms.push_back({&t, t.handle()});
}

void TransformWatch::TakeChanged(World& world, std::vector<Transform*>& out) {
    out.clear();
    std::vector<SceneObject*>& stack = world.m_watchStack;
    for (const auto& [t, handle] : world.m_changedTransforms) {
        // The handle is tested before the pointer is used, as the transform may be gone by now.
        if (!Object::IsLive(handle)) continue;  // removed since it changed
        t->m_listedAsChanged = false;
        // The watches may have ended between the change and this call.
        if (t->m_watchedBelow == 0) continue;
        // Counts of 2 and 2 mean both watches sit here; 3 below and 1 here means two lie further
        // down and the walk is needed.
        if (t->m_watchedBelow == t->m_watchedSelf) {  // nothing watched below it
            out.push_back(t);
            continue;
        }
        stack.clear();
        stack.push_back(&t->gameObject());
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (o->transform().m_watchedSelf > 0) out.push_back(&o->transform());
            for (const auto& child : o->children())
                if (child->transform().m_watchedBelow > 0) stack.push_back(child.get());
        }
    }
    world.m_changedTransforms.clear();
}

}  // namespace engine
