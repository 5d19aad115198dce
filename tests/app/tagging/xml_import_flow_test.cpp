// The XML import from the tagging editor: the file dialog (only the first path read, a cancel
// starting nothing), the settings window's lists and time drag, and the import run, which
// appends the file's events shifted by the chosen offset, takes one undo point, reports what it
// imported and skipped, and changes nothing at all when the file fails.

#include "tagging_transfer_support.h"

#include "categories/tagging/xml_importer_window.h"
#include "gui/widget_handle.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/multiselect_list.h"
#include "gui/widgets/text.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

#include <chrono>
#include <thread>

namespace {

using namespace categories::tagging;

class XmlImportFlowTest : public taggingtest::TaggingTransferProgram {
protected:
    Shared<gui::Widget> importerWindow() { return editor()->transferSlots().importerWindow.lock(); }

    static gui::Button* buttonWithKey(gui::Widget& from, std::string_view key) {
        for (gui::Button* button : all<gui::Button>(from))
            if (button->label().translationKey() == key) return button;
        return nullptr;
    }
    std::size_t shownWith(std::string_view text) {
        std::size_t count = 0;
        for (const std::string& shown : notifications()) count += shown.find(text) != std::string::npos;
        return count;
    }
    bool inTree(const Shared<gui::Widget>& widget) {
        const std::vector<gui::Widget*> widgets = all<gui::Widget>(*program->guiRoot());
        return std::find(widgets.begin(), widgets.end(), widget.get()) != widgets.end();
    }

    // The file's events as "tag start-end", by start.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const tagging_data::EntityRef& ref : tagging().entitiesByTime()) {
            db::TagData tag;
            workspace::tagGetByUuid(ws(), ref.entity->tag, tag);
            out.push_back(fmt::format("{} {:g}-{:g}", tag.name, ref.entity->timeStart, ref.entity->timeEnd));
        }
        return out;
    }

    XmlImportRequest request(const std::string& path, float offset) {
        XmlImportRequest made;
        made.editor = editor();
        made.path = path;
        made.startOffset = offset;
        made.type = 0;
        made.variant = 2;
        return made;
    }
};

TEST_F(XmlImportFlowTest, TheDialogReadsOnlyTheFirstPathAndTheWindowListsItsNames) {
    openEditor();
    // A cancelled dialog starts nothing.
    editor()->openXmlImportFile(0, 2);
    choose({});
    EXPECT_EQ(importerWindow(), nullptr);
    EXPECT_TRUE(notifications().empty());

    // Several paths: the second (not even a file) is never read.
    editor()->openXmlImportFile(0, 2);
    choose({fixture("two_teams_sportscode.xml"), files.path() + "/missing.xml"});
    Shared<gui::Widget> window = importerWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(notifications().empty());
    std::vector<gui::MultiselectList*> lists = all<gui::MultiselectList>(*window);
    ASSERT_EQ(lists.size(), 3u);
    auto items = [](gui::MultiselectList& list) {
        std::vector<std::string> texts;
        for (u32 i = 0; i < list.getCount(); ++i)
            texts.push_back(fmt::format("{}{}", list.isSelected(i) ? "+" : "-", i));
        return texts;
    };
    // Players, teams and tags in byte order, each list fully selected.
    EXPECT_EQ(items(*lists[0]), (std::vector<std::string>{"+0", "+1"}));
    EXPECT_EQ(items(*lists[1]), (std::vector<std::string>{"+0", "+1"}));
    EXPECT_EQ(items(*lists[2]), (std::vector<std::string>{"+0", "+1", "+2"}));
    // The collecting read created nothing.
    EXPECT_TRUE(workspace::tagListIds(ws()).empty());

    // A second import replaces the window.
    editor()->openXmlImportFile(0, 2);
    choose({fixture("two_teams_sportscode.xml")});
    EXPECT_NE(importerWindow(), window);
    EXPECT_FALSE(inTree(window));

    // A file the reader refuses: one error, and the open window stays.
    Shared<gui::Widget> open = importerWindow();
    const std::string bogus = files.path() + "/bogus.xml";
    std::ofstream(bogus) << "<file><ALL_INSTANCES><instance>";
    editor()->openXmlImportFile(0, 2);
    choose({bogus});
    EXPECT_EQ(importerWindow(), open);
    EXPECT_EQ(notifications().size(), 1u);
    EXPECT_EQ(shownWith("XML parse error"), 1u);
}

