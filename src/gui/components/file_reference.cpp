#include "gui/components/file_reference.h"

#include "gui/components/file_picker.h"
#include "gui/layout/layout_textures.h"
#include "gui/widgets/edit_box.h"
#include "util/image/load.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace gui {

namespace {

constexpr const char* kImagePatterns = "*.webp *.png *.jpg *.jpeg *.jfif *.tif *.avif *.heic *.jxl *.gif *.bmp";
constexpr const char* kVideoPatterns =
    "*.mkv *.mp4 *.mov *.avi *.mts *.ts *.wmv *.flv *.ogg *.webm *.av1 *.mpg *.mpeg";

Shared<Texture> loadExternal(Renderer& renderer, const std::string& path) {
    return Texture::fromImage(renderer, ImageSource{path, true}, TextureFilter::Linear);
}

}  // namespace

// ---- FileReferenceBase ----

FileReferenceBase::FileReferenceBase() : filters{"All files", "*"} {}

FileReferenceBase::FileReferenceBase(const FileReferenceBase& other)
    : FileReferenceCore(other), filters{"All files", "*"} {}

FileReferenceBase::~FileReferenceBase() = default;

void FileReferenceBase::setPath(std::string_view text, WorkspaceDirectory workspace, Shared<FilePicker> pickerRef) {
    assignPath(text, workspace);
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
