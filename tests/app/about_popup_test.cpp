// The About popup: the licence texts (a missing file leaves its element alone, an element missing
// for an existing file fails), the codec and format lines, and the popup built from the archive.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <fmt/core.h>

#include "app/services/about_licences.h"
#include "app/services/about_popup.h"
#include "app/shell/menu_actions.h"
#include "app_test_support.h"
#include "gui/layout/xml_layout.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"

namespace {

class AboutPopupTest : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        startProgram();
    }

    gui::Flow& freshFlow() { return *gui::makeChild<gui::Flow>(*program->guiRoot()); }
};

app::LicenceReader readerOf(std::map<std::string, std::string> files) {
    return [files = std::move(files)](std::string_view path) -> std::optional<std::string> {
        auto found = files.find(std::string(path));
        if (found == files.end()) return std::nullopt;
        return found->second;
    };
}

TEST_F(AboutPopupTest, MissingLicenceFileLeavesItsElementAndTheOthersLoad) {
    gui::XmlLayout layout = gui::loadLayout(freshFlow(), "layouts/category/about.xml");
    app::showLicenceTexts(layout, readerOf({{"licenses/zlib.txt", "zlib text"},
                                            {"licenses/font_noto.txt", "font text"},
                                            {"licenses/sdl2.txt", std::string("with\0zero", 9)}}));
    EXPECT_EQ(layout.get<gui::Text>("sb_zlib")->getText(), "zlib text");
    EXPECT_EQ(layout.get<gui::Text>("sb_font_noto")->getText(), "font text");
    // The bytes are taken with their length.
    EXPECT_EQ(layout.get<gui::Text>("sb_sdl2")->getText().size(), 9u);
    EXPECT_EQ(layout.get<gui::Text>("sb_ffmpeg")->getText(), "-");
}

TEST_F(AboutPopupTest, ExistingLicenceWithoutItsElementFails) {
    gui::XmlLayout layout;
    layout.parse(program->guiRoot()->shared_from_this(), R"(<layout><text id="sb_ffmpeg"/></layout>)");
    try {
        app::showLicenceTexts(layout, readerOf({{"licenses/ffmpeg.txt", "a"}, {"licenses/sdl2.txt", "b"}}));
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot fetch element sb_sdl2");
    }
    EXPECT_EQ(layout.get<gui::Text>("sb_ffmpeg")->getText(), "a");
}

TEST_F(AboutPopupTest, LicenceTableHasEachFileAndElementOnce) {
    const auto licences = app::aboutLicences();
    ASSERT_FALSE(licences.empty());
    for (std::size_t i = 0; i < licences.size(); ++i)
        for (std::size_t j = i + 1; j < licences.size(); ++j) {
            EXPECT_NE(licences[i].fileName, licences[j].fileName);
            EXPECT_NE(licences[i].elementId, licences[j].elementId);
        }
}

// The packed archive holds a licence text for every entry, and the popup shows each one.
TEST_F(AboutPopupTest, EveryShippedLicenceIsPackedAndShown) {
    gui::XmlLayout layout = gui::loadLayout(freshFlow(), "layouts/category/about.xml");
    gui::Root* root = program->guiRoot();
    app::showLicenceTexts(layout, [root](std::string_view path) { return root->readResource(path); });
    for (const app::LicenceEntry& entry : app::aboutLicences()) {
        const std::optional<std::string> file = root->readResource(fmt::format("licenses/{}.txt", entry.fileName));
        ASSERT_TRUE(file) << entry.fileName;
        EXPECT_NE(file->find("Copyright"), std::string::npos) << entry.fileName;
        EXPECT_EQ(layout.get<gui::Text>(entry.elementId)->getText(), *file) << entry.elementId;
    }
}

TEST(AboutLists, CodecLinesAreMarkedAndSorted) {
    const std::vector<std::string> lines = app::codecLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 255u);
        const std::string marks = line.substr(0, 9);
        EXPECT_TRUE(marks == "[DEC/ENC]" || marks == "[DEC/___]" || marks == "[___/ENC]") << line;
    }
}

TEST(AboutLists, DemuxerLinesPrecedeMuxerLines) {
    const std::vector<std::string> lines = app::formatLines();
    ASSERT_FALSE(lines.empty());
    auto firstMux = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("[MUX] "); });
    EXPECT_TRUE(std::all_of(lines.begin(), firstMux, [](const std::string& l) { return l.starts_with("[DEMUX] "); }));
    EXPECT_TRUE(std::all_of(firstMux, lines.end(), [](const std::string& l) { return l.starts_with("[MUX] "); }));
}

TEST_F(AboutPopupTest, PopupOpensOverTheMainWindowAndItsCloseRunsOnDone) {
    auto popup = std::make_unique<app::PopupAbout>(*program->guiRoot(), *program);
    ASSERT_NE(popup->window(), nullptr);
    bool done = false;
    popup->onDone = [&] { done = true; };
    popup->close();
    EXPECT_TRUE(done);
    popup.reset();
    settle();
}

// Windows titled with the key anywhere under the widget.
int windowsTitled(gui::Widget& widget, std::string_view key) {
    int count = 0;
    if (auto* window = dynamic_cast<gui::Window*>(&widget); window && window->titleText())
        count += window->titleText()->translationKey() == key;
    for (const auto& child : widget.children) count += windowsTitled(*child, key);
    return count;
}

TEST_F(AboutPopupTest, ChoosingAboutTwiceLeavesOnePopup) {
    app::MenuBarActions actions = app::makeMenuBarActions(*program);
    actions.about();
    actions.about();
    settle();
    EXPECT_EQ(windowsTitled(*program->guiRoot(), "MENU_BAR.OPTION.ABOUT"), 1);
    actions.changelog();
    settle();
    EXPECT_EQ(windowsTitled(*program->guiRoot(), "CHANGELOG.TITLE"), 1);
    actions = {};
    settle();
    EXPECT_EQ(windowsTitled(*program->guiRoot(), "MENU_BAR.OPTION.ABOUT"), 0);
}

}  // namespace
