#pragma once
// Test helpers for signed update archives: ZIP files built with libzip (with entries that a
// hostile archive could hold: escaping names, absolute paths, links) and Ed25519 keys made and
// used through OpenSSL.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace update_test {

struct ZipEntry {
    std::string name;
    std::string content;
    // Unix mode with the file kind, e.g. S_IFREG | 0755 or S_IFLNK | 0777; 0 leaves libzip's default.
    unsigned mode = 0;
};

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes of a ZIP archive holding the entries in order (names stored exactly as given).
inline std::string makeZip(const std::vector<ZipEntry>& entries) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("update-test-" + std::to_string(::getpid()) + ".zip");
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr) << "zip_open " << error;
    if (!archive) return {};
    for (const ZipEntry& entry : entries) {
        zip_int64_t index = -1;
        if (!entry.name.empty() && entry.name.back() == '/') {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
            index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        EXPECT_GE(index, 0) << entry.name << ": " << zip_strerror(archive);
        if (index >= 0 && entry.mode != 0) {
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(entry.mode) << 16);
        }
    }
    EXPECT_EQ(zip_close(archive), 0);
    std::string bytes = readBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

// The files a release holds: the executable, the resource archive, a versioned library and a
// text file.
inline std::vector<ZipEntry> releaseEntries(const std::string& version) {
    return {{"Orvanta", "#!/bin/sh\necho " + version + "\n", S_IFREG | 0755},
            {"programdata", "resources " + version, S_IFREG | 0644},
            {"libx.so.1", "library " + version, S_IFREG | 0644},
            {"readme.txt", "read me " + version, S_IFREG | 0644}};
}

// An Ed25519 key pair for signing test archives.
class SigningKey {
public:
    SigningKey() {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &key_);
        EVP_PKEY_CTX_free(context);
    }
    ~SigningKey() { EVP_PKEY_free(key_); }
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    // The raw 32-byte public key.
    std::string publicKey() const {
        std::string raw(32, '\0');
        std::size_t length = raw.size();
        EVP_PKEY_get_raw_public_key(key_, reinterpret_cast<unsigned char*>(raw.data()), &length);
        raw.resize(length);
        return raw;
    }

    // The raw 64-byte signature of the bytes.
    std::string sign(std::string_view message) const {
        std::string signature(64, '\0');
        std::size_t length = signature.size();
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_);
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size());
        EVP_MD_CTX_free(context);
        signature.resize(length);
        return signature;
    }

private:
    EVP_PKEY* key_ = nullptr;
};

}  // namespace update_test
