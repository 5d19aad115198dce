#pragma once
// The tagging editor open on a generated video, with its file selector answered by the test and
// its save dialogs answered by a fake zenity on PATH (a scratch directory holds the only tools),
// and helpers that find widgets, notifications and fixture files.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tagging_category_support.h"

#include "categories/tagging/tagging_pitch_step.h"
#include "categories/tagging/transfer_slots.h"
#include "categories/tagging/xml_importer_window.h"
#include "gui/popups/notification.h"
#include "gui/widgets/text.h"
#include "support/test_paths.h"
#include "visual/pitch/pitch.h"
#include "workspace/matches.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"

namespace taggingtest {

// The selector the editor opens: the test answers through the result it kept.
struct AnsweredSelector : gui::FileSelector {};

class TaggingTransferProgram : public TaggingProgram {
protected:
    void SetUp() override {
        TaggingProgram::SetUp();
        if (HasFatalFailure()) return;
        if (const char* path = std::getenv("PATH")) savedPath_ = path;
        bin_ = toolDir.path() + "/bin";
        std::filesystem::create_directories(bin_);
        setenv("PATH", bin_.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        TaggingProgram::TearDown();
    }

    // The editor on the video, its tagging assigned to a match so that nothing is asked.
    void openEditor() {
        const MediaID video = importVideo(twelveSecondVideo());
        db::MatchData match;
        match.name = "Final";
        workspace::matchSave(ws(), match);
        Shared<db::TaggingData> tagging = workspace::taggingLoadOrCreateForMedia(ws(), video);
        tagging->matchId = *match.id;
        workspace::taggingSave(ws(), *tagging);
        const Optional<MediaID> given = video;
        program->openTagging(&given);
        ASSERT_TRUE(framesUntil([&] { return editor() != nullptr; }));
        // A pitch of 105 × 68 m, so that no step asks for one.
        {
            auto pitch = std::make_shared<visual::Pitch>();
            ASSERT_TRUE(visual::Pitch::loadFrom(*pitch, nullptr, visual::PitchRef::fromText("football_105_68.json")));
            editor()->pitchStep().setPitch(pitch);
        }
        ASSERT_NE(editor()->pitchStep().pitch(), nullptr);
        editor()->transferSlots().openSelector = [this](
                                                     gui::Widget&, gui::FileSelectorParams params,
                                                     gui::FileSelectorResult onResult) -> uniqptr<gui::FileSelector> {
            selectorFilters.push_back(params.filters);
            pendingSelection = std::move(onResult);
            return std::make_unique<AnsweredSelector>();
        };
    }

    // Answers the open selector.
    void choose(std::vector<std::string> paths) {
        ASSERT_TRUE(pendingSelection) << "no file selector is open";
        gui::FileSelectorResult answer = std::move(pendingSelection);
        pendingSelection = {};
        answer(std::move(paths));
        frames(2);
    }

    // A zenity that answers every save dialog with the next of these paths (after `delays`
    // seconds each, so that a dialog can still be open when the next one starts).
    void answerSaveDialogsWith(const std::vector<std::string>& paths, const std::vector<int>& delays = {}) {
        std::ostringstream script;
        script << "#!/bin/sh\nPATH=/usr/bin:/bin\nN=$(cat '" << toolDir.path() << "/n' 2>/dev/null || echo 0)\n"
               << "echo $((N+1)) > '" << toolDir.path() << "/n'\ncase $N in\n";
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const int delay = i < delays.size() ? delays[i] : 0;
            script << "  " << i << ") sleep " << delay << "; printf '%s\\n' '" << paths[i] << "';;\n";
        }
        script << "  *) exit 1;;\nesac\n";
        const std::string path = bin_ + "/zenity";
        std::ofstream(path) << script.str();
        ::chmod(path.c_str(), 0755);
    }

    template <class T>
    static void collect(gui::Widget& widget, std::vector<T*>& out) {
        if (auto* typed = dynamic_cast<T*>(&widget)) out.push_back(typed);
        for (const Shared<gui::Widget>& child : widget.children) collect(*child, out);
    }
    template <class T>
    static std::vector<T*> all(gui::Widget& from) {
        std::vector<T*> found;
        collect(from, found);
        return found;
    }
    std::vector<std::string> notifications() {
        std::vector<std::string> texts;
        for (gui::Notification* toast : all<gui::Notification>(*program->guiRoot()))
            if (toast->messageText()) texts.push_back(toast->messageText()->getText());
        return texts;
    }

    static std::string fixture(const std::string& name) {
        return std::string(test_paths::sourceDir()) + "/tests/app/tagging/fixtures/" + name;
    }
    static std::string readText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The fixture's events appended through the import run, every name taken.
    void importXmlFixture(const std::string& name, float offset = 0.0f) {
        categories::tagging::XmlImportRequest request;
        request.editor = editor();
        request.path = fixture(name);
        request.startOffset = offset;
        request.variant = 2;
        editor()->runXmlImport(request, visual::Pitch());
    }

    db::TaggingData& tagging() { return editor()->tagging(); }
    std::size_t eventCount() { return tagging().entitiesByTime().size(); }

    apptest::TempDir toolDir;
    apptest::TempDir files;
    std::vector<std::vector<std::string>> selectorFilters;
    gui::FileSelectorResult pendingSelection;

private:
    std::string bin_;
    std::string savedPath_;
};

}  // namespace taggingtest
