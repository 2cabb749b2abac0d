#pragma once
// Base of everything a weak reference can point at (scene objects and components). Each live
// object owns a slot in one process-wide table; the slot's generation changes when the object is
// removed, so a reference made earlier reads as empty from then on, never as a dangling pointer.

#include <cstdint>

namespace engine {

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no object
    friend bool operator==(Handle, Handle) = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return m_handle; }
    // The stand-in that an empty reference hands out: it belongs to no world and ignores
    // whatever is done with it.
    bool IsNullObject() const { return m_isNullObject; }

    // True while the object with this handle exists.
    static bool IsLive(Handle h);
    static Object* Resolve(Handle h);

  protected:
    void MarkAsNullObject() { m_isNullObject = true; }
    template <class T>
    friend T& NullObject();

  private:
    Handle m_handle;
    bool m_isNullObject = false;
};

// The inert stand-in for a T, created on first use and never destroyed.
template <class T>
T& NullObject() {
    static T* instance = [] {
        T* o = new T();
        static_cast<Object*>(o)->MarkAsNullObject();
        return o;
    }();
    return *instance;
}

}  // namespace engine
