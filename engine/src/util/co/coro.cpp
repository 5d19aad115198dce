#include "util/co/coro.h"

#include <chrono>
#include <memory>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/bind_executor.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>

namespace co {

namespace asio = boost::asio;

Task<void> yield() { co_return; }

Task<void> delay(u32 ms) {
    asio::steady_timer timer(co_await asio::this_coro::executor);
    // 2^32 - 1 ms is about 50 days: far from the clock's range, so the sum cannot overflow.
    timer.expires_after(std::chrono::milliseconds(ms));
    co_await timer.async_wait(asio::use_awaitable);
    co_await yield();
}

namespace detail {

Task<void> asSpawnedRoot(Task<void> task) {
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    co_await asio::this_coro::throw_if_cancelled(false);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace detail

namespace {

// What a join hands back to its awaiting frame: the first failure of a child, if any.
struct JoinOutcome {
    std::exception_ptr failure;
};

// Shared by the join and the completion handlers of its children. The suspended join is stored
// here and the children hold the state, so the join's frame refers to it only weakly: a loop
// that is destroyed with children still pending frees everything.
struct JoinState {
    JoinState(asio::any_io_executor ex, std::size_t count)
        : executor(std::move(ex)),
          signals(std::make_unique<asio::cancellation_signal[]>(count)),
          running(count, true),
          remaining(count) {}

    asio::any_io_executor executor;
    std::unique_ptr<asio::cancellation_signal[]> signals;
    std::vector<bool> running;
    std::size_t remaining;
    std::exception_ptr failure;
    Func<void(JoinOutcome)> joiner;

    void cancelRunning(asio::cancellation_type type) {
        for (std::size_t i = 0; i < running.size(); ++i) {
            if (running[i]) signals[i].emit(type);
        }
    }

    void childEnded(std::size_t index, std::exception_ptr error) {
        running[index] = false;
        --remaining;
        if (error && !failure) {
            failure = error;
            cancelRunning(asio::cancellation_type::all);
        }
        if (remaining == 0 && joiner) resumeJoiner();
    }

    void resumeJoiner() {
        asio::post(executor, [join = std::move(joiner), error = failure]() mutable { join(JoinOutcome{error}); });
    }
};

}  // namespace

Task<void> task_join(std::vector<Task<void>> tasks) {
    if (tasks.empty()) co_return;
    asio::any_io_executor ex = co_await asio::this_coro::executor;
    auto state = std::make_shared<JoinState>(ex, tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // The executor binding makes a cancellation reach the child through dispatch.
        asio::co_spawn(ex, detail::asSpawnedRoot(std::move(tasks[i])),
                       asio::bind_cancellation_slot(
                           state->signals[i].slot(),
                           asio::bind_executor(ex, [state, i](std::exception_ptr e) { state->childEnded(i, e); })));
    }

    // The join must outlive its children even when it is cancelled, so its own awaits must not
    // raise on cancellation; a cancellation is passed on to the children instead.
    const bool raisedOnCancel = co_await asio::this_coro::throw_if_cancelled();
    co_await asio::this_coro::throw_if_cancelled(false);
    asio::cancellation_state cancelState = co_await asio::this_coro::cancellation_state;
    if (cancelState.cancelled() != asio::cancellation_type::none) state->cancelRunning(asio::cancellation_type::all);

    // The children hold the state; the frame keeps only a weak link (see JoinState).
    auto waitForChildren = [weak = Weak<JoinState>(state)](auto handler) {
        Shared<JoinState> s = weak.lock();
        if (!s) return;  // unreachable: pending children hold the state
        auto slot = asio::get_associated_cancellation_slot(handler);
        if (slot.is_connected()) {
            slot.assign([weak](asio::cancellation_type type) {
                if (Shared<JoinState> st = weak.lock()) st->cancelRunning(type);
            });
        }
        s->joiner = [h = std::move(handler)](JoinOutcome outcome) mutable { std::move(h)(std::move(outcome)); };
        if (s->remaining == 0) s->resumeJoiner();
    };
    state.reset();
    JoinOutcome outcome =
        co_await asio::async_initiate<const asio::use_awaitable_t<>, void(JoinOutcome)>(std::move(waitForChildren),
                                                                                         asio::use_awaitable);
    co_await asio::this_coro::throw_if_cancelled(raisedOnCancel);
    if (outcome.failure) std::rethrow_exception(outcome.failure);
}

namespace detail {

struct CallbackAnswerBase::Timer {
    // Never expires by itself: wake() cancels it, which completes the wait on a later handler.
    asio::steady_timer timer;
    explicit Timer(asio::io_context& io) : timer(io, asio::steady_timer::time_point::max()) {}
};

CallbackAnswerBase::CallbackAnswerBase(TaskRunner& runner)
    : timer_(std::make_unique<Timer>(runner.ioContext())), ownerThread_(runner.ownerThread()) {}

CallbackAnswerBase::~CallbackAnswerBase() = default;

Task<void> CallbackAnswerBase::suspend() {
    boost::system::error_code ec;
    co_await timer_->timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
    if (delivered) co_return;
    throw boost::system::system_error(ec ? ec : asio::error::operation_aborted);
}

void CallbackAnswerBase::wake() { timer_->timer.cancel(); }

void CallbackAnswerBase::checkThread() const {
    if (currentThreadId() != ownerThread_) verifyFailed("assert_same_thread: called from wrong thread");
}

}  // namespace detail

}  // namespace co
