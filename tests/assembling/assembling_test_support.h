#pragma once
// A montage on the headless toolkit: a fake program window (no renderer), a montage media whose
// model the library's registered factory makes, and a runner for the model's coroutines.

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "assembling/manager/manager.h"
#include "assembling/registration.h"
#include "cards/video_player/player_host.h"
#include "gui/gui_test_support.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "support/test_paths.h"
#include "util/co/coro.h"
#include "util/json/json.h"
#include "util/text/font.h"
#include "workspace/media/assembling.h"
#include "workspace/workspace.h"
#include "workspace/workspace_test_support.h"

namespace assembling_test {

class FakeHost : public PlayerHost {
public:
    explicit FakeHost(gui::Root& root) : root_(root) {}
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settingsRecord; }
    KeybindingContainer& keybindings() override { return bindings; }
    Font& fontRegular() override { return regular; }
    Font& fontThick() override { return thick; }
    EntityShader* entityShader() override { return nullptr; }
    bool isVideoPlayerPlaying() override { return false; }
    void setVideoPlayerPaused(bool) override {}
    Shared<void>* stripProgramsSlot() override { return &stripPrograms; }

    Settings settingsRecord;
    KeybindingContainer bindings{"root", ""};
    Font regular;
    Font thick;
    Shared<void> stripPrograms;

private:
    gui::Root& root_;
};

// Runs a coroutine to its end on a private context; its exception is raised here.
template <class T>
T run(co::Task<T> task) {
    boost::asio::io_context context;
    std::optional<T> out;
    std::exception_ptr error;
    boost::asio::co_spawn(context, std::move(task), [&](std::exception_ptr e, T value) {
        error = e;
        if (!e) out = std::move(value);
    });
    context.run();
    if (error) std::rethrow_exception(error);
    return std::move(*out);
}

inline ojson::ValuePtr parseJson(const std::string& text) {
    ojson::ValuePtr value = ojson::parse(text);
    if (!value) throw std::runtime_error("not JSON: " + text);
    return value;
}

// The document with its track entries in row order (the manager writes them in the order of
// its track map).
inline std::string tracksInRowOrder(const std::string& text) {
    ojson::ValuePtr value = parseJson(text);
    ojson::Array* tracks = value->asObject()->tryGetArray("tracks");
    if (tracks) {
        std::sort(tracks->payload().begin(), tracks->payload().end(), [](const auto& a, const auto& b) {
            return a->asObject()->getNumber("index").toInt64() < b->asObject()->getNumber("index").toInt64();
        });
    }
    return value->write();
}

// A montage media with its live model, made through the registered factory.
class MontageFixture : public gui_test::RootFixture {
protected:
    void SetUp() override {
        std::ifstream theme(std::string(test_paths::sourceDir()) + "/resources/gui/color_themes/default.json");
        resources["gui/color_themes/default.json"] = std::string(std::istreambuf_iterator<char>(theme), {});
        RootFixture::SetUp();
        root->loadTheme();
        host = std::make_unique<FakeHost>(*root);
        assembling::registerLibrary([this](Workspace&) -> PlayerHost* { return host.get(); });
        // A workspace that is never opened: the montage only checks its thread and runs tasks on it.
        ws = workspace::makeWorkspace(&workspaceHost, directory.str());
        media = std::make_shared<media::Assembling>(*ws, MediaID{7});
        manager = assembling::managerOf(*media);
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        manager = nullptr;
        media.reset();
        ws.reset();
        media::setAssemblingModelFactory({});
        host.reset();
        RootFixture::TearDown();
    }

    std::string written() const {
        ojson::Object out;
        manager->toJson(out);
        return out.write();
    }
    bool read(const std::string& text) {
        ojson::ValuePtr value = parseJson(text);
        return run(manager->parseJSON(*value->asObject()));
    }

    uniqptr<FakeHost> host;
    ws_test::TempDir directory;
    ws_test::FakeHost workspaceHost;
    Shared<Workspace> ws;
    Shared<media::Assembling> media;
    assembling::Manager* manager = nullptr;
};

}  // namespace assembling_test
