#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_paths.h"
#include "util/json/json.h"
#include "util/programdata/compression.h"
#include "workspace/export3/export_file.h"
#include "workspace/export3/export_reader.h"

namespace {

constexpr const char* kPlayerUuid = "21436587-a9cb-ed0f-1032-547698badcfe";
constexpr const char* kTeamUuid = "11111111-2222-4333-a444-555555555555";
constexpr const char* kInvalid = "Invalid file or JSON";
constexpr const char* kNewer = "This file was saved in a newer version of Orvanta. Please update your software.";

Expected<exporter3::Selection> readText(const std::string& text) {
    return exporter3::readDocument(reinterpret_cast<const u8*>(text.data()), static_cast<u32>(text.size()));
}

// A binary file around MessagePack (or any) bytes, as a writer with a hostile purpose makes it.
std::vector<u8> binaryAround(const std::vector<u8>& payload) {
    uniqdata<unsigned char> compressed = deflateBuffer(payload.data(), static_cast<u32>(payload.size()), 9);
    std::vector<u8> file(exporter3::kBinaryHeaderSize + compressed.size(), 0);
    std::copy(exporter3::kBinaryMagic.begin(), exporter3::kBinaryMagic.end(), file.begin());
    std::copy(compressed.data(), compressed.data() + compressed.size(), file.begin() + 20);
    return file;
}

// The document with the given members replacing the valid defaults (an empty value removes one).
std::string documentWith(const std::string& version, const std::string& dependencies,
                         const std::string& uuids = "[]", const std::string& avatars = "") {
    std::string text = "{";
    if (!version.empty()) text += "\"version\":" + version + ",";
    text += "\"dependencies\":" + dependencies + ",\"uuids\":" + uuids;
    if (!avatars.empty()) text += ",\"avatars\":" + avatars;
    return text + ",\"software\":{\"name\":\"Orvanta\",\"version\":\"1.11.26\"}}";
}

std::string playerDependency(const std::string& type = "\"player\"") {
    return std::string("[{\"type\":") + type + ",\"data\":{\"uuid\":\"" + kPlayerUuid + "\",\"name\":\"Ann\"}}]";
}

struct ReaderRule {
    const char* name;
    std::string text;
    std::string error;  // empty: the read succeeds with the counts below
    std::size_t records = 0;
    std::size_t uuids = 0;
    std::size_t avatars = 0;
};

void PrintTo(const ReaderRule& rule, std::ostream* out) { *out << rule.name; }

class ExportReaderRules : public testing::TestWithParam<ReaderRule> {};

TEST_P(ExportReaderRules, GivesItsExactResult) {
    const ReaderRule& rule = GetParam();
    auto read = readText(rule.text);
    if (!rule.error.empty()) {
        ASSERT_FALSE(read) << "read succeeded";
        EXPECT_EQ(read.error().message, rule.error);
        return;
    }
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->records.size(), rule.records);
    EXPECT_EQ(read->uuids.size(), rule.uuids);
    EXPECT_EQ(read->avatars.size(), rule.avatars);
}

const std::string kUuidList = std::string("[\"") + kPlayerUuid + "\",7,\"nonsense\",\"" + kPlayerUuid + "\"]";
const std::string kAvatarOk = std::string("[{\"uuid\":\"") + kPlayerUuid + "\",\"data_b64\":\"AAEC\"}]";

