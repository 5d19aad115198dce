#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "util/uuid.h"

namespace {

constexpr u8 kExampleBytes[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                  0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
constexpr const char* kExampleText = "10325476-98ba-dcfe-0123-456789abcdef";

Uuid parsed(std::string_view text) {
    Uuid uuid;
    EXPECT_TRUE(Uuid::parse(text, uuid)) << text;
    return uuid;
}

TEST(Uuid, TextFormWritesEachByteLowNibbleFirst) {
    Uuid uuid = Uuid::fromBytes(kExampleBytes);
    EXPECT_EQ(uuid.toString(), kExampleText);
    EXPECT_EQ(Uuid{}.toString(), "00000000-0000-0000-0000-000000000000");

    u8 single[16] = {0x12};
    EXPECT_EQ(Uuid::fromBytes(single).toString(), "21000000-0000-0000-0000-000000000000");
    // The version digit is the low nibble of byte 6, the variant digit that of byte 8.
    u8 marks[16] = {};
    marks[6] = 0x04;
    marks[8] = 0x0A;
    EXPECT_EQ(Uuid::fromBytes(marks).toString(), "00000000-0000-4000-a000-000000000000");
}

TEST(Uuid, NilValue) {
    Uuid nil;
    EXPECT_TRUE(nil.isNull());
    EXPECT_FALSE(nil.isValid());
    Uuid::convertLegacy(nil);
    EXPECT_TRUE(nil.isNull());

    u8 lastByte[16] = {};
    lastByte[15] = 1;
    EXPECT_TRUE(Uuid::fromBytes(lastByte).isValid());
    EXPECT_FALSE(Uuid::fromBytes(lastByte).isNull());
}

TEST(Uuid, StrictParse) {
    const Uuid example = Uuid::fromBytes(kExampleBytes);
    EXPECT_EQ(parsed(kExampleText), example);
    EXPECT_EQ(parsed("10325476-98BA-DCFE-0123-456789ABCDEF"), example);
    EXPECT_EQ(parsed("10325476-98ba-dcfe-0123-456789abcdef-"), example);  // trailing dash walks on

    const char* bad[] = {
        "10325476-98ba-dcfe-0123-456789abcde",    // 35 characters
        "10325476098ba-dcfe-0123-456789abcdef",   // digit where a dash belongs
        "10325476-98ba-dcfe-0123-456789abcdef0",  // a 33rd digit
        "10325476-98ba-dcfe-0123-456789abcdeg",   // not hex
        "10325476-98ba-dcfe-0123-456789abc def",
        "10325476-98ba-dcfe-0123--456789abcde",   // only 31 digits
        "",
    };
    const Uuid sentinel = Uuid::random();
    for (const char* text : bad) {
        Uuid target = sentinel;
        EXPECT_FALSE(Uuid::parse(text, target)) << text;
        EXPECT_EQ(target, sentinel) << text;  // never half-written
    }
}

TEST(Uuid, RoundTripsThroughText) {
    for (int i = 0; i < 200; ++i) {
        Uuid uuid = Uuid::random();
        EXPECT_EQ(parsed(uuid.toString()), uuid);
    }
    u8 all[16];
    for (int i = 0; i < 16; ++i) all[i] = static_cast<u8>(0xF0 + i);
    Uuid high = Uuid::fromBytes(all);
    EXPECT_EQ(parsed(high.toString()), high);
}

TEST(Uuid, FromStringReportsTheText) {
    Expected<Uuid, ErrorData> good = Uuid::fromString(kExampleText);
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good.value(), Uuid::fromBytes(kExampleBytes));

    Expected<Uuid, ErrorData> bad = Uuid::fromString("not-a-uuid");
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().message, "Invalid UUID: not-a-uuid");
    EXPECT_THROW((void)bad.value(), std::runtime_error);
}

