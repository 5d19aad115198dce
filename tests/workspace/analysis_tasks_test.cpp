// Stored cloud analyses: round trips, and damaged rows that must not stop the opening.

#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include "workspace/analysis_tasks.h"
#include "workspace/soft_assertions.h"
#include "workspace_test_support.h"

namespace analysis_tasks_test {

class AnalysisTasks : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    Shared<Workspace> ws;
};

TEST_F(AnalysisTasks, InsertListGetAndRemove) {
    const Uuid withStrip = Uuid::random();
    const Uuid withoutStrip = Uuid::random();
    const Uuid nilStrip = Uuid::random();
    const Uuid strip = Uuid::random();
    workspace::analysisTaskInsert(*ws, withStrip, {MediaID{4}, strip});
    workspace::analysisTaskInsert(*ws, withoutStrip, {MediaID{5}, {}});
    workspace::analysisTaskInsert(*ws, nilStrip, {MediaID{6}, Uuid{}});

    std::vector<workspace::AnalysisTaskRow> rows = workspace::analysisTaskList(*ws);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].uuid, withStrip);
    EXPECT_EQ(rows[0].data.targetMediaId, MediaID{4});
    EXPECT_EQ(rows[0].data.stripUuid, strip);
    EXPECT_FALSE(rows[1].data.stripUuid);
    EXPECT_FALSE(rows[2].data.stripUuid) << "a nil strip uuid is stored as none";

    Optional<workspace::AnalysisTaskData> got = workspace::analysisTaskGet(*ws, withStrip);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->targetMediaId, MediaID{4});
    EXPECT_FALSE(got->stripUuid) << "the lookup reads the target only";

    EXPECT_THROW(workspace::analysisTaskInsert(*ws, withStrip, {MediaID{9}, {}}), std::exception);
    EXPECT_EQ(workspace::analysisTaskGet(*ws, withStrip)->targetMediaId, MediaID{4}) << "nothing replaced";

    workspace::analysisTaskRemove(*ws, withStrip);
    workspace::analysisTaskRemove(*ws, Uuid::random());
    EXPECT_FALSE(workspace::analysisTaskGet(*ws, withStrip));
    EXPECT_EQ(workspace::analysisTaskList(*ws).size(), 2u);
}

TEST_F(AnalysisTasks, NilTaskUuidIsRefused) {
    // Stored as NULL it could be neither listed nor removed again.
    EXPECT_THROW(workspace::analysisTaskInsert(*ws, Uuid{}, {MediaID{1}, {}}), std::runtime_error);
    EXPECT_EQ(query("SELECT COUNT(*) FROM analysis_tasks"), "0");
}

TEST_F(AnalysisTasks, BadRowsAreSkippedAndReported) {
    const Uuid good = Uuid::random();
    workspace::analysisTaskInsert(*ws, good, {MediaID{2}, {}});
    ws->database().exec("INSERT INTO analysis_tasks VALUES (NULL, 7, NULL)");
    ws->database().exec("INSERT INTO analysis_tasks VALUES (x'000102030405060708090a0b0c0d0e', 7, NULL)");
    ws->database().exec("INSERT INTO analysis_tasks VALUES (x'0102030405060708090a0b0c0d0e0f10', 7, x'0102')");
    const std::size_t before = ws->softAssertions().count();

    std::vector<workspace::AnalysisTaskRow> rows = workspace::analysisTaskList(*ws);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].uuid, good);
    ASSERT_EQ(ws->softAssertions().count(), before + 3);
    EXPECT_EQ(ws->softAssertions().texts()[before], "Invalid UUID size in analysis_tasks table");
    EXPECT_NE(ws->softAssertions().texts()[before + 2].find("Invalid strip UUID size in analysis_tasks table"),
              std::string::npos);
}

TEST_F(AnalysisTasks, AWorkspaceWithABadRowStillOpens) {
    ws->database().exec("INSERT INTO analysis_tasks VALUES (x'01', 7, NULL)");
    ws.reset();
    ws = openWorkspace();
    EXPECT_GE(ws->softAssertions().count(), 1u);
}

}  // namespace analysis_tasks_test
