#pragma once
// Lets the physics follow the transforms it mirrors without looking at each of them every step.
// A watched transform that changes, or whose ancestor changes, is listed on its world once until
// the list is taken, so what stands still costs nothing. Counts are kept up the parent chain
// (how many watched transforms each subtree holds) and follow re-parenting.

#include <vector>

namespace engine {

class Transform;
class World;

class TransformWatch {
  public:
    // Starts (or, counted, stops) following `t`. Every Watch needs its Unwatch.
    static void Watch(Transform& t);
    static void Unwatch(Transform& t);
    static bool IsWatched(const Transform& t);
    // One pointer the watcher may keep on each transform it watches (null until set), so that a
    // changed transform leads straight to what follows it.
    static void SetWatcherData(Transform& t, void* data);
    static void* WatcherData(const Transform& t);

    // Every watched transform that changed, or whose ancestor changed, since the last call, into
    // `out` (replaced). One that changed in several ways may appear more than once. Allocates
    // nothing once the lists have grown to their size.
    static void TakeChanged(World& world, std::vector<Transform*>& out);

  private:
    friend class Transform;
    // A transform with watched ones at or below it changed: onto its world's list.
    static void Listed(Transform& t);
};

}  // namespace engine
