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

class Cut final : public StandInMedia {
public:
    Cut(Workspace& workspace, MediaID id) : StandInMedia(workspace, id) {}

    Type type() const override { return Type::cut; }

    const Shared<Media>& source() const { return source_; }
    void setSource(Shared<Media> source) { source_ = std::move(source); }
    // The cut's own size when it has one, else its source's.
    u64 fileSize() const override;
    void setOwnFileSize(Optional<u64> size) { ownSize_ = size; }
    Optional<MediaUuid> cloudUuid() const override { return cloudUuid_; }

    // A cut takes a new random uuid of its own; the given uuid becomes its cloud uuid and the
    // uuid of its source (an empty file media when it has none), both marked cloud-connected.
    void connectCloud(const MediaUuid& uuid) override;
    void setCloudConnected(bool connected) override;

    bool fillJSON(ojson::Object& out, const FillJSONParams& params) const override;
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&& in) override;

private:
    Shared<Media> source_;
    Optional<u64> ownSize_;
    Optional<MediaUuid> cloudUuid_;
};

class DynamicDrawing final : public StandInMedia {
public:
    // The drawing depends on the media it is drawn on.
    DynamicDrawing(Workspace& workspace, MediaID id, Shared<Media> source);

    Type type() const override { return Type::dynamic_drawing; }
    const Shared<Media>& sourceMedia() const { return source_; }

    bool fillJSON(ojson::Object& out, const FillJSONParams& params) const override;

private:
    Shared<Media> source_;
};

class PlayerLayout final : public StandInMedia {
public:
    PlayerLayout(Workspace& workspace, MediaID id, bool tacticalBoard)
        : StandInMedia(workspace, id), tacticalBoard_(tacticalBoard) {}

    Type type() const override { return tacticalBoard_ ? Type::tactical_board : Type::player_layout; }
    bool isTacticalBoard() const { return tacticalBoard_; }

private:
    bool tacticalBoard_;
};

// A montage: the media of its strips are its dependencies.
class Assembling final : public StandInMedia {
public:
    Assembling(Workspace& workspace, MediaID id) : StandInMedia(workspace, id) {}

    Type type() const override { return Type::assembling; }

    bool fillJSON(ojson::Object& out, const FillJSONParams& params) const override;
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&& in) override;
};

class StaticDrawing final : public StandInMedia {
public:
    StaticDrawing(Workspace& workspace, MediaID id) : StandInMedia(workspace, id) {}

    Type type() const override { return Type::static_drawing; }

    // The row of static_drawing_images holding the picture.
    const Optional<i64>& imageId() const { return imageId_; }
    void setImageId(Optional<i64> id) { imageId_ = id; }

    bool fillJSON(ojson::Object& out, const FillJSONParams& params) const override;
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&& in) override;

private:
    Optional<i64> imageId_;
};

}  // namespace media
