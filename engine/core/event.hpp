#pragma once
// A list of listeners called in the order they were added. A listener may name an owner object;
// once the owner is removed the listener is skipped, so a component that never unsubscribes
// cannot be called after it is gone.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener fn) { m_listeners.push_back({std::move(fn), Handle{}, false}); }
    void AddListener(const Object& owner, Listener fn) {
        m_listeners.push_back({std::move(fn), owner.handle(), true});
    }
    void RemoveListeners(const Object& owner) {
        std::erase_if(m_listeners,
                      [&](const Entry& e) { return e.owned && e.owner == owner.handle(); });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

    void Invoke(Args... args) {
        // Listeners added during the call run from the next call on.
        const std::size_t n = m_listeners.size();
        for (std::size_t i = 0; i < n && i < m_listeners.size(); ++i) {
            if (m_listeners[i].owned && !Object::IsLive(m_listeners[i].owner)) continue;
            Listener fn = m_listeners[i].fn;  // the listener may change the list
            fn(args...);
        }
    }

  private:
    struct Entry {
        Listener fn;
        Handle owner;
        bool owned;
    };
    std::vector<Entry> m_listeners;
};

}  // namespace engine
