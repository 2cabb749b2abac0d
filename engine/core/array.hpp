#pragma once
// Arrays of scene data (prices, objects, positions). Indexing outside the array never reads or
// writes past the end: it writes one error line naming the component and field (once) and hands
// out a scratch default value, so the step has no effect.

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

namespace detail {
void ReportBadIndex(const void* arrayAddress, long index, std::size_t size);
void MarkScratch(const void* address);

template <class T>
T& Scratch() {
    static T* value = [] {
        T* v = new T();
        MarkScratch(v);
        return v;
    }();
    *value = T();
    return *value;
}
}  // namespace detail

template <class T>
class Array {
  public:
    using value_type = T;

    Array() = default;
    Array(std::initializer_list<T> items) : m_items(items) {}
    explicit Array(std::vector<T> items) : m_items(std::move(items)) {}

    int size() const { return static_cast<int>(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    bool Has(long i) const { return i >= 0 && i < static_cast<long>(m_items.size()); }

    T& operator[](long i) {
        if (Has(i)) return m_items[static_cast<std::size_t>(i)];
        detail::ReportBadIndex(this, i, m_items.size());
        return detail::Scratch<T>();
    }
    const T& operator[](long i) const { return const_cast<Array&>(*this)[i]; }

    // Null when out of range, silently.
    T* TryGet(long i) { return Has(i) ? &m_items[static_cast<std::size_t>(i)] : nullptr; }
    const T* TryGet(long i) const {
        return Has(i) ? &m_items[static_cast<std::size_t>(i)] : nullptr;
    }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void push_back(T v) { m_items.push_back(std::move(v)); }
    void resize(std::size_t n) { m_items.resize(n); }
    void clear() { m_items.clear(); }
    void reserve(std::size_t n) { m_items.reserve(n); }
    T* data() { return m_items.data(); }
    const T* data() const { return m_items.data(); }
    std::vector<T>& items() { return m_items; }
    const std::vector<T>& items() const { return m_items; }

  private:
    std::vector<T> m_items;
};

// The entry at `index`, or null after the array's one error line when it has none: for values
// that must not fall back to a default (a price of 0 would give the item away, a pose of zeros
// would put a trailer at the origin).
template <class T>
const T* EntryAt(const Array<T>& list, long index) {
    const T& entry = list[index];
    return list.Has(index) ? &entry : nullptr;
}

}  // namespace engine
