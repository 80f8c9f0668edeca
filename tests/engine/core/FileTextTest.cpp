// Whole-file reads: every byte as it is on disk, whatever the size; a file that is not there
// or not readable gives false and nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/FileText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder in the system's temporary directory. The process id in its name keeps
// test processes running at the same time apart.
class FileTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tolva-file-text-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw when the removal fails.
        fs::remove_all(dir_, ec);
    }
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir_ / name;
        std::FILE* f = std::fopen(p.c_str(), "wb");
        EXPECT_TRUE(f);
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return p;
    }
    fs::path dir_;
};

TEST_F(FileTextTest, ReadsEveryByteOfFilesOfAnySize) {
    std::string large;
    // Since 7 and 256 share no factor, i * 7 % 256 takes all 256 byte values before repeating; i =
    // 37 gives 259 % 256 = 3.
    for (int i = 0; i < 50000; ++i) large += static_cast<char>(i * 7 % 256);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "{\"chartKey\": \"k\"}\r\n"},
        {"zero bytes and no end of line", std::string("a\0b\0\xff", 5)},
        {"larger than one read", large},
    };
    // The cases reuse one file, "f". Write opens it with "wb", which empties it first, so the
    // five-byte case keeps no tail of the longer text before it.
    for (const auto& c : cases) {
        // Text already in the string shows whether a read replaces it; the empty file would expose
        // a read that leaves it alone or appends.
        std::string out = "left over";
        EXPECT_TRUE(ReadFileText(Write("f", c.bytes), out)) << c.name;
        EXPECT_EQ(out, c.bytes) << c.name;
    }
}

TEST_F(FileTextTest, AFileThatCannotBeReadGivesFalseAndNothing) {
    // The last path is the folder itself, which exists but holds no text to read.
    for (const fs::path& p : {dir_ / "missing", dir_ / "no-folder" / "f", dir_}) {
        std::string out = "left over";
        EXPECT_FALSE(ReadFileText(p, out)) << p;
        EXPECT_TRUE(out.empty()) << p;
    }
}

TEST_F(FileTextTest, ReadsAFileThatReportsNoSize) {
    // /proc files report a size of 0 and still have text.
    std::string out;
    ASSERT_TRUE(ReadFileText("/proc/self/status", out));
    EXPECT_NE(out.find("Name:"), std::string::npos);
}

}  // namespace
}  // namespace engine
