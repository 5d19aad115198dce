#pragma once
// Stand-ins for the media kinds until the media model lands. Each keeps only the state that the
// workspace core reads or writes, and a JSON form that round-trips that state.

#include <string>
#include <string_view>

#include "util/co/watcher.h"
#include "workspace/media/media.h"

namespace media {

// The shared part of the stand-in kinds: a stored name, always available, "type" written.
class StandInMedia : public Media {
public:
    std::string name() const override { return name_; }
    void setName(std::string_view name) override { name_ = name; }
    bool isAvailable() const override { return true; }
    bool fillJSON(ojson::Object& out, const FillJSONParams& params) const override;
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&& in) override;

protected:
    using Media::Media;

private:
    std::string name_;
};

class File final : public StandInMedia {
public:
    // `createdForWriting`: the program itself is writing the file (a recording).
    File(Workspace& workspace, MediaID id, bool createdForWriting);

    Type type() const override { return Type::file; }
    bool createdForWriting() const { return createdForWriting_; }

    const std::string& path() const { return path_; }
    // Stores the path; unless the file is being written, the file must exist (false otherwise).
    bool setPath(std::string_view path);

    Optional<FileType> fileType() const { return fileType_; }
    void setFileType(FileType type) { fileType_.emplace(type); }
    void setFileSize(u64 size) { fileSize_.emplace(size); }
    u64 fileSize() const override { return fileSize_.value_or(0); }

    // The file's type, asked of the file itself when it is not known yet (a recording is a
    // video). Fails when the watcher is no longer valid or the file is missing.
    co::Task<Expected<FileType, ErrorData>> requestFileTypeCoro(Shared<Watcher> watcher);

    bool fillJSON(ojson::Object& out, const FillJSONParams& params) const override;
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&& in) override;

private:
    bool createdForWriting_;
    std::string path_;
    Optional<FileType> fileType_;
    Optional<u64> fileSize_;
};

}  // namespace media

// The real kinds.
#include "workspace/media/assembling.h"
#include "workspace/media/cut.h"
#include "workspace/media/dynamic_drawing.h"
#include "workspace/media/player_layout.h"
#include "workspace/media/static_drawing.h"
