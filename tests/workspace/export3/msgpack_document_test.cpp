// The one reader of exchanged MessagePack documents: the size limit at its byte, files that are
// not regular, and the one error text per decoding failure.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "document_test_support.h"
#include "util/json/json.h"
#include "workspace/export3/msgpack_document.h"

namespace {

using Status = MsgPackDocument::Status;

class MsgPackDocumentFile : public ::testing::Test {
protected:
    std::string write(std::string_view name, const std::vector<u8>& bytes) {
        doc_test::writeBytes(dir.file(name), bytes);
        return dir.file(name);
    }
    ws_test::TempDir dir;
};

// A map {"k": "<padding>"} of exactly `size` bytes: a str32 value fills what the header leaves.
std::vector<u8> mapOfSize(std::size_t size) {
    std::vector<u8> bytes = {0x81, 0xA1, 'k', 0xDB};
    const std::size_t length = size - bytes.size() - 4;
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<u8>(length >> shift));
    bytes.resize(size, 'x');
    return bytes;
}

TEST_F(MsgPackDocumentFile, ReadsUpToSixteenMebibytesAndIgnoresOneByteMore) {
    MsgPackDocument atLimit = readMsgPackDocument(write("limit.bin", mapOfSize(MaxMsgPackDocumentSize)));
    ASSERT_EQ(atLimit.status, Status::read) << atLimit.error;
    EXPECT_EQ(atLimit.root().getString("k").payload().size(), MaxMsgPackDocumentSize - 8);

    MsgPackDocument above = readMsgPackDocument(write("above.bin", mapOfSize(MaxMsgPackDocumentSize + 1)));
    EXPECT_EQ(above.status, Status::tooLarge);
    EXPECT_TRUE(above.ignored());
    EXPECT_EQ(above.object, nullptr);
    EXPECT_TRUE(above.error.empty());
}

TEST_F(MsgPackDocumentFile, WhatIsNoRegularFileIsIgnoredUnread) {
    EXPECT_EQ(readMsgPackDocument(dir.file("missing.bin")).status, Status::notReadable);
    EXPECT_EQ(readMsgPackDocument(dir.str()).status, Status::notReadable) << "a directory";
    // A pipe without a writer would block an open for reading forever.
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(readMsgPackDocument(fifo).ignored());
}

TEST_F(MsgPackDocumentFile, EveryDecodingFailureIsOneText) {
    ojson::Array array;
    array.addNumber().setInt64(1);
    std::vector<u8> deep = {0x81, 0xA1, 'a'};
    deep.insert(deep.end(), 100'000, 0x91);
    deep.push_back(0xC0);
    ojson::Object object;
    object.setString("type", "pitch");
    std::vector<u8> truncated = doc_test::msgpackOf(object);
    truncated.pop_back();
    struct Case {
        const char* name;
        std::vector<u8> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, "insufficient bytes"},
        {"array", doc_test::msgpackOf(array), "Object expected"},
        {"truncated", truncated, "insufficient bytes"},
        {"deep", deep, "msgpack: nesting too deep"},
        {"no value", {0xC1}, "parse error"},
    };
    for (const Case& c : cases) {
        MsgPackDocument document = readMsgPackDocument(write(c.name, c.bytes));
        EXPECT_EQ(document.status, Status::invalid) << c.name;
        EXPECT_FALSE(document.ignored()) << c.name;
        EXPECT_EQ(document.object, nullptr) << c.name;
        EXPECT_EQ(document.error, c.error) << c.name;
    }
}

}  // namespace
