#pragma once
// The sink of soft assertions: checks whose failure is logged and remembered while the caller
// carries on with the next row, so that one bad row never stops a whole pass and never opens a
// message box per row. The opening reports what it collected once, at its end.

#include <string>
#include <vector>

namespace workspace {

class SoftAssertions {
public:
    // Logs "assertion failed: {}" at ERROR level and keeps the text.
    void report(std::string text);

    const std::vector<std::string>& texts() const { return texts_; }
    std::size_t count() const { return texts_.size(); }

private:
    std::vector<std::string> texts_;
};

}  // namespace workspace
