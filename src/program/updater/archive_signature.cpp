#include "program/updater/archive_signature.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <cstring>
#include <memory>

#include "util/fs/filesystem.h"

namespace updater {

namespace {

constexpr std::size_t kPublicKeySize = 32;
constexpr std::size_t kSignatureSize = 64;

// The file mapped read-only for one verification; Ed25519 verifies the message in one piece.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return;
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return;
        size_ = static_cast<std::size_t>(info.st_size);
        if (size_ > 0) {
            void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
            if (mapped == MAP_FAILED) return;
            data_ = mapped;
        }
        ok_ = true;
    }
    ~MappedFile() {
        if (data_) ::munmap(data_, size_);
        if (fd_ >= 0) ::close(fd_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool ok() const { return ok_; }
    const unsigned char* data() const {
        static const unsigned char kNothing = 0;
        return data_ ? static_cast<const unsigned char*>(data_) : &kNothing;
    }
    std::size_t size() const { return size_; }

private:
    int fd_ = -1;
    void* data_ = nullptr;
    std::size_t size_ = 0;
    bool ok_ = false;
};

// The y coordinates (little-endian, sign bit clear) of the eight small-order points: 1 (the
// identity), p - 1 (order 2), 0 (order 4, x = +-sqrt(-1)), the two of order 8, and the
// non-canonical p and p + 1, which stand for 0 and 1 again. The sign bit picks x, and x = 0 with the
// sign bit set is no point at all, so every encoding with one of these y values is refused.
constexpr unsigned char kSmallOrderY[][kPublicKeySize] = {
    {0x01},
    {0xec, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
     0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
    {0x00},
    {0x26, 0xe8, 0x95, 0x8f, 0xc2, 0xb2, 0x27, 0xb0, 0x45, 0xc3, 0xf4, 0x89, 0xf2, 0xef, 0x98, 0xf0,
     0xd5, 0xdf, 0xac, 0x05, 0xd3, 0xc6, 0x33, 0x39, 0xb1, 0x38, 0x02, 0x88, 0x6d, 0x53, 0xfc, 0x05},
    {0xc7, 0x17, 0x6a, 0x70, 0x3d, 0x4d, 0xd8, 0x4f, 0xba, 0x3c, 0x0b, 0x76, 0x0d, 0x10, 0x67, 0x0f,
     0x2a, 0x20, 0x53, 0xfa, 0x2c, 0x39, 0xcc, 0xc6, 0x4e, 0xc7, 0xfd, 0x77, 0x92, 0xac, 0x03, 0x7a},
    {0xed, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
     0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
    {0xee, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
     0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
};

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

bool isWeakPublicKey(std::string_view publicKey) {
    if (publicKey.size() != kPublicKeySize) return false;
    unsigned char y[kPublicKeySize];
    std::memcpy(y, publicKey.data(), kPublicKeySize);
    y[kPublicKeySize - 1] &= 0x7f;
    for (const auto& weak : kSmallOrderY) {
        if (std::memcmp(y, weak, kPublicKeySize) == 0) return true;
    }
    return false;
}

Expected<EmptyType> verifyArchiveSignature(std::string_view archivePath, std::string_view signature,
                                      std::string_view publicKey) {
    if (publicKey.size() != kPublicKeySize) return makeError("No update signing key is configured");
    if (isWeakPublicKey(publicKey)) {
        return makeError("The update signing key is a small-order point, which any forged signature matches");
    }
    if (signature.size() != kSignatureSize) return makeError("The update carries no valid signature");

    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.data()), publicKey.size()));
    if (!key) return makeError("The update signing key is not usable");

    MappedFile file{std::string(archivePath)};
    if (!file.ok()) return makeError("Cannot read the downloaded update: " + fs::errorText());

    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return makeError("The update signature cannot be checked");
    }
    const int verified =
        EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                         file.data(), file.size());
    if (verified != 1) return makeError("The update's signature does not match: it was not installed");
    return {};
}

}  // namespace updater
