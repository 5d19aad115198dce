#pragma once
// Coroutine helpers that any task of the engine may await, and the bridge from callback-style
// interfaces to coroutines.
//
//   co::Task<void> refresh(co::TaskRunner& runner) {
//       co_await co::delay(500);                       // timer on the runner's loop
//       bool yes = co_await co::await_callback<bool>(runner, [&](ResultFunction<bool> done) {
//           askUser(std::move(done));                  // calls done(answer) later
//       });
//   }
//
// Every await first checks the awaiting task's cancellation: once its scope has been cancelled,
// the await raises boost::system::system_error with operation_aborted instead of suspending.

#include <vector>

#include <boost/asio/awaitable.hpp>

#include "util/co/task.h"
#include "util/co/task_runner.h"
#include "util/optional.h"
#include "util/thread_info.h"
#include "util/types.h"

namespace co {

// Completes at once; awaiting it is a cancellation check that never suspends.
Task<void> yield();

// Completes `ms` milliseconds from now on the steady clock of the awaiting task's loop. Even a
// delay of 0 resumes from a later handler of the loop. A cancellation of the awaiting task ends
// the wait at once with operation_aborted.
Task<void> delay(u32 ms);

// Runs the tasks side by side on the awaiting task's loop, started in vector order, each up to
// its first suspension. When one fails, the others still running are cancelled; the join ends
// when every task has ended and then raises the first failure. Cancelling the awaiting task
// cancels every task still running.
Task<void> task_join(std::vector<Task<void>> tasks);

namespace detail {

// Awaits `task` as the root of a co_spawn and re-raises its outcome. Asio 1.81's spawn makes one
// more hop through the loop after a task that never suspended, and that hop raises
// operation_aborted out of the loop's poll when the task was cancelled; a root therefore turns
// the check off once its task has ended.
Task<void> asSpawnedRoot(Task<void> task);

// The answer record of one await_callback, held by the awaiting coroutine; the result callback
// refers to it weakly, so a callback that outlives the coroutine does nothing.
class CallbackAnswerBase {
public:
    explicit CallbackAnswerBase(TaskRunner& runner);
    ~CallbackAnswerBase();
    CallbackAnswerBase(const CallbackAnswerBase&) = delete;
    CallbackAnswerBase& operator=(const CallbackAnswerBase&) = delete;

    // Suspends until wake(); raises operation_aborted when the awaiting task is cancelled first.
    Task<void> suspend();
    // Resumes a suspended coroutine from a later handler of the runner's loop.
    void wake();
    // The result callback runs on the runner's thread (callbacks delivered through the event
    // queue do); anything else is a verification failure.
    void checkThread() const;

    bool delivered = false;

private:
    struct Timer;
    uniqptr<Timer> timer_;
    ThreadId ownerThread_;
};

template <class T>
struct CallbackAnswer : CallbackAnswerBase {
    using CallbackAnswerBase::CallbackAnswerBase;
    Optional<T> answer;
};

}  // namespace detail

// Turns a callback-style operation into an await. `producer` is called at once with a result
// callback; the coroutine suspends until that callback is called (on the runner's thread), then
// yields once and completes with the value, so the caller continues on a later pass of the
// runner, never inside the code that delivered the answer. Only the first answer counts. A
// callback that is never called leaves the coroutine waiting until its task is cancelled.
template <class ResultType>
Task<ResultType> await_callback(TaskRunner& runner, Func<void(ResultFunction<ResultType>)> producer) {
    auto record = std::make_shared<detail::CallbackAnswer<ResultType>>(runner);
    producer([weak = Weak<detail::CallbackAnswer<ResultType>>(record)](ResultType value) {
        Shared<detail::CallbackAnswer<ResultType>> r = weak.lock();
        if (!r) return;
        r->checkThread();
        if (r->delivered) return;
        r->delivered = true;
        r->answer.emplace(std::move(value));
        r->wake();
    });
    runner.assertSameThread();
    if (!record->answer) co_await record->suspend();
    runner.assertSameThread();
    ResultType value = std::move(*record->answer);
    record->answer.reset();
    co_await yield();
    co_return value;
}

}  // namespace co
