#pragma once
// One GL 2-D texture: a name made with a filter and wrap mode, uploads of 8-bit pixels with 1 to 4
// channels (re-allocating only when the size changes), mipmaps with optional anisotropic filtering,
// and images loaded from the program data archive, files or memory.

#include <cstddef>
#include <optional>

#include "util/math/generic_vec.h"
#include "util/types.h"

class Renderer;
struct Image;
struct ImageSource;

// Format codes of Texture::upload: the channel count.
namespace TextureFormat {
inline constexpr i32 R8 = 1;
inline constexpr i32 RG8 = 2;
inline constexpr i32 RGB8 = 3;
inline constexpr i32 RGBA8 = 4;
}  // namespace TextureFormat

// Filter codes: 1 nearest, any other linear. Wrap: 0 clamp to edge, any other repeat.
namespace TextureFilter {
inline constexpr i32 Nearest = 1;
inline constexpr i32 Linear = 2;
}  // namespace TextureFilter

struct UploadOptions {
    u8 unpackAlignment = 4;
};

class Texture {
public:
    Texture() = default;
    explicit Texture(Renderer* renderer) : renderer_(renderer) {}
    // Created and loaded in one step; when loading throws, the GL name is deleted.
    Texture(Renderer& renderer, const ImageSource& source, i32 filter, i32 wrap);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Every field zero, the renderer included; the GL name is forgotten, not deleted.
    void reset();
    void create(Renderer& renderer, i32 filter, i32 wrap);
    // The name, made by create when there is none.
    u32 id(Renderer& renderer, i32 filter, i32 wrap);
    u32 name() const { return name_; }
    void bind(u32 unit) const;
    // Sets the filter of the texture bound now: 1 nearest, 2 linear, others nothing.
    static void setFilter(i32 filter);

    u32 width() const { return width_; }
    u32 height() const { return height_; }
    GenericVec::Vec2<u32> size() const { return {width_, height_}; }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    i32 format() const { return format_; }
    bool isValid() const { return name_ != 0; }
    bool isUploaded() const { return uploaded_; }
    bool isMipmapped() const { return mipmapped_; }

    // Pixels of the format code, rows padded to the unpack alignment (1 for one channel, else 4,
    // unless the options say otherwise). Mipmaps are not rebuilt.
    void upload(const void* pixels, u32 width, u32 height, i32 format,
                std::optional<UploadOptions> options = std::nullopt);

    // An RGBA image as code 4; any other as code 3 (grey becomes RGB). Rows of any stride.
    void uploadImage(const Image& image);

    void generateMipmaps(bool anisotropic);
    // Only when the texture has a size.
    void generateMipmapsIfSized(bool anisotropic);
    // Asked once per process: "GL_EXT_texture_filter_anisotropic" with a maximum above 1.
    static bool anisotropySupported();
    static float maxAnisotropy();

    // Create the name when there is none, then load and upload the image (RGBA when it has alpha,
    // else RGB). False when the image cannot be read or decoded.
    bool loadImage(Renderer& renderer, const ImageSource& source, i32 filter, i32 wrap);
    bool loadEncoded(Renderer& renderer, const void* bytes, std::size_t length, i32 filter, i32 wrap);
    // A new texture with clamp-to-edge wrapping, returned also when the image did not load (it then
    // has a name and no size).
    static Shared<Texture> fromImage(Renderer& renderer, const ImageSource& source, i32 filter);
    static Shared<Texture> fromEncoded(Renderer& renderer, const void* bytes, std::size_t length, i32 filter);

private:
    Renderer* renderer_ = nullptr;
    bool uploaded_ = false;
    i32 format_ = 0;
    u32 name_ = 0;
    u32 width_ = 0;
    u32 height_ = 0;
    bool mipmapped_ = false;
};
