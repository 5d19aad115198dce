#include "program/updater/archive_signature.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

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

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

Expected<EmptyType> verifyArchiveSignature(std::string_view archivePath, std::string_view signature,
                                      std::string_view publicKey) {
    if (publicKey.size() != kPublicKeySize) return makeError("No update signing key is configured");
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
