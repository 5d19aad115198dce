#pragma once
// What an entity list's IMPORT and EXPORT menus do beyond opening dialogs: the import of an old
// single-kind document by the list's kind, the players read from a CSV table and the players
// table written to CSV or XLSX. The dialogs themselves are opened by the list
// (entity_list_actions.cpp); these parts run without a window.

#include <string>
#include <vector>

#include "cards/table_exchange/table_data.h"
#include "program/entity_kind.h"

class Workspace;

namespace ojson {
class Object;
}

namespace entity_list {

// Imports one entity document by the list's kind: coding boards, kits and labels through their
// document importers; tags, tag groups, players, teams and comments as version-1 records when the
// document's "version" is 1, else through the kind's catalog item import; matches, reports,
// taggings and shortcuts not at all. Every importer stores its whole document in one transaction,
// so a failure raises its message and leaves the workspace as it was.
void importLegacyDocument(Workspace& workspace, exporter3::EntityKind kind, const ojson::Object& document);

// The text of a number as "%f" prints it (six decimals, no locale).
std::string formatFixed(double value);

// The CSV import's fields, in the order the import window offers them.
const std::vector<std::string>& playerCsvFields();
// One new player per row, all in one transaction: "name" and "surname" joined by a space and
// trimmed give the name; "weight", "height" and "number" (a number cell, else the text read as a
// number, else 0) and "birth_date" (the text) become metadata. A later cell of the same field
// overrides an earlier one; other fields are ignored. A failure raises and stores no player.
void importPlayersTable(Workspace& workspace, const TableData& table);

// The players export's columns, in the order the export window offers them.
const std::vector<std::string>& playerTableColumns();
// One row per player, id ascending, one cell per chosen column in the order given: "name" as
// text, "weight", "height" and "number" as the metadata's leading integer (0 when missing or not
// a number), "birth_date" as text (empty when missing), anything else an empty cell. The header is
// left empty (the exporter writes the column names). A player that cannot be read raises
// "Error not handled".
TableData buildPlayersTable(Workspace& workspace, const std::vector<std::string>& columns);

}  // namespace entity_list
