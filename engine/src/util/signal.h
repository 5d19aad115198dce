#pragma once
// Synchronous publish/subscribe. Listeners attach either through a SignalConnection that they
// own (destroying either side detaches the pair) or as a subscription bound to their
// WatcherMaster (skipped, then erased, once the master is gone). Single-threaded: a signal is
// used on the thread that owns the objects involved.
//
// Signal<A, B> has listeners void(const A&, const B&); Signal<R(A)> has listeners returning R,
// emitted with a collector that decides after each result whether to go on.

#include <algorithm>
#include <vector>

#include "util/co/watcher.h"
#include "util/types.h"

namespace signal_detail {

template <class R, class... Args>
class SignalCore;

template <class R, class... Args>
class ConnectionCore {
public:
    using Callable = Func<R(const Args&...)>;

    ConnectionCore() = default;
    ConnectionCore(const ConnectionCore&) = delete;
    ConnectionCore& operator=(const ConnectionCore&) = delete;
    ~ConnectionCore() {
        disconnect();
        callable_ = nullptr;
    }

    // Detaches from the signal. Only nulls the slot, so it is safe during an emission.
    void disconnect() {
        if (!signal_) return;
        signal_->dirty_ = true;
        auto& slots = signal_->connections_;
        if (auto it = std::find(slots.begin(), slots.end(), this); it != slots.end()) *it = nullptr;
        signal_ = nullptr;
    }
    bool isConnected() const { return signal_ != nullptr; }

private:
    friend class SignalCore<R, Args...>;
    Callable callable_;
    SignalCore<R, Args...>* signal_ = nullptr;
};

template <class R, class... Args>
class SignalCore {
public:
    using Callable = Func<R(const Args&...)>;
    using Connection = ConnectionCore<R, Args...>;

    SignalCore() = default;
    SignalCore(const SignalCore&) = delete;
    SignalCore& operator=(const SignalCore&) = delete;

    ~SignalCore() {
        if (dirty_) compact();
        for (auto it = connections_.rbegin(); it != connections_.rend(); ++it) (*it)->signal_ = nullptr;
        connections_.clear();
        subscriptions_.clear();
    }

    // Attaches the connection with a new callable, detaching it from any signal first. A
    // connection connected again moves to the end of the call order.
    void connect(Connection& connection, Callable callable) {
        if (SignalCore* other = connection.signal_) {
            if (other->dirty_) other->compact();
            auto& slots = other->connections_;
            if (auto it = std::find(slots.rbegin(), slots.rend(), &connection); it != slots.rend())
                slots.erase(std::next(it).base());
            connection.signal_ = nullptr;
        }
        connection.signal_ = this;
        connection.callable_ = std::move(callable);
        connections_.push_back(&connection);
    }

    // Adds a listener that lives as long as the master has not cancelled or been destroyed.
    void subscribe(WatcherMaster& master, Callable callable) {
        subscriptions_.push_back(
            std::make_unique<Subscription>(Subscription{master.makeWatcher(), std::move(callable)}));
    }

    // Calls connections in attach order, then live subscriptions in subscription order.
    void emit(const Args&... args)
        requires std::is_void_v<R>
    {
        EmitScope scope(*this);
        for (std::size_t i = 0; i < connections_.size(); ++i) {
            if (Connection* c = connections_[i]) c->callable_(args...);
        }
        if (dirty_) compact();
        bool sawDead = false;
        for (std::size_t i = 0; i < subscriptions_.size(); ++i) {
            Subscription& s = *subscriptions_[i];
            if (s.owner->isValid()) s.callable(args...);
            else sawDead = true;
        }
        if (sawDead) scope.eraseDeadOnExit = true;
    }

    // Like emit, handing every result to `collector`, which returns false to stop.
    template <class Collector>
    void emitWithCollector(const Args&... args, Collector&& collector)
        requires(!std::is_void_v<R>)
    {
        EmitScope scope(*this);
        for (std::size_t i = 0; i < connections_.size(); ++i) {
            Connection* c = connections_[i];
            if (!c) continue;
            if (!collector(static_cast<const R&>(c->callable_(args...)))) {
                if (dirty_) compact();
                return;
            }
        }
        bool sawDead = false;
        for (std::size_t i = 0; i < subscriptions_.size(); ++i) {
            Subscription& s = *subscriptions_[i];
            if (!s.owner->isValid()) {
                sawDead = true;
                continue;
            }
            // Stopping here leaves erasure and compaction to a later emission.
            if (!collector(static_cast<const R&>(s.callable(args...)))) return;
        }
        if (sawDead) scope.eraseDeadOnExit = true;
        if (dirty_) compact();
    }

    // Detaches every connection (each forgets this signal) and drops every subscription, for
    // signals whose listeners are one-shot. Not to be called during an emission.
    void detachAll() {
        for (Connection* c : connections_) {
            if (c) c->signal_ = nullptr;
        }
        connections_.clear();
        subscriptions_.clear();
        dirty_ = false;
    }

    // A connection that has not been detached, or any subscription, even one whose master is
    // gone (it is erased only by a later emission).
    bool hasListeners() const {
        return !subscriptions_.empty() ||
               std::any_of(connections_.begin(), connections_.end(), [](const Connection* c) { return c != nullptr; });
    }
    std::size_t connectionSlotCount() const { return connections_.size(); }
    std::size_t subscriptionCount() const { return subscriptions_.size(); }
    bool isDirty() const { return dirty_; }

private:
    friend class ConnectionCore<R, Args...>;

    struct Subscription {
        Shared<Watcher> owner;
        Callable callable;
    };

    // Tracks nested emissions. Subscriptions are held by pointer so that a listener that
    // subscribes during an emission never moves the callable that is running; dead entries are
    // erased only when the outermost emission ends, so a nested emission cannot destroy a
    // callable that an outer one is still running.
    struct EmitScope {
        SignalCore& signal;
        bool eraseDeadOnExit = false;
        explicit EmitScope(SignalCore& s) : signal(s) { ++signal.emitDepth_; }
        ~EmitScope() {
            if (eraseDeadOnExit) signal.deadSeen_ = true;
            if (--signal.emitDepth_ == 0 && signal.deadSeen_) {
                signal.deadSeen_ = false;
                std::erase_if(signal.subscriptions_, [](const auto& s) { return !s->owner->isValid(); });
            }
        }
    };

    void compact() {
        std::erase(connections_, nullptr);
        dirty_ = false;
    }

    std::vector<Connection*> connections_;
    std::vector<std::unique_ptr<Subscription>> subscriptions_;
    bool dirty_ = false;
    bool deadSeen_ = false;
    u32 emitDepth_ = 0;
};

}  // namespace signal_detail

template <class... Args>
class Signal : public signal_detail::SignalCore<void, Args...> {};
template <class R, class... Args>
class Signal<R(Args...)> : public signal_detail::SignalCore<R, Args...> {};

template <class... Args>
class SignalConnection : public signal_detail::ConnectionCore<void, Args...> {};
template <class R, class... Args>
class SignalConnection<R(Args...)> : public signal_detail::ConnectionCore<R, Args...> {};

// A value followed by the signal that announces its changes.
template <class T>
struct Observable {
    T value{};
    Signal<T> changed;

    // Stores and emits when the value differs (a NaN never equals anything, so it always emits).
    void set(const T& newValue) {
        if (newValue == value) return;
        value = newValue;
        changed.emit(value);
    }
};
