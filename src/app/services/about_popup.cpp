#include "app/services/about_popup.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <fmt/core.h>

#include "app/services/about_licences.h"
#include "app/services/help_popup_params.h"
#include "gui/clipboard.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "program/updater/build_info.h"
#include "util/render/gl_api.h"

namespace app {

namespace {

std::string describe(const char* name, const char* longName) {
    return fmt::format("{}: {}", name ? name : "", longName ? longName : "");
}

void addLines(gui::Flow& flow, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) gui::makeChild<gui::Text>(flow)->setText(line);
}

void setText(gui::XmlLayout& layout, std::string_view id, const char* text) {
    layout.get<gui::Text>(id)->setText(text ? text : "");
}

// Each press adds the whole list again and copies it, also when the context reports none.
void listOpenGlExtensions(gui::Flow& flow) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    std::string copied;
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (!name) continue;
        gui::makeChild<gui::Text>(flow)->setText(name);
        copied += fmt::format("{}\n", name);
    }
    if (flow.root) flow.root->clipboard().setText(copied);
}

}  // namespace

std::vector<std::string> codecLines() {
    std::vector<std::string> lines;
    void* state = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&state)) {
        const bool decodes = av_codec_is_decoder(codec) != 0;
        const bool encodes = av_codec_is_encoder(codec) != 0;
        if (!decodes && !encodes) continue;
        std::string line = fmt::format("[{}/{}] {}", decodes ? "DEC" : "___", encodes ? "ENC" : "___",
                                       describe(codec->name, codec->long_name));
        if (line.size() > 255) line.resize(255);
        lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> formatLines() {
    std::vector<std::string> lines;
    void* state = nullptr;
    while (const AVInputFormat* format = av_demuxer_iterate(&state)) {
        lines.push_back(fmt::format("[DEMUX] {}", describe(format->name, format->long_name)).substr(0, 255));
    }
    state = nullptr;
    while (const AVOutputFormat* format = av_muxer_iterate(&state)) {
        lines.push_back(fmt::format("[MUX] {}", describe(format->name, format->long_name)).substr(0, 255));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

PopupAbout::PopupAbout(gui::Widget& parent, Program& program) : program_(&program) {
    gui::WindowParams params = helpPopupWindowParams("MENU_BAR.OPTION.ABOUT");
    gui::Widget& content = open(parent, params, gui::PopupOptions{});

    gui::XmlLayout layout = gui::loadLayout(content, "layouts/category/about.xml");
    gui::Flow* codecs = layout.get<gui::Flow>("flow_codecs").get();
    gui::Flow* formats = layout.get<gui::Flow>("flow_formats").get();
    gui::Flow* extensions = layout.get<gui::Flow>("flow_opengl_ext").get();
    gui::Button* loadCodecs = layout.get<gui::Button>("load_avcodec").get();
    gui::Button* loadFormats = layout.get<gui::Button>("load_avformat").get();
    gui::Button* loadExtensions = layout.get<gui::Button>("load_opengl").get();
    // The codec and format lists are built once per popup. A click callback runs only on a click
    // of its own button, inside the popup whose tree also holds the lists.
    loadCodecs->setOnClick(watchers_, [codecs, loadCodecs] {
        loadCodecs->setEnabled(false);
        addLines(*codecs, codecLines());
    });
    loadFormats->setOnClick(watchers_, [formats, loadFormats] {
        loadFormats->setEnabled(false);
        addLines(*formats, formatLines());
    });
    loadExtensions->setOnClick(watchers_, [extensions] { listOpenGlExtensions(*extensions); });

    setText(layout, "text_avformat_license", avformat_license());
    setText(layout, "text_avformat_config", avformat_configuration());
    setText(layout, "text_avcodec_license", avcodec_license());
    setText(layout, "text_avcodec_config", avcodec_configuration());
    setText(layout, "text_avutil_license", avutil_license());
    setText(layout, "text_avutil_config", avutil_configuration());
    setText(layout, "text_swscale_license", swscale_license());
    setText(layout, "text_swscale_config", swscale_configuration());
    setText(layout, "text_swresample_license", swresample_license());
    setText(layout, "text_swresample_config", swresample_configuration());

    gui::Root* root = content.root.get();
    showLicenceTexts(layout, [root](std::string_view path) -> std::optional<std::string> {
        return root ? root->readResource(path) : std::nullopt;
    });
    // This build carries no OpenCV: the element keeps the layout's text.
    layout.get<gui::Text>("text_opencv_version");
    layout.get<gui::Text>("text_git_commit")
        ->setText(fmt::format("git commit {}", updater::commitId().substr(0, 8)));
}

// The watchers go first (declared last), so no button press reaches the removed widgets.
PopupAbout::~PopupAbout() = default;

gui::LayoutContract aboutPopupLayoutContract() {
    gui::LayoutContract contract{"layouts/category/about.xml", {}};
    contract.elements = {
        {"flow_codecs", gui::WidgetType::Flow},
        {"flow_formats", gui::WidgetType::Flow},
        {"flow_opengl_ext", gui::WidgetType::Flow},
        {"load_avcodec", gui::WidgetType::Button},
        {"load_avformat", gui::WidgetType::Button},
        {"load_opengl", gui::WidgetType::Button},
        {"text_avformat_license", gui::WidgetType::Text},
        {"text_avformat_config", gui::WidgetType::Text},
        {"text_avcodec_license", gui::WidgetType::Text},
        {"text_avcodec_config", gui::WidgetType::Text},
        {"text_avutil_license", gui::WidgetType::Text},
        {"text_avutil_config", gui::WidgetType::Text},
        {"text_swscale_license", gui::WidgetType::Text},
        {"text_swscale_config", gui::WidgetType::Text},
        {"text_swresample_license", gui::WidgetType::Text},
        {"text_swresample_config", gui::WidgetType::Text},
        {"text_opencv_version", gui::WidgetType::Text},
        {"text_git_commit", gui::WidgetType::Text},
    };
    // The licence texts (about_licences.cpp).
    for (const LicenceEntry& entry : aboutLicences())
        contract.elements.push_back({std::string(entry.elementId), gui::WidgetType::Text});
    return contract;
}

}  // namespace app