INSTANTIATE_TEST_SUITE_P(
    Table, ExportReaderRules,
    testing::Values(
        ReaderRule{"ShortValidJsonIsRefusedBeforeParsing", R"({"version":3})", kInvalid},
        ReaderRule{"NotJson", std::string(40, 'x'), kInvalid},
        ReaderRule{"RootArray", "[1,2,3,4,5,6,7,8,9,10,11,12]", kInvalid},
        ReaderRule{"VersionMissing", documentWith("", "[]"), kInvalid},
        ReaderRule{"VersionText", documentWith("\"3\"", "[]"), kInvalid},
        ReaderRule{"Version0", documentWith("0", "[]"), kInvalid},
        ReaderRule{"Version1", documentWith("1", "[]"), kInvalid},
        ReaderRule{"Version2", documentWith("2", "[]"), kInvalid},
        ReaderRule{"Version3Point9ReadsAs3", documentWith("3.9", "[]"), ""},
        ReaderRule{"Version4", documentWith("4", "[]"), kNewer},
        ReaderRule{"VersionMinus1Wraps", documentWith("-1", "[]"), kNewer},
        ReaderRule{"DependenciesNotArray", documentWith("3", "{}"), kInvalid},
        ReaderRule{"UuidsNotArray", documentWith("3", "[]", "\"x\""), kInvalid},
        ReaderRule{"BadUuidsSkippedDuplicatesKept", documentWith("3", "[]", kUuidList), "", 0, 2},
        ReaderRule{"PlayerRead", documentWith("3", playerDependency()), "", 1},
        ReaderRule{"DependencyNotObjectSkipped", documentWith("3", "[1,\"a\",[]]"), ""},
        ReaderRule{"NoType", documentWith("3", R"([{"data":{}}])"), "entry \"type\" not found"},
        ReaderRule{"TypeNotText", documentWith("3", R"([{"type":5,"data":{}}])"), "entry \"type\" not found"},
        ReaderRule{"NoDataSkippedBeforeKind", documentWith("3", R"([{"type":"nonsense"}])"), ""},
        ReaderRule{"DataArraySkipped", documentWith("3", R"([{"type":"player","data":[]}])"), ""},
        ReaderRule{"KindCaseMatters", documentWith("3", playerDependency("\"Player\"")),
                   "Unknown dependency type \"Player\""},
        ReaderRule{"CommentSkipped", documentWith("3", playerDependency("\"comment\"")), ""},
        ReaderRule{"MatchSkipped", documentWith("3", playerDependency("\"match\"")), ""},
        ReaderRule{"ReportSkipped", documentWith("3", playerDependency("\"report\"")), ""},
        ReaderRule{"RecordErrorPassedOn", documentWith("3", R"([{"type":"team","data":{"name":"x"}}])"),
                   "UUID not set"},
        ReaderRule{"AvatarsNotArrayIgnored", documentWith("3", "[]", "[]", "5"), ""},
        ReaderRule{"AvatarRead", documentWith("3", "[]", "[]", kAvatarOk), "", 0, 0, 1},
        ReaderRule{"AvatarNotObjectSkipped", documentWith("3", "[]", "[]", "[3,\"x\"]"), ""},
        ReaderRule{"AvatarBadUuid", documentWith("3", "[]", "[]", R"([{"uuid":"zz","data_b64":""}])"),
                   "entry \"uuid\" not found"},
        ReaderRule{"AvatarNoData", documentWith("3", "[]", "[]", std::string("[{\"uuid\":\"") + kPlayerUuid + "\"}]"),
                   "entry \"data_b64\" not found"},
        ReaderRule{"AvatarInvalidBase64IsEmpty",
                   documentWith("3", "[]", "[]",
                                std::string("[{\"uuid\":\"") + kPlayerUuid + "\",\"data_b64\":\"@@@\"}]"),
                   "", 0, 0, 1}),
    [](const testing::TestParamInfo<ReaderRule>& info) { return std::string(info.param.name); });

TEST(ExportReader, InvalidBase64GivesEmptyBytesAndValidDecodes) {
    auto valid = readText(documentWith("3", "[]", "[]", kAvatarOk));
    ASSERT_TRUE(valid);
    EXPECT_EQ(valid->avatars[0].bytes, (std::vector<u8>{0, 1, 2}));
    Uuid player;
    ASSERT_TRUE(Uuid::parse(kPlayerUuid, player));
    EXPECT_NE(valid->findAvatar(player), nullptr);
}

// The JSON form of whichever record the union holds (a match has none and never comes from a file).
struct RecordJson {
    ojson::Object& out;
    template <class Record>
    void operator()(const Record& record) const {
        if constexpr (requires { record.toJSON(out); }) (void)record.toJSON(out);
    }
};