TEST_F(XmlImportFlowTest, ListsAndTheTimeDragMakeTheSettings) {
    openEditor();
    gui::Widget& top = *program->guiRoot()->getTopWidget();
    WatcherMaster scope;
    gui::WidgetHandle holder;
    std::vector<XmlImportSettings> confirmed;
    int closes = 0;
    XmlImporterNames names{{"Ada", "Bo"}, {"Away", "Home"}, {"Corner", "Foul", "Shot"}};
    createXmlImporterWindow(
        holder, scope, top, names, [&] { ++closes; },
        [&](const XmlImportSettings& settings) { confirmed.push_back(settings); }, 90.0f);
    Shared<gui::Widget> window = holder.lock();
    ASSERT_NE(window, nullptr);
    std::vector<gui::MultiselectList*> lists = all<gui::MultiselectList>(*window);
    ASSERT_EQ(lists.size(), 3u);
    gui::MultiselectList& players = *lists[0];
    gui::MultiselectList& teams = *lists[1];
    gui::MultiselectList& tags = *lists[2];
    gui::Drag* drag = all<gui::Drag>(*window).at(0);
    gui::Button* adjust = buttonWithKey(*window, "TAGGING.XML_IMPORTER.ADJUST_TO_CURRENT");
    gui::Button* confirm = buttonWithKey(*window, "IMPORT");
    ASSERT_TRUE(adjust && confirm);
    auto confirmNow = [&] {
        confirm->click();
        frames(2);
        return confirmed.back();
    };

    // Untouched: nothing restricted and no offset, whatever the drag shows.
    XmlImportSettings settings = confirmNow();
    EXPECT_FALSE(settings.players || settings.teams || settings.tags);
    EXPECT_EQ(settings.startOffset, 0.0f);
    EXPECT_EQ(closes, 1) << "a confirm closes the window";

    // One player deselected; one tag deselected and selected again (every name); every team
    // deselected, which restricts nothing.
    players.setSelected(0, false, true);
    tags.setSelected(1, false, true);
    tags.setSelected(1, true, true);
    teams.setSelected(0, false, true);
    teams.setSelected(1, false, true);
    frames(1);
    settings = confirmNow();
    EXPECT_EQ(settings.players, Optional<tagging_xml::NameSet>(tagging_xml::NameSet{"Bo"}));
    EXPECT_EQ(settings.tags, Optional<tagging_xml::NameSet>(tagging_xml::NameSet{"Corner", "Foul", "Shot"}));
    EXPECT_FALSE(settings.teams);

    // The adjust button takes the time the window was built with (90 s): 1.5 minutes.
    adjust->click();
    frames(2);
    EXPECT_FLOAT_EQ(drag->getValue(), 1.5f);
    EXPECT_FLOAT_EQ(confirmNow().startOffset, 90.0f);
    // Typing 2 minutes.
    drag->setValue(2.0f, true);
    EXPECT_FLOAT_EQ(confirmNow().startOffset, 120.0f);
    holder.close();
}

TEST_F(XmlImportFlowTest, ImportsAppendShiftedEventsAndUndoRestores) {
    openEditor();
    const std::string file = fixture("two_teams_sportscode.xml");
    editor()->runXmlImport(request(file, 90.0f), visual::Pitch());
    const std::vector<std::string> once{"Shot 100-104", "Shot 110-113", "Corner 120-122", "Foul 130-131.5"};
    EXPECT_EQ(events(), once);
    std::vector<std::string> shown = notifications();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Imported 4 events, skipped 0");
    // The timeline shows them.
    EXPECT_EQ(editor()->eventIndex().size(), 4u);

    // The same file again appends again; a filter keeps Home's events only.
    XmlImportRequest home = request(file, 0.0f);
    home.teams = tagging_xml::NameSet{"Home"};
    editor()->runXmlImport(home, visual::Pitch());
    EXPECT_EQ(eventCount(), 6u);
    EXPECT_EQ(shownWith("Imported 2 events, skipped 2"), 1u);

    // Undo right after an import returns to the tagging before it.
    // Undo points are at least 500 ms apart.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    editor()->runXmlImport(request(file, 0.0f), visual::Pitch());
    EXPECT_EQ(eventCount(), 10u);
    ASSERT_TRUE(editor()->undo());
    EXPECT_EQ(eventCount(), 6u);
}

TEST_F(XmlImportFlowTest, AFailingImportChangesNothing) {
    openEditor();
    editor()->runXmlImport(request(fixture("two_teams_sportscode.xml"), 0.0f), visual::Pitch());
    const std::size_t before = eventCount();
    const u64 counter = tagging().changeCounter;
    const std::size_t undoPoints = editor()->core().history().size();
    const std::size_t tags = workspace::tagListIds(ws()).size();
    const std::size_t toasts = notifications().size();

    editor()->runXmlImport(request(fixture("broken_after_two.xml"), 0.0f), visual::Pitch());
    EXPECT_EQ(eventCount(), before);
    EXPECT_EQ(tagging().changeCounter, counter);
    EXPECT_EQ(editor()->core().history().size(), undoPoints);
    EXPECT_EQ(workspace::tagListIds(ws()).size(), tags);
    EXPECT_EQ(notifications().size(), toasts + 1);
    EXPECT_EQ(shownWith("XML parse error"), 1u);
}

}  // namespace
