#pragma once
// media::Cut: a time range of a file. The cut owns a private file media (its source, with no row of
// its own) whose JSON it keeps under "submedia"; name, availability and cloud identity forward to
// it.

#include <string>
#include <string_view>

#include "workspace/media/media.h"

class Workspace;

namespace media {

class File;

class Cut final : public Media {
public:
    Cut(Workspace& workspace, MediaID id);
    ~Cut() override;

    Type type() const override { return Type::cut; }
    bool fillJSON(ojson::Object& out, const FillJSONParams& params) const override;
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&& in) override;
    std::string name() const override { return name_; }
    void setName(std::string_view name) override;
    // The cached size when not 0, else the source's.
    u64 fileSize() const override;
    bool isAvailable() const override;
    // Also on the source, which is made when there is none.
    void setCloudConnected(bool connected) override;
    // The cut takes a fresh uuid of its own; `uuid` names the source on the cloud service.
    void connectCloud(const MediaUuid& uuid) override;
    // Empty without a source; else the stored cloud uuid, or the cut's own uuid.
    Optional<MediaUuid> cloudUuid() const override;

    Shared<File> submedia() const { return source_; }
    const Media* rootMedia() const override;
    float cutBegin() const { return cutBegin_; }
    float cutEnd() const { return cutEnd_; }
    // A negative value is stored as 0. Neither marks the cut dirty.
    void setCutBegin(float seconds);
    void setCutEnd(float seconds);
    // Makes the cut play the file: takes over its path (or its cloud identity), burn-out settings
    // and file type; the cut keeps its own source object. False when the source refuses the path.
    bool setSource(const Shared<File>& file);
    // As connectCloud without a new uuid for the cut.
    void setCloudUuid(const MediaUuid& uuid);

    const Optional<FileType>& fileType() const { return fileType_; }
    // Read from older records; never written back.
    i32 frameStart() const { return frameStart_; }
    i32 frameEnd() const { return frameEnd_; }

private:
    File& ensureSource();

    Shared<File> source_;
    Optional<FileType> fileType_;
    u64 fileSize_ = 0;
    float cutBegin_ = 0;
    float cutEnd_ = 0;
    std::string name_;
    i32 frameStart_ = 0;
    i32 frameEnd_ = 0;
    Optional<MediaUuid> cloudUuid_;
};

}  // namespace media

namespace workspace {

// A new, unsaved cut (media id 0) over [begin, end] seconds of `media`'s clock: a file, or the file
// of a cut. Empty for a media without a size and for kinds that cannot be cut.
Shared<media::Cut> createCut(Workspace& workspace, const Shared<media::Media>& media, float begin, float end);

}  // namespace workspace