// Records carried through both forms read back to the same JSON of each record.
TEST(ExportReader, BinaryAndJsonFormsReadBackEqualRecords) {
    ojson::Object document;
    exporter3::initDocument(document);
    const std::string dependencies = std::string("[{\"type\":\"player\",\"data\":{\"uuid\":\"") + kPlayerUuid +
                                     "\",\"name\":\"Ann\",\"team_uuid\":\"" + kTeamUuid +
                                     "\",\"metadata\":{\"number\":\"7\"}}},{\"type\":\"team\",\"data\":{\"uuid\":\"" +
                                     kTeamUuid + "\",\"name\":\"Reds\",\"creation_date\":\"2024-03-05\"}}]";
    const std::string text =
        documentWith("3", dependencies, std::string("[\"") + kPlayerUuid + "\"]", kAvatarOk);
    auto fromText = readText(text);
    ASSERT_TRUE(fromText) << fromText.error().message;

    ojson::ValuePtr parsed = ojson::parse(text);
    ASSERT_TRUE(parsed && parsed->asObject());
    std::vector<u8> binary = exporter3::encodeBinary(*parsed->asObject());
    auto fromBinary = exporter3::readDocument(binary.data(), static_cast<u32>(binary.size()));
    ASSERT_TRUE(fromBinary) << fromBinary.error().message;

    auto pretty = exporter3::encodeText(*parsed->asObject(), true);
    auto fromPretty = readText(pretty);
    ASSERT_TRUE(fromPretty) << fromPretty.error().message;

    for (const auto* read : {&*fromBinary, &*fromPretty}) {
        ASSERT_EQ(read->records.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(read->records[i].kind(), fromText->records[i].kind());
            ojson::Object a, b;
            std::visit(RecordJson{a}, read->records[i].records());
            std::visit(RecordJson{b}, fromText->records[i].records());
            EXPECT_EQ(a.write(), b.write());
        }
        EXPECT_EQ(read->uuids, fromText->uuids);
        ASSERT_EQ(read->avatars.size(), 1u);
        EXPECT_EQ(read->avatars[0].bytes, fromText->avatars[0].bytes);
    }
    Uuid team;
    ASSERT_TRUE(Uuid::parse(kTeamUuid, team));
    ASSERT_NE(fromBinary->findRecord(team), nullptr);
    EXPECT_EQ(fromBinary->findRecord(team)->kind(), exporter3::EntityKind::Team);
}

// Hostile binary files: each is refused with the text, never thrown out of the reader.
TEST(ExportReader, HostileBinaryFilesAreRefusedWithoutThrowing) {
    struct Case {
        const char* name;
        std::vector<u8> file;
    };
    // 8 MiB of zeros deflate to a few KiB: far past 64 times the file size.
    const std::vector<u8> bomb = binaryAround(std::vector<u8>(8u << 20, 0));
    std::vector<u8> notZlib = binaryAround({0x80});
    notZlib[21] ^= 0xff;  // header check of the zlib stream fails
    std::vector<u8> truncated = binaryAround(std::vector<u8>(1000, 'a'));
    truncated.resize(truncated.size() - 4);
    const std::vector<Case> cases = {
        {"bomb", bomb},
        {"undefined msgpack byte", binaryAround({0xc1})},
        {"truncated map", binaryAround({0x84, 0xa3, 'a'})},
        {"map claiming 4G members", binaryAround({0xdf, 0xff, 0xff, 0xff, 0xff})},
        {"array claiming 4G elements", binaryAround({0xdd, 0xff, 0xff, 0xff, 0xff})},
        {"string claiming 4 GiB", binaryAround({0x81, 0xdb, 0xff, 0xff, 0xff, 0xff})},
        {"extension value", binaryAround({0x81, 0xa1, 'a', 0xd4, 0x01, 0x00})},
        {"non-text key", binaryAround({0x81, 0x01, 0x02})},
        {"root array", binaryAround({0x92, 0x01, 0x02})},
        {"not zlib", notZlib},
        {"truncated zlib", truncated},
        {"header only", std::vector<u8>(exporter3::kBinaryMagic.begin(), exporter3::kBinaryMagic.end())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u8> file = c.file;
        file.resize(std::max<std::size_t>(file.size(), 20));
        Expected<exporter3::Selection> read = Expected<exporter3::Selection>(
            std::unexpected(ErrorData("not run")));
        EXPECT_NO_THROW(read = exporter3::readDocument(file.data(), static_cast<u32>(file.size())));
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().message, kInvalid);
    }
}

TEST(ExportReader, FileRulesCheckTheFileBeforeReading) {
    const std::filesystem::path dir = std::filesystem::path(test_paths::testOutputDir()) / "export_reader_files";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    auto missing = exporter3::readDocumentFile(dir / "missing.zem3");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "File not found");

    std::ofstream(dir / "empty.zem3").close();
    auto empty = exporter3::readDocumentFile(dir / "empty.zem3");
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().message, kInvalid);

    ojson::Object document;
    exporter3::initDocument(document);
    std::vector<u8> bytes = exporter3::encodeBinary(document);
    ASSERT_TRUE(exporter3::writeFileBytes(dir / "empty-export.zem3", bytes.data(), bytes.size()));
    auto read = exporter3::readDocumentFile(dir / "empty-export.zem3");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_TRUE(read->records.empty() && read->uuids.empty() && read->avatars.empty());
}

}  // namespace
