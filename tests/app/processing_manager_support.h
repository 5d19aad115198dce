#pragma once
// Test doubles for the processing manager: a task whose status, card and showsCard the test
// sets, and a card that names its task. The card is the real base card; only the kind's texts
// are the test's. The workspace is an unopened one on a headless host.

#include <string>
#include <string_view>

#include "app/processing/task_card.h"
#include "program/processing/processing_task.h"
#include "program/processing/task_queue.h"
#include "workspace/headless_host.h"
#include "workspace/workspace.h"

namespace processing_test {

using workspace::processing::ProcessingTask;
using workspace::processing::TaskCard;
using workspace::processing::TaskCardStatus;
using workspace::processing::TaskDone;
using workspace::processing::TaskError;
using workspace::processing::TaskProgress;
using workspace::processing::TaskQueue;
using workspace::processing::TaskStatus;

class FakeCard final : public TaskCard {
public:
    FakeCard(Workspace* workspace, Weak<TaskQueue> queue, Weak<ProcessingTask> task, std::string name)
        : TaskCard(workspace, std::move(queue), std::move(task)), name_(std::move(name)) {}

    std::string name() override { return name_; }
    std::string_view title() override { return "ENCODING"; }
    TaskCardStatus statusText() override { return {.canMoveToFront = true, .showComplete = false, .text = "Working"}; }

private:
    std::string name_;
};

class FakeTask final : public ProcessingTask {
public:
    explicit FakeTask(std::string name, TaskStatus status = TaskProgress{0}) : name(std::move(name)), state(std::move(status)) {}

    TaskStatus status() override { return state; }
    bool showsCard() override { return opensCard; }
    Shared<TaskCard> createCard(Weak<ProcessingTask> self, Workspace& workspace, Weak<TaskQueue> queue) override {
        ++cardsMade;
        if (!hasCard) return nullptr;
        return std::make_shared<FakeCard>(&workspace, std::move(queue), std::move(self), name);
    }

    std::string name;
    TaskStatus state;
    bool opensCard = true;
    bool hasCard = true;
    int cardsMade = 0;
};

// An unopened workspace: enough for the cards, which only keep it.
struct TestWorkspace {
    workspace::HeadlessHost host;
    Workspace workspace{&host, "/tmp/orvanta_processing_manager_test"};
};

}  // namespace processing_test
