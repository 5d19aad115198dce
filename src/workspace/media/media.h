#pragma once
// Stand-in for the media model's base class until the media model lands: the identity, name,
// flags, directory, dependencies and JSON hooks that the workspace's load, save, create, remove
// and duplicate paths use. The kinds are in media_kinds.h.

#include <string>
#include <string_view>
#include <vector>

#include "util/co/task.h"
#include "util/expected.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/media/media_type.h"

class Workspace;

namespace ojson {
class Object;
}

namespace media {

class Directory;

// Options handed unchanged to a kind's fillJSON.
struct FillJSONParams {
    // Set by the duplicate import: leave out derived state that belongs to one media only.
    bool duplicate = false;
};

// The burn-out settings of a media, kept as their JSON document text.
struct BurnoutSettings {
    std::string json;
};

class Media : public std::enable_shared_from_this<Media> {
public:
    Media(Workspace& workspace, MediaID id);
    Media(const Media&) = delete;
    Media& operator=(const Media&) = delete;
    virtual ~Media();

    MediaID id() const { return id_; }
    virtual Type type() const = 0;

    const MediaUuid& uuid() const { return uuid_; }
    void setUuid(const MediaUuid& uuid) { uuid_ = uuid; }
    // Takes an identity known to the cloud service: the uuid, and the cloud-connected flag.
    virtual void setCloudUuid(const MediaUuid& uuid);

    virtual std::string name() const { return name_; }
    virtual void setName(std::string_view name) { name_ = name; }

    virtual void setCloudConnected(bool connected) { cloudConnected_ = connected; }
    bool cloudConnected() const { return cloudConnected_; }

    // The changed mark: set by every change, never cleared.
    void markDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }

    // The directory holding the media, empty when it is gone.
    Shared<Directory> directory() const { return directory_.lock(); }
    void setDirectory(const Shared<Directory>& directory) { directory_ = directory; }

    // The size the media reports; 0 when it has none.
    virtual u64 fileSize() const { return 0; }

    std::size_t dependencyCount() const { return dependencies_.size(); }
    MediaID dependencyAt(std::size_t index) const { return dependencies_.at(index); }
    const std::vector<MediaID>& dependencies() const { return dependencies_; }
    // Appends the id unless it is listed already.
    void addDependency(MediaID id);

    const Optional<BurnoutSettings>& burnout() const { return burnout_; }
    void setBurnout(Optional<BurnoutSettings> burnout) { burnout_ = std::move(burnout); }

    // Copies the dependency list, directory and cloud flag of `other` and marks this media changed.
    void copyBaseFrom(const Media& other);

    // Writes the kind's JSON keys (with "type"); false on failure.
    virtual bool fillJSON(ojson::Object& out, const FillJSONParams& params) const;
    // Reads the kind's keys; the error carries a user-readable text.
    virtual co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object& in);

    Workspace& workspace() const { return workspace_; }

protected:
    // The keys every kind shares ("burnout").
    void fillBaseJSON(ojson::Object& out) const;
    void parseBaseJSON(const ojson::Object& in);

private:
    Workspace& workspace_;
    MediaID id_;
    MediaUuid uuid_;
    std::string name_;
    bool cloudConnected_ = false;
    bool dirty_ = false;
    Weak<Directory> directory_;
    std::vector<MediaID> dependencies_;
    Optional<BurnoutSettings> burnout_;
};

}  // namespace media
