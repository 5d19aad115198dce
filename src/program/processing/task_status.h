#pragma once
// The state of a processing task at one moment.

#include <string>
#include <variant>

namespace workspace::processing {

struct TaskProgress {
    float fraction = 0;  // 0 to 1
};
struct TaskDone {};
struct TaskError {
    std::string message;  // shown on the task's card
};

// Alternatives in this order: 0 progress, 1 done, 2 error.
using TaskStatus = std::variant<TaskProgress, TaskDone, TaskError>;

}  // namespace workspace::processing
