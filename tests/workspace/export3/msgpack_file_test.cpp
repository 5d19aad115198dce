#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "document_test_support.h"
#include "workspace/export3/json_uuid.h"
#include "workspace/export3/msgpack_file.h"

namespace {

class MsgPackFile : public ::testing::Test {
protected:
    std::string errorOf(const std::string& path) {
        try {
            loadMsgPackFile(path);
        } catch (const std::exception& error) {
            return error.what();
        }
        return "<loaded>";
    }
    ws_test::TempDir dir;
};

TEST_F(MsgPackFile, AMapFillingTheFileIsTheDocument) {
    ojson::Object document;
    document.setString("type", "players");
    document.setInt32("version", 2);
    doc_test::writeBytes(dir.file("doc.bin"), doc_test::msgpackOf(document));
    std::unique_ptr<ojson::Object> read = loadMsgPackFile(dir.file("doc.bin"));
    EXPECT_EQ(read->getString("type").payload(), "players");
    EXPECT_EQ(read->getNumber("version").toInt64(), 2);
}

TEST_F(MsgPackFile, RefusesWhatIsNotOneMapWithTheInvalidFileMessage) {
    ojson::Array array;
    array.addNumber().setInt64(1);
    std::vector<u8> deep = {0x81, 0xA1, 'a'};  // {"a": [[[[...]]]]}, far past the depth limit
    deep.insert(deep.end(), 100'000, 0x91);
    deep.push_back(0xC0);
    const std::string jsonText = R"({"type": "players", "version": 2})";
    const struct {
        const char* name;
        std::vector<u8> bytes;
    } cases[] = {
        {"empty", {}},
        {"array root", doc_test::msgpackOf(array)},
        {"json text", std::vector<u8>(jsonText.begin(), jsonText.end())},
        {"hostile nesting", deep},
        {"truncated map", {0x82, 0xA1, 'a', 0x01}},
    };
    for (const auto& c : cases) {
        doc_test::writeBytes(dir.file("bad.bin"), c.bytes);
        EXPECT_EQ(errorOf(dir.file("bad.bin")), "Invalid MsgPack file") << c.name;
    }
}

TEST_F(MsgPackFile, AMissingFileNamesItsPathAndTheSizeLimitComesBeforeDecoding) {
    EXPECT_EQ(errorOf(dir.file("missing.bin")), "Failed to load " + dir.file("missing.bin"));
    const std::string big = dir.file("big.bin");
    { std::ofstream(big, std::ios::binary).put('\0'); }
    // Zero bytes decode as a number, so a file of exactly the limit is read and then refused as
    // no map, while one byte more is refused unread.
    std::filesystem::resize_file(big, kMaxMsgPackFileSize);
    EXPECT_EQ(errorOf(big), "Invalid MsgPack file");
    std::filesystem::resize_file(big, kMaxMsgPackFileSize + 1);
    EXPECT_EQ(errorOf(big), "Too large file size");
}

TEST(JsonUuid, ReadsOlderMarksAsTheCurrentOnesAndRefusesMalformedTexts) {
    const Uuid uuid = Uuid::random();
    ojson::String written;
    writeUuidToJson(uuid, written);
    Uuid read;
    ASSERT_TRUE(readUuidFromJson(read, written));
    EXPECT_EQ(read, uuid);

    ojson::String versionOne;
    versionOne.payload() = uuid.toString();
    ASSERT_EQ(versionOne.payload()[14], '4');
    versionOne.payload()[14] = '1';
    Uuid older;
    ASSERT_TRUE(readUuidFromJson(older, versionOne));
    EXPECT_EQ(older, uuid);

    std::string noDashes = uuid.toString();
    std::erase(noDashes, '-');
    // 35 characters; no dashes; 33 digits (one more after a complete text).
    for (const std::string& text : {uuid.toString().substr(0, 35), noDashes, uuid.toString() + "a"}) {
        ojson::String value;
        value.payload() = text;
        Uuid out;
        EXPECT_FALSE(readUuidFromJson(out, value)) << text;
    }
}

}  // namespace
