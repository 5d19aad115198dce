// The float and 3-vector JSON bindings: what they accept, and the exact errors they raise.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "util/json/json.h"
#include "util/json/oju2.h"

namespace {

std::string bindingErrorOf(auto&& call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(Oju2Bindings, FloatsReadNumbersAndNameTheWrongKind) {
    ojson::ValuePtr root = ojson::parse(R"({"int":3,"float":-0.25,"text":"x","list":[1,true]})");
    const ojson::Object& object = root->castObject();
    float value = 0;
    oju2::readFloat(value, *object.find("int"));
    EXPECT_EQ(value, 3);
    oju2::readFloat(value, *object.find("float"));
    EXPECT_EQ(value, -0.25f);
    EXPECT_EQ(bindingErrorOf([&] { oju2::readFloat(value, *object.find("text")); }),
              "Invalid element type: '\"x\"' for type 'oju2::Ref<float>'");
    EXPECT_EQ(bindingErrorOf([&] { oju2::readFloat(value, *object.find("list")); }),
              "Invalid element type: '[1,true]' for type 'oju2::Ref<float>'");
    EXPECT_EQ(value, -0.25f);

    float optional = 7;
    EXPECT_FALSE(oju2::readOptionalFloat(object, "missing", optional));
    EXPECT_FALSE(oju2::readOptionalFloat(object, "text", optional));
    EXPECT_EQ(optional, 7);
    EXPECT_TRUE(oju2::readOptionalFloat(object, "int", optional));
    EXPECT_EQ(optional, 3);
}

TEST(Oju2Bindings, Vec3ArraysNeedThreeNumbers) {
    struct Case {
        const char* json;
        bool result;
        const char* error;
    };
    const Case cases[] = {
        {R"([1, 2.5, -3])", true, ""},
        {R"({"a":1})", false, ""},
        {R"([1, 2])", false, "Expected 3 elements in Vec3"},
        {R"([1, 2, 3, 4])", false, "Expected 3 elements in Vec3"},
        {R"([1, null, 3])", false, "Invalid element type: 'null' for type 'oju2::Ref<float>'"},
    };
    for (const Case& c : cases) {
        ojson::ValuePtr value = ojson::parse(c.json);
        ASSERT_TRUE(value) << c.json;
        Vec3f out{9, 9, 9};
        bool result = false;
        EXPECT_EQ(bindingErrorOf([&] { result = oju2::readVec3Array(out, *value); }), c.error) << c.json;
        EXPECT_EQ(result, c.result) << c.json;
        const Vec3f expected = c.result ? Vec3f{1, 2.5f, -3} : Vec3f{9, 9, 9};
        EXPECT_EQ(out, expected) << c.json;
    }
}

TEST(Oju2Bindings, MakersWriteFloatsAndFixedPointText) {
    EXPECT_EQ(oju2::makeFloat(0.5f)->write(), "0.5");
    EXPECT_TRUE(oju2::makeFloat(2)->isFloat());
    EXPECT_EQ(oju2::makeVec3Text({1.5f, 0, -0.1f})->payload(), "1.500000 0.000000 -0.100000");
    EXPECT_EQ(bindingErrorOf([] { oju2::throwInvalidElementType("{}", oju2::Vec3TypeName); }),
              "Invalid element type: '{}' for type 'oju2::Ref<GenericVec::Vec3<float> >'");
}

}  // namespace
