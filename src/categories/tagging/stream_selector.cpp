#include "categories/tagging/stream_selector.h"

#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_params.h"

namespace categories::tagging {

void openStreamSelector(gui::Widget& top, gui::WidgetHandle& slot, std::vector<tagging_data::AttachedStream> streams,
                        WatcherMaster& scope, Func<void(StreamSelectorResult)> onChosen) {
    slot.close();
    gui::WindowParams params;
    params.size = Vec2f{360.0f, 120.0f + 28.0f * static_cast<float>(streams.size())};
    params.title = "TAGGING.ANGLES_VIEW";
    Shared<gui::Window> window = gui::makeChild<gui::Window>(*top.shared_from_this(), std::move(params));
    slot = window;
    gui::XmlLayout layout = gui::loadLayout(*window->getContent(), "layouts/category/tagging/stream_selector.xml");
    Shared<gui::Flow> boxesParent = layout.get<gui::Flow>("checkboxes_parent");
    auto boxes = std::make_shared<std::vector<Weak<gui::CheckBox>>>();
    for (const tagging_data::AttachedStream& stream : streams) {
        Shared<gui::CheckBox> box = gui::makeChild<gui::CheckBox>(*boxesParent, gui::CheckBoxVariant::Rectangle);
        box->setText(stream.name);
        box->setState(true, false, true);
        boxes->push_back(box);
    }
    Shared<gui::Button> confirm = layout.get<gui::Button>("but_confirm");
    confirm->setOnClick(scope, [&slot, boxes, streams = std::move(streams), onChosen = std::move(onChosen)]() mutable {
        StreamSelectorResult result;
        for (std::size_t i = 0; i < streams.size() && i < boxes->size(); ++i) {
            Shared<gui::CheckBox> box = (*boxes)[i].lock();
            if (box && box->getState()) result.streams.push_back(streams[i]);
        }
        Func<void(StreamSelectorResult)> chosen = std::move(onChosen);
        slot.close();
        if (chosen) chosen(std::move(result));
    });
}

}  // namespace categories::tagging
