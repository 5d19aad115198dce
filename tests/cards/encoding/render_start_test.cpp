// Starting renders from the window, headless: the directory checks, the question before files
// are replaced, the output names, the settings each job gets and the follow-up calls.

#include <filesystem>
#include <fstream>

#include "cards/encoding/render_preferences.h"
#include "cards/encoding/render_window_test_support.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/tabs.h"
#include "gui/widgets/window.h"

namespace {

void collectTexts(gui::Widget& widget, std::string& out) {
    if (auto* text = dynamic_cast<gui::Text*>(&widget)) out += text->getText() + "\n";
    for (const auto& child : widget.children)
        if (child) collectTexts(*child, out);
}

class RenderStart : public render_test::WindowFixture {
protected:
    VideoEncoderDialog& openIdle(RenderRequest request) { return open(std::move(request)); }

    std::vector<Shared<media::Media>> named(std::initializer_list<const char*> names) {
        std::vector<Shared<media::Media>> medias;
        for (const char* name : names) medias.push_back(media(name));
        return medias;
    }

    void pressAnswer(bool yes) {
        gui::DialogBox* box = questionBox();
        ASSERT_NE(box, nullptr);
        for (const auto& button : box->buttons())
            if (button.key == (yes ? "YES" : "NO")) button.widget->click();
        drain();
    }
};

TEST_F(RenderStart, OutputNamesFollowTheNameBoxTheMediaAndTheContainer) {
    struct Case {
        const char* container;
        std::vector<const char*> medias;
        const char* nameBox;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"mp4", {"Clip"}, "", {"Untitled.mp4"}},
        {"mp4", {"Clip"}, "Edited name", {"Edited name.mp4"}},
        {"webm", {"Goal", "Goal", "Goal"}, nullptr, {"Goal.webm", "Goal (2).webm", "Goal (3).webm"}},
        {"mkv", {".hidden clip"}, nullptr, {"hidden clip.mkv"}},
        {"mp4", {"a/b:c", "<x>"}, nullptr, {"a_b.c.mp4", "[x].mp4"}},
        {"mov",
         {"../../escape", "..", " . ", "tab\there"},
         nullptr,
         {"_.._escape.mov", "Untitled.mov", "Untitled (2).mov", "tab_here.mov"}},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.front());
        std::vector<Shared<media::Media>> medias;
        for (const char* name : c.medias) medias.push_back(media(name));
        VideoEncoderDialog& d = openIdle(requestOf(medias));
        d.setContainer(c.container);
        if (c.nameBox) d.editboxVideoName->setText(c.nameBox, false);
        const std::string dir = out.dir("run" + std::to_string(++run));
        const std::size_t before = jobs().size();
        d.startRender(dir, {}, {});
        std::vector<std::string> files;
        for (std::size_t i = before; i < jobs().size(); ++i) {
            EXPECT_EQ(std::filesystem::path(jobs()[i]->outputPath()).parent_path().string(), dir);
            files.push_back(std::filesystem::path(jobs()[i]->outputPath()).filename().string());
            EXPECT_EQ(jobs()[i]->singleItem(), c.medias.size() == 1);
        }
        EXPECT_EQ(files, c.files);
    }
}

TEST_F(RenderStart, AnItemsOwnNameAndRangeWinAndItemsWithoutMediaAreSkipped) {
    RenderRequest request = requestOf({media("Goal")});
    request.items.push_back(RenderItem{media("Save"), GenericRange<float>{1.5f, 4.0f}, std::string("Named")});
    request.items.push_back(RenderItem{});
    VideoEncoderDialog& d = openIdle(std::move(request));
    d.rangeBegin = 7.0f;
    d.rangeEnd = 9.0f;
    d.startRender(out.path(), {}, {});
    ASSERT_EQ(jobs().size(), 2u);
    EXPECT_EQ(jobFileNames(), (std::vector<std::string>{"Goal.mp4", "Named.mp4"}));
    EXPECT_EQ(jobs()[0]->settings().begin, Optional<float>(7.0f));
    EXPECT_EQ(jobs()[1]->settings().begin, Optional<float>(1.5f));
    EXPECT_EQ(jobs()[1]->settings().end, Optional<float>(4.0f));
    EXPECT_FALSE(jobs()[0]->singleItem()) << "the item without media still counts";
}

