// The file picker row headless, with a fake selector: the row's buttons, the focus that opens the
// selector on an empty field, Enter closing an open selector, the selector's modes and filters,
// a picker without a row, and a reference destroyed before the answers.

#include <gtest/gtest.h>

#include "gui/components/file_picker.h"
#include "gui/components/file_reference.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"

namespace {

constexpr u8 ReturnKey = 58;

// Counts its live instances: a selector closed by the picker is destroyed.
struct CountedSelector final : gui::FileSelector {
    explicit CountedSelector(int& open) : open_(open) { ++open_; }
    ~CountedSelector() override { --open_; }
    int& open_;
};

class FilePickerTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        holder = add(*root, {0, 0}, {400, 400});
        flow = gui::makeChild<gui::Flow>(*holder);
        host.mainWidget = holder.get();
        host.openSelector = [this](gui::Widget& parent, gui::FileSelectorParams params, gui::FileSelectorResult r) {
            requests.push_back(std::move(params));
            parents.push_back(&parent);
            answer = std::move(r);
            return uniqptr<gui::FileSelector>(std::make_unique<CountedSelector>(openSelectors));
        };
    }
    gui::EditBox& field(gui::FilePicker& picker) { return *picker.editBox.lock(); }

    Shared<gui_test::TestWidget> holder;
    Shared<gui::Flow> flow;
    gui::FilePickerHost host;
    std::vector<gui::FileSelectorParams> requests;
    std::vector<gui::Widget*> parents;
    gui::FileSelectorResult answer;
    int openSelectors = 0;
};

TEST_F(FilePickerTest, TheRowShowsThePathAndClearEmptiesBothPathsAndReportsTheChange) {
    gui::FileReference reference;
    reference.setPath("/ws/pics/a.png", std::string_view("/ws"), nullptr);
    int changed = 0, onChanged = 0;
    WatcherMaster listeners;
    reference.changed.subscribe(listeners, [&] { ++changed; });
    auto picker = gui::createFilePicker(reference, host, std::string_view("/ws"), flow.get(), [&] { ++onChanged; });
    ASSERT_EQ(flow->children.size(), 3u);
    EXPECT_EQ(flow->direction(), gui::FlowDirection::Right);
    EXPECT_EQ(reference.picker, picker);
    EXPECT_EQ(field(*picker).getText(), "/ws/pics/a.png");
    reference.reload = false;

    picker->clearButton.lock()->click();
    runPosted();
    EXPECT_EQ(field(*picker).getText(), "");
    EXPECT_EQ(reference.absolutePath, "");
    EXPECT_EQ(reference.relativePath, "");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(onChanged, 1);
    EXPECT_TRUE(reference.reload);
}

TEST_F(FilePickerTest, FocusOpensTheSelectorOnlyOnAnEmptyField) {
    gui::FileReferenceBase reference;
    auto picker = gui::createFilePicker(reference, host, std::nullopt, flow.get());
    root->setFocused(&field(*picker));
    EXPECT_EQ(requests.size(), 1u);
    root->setFocused(nullptr);
    field(*picker).setText("/typed");
    root->setFocused(&field(*picker));
    EXPECT_EQ(requests.size(), 1u) << "a field that shows a path is edited by hand";
}

TEST_F(FilePickerTest, EnterAppliesTheTypedPathAndClosesTheOpenSelector) {
    gui::FileReferenceBase reference;
    auto picker = gui::createFilePicker(reference, host, std::nullopt, flow.get());
    root->setFocused(&field(*picker));
    ASSERT_EQ(openSelectors, 1);
    type("/typed/file.txt");
    key(ReturnKey);
    runPosted();
    EXPECT_EQ(reference.absolutePath, "/typed/file.txt");
    EXPECT_EQ(openSelectors, 0);
    EXPECT_FALSE(picker->hasOpenSelector());
}

TEST_F(FilePickerTest, BrowsingTwiceClosesTheFirstSelectorAndTheAnswerSetsFieldAndPath) {
    gui::FileReferenceBase reference;
    auto picker = gui::createFilePicker(reference, host, std::string_view("/ws"), flow.get());
    picker->browseButton.lock()->click();
    runPosted();
    picker->browseButton.lock()->click();
    runPosted();
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(openSelectors, 1);
    EXPECT_EQ(parents.back(), &field(*picker));
    answer({"/ws/sub/b.txt", "/ws/c.txt"});
    EXPECT_EQ(field(*picker).getText(), "/ws/sub/b.txt");
    EXPECT_EQ(reference.absolutePath, "/ws/sub/b.txt");
    EXPECT_EQ(reference.relativePath, "sub/b.txt");
    EXPECT_EQ(openSelectors, 0) << "the answered selector is released";
}

TEST_F(FilePickerTest, SelectorModeAndFiltersFollowTheReference) {
    gui::FileReference picture;
    auto picturePicker = gui::createFilePicker(picture, host, std::nullopt, nullptr, {});
    picturePicker->browse();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, gui::FileSelectorMode::selectFile);
    ASSERT_GE(requests[0].filters.size(), 4u);
    EXPECT_EQ(requests[0].filters[0], "Image");
    EXPECT_EQ(requests[0].filters[2], "All files");

    gui::FileReferenceBase directory;
    directory.clearFilters();
    directory.filters = {"Video", "*.mp4"};
    directory.setSelectDirectory();
    auto dirPicker = gui::createFilePicker(directory, host, std::nullopt, nullptr);
    dirPicker->browse();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].mode, gui::FileSelectorMode::selectDirectory);
    EXPECT_EQ(requests[1].filters, (std::vector<std::string>{"All files", "*"}));
}

TEST_F(FilePickerTest, WithoutARowBrowseUsesTheMainWindowAndAppliesTheAnswer) {
    gui::FileReference reference;
    int onChanged = 0;
    auto picker = gui::createFilePicker(reference, host, std::nullopt, nullptr, [&] { ++onChanged; });
    EXPECT_TRUE(flow->children.empty());
    picker->browse();
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0], holder.get());
    answer({"/pics/x.png"});
    EXPECT_EQ(reference.absolutePath, "/pics/x.png");
    EXPECT_EQ(onChanged, 1);
    picker->browse();
    answer({});
    EXPECT_EQ(reference.absolutePath, "/pics/x.png") << "a cancelled selector changes nothing";
    EXPECT_EQ(onChanged, 1);
}

TEST_F(FilePickerTest, AfterTheReferenceIsGoneLateAnswersAndClicksDoNothing) {
    auto reference = std::make_unique<gui::FileReferenceBase>();
    auto picker = gui::createFilePicker(*reference, host, std::nullopt, flow.get());
    picker->browse();
    ASSERT_EQ(requests.size(), 1u);
    reference.reset();
    answer({"/late.txt"});
    EXPECT_EQ(field(*picker).getText(), "");
    picker->clearButton.lock()->click();
    picker->browseButton.lock()->click();
    runPosted();
    picker->browse();
    EXPECT_EQ(requests.size(), 1u);
}

}  // namespace
