#pragma once
// The render settings window on a headless root with the program's fonts and layouts, a
// workspace in a temporary directory whose host hands out a preferences database, settings and
// the root, and a fake zenity on PATH for the directory chooser.

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cards/encoding/render_layout_contracts.h"
#include "cards/encoding/video_encoder_dialog.h"
#include "encoding/encode_job.h"
#include "gui/file_selector/file_selector_test_support.h"
#include "gui/popups/dialog_box.h"
#include "gui/popups/notification.h"
#include "gui/widgets/text.h"
#include "program/preferences_db.h"
#include "program/settings.h"
#include "support/layout_contract_check.h"
#include "workspace/media/file.h"
#include "workspace/workspace_test_support.h"

namespace render_test {

// Render jobs that are never ticked here: no drawing, and a clip that never comes.
class IdleDrawer : public encoding::FrameDrawer {
public:
    bool draw(clip::Clip&, i32, i32, bool, encoding::EncoderFrame&) override { return false; }
};

inline Shared<encoding::EncodeJob> idleJob() {
    return std::make_shared<encoding::EncodeJob>(
        std::make_unique<IdleDrawer>(), [](WatcherMaster&, Shared<media::Media>, encoding::ClipCreatedCallback) {});
}

class RenderHost : public ws_test::FakeHost {
public:
    PreferencesDb* preferencesDb() override { return prefs; }
    gui::Widget* programTopWidget() override { return top; }
    Settings* programSettings() override { return &settings; }
    void openMediaList() override { ++mediaListOpens; }

    PreferencesDb* prefs = nullptr;
    gui::Widget* top = nullptr;
    Settings settings;
    int mediaListOpens = 0;
};

class WindowFixture : public gui_test::FileSelectorFixture {
protected:
    void SetUp() override {
        gui_test::FileSelectorFixture::SetUp();
        shipLayout("layouts/card/video_encoder.xml");
        shipLayout("layouts/burnout_text_selector.xml");
        // Every fetch of the window must be one its layout contract declares.
        registerRenderLayoutContracts(contracts);
        test_support::installLayoutContractCheck(contracts);
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        ::setenv("PATH", tools.path().c_str(), 1);
        Settings scratch;
        ASSERT_TRUE(prefs.open(scratch, prefsDir.path()));
        host.prefs = &prefs;
        host.top = root.get();
        host.settings.native_file_dialogs = true;
        ws = workspace::makeWorkspace(&host, wsDir.path());
        workspace::InitDatabaseResult result = ws_test::run(*ws, workspace::init(*ws, {}));
        ASSERT_TRUE(result.isOk()) << result.message();
    }

    void TearDown() override {
        if (slot) slot->close();
        slot.reset();
        gui::setLayoutFetchObserver({});
        ::setenv("PATH", savedPath.c_str(), 1);
        gui_test::FileSelectorFixture::TearDown();
        ws.reset();
    }

    // A file media of the workspace with that display name and no file behind it.
    Shared<media::File> media(const std::string& name, i64 id = 0) {
        auto file = std::make_shared<media::File>(*ws, MediaID{id ? id : ++nextId}, false);
        file->setName(name);
        return file;
    }

    RenderRequest requestOf(std::vector<Shared<media::Media>> medias) {
        RenderRequest request;
        request.addMedia(std::move(medias));
        return request;
    }

    VideoEncoderDialog& open(RenderRequest request) {
        openVideoEncoderWindow(*ws, slot, std::move(request));
        settle();
        EXPECT_TRUE(slot && slot->dialog);
        slot->dialog->setJobMaker(idleJob);
        return *slot->dialog;
    }

    // The render jobs queued in the workspace, in order.
    std::vector<Shared<encoding::EncodeJob>> jobs() const {
        std::vector<Shared<encoding::EncodeJob>> out;
        for (std::size_t i = 0; i < ws->processingTaskCount(); ++i)
            if (auto job = std::dynamic_pointer_cast<encoding::EncodeJob>(ws->processingTaskAt(i).lock()))
                out.push_back(job);
        return out;
    }

    std::vector<std::string> jobFileNames() const {
        std::vector<std::string> names;
        for (const auto& job : jobs()) names.push_back(std::filesystem::path(job->outputPath()).filename().string());
        return names;
    }

    void fakeZenity(const std::string& body) {
        const std::string path = tools / "zenity";
        std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
    }

    // Runs frames and the workspace until the predicate holds (10 s at most).
    template <class Predicate>
    bool pumpUntil(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            tick();
            ws->tick();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    void drain() {
        for (int i = 0; i < 4; ++i) {
            tick();
            ws->tick();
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

    // The open yes/no box over the root, or null.
    gui::DialogBox* questionBox() {
        for (const auto& child : root->children)
            if (auto* box = dynamic_cast<gui::DialogBox*>(child.get())) return box;
        return nullptr;
    }

    gui::LayoutContracts contracts;
    RenderHost host;
    PreferencesDb prefs;
    gui_test::TempTree prefsDir;
    gui_test::TempTree wsDir;
    gui_test::TempTree tools;
    gui_test::TempTree out;
    std::string savedPath;
    Shared<Workspace> ws;
    uniqptr<VideoEncoderWindowHandle> slot;
    i64 nextId = 100;
};

}  // namespace render_test
