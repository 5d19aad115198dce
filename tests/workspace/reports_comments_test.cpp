// Reports and comments: saves and removals with their signals, stored dates of every form, the
// reports of a match and comments found by their exact text.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "workspace/comments.h"
#include "workspace/reports.h"
#include "workspace_test_support.h"

namespace reports_comments_test {

class ReportsAndComments : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = openWorkspace();
        ws->reportsChanged.subscribe(scope, [this](const ReportID& id, const EntityChange& change) {
            events.emplace_back(id.value, change);
        });
        ws->commentsChanged.subscribe(scope, [this](const CommentID& id, const EntityChange& change) {
            events.emplace_back(id.value, change);
        });
    }

    ReportID insertReport(const std::string& data, const char* date = "2024-05-01") {
        SQLite::Statement insert(ws->database(), "INSERT INTO reports (uuid, name, data, creation_date) VALUES (randomblob(16), 'r', ?, ?)");
        insert.bind(1, data);
        insert.bind(2, date);
        insert.exec();
        return ReportID{static_cast<long>(ws->database().getLastInsertRowid())};
    }

    Shared<Workspace> ws;
    WatcherMaster scope;
    std::vector<std::pair<long, EntityChange>> events;
};

TEST_F(ReportsAndComments, ANewReportGetsTheEmptyDocumentTodayAndAFreshUuid) {
    db::ReportData report;
    report.name = "Season";
    const Uuid carried = Uuid::random();
    report.uuid = carried;
    workspace::reportSave(*ws, report);
    ASSERT_TRUE(report.id);
    EXPECT_NE(report.uuid, carried) << "a new report always gets a fresh uuid";
    EXPECT_EQ(report.data, "{\"matches_ids\":[],\"objects\":[],\"type\":\"report\",\"version\":3}");
    EXPECT_EQ(report.creationDate, Date::today());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(report.id->value, EntityChange::created));

    Expected<db::ReportData, db::LookupError> read = workspace::reportGet(*ws, *report.id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->uuid, report.uuid);
    EXPECT_EQ(read->name, "Season");
    EXPECT_EQ(read->data, report.data);
    EXPECT_EQ(read->creationDate, report.creationDate);
    EXPECT_TRUE(workspace::reportGetByUuid(*ws, report.uuid));
    EXPECT_EQ(*workspace::reportIdFromUuid(*ws, report.uuid), *report.id);

    const Uuid kept = report.uuid;
    workspace::reportSave(*ws, report);
    EXPECT_EQ(report.uuid, kept);
    EXPECT_EQ(events.back(), std::make_pair(report.id->value, EntityChange::changed));

    db::ReportData withData;
    withData.data = "{}";
    workspace::reportSave(*ws, withData);
    EXPECT_EQ(withData.creationDate, (Date{1970, 1, 1})) << "a report with data keeps its own date";
    EXPECT_EQ(withData.data, "{}");
}

TEST_F(ReportsAndComments, StoredCreationDatesOfEveryForm) {
    const std::pair<const char*, Date> cases[] = {
        {"2024-05-01", {2024, 5, 1}},
        {"01.05.2024", {2024, 5, 1}},
        {"2024.05.01", {2024, 5, 1}},
        {"yesterday", {1970, 1, 1}},
        {"", {1970, 1, 1}},
    };
    for (const auto& [text, date] : cases) {
        const ReportID id = insertReport("{}", text);
        EXPECT_EQ(workspace::reportGet(*ws, id)->creationDate, date) << text;
    }
}

TEST_F(ReportsAndComments, LookupsOfMissingAndDamagedRows) {
    EXPECT_EQ(workspace::reportGet(*ws, ReportID{42}).error(), db::LookupError::NotFound);
    EXPECT_FALSE(workspace::reportExistsByUuid(*ws, Uuid{}));
    EXPECT_EQ(workspace::reportIdFromUuid(*ws, Uuid{}).error(), db::LookupError::NotFound);

    const ReportID shortUuid = insertReport("{}");
    ws->database().exec("UPDATE reports SET uuid = x'0102' WHERE id = " + std::to_string(shortUuid.value));
    Expected<db::ReportData, db::LookupError> read = workspace::reportGet(*ws, shortUuid);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->uuid.isNull());
    EXPECT_TRUE(workspace::reportExists(*ws, shortUuid));
}

