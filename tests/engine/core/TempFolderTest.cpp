// The tests' scratch folders: each one is new, so two runs of a suite at the same time never
// write the same file, and it goes with everything in it when the test is done.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(TempFolder, EachIsNewAndGoesWithItsFilesAfterwards) {
    fs::path first, second, inner;
    {
        const testkit::TempFolder a("dialogs"), b("dialogs");
        first = a.path(), second = b.path();
        ASSERT_TRUE(fs::is_directory(first));
        ASSERT_TRUE(fs::is_directory(second));
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), fs::temp_directory_path());
        EXPECT_EQ(first.filename().string().rfind("tolva-dialogs-", 0), 0u) << first;
        inner = a / "nested";
        fs::create_directories(inner);
        std::ofstream(inner / "frame.png") << "x";
        std::ofstream(b / "frame.png") << "y";
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));

    // Below another folder when one is named.
    const testkit::TempFolder below("outer");
    const testkit::TempFolder inside("inner", below.path());
    EXPECT_EQ(inside.path().parent_path(), below.path());
}

TEST(TempFolder, AFramePictureIsTheTestsOwnUnlessTheDocumentationKeepsIt) {
    struct Case {
        const char* docs;  // TOLVA_DOCS_DIR, or null for none
        bool kept;
    };
    const testkit::TempFolder docs("docs");
    const std::string docsDir = docs.path().string();
    const Case cases[] = {{nullptr, false}, {"", false}, {docsDir.c_str(), true}};
    const char* before = std::getenv("TOLVA_DOCS_DIR");
    const std::string saved = before ? before : "";
    for (const Case& c : cases) {
        if (c.docs)
            ::setenv("TOLVA_DOCS_DIR", c.docs, 1);
        else
            ::unsetenv("TOLVA_DOCS_DIR");
        fs::path written;
        {
            const testkit::FramePicture a("dialogs.png"), b("dialogs.png");
            written = a.path();
            EXPECT_EQ(a.kept(), c.kept);
            EXPECT_EQ(written.filename(), "dialogs.png");
            // Two at once collide only where the documentation wants the one picture.
            EXPECT_EQ(a.path() == b.path(), c.kept);
            std::ofstream(written) << "png";
        }
        EXPECT_EQ(fs::exists(written), c.kept) << written;
        if (c.kept) {
            EXPECT_EQ(written.parent_path(), docs.path());
        }
    }
    if (before)
        ::setenv("TOLVA_DOCS_DIR", saved.c_str(), 1);
    else
        ::unsetenv("TOLVA_DOCS_DIR");
}

}  // namespace
