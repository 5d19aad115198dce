#pragma once
// Stand-in for the statistics report model, which a later subsystem builds: no report document
// can be loaded yet, so every create reports that, and screens show their failure text.

#include <string>
#include <vector>

#include "util/expected.h"
#include "util/types.h"

namespace db {
struct ReportData;
}

namespace statistics {

class Report {
public:
    // The report of a reports row, or the error text.
    static Expected<uniqptr<Report>> create(const db::ReportData& row);
    ~Report();

    // The names of the report's objects in list order.
    std::vector<std::string> objectNames() const;

private:
    Report() = default;
};

}  // namespace statistics
