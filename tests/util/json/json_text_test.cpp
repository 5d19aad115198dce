#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "util/error.h"
#include "util/json/json.h"

namespace {

using namespace std::string_literals;

std::unique_ptr<ojson::Object> parseObjectText(std::string_view text) {
    auto root = ojson::parse(text);
    if (!root || !root->is(ojson::Type::Object)) return nullptr;
    return std::unique_ptr<ojson::Object>(static_cast<ojson::Object*>(root.release()));
}

// The string member "s" of {"s":<quoted>} after parsing.
std::string parsedString(std::string_view quoted) {
    auto o = parseObjectText("{\"s\":"s + std::string(quoted) + "}");
    if (!o) return "(parse failed: " + lastErrorText() + ")";
    return o->getString("s").payload();
}

// ---- writing ----

TEST(JsonTextWrite, CompactForm) {
    ojson::Object o;
    auto& a = o.putArray("a");
    a.addNumber().setInt64(1);
    a.addNumber().setDouble(2.5);
    a.addBoolean().set(true);
    a.addNull();
    a.addString().set("x\"y");
    o.putObject("b");
    const char* expected = R"({"a":[1,2.5,true,null,"x\"y"],"b":{}})";
    EXPECT_EQ(o.write(), expected);
    EXPECT_EQ(ojson::parse(expected)->write(), expected);
}

TEST(JsonTextWrite, PrettyFormIsTabIndented) {
    auto root = ojson::parse(R"({"b":{"c":"x"},"l":[{"k":1},{"k":2}],"n":[1,2]})");
    ASSERT_TRUE(root);
    const std::string expected =
        "{\n"
        "\t\"b\":{\n"
        "\t\t\"c\":\"x\"\n"
        "\t},\n"
        "\t\"l\":[\n"
        "\t{\n"
        "\t\t\"k\":1\n"
        "\t},\n"
        "\t{\n"
        "\t\t\"k\":2\n"
        "\t}],\n"
        "\t\"n\":[1,2]\n"
        "}";
    EXPECT_EQ(root->write(true, 0), expected);
    // The pretty form reads back to the same document.
    EXPECT_EQ(ojson::parse(expected)->write(), root->write());
}

TEST(JsonTextWrite, EmptyContainers) {
    ojson::Object empty;
    EXPECT_EQ(empty.write(false, 0), "{}");
    EXPECT_EQ(empty.write(true, 0), "{\n}");
    EXPECT_EQ(empty.write(true, 2), "{\n\t\t}");
    ojson::Array none;
    EXPECT_EQ(none.write(true, 3), "[]");

    ojson::Object o;
    o.putObject("e");
    EXPECT_EQ(o.write(true, 0), "{\n\t\"e\":{\n\t}\n}");

    EXPECT_EQ(ojson::indent(true, 2), "\n\t\t");
    EXPECT_EQ(ojson::indent(false, 2), "");
}

TEST(JsonTextWrite, NumbersInShortestForm) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.00001, "1e-05"},
        {0.0001, "0.0001"},
        {1e15, "1000000000000000"},
        {1e16, "1e+16"},
        {5.0, "5"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0"},
        {std::numeric_limits<double>::infinity(), "0.0"},
        {-std::numeric_limits<double>::infinity(), "0.0"},
    };
    for (const Case& c : cases) {
        ojson::Number n;
        n.setDouble(c.value);
        EXPECT_EQ(n.write(), c.text) << c.value;
    }
    ojson::Number min;
    min.setInt64(std::numeric_limits<i64>::min());
    EXPECT_EQ(min.write(), "-9223372036854775808");
}

// Control bytes are escaped so that the text is valid JSON; other bytes, valid UTF-8 or not, go
// out as they are. Keys are escaped the same way.
TEST(JsonTextWrite, StringsAndKeysAreEscaped) {
    struct Case {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain", R"("plain")"},
        {"q\"b\\", R"("q\"b\\")"},
        {"\n\t\r\b\f", R"("\n\t\r\b\f")"},
        {"\x01\x1f\x7f"s, "\"\\u0001\\u001f\x7f\""},
        {"nul\0"s, "\"nul\\u0000\""},
        {"/\xC3\xA9\xF0\x9F\x98\x80", "\"/\xC3\xA9\xF0\x9F\x98\x80\""},
        {"\xFF\xFE\xC3", "\"\xFF\xFE\xC3\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ojson::String(c.text).write(), c.written);
        ojson::Object o;
        o.setInt64(c.text, 1);
        EXPECT_EQ(o.write(), "{" + c.written + ":1}");
    }
}

TEST(JsonTextWrite, BinaryHasNoTextForm) {
    ojson::Object o;
    o.putBinary("bin").payload() = {1, 2, 3};
    o.setInt64("n", 1);
    EXPECT_EQ(o.write(), R"({"bin":,"n":1})");
    auto back = parseObjectText(o.write());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->write(), R"({"n":1})");
}

