#pragma once
// Builds the documents of the import tests with the project's own JSON model and MessagePack
// writer, from the keys the readers expect, and counts rows of the tables they fill.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/base64.h"
#include "util/fs/file.h"
#include "util/json/json.h"
#include "workspace/entity_test_support.h"

namespace doc_test {

inline std::string b64(std::string_view text) { return base64::encodeView(text); }

// The root of a document of that type and version.
inline std::unique_ptr<ojson::Object> envelope(std::string_view type, double version) {
    auto root = std::make_unique<ojson::Object>();
    root->setString("type", type);
    root->setDouble("version", version);
    return root;
}

inline std::vector<u8> msgpackOf(const ojson::Value& value) {
    std::vector<u8> bytes;
    value.writeMsgpack(bytes);
    return bytes;
}

inline void writeBytes(const std::string& path, const std::vector<u8>& bytes) {
    ASSERT_TRUE(writeFile(path, bytes.data(), bytes.size()));
}

// A version-2 tag record: name and description in Base64.
inline ojson::Object& addTag(ojson::Array& array, i64 id, const Uuid& uuid, std::string_view name) {
    ojson::Object& tag = array.addObject();
    tag.setInt64("id", id);
    if (!uuid.isNull()) tag.setString("uuid", uuid.toString());
    tag.setString("name", b64(name));
    tag.setString("description", b64(""));
    tag.setString("color", "1 0 0");
    tag.setDouble("time_before", 2);
    tag.setDouble("time_after", 3);
    return tag;
}

// A record of the kinds read by "id", "uuid" and "name".
inline ojson::Object& addNamed(ojson::Array& array, Optional<i64> id, const Uuid& uuid, std::string_view name) {
    ojson::Object& record = array.addObject();
    if (id) record.setInt64("id", *id);
    if (!uuid.isNull()) record.setString("uuid", uuid.toString());
    record.setString("name", name);
    return record;
}

class DocumentFixture : public ws_test::EntityFixture {
protected:
    long count(std::string_view table) { return std::stol(value(fmt::format("SELECT COUNT(*) FROM {}", table))); }
};

}  // namespace doc_test
