#include "gui/components/file_reference.h"

#include "gui/components/file_picker.h"
#include "gui/layout/layout_textures.h"
#include "gui/widgets/edit_box.h"
#include "util/base64.h"
#include "util/fs/filesystem.h"
#include "util/image/load.h"
#include "util/json/json.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/str/utf.h"

namespace gui {

namespace {

constexpr const char* kImagePatterns = "*.webp *.png *.jpg *.jpeg *.jfif *.tif *.avif *.heic *.jxl *.gif *.bmp";
constexpr const char* kVideoPatterns =
    "*.mkv *.mp4 *.mov *.avi *.mts *.ts *.wmv *.flv *.ogg *.webm *.av1 *.mpg *.mpeg";

bool isStandardBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return false;
    std::size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const char c = text[i];
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                              c == '/';
        if (!alphabet) return false;
    }
    return true;
}

bool isPathText(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return text.empty() || !str::utf8ToUtf32(text).empty();
}

Shared<Texture> loadExternal(Renderer& renderer, const std::string& path) {
    return Texture::fromImage(renderer, ImageSource{path, true}, TextureFilter::Linear);
}

}  // namespace

std::string decodeStoredPath(std::string_view stored) {
    if (!isStandardBase64(stored)) return std::string(stored);
    try {
        std::string decoded = base64::decodeView(stored);
        // A plain path made only of Base64 characters decodes to bytes that are no path text.
        if (isPathText(decoded)) return decoded;
    } catch (const std::exception&) {
    }
    return std::string(stored);
}

// ---- FileReferenceBase ----

FileReferenceBase::FileReferenceBase() : filters{"All files", "*"} {}

FileReferenceBase::FileReferenceBase(const FileReferenceBase& other)
    : absolutePath(other.absolutePath), relativePath(other.relativePath), filters{"All files", "*"} {}

FileReferenceBase::~FileReferenceBase() = default;

void FileReferenceBase::readJson(std::string_view absoluteKey, std::string_view relativeKey,
                                 const ojson::Object& object) {
    if (const ojson::String* stored = object.tryGetString(absoluteKey)) absolutePath = decodeStoredPath(stored->payload());
    if (const ojson::String* stored = object.tryGetString(relativeKey)) relativePath = decodeStoredPath(stored->payload());
}

void FileReferenceBase::writeJson(std::string_view absoluteKey, std::string_view relativeKey,
                                  ojson::Object& object) const {
    if (!absolutePath.empty()) object.setString(absoluteKey, base64::encodeView(absolutePath));
    if (!relativePath.empty()) object.setString(relativeKey, base64::encodeView(relativePath));
}

bool FileReferenceBase::isSet() const { return !absolutePath.empty() || !relativePath.empty(); }

void FileReferenceBase::setPath(std::string_view text, WorkspaceDirectory workspace, Shared<FilePicker> pickerRef) {
    absolutePath.assign(text);
    if (workspace) {
        if (text.empty()) {
            relativePath.clear();
        } else {
            bool error = false;
            relativePath = fs::relative(text, *workspace, &error);
            if (error) relativePath.clear();
        }
    }
    if (pickerRef) {
        if (const Shared<EditBox> field = pickerRef->editBox.lock()) field->setText(absolutePath);
    }
    changed.emit();
}

void FileReferenceBase::addImageFilter() { filters.insert(filters.begin(), {"Image", kImagePatterns}); }

void FileReferenceBase::addVideoFilter() { filters.insert(filters.begin(), {"Video footage", kVideoPatterns}); }

// ---- FileReference ----

FileReference::FileReference() { addImageFilter(); }

FileReference::FileReference(const FileReference& other) : FileReferenceBase(other) {}

FileReference::~FileReference() { texture.reset(); }

void FileReference::readJson(std::string_view absoluteKey, std::string_view relativeKey, const ojson::Object& object) {
    FileReferenceBase::readJson(absoluteKey, relativeKey, object);
    texture.reset();
    reload = true;
}

void FileReference::setPath(std::string_view text, WorkspaceDirectory workspace, Shared<FilePicker> pickerRef) {
    if (text != absolutePath) reload = true;
    FileReferenceBase::setPath(text, workspace, pickerRef);
}

Shared<Texture>& FileReference::getTexture(WorkspaceDirectory workspace) {
    if (!reload || (absolutePath.empty() && relativePath.empty())) return texture;
    Renderer* renderer = Renderer::instance();
    if (!renderer) return texture;
    texture = loadExternal(*renderer, absolutePath);
    if (workspace && !hasPicture(texture)) {
        texture = loadExternal(*renderer, std::string(*workspace) + "/" + relativePath);
    }
    if (texture) texture->generateMipmapsIfSized(false);
    reload = false;
    return texture;
}

}  // namespace gui
