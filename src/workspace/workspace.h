#pragma once
// Workspace: one open workspace, a directory holding `workspace.db` beside its media files,
// together with everything the program keeps in memory while it is open. Every workspace
// operation takes a Workspace&; the object and everything it owns are used on the thread that
// made it (the main thread). Worker threads reach it only through its event queue.
//
//   Shared<Workspace> ws = workspace::makeWorkspace(&host, "/data/match");
//   InitDatabaseResult r = co_await workspace::init(*ws, {.periodicBackup = true});
//   ... every update: ws->tick();
//   co_await workspace::cleanup(*ws, scope);   // then drop the last reference
//
// The database connection, the SQLite headers and the heavy members stay in the .cpp files.

#include <chrono>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "util/co/event_queue.h"
#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/signal.h"
#include "util/thread.h"
#include "util/thread_info.h"
#include "util/types.h"
#include "visual/pitch/pitch_store.h"
#include "workspace/avatar_cache.h"
#include "workspace/entity_ids.h"
#include "workspace/init_types.h"
#include "workspace/object_states.h"
#include "workspace/workspace_tagging_state.h"
#include "program/processing/workspace_task_queues.h"

namespace ojson {
class Object;
}
namespace SQLite {
class Database;
}
namespace co {
class TaskRunner;
}
namespace media {
class Media;
class Directory;
}  // namespace media
namespace clip {
class Clip;
}
namespace cloud {
class ServerConnection;
}
namespace zemlink {
namespace server {
class Server;
}
namespace client {
class Client;
}
class DashboardWindow;
}  // namespace zemlink
class StreamingVideo;
struct ActionsState;

namespace workspace {
class Host;
class AnalysisCache;
class BackgroundJobs;
class HybridDrawingQueueSlot;
class SoftAssertions;
class StatementCache;
class WorkspaceLock;
struct MigrationStep;

enum class CreateTableMode : u8 { TablesOnly = 0, TablesAndIndexes = 1 };

// An operation that keeps itself alive through the workspace until it reports completion.
class KeptOperation {
public:
    virtual ~KeptOperation() = default;
    // Stores the callback the operation calls once when it completes.
    virtual void setCompletionCallback(Func<void()> callback) = 0;
};
}  // namespace workspace

// A media object in memory, with the number of consecutive slow ticks in which nothing but the
// list held it.
struct LoadedMedia {
    Shared<media::Media> media;
    u32 idlePasses = 0;
};

// A tagging document in memory, with its idle count (see LoadedMedia).
struct OpenTagging {
    Shared<db::TaggingData> tagging;
    u32 idlePasses = 0;
};

// The pitches table is reached by the pitch library through visual::PitchStore (pitches.cpp).
class Workspace : public visual::PitchStore {
public:
    using Clock = Func<std::chrono::system_clock::time_point() const>;

    // Builds an unopened workspace for the directory (kept exactly as given). See makeWorkspace.
    Workspace(workspace::Host* host, std::string_view path);
    Workspace(const Workspace&) = delete;

    // visual::PitchStore, on the workspace's thread: the pitches rows by name and one row's
    // document; a row that cannot be read counts as missing (logged).
    std::vector<visual::PitchStoreRow> pitchRows() override;
    bool pitchDocument(i64 id, std::string& bytes) override;
    Workspace& operator=(const Workspace&) = delete;
    // Queues a save of every loaded media, serves the event queue and the task runner until the
    // worker threads have ended, writes the directory tree and the loaded taggings back and
    // closes the database. Raises nothing.
    ~Workspace();

    // ---- accessors (none touches the database) ----

    workspace::Host& host() const { return *host_; }
    SharedEventQueue eventQueue() const { return eventQueue_; }
    const Shared<co::TaskRunner>& taskRunner() const { return taskRunner_; }
    WatcherMaster& watcherMaster() { return watchers_; }
    const char* path() const { return path_.c_str(); }
    // The file's path relative to the workspace directory, both made canonical as far as they exist.
    std::string relativePath(std::string_view file) const;
    // The text after the last "/": empty when the path ends with one, the whole path without one.
    std::string_view name() const;
    ThreadGroup& threads() { return threads_; }
    cloud::ServerConnection& cloudConnection() { return *cloudConnection_; }
    workspace::AnalysisCache& analysisCache() { return *analysisCache_; }
    workspace::SoftAssertions& softAssertions() { return *softAssertions_; }

    // Raises a verification failure when called off the thread that made the workspace.
    void assertThread() const;
    bool isOwnerThread() const { return currentThreadId() == ownerThread_; }

