#pragma once
// Coding board documents (versions 2 and 3): a board with the tags, players, labels and teams
// its buttons are bound to. The entities are matched or inserted first; a board that binds its
// buttons by the document's ids has each binding rewritten through the id maps of that step,
// one that binds them by uuid keeps its uuids. The whole import is one transaction: a refused
// or unreadable document leaves the workspace as it was.
//
//   workspace::importCodingBoard(ws, *loadMsgPackFile(path));

#include "workspace/coding_boards.h"

namespace ojson {
class Object;
}

enum class CodingBoardImportResult : int { imported = 0, unsupportedVersion = 1, unreadable = 2 };

// Fills `board` from the document and stores it; the record's id and name are kept (the entry
// inserts the row first). Raises on missing members and database errors.
CodingBoardImportResult importCodingBoardDocument(Workspace& workspace, const ojson::Object& root,
                                                  db::CodingBoardData& board);

namespace workspace {

// The catalog's entry: a refused document shows "Import failed" and stores nothing.
// Exceptions (missing members, section failures, database errors) pass to the caller, with
// nothing stored either.
void importCodingBoard(Workspace& workspace, const ojson::Object& root);

}  // namespace workspace
