#pragma once
// A vector whose copies share one buffer until one of them is changed.
//
// A project starts as a copy of its standard and most of its items keep the
// standard's values, so the values of the two data sets can live once.  A
// copy costs one counter increment; the first change through a copy (any
// non-const access: operator[], begin, push_back, resize...) gives that copy
// a buffer of its own.  The empty array holds no buffer at all.
//
// The one rule that differs from std::vector: a reference or iterator taken
// through non-const access must not be written through after the array was
// copied (the write would reach the copy too).  Take it again after copying.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <ostream>
#include <utility>
#include <vector>

namespace qlmw {

template <class T>
class CowArray {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;
  using reference = T&;
  using const_reference = const T&;

  CowArray() noexcept = default;
  CowArray(std::initializer_list<T> init) { AssignRange(init.begin(), init.end(), init.size()); }
  CowArray(size_type n, const T& value = T()) { assign(n, value); }
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  CowArray(It first, It last) {
    assign(first, last);
  }
  CowArray(const std::vector<T>& v) { AssignRange(v.begin(), v.end(), v.size()); }  // NOLINT: implicit like a vector copy
  CowArray(const CowArray& o) noexcept : b_(o.b_) {
    if (b_) b_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  CowArray(CowArray&& o) noexcept : b_(std::exchange(o.b_, nullptr)) {}
  CowArray& operator=(const CowArray& o) noexcept {
    if (b_ != o.b_) {
      if (o.b_) o.b_->refs.fetch_add(1, std::memory_order_relaxed);
      Release();
      b_ = o.b_;
    }
    return *this;
  }
  CowArray& operator=(CowArray&& o) noexcept {
    if (this != &o) {
      Release();
      b_ = std::exchange(o.b_, nullptr);
    }
    return *this;
  }
  CowArray& operator=(std::initializer_list<T> init) {
    AssignRange(init.begin(), init.end(), init.size());
    return *this;
  }
  CowArray& operator=(const std::vector<T>& v) {
    AssignRange(v.begin(), v.end(), v.size());
    return *this;
  }
  ~CowArray() { Release(); }

  // Reading never copies.
  size_type size() const noexcept { return b_ ? b_->size : 0; }
  bool empty() const noexcept { return size() == 0; }
  size_type capacity() const noexcept { return b_ ? b_->cap : 0; }
  const T* data() const noexcept { return b_ ? b_->Elems() : nullptr; }
  const T& operator[](size_type i) const { return data()[i]; }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + size(); }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }
  const T& front() const { return data()[0]; }
  const T& back() const { return data()[size() - 1]; }

  // Writing makes the buffer this array's own first.
  T* data() { return Own(), b_ ? b_->Elems() : nullptr; }
  T& operator[](size_type i) { return data()[i]; }
  iterator begin() { return data(); }
  iterator end() { return data() + size(); }
  T& front() { return data()[0]; }
  T& back() { return data()[size() - 1]; }

  // True when both arrays use one buffer (or are both empty).
  bool SharesWith(const CowArray& o) const noexcept { return b_ == o.b_; }
  // True when no other array uses this buffer.
  bool Unique() const noexcept { return !b_ || b_->refs.load(std::memory_order_acquire) == 1; }

  void reserve(size_type n) {
    if (n > capacity()) Regrow(n);
  }
  void clear() noexcept { Release(); }
  void push_back(const T& v) { emplace_back(v); }
  void push_back(T&& v) { emplace_back(std::move(v)); }
  template <class... A>
  T& emplace_back(A&&... a) {
    const size_type n = size();
    if (!Unique() || n == capacity()) {
      // v may live in this buffer: build it before the buffer moves.
      T value(std::forward<A>(a)...);
      Regrow(std::max<size_type>(n + 1, n * 2 < 4 ? 4 : n * 2));
      ::new (static_cast<void*>(b_->Elems() + n)) T(std::move(value));
    } else {
      ::new (static_cast<void*>(b_->Elems() + n)) T(std::forward<A>(a)...);
    }
    ++b_->size;
    return b_->Elems()[n];
  }
  void pop_back() {
    Own();
    b_->Elems()[--b_->size].~T();
  }
  void resize(size_type n) { ResizeWith(n, nullptr); }
  void resize(size_type n, const T& value) {
    const T copy = value;  // value may live in this buffer
    ResizeWith(n, &copy);
  }
  void assign(size_type n, const T& value) {
    const T copy = value;
    Release();
    ResizeWith(n, &copy);
  }
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  void assign(It first, It last) {
    std::vector<T> v(first, last);
    AssignMoving(v);
  }
  void assign(std::initializer_list<T> init) { AssignRange(init.begin(), init.end(), init.size()); }

