#include "workspace/stand_ins/assembling_manager.h"

#include "util/co/coro.h"

namespace assembling {

co::Task<bool> Manager::parseJSON(const ojson::Object& in) {
    model_.read(in);
    co_return true;
}

}  // namespace assembling
