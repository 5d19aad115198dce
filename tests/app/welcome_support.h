#pragma once
// What the welcome screen's and the preferences' tests share: a program on its welcome screen
// with a fake desktop opener (an "xdg-open" on PATH that logs its argument), and lookups of the
// boxes, popups and notifications it shows.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app_test_support.h"
#include "gui/popups/dialog_box.h"
#include "gui/popups/notification.h"
#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "program_process.h"

namespace apptest {

class DesktopFixture : public ProgramFixture {
protected:
    void SetUp() override {
        if (const char* path = std::getenv("PATH")) savedPath = path;
        bin = toolDir.path() + "/bin";
        std::filesystem::create_directories(bin);
        const std::string opener = bin + "/xdg-open";
        std::ofstream out(opener);
        out << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << toolDir.path() << "/opened.txt'\n";
        out.close();
        ::chmod(opener.c_str(), 0755);
        setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
        ProgramFixture::SetUp();
    }

    void TearDown() override {
        ProgramFixture::TearDown();
        setenv("PATH", savedPath.c_str(), 1);
    }

    // What the fake opener was handed, one line per call.
    std::string opened() const { return readText(toolDir.path() + "/opened.txt"); }

    template <class T>
    static void collect(gui::Widget& widget, std::vector<T*>& out) {
        if (auto* typed = dynamic_cast<T*>(&widget)) out.push_back(typed);
        for (const Shared<gui::Widget>& child : widget.children) collect(*child, out);
    }
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> found;
        collect(*program->guiRoot(), found);
        return found;
    }

    std::vector<std::string> notifications() {
        std::vector<std::string> texts;
        for (gui::Notification* toast : all<gui::Notification>())
            if (toast->messageText()) texts.push_back(toast->messageText()->getText());
        return texts;
    }

    static void press(gui::DialogBox* box, std::string_view key) {
        for (const gui::DialogBox::Button& button : box->buttons())
            if (button.key == key) button.widget->click();
    }

    TempDir toolDir;
    std::string bin;
    std::string savedPath;
};

}  // namespace apptest