// ---- parsing ----

TEST(JsonTextParse, TextRoundTripsThroughWriteAndParse) {
    for (std::string text : {"line\nfeed"s, "back\\slash"s, "tab\there"s, "\x01\x02\x1f"s, "nul\0inside"s,
                             "\xFF invalid \xC3 utf8"s, "quote\"s"s, "\\u0041 literal"s, "emoji \xF0\x9F\x98\x80"s}) {
        ojson::Object o;
        o.setString(text, text);
        auto back = parseObjectText(o.write());
        ASSERT_TRUE(back) << lastErrorText();
        ASSERT_EQ(back->size(), 1u);
        EXPECT_EQ(back->begin()->key, text);
        EXPECT_EQ(back->getString(text).payload(), text);
    }
}

TEST(JsonTextParse, EscapesAreDecoded) {
    struct Case {
        const char* quoted;
        std::string stored;
    } cases[] = {
        {R"("a\nb")", "a\nb"},
        {R"("a\tb\rc\bd\fe")", "a\tb\rc\bd\fe"},
        {R"("a\/b")", "a/b"},
        {R"("a\\n")", "a\\n"},
        {R"("q\"")", "q\""},
        {R"("\u00e9")", "\xC3\xA9"},
        {R"("\u00E9\u20AC")", "\xC3\xA9\xE2\x82\xAC"},
        {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},  // a surrogate pair is one character
        {R"("\u0000")", "\0"s},
        {R"("\u41")", "A"},
        {R"("x\uD83Dy")", "xy"},  // a lone surrogate is dropped
        {R"("\uDE00\uD83D")", ""},
        {R"("\uz")", "z"},
        {R"("a\qb")", "ab"},  // an unknown escape is dropped
    };
    for (const Case& c : cases) EXPECT_EQ(parsedString(c.quoted), c.stored) << c.quoted;
}

TEST(JsonTextParse, Numbers) {
    struct Case {
        const char* text;
        bool isFloat;
        double value;
    } cases[] = {
        {"0", false, 0},
        {"-0", false, 0},
        {"5", false, 5},
        {"1e-05", true, 1e-05},
        {"0.1", true, 0.1},
        {"-2.5e+3", true, -2500},
        {"1.5e3", true, 1500},
        {"9223372036854775807", false, 9223372036854775807.0},
        {"9223372036854775808", true, 9223372036854775808.0},  // beyond 64 bits: kept as a double
        {"1e-400", true, 0.0},                                 // underflow reads as zero
    };
    for (const Case& c : cases) {
        auto root = ojson::parse("["s + c.text + "]");
        ASSERT_TRUE(root) << c.text << ": " << lastErrorText();
        const auto& n = root->castArray().payload().at(0)->castNumber();
        EXPECT_EQ(n.isFloat(), c.isFloat) << c.text;
        EXPECT_EQ(n.toDouble(), c.value) << c.text;
    }
    auto min = ojson::parse("[-9223372036854775808]");
    EXPECT_EQ(min->castArray().payload()[0]->castNumber().toInt64(), std::numeric_limits<i64>::min());
    EXPECT_EQ(min->write(), "[-9223372036854775808]");

    // Tokens that do not read as a whole number are errors, not silently cut or clamped.
    for (const char* bad : {"[1-2]", "[1.5.3]", "[-]", "[1e]", "[1e999]", "[--1]"}) {
        EXPECT_EQ(ojson::parse(bad), nullptr) << bad;
        EXPECT_EQ(lastErrorText(), "number expected") << bad;
    }
    // A capital E is not part of a number token.
    EXPECT_EQ(ojson::parse("[1E5]"), nullptr);
    EXPECT_EQ(lastErrorText(), ", expected");
}

TEST(JsonTextParse, IntegralFloatsReadBackAsIntegers) {
    ojson::Array a;
    a.addNumber().setDouble(5.0);
    a.addNumber().setDouble(-0.0);
    a.addNumber().setDouble(1e-05);
    auto back = ojson::parse(a.write());
    ASSERT_TRUE(back);
    const auto& elements = back->castArray().payload();
    EXPECT_TRUE(elements[0]->castNumber().isInteger());
    EXPECT_EQ(elements[0]->castNumber().toInt64(), 5);
    EXPECT_TRUE(elements[1]->castNumber().isInteger());
    EXPECT_EQ(elements[1]->castNumber().toInt64(), 0);
    EXPECT_TRUE(elements[2]->castNumber().isFloat());
}

