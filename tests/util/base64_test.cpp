#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "util/base64.h"

namespace {

using namespace std::string_literals;

constexpr const char* kInvalid = "Input is not valid base64-encoded data.";

std::string bytesOfValues(std::initializer_list<unsigned> values) {
    std::string bytes;
    for (unsigned v : values) bytes += static_cast<char>(v);
    return bytes;
}

TEST(Base64Encode, Rfc4648TestVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64::encodeView(plain), encoded);
        EXPECT_EQ(base64::encodeString(plain), encoded);
        EXPECT_EQ(base64::encode(plain, std::char_traits<char>::length(plain)), encoded);
        EXPECT_EQ(base64::decodeView(encoded), plain);
        EXPECT_EQ(base64::decode(encoded), plain);
    }
}

TEST(Base64Encode, UrlSafeAlphabetPadsWithAFullStop) {
    EXPECT_EQ(base64::encodeView(bytesOfValues({0xFB, 0xFF})), "+/8=");
    EXPECT_EQ(base64::encodeView(bytesOfValues({0xFB, 0xFF}), true), "-_8.");
    EXPECT_EQ(base64::encodeView(bytesOfValues({0xFB, 0xEF, 0xFF})), "++//");
    EXPECT_EQ(base64::encodeView(bytesOfValues({0xFB, 0xEF, 0xFF}), true), "--__");
    EXPECT_EQ(base64::encodeView("f", true), "Zg..");
    EXPECT_EQ(base64::encodeView("\0\0\0"s), "AAAA");
}

TEST(Base64Decode, IsLenientAboutAlphabetAndPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"Zg==", "f"},
        {"Zg..", "f"},
        {"Zg", "f"},
        {"Zg=x", "f"},       // the fourth character after a padding one is not examined
        {"Zg=\xFF"s, "f"},
        {"Zm8", "fo"},
        {"Zm8.", "fo"},
        {"+/8=", bytesOfValues({0xFB, 0xFF})},
        {"-_8.", bytesOfValues({0xFB, 0xFF})},
        {"+_8=", bytesOfValues({0xFB, 0xFF})},  // alphabets mixed
        {"QR==", "A"},       // leftover bits are ignored
        {"QQ==", "A"},
        {"Zg==Zg==", "ff"},  // padding inside the text does not stop decoding
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(base64::decode(text), expected) << text;
}

TEST(Base64Decode, RejectsEverythingElse) {
    const std::string invalid[] = {
        "Z", "Zm9vY", "=Zm9", "Z=m9", "Zm9v\n", "Zm 9v", "Zm9v\r\n", "Zm9\xC3\xA4"s, "Zm\0v"s, "Zm9*",
    };
    for (const auto& text : invalid) {
        try {
            (void)base64::decodeView(text);
            ADD_FAILURE() << "accepted " << testing::PrintToString(text);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), kInvalid);
        }
    }
}

TEST(Base64Decode, RemovesOnlyLineFeedsWhenAsked) {
    EXPECT_EQ(base64::decode("Zm9v\n", true), "foo");
    EXPECT_EQ(base64::decodeView("Zm\n9v\nYmFy\n", true), "foobar");
    EXPECT_THROW((void)base64::decode("Zm9v\r\n", true), std::runtime_error);
    EXPECT_THROW((void)base64::decode("Zm9v\n"), std::runtime_error);
    EXPECT_EQ(base64::decode("\n\n", true), "");
}

TEST(Base64Decode, NeverReadsPastTheEndOfAView) {
    // "Zm9vY" is a 4k + 1 view inside a longer buffer whose next character would complete it.
    const std::string buffer = "Zm9vYg==";
    EXPECT_THROW((void)base64::decodeView(std::string_view(buffer).substr(0, 5)), std::runtime_error);
    EXPECT_EQ(base64::decodeView(std::string_view(buffer).substr(0, 6)), "foob");
    EXPECT_EQ(base64::decodeView(std::string_view(buffer).substr(0, 3)), "fo");
}

TEST(Base64Encode, RoundTripsEveryLengthAndByte) {
    std::mt19937 random(150);
    for (std::size_t length = 0; length < 200; ++length) {
        std::string bytes(length, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        const std::string standard = base64::encodeView(bytes);
        const std::string url = base64::encodeView(bytes, true);
        EXPECT_EQ(standard.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(base64::decode(standard), bytes);
        EXPECT_EQ(base64::decode(url), bytes);
        EXPECT_EQ(base64::decode(base64::encodeMime(bytes), true), bytes);
    }
}

TEST(Base64LineForms, PemAndMimeBreakFullLinesWithoutATrailingLineFeed) {
    const std::string b48(48, 'x'), b49(49, 'x'), b96(96, 'x'), b57(57, 'x'), b58(58, 'x');
    EXPECT_EQ(base64::encodePem(b48), base64::encodeView(b48));
    EXPECT_EQ(base64::encodePem(b48).size(), 64u);

    const std::string pem49 = base64::encodePem(b49);
    ASSERT_EQ(pem49.size(), 64u + 1 + 4);
    EXPECT_EQ(pem49[64], '\n');
    EXPECT_EQ(pem49.substr(0, 64) + pem49.substr(65), base64::encodeView(b49));

    const std::string pem96 = base64::encodePem(b96);
    ASSERT_EQ(pem96.size(), 64u + 1 + 64);
    EXPECT_EQ(pem96[64], '\n');
    EXPECT_NE(pem96.back(), '\n');

    EXPECT_EQ(base64::encodeMime(b57).size(), 76u);
    const std::string mime58 = base64::encodeMime(b58);
    ASSERT_EQ(mime58.size(), 76u + 1 + 4);
    EXPECT_EQ(mime58[76], '\n');
    EXPECT_EQ(base64::encodePem(""), "");
    EXPECT_EQ(base64::encodeMime(std::string(114, 'y')).find('\n'), 76u);
}

}  // namespace
