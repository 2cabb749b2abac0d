#pragma once
// Weak references to scene objects and components. A Ref reads as empty once its target is
// removed. Using an empty Ref through -> never crashes: it writes one error line naming the
// component, field and object that hold it (once), and hands out an inert stand-in, so the step
// does nothing. Code that must skip a step checks the Ref first: `if (auto* t = ref.get())`, and
// says why with `ref.ReportIfEmpty()` where it skips.

#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object.hpp"

namespace engine {

namespace detail {
// Writes the once-only error line for an empty reference found at `address`.
void ReportEmptyReference(const void* address, const std::type_info& target);
}  // namespace detail

template <class T>
class Ref {
  public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    // The target, or null when there is none or it was removed.
    T* get() const { return m_target && Object::IsLive(m_handle) ? m_target : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

    T* operator->() const { return &Target(); }
    T& operator*() const { return Target(); }

    // For a step that is skipped without touching the target: writes the one error line an empty
    // reference gets (naming the component, field and object that hold it) when this one is
    // empty. True when it was.
    bool ReportIfEmpty() const {
        if (get()) return false;
        detail::ReportEmptyReference(this, typeid(T));
        return true;
    }

    void Reset(T* target = nullptr) {
        if (target && static_cast<const Object*>(target)->IsNullObject()) target = nullptr;
        m_target = target;
        m_handle = target ? static_cast<const Object*>(target)->handle() : Handle{};
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    T& Target() const {
        static_assert(std::is_base_of_v<Object, T>,
                      "Ref<T> points at scene objects and components");
        if (T* t = get()) return *t;
        detail::ReportEmptyReference(this, typeid(T));
        return NullObject<T>();
    }

    T* m_target = nullptr;
    Handle m_handle;
};

}  // namespace engine
