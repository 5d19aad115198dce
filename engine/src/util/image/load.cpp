#include "util/image/load.h"

#include <stdexcept>

#include "util/fs/file.h"
#include "util/image/codec.h"
#include "util/log.h"
#include "util/programdata/program_data.h"

namespace image {

namespace {

uniqdata<unsigned char> readExternal(const std::string& path) {
    File file;
    if (!file.open(path, "rb")) return {};
    if (!file.seekToEnd()) return {};
    const i64 size = file.tell();
    if (size < 0 || static_cast<u64>(size) > kMaxEncodedBytes) {
        if (size > 0) log::write(log::Warn, "Image file {} refused: {} bytes", path, size);
        return {};
    }
    bool error = false;
    uniqdata<unsigned char> bytes = file.readAll(&error);
    if (error) return {};
    return bytes;
}

uniqdata<unsigned char> readArchived(const std::string& path) {
    try {
        ProgramDataFile file;
        return programDataReadFile(file, path);
    } catch (const std::runtime_error& e) {
        // Image loading reports failure by its result; a damaged archive entry is one.
        log::write(log::Error, "Cannot read image {}: {}", path, e.what());
        return {};
    }
}

}  // namespace

Optional<Image> load(const ImageSource& source) {
    uniqdata<unsigned char> bytes = source.external ? readExternal(source.path) : readArchived(source.path);
    if (bytes.empty()) return {};
    return decode(bytes.data(), bytes.size());
}

Optional<Image> loadConverted(const ImageSource& source, Pixel format) {
    Optional<Image> loaded = load(source);
    if (!loaded || loaded->format == format) return loaded;
    return convert(*loaded, format);
}

Optional<Image> loadRgba(const ImageSource& source) { return loadConverted(source, Pixel::RGBA32); }

}  // namespace image
