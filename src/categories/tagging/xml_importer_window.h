#pragma once
// The XML importer's settings window: which of the players, teams and tags a file names are
// taken over, and where the file's time 0 lies on the open video. Confirming hands the choice
// on; the window keeps nothing once it is gone.

#include <set>
#include <string>

#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/tagging_xml/tagging_import.h"

namespace gui {
class MultiselectList;
class Widget;
class WidgetHandle;
struct LayoutContract;
}  // namespace gui

namespace categories::tagging {

class TaggingEditorPimpl;

// The window's choice. An unset set means the list was not restricted (every name selected, or
// none); a set one holds the names left selected.
struct XmlImportSettings {
    Optional<tagging_xml::NameSet> players;
    Optional<tagging_xml::NameSet> tags;
    Optional<tagging_xml::NameSet> teams;
    // Seconds added to every imported event.
    float startOffset = 0.0f;
};

// What the confirmed window hands to the import run; a copy, so it outlives the window.
struct XmlImportRequest {
    TaggingEditorPimpl* editor = nullptr;
    std::string path;
    Optional<tagging_xml::NameSet> players;
    Optional<tagging_xml::NameSet> tags;
    Optional<tagging_xml::NameSet> teams;
    float startOffset = 0.0f;
    i32 type = 0;
    Optional<i32> variant;
};

struct XmlImporterNames {
    std::set<std::string> players;
    std::set<std::string> teams;
    std::set<std::string> tags;
};

// Builds the window in `parent` and makes `holder` refer to it. `close` runs on the window's
// explicit close and after a confirm; `confirm` receives the settings. `currentTime` (seconds) is
// what the adjust button sets, whatever the video does meanwhile. Raises "Cannot fetch element
// {}" for a broken layout, leaving no window behind.
void createXmlImporterWindow(gui::WidgetHandle& holder, WatcherMaster& watchers, gui::Widget& parent,
                             const XmlImporterNames& names, Func<void()> close,
                             Func<void(const XmlImportSettings&)> confirm, float currentTime);

// Fills the list with the names, all selected, and binds the settings' `target` to the list's
// later changes: the selected names, or unset when none is selected.
void fillImportNameList(WatcherMaster& watchers, const Shared<XmlImportSettings>& settings,
                        const std::set<std::string>& names, gui::MultiselectList& list,
                        Optional<tagging_xml::NameSet> XmlImportSettings::*target);

// The widgets the window fetches from "layouts/category/tagging/xml_importer.xml".
gui::LayoutContract xmlImporterLayoutContract();

}  // namespace categories::tagging
