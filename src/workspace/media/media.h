#pragma once
// media::Media: the base of every item of a workspace's media list. Each media is one row of the
// media table; its kind's state is a JSON object kept in the row's data column. The kinds are
// file.h, cut.h, dynamic_drawing.h, player_layout.h, assembling.h and static_drawing.h.

#include <string>
#include <string_view>
#include <vector>

#include "util/co/task.h"
#include "util/expected.h"
#include "util/optional.h"
#include "util/signal.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/media/media_type.h"
#include "workspace/media/burnout_text_data.h"

class Workspace;

namespace ojson {
class Object;
}

namespace media {

class Directory;

// Options handed unchanged to a kind's fillJSON.
struct FillJSONParams {
    // The media is being saved as a new copy of another: kinds with resource rows of their own
    // give the copy new rows.
    bool asCopy = false;
};

class Media : public std::enable_shared_from_this<Media> {
public:
    Media(const Media&) = delete;
    Media& operator=(const Media&) = delete;
    virtual ~Media();

    virtual Type type() const = 0;
    // Writes "burnout" when set; each kind then adds its own keys. False on failure.
    virtual bool fillJSON(ojson::Object& out, const FillJSONParams& params) const;
    // Reads the kind's keys; the error carries a user-readable text (empty for a missing key).
    virtual co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&& in) = 0;
    virtual std::string name() const = 0;
    virtual void setName(std::string_view name) = 0;
    // Size in bytes; 0 when undetermined.
    virtual u64 fileSize() const { return 0; }
    virtual bool isAvailable() const = 0;
    virtual void setCloudConnected(bool connected) { cloudConnected_ = connected; }
    // Takes an identity known to the cloud service: the uuid, and the cloud-connected flag.
    virtual void connectCloud(const MediaUuid& uuid);
    virtual Optional<MediaUuid> cloudUuid() const { return uuid_; }

    MediaID id() const { return id_; }
    const MediaUuid& uuid() const { return uuid_; }
    // Does not mark the media dirty.
    void setUuid(const MediaUuid& uuid) { uuid_ = uuid; }

    // The changed mark: set by every change, never cleared (every later save writes it again).
    void markDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }
    bool cloudConnected() const { return cloudConnected_; }

    // The tree, not the media, owns the node.
    const Weak<Directory>& directory() const { return directory_; }
    void setDirectory(const Shared<Directory>& directory) { directory_ = directory; }

    std::size_t dependCount() const { return depends_.size(); }
    MediaID dependAt(std::size_t index) const { return depends_.at(index); }
    const std::vector<MediaID>& depends() const { return depends_; }
    // Appends the id unless it is listed already.
    void addDepend(MediaID id);
    // Removes the first entry equal to the id, if any.
    void removeDepend(MediaID id);

    const Optional<BurnoutTextData>& burnout() const { return burnout_; }
    void setBurnout(Optional<BurnoutTextData> burnout) { burnout_ = std::move(burnout); }
    // Settings from the workspace's "default" preset with the given text; does not mark dirty.
    void setBurnoutText(std::string_view text);
    // A media made from another (a cut of a file) that has no burned-in text of its own takes a
    // copy of its root's, when the root has one.
    void inheritBurnoutText();
    // The media this one is made from; the media itself when it stands alone.
    virtual const Media* rootMedia() const { return this; }

    // Takes the depends list, directory and cloud flag of `other` and marks this media dirty; id,
    // uuid, name and burn-out settings stay (a duplicate keeps its own identity).
    void copyBaseFrom(const Media& other);

    Workspace& workspace() const { return workspace_; }

    // Emitted by kinds that others watch (the dynamic drawing) when they are destroyed.
    Signal<> onDestroy;

protected:
    Media(Workspace& workspace, MediaID id);
    // Reads the optional "burnout" object; every kind's parseJSON calls it first.
    void parseBurnout(const ojson::Object& in);

private:
    Workspace& workspace_;
    MediaID id_;
    MediaUuid uuid_;
    bool cloudConnected_ = false;
    bool dirty_ = false;
    Weak<Directory> directory_;
    std::vector<MediaID> depends_;
    Optional<BurnoutTextData> burnout_;
};

}  // namespace media