    // The wall clock of the workspace (backup names, trash times). Tests replace it.
    std::chrono::system_clock::time_point now() const;
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // ---- database file ----

    // Opens or creates "{path}/workspace.db" and takes the workspace's lock. Raises when the
    // file cannot be opened or another program holds the workspace.
    void openDatabase();
    bool hasDatabase() const { return database_ != nullptr; }
    // The open connection; raises when there is none.
    SQLite::Database& database() const;
    // The connection's kept statements (workspace/statement_cache.h); raises when there is no connection.
    workspace::StatementCache& statements() const;
    // Set when `workspace.db` did not exist (or held nothing) before it was opened.
    bool isCreated() const { return created_; }
    i32 versionAtOpen() const { return versionAtOpen_; }

    // Copies the database to a new backup file; false when no backup file was made.
    bool backupDatabase();
    // Prunes the backups in `directory` to five and makes a new one when the newest is older
    // than 30 minutes (or there is none).
    void periodicBackup(std::string_view directory);

    // PRAGMA user_version, cached after the first read.
    i32 userVersion();
    void setUserVersion(i32 version);
    // "COMMIT" and "ROLLBACK" straight on the connection.
    void commit();
    void rollback();
    // PRAGMA synchronous FULL (true) or OFF (false).
    void setSynchronous(bool full);

    // ---- opening ----

    // Opens the database and takes it through the version gate, the backups and the update.
    co::Task<workspace::InitDatabaseResult> init(workspace::InitSettings settings);
    // The version gate, the update chain, the schema, the directory tree, the check and the
    // trash purge.
    co::Task<workspace::InitDatabaseResult> initDatabase();
    // Connects the task lists, the stored cloud analyses, the analysis cache and the media log.
    co::Task<void> initServices();
    // Creates every missing table (and index, by mode) of the current schema.
    co::Task<void> createTables(workspace::CreateTableMode mode);
    // Repairs orphaned media, untitled taggings, lost file types and unused shortcuts.
    co::Task<void> checkDatabase();
    co::Task<unsigned int> checkDatabaseOrphanedMedias();
    // The update steps of older schemas, one per target version; each runs inside the chain's
    // transaction and never suspends.
    co::Task<void> migrateToVersion13();
    co::Task<void> migrateToVersion19();
    co::Task<void> migrateToVersion20();
    co::Task<void> migrateToVersion21();
    co::Task<void> migrateToVersion24();
    co::Task<void> migrateToVersion25();
    co::Task<void> migrateToVersion27();
    co::Task<void> migrateToVersion28();
    co::Task<void> migrateToVersion29();
    co::Task<void> migrateToVersion30();
    co::Task<void> migrateToVersion31();
    co::Task<void> migrateToVersion32();
    co::Task<void> migrateToVersion34();
    co::Task<void> migrateToVersion36();
    co::Task<void> migrateToVersion37();
    co::Task<void> migrateToVersion38();
    co::Task<void> migrateToVersion39();
    co::Task<void> migrateToVersion40();
    co::Task<void> migrateToVersion41();
    co::Task<void> migrateToVersion42();
    // Replaces the update steps of older schemas (tests register their own).
    void overrideMigrationSteps(std::vector<workspace::MigrationStep> steps);

    // ---- directory tree ----

    const Shared<media::Directory>& rootDirectory() const { return rootDirectory_; }
    void setRootDirectory(Shared<media::Directory> root) { rootDirectory_ = std::move(root); }
    // The directory last shown, or the root when it is gone or none was set.
    Shared<media::Directory> currentDirectory() const;
    void setCurrentDirectory(const Shared<media::Directory>& directory) { currentDirectory_ = directory; }
    void markDirectoryTreeDirty() { directoryTreeDirty_ = true; }
    bool isDirectoryTreeDirty() const { return directoryTreeDirty_; }
    void clearDirectoryTreeDirty() { directoryTreeDirty_ = false; }
    // The largest directory id of the tree plus one.
    i64 nextDirectoryId() const;
    // The directory with that id anywhere in the tree (0 is the root), or empty.
    Shared<media::Directory> findDirectory(i64 id) const;
    // The first direct child of the root with the trash flag, or null; creates nothing.
    media::Directory* findTrashDirectory();
    // The trash directory, created under the root (and the tree saved) when missing.
    Shared<media::Directory> trashDirectory();

    // ---- loaded objects ----

