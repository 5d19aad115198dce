#include "workspace/soft_assertions.h"

#include "util/log.h"

namespace workspace {

void SoftAssertions::report(std::string text) {
    log::write(log::Error, "assertion failed: {}", text);
    texts_.push_back(std::move(text));
}

}  // namespace workspace