TEST_F(RenderStart, JobsGetTheModesSettingsOnlyWhileTheChoicesAreAllRemembered) {
    VideoEncoderDialog& d = openIdle(requestOf({media("Goal")}));
    d.tabsContainer->selectTab("webm");
    d.setContainer("webm");
    d.dropdownVideoCrf->select("26", true, true);
    d.audioEnabled.set(false);
    d.resolution = std::pair<u32, u32>{640, 360};
    d.startRender(out.path(), {}, {});
    ASSERT_EQ(jobs().size(), 1u);
    const encoding::EncodeSettings& s = jobs()[0]->settings();
    EXPECT_EQ(s.crf, Optional<i32>(26));
    EXPECT_FALSE(s.videoBitrate) << "CRF mode sends no bitrate";
    EXPECT_FALSE(s.audioBitrate) << "audio off sends no audio";
    EXPECT_EQ(s.preset, "good");
    EXPECT_EQ(s.videoCodec, 139);
    EXPECT_EQ(s.audioCodec, 86076);
    EXPECT_TRUE(s.burnout);
    EXPECT_EQ(s.maxResolution, (Optional<std::pair<u32, u32>>(std::pair<u32, u32>{7680, 4320})));
    EXPECT_EQ(s.resolution, (Optional<std::pair<u32, u32>>(std::pair<u32, u32>{640, 360})));
    EXPECT_FALSE(s.begin) << "untouched range: the whole clip";
    EXPECT_EQ(render_prefs::preferenceGet(*ws, render_prefs::KeyVideoBitrate), Optional<std::string>("8000"));
    EXPECT_EQ(render_prefs::preferenceGet(*ws, render_prefs::KeyAudioBitrate), Optional<std::string>("128"));
    EXPECT_EQ(render_prefs::preferenceGet(*ws, render_prefs::KeyAudioEnabled), Optional<std::string>("0"));

    d.setContainer("mp4");
    d.audioEnabled.set(true);
    d.startRender(out.path(), {}, {});
    ASSERT_EQ(jobs().size(), 2u);
    const encoding::EncodeSettings& b = jobs()[1]->settings();
    EXPECT_EQ(b.videoBitrate, Optional<i32>(8000));
    EXPECT_FALSE(b.crf);
    EXPECT_EQ(b.audioBitrate, Optional<i32>(128));
}

TEST_F(RenderStart, OnStartedRunsOncePostedAndTheMediaListOpensAfterEveryStart) {
    int started = 0;
    RenderRequest request = requestOf({media("Goal")});
    request.onStarted = [&] { ++started; };
    request.openMediaList = true;
    VideoEncoderDialog& d = openIdle(std::move(request));
    d.startRender(out.path(), {}, {});
    EXPECT_EQ(started, 0) << "posted, not called inside the start";
    EXPECT_EQ(host.mediaListOpens, 0);
    drain();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(host.mediaListOpens, 1);
    d.startRender(out.path(), {}, {});
    drain();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(host.mediaListOpens, 2);
    EXPECT_TRUE(slot->window.lock()) << "the window stays open";
}

TEST_F(RenderStart, ASecondStartIntoTheSameFolderDoesNotReuseTheNamesOfRunningJobs) {
    VideoEncoderDialog& d = openIdle(requestOf({media("Goal"), media("Goal")}));
    d.startRender(out.path(), {}, {});
    d.startRender(out.path(), {}, {});
    EXPECT_EQ(jobFileNames(), (std::vector<std::string>{"Goal.mp4", "Goal (2).mp4", "Goal (3).mp4", "Goal (4).mp4"}));
}

