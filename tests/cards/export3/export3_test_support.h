#pragma once
// The export and import cards on a headless root with the program's fonts and layouts, a fake
// zenity on PATH for the save dialog, and workspaces in temporary directories.

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "gui/file_selector/file_selector_test_support.h"
#include "gui/popups/notification.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/text.h"
#include "workspace/coding_boards.h"
#include "workspace/players.h"
#include "workspace/tag_groups.h"
#include "workspace/tags.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/teams.h"
#include "workspace/workspace_test_support.h"

namespace export3_test {

// Every text of the subtree in tree order: literal texts as they stand, keys as "#KEY".
inline void collectTexts(gui::Widget& widget, std::vector<std::string>& out) {
    if (auto* text = dynamic_cast<gui::Text*>(&widget)) {
        bool isKey = false;
        std::string value = text->getText(&isKey);
        out.push_back(isKey ? "#" + value : value);
    }
    for (const Shared<gui::Widget>& child : widget.children)
        if (child) collectTexts(*child, out);
}

inline std::vector<std::string> texts(gui::Widget& widget) {
    std::vector<std::string> out;
    collectTexts(widget, out);
    return out;
}

// The rows of a card's flow: the check boxes' and buttons' texts, in order.
inline std::vector<std::string> rowTexts(gui::Widget& flow) {
    std::vector<std::string> out;
    for (const Shared<gui::Widget>& child : flow.children) {
        if (!child) continue;
        if (auto* box = dynamic_cast<gui::CheckBox*>(child.get()))
            out.push_back(box->labelWidget() ? box->labelWidget()->getText() : "");
        else if (auto* button = dynamic_cast<gui::Button*>(child.get()))
            out.push_back(button->hasText() ? button->label().getText() : "");
        else if (auto* text = dynamic_cast<gui::Text*>(child.get())) {
            bool isKey = false;
            std::string value = text->getText(&isKey);
            out.push_back(isKey ? "#" + value : value);
        }
    }
    return out;
}

inline tagging_data::TagEntity eventOf(const Uuid& tag, float start, float end) {
    tagging_data::TagEntity event;
    event.tag = tag;
    event.timeStart = start;
    event.timeEnd = end;
    return event;
}

namespace ids {
inline EntityId tagId(const db::TagData& tag) { return EntityId(std::in_place_index<9>, *tag.id); }
inline EntityId groupId(const db::TagGroupData& group) { return EntityId(std::in_place_index<8>, *group.id); }
inline EntityId playerId(const db::PlayerData& player) { return EntityId(std::in_place_index<5>, *player.id); }
inline EntityId boardId(const db::CodingBoardData& board) { return EntityId(std::in_place_index<0>, *board.id); }
inline EntityId taggingId(const db::TaggingData& tagging) { return EntityId(std::in_place_index<7>, *tagging.id); }
}  // namespace ids

class CardHost : public ws_test::FakeHost {};

class CardFixture : public gui_test::FileSelectorFixture {
protected:
    void SetUp() override {
        gui_test::FileSelectorFixture::SetUp();
        shipLayout("layouts/card/export3_export.xml");
        shipLayout("layouts/card/export3_import.xml");
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        ::setenv("PATH", tools.path().c_str(), 1);
        wsA = openWorkspace(dirA);
        wsB = openWorkspace(dirB);
    }

    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        gui_test::FileSelectorFixture::TearDown();
        wsA.reset();
        wsB.reset();
    }

    Shared<Workspace> openWorkspace(const gui_test::TempTree& dir) {
        Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.path());
        workspace::InitDatabaseResult result = ws_test::run(*ws, workspace::init(*ws, {}));
        EXPECT_TRUE(result.isOk()) << result.message();
        return ws;
    }

    void fakeZenity(const std::string& body) {
        const std::string path = tools / "zenity";
        std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
    }

    template <class Predicate>
    bool pumpUntil(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            tick();
            wsA->taskRunner()->poll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    std::vector<std::string> notificationTexts() {
        std::vector<std::string> out;
        if (Shared<gui::Widget> list = mainWindow().notificationList.lock())
            for (const auto& child : list->children)
                if (auto* toast = dynamic_cast<gui::Notification*>(child.get()))
                    out.push_back(std::string(toast->messageText()->getText()));
        return out;
    }

    // Everything the root shows outside the cards' windows, for message boxes.
    std::vector<std::string> rootTexts() { return texts(*root); }

    db::TagData saveTag(Workspace& ws, const std::string& name, Vec3f color = {1, 1, 1}) {
        db::TagData tag;
        tag.name = name;
        tag.color = {color.x, color.y, color.z};
        EXPECT_TRUE(workspace::tagSave(ws, tag));
        return tag;
    }
    db::PlayerData savePlayer(Workspace& ws, const std::string& name) {
        db::PlayerData player;
        player.name = name;
        EXPECT_TRUE(workspace::playerSave(ws, player));
        return player;
    }
    db::TeamData saveTeam(Workspace& ws, const std::string& name) {
        db::TeamData team;
        team.name = name;
        EXPECT_TRUE(workspace::teamSave(ws, team));
        return team;
    }
    db::TagGroupData saveGroup(Workspace& ws, const std::string& name, const std::vector<Uuid>& tags) {
        db::TagGroupData group;
        group.name = name;
        for (const Uuid& uuid : tags) group.entries.push_back({TagGroupEntryType::tag, uuid});
        EXPECT_TRUE(workspace::tagGroupSave(ws, group));
        return group;
    }

    gui_test::TempTree dirA;
    gui_test::TempTree dirB;
    CardHost host;
    Shared<Workspace> wsA;
    Shared<Workspace> wsB;
    WatcherMaster owner;
    gui_test::TempTree tools;
    gui_test::TempTree files;
    std::string savedPath;
};

}  // namespace export3_test