    std::vector<LoadedMedia>& loadedMedias() { return loadedMedias_; }
    std::vector<OpenTagging>& openTaggings() { return openTaggings_; }
    WorkspaceTaggingState& taggingState() { return taggingState_; }
    // The actions category's chips, label grid and page between its visits: null until the
    // category first leaves, which makes it (its type lives with the category).
    Shared<ActionsState>& actionsState() { return actionsState_; }
    std::vector<Shared<StreamingVideo>>& streamingVideos() { return streamingVideos_; }
    // The avatar texture caches of players and of teams, kept until the workspace goes.
    std::vector<AvatarTextureCacheEntry>& playerAvatarCache() { return playerAvatarCache_; }
    std::vector<AvatarTextureCacheEntry>& teamAvatarCache() { return teamAvatarCache_; }

    // ---- change signals ----

    Signal<Shared<media::Media>> mediaAdded;
    Signal<Shared<workspace::processing::ProcessingTask>> encodingEvents;
    Signal<CodingBoardID, EntityChange> codingBoardsChanged;
    Signal<CommentID, EntityChange> commentsChanged;
    Signal<LabelID, EntityChange> labelsChanged;
    Signal<PlayerID, EntityChange> playersChanged;
    Signal<ReportID, EntityChange> reportsChanged;
    Signal<TaggingID, EntityChange> taggingsChanged;
    Signal<TagGroupID, EntityChange> tagGroupsChanged;
    Signal<TagID, EntityChange> tagsChanged;
    Signal<ShortcutID, EntityChange> shortcutsChanged;
    Signal<MatchID, EntityChange> matchesChanged;
    Signal<TeamID, EntityChange> teamsChanged;

    Signal<Shared<media::Media>>& mediaAddedSignal() { return mediaAdded; }
    Signal<Shared<workspace::processing::ProcessingTask>>& encodingEventsSignal() { return encodingEvents; }
    // Emits the change on the signal of the id's kind (kit and tag group both on tagGroupsChanged).
    void emitEntityChange(EntityChange change, const EntityId& id);

    // Every entity change goes out through here. While a transaction or a savepoint is open the
    // change waits for its outcome: it is emitted when the outermost one commits and dropped
    // when a rollback undoes the rows it was about, so listeners never hear of rows that a failed
    // import or save took back.
    template <class Id>
    void notifyEntityChange(Signal<Id, EntityChange>& signal, std::type_identity_t<Id> id, EntityChange change) {
        if (entitySignalHoldDepth_ == 0) {
            signal.emit(id, change);
            return;
        }
        heldEntitySignals_.push_back([&signal, id, change] { signal.emit(id, change); });
    }
    // Called by transactions and savepoints: the start of a hold answers a mark; its end emits
    // what waits once no hold is left (keep) or drops what came after the mark (rollback).
    std::size_t beginEntitySignalHold();
    void endEntitySignalHold(std::size_t mark, bool keep);

    // ---- processing tasks ----

    // The four queues, created in the order encoding, uploading, streaming, analysing.
    workspace::processing::WorkspaceTaskQueues& taskQueues() { return taskQueues_; }
    const workspace::processing::WorkspaceTaskQueues& taskQueues() const { return taskQueues_; }

    // Named presets of the editors (object_states). Save replaces the preset of the same triple
    // in place; load is false (the object untouched) for a missing, empty or undecodable preset.
    // Database errors propagate as SQLite::Exception.
    void objectStateSave(workspace::ObjectStateType type, std::string_view objectType, std::string_view name,
                         const ojson::Object& state);
    bool objectStateLoad(workspace::ObjectStateType type, std::string_view objectType, std::string_view name,
                         ojson::Object& state);
    void objectStateRemove(workspace::ObjectStateType type, std::string_view objectType, std::string_view name);
    std::vector<std::string> objectStateNames(workspace::ObjectStateType type, std::string_view objectType);
    // Every preset of a known type, by type number, then object type, then name (byte-wise).
    std::vector<workspace::ObjectStateEntry> objectStateListAll();

    void processingTaskAdd(Shared<workspace::processing::ProcessingTask> task);
    // Cancels and removes the encoding entries holding the task; others are ignored.
    void processingTaskRemove(const workspace::processing::ProcessingTask* task);
    std::size_t processingTaskCount() const;
    Weak<workspace::processing::ProcessingTask> processingTaskAt(std::size_t index) const;
    // Moves the task to the front of the encoding queue, so that it runs next.
    void processingTaskMoveToFront(const workspace::processing::ProcessingTask* task);
    // True when an encoding task works on the media (the other queues are not asked).
    bool isMediaInProcessing(MediaID id) const;