TEST(JsonTextParse, DoublesRoundTripExactly) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    ojson::Array a;
    std::vector<double> values;
    for (int i = 0; i < 2000; ++i) {
        double v = std::ldexp(unit(random), exponent(random));
        if (v == std::trunc(v)) continue;  // integral values read back as integers
        values.push_back(v);
        a.addNumber().setDouble(v);
    }
    auto back = ojson::parse(a.write());
    ASSERT_TRUE(back);
    const auto& elements = back->castArray().payload();
    ASSERT_EQ(elements.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(elements[i]->castNumber().toDouble(), values[i]);
}

TEST(JsonTextParse, LenientGrammar) {
    struct Case {
        const char* text;
        const char* reads;
    } cases[] = {
        {R"({"a":1 ,"b":2})", R"({"a":1,"b":2})"},
        {"[1 ,2]", "[1,2]"},
        {R"({"a":1,})", R"({"a":1})"},
        {"[1,2,]", "[1,2]"},
        {R"({"a":})", "{}"},
        {R"({"a":,"b":1})", R"({"b":1})"},
        {" \t\r\n\v\f{ \"a\" \n:\t[ ] }", R"({"a":[]})"},
        {R"({"b":1,"a":2,"c":{"z":0,"y":1}})", R"({"a":2,"b":1,"c":{"y":1,"z":0}})"},
        {"[\"raw\ncontrol\"]", R"(["raw\ncontrol"])"},  // older files hold raw control bytes
    };
    for (const Case& c : cases) {
        auto root = ojson::parse(c.text);
        ASSERT_TRUE(root) << c.text << ": " << lastErrorText();
        EXPECT_EQ(root->write(), c.reads) << c.text;
    }
}

TEST(JsonTextParse, MalformedTextRaises) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1,,2]", "unknown token"},
        {R"({"a" 1})", ": expected"},
        {R"({"a":)", "EOF"},
        {R"({"a":1)", "object expected"},
        {"[1,2", "[ expected"},
        {R"({"a":tru})", "false or true expected"},
        {R"({"a":nul})", "null expected"},
        {R"({"a":1 x})", ", expected"},
        {R"({"a":"x})", "string expected"},
        {"{1:2}", "\" expected"},
        {"{", "object expected"},
        {R"({"a":x})", ", expected"},
        {R"({"a":[x]})", "unknown token"},
    };
    for (const Case& c : cases) {
        std::string_view text = c.text;
        ojson::ValuePtr target;
        if (text.front() == '[')
            target = std::make_unique<ojson::Array>();
        else
            target = std::make_unique<ojson::Object>();
        try {
            target->parse(text);
            ADD_FAILURE() << c.text << ": no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error) << c.text;
        }
        EXPECT_EQ(ojson::parse(text), nullptr) << c.text;
        EXPECT_EQ(lastErrorText(), c.error) << c.text;
    }
}

TEST(JsonTextParse, RepeatedKeysReadIntoTheEarlierMember) {
    struct Case {
        const char* text;
        const char* reads;
    } cases[] = {
        {R"({"a":1,"a":2})", R"({"a":2})"},
        {R"({"o":{"x":1},"o":{"y":2}})", R"({"o":{"x":1,"y":2}})"},
        {R"({"o":{"x":{"p":1}},"o":{"x":{"q":2}}})", R"({"o":{"x":{"p":1,"q":2}}})"},
        {R"({"l":[1],"l":[2,3]})", R"({"l":[1,2,3]})"},
        {R"({"b":0,"a":{"x":1},"c":0,"a":{"w":2}})", R"({"a":{"w":2,"x":1},"b":0,"c":0})"},
        // Another kind replaces the member rather than being read into it.
        {R"({"a":{"x":1},"a":5})", R"({"a":5})"},
        {R"({"a":5,"a":{"x":1}})", R"({"a":{"x":1}})"},
        {R"({"a":{"x":1},"a":5,"a":{"y":1}})", R"({"a":{"y":1}})"},
    };
    for (const Case& c : cases) {
        auto root = ojson::parse(c.text);
        ASSERT_TRUE(root) << c.text;
        EXPECT_EQ(root->write(), c.reads) << c.text;
    }
}

