#include "app/services/news_window_manager.h"

#include <fmt/format.h>

#include <exception>

#include "app/services/news_content.h"
#include "app/services/news_requests.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/translated_text.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/separator.h"
#include "gui/widgets/text.h"

namespace news {

namespace {

constexpr float kLoadingSize = 40.0f;
constexpr float kHeaderWidth = 800.0f;
constexpr u32 kPagePtSize = 16;
// Error texts wrap inside the window's fixed width.
constexpr u32 kErrorBreakWidth = 780;

}  // namespace

NewsManager::NewsManager(gui::Widget& content, NewsSource source)
    : content_(content.shared_from_this()), source_(std::move(source)) {
    gui::XmlLayout layout = gui::loadLayout(*content_, "layouts/news.xml");
    Shared<gui::Widget> parent = layout.getElementById("content_parent");
    if (!parent) gui::XmlLayout::throwCannotFetchElement("content_parent");
    contentParent_ = parent.get();
    layout.get<gui::Button>("but_prev")->setOnClick(watchers_, [this] {
        if (current_ == 0) return;
        --current_;
        showEntry(current_);
    });
    layout.get<gui::Button>("but_next")->setOnClick(watchers_, [this] {
        if (current_ + 1 >= entries_.size()) return;
        ++current_;
        showEntry(current_);
    });
    loadIndex();
}

NewsManager::~NewsManager() { watchers_.cancelAll(); }

void NewsManager::loadIndex() {
    showLoading();
    entries_.clear();
    current_ = 0;
    const bool sent = requestIndex(source_.queue, watchers_, source_.base,
                                   [this](IndexReply reply) { showIndex(std::move(reply)); });
    // Without a service no reply would ever come: say so instead of loading for ever.
    if (!sent) showError(kNoNewsService);
}

void NewsManager::showIndex(IndexReply reply) {
    if (!reply.error.empty()) return showError(reply.error);
    entries_ = std::move(reply.entries);
    current_ = 0;
    showEntry(0);
}

void NewsManager::showEntry(u32 index) {
    showLoading();
    if (index >= entries_.size()) return;
    const bool sent = requestContent(source_.queue, watchers_, source_.base, entries_[index],
                                     [this](ContentReply reply) { showContent(std::move(reply)); });
    if (!sent) showError(kNoNewsService);
}

void NewsManager::showContent(ContentReply reply) {
    if (!reply.error.empty()) return showError(reply.error);
    // A page is checked before any of it is built: a refused one leaves nothing behind.
    if (Optional<std::string> refused = refusedContent(reply.layout)) return showError(*refused);
    try {
        buildPage(reply);
    } catch (const std::exception& e) {
        // The error replaces the half-built page.
        showError(e.what());
    }
}

void NewsManager::buildPage(const ContentReply& reply) {
    contentParent_->clearChildrenDeferred();
    Shared<gui::ScrollBox> scrollBox = gui::makeChild<gui::ScrollBox>(*contentParent_);

    Shared<gui::Flow> page = gui::makeChild<gui::Flow>(*scrollBox);
    scrollBox->setContent(page);
    page->setDirection(gui::FlowDirection::Down);
    page->setSpacing(16);
    page->setMarginLeft(8);
    page->setMarginTop(4);

    Shared<gui::Flow> header = gui::makeChild<gui::Flow>(*page);
    header->setSpacing(4);
    // Holds the header's width, so that the date and title centre across the page.
    gui::makeChild<gui::Empty>(*header)->setDimensions({kHeaderWidth, 0});
    header->setDirection(gui::FlowDirection::Down);
    header->setInnerAlignHoriz(gui::AlignHoriz::Center);

    Shared<gui::Text> date = gui::makeChild<gui::Text>(*header);
    date->setColor(Vec4f{1.0f, 1.0f, 1.0f, 0.75f});
    date->setFont("thick");
    date->setPtSize(10);
    date->setText(reply.entry.date);

    Shared<gui::Text> title = gui::makeChild<gui::Text>(*header);
    title->setPtSize(18);
    title->setFont("thick");
    title->setUppercase(true);
    title->setText(reply.entry.title);

    // A separator sizes itself from what its ancestors leave it, which a self-sizing header
    // does not say: it is given the header's width.
    Shared<gui::Separator> separator = gui::makeChild<gui::Separator>(*header);
    separator->setOrientation(gui::Orientation::Horizontal);
    separator->setLength(kHeaderWidth);
    separator->setDimensions({kHeaderWidth, gui::Separator::Thickness});

    // A layout of its own: ids inside a page are not kept once it is built.
    gui::XmlLayout layout;
    layout.setDefaultPtSize(kPagePtSize);
    layout.parse(page, reply.layout);

    gui::makeChild<gui::Empty>(*page)->setDimensions({0, 8});
}

void NewsManager::showLoading() {
    contentParent_->clearChildrenDeferred();
    Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(*contentParent_);
    gui::Flow::showLoading(*flow, kLoadingSize);
}

void NewsManager::showError(std::string_view message) {
    contentParent_->clearChildrenDeferred();
    Shared<gui::Text> text = gui::makeChild<gui::Text>(*contentParent_);
    text->setBreakWidth(kErrorBreakWidth);
    text->setText(fmt::format("{}: {}", gui::translatedText(*contentParent_, "ERROR"), message));
}

gui::LayoutContract newsWindowLayoutContract() {
    return {"layouts/news.xml",
            {
                {"content_parent", gui::WidgetType::Empty},
                {"but_prev", gui::WidgetType::Button},
                {"but_next", gui::WidgetType::Button},
            }};
}

}  // namespace news