TEST_F(ReportsAndComments, ReportsOfAMatchAreFoundByTheirMatchIds) {
    const ReportID listed = insertReport("{\"matches_ids\":[3,7]}");
    insertReport("{\"matches_ids\":[\"7\"]}");
    insertReport("{\"matches_ids\":7}");
    insertReport("not json");
    insertReport("[7]");
    insertReport("");
    const ReportID twice = insertReport("{\"matches_ids\":[7,7.0],\"objects\":[]}");

    EXPECT_EQ(workspace::reportListIdsForMatch(*ws, MatchID{7}), (std::vector<ReportID>{listed, twice}));
    EXPECT_EQ(workspace::reportListIdsForMatch(*ws, MatchID{3}), std::vector<ReportID>{listed});
    EXPECT_TRUE(workspace::reportListIdsForMatch(*ws, MatchID{5}).empty());
}

TEST_F(ReportsAndComments, RemovalIsAnnouncedBeforeTheRowGoes) {
    const ReportID report = insertReport("{}");
    bool seenRow = false;
    WatcherMaster inner;
    ws->reportsChanged.subscribe(inner, [&](const ReportID& id, const EntityChange& change) {
        if (change == EntityChange::removed) seenRow = workspace::reportExists(*ws, id);
    });
    workspace::reportRemove(*ws, report);
    EXPECT_TRUE(seenRow);
    EXPECT_FALSE(workspace::reportExists(*ws, report));
    workspace::reportRemove(*ws, report);
    EXPECT_EQ(events.back(), std::make_pair(report.value, EntityChange::removed)) << "announced even without a row";

    EXPECT_TRUE(workspace::commentRemove(*ws, CommentID{77}).ok());
    EXPECT_EQ(events.back(), std::make_pair(77L, EntityChange::removed));
}

TEST_F(ReportsAndComments, CommentsSaveAndAreFoundByExactText) {
    db::CommentData a;
    a.text = "Good pass";
    workspace::commentSave(*ws, a);
    ASSERT_TRUE(a.id);
    EXPECT_TRUE(a.uuid.isValid());
    EXPECT_EQ(events.back(), std::make_pair(a.id->value, EntityChange::created));

    db::CommentData same;
    ASSERT_TRUE(workspace::commentGet(*ws, *a.id, same));
    same.text = "Good pass";
    workspace::commentSave(*ws, same);
    EXPECT_EQ(*same.id, *a.id);
    EXPECT_EQ(events.back(), std::make_pair(a.id->value, EntityChange::changed));

    db::CommentData b;
    b.text = "good pass";
    workspace::commentSave(*ws, b);
    db::CommentData c;
    c.text = "Good pass";
    workspace::commentSave(*ws, c);

    EXPECT_EQ(workspace::commentIdsByText(*ws, "Good pass"), (std::vector<CommentID>{*a.id, *c.id}));
    EXPECT_EQ(workspace::commentIdsByText(*ws, "good pass"), std::vector<CommentID>{*b.id});
    EXPECT_TRUE(workspace::commentIdsByText(*ws, "Good%").empty()) << "no wildcards";
    EXPECT_TRUE(workspace::commentIdsByText(*ws, "Good pass ").empty());

    // An id without a uuid is taken as a new comment: the stored row stays as it was.
    db::CommentData noUuid;
    noUuid.id = *a.id;
    noUuid.text = "Replaced?";
    workspace::commentSave(*ws, noUuid);
    EXPECT_NE(*noUuid.id, *a.id);
    EXPECT_EQ(events.back(), std::make_pair(noUuid.id->value, EntityChange::created));
    db::CommentData original;
    ASSERT_TRUE(workspace::commentGet(*ws, *a.id, original));
    EXPECT_EQ(original.text, "Good pass");
}

TEST_F(ReportsAndComments, CommentUuidLookups) {
    db::CommentData comment;
    workspace::commentSave(*ws, comment);
    EXPECT_EQ(*workspace::commentIdFromUuid(*ws, comment.uuid), *comment.id);
    EXPECT_EQ(*workspace::commentUuidFromId(*ws, *comment.id), comment.uuid);
    EXPECT_EQ(workspace::commentIdFromUuid(*ws, Uuid{}).error(), db::LookupError::NotFound);
    EXPECT_EQ(workspace::commentUuidFromId(*ws, CommentID{99}).error(), db::LookupError::NotFound);
    ws->database().exec("UPDATE comments SET uuid = zeroblob(15)");
    EXPECT_EQ(workspace::commentUuidFromId(*ws, *comment.id).error(), db::LookupError::WrongType);
    EXPECT_EQ(workspace::commentListIds(*ws), std::vector<CommentID>{*comment.id});
}

}  // namespace reports_comments_test
