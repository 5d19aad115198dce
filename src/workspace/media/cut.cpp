#include "workspace/media/cut.h"

#include "util/co/coro.h"
#include "util/json/json.h"
#include "util/log.h"
#include "workspace/media/file.h"

namespace media {

namespace {

float clampCutTime(float seconds) { return seconds < 0 ? 0.0f : seconds; }

}  // namespace

Cut::Cut(Workspace& workspace, MediaID id) : Media(workspace, id) {}

Cut::~Cut() = default;

const Media* Cut::rootMedia() const { return source_ ? static_cast<const Media*>(source_.get()) : this; }

File& Cut::ensureSource() {
    if (!source_) {
        source_ = std::make_shared<File>(workspace(), MediaID{0}, false);
        if (fileType_) source_->setFileType(*fileType_);
    }
    return *source_;
}

void Cut::setName(std::string_view name) {
    name_ = name;
    if (source_) source_->setName(name);
}

u64 Cut::fileSize() const {
    if (fileSize_ != 0) return fileSize_;
    return source_ ? source_->fileSize() : 0;
}

bool Cut::isAvailable() const { return source_ && source_->isAvailable(); }

void Cut::setCloudConnected(bool connected) {
    Media::setCloudConnected(connected);
    ensureSource().setCloudConnected(connected);
}

void Cut::connectCloud(const MediaUuid& uuid) {
    setUuid(MediaUuid(Uuid::random()));
    setCloudUuid(uuid);
}

void Cut::setCloudUuid(const MediaUuid& uuid) {
    setCloudConnected(true);
    cloudUuid_.emplace(uuid);
    source_->setUuid(uuid);
}

Optional<MediaUuid> Cut::cloudUuid() const {
    if (!source_) return {};
    return cloudUuid_ ? *cloudUuid_ : uuid();
}

void Cut::setCutBegin(float seconds) { cutBegin_ = clampCutTime(seconds); }

void Cut::setCutEnd(float seconds) { cutEnd_ = clampCutTime(seconds); }

bool Cut::setSource(const Shared<File>& file) {
    File& source = ensureSource();
    if (file->burnout()) setBurnout(file->burnout());
    fileSize_ = id().value != 0 ? file->fileSize() : 0;
    if (file->cloudConnected()) {
        setCloudUuid(file->cloudUuid().value_or(file->uuid()));
        return true;
    }
    if (!source.setPath(file->path())) return false;
    if (Optional<FileType> type = source.fileType()) fileType_ = type;
    return true;
}

bool Cut::fillJSON(ojson::Object& out, const FillJSONParams& params) const {
    const bool result = Media::fillJSON(out, params);
    out.setString("type", typeName(type()));
    if (source_) {
        source_->fillJSON(out.putObject("submedia"), params);
        out.setFloat("cut_begin", cutBegin_);
        out.setFloat("cut_end", cutEnd_);
    }
    if (cloudUuid_) out.setString("cloud_uuid", cloudUuid_->toString());
    if (fileType_) out.setString("file_type", fileTypeName(*fileType_));
    if (fileSize_ != 0) out.setInt64("file_size", static_cast<i64>(fileSize_));
    return result;
}

co::Task<Expected<EmptyType, ErrorData>> Cut::parseJSON(ojson::Object&& in) {
    parseBurnout(in);
    if (const ojson::Number* size = in.tryGetNumber("file_size")) {
        // A negative size is no size.
        const i64 bytes = size->toInt64();
        fileSize_ = bytes > 0 ? static_cast<u64>(bytes) : 0;
    }
    in.readNumber("frame_start", frameStart_);
    in.readNumber("frame_end", frameEnd_);
    ojson::Object* submedia = in.tryGetObject("submedia");
    if (!submedia) co_return makeError("");
    float seconds = 0;
    if (in.readNumber("cut_begin", seconds)) setCutBegin(seconds);
    if (in.readNumber("cut_end", seconds)) setCutEnd(seconds);
    File& source = ensureSource();
    if (const ojson::String* typeText = in.tryGetString("file_type")) {
        const FileType type = fileTypeFromName(typeText->payload());
        if (type != FileType::none) {
            fileType_ = type;
            source.setFileType(type);
        }
    }
    if (const ojson::String* cloud = in.tryGetString("cloud_uuid")) {
        setCloudConnected(true);
        Uuid parsed;
        Uuid::parse(cloud->payload(), parsed);
        setCloudUuid(MediaUuid(parsed));
    }
    // Keep the source alive across the suspension whatever happens to the cut's reference.
    Shared<File> held = source_;
    Expected<EmptyType, ErrorData> loaded = co_await held->parseJSON(std::move(*submedia));
    if (!loaded) co_return loaded;
    if (held->isDirty()) {
        if (Optional<FileType> type = held->fileType()) fileType_ = type;
        log::write(log::Debug, "marking Cut as modified, underlying media has been updated");
        markDirty();
    }
    co_return EmptyType{};
}

}  // namespace media

namespace workspace {

Shared<media::Cut> createCut(Workspace& workspace, const Shared<media::Media>& media, float begin, float end) {
    if (media->fileSize() == 0) {
        log::write(log::Warn, "Cannot create cut from missing file");
        return {};
    }
    auto cut = std::make_shared<media::Cut>(workspace, MediaID{0});
    float start = 0;
    switch (media->type()) {
        case media::Type::file: cut->setSource(std::static_pointer_cast<media::File>(media)); break;
        case media::Type::cut: {
            const auto& of = static_cast<const media::Cut&>(*media);
            if (Shared<media::File> file = of.submedia()) cut->setSource(file);
            start = of.cutBegin();
            break;
        }
        default:
            log::write(log::Debug, "Not implemented cutting of media type {}", static_cast<u32>(media->type()));
            return {};
    }
    cut->setCutBegin(start + begin);
    cut->setCutEnd(start + end);
    return cut;
}

}  // namespace workspace
