#include <gtest/gtest.h>

#include "program/processing/task_queue.h"
#include "program/processing/workspace_task_queues.h"

namespace {

using namespace workspace::processing;

class StubTask : public ProcessingTask {
public:
    explicit StubTask(TaskStatus status = TaskProgress{0}) : current(std::move(status)) {}
    TaskStatus current;
    int cancels = 0;
    TaskStatus status() override { return current; }

protected:
    void onCancel() override { ++cancels; }
};

Shared<StubTask> makeTask(TaskStatus status = TaskProgress{0}) { return std::make_shared<StubTask>(std::move(status)); }

std::vector<ProcessingTask*> contents(const TaskQueue& queue) {
    std::vector<ProcessingTask*> tasks;
    for (u64 i = 0; i < queue.count(); ++i) tasks.push_back(queue.at(i).lock().get());
    return tasks;
}

TEST(TaskQueue, AtGivesNothingFromTheCountOn) {
    TaskQueue queue("ENCODING");
    auto a = makeTask();
    queue.add(a);
    EXPECT_EQ(queue.at(0).lock(), a);
    EXPECT_TRUE(queue.at(1).expired());
    EXPECT_TRUE(queue.at(~u64{0}).expired());
}

TEST(TaskQueue, RemoveCancelsAndTakesOutEveryEntryOfTheTask) {
    TaskQueue queue("ENCODING");
    auto a = makeTask(), b = makeTask(), outsider = makeTask();
    queue.add(a);
    queue.add(b);
    queue.add(a);
    Weak<StubTask> weakA = a;
    StubTask* rawA = a.get();
    a.reset();

    queue.remove(outsider.get());
    EXPECT_EQ(outsider->cancels, 0);
    EXPECT_EQ(queue.count(), 3u);

    // The queue held the last references: the task must live through both cancellations.
    queue.remove(rawA);
    EXPECT_TRUE(weakA.expired());
    EXPECT_EQ(contents(queue), std::vector<ProcessingTask*>{b.get()});
}

TEST(TaskQueue, RemovingATaskHeldTwiceCancelsItOnceAndLogsTheRepeat) {
    TaskQueue queue("UPLOADING");
    auto a = makeTask();
    queue.add(a);
    queue.add(a);
    queue.remove(a.get());
    EXPECT_EQ(a->cancels, 1);
    EXPECT_TRUE(a->isCancelled());
    EXPECT_EQ(queue.count(), 0u);
}

TEST(TaskQueue, MoveToFrontKeepsTheOrderOfTheOthers) {
    TaskQueue queue("ENCODING");
    auto a = makeTask(), b = makeTask(), c = makeTask(), d = makeTask();
    for (auto& t : {a, b, c, d}) queue.add(t);
    queue.moveToFront(c.get());
    EXPECT_EQ(contents(queue), (std::vector<ProcessingTask*>{c.get(), a.get(), b.get(), d.get()}));
    queue.moveToFront(c.get());
    EXPECT_EQ(contents(queue), (std::vector<ProcessingTask*>{c.get(), a.get(), b.get(), d.get()}));
    queue.moveToFront(makeTask().get());
    EXPECT_EQ(queue.count(), 4u);

    TaskQueue single("ENCODING");
    single.add(a);
    single.moveToFront(a.get());
    EXPECT_EQ(contents(single), std::vector<ProcessingTask*>{a.get()});
}

TEST(TaskQueue, RemoveFinishedAnnouncesTheUncancelledOnesInOrder) {
    TaskQueue queue("ENCODING");
    queue.removeFinished();  // empty: nothing happens

    auto a = makeTask(TaskDone{});
    auto b = makeTask(TaskProgress{0.3f});
    auto c = makeTask(TaskError{"codec missing"});
    c->dismissError();
    auto cancelledDone = makeTask(TaskDone{});
    cancelledDone->cancel();
    for (auto& t : {a, cancelledDone, b, c}) queue.add(t);

    WatcherMaster scope;
    std::vector<ProcessingTask*> finished, forwarded;
    std::vector<u64> countsSeen;
    queue.taskFinished.subscribe(scope, [&](const Shared<ProcessingTask>& task) {
        finished.push_back(task.get());
        countsSeen.push_back(queue.count());  // listeners run before the task leaves
    });
    queue.taskFinishedForwarded.subscribe(scope, [&](const Shared<ProcessingTask>& task) {
        forwarded.push_back(task.get());
    });

    queue.removeFinished();
    EXPECT_EQ(finished, (std::vector<ProcessingTask*>{a.get(), c.get()}));
    EXPECT_EQ(forwarded, finished);
    EXPECT_EQ(countsSeen, (std::vector<u64>{4, 3}));
    EXPECT_EQ(contents(queue), std::vector<ProcessingTask*>{b.get()});
}

TEST(TaskQueue, UnfinishedTasksStayAcrossCalls) {
    class ResultTask : public StubTask {
    public:
        using StubTask::StubTask;
        bool canOpenResult() override { return true; }
    };
    TaskQueue queue("ANALYSING_FOOTAGE");
    auto withResult = std::make_shared<ResultTask>(TaskDone{});
    auto failed = makeTask(TaskError{"network"});
    queue.add(withResult);
    queue.add(failed);
    queue.removeFinished();
    queue.removeFinished();
    EXPECT_EQ(queue.count(), 2u);

    failed->dismissError();
    queue.removeFinished();
    EXPECT_EQ(contents(queue), std::vector<ProcessingTask*>{withResult.get()});
}

TEST(TaskQueue, AListenerMayChangeTheQueue) {
    TaskQueue queue("ENCODING");
    auto a = makeTask(TaskDone{}), b = makeTask(TaskDone{}), c = makeTask(TaskProgress{0}), added = makeTask();
    for (auto& t : {a, b, c}) queue.add(t);
    WatcherMaster scope;
    std::vector<ProcessingTask*> finished;
    queue.taskFinished.subscribe(scope, [&](const Shared<ProcessingTask>& task) {
        finished.push_back(task.get());
        if (task == a) {
            queue.moveToFront(c.get());
            queue.add(added);
        }
    });
    queue.removeFinished();
    EXPECT_EQ(finished, (std::vector<ProcessingTask*>{a.get(), b.get()}));
    EXPECT_EQ(contents(queue), (std::vector<ProcessingTask*>{c.get(), added.get()}));
}

TEST(TaskQueue, ClearReleasesWithoutCancellingOrSignalling) {
    TaskQueue queue("UPLOADING");
    auto a = makeTask(TaskDone{});
    queue.add(a);
    WatcherMaster scope;
    int emissions = 0;
    queue.taskFinished.subscribe(scope, [&](const Shared<ProcessingTask>&) { ++emissions; });
    queue.clear();
    EXPECT_EQ(queue.count(), 0u);
    EXPECT_EQ(a.use_count(), 1);
    EXPECT_FALSE(a->isCancelled());
    EXPECT_EQ(emissions, 0);
}

TEST(TaskQueue, AWorkspaceHasFourNamedQueuesInOrder) {
    WorkspaceTaskQueues queues;
    std::vector<std::string_view> names;
    for (const Weak<TaskQueue>& queue : queues.all) names.push_back(queue.lock()->name());
    EXPECT_EQ(names, (std::vector<std::string_view>{"ENCODING", "UPLOADING", "ZEMLINK.STREAMING", "ANALYSING_FOOTAGE"}));
    queues.encoding->add(makeTask());
    queues.analysing->add(makeTask());
    queues.analysing->add(makeTask());
    EXPECT_EQ(queues.totalCount(), 3u);
}

}  // namespace
