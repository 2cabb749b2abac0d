#pragma once
// Work handed to the main thread from other threads (ads SDK callbacks, loaders). Any thread may
// post; the world runs what was posted once per frame, on the main thread, before Update. Holders
// keep the queue by shared pointer, so a late callback after the world has ended is simply
// dropped.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(work));
    }

    // Runs everything posted before the call, in posting order (main thread only).
    void Drain() {
        {
            std::lock_guard lock(m_mutex);
            if (m_pending.empty()) return;
            m_running.swap(m_pending);
        }
        for (auto& work : m_running)
            work();
        m_running.clear();
    }

    bool empty() const {
        std::lock_guard lock(m_mutex);
        return m_pending.empty();
    }

  private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
    std::vector<std::function<void()>> m_running;
};

}  // namespace engine
