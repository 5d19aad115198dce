#include "util/programdata/program_data_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "util/error.h"
#include "util/programdata/archive_state.h"
#include "util/programdata/compression.h"
#include "util/programdata/program_data.h"

uniqdata<unsigned char> expandStoredEntry(const unsigned char* stored, u32 storedSize, u32 size) {
    uniqdata<unsigned char> content;
    if (!inflateBuffer(stored, storedSize, content, false, size))
        throwRuntimeError("Program data: File decompression failed");
    if (content.size() != size) throwRuntimeError("Program data: Unexpected size difference");
    return content;
}

namespace {

// Reads the stored bytes of a compressed entry and expands them to exactly `size` bytes.
uniqdata<unsigned char> expandEntry(u64 offset, u32 storedSize, u32 size, bool locking) {
    uniqdata<unsigned char> stored = uniqdata<unsigned char>::allocate(storedSize);
    ProgramData::readAt(offset, stored.data(), storedSize, locking);
    return expandStoredEntry(stored.data(), storedSize, size);
}

}  // namespace

ProgramDataFile::ProgramDataFile(ProgramDataFile&& other) noexcept { *this = std::move(other); }

ProgramDataFile& ProgramDataFile::operator=(ProgramDataFile&& other) noexcept {
    if (this == &other) return *this;
    content_ = std::move(other.content_);
    expanded_ = other.expanded_;
    offset_ = other.offset_;
    position_ = other.position_;
    size_ = other.size_;
    storedSize_ = other.storedSize_;
    compressed_ = other.compressed_;
    open_ = other.open_;
    atEnd_ = other.atEnd_;
    locking_ = other.locking_;
    other.resetToClosed();
    return *this;
}

void ProgramDataFile::open(std::string_view path, bool locking) {
    if (open_) close();
    locking_ = locking;
    Optional<ProgramDataEntry> entry = ProgramData::lookup(path);
    if (!entry) {
        open_ = false;
        atEnd_ = true;
        return;
    }
    offset_ = entry->offset;
    size_ = entry->size;
    storedSize_ = entry->storedSize;
    compressed_ = entry->compressed;
    position_ = 0;
    open_ = true;
    atEnd_ = false;
}

u32 ProgramDataFile::read(void* destination, u32 n) {
    if (!open_) return 0;
    u64 available = 0;
    u32 count = 0;
    if (compressed_) {
        if (!expanded_) {
            content_ = expandEntry(offset_, storedSize_, size_, locking_);
            expanded_ = true;
        }
        available = size_ > position_ ? size_ - position_ : 0;
        count = static_cast<u32>(std::min<u64>(n, available));
        if (count > 0) std::memcpy(destination, content_.data() + position_, count);
    } else {
        available = storedSize_ > position_ ? storedSize_ - position_ : 0;
        count = static_cast<u32>(std::min<u64>(n, available));
        if (count > 0) ProgramData::readAt(offset_ + position_, destination, count, locking_);
    }
    if (count == 0) {
        atEnd_ = true;
        position_ = compressed_ ? size_ : storedSize_;
        return 0;
    }
    position_ += count;
    return count;
}

u32 ProgramDataFile::seek(u32 offset) {
    position_ = size_ == 0 ? 0 : std::min(offset, size_ - 1);
    atEnd_ = false;
    return offset;
}

void ProgramDataFile::close() {
    // Only the handle's own buffer is released: nothing of the archive is touched, so no lock.
    resetToClosed();
}

void ProgramDataFile::resetToClosed() {
    content_.reset();
    expanded_ = false;
    offset_ = 0;
    position_ = 0;
    size_ = 0;
    storedSize_ = 0;
    compressed_ = false;
    open_ = false;
    atEnd_ = false;
    locking_ = true;
}

uniqdata<unsigned char> programDataReadFile(ProgramDataFile& file, std::string_view path, bool locking) {
    file.open(path, locking);
    if (!file.isOpen()) return {};
    uniqdata<unsigned char> content;
    if (file.compressed_) {
        content = expandEntry(file.offset_, file.storedSize_, file.size_, locking);
    } else if (file.size_ > 0) {
        content = uniqdata<unsigned char>::allocate(file.size_);
        ProgramData::readAt(file.offset_, content.data(), file.size_, locking);
    }
    file.resetToClosed();
    return content;
}
