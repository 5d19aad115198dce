#include "workspace/export3/msgpack_document.h"

#include <sys/stat.h>

#include <exception>

#include "util/fs/file.h"
#include "util/json/msgpack.h"
#include "util/json/object.h"
#include "util/uniqdata.h"

MsgPackDocument readMsgPackDocument(std::string_view path) {
    MsgPackDocument document;
    // Checked before opening as well as after: opening a pipe or a device could block or read forever.
    struct stat before {};
    if (::stat(std::string(path).c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return document;
    File file;
    if (!file.open(path, "rb")) return document;
    struct stat opened {};
    if (::fstat(file.fileno(), &opened) != 0 || !S_ISREG(opened.st_mode)) return document;
    const auto size = static_cast<u64>(opened.st_size);
    if (size > MaxMsgPackDocumentSize) {
        document.status = MsgPackDocument::Status::tooLarge;
        return document;
    }

    auto buffer = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(size));
    // A file that shrank meanwhile leaves a short buffer, which the decoder refuses as truncated.
    const std::size_t got = size ? file.read(buffer.data(), buffer.size()) : 0;
    file.close();

    document.status = MsgPackDocument::Status::invalid;
    try {
        ojson::ValuePtr value = ojson::fromMsgpack(buffer.data(), got);
        if (!value) {
            document.error = "Invalid MsgPack file";
        } else if (!value->asObject()) {
            document.error = "Object expected";
        } else {
            document.object = std::move(value);
            document.status = MsgPackDocument::Status::read;
        }
    } catch (const std::exception& error) {
        document.error = error.what();
    }
    return document;
}
