#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_paths.h"
#include "util/json/json.h"
#include "util/programdata/compression.h"
#include "workspace/export3/export_file.h"

namespace {

// The MessagePack of an export with nothing chosen: other installations read exactly this.
constexpr const char* kEmptyExportHex =
    "84ac646570656e64656e6369657390a8736f66747761726582a46e616d65a74f7276616e7461a776657273696f6e"
    "a7312e31312e3236a5757569647390a776657273696f6e03";

std::string hexOf(const u8* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 15];
    }
    return text;
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ExportFileForm, EmptyExportMatchesTheGoldenBytesInBothLayers) {
    ojson::Object document;
    exporter3::initDocument(document);
    std::vector<u8> packed;
    document.writeMsgpack(packed);
    EXPECT_EQ(packed.size(), 70u);
    EXPECT_EQ(hexOf(packed.data(), packed.size()), kEmptyExportHex);

    // The compressed bytes depend on the zlib build, so only the header and the inflated
    // content are compared; the level-9 stream header is fixed by the format.
    std::vector<u8> file = exporter3::encodeBinary(document);
    ASSERT_GT(file.size(), 22u);
    EXPECT_EQ(hexOf(file.data(), 22), "5a454d334d53475041434b5a4c4942" "00" "00000000" "78da");
    uniqdata<unsigned char> inflated;
    ASSERT_TRUE(inflateBuffer(file.data() + 20, static_cast<u32>(file.size() - 20), inflated, false, 0));
    EXPECT_EQ(hexOf(inflated.data(), inflated.size()), kEmptyExportHex);

    EXPECT_EQ(exporter3::encodeText(document, false),
              R"({"dependencies":[],"software":{"name":"Orvanta","version":"1.11.26"},"uuids":[],"version":3})");
}

TEST(ExportFileForm, WriteReplacesWholeOrLeavesTheOldFile) {
    const std::filesystem::path dir = std::filesystem::path(test_paths::testOutputDir()) / "export_file_write";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path target = dir / "out.zem3";

    const std::string first(5000, 'a');
    ASSERT_TRUE(exporter3::writeFileBytes(target, first.data(), first.size()));
    const std::string second = "short";
    ASSERT_TRUE(exporter3::writeFileBytes(target, second.data(), second.size()));
    EXPECT_EQ(slurp(target), second);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
        << "no temporary file may stay behind";

    auto missing = exporter3::writeFileBytes(dir / "no-such-dir" / "x.zem3", first.data(), first.size());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "failed to open file for writing");
    EXPECT_EQ(slurp(target), second);
}

}  // namespace
