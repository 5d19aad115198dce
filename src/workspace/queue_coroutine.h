#pragma once
// Starting a coroutine from code that cannot await it: the task and a result callback go into
// one process coroutine started on a runner. The callback is called exactly once with the
// task's value, on the runner's thread; it is not called when the task raises (the runner's
// exception handling takes the error) or when the runner drops the coroutine unfinished.
//
//   co::queueCoroutine<AsyncResult<>>(*ws.taskRunner(), workspace::mediaSave(...),
//                                     [](AsyncResult<> r) { ... });

#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/types.h"

namespace co {

template <class ResultType>
Task<void> __queue_coroutine_process(Task<ResultType> task, ResultFunction<ResultType> onResult) {
    ResultType result = co_await std::move(task);
    onResult(std::move(result));
}

// Nothing of `task` runs before the runner starts the process coroutine: at once when called
// from inside that runner's poll, at its next poll otherwise.
template <class ResultType>
void queueCoroutine(TaskRunner& runner, Task<ResultType> task, ResultFunction<ResultType> onResult) {
    runner.startTask(__queue_coroutine_process<ResultType>(std::move(task), std::move(onResult)));
}

// As queueCoroutine, bound to `scope`: the task is spawned under it (cancelling or destroying the
// scope cancels the task at its next suspension), and a result that arrives after the scope was
// cancelled is dropped. Either way `onResult` is then never called. Owner thread of the runner only.
template <class ResultType>
void queueCoroutine(const Shared<TaskRunner>& runner, WatcherMaster& scope, Task<ResultType> task,
                    ResultFunction<ResultType> onResult) {
    ResultFunction<ResultType> guarded = [watcher = scope.makeWatcher(),
                                          onResult = std::move(onResult)](ResultType result) mutable {
        if (watcher->isValid()) onResult(std::move(result));
    };
    TaskRunner::spawn(runner, scope, __queue_coroutine_process<ResultType>(std::move(task), std::move(guarded)));
}

}  // namespace co
