/*
 * Checks how file addresses become paths, and how a path turned into an address is read back as
 * bytes. The first test is a table of addresses with the expected path or refusal. The second
 * writes a real file in a temporary folder, goes from path to address to contents, then tries
 * reads that must fail.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/net/LocalFile.h"
#include "engine/storage/Storage.h"

using namespace engine;

TEST(LocalFile, AddressesToPaths) {
    struct Case {
        const char* url;
        const char* path;  // null: refused
    };
    const Case cases[] = {
        {"file:///tmp/songs/a.mp3", "/tmp/songs/a.mp3"},
        {"FILE:///tmp/a", "/tmp/a"},
        {"file://localhost/tmp/a", "/tmp/a"},
        {"file:///tmp/My%20Song%231.mp3", "/tmp/My Song#1.mp3"},
        {"file:///tmp/a.mp3?x=1", "/tmp/a.mp3"},
        {"file://server/share/a", nullptr},
        {"file://relative/a", nullptr},
        {"file:///tmp/bad%2", nullptr},
        {"file:///tmp/nul%00x", nullptr},
        {"http://example.org/a", nullptr},
        {"/tmp/a", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto p = LocalFile::PathFromUrl(c.url);
        if (c.path) {
            ASSERT_TRUE(p.has_value());
            EXPECT_EQ(p->string(), c.path);
        } else {
            EXPECT_FALSE(p.has_value());
        }
    }
}

TEST(LocalFile, ReadsWhatUrlFromPathNames) {
    ScopedWritableFolder folder;
    // A bare space or `#` does not belong in the path of a URL, so this name only survives the
    // round trip if UrlFromPath escapes what Read unescapes.
    auto path = folder.path() / "song cache #1.bin";
    {
        std::ofstream out(path, std::ios::binary);
        // The explicit length keeps the leading zero byte, which would otherwise end the string
        // before anything was written.
        out.write("\0\1\2abc", 6);
    }
    std::string url = LocalFile::UrlFromPath(path);
    EXPECT_TRUE(LocalFile::IsFileUrl(url));
    auto r = LocalFile::Read(url);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.bytes, (std::vector<uint8_t>{0, 1, 2, 'a', 'b', 'c'}));

    auto missing = LocalFile::Read(LocalFile::UrlFromPath(folder.path() / "nope"));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("nope"), std::string::npos);
    // The folder exists, unlike the missing file above, but it is still not something to read
    // bytes from.
    auto folderItself = LocalFile::Read(LocalFile::UrlFromPath(folder.path()));
    EXPECT_FALSE(folderItself.ok);
    EXPECT_FALSE(LocalFile::Read("https://example.org/a.mp3").ok);
}
