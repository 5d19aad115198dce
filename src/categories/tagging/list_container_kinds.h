#pragma once
// The ten kinds of side panel: six plain entity lists (tags, players, comments, tag groups,
// labels, teams), kits with their contents, coding boards with the opened board, the location
// editor and reports. Each kind answers its own type() and keeps its own view-state rules.

#include <memory>

#include "cards/entity_list/entity_list.h"
#include "categories/tagging/list_container.h"

class CodingBoardView;
namespace statistics {
class InputDataLive;
class ReportEditor;
}  // namespace statistics
namespace db {
struct CodingBoardData;
}

namespace categories::tagging {

class LocationListContainer;

// The kit's entries resolved to their rows, in entry order: deleted entries are left out and a
// kit that cannot be read has none.
std::vector<EntityId> kitContentIds(Workspace& workspace, i64 kit);

// The plain kinds share this list panel, parameterised by the kind.
class EntityListContainer : public ListContainer {
public:
    ~EntityListContainer() override;

    void build(gui::Widget& parent) override;
    void release() override;
    void saveState(ojson::Object& state) override;
    bool loadViewState(const ojson::Object& state) override;

    EntityList& entityList() { return entityList_; }

protected:
    EntityListContainer(ListContainerManager* host, exporter3::EntityKind kind) : ListContainer(host), kind_(kind) {}

private:
    void connect();

    exporter3::EntityKind kind_;
    EntityList entityList_;
};

template <ListContainerType Kind, exporter3::EntityKind Entity>
class PlainListContainer final : public EntityListContainer {
public:
    explicit PlainListContainer(ListContainerManager* host) : EntityListContainer(host, Entity) {}
    ListContainerType type() const override { return Kind; }
};

using TagsListContainer = PlainListContainer<ListContainerType::tags, exporter3::EntityKind::Tag>;
using PlayersListContainer = PlainListContainer<ListContainerType::players, exporter3::EntityKind::Player>;
using CommentsListContainer = PlainListContainer<ListContainerType::comments, exporter3::EntityKind::Comment>;
using TagGroupsListContainer = PlainListContainer<ListContainerType::tagGroups, exporter3::EntityKind::TagGroup>;
using LabelsListContainer = PlainListContainer<ListContainerType::labels, exporter3::EntityKind::Label>;
using TeamsListContainer = PlainListContainer<ListContainerType::teams, exporter3::EntityKind::Team>;

class KitsListContainer final : public ListContainer {
public:
    explicit KitsListContainer(ListContainerManager* host) : ListContainer(host) {}
    ~KitsListContainer() override;

    void build(gui::Widget& parent) override;
    ListContainerType type() const override { return ListContainerType::kits; }
    void release() override;
    void saveState(ojson::Object&) override {}

    // Replaces the kits list by the kit's contents; run from a posted job, never inside the
    // list's own signal.
    void showKitContents(gui::Widget& parent, i64 kit);

    EntityList& kitList() { return kitList_; }
    EntityList& contentList() { return contentList_; }

private:
    EntityList kitList_;
    EntityList contentList_;
};

class CodingBoardsListContainer final : public ListContainer {
public:
    explicit CodingBoardsListContainer(ListContainerManager* host);
    ~CodingBoardsListContainer() override;

    void build(gui::Widget& parent) override;
    ListContainerType type() const override { return ListContainerType::codingBoards; }
    void release() override;
    void saveState(ojson::Object& state) override;
    bool loadState(const ojson::Object& state) override;
    bool loadViewState(const ojson::Object& state) override;

    // Loads and shows one board, or the not-found text (the id and zoom stay as they were).
    void showBoard(gui::Widget& parent, i64 board);

    EntityList& entityList() { return entityList_; }
    CodingBoardView* boardView() const { return boardView_.get(); }
    const Optional<i64>& boardId() const { return boardId_; }
    float zoom() const { return zoom_; }

private:
    void chooseBoard(const EntityId& id, const Weak<gui::Widget>& content);
    void openChosenBoard(i64 board, const Weak<gui::Widget>& content);
    void endButtonTag(const Uuid& tag);

    EntityList entityList_;
    uniqptr<CodingBoardView> boardView_;
    Optional<i64> boardId_;
    float zoom_ = 1.0f;
};

// The location editor on the tagging's pitch (location_list_container.h) as a side panel.
class LocationPanelContainer final : public ListContainer {
public:
    explicit LocationPanelContainer(ListContainerManager* host);
    ~LocationPanelContainer() override;

    void build(gui::Widget& parent) override;
    ListContainerType type() const override { return ListContainerType::location; }
    void release() override;
    void saveState(ojson::Object&) override {}

    LocationListContainer* panel() const { return panel_.get(); }

private:
    uniqptr<LocationListContainer> panel_;
};

// A statistics report beside the video: the workspace's reports as a list until one is chosen,
// then that report in an embedded editor that reads the tagging being edited and rebuilds its page
// after every applied change. A state naming a report opens it again at build.
class ReportsListContainer final : public ListContainer {
public:
    explicit ReportsListContainer(ListContainerManager* host);
    ~ReportsListContainer() override;

    void build(gui::Widget& parent) override;
    ListContainerType type() const override { return ListContainerType::reports; }
    void release() override;
    void saveState(ojson::Object& state) override;
    bool loadState(const ojson::Object& state) override;
    bool loadViewState(const ojson::Object& state) override;

    // Opens the report in the parent; a report that cannot be loaded shows an error box and
    // leaves the panel as it was. True when the report is shown.
    bool openReport(gui::Widget& parent, i64 report);

    const Optional<i64>& reportId() const { return reportId_; }
    EntityList& entityList() { return entityList_; }
    ::statistics::ReportEditor* reportEditor() const { return reportEditor_.get(); }
    ::statistics::InputDataLive* liveInput() const { return liveInput_; }

private:
    void connectList(gui::Widget& parent);

    Optional<i64> reportId_;
    EntityList entityList_;
    uniqptr<::statistics::ReportEditor> reportEditor_;
    // Owned by the report.
    ::statistics::InputDataLive* liveInput_ = nullptr;
};

}  // namespace categories::tagging