    // A running hybrid drawing queue with queued items, a live stream or any processing task.
    bool hasRunningWork() const;
    // The slot of the hybrid drawing queue, made on first request (not started).
    workspace::HybridDrawingQueueSlot& hybridDrawingQueue();
    // Jobs on the global worker pool that use the host; closing waits for the running ones.
    const Shared<workspace::BackgroundJobs>& backgroundJobs() const { return backgroundJobs_; }

    // Keeps the operation alive until it reports completion.
    void keepUntilDone(Shared<workspace::KeptOperation> operation);
    std::size_t keptOperationCount() const { return keptOperations_.size(); }
    // Registers a clip made from this workspace (expired entries are dropped first).
    void registerClip(const Shared<clip::Clip>& clip);
    // Entries of the registered-clip list, expired ones included (they go at the next registration).
    std::size_t clipEntryCount() const { return clips_.size(); }
    // Stops every live registered clip and forgets them all.
    void stopAllClips();

    // ---- periodic upkeep ----

    // Once per program update: streams every tick; every 30th tick clips, finished tasks and the
    // release of idle media and taggings; then the task runner and the event queue.
    void tick();
    u32 tickCount() const { return frameCounter_; }

    // ---- LAN sharing ----

    Shared<zemlink::server::Server>& zemlinkServer() { return zemlinkServer_; }
    std::vector<Shared<zemlink::client::Client>>& zemlinkClients() { return zemlinkClients_; }
    // Removes every entry holding this connection.
    void removeZemlinkClient(const Shared<zemlink::client::Client>& client);
    // Opens the dashboard window, replacing an open one.
    void openZemlinkDashboard();
    void closeZemlinkDashboard();
    bool hasZemlinkDashboard() const { return zemlinkDashboard_ != nullptr; }

private:
    int entitySignalHoldDepth_ = 0;
    std::vector<Func<void()>> heldEntitySignals_;

    co::Task<void> runMigrationChain(i32 version);
    void shutDown();
    // Runs the event-queue callbacks queued at this moment (dropping those whose watcher is gone).
    void runQueuedCallbacks();

    workspace::Host* host_;
    SharedEventQueue eventQueue_;
    Shared<co::TaskRunner> taskRunner_;
    WatcherMaster watchers_;
    std::string path_;
    i32 versionAtOpen_ = 0;
    Optional<i32> cachedUserVersion_;
    // Released after the connection has closed (members go in reverse order).
    uniqptr<workspace::WorkspaceLock> lock_;
    uniqptr<SQLite::Database> database_;
    // Goes before the connection.
    uniqptr<workspace::StatementCache> statements_;
    u32 frameCounter_ = 0;
    bool created_ = false;
    bool directoryTreeDirty_ = false;
    Weak<media::Directory> currentDirectory_;
    Shared<media::Directory> rootDirectory_;
    Weak<media::Directory> trashCache_;
    bool trashFound_ = false;
    uniqptr<zemlink::DashboardWindow> zemlinkDashboard_;
    std::vector<LoadedMedia> loadedMedias_;
    std::vector<OpenTagging> openTaggings_;
    WorkspaceTaggingState taggingState_;
    Shared<ActionsState> actionsState_;
    workspace::processing::WorkspaceTaskQueues taskQueues_;
    std::vector<Shared<StreamingVideo>> streamingVideos_;
    std::vector<AvatarTextureCacheEntry> playerAvatarCache_;
    std::vector<AvatarTextureCacheEntry> teamAvatarCache_;
    std::vector<Shared<workspace::KeptOperation>> keptOperations_;
    std::vector<Weak<clip::Clip>> clips_;
    ThreadId ownerThread_ = 0;
    uniqptr<cloud::ServerConnection> cloudConnection_;
    Shared<zemlink::server::Server> zemlinkServer_;
    std::vector<Shared<zemlink::client::Client>> zemlinkClients_;
    uniqptr<workspace::AnalysisCache> analysisCache_;
    ThreadGroup threads_;
    uniqptr<workspace::HybridDrawingQueueSlot> hybridDrawingQueue_;
    Shared<workspace::BackgroundJobs> backgroundJobs_;
    uniqptr<workspace::SoftAssertions> softAssertions_;
    uniqptr<std::vector<workspace::MigrationStep>> migrationSteps_;
    Clock clock_;
};

namespace workspace {

// Makes an unopened workspace for the directory; the caller awaits workspace::init next.
Shared<Workspace> makeWorkspace(Host* host, std::string_view path);

}  // namespace workspace