  // Insert and erase are rare; they go through a vector.
  iterator insert(const_iterator pos, const T& value) { return insert(pos, std::size_t{1}, value); }
  iterator insert(const_iterator pos, size_type count, const T& value) {
    const std::ptrdiff_t at = pos - cbegin();
    std::vector<T> v = ToVector();
    v.insert(v.begin() + at, count, value);
    AssignMoving(v);
    return data() + at;
  }
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  iterator insert(const_iterator pos, It first, It last) {
    const std::ptrdiff_t at = pos - cbegin();
    std::vector<T> added(first, last);
    std::vector<T> v = ToVector();
    v.insert(v.begin() + at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    AssignMoving(v);
    return data() + at;
  }
  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    const std::ptrdiff_t at = first - cbegin();
    const std::ptrdiff_t count = last - first;
    std::vector<T> v = ToVector();
    v.erase(v.begin() + at, v.begin() + at + count);
    AssignMoving(v);
    return data() + at;
  }

  std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }
  operator std::vector<T>() const { return ToVector(); }  // NOLINT: reads like the vector it replaces

  friend bool operator==(const CowArray& a, const CowArray& b) {
    return a.b_ == b.b_ || std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const CowArray& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend std::ostream& operator<<(std::ostream& os, const CowArray& a) {
    os << '{';
    for (std::size_t i = 0; i < a.size(); ++i) os << (i ? ", " : "") << a[i];
    return os << '}';
  }

 private:
  struct Block {
    std::atomic<std::int32_t> refs{1};
    std::uint32_t size = 0;
    std::uint32_t cap = 0;
    T* Elems() noexcept { return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + kHeader); }
  };
  static constexpr std::size_t kHeader = (sizeof(Block) + alignof(T) - 1) / alignof(T) * alignof(T);

  static Block* NewBlock(size_type cap) {
    void* raw = ::operator new(kHeader + cap * sizeof(T));
    Block* b = ::new (raw) Block();
    b->cap = static_cast<std::uint32_t>(cap);
    return b;
  }
  static void FreeBlock(Block* b) noexcept {
    T* e = b->Elems();
    for (std::uint32_t i = 0; i < b->size; ++i) e[i].~T();
    b->~Block();
    ::operator delete(static_cast<void*>(b));
  }
  void Release() noexcept {
    if (!b_) return;
    if (b_->refs.load(std::memory_order_acquire) == 1 || b_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      FreeBlock(b_);
    }
    b_ = nullptr;
  }
  // A buffer of capacity cap (at least size()) that only this array uses,
  // holding the same values.
  void Regrow(size_type cap) {
    const size_type n = size();
    Block* nb = NewBlock(std::max(cap, n));
    T* to = nb->Elems();
    if (n != 0) {
      T* from = b_->Elems();
      const bool unique = Unique();
      size_type i = 0;
      try {
        for (; i < n; ++i) {
          if (unique) {
            ::new (static_cast<void*>(to + i)) T(std::move(from[i]));
          } else {
            ::new (static_cast<void*>(to + i)) T(from[i]);
          }
        }
      } catch (...) {
        nb->size = static_cast<std::uint32_t>(i);
        FreeBlock(nb);
        throw;
      }
    }
    nb->size = static_cast<std::uint32_t>(n);
    Release();
    b_ = nb;
  }
  void Own() {
    if (!Unique()) Regrow(size());
  }
  // Grows with value (or value-initialised elements) or shrinks to n.
  void ResizeWith(size_type n, const T* value) {
    const size_type old = size();
    if (n == old) {
      return;
    }
    if (n == 0) {
      Release();
      return;
    }
    if (!Unique() || n > capacity()) Regrow(n < old ? old : n);
    T* e = b_->Elems();
    for (size_type i = n; i < old; ++i) e[i].~T();
    for (size_type i = old; i < n; ++i) {
      if (value) {
        ::new (static_cast<void*>(e + i)) T(*value);
      } else {
        ::new (static_cast<void*>(e + i)) T();
      }
      b_->size = static_cast<std::uint32_t>(i + 1);
    }
    b_->size = static_cast<std::uint32_t>(n);
  }
  template <class It>
  void AssignRange(It first, It last, size_type n) {
    Block* nb = n ? NewBlock(n) : nullptr;
    if (nb) {
      try {
        for (; first != last; ++first) {
          ::new (static_cast<void*>(nb->Elems() + nb->size)) T(*first);
          ++nb->size;
        }
      } catch (...) {
        FreeBlock(nb);
        throw;
      }
    }
    Release();
    b_ = nb;
  }
  void AssignMoving(std::vector<T>& v) {
    AssignRange(std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()), v.size());
  }

  Block* b_ = nullptr;
};

}  // namespace qlmw
