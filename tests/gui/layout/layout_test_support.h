#pragma once
// Loading layouts headless in tests: a root with in-memory resources, a container widget to load
// into, and the loader's warnings collected from the log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "gui/gui_test_support.h"
#include "gui/layout/element_registry.h"
#include "gui/layout/stand_in.h"
#include "gui/layout/xml_layout.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

namespace gui_test {

// The theme the GUI tests share (tests/gui/fixtures/default_theme.json).
inline std::string fixtureTheme() {
    const std::filesystem::path path =
        std::filesystem::path(test_paths::sourceDir()) / "tests/gui/fixtures/default_theme.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The messages of the warn-level lines of a captured log, without their time and thread prefix.
// The headless root has no fonts, so the controls' labels asking for theirs are not the layout's
// warnings and are left out.
inline std::vector<std::string> warningsIn(const std::string& log) {
    const std::string plain = std::regex_replace(log, std::regex("\x1b\\[[0-9;]*m"), "");
    std::vector<std::string> result;
    std::istringstream lines(plain);
    constexpr std::string_view Tag = "[WARN] ";
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(Tag);
        if (at == std::string::npos) continue;
        std::string message = line.substr(at + Tag.size());
        if (message.starts_with("Requested font \"")) continue;
        result.push_back(std::move(message));
    }
    return result;
}

class LayoutFixture : public RootFixture {
protected:
    void SetUp() override {
        resources["gui/color_themes/default.json"] = fixtureTheme();
        RootFixture::SetUp();
        container = add(*root, {}, {400, 300});
    }

    // Parses the text into the container, collecting the warnings. Exceptions pass through.
    gui::XmlLayout load(const std::string& xml) {
        gui::XmlLayout layout;
        capture([&] { layout.parse(container, xml); });
        return layout;
    }

    // Loads the resource through the root's reader, collecting the warnings.
    gui::XmlLayout loadFile(const std::string& path, std::vector<std::string> conditions = {}) {
        gui::XmlLayout layout;
        layout.setConditions(std::move(conditions));
        capture([&] { layout.loadFile(container, path); });
        return layout;
    }

    // Runs the callable with the log captured; its warnings replace `warnings`.
    template <class F>
    void capture(F&& callable) {
        LogCapture log;
        try {
            callable();
        } catch (...) {
            warnings = warningsIn(log.take());
            throw;
        }
        warnings = warningsIn(log.take());
    }

    // The layout's widget under the id, as a stand-in; fails the test when it is not one.
    Shared<gui::StandIn> standIn(const gui::XmlLayout& layout, std::string_view id) {
        auto widget = std::dynamic_pointer_cast<gui::StandIn>(layout.getElementById(id));
        EXPECT_TRUE(widget) << "no stand-in with id " << id;
        return widget;
    }

    // Lays out until nothing is dirty.
    void settle() { ASSERT_NE(root->processLayout({1000, nullptr}), gui::LayoutResult::PassLimitReached); }

    Shared<TestWidget> container;
    std::vector<std::string> warnings;
};

// "Invalid attribute/value/cell \"{value}\" in \"{where}\"".
inline std::string invalidValue(std::string_view value, std::string_view where) {
    return "Invalid attribute/value/cell \"" + std::string(value) + "\" in \"" + std::string(where) + "\"";
}

inline std::string unknownAttribute(std::string_view name, std::string_view value) {
    return "Unknown attribute \"" + std::string(name) + "\" (value \"" + std::string(value) + "\")";
}

}  // namespace gui_test
