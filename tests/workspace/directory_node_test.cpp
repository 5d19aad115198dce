#include <gtest/gtest.h>

#include "util/json/json.h"
#include "workspace/media/directory.h"
#include "workspace_test_support.h"

namespace {

using media::Directory;

class DirectoryNodeTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }

    Shared<Directory> named(const Shared<Directory>& parent, std::string_view name) {
        Shared<Directory> d = parent->addChild();
        d->setName(name);
        return d;
    }

    Shared<Workspace> ws;
};

TEST_F(DirectoryNodeTest, AMoveIntoTheNodesOwnSubtreeIsRefused) {
    Shared<Directory> root = ws->rootDirectory();
    Shared<Directory> a = named(root, "A");
    Shared<Directory> a1 = named(a, "A1");
    Shared<Directory> b = named(root, "B");

    EXPECT_FALSE(a->moveTo(a)) << "into itself";
    EXPECT_FALSE(a->moveTo(a1)) << "into its own child";
    EXPECT_FALSE(root->moveTo(b)) << "the root has no parent to leave";
    EXPECT_EQ(a->parent().lock(), root);
    EXPECT_EQ(root->descendants(), (std::vector<Directory*>{a.get(), a1.get(), b.get()})) << "the tree is unchanged";

    EXPECT_TRUE(a->moveTo(b));
    EXPECT_EQ(a->parent().lock(), b);
    EXPECT_EQ(root->descendants(), (std::vector<Directory*>{b.get(), a.get(), a1.get()}));
    EXPECT_TRUE(a->moveTo(b)) << "to its own parent: moves to the end";
    EXPECT_FALSE(b->moveTo(a1)) << "into a grandchild";
}

TEST_F(DirectoryNodeTest, PathTextIsLeafFirstAndTheRootIsASlash) {
    Shared<Directory> root = ws->rootDirectory();
    EXPECT_EQ(root->pathText(), "/");
    Shared<Directory> top = Directory::create(nullptr, 0);
    top->setName("A");
    Shared<Directory> b = named(top, "B");
    Shared<Directory> c = named(b, "C");
    EXPECT_EQ(c->pathText(), "/C/B/A");
    EXPECT_EQ(named(root, "X")->pathText(), "/X/");
}

TEST_F(DirectoryNodeTest, JsonRoundTripAndTheNodeOperations) {
    Shared<Directory> root = ws->rootDirectory();
    Shared<Directory> a = named(root, "Ä/Team");
    a->setColor(Directory::Color{0.5f, 0.25f, 1.0f});
    Shared<Directory> trash = named(root, "Trash");
    trash->setTrash(true);
    named(a, "a");
    ojson::Object json;
    root->toJSON(json);
    EXPECT_EQ(json.getArray("children").payload()[0]->asObject()->getString("color").payload(), "0.5 0.25 1");
    EXPECT_TRUE(json.getObject("flags").empty());

    // "children" with a number among the objects, and colours that are not three numbers.
    ojson::Object& first = *json.getArray("children").payload()[0]->asObject();
    json.getArray("children").addNumber().setInt64(5);
    // Read back as the workspace reads its tree: into a fresh root that children find by id.
    Shared<Directory> copy = Directory::create(ws.get(), 0);
    ws->setRootDirectory(copy);
    ASSERT_TRUE(copy->parseJSON(json));
    ASSERT_EQ(copy->childCount(), 2u);
    EXPECT_EQ(copy->child(0)->name(), "Ä/Team");
    EXPECT_EQ(copy->child(0)->color(), (Directory::Color{0.5f, 0.25f, 1.0f}));
    EXPECT_TRUE(copy->child(1)->isTrash());
    EXPECT_TRUE(copy->child(0)->isCollapsed());
    EXPECT_EQ(copy->findChildByName("a"), nullptr) << "direct children only";
    EXPECT_EQ(copy->findChildByName("trash"), nullptr) << "case-sensitive";

    for (const char* bad : {"1 2", "1 x 3"}) {
        first.setString("color", bad);
        Shared<Directory> other = Directory::create(ws.get(), 0);
        ws->setRootDirectory(other);
        ASSERT_TRUE(other->parseJSON(json));
        EXPECT_FALSE(other->child(0)->hasColor()) << bad;
        EXPECT_EQ(other->child(0)->color(), Directory::kDefaultColor);
    }

    ojson::Object orphan;
    orphan.setInt64("id", 3);
    orphan.setInt64("parent_id", 42);
    orphan.setString("name", "");
    orphan.putArray("children");
    EXPECT_FALSE(root->addChild()->parseJSON(orphan)) << "no node 42 in the tree";
    ws->setRootDirectory(root);

    root->collapseAll();
    a->expand();
    EXPECT_FALSE(a->isCollapsed());
    root->removeChildAt(0);
    EXPECT_EQ(root->child(0), trash);
    EXPECT_THROW(root->child(9), std::out_of_range);
}

}  // namespace
