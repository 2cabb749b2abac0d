#pragma once
// Base of everything a weak reference can point at (scene objects and components). Each live
// object owns a slot in one process-wide table; the slot's generation changes when the object is
// removed, so a reference made earlier reads as empty from then on, never as a dangling pointer.

#include <cstdint>
#include <new>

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

// The inert stand-in for a T. Every call hands out one made anew, so nothing written through one
// empty reference reads back through another. The stand-ins take turns in a few fixed places
// that are never freed: a reference to one stays valid, and a stand-in whose member function is
// still running is not remade under it when that function meets an empty reference of its own.
template <class T>
T& NullObject() {
    constexpr int kPlaces = 4;
    struct Places {
        alignas(T) unsigned char storage[kPlaces][sizeof(T)];
        T* made[kPlaces] = {};
        int next = 0;
    };
    static Places* places = new Places();
    const int i = places->next;
    places->next = (i + 1) % kPlaces;
    if (T* old = places->made[i]) old->~T();
    T* fresh = ::new (static_cast<void*>(places->storage[i])) T();
    static_cast<Object*>(fresh)->MarkAsNullObject();
    places->made[i] = fresh;
    return *fresh;
}

}  // namespace engine
