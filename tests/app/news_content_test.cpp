// News pages are built only from the safe part of the layout vocabulary.

#include <gtest/gtest.h>

#include <string>

#include "app/services/news_content.h"
#include "app/services/news_requests.h"

namespace {

TEST(NewsContent, RefusesIncludesAndFilesOutsideTheArchive) {
    struct Case {
        const char* layout;
        bool refused;
    };
    const Case cases[] = {
        {R"(<layout><flow><text text="Hello / world: 1..2"/></flow></layout>)", false},
        {R"(<layout><image src="icons/newspaper.webp"/></layout>)", false},
        {R"(<layout><image src="https://news.example.org/pic.webp"/></layout>)", false},
        {R"(<layout><button icon="icons/a.webp" text="x"/></layout>)", false},
        {R"(<layout><flow><include src="layouts/main.xml"/></flow></layout>)", true},
        {R"(<layout><image src="/etc/passwd"/></layout>)", true},
        {R"(<layout><image src="../../secret.png"/></layout>)", true},
        {R"(<layout><image src="file:///home/u/a.png"/></layout>)", true},
        {R"(<layout><button icon="C:\\a.png"/></layout>)", true},
        {R"(<layout><image src="~/a.png"/></layout>)", true},
        {R"(<layout><image src="http://plain.example.org/a.png"/></layout>)", true},
        {"not xml at all <", false},  // left to the layout parser and its message
    };
    for (const Case& c : cases) EXPECT_EQ(news::refusedContent(c.layout).has_value(), c.refused) << c.layout;
}

TEST(NewsContent, RefusesOversizedAndDeeplyNestedPages) {
    const std::string big = "<layout><text text=\"" + std::string(news::kMaxContentBytes, 'x') + "\"/></layout>";
    EXPECT_TRUE(news::refusedContent(big).has_value());
    std::string deep = "<layout>";
    for (int i = 0; i < 80; ++i) deep += "<flow>";
    for (int i = 0; i < 80; ++i) deep += "</flow>";
    deep += "</layout>";
    EXPECT_TRUE(news::refusedContent(deep).has_value());
}

}  // namespace
