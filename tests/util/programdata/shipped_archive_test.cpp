// The archive that the build packs beside the program.

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "util/json/json.h"
#include "util/programdata/compression.h"
#include "util/programdata/program_data.h"
#include "support/test_paths.h"

namespace {

class ProgramDataShipped : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata())); }
    void TearDown() override { ProgramData::shutdown(); }

    static std::string entryText(std::string_view name) {
        ProgramDataFile file;
        uniqdata<unsigned char> bytes = programDataReadFile(file, name);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
};

}  // namespace

TEST_F(ProgramDataShipped, CertificateBundleIsTheSystemsBundle) {
    std::ifstream bundle("/etc/ssl/certs/ca-certificates.crt", std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(bundle), std::istreambuf_iterator<char>()};
    const std::string packed = entryText("certs.pem");
    EXPECT_TRUE(packed.starts_with("-----BEGIN CERTIFICATE-----"));
    EXPECT_EQ(packed, expected);
    EXPECT_TRUE(ProgramData::lookup("certs.pem")->compressed) << "text entries are compressed";
}

// Every font the program asks for maps through fonts/font_table.json to a gzip entry holding
// an OpenType or TrueType file (or collection).
TEST_F(ProgramDataShipped, EveryRequestedFontIsPacked) {
    ojson::ValuePtr table = ojson::parse(entryText("fonts/font_table.json"));
    ASSERT_TRUE(table && table->asObject());
    const std::set<std::string> requested = {
        "fonts/NotoSans-Light.ttf.gz",       "fonts/NotoSans-Regular.ttf.gz",  "fonts/NotoSans-Bold.ttf.gz",
        "fonts/UbuntuMono-Regular.ttf.gz",   "fonts/RobotoSlab-Regular.ttf.gz", "fonts/NotoCJKCore.ttf.gz",
        "fonts/NotoSansArabic-Regular.ttf.gz", "fonts/OpenSans-Hebrew.otf.gz",  "fonts/Anton-Regular.ttf.gz",
        "fonts/FjallaOne-Regular.ttf.gz",    "fonts/PatrickHand-Regular.ttf.gz", "fonts/Quicksand-Regular.ttf.gz",
        "fonts/NovaMono-Regular.ttf.gz"};
    EXPECT_EQ(table->asObject()->size(), requested.size());
    for (const std::string& name : requested) {
        SCOPED_TRACE(name);
        const ojson::String* packed = table->asObject()->tryGetString(name);
        ASSERT_NE(packed, nullptr);
        Optional<ProgramDataEntry> entry = ProgramData::lookup(packed->payload());
        ASSERT_TRUE(entry);
        EXPECT_FALSE(entry->compressed) << "gzip files are stored as they are";

        const std::string gz = entryText(packed->payload());
        uniqdata<unsigned char> font;
        ASSERT_TRUE(inflateBuffer(gz.data(), static_cast<u32>(gz.size()), font, true, 0));
        ASSERT_GE(font.size(), 4u);
        const std::string magic(reinterpret_cast<const char*>(font.data()), 4);
        EXPECT_TRUE(magic == std::string("\0\1\0\0", 4) || magic == "OTTO" || magic == "ttcf" || magic == "true")
            << "not a font file";
    }
}
