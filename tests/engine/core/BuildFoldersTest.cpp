#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BuildFolders.h"
#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class BuildFoldersTest : public ::testing::Test {
protected:
    // A fresh tree a/b/c in a folder of its own.
    void SetUp() override {
        scratch = std::make_unique<testkit::TempFolder>("build-folders");
        ASSERT_FALSE(scratch->path().empty());
        root = scratch->path();
        fs::create_directories(root / "a/b/c");
    }
    void Write(const std::string& dir, const std::string& text) {
        std::ofstream(root / dir / BuildFolders::FILE_NAME) << text;
    }

    std::unique_ptr<testkit::TempFolder> scratch;
    fs::path root;
};

TEST_F(BuildFoldersTest, TheNearestFileAtOrAboveTheStartFolderIsRead) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;  // folder below root, text
        std::string start;
        std::string found;  // folder below root holding the file read, "-" for none
        std::map<std::string, std::string, std::less<>> folders;
    };
    const std::vector<Case> cases = {
        {{{"a", "resources=/r\nsource=/s\n"}}, "a/b/c", "a", {{"resources", "/r"}, {"source", "/s"}}},
        {{{"a/b/c", "x=/here"}}, "a/b/c", "a/b/c", {{"x", "/here"}}},
        {{{"a", "x=/top"}, {"a/b", "x=/middle"}}, "a/b/c", "a/b", {{"x", "/middle"}}},
        {{{"a/b/c", "x=/below"}}, "a/b", "-", {}},
        // A folder may hold '='; lines without a name are skipped; no newline at the end.
        {{{"a", "x=/p=q\nno equals\n=/nameless\n\ny=/last"}}, "a/b", "a", {{"x", "/p=q"}, {"y", "/last"}}},
    };
    // With no file in the tree at or above the start, the look goes on above the tree's own
    // folder, into the temporary folder and the root, which this test does not own: a file
    // someone left there is what it must find then.
    const fs::path outside = root.parent_path();
    for (const Case& c : cases) {
        SetUp();
        const BuildFolders::Tree above = BuildFolders::Look(outside);
        for (const auto& [dir, text] : c.files) Write(dir, text);
        const BuildFolders::Tree tree = BuildFolders::Look(root / c.start);
        SCOPED_TRACE(c.start + " -> " + c.found);
        if (c.found == "-") {
            EXPECT_EQ(tree.file, above.file);
            EXPECT_EQ(tree.folders, above.folders);
        } else {
            EXPECT_EQ(tree.file, (root / c.found / BuildFolders::FILE_NAME).string());
            EXPECT_EQ(tree.folders, c.folders);
        }
    }
}

// This test program runs inside its build tree: it finds the tree's folders.
TEST(BuildFolders, TheRunningExecutableFindsItsBuildTree) {
    ASSERT_FALSE(BuildFolders::File().empty());
    EXPECT_EQ(fs::path(BuildFolders::File()).filename(), BuildFolders::FILE_NAME);
    EXPECT_TRUE(fs::is_regular_file(fs::path(BuildFolders::Find("resources")) / "Configs/EmbedSongs.csv"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(BuildFolders::Find("source")) / "engine/core/BuildFolders.h"));
    EXPECT_EQ(BuildFolders::Find("no-such-folder"), "");
    EXPECT_EQ(BuildFolders::Or("no-such-folder", "fallback"), "fallback");
    EXPECT_EQ(BuildFolders::Or("resources", "fallback"), BuildFolders::Find("resources"));
}

}  // namespace
}  // namespace engine