TEST(JsonTextParse, ParsingAddsToTheTarget) {
    ojson::Object o;
    o.setInt64("z", 1);
    auto& kept = o.putObject("m");
    kept.setInt64("own", 1);
    o.parse(R"({"a":1,"m":{"new":2}})");
    EXPECT_EQ(o.write(), R"({"a":1,"m":{"new":2,"own":1},"z":1})");
    EXPECT_EQ(o.find("m"), &kept);

    ojson::Array a;
    a.addNumber().setInt64(0);
    a.parse("[1,2]");
    EXPECT_EQ(a.write(), "[0,1,2]");

    // What was read before an error stays in the target.
    ojson::Object partial;
    EXPECT_THROW(partial.parse(R"({"b":1,"a":{"x":[1,2,)"), std::runtime_error);
    EXPECT_EQ(partial.write(), R"({"a":{"x":[1,2]},"b":1})");
}

TEST(JsonTextParse, ParseReturnsTheTextTheValueOccupies) {
    ojson::Object o;
    EXPECT_EQ(o.parse("  {\"a\":1} tail"), "{\"a\":1}");
    ojson::String s;
    EXPECT_EQ(s.parse(" \"ab\\\"\"x"), "\"ab\\\"\"");
    EXPECT_EQ(s.payload(), "ab\"");
    ojson::Number n;
    EXPECT_EQ(n.parse("\t-12.5,"), "-12.5");
    EXPECT_EQ(n.toDouble(), -12.5);
    ojson::Boolean b;
    EXPECT_EQ(b.parse("falsehood"), "false");
    ojson::Null null;
    EXPECT_EQ(null.parse("null]"), "null");
    ojson::Binary bin;
    EXPECT_EQ(bin.parse("\"x\""), "");
    EXPECT_THROW(n.parse("  "), std::runtime_error);
    EXPECT_EQ(lastErrorText(), "number expected");
}

TEST(JsonTextParse, DocumentEntryPoints) {
    EXPECT_TRUE(ojson::parse("  [1]")->is(ojson::Type::Array));
    EXPECT_EQ(ojson::parse("5"), nullptr);
    EXPECT_EQ(ojson::parse(""), nullptr);
    EXPECT_EQ(ojson::parse(" \n "), nullptr);
    EXPECT_EQ(ojson::parse("{"), nullptr);
    EXPECT_EQ(ojson::parse("\xEF\xBB\xBF{}"), nullptr);
    auto withTail = ojson::parse("{\"a\":1} trailing ]]");
    ASSERT_TRUE(withTail);
    EXPECT_EQ(withTail->write(), R"({"a":1})");

    std::string text = "[1,2]";
    auto shared = ojson::parseShared(text.data(), text.size());
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->write(), "[1,2]");
    EXPECT_FALSE(ojson::parseShared("nope"));
}

// Hostile or corrupt input must fail with an error, never exhaust the stack.
TEST(JsonTextParse, DeepNestingFailsCleanly) {
    auto nested = [](std::size_t levels, std::string_view open, std::string_view close) {
        std::string text;
        for (std::size_t i = 0; i < levels; ++i) text += open;
        for (std::size_t i = 0; i < levels; ++i) text += close;
        return text;
    };
    EXPECT_EQ(ojson::parse(nested(100000, "[", "]")), nullptr);
    EXPECT_EQ(lastErrorText(), "nesting too deep");
    EXPECT_EQ(ojson::parse(nested(100000, "{\"a\":", "}")), nullptr);
    EXPECT_EQ(lastErrorText(), "nesting too deep");
    EXPECT_EQ(ojson::parse(std::string(100000, '[')), nullptr);

    EXPECT_TRUE(ojson::parse(nested(ojson::kMaxNestingDepth, "[", "]")));
    EXPECT_EQ(ojson::parse(nested(ojson::kMaxNestingDepth + 1, "[", "]")), nullptr);
}

// Many repeats of a key holding a large object are merged in one pass, not one sort per repeat.
TEST(JsonTextParse, ManyRepeatedKeysStayFast) {
    std::string text = "{\"o\":{";
    for (int i = 0; i < 100000; ++i) text += fmt::format("\"k{}\":{},", 99999 - i, i);
    text += "\"z\":0}";
    for (int i = 0; i < 50000; ++i) text += fmt::format(",\"o\":{{\"a{}\":1}}", i);
    text += "}";
    auto root = parseObjectText(text);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getObject("o").size(), 150001u);
    EXPECT_EQ(root->getObject("o").getNumber("k0").toInt64(), 99999);
}

}  // namespace
