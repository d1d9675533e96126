#pragma once
// A list of listeners that are told about something: windows connect to
// the model's change notifications and the undo history's state through it.
// A Connection ends its listener when it goes away, in any order with the
// signal; listeners may connect or disconnect while being told.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qlmw {

template <typename... Args>
class Signal {
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<std::function<void(Args...)>> fn;
  };
  struct State {
    std::vector<Entry> entries;
    std::uint64_t next = 1;
  };

 public:
  // Keeps one listener connected while it lives.
  class Connection {
   public:
    Connection() = default;
    Connection(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    Connection(Connection&& o) noexcept : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
    Connection& operator=(Connection&& o) noexcept {
      if (this != &o) {
        Disconnect();
        state_ = std::move(o.state_);
        id_ = std::exchange(o.id_, 0);
      }
      return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
      if (auto s = state_.lock()) {
        for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
          if (it->id == id_) {
            s->entries.erase(it);
            break;
          }
        }
      }
      state_.reset();
      id_ = 0;
    }
    bool Connected() const { return id_ != 0 && !state_.expired(); }

   private:
    std::weak_ptr<State> state_;
    std::uint64_t id_ = 0;
  };

  [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) {
    const std::uint64_t id = state_->next++;
    state_->entries.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
    return Connection(state_, id);
  }

  // Tells every listener connected now; one that disconnects meanwhile is
  // not told.
  void Emit(Args... args) const {
    const std::vector<Entry> snapshot = state_->entries;
    for (const Entry& entry : snapshot) {
      bool still = false;
      for (const Entry& s : state_->entries) still = still || s.id == entry.id;
      if (still) (*entry.fn)(args...);
    }
  }

  std::size_t Count() const { return state_->entries.size(); }

 private:
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace qlmw
