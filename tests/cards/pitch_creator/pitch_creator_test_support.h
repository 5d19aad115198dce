#pragma once
// The pitch tools on a headless root with fonts and the shipped layouts, over a workspace in a
// temporary directory, with a fake zenity on PATH that answers the desktop's save dialog.

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cards/pitch_creator/pitch_tool_layout_contracts.h"
#include "gui/file_selector/file_selector_test_support.h"
#include "gui/layout/layout_contract.h"
#include "gui/popups/notification.h"
#include "gui/widgets/text.h"
#include "program/settings.h"
#include "support/layout_contract_check.h"
#include "workspace/workspace_test_support.h"

namespace pitch_creator_test {

// A host that hands the card the program's settings.
class SettingsHost : public ws_test::FakeHost {
public:
    Settings* programSettings() override { return &settings; }
    Settings settings;
};

class ToolFixture : public gui_test::FileSelectorFixture {
protected:
    void SetUp() override {
        gui_test::FileSelectorFixture::SetUp();
        for (const char* layout : {"layouts/card/pitch_creator.xml", "layouts/card/generate_pitch_from_template.xml",
                                   "layouts/card/generate_pitch_from_template/football.xml"})
            shipLayout(layout);
        registerPitchToolLayoutContracts(contracts);
        test_support::installLayoutContractCheck(contracts);
        ws = workspace::makeWorkspace(&host, dir.str());
        workspace::InitDatabaseResult result = ws_test::run(*ws, workspace::init(*ws, {}));
        ASSERT_TRUE(result.isOk()) << result.message();
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        ::setenv("PATH", tools.path().c_str(), 1);
    }

    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        closeTools();
        ws.reset();
        gui::setLayoutFetchObserver({});
        gui_test::FileSelectorFixture::TearDown();
    }

    // Whatever the test opened goes before the workspace.
    virtual void closeTools() {}

    // The desktop's dialog tool: a script running `body` (with /bin and /usr/bin on its PATH).
    void fakeZenity(const std::string& body) {
        const std::string script = tools / "zenity";
        std::ofstream(script) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
        ::chmod(script.c_str(), 0755);
    }

    // Runs the program's frames until the predicate holds (a minute at most).
    template <class Predicate>
    bool pumpUntil(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            frame();
            tick();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    void drain() {
        for (int i = 0; i < 4; ++i) {
            frame();
            tick();
        }
    }

    std::vector<std::string> notificationTexts() {
        std::vector<std::string> texts;
        if (Shared<gui::Widget> list = mainWindow().notificationList.lock())
            for (const auto& child : list->children)
                if (auto* toast = dynamic_cast<gui::Notification*>(child.get()))
                    texts.push_back(std::string(toast->messageText()->getText()));
        return texts;
    }

    std::size_t windowCount() const {
        std::size_t count = 0;
        for (const Shared<gui::Widget>& child : root->children)
            if (child->getType() == gui::WidgetType::Window) ++count;
        return count;
    }

    static std::string fileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    gui::LayoutContracts contracts;
    ws_test::TempDir dir;
    SettingsHost host;
    Shared<Workspace> ws;
    gui_test::TempTree tools;
    gui_test::TempTree files;
    std::string savedPath;
};

}  // namespace pitch_creator_test
