#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <typeinfo>
#include <vector>

#include "util/error.h"
#include "util/json/json.h"

// Records the largest single allocation made while a probe is active on the thread, so that a
// test can show that a lying length header is rejected before memory is reserved for it. The
// library's operator delete frees with free(), which matches this malloc. Sanitizer builds keep
// their own allocator (the probe then records nothing).
namespace allocation_probe {
thread_local bool active = false;
thread_local std::size_t largest = 0;
}  // namespace allocation_probe

#if defined(__SANITIZE_ADDRESS__)
#define JSON_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JSON_TEST_SANITIZED 1
#endif
#endif

#ifndef JSON_TEST_SANITIZED
void* operator new(std::size_t size) {
    if (allocation_probe::active && size > allocation_probe::largest) allocation_probe::largest = size;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
#endif

namespace {

using Bytes = std::vector<u8>;

class AllocationProbe {
public:
    AllocationProbe() {
        allocation_probe::largest = 0;
        allocation_probe::active = true;
    }
    ~AllocationProbe() { allocation_probe::active = false; }
    std::size_t largest() const { return allocation_probe::largest; }
};

Bytes packed(const ojson::Value& value) {
    Bytes out;
    value.writeMsgpack(out);
    return out;
}

Bytes packedInt(i64 v) {
    ojson::Number n;
    n.setInt64(v);
    return packed(n);
}

ojson::ValuePtr unpack(const Bytes& bytes) { return ojson::fromMsgpack(bytes.data(), bytes.size()); }

std::string errorOf(const Bytes& bytes) {
    try {
        unpack(bytes);
    } catch (const std::bad_cast&) {
        return "bad_cast";
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(JsonMsgpack, ObjectForm) {
    auto root = ojson::parse(R"({"b":[true,null],"a":1})");
    ASSERT_TRUE(root);
    EXPECT_EQ(packed(*root), (Bytes{0x82, 0xA1, 0x61, 0x01, 0xA1, 0x62, 0x92, 0xC3, 0xC0}));
}

TEST(JsonMsgpack, IntegerForms) {
    struct Case {
        i64 value;
        Bytes bytes;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0xCC, 0x80}},
        {255, {0xCC, 0xFF}},
        {256, {0xCD, 0x01, 0x00}},
        {65535, {0xCD, 0xFF, 0xFF}},
        {65536, {0xCE, 0x00, 0x01, 0x00, 0x00}},
        {4294967295, {0xCE, 0xFF, 0xFF, 0xFF, 0xFF}},
        {4294967296, {0xCF, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {-1, {0xFF}},
        {-32, {0xE0}},
        {-33, {0xD0, 0xDF}},
        {-128, {0xD0, 0x80}},
        {-129, {0xD1, 0xFF, 0x7F}},
        {-32768, {0xD1, 0x80, 0x00}},
        {-32769, {0xD2, 0xFF, 0xFF, 0x7F, 0xFF}},
        {-2147483648, {0xD2, 0x80, 0x00, 0x00, 0x00}},
        {-2147483649, {0xD3, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF}},
        {std::numeric_limits<i64>::max(), {0xCF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {std::numeric_limits<i64>::min(), {0xD3, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(packedInt(c.value), c.bytes) << c.value;
        auto back = unpack(c.bytes);
        EXPECT_TRUE(back->castNumber().isInteger());
        EXPECT_EQ(back->castNumber().toInt64(), c.value);
    }
    // An unsigned value above the signed range goes out as the int 64 of the same bits.
    ojson::Number big;
    big.setUInt64(std::numeric_limits<u64>::max());
    EXPECT_EQ(packed(big), (Bytes{0xFF}));
    big.setUInt64(0x8000000000000000ull);
    EXPECT_EQ(packed(big), (Bytes{0xD3, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(JsonMsgpack, ScalarForms) {
    ojson::Number d;
    d.setDouble(1.5);
    EXPECT_EQ(packed(d), (Bytes{0xCB, 0x3F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    d.setFloat(1.5f);  // a float is written as a double too
    EXPECT_EQ(packed(d), (Bytes{0xCB, 0x3F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));

    auto f32 = unpack({0xCA, 0x3F, 0xC0, 0x00, 0x00});
    EXPECT_TRUE(f32->castNumber().isFloat());
    EXPECT_EQ(f32->castNumber().toDouble(), 1.5);

    EXPECT_EQ(packed(ojson::Boolean(false)), (Bytes{0xC2}));
    EXPECT_EQ(packed(ojson::Boolean(true)), (Bytes{0xC3}));
    EXPECT_EQ(packed(ojson::Null()), (Bytes{0xC0}));
}

TEST(JsonMsgpack, LengthHeaders) {
    struct Case {
        std::size_t length;
        Bytes strHeader, binHeader, arrayHeader, mapHeader;
    } cases[] = {
        {0, {0xA0}, {0xC4, 0x00}, {0x90}, {0x80}},
        {3, {0xA3}, {0xC4, 0x03}, {0x93}, {0x83}},
        {15, {0xAF}, {0xC4, 0x0F}, {0x9F}, {0x8F}},
        {16, {0xB0}, {0xC4, 0x10}, {0xDC, 0x00, 0x10}, {0xDE, 0x00, 0x10}},
        {31, {0xBF}, {0xC4, 0x1F}, {0xDC, 0x00, 0x1F}, {0xDE, 0x00, 0x1F}},
        {32, {0xD9, 0x20}, {0xC4, 0x20}, {0xDC, 0x00, 0x20}, {0xDE, 0x00, 0x20}},
        {255, {0xD9, 0xFF}, {0xC4, 0xFF}, {0xDC, 0x00, 0xFF}, {0xDE, 0x00, 0xFF}},
        {256, {0xDA, 0x01, 0x00}, {0xC5, 0x01, 0x00}, {0xDC, 0x01, 0x00}, {0xDE, 0x01, 0x00}},
        {65535, {0xDA, 0xFF, 0xFF}, {0xC5, 0xFF, 0xFF}, {0xDC, 0xFF, 0xFF}, {0xDE, 0xFF, 0xFF}},
        {65536, {0xDB, 0, 1, 0, 0}, {0xC6, 0, 1, 0, 0}, {0xDD, 0, 1, 0, 0}, {0xDF, 0, 1, 0, 0}},
    };
    auto header = [](const Bytes& all, std::size_t n) { return Bytes(all.begin(), all.begin() + long(n)); };
    for (const Case& c : cases) {
        ojson::String s(std::string(c.length, 'x'));
        Bytes str = packed(s);
        EXPECT_EQ(header(str, c.strHeader.size()), c.strHeader) << c.length;
        EXPECT_EQ(str.size(), c.strHeader.size() + c.length);

        ojson::Binary bin;
        bin.payload().assign(c.length, 7);
        Bytes binBytes = packed(bin);
        EXPECT_EQ(header(binBytes, c.binHeader.size()), c.binHeader) << c.length;
        EXPECT_EQ(binBytes.size(), c.binHeader.size() + c.length);

        ojson::Array array;
        for (std::size_t i = 0; i < c.length; ++i) array.addNull();
        Bytes arrayBytes = packed(array);
        EXPECT_EQ(header(arrayBytes, c.arrayHeader.size()), c.arrayHeader) << c.length;
        EXPECT_EQ(arrayBytes.size(), c.arrayHeader.size() + c.length);

        ojson::Object object;
        for (std::size_t i = 0; i < c.length; ++i) object.putNull(fmt::format("{:05}", i));
        Bytes mapBytes = packed(object);
        EXPECT_EQ(header(mapBytes, c.mapHeader.size()), c.mapHeader) << c.length;
        EXPECT_EQ(mapBytes.size(), c.mapHeader.size() + c.length * 7);

        // Every form reads back to what was written.
        EXPECT_EQ(unpack(str)->castString().payload(), s.payload());
        EXPECT_EQ(unpack(binBytes)->castBinary().payload(), bin.payload());
        EXPECT_EQ(unpack(arrayBytes)->castArray().payload().size(), c.length);
        EXPECT_EQ(packed(*unpack(mapBytes)), mapBytes);
    }
}

TEST(JsonMsgpack, DocumentRoundTrip) {
    auto root = ojson::parse(
        R"({"name":"C:\\new\\table","n":[1,-2,3.25,-0.5,9007199254740993],"o":{"e":{},"l":[],"t":true},"z":null})");
    ASSERT_TRUE(root);
    root->castObject().putBinary("bytes").payload() = {0, 255, 10};
    Bytes bytes = packed(*root);
    auto back = unpack(bytes);
    EXPECT_EQ(back->write(), root->write());
    EXPECT_EQ(back->castObject().getBinary("bytes").payload(), (Bytes{0, 255, 10}));
    // Strings and keys are stored as they are: backslashes are data, not escapes.
    EXPECT_EQ(back->castObject().getString("name").payload(), "C:\\new\\table");
    auto raw = unpack({0x81, 0xA2, '\\', 'n', 0xA2, '\\', 't'});
    EXPECT_EQ(raw->castObject().getString("\\n").payload(), "\\t");
}

TEST(JsonMsgpack, ReadingRules) {
    // A repeated key keeps the later value; keys come out in byte order.
    EXPECT_EQ(unpack({0x82, 0xA1, 0x61, 0x01, 0xA1, 0x61, 0x02})->write(), R"({"a":2})");
    EXPECT_EQ(unpack({0x82, 0xA1, 0x62, 0x01, 0xA1, 0x61, 0x02})->write(), R"({"a":2,"b":1})");
    // Bytes after the first value are ignored.
    EXPECT_EQ(unpack({0x01, 0xC1, 0xFF})->castNumber().toInt64(), 1);
}

TEST(JsonMsgpack, Errors) {
    struct Case {
        Bytes bytes;
        const char* error;
    } cases[] = {
        {{}, "insufficient bytes"},
        {{0x92, 0x01}, "insufficient bytes"},
        {{0xCD, 0x01}, "insufficient bytes"},
        {{0xA5, 'a', 'b'}, "insufficient bytes"},
        {{0xC1}, "parse error"},
        {{0x91, 0xC1}, "parse error"},
        {{0x81, 0x01, 0x01}, "Failed to cast to JSON String"},
        {{0xD4, 0x01, 0x00}, "msgpack: EXT not supported yet"},
        {{0xCF, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "bad_cast"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.bytes), c.error);
}

// A header may announce far more elements than the input holds: that must fail before anything
// is allocated for them, whatever the nesting.
TEST(JsonMsgpack, HugeCountsFailWithoutAllocating) {
    const Bytes cases[] = {
        {0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0},
        {0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0xA1, 0x61, 0xC0, 0xA1, 0x62},
        {0xDB, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c', 'd', 'e'},
        {0xC6, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5},
        {0x91, 0x91, 0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0xC0, 0xC0, 0xC0},
    };
    for (const Bytes& bytes : cases) {
        AllocationProbe probe;
        EXPECT_EQ(errorOf(bytes), "insufficient bytes");
        EXPECT_LT(probe.largest(), 4096u);
    }

    // Many levels each announcing as many elements as bytes remain: memory stays bounded by the
    // decoded input, not by the counts.
    Bytes chain;
    for (int i = 0; i < 500; ++i) chain.insert(chain.end(), {0xDD, 0x00, 0x01, 0x00, 0x00});
    chain.resize(chain.size() + 70000, 0xC0);
    AllocationProbe probe;
    EXPECT_EQ(errorOf(chain), "insufficient bytes");
    EXPECT_LT(probe.largest(), 4u << 20);
}

TEST(JsonMsgpack, DeepNestingFailsCleanly) {
    Bytes arrays(100000, 0x91);
    arrays.push_back(0xC0);
    EXPECT_EQ(errorOf(arrays), "msgpack: nesting too deep");

    Bytes maps;
    for (int i = 0; i < 100000; ++i) maps.insert(maps.end(), {0x81, 0xA1, 'k'});
    maps.push_back(0xC0);
    EXPECT_EQ(errorOf(maps), "msgpack: nesting too deep");

    Bytes deepest(ojson::kMaxNestingDepth, 0x91);
    deepest.push_back(0xC0);
    EXPECT_NO_THROW(unpack(deepest));
    deepest.insert(deepest.begin(), 0x91);
    EXPECT_EQ(errorOf(deepest), "msgpack: nesting too deep");
}

TEST(JsonMsgpack, InvalidUtf8IsKeptAsBytes) {
    ojson::Object o;
    o.setString("\xFF\xFE", "\xC3\x28 \xED\xA0\x80");
    auto back = unpack(packed(o));
    EXPECT_EQ(back->castObject().getString("\xFF\xFE").payload(), "\xC3\x28 \xED\xA0\x80");
}

TEST(JsonMsgpack, ReadMsgpackIntoAValue) {
    ojson::Object o;
    o.setInt64("keep", 1);
    Bytes array = {0x91, 0x01};
    EXPECT_FALSE(o.readMsgpack(array));
    EXPECT_EQ(lastErrorText(), "Invalid MsgPack file");
    EXPECT_EQ(o.write(), R"({"keep":1})");
    Bytes truncated = {0x82, 0xA1, 0x78};
    EXPECT_FALSE(o.readMsgpack(truncated));
    EXPECT_EQ(o.write(), R"({"keep":1})");
    Bytes map = {0x81, 0xA1, 0x78, 0x01};
    EXPECT_TRUE(o.readMsgpack(map));
    EXPECT_EQ(o.write(), R"({"x":1})");

    ojson::Array a;
    a.addNull();
    EXPECT_TRUE(a.readMsgpack(array));
    EXPECT_EQ(a.write(), "[1]");
    ojson::String s;
    Bytes text = {0xA2, 'h', 'i'};
    EXPECT_TRUE(s.readMsgpack(text));
    EXPECT_EQ(s.payload(), "hi");
    EXPECT_FALSE(s.readMsgpack(map));
    EXPECT_EQ(s.payload(), "hi");
    ojson::Number n;
    Bytes dbl = {0xCB, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(n.readMsgpack(dbl));
    EXPECT_EQ(n.toDouble(), 1.5);
    ojson::Null null;
    EXPECT_TRUE(null.readMsgpack(map));
    Bytes bad = {0xC1};
    EXPECT_FALSE(null.readMsgpack(bad));
}

TEST(JsonMsgpack, ReaderMovesToTheEnd) {
    Bytes bytes = {0xFF, 0xFF, 0x92, 0x01, 0x02};
    ojson::ByteReader reader{bytes.data(), bytes.size(), 2};
    auto value = ojson::fromMsgpackReader(reader);
    EXPECT_EQ(value->write(), "[1,2]");
    EXPECT_EQ(reader.position, bytes.size());

    ojson::ByteReader past{bytes.data(), bytes.size(), bytes.size() + 1};
    try {
        ojson::fromMsgpackReader(past);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "msgpack: read error");
    }
}

}  // namespace
