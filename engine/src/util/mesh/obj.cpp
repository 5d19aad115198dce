#include "util/mesh/obj.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "util/mesh/obj_mesh.h"
#include "util/programdata/compression.h"
#include "util/programdata/program_data_file.h"

namespace mesh {
namespace {

// A scanf-like reader over one line: numbers are parsed with from_chars, so the locale plays no
// part.
class LineScanner {
public:
    explicit LineScanner(std::string_view text) : text_(text) {}

    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    bool readFloat(float& value) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == '+') ++pos_;  // from_chars takes no plus sign
        const auto [end, error] = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), value);
        if (error != std::errc()) return false;
        pos_ = static_cast<std::size_t>(end - text_.data());
        return true;
    }
    // A face index, read 64 bits wide so that making it 0-based cannot overflow. An index beyond
    // the 32-bit range that OBJ files hold reads as 0, which is invalid once made 0-based, like any
    // other index that refers to nothing. False when no number follows.
    bool readIndex(i64& value) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == '+') ++pos_;
        const auto [end, error] = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), value);
        if (error != std::errc() && error != std::errc::result_out_of_range) return false;
        pos_ = static_cast<std::size_t>(end - text_.data());
        if (error != std::errc() || value < std::numeric_limits<i32>::min() || value > std::numeric_limits<i32>::max()) {
            value = 0;
        }
        return true;
    }
    bool expect(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Up to `count` floats; those not read stay 0.
template <std::size_t N>
void readFloats(std::string_view rest, float (&values)[N]) {
    LineScanner scan(rest);
    for (float& value : values) {
        if (!scan.readFloat(value)) return;
    }
}

// "p/t/n p/t/n p/t/n" as nine 1-based indices; the scan stops at the first piece that is missing,
// and the indices not read stay 0 (invalid once made 0-based).
void readFace(std::string_view rest, i64 (&indices)[9]) {
    LineScanner scan(rest);
    for (int i = 0; i < 9; ++i) {
        if (i % 3 != 0 && !scan.expect('/')) return;
        if (!scan.readIndex(indices[i])) return;
    }
}

bool validIndex(i64 index, std::size_t count) {
    return index >= 0 && static_cast<u64>(index) < count;
}

}  // namespace

void parseObj(std::string_view text, ObjArrays& out) {
    std::vector<Vec3f> positions;
    std::vector<Vec2f> texCoords;
    std::vector<Vec3f> normals;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) break;  // the last line needs its line feed
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() <= 2 || line.front() == '#') continue;

        if (line.starts_with("v ")) {
            float v[3] = {};
            readFloats(line.substr(2), v);
            positions.push_back({-v[0], v[1], v[2]});
        } else if (line.starts_with("vt ")) {
            float t[2] = {};
            readFloats(line.substr(3), t);
            texCoords.push_back({t[0], 1.0f - t[1]});
        } else if (line.starts_with("vn ")) {
            float n[3] = {};
            readFloats(line.substr(3), n);
            normals.push_back({n[0], n[1], n[2]});
        } else if (line.starts_with("f ")) {
            i64 indices[9] = {};
            readFace(line.substr(2), indices);
            for (i64& index : indices) --index;
            if (!validIndex(indices[0], positions.size()) || !validIndex(indices[3], positions.size()) ||
                !validIndex(indices[6], positions.size())) {
                continue;
            }
            for (int corner = 0; corner < 3; ++corner) out.positions.push_back(positions[indices[3 * corner]]);
            const bool hasTexCoords = validIndex(indices[1], texCoords.size()) &&
                                      validIndex(indices[4], texCoords.size()) &&
                                      validIndex(indices[7], texCoords.size());
            if (!hasTexCoords) continue;
            for (int corner = 0; corner < 3; ++corner) out.texCoords.push_back(texCoords[indices[3 * corner + 1]]);
            const bool hasNormals = validIndex(indices[2], normals.size()) && validIndex(indices[5], normals.size()) &&
                                    validIndex(indices[8], normals.size());
            if (!hasNormals) continue;
            for (int corner = 0; corner < 3; ++corner) out.normals.push_back(normals[indices[3 * corner + 2]]);
        }
    }
}

ModelBounds boundsOf(const std::vector<Vec3f>& positions) {
    constexpr float largest = std::numeric_limits<float>::max();
    constexpr float lowest = std::numeric_limits<float>::lowest();
    ModelBounds bounds{{largest, lowest}, {largest, lowest}, {largest, lowest}};
    for (const Vec3f& p : positions) {
        bounds.x = {std::min(bounds.x.min, p.x), std::max(bounds.x.max, p.x)};
        bounds.y = {std::min(bounds.y.min, p.y), std::max(bounds.y.max, p.y)};
        bounds.z = {std::min(bounds.z.min, p.z), std::max(bounds.z.max, p.z)};
    }
    return bounds;
}

bool loadObj(Mesh& mesh, std::string_view path, ModelBounds* bounds) {
    ProgramDataFile file;
    uniqdata<unsigned char> data = programDataReadFile(file, path);
    if (data.size() < 2) return false;
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    uniqdata<unsigned char> inflated;
    if (data[0] == 0x1f && data[1] == 0x8b) {
        if (!inflateBuffer(data.data(), static_cast<u32>(data.size()), inflated, true, 0x8000)) return false;
        text = std::string_view(reinterpret_cast<const char*>(inflated.data()), inflated.size());
    }
    ObjArrays& arrays = mesh.pendingArrays();
    parseObj(text, arrays);
    if (bounds) *bounds = boundsOf(arrays.positions);
    mesh.markLoaded();
    return true;
}

}  // namespace mesh
