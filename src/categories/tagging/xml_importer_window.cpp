#include "categories/tagging/xml_importer_window.h"

#include <vector>

#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/widget_handle.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/multiselect_list.h"
#include "gui/widgets/window.h"

namespace categories::tagging {

namespace {

constexpr std::string_view XmlImporterLayout = "layouts/category/tagging/xml_importer.xml";
constexpr Vec2f XmlImporterSize{500.0f, 346.0f};
// The drag shows minutes; the settings keep seconds.
constexpr float SecondsPerMinute = 60.0f;

}  // namespace

void fillImportNameList(WatcherMaster& watchers, const Shared<XmlImportSettings>& settings,
                        const std::set<std::string>& names, gui::MultiselectList& list,
                        Optional<tagging_xml::NameSet> XmlImportSettings::*target) {
    auto shown = std::make_shared<std::vector<std::string>>(names.begin(), names.end());
    for (u32 i = 0; i < shown->size(); ++i) list.setItem(i, (*shown)[i]);
    // Nothing is selected yet, so this selects every name; with no callable set the set stays
    // unset, which means the same.
    list.toggleAll();
    list.setOnChange(watchers, [settings, shown, target](std::vector<u32> selected) {
        Optional<tagging_xml::NameSet>& set = (*settings).*target;
        set = tagging_xml::NameSet{};
        for (u32 index : selected) {
            if (index < shown->size()) set->insert((*shown)[index]);
        }
        // Nothing selected restricts nothing, as an untouched list.
        if (set->empty()) set.reset();
    });
}

void createXmlImporterWindow(gui::WidgetHandle& holder, WatcherMaster& watchers, gui::Widget& parent,
                             const XmlImporterNames& names, Func<void()> close,
                             Func<void(const XmlImportSettings&)> confirm, float currentTime) {
    gui::WindowParams params;
    params.title = "TAGGING.XML_IMPORTER.IMPORT_SETTINGS";
    params.size = XmlImporterSize;
    params.placeAtMouse = true;
    params.titleBar = true;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(parent, std::move(params));
    try {
        auto closeCall = std::make_shared<Func<void()>>(std::move(close));
        window->setOnClose([closeCall, watcher = watchers.makeWatcher()](bool explicitClose) {
            if (explicitClose && watcher->isValid() && *closeCall) (*closeCall)();
        });

        gui::XmlLayout layout = gui::loadLayout(*window->getContent(), XmlImporterLayout);
        Shared<gui::Button> confirmButton = layout.get<gui::Button>("but_confirm");
        Shared<gui::MultiselectList> players = layout.get<gui::MultiselectList>("ms_players");
        Shared<gui::MultiselectList> teams = layout.get<gui::MultiselectList>("ms_teams");
        Shared<gui::MultiselectList> tags = layout.get<gui::MultiselectList>("ms_tags");
        Shared<gui::Drag> startingTime = layout.get<gui::Drag>("drag_starting_time");
        Shared<gui::Button> adjustButton = layout.get<gui::Button>("but_adjust_cur");

        auto settings = std::make_shared<XmlImportSettings>();
        // The time the window opened with, not the video's time at the click.
        adjustButton->setOnClick(watchers, [drag = Weak<gui::Drag>(startingTime), currentTime] {
            if (Shared<gui::Drag> field = drag.lock()) field->setValue(currentTime / SecondsPerMinute, true);
        });
        startingTime->setOnChange(watchers,
                                  [settings](float minutes) { settings->startOffset = minutes * SecondsPerMinute; });

        fillImportNameList(watchers, settings, names.players, *players, &XmlImportSettings::players);
        fillImportNameList(watchers, settings, names.teams, *teams, &XmlImportSettings::teams);
        fillImportNameList(watchers, settings, names.tags, *tags, &XmlImportSettings::tags);

        auto confirmCall = std::make_shared<Func<void(const XmlImportSettings&)>>(std::move(confirm));
        confirmButton->setOnClick(watchers, [settings, confirmCall, closeCall] {
            // The close may destroy this window and this callable with it: keep what runs.
            Shared<Func<void(const XmlImportSettings&)>> confirmNow = confirmCall;
            Shared<Func<void()>> closeNow = closeCall;
            const XmlImportSettings chosen = *settings;
            if (*confirmNow) (*confirmNow)(chosen);
            if (*closeNow) (*closeNow)();
        });
    } catch (...) {
        window->removeFromParent();
        throw;
    }
    holder = gui::WidgetHandle(window);
}

gui::LayoutContract xmlImporterLayoutContract() {
    using gui::WidgetType;
    return {std::string(XmlImporterLayout),
            {{"but_confirm", WidgetType::Button},
             {"ms_players", WidgetType::MultiselectList},
             {"ms_teams", WidgetType::MultiselectList},
             {"ms_tags", WidgetType::MultiselectList},
             {"drag_starting_time", WidgetType::Drag},
             {"but_adjust_cur", WidgetType::Button}}};
}

}  // namespace categories::tagging
