// The category table: a registered factory builds its type's category into the fresh category
// panel, each switch replacing the old object before the new one is made; a type nobody
// registered, or one whose registration was taken back, shows the placeholder; a factory that
// raises ends on the welcome screen with the error dialog.

#include <gtest/gtest.h>

#include "app/categories/category_registry.h"
#include "app_test_support.h"
#include "categories/welcome/welcome.h"
#include "gui/popups/dialog_box.h"
#include "gui/widgets/text.h"
#include "support/log_capture.h"

namespace {

using app::CategoryType;

// Counts the live objects, so a test sees that the old one went before the new one came.
class CountedCategory final : public app::Category {
public:
    CountedCategory(CategoryType type, gui::Widget& panel, int& live, int& liveAtConstruction)
        : Category(type), panel_(&panel), live_(live) {
        liveAtConstruction = live_;
        ++live_;
    }
    ~CountedCategory() override { --live_; }
    gui::Widget* panel() const { return panel_; }

private:
    gui::Widget* panel_;
    int& live_;
};

bool showsText(gui::Widget& widget, std::string_view text) {
    if (auto* shown = dynamic_cast<gui::Text*>(&widget); shown && shown->getText() == text) return true;
    for (const auto& child : widget.children)
        if (showsText(*child, text)) return true;
    return false;
}

class CategoryRegistryTest : public apptest::ProgramFixture {
protected:
    void TearDown() override {
        ProgramFixture::TearDown();
        app::unregisterCategory(CategoryType::testBed);
        categories::welcome::registerCategories();
    }

    std::size_t dialogBoxes() {
        std::size_t n = 0;
        for (const Shared<gui::Widget>& child : program->guiRoot()->children)
            n += dynamic_cast<gui::DialogBox*>(child.get()) != nullptr;
        return n;
    }

    int live = 0;
    int liveAtConstruction = -1;
};

TEST_F(CategoryRegistryTest, ARegisteredFactoryBuildsItsTypeIntoTheFreshPanelUntilTakenBack) {
    app::registerCategory(CategoryType::testBed, [this](app::Program&, CategoryType type, gui::Widget& panel) {
        return uniqptr<app::Category>(std::make_unique<CountedCategory>(type, panel, live, liveAtConstruction));
    });
    startProgram();
    ASSERT_NE(dynamic_cast<category::Welcome*>(program->currentCategory()), nullptr);

    program->switchCategory(CategoryType::testBed);
    auto* first = dynamic_cast<CountedCategory*>(program->currentCategory());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->type(), CategoryType::testBed);
    EXPECT_EQ(first->panel(), program->categoryPanel());
    EXPECT_EQ(liveAtConstruction, 0);

    // The same type again: a new object, made after the first one went.
    program->switchCategory(CategoryType::testBed);
    EXPECT_EQ(liveAtConstruction, 0);
    EXPECT_EQ(live, 1);

    app::unregisterCategory(CategoryType::testBed);
    EXPECT_FALSE(app::isCategoryRegistered(CategoryType::testBed));
    program->switchCategory(CategoryType::testBed);
    EXPECT_EQ(live, 0);
    ASSERT_NE(program->currentCategory(), nullptr);
    EXPECT_EQ(dynamic_cast<CountedCategory*>(program->currentCategory()), nullptr);
    EXPECT_EQ(program->currentCategory()->type(), CategoryType::testBed);
    EXPECT_TRUE(showsText(*program->categoryPanel(), "testBed")) << "the placeholder names its type";
}

TEST_F(CategoryRegistryTest, WithoutTheWelcomeCategoryTheProgramStartsOnItsPlaceholder) {
    app::unregisterCategory(CategoryType::welcome);
    startProgram();
    ASSERT_NE(program->currentCategory(), nullptr);
    EXPECT_EQ(program->currentCategoryType(), CategoryType::welcome);
    EXPECT_EQ(dynamic_cast<category::Welcome*>(program->currentCategory()), nullptr);
    EXPECT_TRUE(showsText(*program->categoryPanel(), "welcome"));
}

TEST_F(CategoryRegistryTest, AFactoryThatRaisesEndsOnWelcomeWithTheErrorDialog) {
    app::registerCategory(CategoryType::testBed, [](app::Program&, CategoryType, gui::Widget&) -> uniqptr<app::Category> {
        throw std::runtime_error("broken category");
    });
    startProgram();
    LogCapture log;
    program->switchCategory(CategoryType::testBed);
    EXPECT_NE(log.take().find("Message box: ---[Unexpected error]---\n\nbroken category"), std::string::npos);
    EXPECT_EQ(program->currentCategoryType(), CategoryType::welcome);
    EXPECT_NE(dynamic_cast<category::Welcome*>(program->currentCategory()), nullptr);
    EXPECT_EQ(dialogBoxes(), 1u);
}

}  // namespace