TEST_F(RenderStart, AnInvalidOrUnwritableDirectoryIsReportedAndStartsNothing) {
    const std::string file = out.file("plain-file");
    struct Case {
        std::string path;
        const char* text;
    };
    const Case cases[] = {
        {out / "missing", "VIDEO_ENCODER.INVALID_PATH"},
        {"", "VIDEO_ENCODER.INVALID_PATH"},
        {file, "VIDEO_ENCODER.INVALID_PATH"},
        // Root may write anywhere, but never under a regular file.
        {file + "/sub", "VIDEO_ENCODER.INVALID_PATH"},
    };
    VideoEncoderDialog& d = openIdle(requestOf({media("Goal")}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        d.onOutputDirectoryChosen({c.path});
        drain();
        ASSERT_FALSE(notificationTexts().empty());
        EXPECT_EQ(notificationTexts().front(), c.text);
    }
    EXPECT_TRUE(jobs().empty());
    EXPECT_FALSE(render_prefs::preferenceGet(*ws, render_prefs::KeyContainer)) << "nothing saved";
    if (::geteuid() != 0) {
        const std::string locked = out.dir("locked");
        std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        d.onOutputDirectoryChosen({locked});
        drain();
        EXPECT_EQ(notificationTexts().front(), "VIDEO_ENCODER.PERMISSION_DENIED_DIR");
        EXPECT_TRUE(jobs().empty());
    }
}

TEST_F(RenderStart, ExistingOutputsAreAllNamedInTheQuestionAndNoChangesNothing) {
    host.translations["VIDEO_ENCODER.OVERWRITE_COUNT"] = "Replaced:";
    VideoEncoderDialog& d = openIdle(requestOf(named({"Goal", "Goal", "Goal", "Save"})));
    d.setContainer("webm");
    out.file("Goal (2).webm");
    out.file("Goal (3).webm");
    EXPECT_EQ(d.existingOutputs(out.path()), (std::vector<std::string>{out / "Goal (2).webm", out / "Goal (3).webm"}));

    d.checkOutputDirectory(out.path());
    drain();
    gui::DialogBox* box = questionBox();
    ASSERT_NE(box, nullptr);
    std::string text;
    collectTexts(*box, text);
    EXPECT_NE(text.find("Replaced: 2"), std::string::npos) << text;
    EXPECT_NE(text.find(out / "Goal (2).webm"), std::string::npos) << text;
    EXPECT_NE(text.find(out / "Goal (3).webm"), std::string::npos) << text;
    pressAnswer(false);
    EXPECT_EQ(questionBox(), nullptr);
    EXPECT_TRUE(jobs().empty());
    EXPECT_FALSE(render_prefs::preferenceGet(*ws, render_prefs::KeyContainer));

    d.checkOutputDirectory(out.path());
    drain();
    pressAnswer(true);
    EXPECT_EQ(jobFileNames(), (std::vector<std::string>{"Goal.webm", "Goal (2).webm", "Goal (3).webm", "Save.webm"}));
}

TEST_F(RenderStart, NoExistingOutputStartsWithoutAQuestion) {
    VideoEncoderDialog& d = openIdle(requestOf(named({"Goal"})));
    out.file("Other.mp4");
    d.checkOutputDirectory(out.path());
    drain();
    EXPECT_EQ(questionBox(), nullptr);
    EXPECT_EQ(jobFileNames(), std::vector<std::string>{"Goal.mp4"});
}

TEST_F(RenderStart, TheRenderButtonAsksTheDesktopForTheDirectoryStartingInTheLastOne) {
    render_prefs::preferenceSet(*ws, render_prefs::KeyOutputDir, out.path());
    const std::string args = tools / "args";
    const std::string target = out.dir("chosen");
    fakeZenity("printf '%s\\n' \"$@\" > '" + args + "'\nprintf '%s\\n' '" + target + "'");
    VideoEncoderDialog& d = openIdle(requestOf(named({"Goal"})));
    std::static_pointer_cast<gui::Button>(d.buttonRenderFile)->click();
    ASSERT_TRUE(pumpUntil([&] { return !jobs().empty(); }));
    EXPECT_EQ(jobs()[0]->outputPath(), target + "/Goal.mp4");
    std::ifstream in(args);
    const std::string passed{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(passed.find("--directory"), std::string::npos) << passed;
    EXPECT_NE(passed.find(out.path()), std::string::npos) << passed;
    EXPECT_EQ(render_prefs::preferenceGet(*ws, render_prefs::KeyOutputDir), Optional<std::string>(target));
    ASSERT_TRUE(pumpUntil([&] { return d.fileSelector == nullptr; }));
}

TEST_F(RenderStart, ACloudStartNamesWithoutNumberingAndKeepsTheOutputDirectory) {
    render_prefs::preferenceSet(*ws, render_prefs::KeyOutputDir, "/kept");
    VideoEncoderDialog& d = openIdle(requestOf(named({"Goal", "Goal"})));
    d.setContainer("webm");
    std::array<u8, 16> location{};
    location[0] = 7;
    std::array<u8, 16> value{};
    value[15] = 9;
    d.startRender("", value, location);
    ASSERT_EQ(jobs().size(), 2u);
    for (const auto& job : jobs()) {
        ASSERT_TRUE(job->cloudDestination());
        EXPECT_EQ(job->cloudDestination()->location, location);
        ASSERT_TRUE(job->cloudDestination()->value.has_value());
        EXPECT_EQ(*job->cloudDestination()->value, value);
        EXPECT_EQ(job->cloudFileName(), "Goal.webm");
        EXPECT_TRUE(job->outputPath().empty());
        EXPECT_TRUE(job->outputSendsToCloud());
    }
    EXPECT_EQ(render_prefs::preferenceGet(*ws, render_prefs::KeyOutputDir), Optional<std::string>("/kept"));
    // This build has no uploads: the job says so when it starts.
    EXPECT_FALSE(jobs()[0]->tick(~u64{0}));
    EXPECT_EQ(jobs()[0]->statusText(), "Cloud uploads are not available");
}

}  // namespace
