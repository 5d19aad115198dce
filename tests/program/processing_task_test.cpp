#include <gtest/gtest.h>

#include <fmt/format.h>

#include "program/processing/processing_task.h"
#include "util/optional.h"
#include "support/log_capture.h"

namespace {

using namespace workspace::processing;

// A task whose status and result behaviour the test sets.
class FakeTask : public ProcessingTask {
public:
    TaskStatus current = TaskProgress{0.5f};
    bool openable = false;
    int cancels = 0;
    int dismissals = 0;
    std::vector<ResultCallback> callbacks;  // kept by openResultImpl
    std::vector<std::string> calls;         // order of the virtual calls

    TaskStatus status() override {
        calls.push_back("status");
        return current;
    }
    bool canOpenResult() override {
        calls.push_back("canOpenResult");
        return openable;
    }

protected:
    void onCancel() override { ++cancels; }
    void openResultImpl(ResultCallback callback) override { callbacks.push_back(std::move(callback)); }
    void onDismissError() override { ++dismissals; }
};

class BaseOnlyTask : public ProcessingTask {
public:
    TaskStatus status() override { return TaskDone{}; }
};

std::string address(const void* task) { return fmt::format("{}", fmt::ptr(task)); }

TEST(TaskResultDelivery, CancellingTwiceCancelsOnceAndLogsTheSecondTime) {
    FakeTask task;
    LogCapture log;
    EXPECT_FALSE(task.isCancelled());
    task.cancel();
    task.cancel();
    const std::string lines = log.take();
    EXPECT_TRUE(task.isCancelled());
    EXPECT_EQ(task.cancels, 1);
    EXPECT_NE(lines.find("Cancelling task " + address(&task)), std::string::npos) << lines;
    EXPECT_NE(lines.find("Task " + address(&task) + " already cancelled"), std::string::npos) << lines;
}

TEST(TaskResultDelivery, TheResultIsDeliveredOnceThroughAnyCopyOfTheCallback) {
    FakeTask task;
    task.openResult();
    task.openResult();  // the first callback has not run yet: the opener runs again
    ASSERT_EQ(task.callbacks.size(), 2u);
    EXPECT_FALSE(task.isResultDelivered());

    LogCapture log;
    ResultCallback copy = task.callbacks[0];
    copy(AsyncResult<>::error("Upload failed: quota"));
    const std::string lines = log.take();
    EXPECT_TRUE(task.isResultDelivered());
    EXPECT_LT(lines.find("Upload failed: quota"), lines.find("called result callback")) << lines;

    LogCapture again;
    task.openResult();
    EXPECT_EQ(task.callbacks.size(), 2u);
    EXPECT_NE(again.take().find("Result callback already called for task " + address(&task)), std::string::npos);
}

TEST(TaskResultDelivery, ACallbackThatOutlivesItsTaskStillWorks) {
    Optional<ResultCallback> kept;
    {
        FakeTask task;
        task.openResult();
        kept = task.callbacks.front();
    }
    (*kept)(AsyncResult<>());  // must not touch the destroyed task
}

TEST(TaskResultDelivery, TheBaseOpenerDropsTheCallbackUncalled) {
    BaseOnlyTask task;
    task.openResult();
    EXPECT_FALSE(task.isResultDelivered());
    EXPECT_TRUE(task.isFinished());  // done, and the base cannot open a result
}

TEST(TaskResultDelivery, DismissingReportsWhetherTheResultWasDeliveredBefore) {
    FakeTask task;
    EXPECT_FALSE(task.dismissError());
    EXPECT_TRUE(task.dismissError());
    EXPECT_EQ(task.dismissals, 2);
}

TEST(TaskResultDelivery, FinishedTable) {
    struct Case {
        const char* what;
        TaskStatus status;
        bool openable;
        bool delivered;
        bool cancelled;
        bool finished;
    };
    const Case cases[] = {
        {"progress", TaskProgress{1.0f}, false, false, false, false},
        {"progress, every flag set", TaskProgress{0.2f}, true, true, true, false},
        {"done without result", TaskDone{}, false, false, false, true},
        {"done, result not opened", TaskDone{}, true, false, false, false},
        {"done, result opened", TaskDone{}, true, true, false, true},
        {"error not dismissed", TaskError{"disk full"}, false, false, false, false},
        {"error dismissed", TaskError{"disk full"}, false, true, false, true},
        {"error, openable, dismissed", TaskError{"x"}, true, true, false, true},
    };
    for (const Case& c : cases) {
        FakeTask task;
        task.current = c.status;
        task.openable = c.openable;
        if (c.delivered) task.dismissError();
        if (c.cancelled) task.cancel();
        task.calls.clear();
        EXPECT_EQ(task.isFinished(), c.finished) << c.what;
        EXPECT_EQ(task.calls, (std::vector<std::string>{"canOpenResult", "status"})) << c.what;
    }
}

}  // namespace
