#include "workspace/init_types.h"

namespace workspace {

std::string InitDatabaseResult::message() const {
    if (updateNeeded) return "Please update workspace first before proceeding.";
    if (fileMissing) return "Database file not found";
    return error;
}

}  // namespace workspace
