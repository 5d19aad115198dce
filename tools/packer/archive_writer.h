#pragma once
// Builds "programdata" archives: the index, the data area and the position-keyed scrambling.
// Used by the packing tool at build time and by tests that need archives of their own.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace programdata_pack {

enum class Storage {
    Auto,        // compressed unless the name marks it as compressed already or it does not shrink
    Stored,      // the content as it is
    Compressed,  // always a zlib stream
};

// True for file names whose content is compressed already (images, sounds, gzip files): storing
// them compressed again only costs time.
bool isPrecompressed(std::string_view name);

// One zlib (RFC 1950) stream of the content at level 9.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> content);

class ArchiveWriter {
public:
    // Adds an entry in the given storage. False with an error text for a name longer than 255
    // bytes or content of 4 GiB or more. A name added twice is written twice; readers keep the
    // later record.
    bool add(std::string name, std::span<const std::uint8_t> content, Storage storage, std::string* error);

    // Adds an entry whose stored bytes are given as they go into the archive, with the recorded
    // content size and compressed flag taken as they are (no check that they agree).
    bool addStoredForm(std::string name, std::vector<std::uint8_t> stored, std::uint32_t size, bool compressed,
                       std::string* error);

    std::size_t entryCount() const { return entries_.size(); }

    // The archive file before scrambling, and the file as written.
    std::vector<std::uint8_t> buildPlain() const;
    std::vector<std::uint8_t> build() const;

    // Writes the archive through a temporary file in the same directory and renames it over
    // `path`, so an interrupted build never leaves a half-written archive.
    bool writeTo(const std::string& path, std::string* error) const;

private:
    struct Entry {
        std::string name;
        std::vector<std::uint8_t> stored;
        std::uint32_t size = 0;
        bool compressed = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace programdata_pack
