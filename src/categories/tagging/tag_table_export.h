#pragma once
// The tag table: the events of a tagging as rows of eleven columns (names, times, players,
// labels, team, comment and pitch positions in metres), handed to the table exporter, which
// writes them as CSV or XLSX.
//
//   TagTableSource source{&tagging, &cache, pitchWidth, pitchHeight, selectedOnly, selected};
//   std::vector<std::vector<TableCell>> rows = buildTagTableRows(source, {"tag_name", "begin"});

#include <string>
#include <vector>

#include "cards/table_exchange/table_data.h"
#include "cards/table_exchange/table_exporter.h"
#include "workspace/tagging_document/entity_store.h"

class EntityCache;

namespace db {
class TaggingData;
}

namespace categories::tagging {

// What the row provider reads when the exporter asks for rows: the tagging in its state at that
// moment, and the selection as it was when the exporter opened.
struct TagTableSource {
    db::TaggingData* tagging = nullptr;
    EntityCache* cache = nullptr;
    float pitchWidth = 105.0f;
    float pitchHeight = 68.0f;
    bool selectedOnly = false;
    // With selectedOnly, only the events these handles still designate; none when empty.
    std::vector<tagging_data::EntityHandle> selected;
};

// The eleven names in column order.
const std::vector<std::string>& tagTableColumnNames();
// Every column, each one the user may leave out.
std::vector<TableExportColumn> tagTableColumns();

// One row per live event, by start time (ties in slot order), one cell per requested column in
// the requested order; a name that is not a column gives an empty text.
std::vector<std::vector<TableCell>> buildTagTableRows(const TagTableSource& source,
                                                      const std::vector<std::string>& columns);

// Seconds and metres as the table shows them: rounded half away from zero to two decimals in
// single precision, then widened.
double roundTagTableNumber(float value);

}  // namespace categories::tagging
