#pragma once
// Dialog tests never open a real dialog: PATH holds only a scratch directory into which a test
// writes small shell scripts named zenity or kdialog. The program's event queue is pumped by
// the test as the program's frame would.

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "util/co/event_queue.h"
#include "util/dialogs/dialog_host.h"
#include "util/fs/scratch_dir.h"
#include "util/log.h"

// A window whose fullscreen switch the dialogs use.
struct FakeWindow {
    bool fullscreen = false;
    std::vector<bool> switches;

    FullscreenControl control() {
        return {[this] { return fullscreen; }, [this](bool on) {
                    fullscreen = on;
                    switches.push_back(on);
                }};
    }
};

class FakeDialogTool : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* path = std::getenv("PATH")) savedPath = path;
        bin = dir / "bin";
        std::filesystem::create_directories(bin);
        setenv("PATH", bin.c_str(), 1);
        events = std::make_shared<EventQueueImpl<>>();
    }

    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        log::resetForTesting();
        unsetenv("LOG");
    }

    // A tool script; `body` runs with the system's PATH and may use $ARGS (the file that every
    // run appends its arguments to, one per line) and $DIR (the scratch directory).
    void writeTool(const std::string& name, const std::string& body) {
        const std::string path = bin + "/" + name;
        std::ofstream out(path);
        out << "#!/bin/sh\nPATH=/usr/bin:/bin\nDIR='" << dir.path() << "'\nARGS=\"$DIR/args\"\n"
            << "printf '%s\\n' \"$@\" >> \"$ARGS\"\necho -- >> \"$ARGS\"\n"
            << body << "\n";
        out.close();
        ::chmod(path.c_str(), 0755);
    }

    DialogHost host() { return {events, window.control(), nullptr}; }

    // Runs the program's frames until the predicate holds (a minute at most).
    template <class Predicate>
    bool pumpUntil(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            events->process(16);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    bool waitForFile(const std::string& path) {
        return pumpUntil([&] { return std::filesystem::exists(path) && std::filesystem::file_size(path) > 0; });
    }

    std::string fileText(const std::string& path) const {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The arguments of every run of the tool, one list per run.
    std::vector<std::vector<std::string>> runs() const {
        std::vector<std::vector<std::string>> out(1);
        std::ifstream in(dir / "args");
        for (std::string line; std::getline(in, line);) {
            if (line == "--") out.emplace_back();
            else out.back().push_back(line);
        }
        out.pop_back();
        return out;
    }

    static void captureDebugLog() {
        setenv("LOG", "debug", 1);
        log::resetForTesting();
        ::testing::internal::CaptureStderr();
    }

    ScratchDir dir;
    std::string bin;
    std::string savedPath;
    SharedEventQueue events;
    FakeWindow window;
};