TEST(Uuid, LegacyParseAndConversionSetTheMarks) {
    Uuid legacy;
    ASSERT_TRUE(Uuid::parseLegacy(kExampleText, legacy));
    EXPECT_EQ(legacy, parsed("10325476-98ba-4cfe-a123-456789abcdef"));

    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"10325476-98ba-7cfe-8123-456789abcdef", "10325476-98ba-7cfe-8123-456789abcdef"},  // 7 kept
        {"10325476-98ba-4cfe-b123-456789abcdef", "10325476-98ba-4cfe-b123-456789abcdef"},
        {"10325476-98ba-3cfe-c123-456789abcdef", "10325476-98ba-4cfe-a123-456789abcdef"},
        {"10325476-98ba-3cfe-B123-456789abcdef", "10325476-98ba-4cfe-a123-456789abcdef"},  // upper B is not b
    };
    for (const Case& c : cases) {
        Uuid viaParse;
        ASSERT_TRUE(Uuid::parseLegacy(c.text, viaParse)) << c.text;
        EXPECT_EQ(viaParse.toString(), c.expected) << c.text;
    }
    Uuid untouched = Uuid::random();
    Uuid copy = untouched;
    EXPECT_FALSE(Uuid::parseLegacy("10325476-98ba-3cfe-c123", untouched));
    EXPECT_EQ(untouched, copy);

    Uuid converted = Uuid::fromBytes(kExampleBytes);
    Uuid::convertLegacy(converted);
    EXPECT_EQ(converted.toString(), "10325476-98ba-4cfe-a123-456789abcdef");
    // In bytes only the low nibbles of bytes 6 and 8 change.
    for (int i = 0; i < 16; ++i) {
        u8 before = kExampleBytes[i];
        u8 after = converted.bytes[static_cast<std::size_t>(i)];
        u8 expected = before;
        if (i == 6) expected = static_cast<u8>((before & 0xF0) | 0x4);
        if (i == 8) expected = static_cast<u8>((before & 0xF0) | 0xA);
        EXPECT_EQ(after, expected) << "byte " << i;
    }
    Uuid again = converted;
    Uuid::convertLegacy(again);
    EXPECT_EQ(again, converted);
}

TEST(Uuid, RandomCarriesVersionAndVariant) {
    std::set<std::string> seen;
    std::set<char> variants;
    for (int i = 0; i < 500; ++i) {
        std::string text = Uuid::random().toString();
        EXPECT_EQ(text[14], '4');
        variants.insert(text[19]);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 500u);
    EXPECT_EQ(variants, (std::set<char>{'8', '9', 'a', 'b'}));
}

TEST(Uuid, FromNameUsesTheSha256Digest) {
    Uuid abc = Uuid::fromName("abc");
    const u8 expectedBytes[16] = {0xBA, 0x78, 0x16, 0xBF, 0x8F, 0x01, 0xC4, 0xEA,
                                  0x4A, 0x41, 0x40, 0xDE, 0x5D, 0xAE, 0x22, 0x23};
    EXPECT_EQ(abc, Uuid::fromBytes(expectedBytes));
    EXPECT_EQ(abc.toString(), "ab8761fb-f810-4cae-a414-04edd5ea2232");
    EXPECT_EQ(Uuid::fromName("abc"), abc);
    EXPECT_NE(Uuid::fromName("list3"), abc);
    // The empty text hashes too (e3b0c442 98fc1c14 ...).
    EXPECT_EQ(Uuid::fromName("").toString(), "3e0b4c24-89cf-4141-a9bf-4f8c99f69b42");
    std::string withNul("a\0b", 3);  // every byte counts, no terminator is assumed
    EXPECT_NE(Uuid::fromName(withNul), Uuid::fromName("a"));
}

TEST(Uuid, OrderAndHash) {
    u8 low[16] = {0x01};
    u8 high[16] = {0x10};
    Uuid a = Uuid::fromBytes(low);
    Uuid b = Uuid::fromBytes(high);
    // Byte order decides, not the text ("10..." against "01...").
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_LT(b.toString(), a.toString());
    u8 lastDiffers[16] = {0x01};
    lastDiffers[15] = 0xFF;
    EXPECT_TRUE(a < Uuid::fromBytes(lastDiffers));
    EXPECT_TRUE(a != b);

    // Bytes 0-7 and 8-15 as little-endian words, combined by exclusive or.
    u8 words[16] = {1, 0, 0, 0, 0, 0, 0, 0x80, 3, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::hash<Uuid>{}(Uuid::fromBytes(words)), 0x8000000000000002u);

    std::unordered_map<Uuid, int> byId;
    std::vector<Uuid> ids;
    for (int i = 0; i < 100; ++i) ids.push_back(Uuid::random());
    for (int i = 0; i < 100; ++i) byId[ids[static_cast<std::size_t>(i)]] = i;
    ASSERT_EQ(byId.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(byId.at(ids[static_cast<std::size_t>(i)]), i);

    std::unordered_map<MediaUuid, int> media;
    media[MediaUuid(a)] = 1;
    EXPECT_EQ(media.count(MediaUuid(a)), 1u);
    EXPECT_EQ(media.count(MediaUuid(b)), 0u);
    EXPECT_TRUE(MediaUuid{}.isNull());
}

TEST(Uuid, RandomOnSeveralThreadsAtOnce) {
    std::vector<std::vector<Uuid>> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results) {
        threads.emplace_back([&result] {
            for (int i = 0; i < 100; ++i) result.push_back(Uuid::random());
        });
    }
    for (auto& t : threads) t.join();
    std::set<std::string> all;
    for (const auto& result : results) {
        for (const Uuid& uuid : result) all.insert(uuid.toString());
    }
    EXPECT_EQ(all.size(), 400u);
}

}  // namespace
