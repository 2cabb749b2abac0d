#pragma once
// Guards an element's change listeners against calling themselves without end (two listeners of
// a text field that set it back and forth): past a few nested calls the change is kept but its
// listeners are not called again, with one error line.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

namespace engine {

class NestedNotify {
  public:
    static constexpr int kMaxDepth = 16;

    class Scope {
      public:
        Scope(NestedNotify& guard, const Component& owner) : m_guard(guard) {
            m_entered = guard.m_depth < kMaxDepth;
            if (m_entered) {
                ++guard.m_depth;
            } else if (!guard.m_reported) {
                guard.m_reported = true;
                Log::Error(owner.TypeName() + " on '" + owner.name() +
                           "': its listeners keep changing it; the nested calls are stopped");
            }
        }
        ~Scope() {
            if (m_entered) --m_guard.m_depth;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        bool entered() const { return m_entered; }

      private:
        NestedNotify& m_guard;
        bool m_entered;
    };

  private:
    int m_depth = 0;
    bool m_reported = false;
};

}  // namespace engine
