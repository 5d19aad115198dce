// The bar chart's group labels and the value axis top they drop.

#include <gtest/gtest.h>

#include "gui/charts/bar_chart_view_stand_in.h"
#include "gui/gui_test_support.h"
#include "recording_canvas.h"

namespace {

class BarChart : public gui_test::RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        chart = gui::makeChild<gui::BarChartView>(*root);
        chart->setRect({0, 0}, {400, 300});
        chart->addSeries({3, 7, 4}, {1, 0, 0, 1});
        chart->addSeries({2, 9}, {0, 0, 1, 1});
    }
    std::vector<std::string> drawnLabels() {
        charts_test::RecordingCanvas canvas;
        chart->drawOn(canvas, {0, 0});
        EXPECT_FALSE(canvas.nonFinite);
        std::vector<std::string> labels = canvas.texts();
        labels.pop_back();  // the axis top
        return labels;
    }
    Shared<gui::BarChartView> chart;
};

TEST_F(BarChart, LabelsAreTakenOverAndReplaced) {
    std::vector<std::string> labels{"Home", "Away"};
    chart->setGroupLabels(std::move(labels));
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(drawnLabels(), (std::vector<std::string>{"Home", "Away"}));
    chart->setGroupLabels({"1st", "2nd", "3rd", "4th", "5th"});
    // Three groups show three labels.
    EXPECT_EQ(drawnLabels(), (std::vector<std::string>{"1st", "2nd", "3rd"}));
    chart->setGroupLabels({});
    EXPECT_TRUE(drawnLabels().empty());
    EXPECT_EQ(chart->series().size(), 2u);
}

TEST_F(BarChart, ClearKeepsTheLabelsAndDropsTheAxisTop) {
    chart->setGroupLabels({"A", "B", "C"});
    drawnLabels();
    EXPECT_TRUE(chart->axisTopValid());
    EXPECT_EQ(chart->axisTop(), 10.0f);
    chart->clear();
    EXPECT_FALSE(chart->axisTopValid());
    chart->addSeries({30, 12, 1}, {1, 0, 0, 1});
    EXPECT_EQ(drawnLabels(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(chart->axisTop(), 50.0f);
    // New labels make the next draw work the top out again.
    chart->setGroupLabels({"A"});
    EXPECT_FALSE(chart->axisTopValid());
    chart->horizontal = true;
    EXPECT_EQ(drawnLabels(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(chart->axisTopValid());
}

TEST(BarChartAxis, TopIsTheNextNiceStep) {
    EXPECT_EQ(gui::niceAxisTop(0.0f), 1.0f);
    EXPECT_EQ(gui::niceAxisTop(7.0f), 10.0f);
    EXPECT_EQ(gui::niceAxisTop(1.5f), 2.0f);
    EXPECT_EQ(gui::niceAxisTop(30.0f), 50.0f);
    EXPECT_EQ(gui::niceAxisTop(100.0f), 100.0f);
}

}  // namespace
