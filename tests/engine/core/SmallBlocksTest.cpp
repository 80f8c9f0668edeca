// Small blocks cut from one stretch: every block lies in the stretch, aligned, as large as asked
// and apart from every other live block; a freed block is handed out again before new memory;
// a size above the largest class or a stretch whose pages are all taken gives nullptr.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "engine/core/SmallBlocks.h"

namespace engine {
namespace {

struct Stretch {
    explicit Stretch(size_t pages) : bytes(pages * SmallBlocks::PAGE + SmallBlocks::GRAIN) {}
    size_t bytes;
    std::vector<uint64_t> words = std::vector<uint64_t>(bytes / sizeof(uint64_t) + 2);
    // Deliberately off the page grid: the blocks keep their own 16-byte alignment.
    void* start() { return reinterpret_cast<char*>(words.data()) + 8; }
};

TEST(SmallBlocksTest, BlocksAreAlignedLargeEnoughAndApart) {
    Stretch stretch(64);
    SmallBlocks blocks(stretch.start(), stretch.bytes);
    struct Live {
        char* p;
        size_t size;
        unsigned char mark;
    };
    std::vector<Live> live;
    // Sizes at and around the class edges, many of each, filled with a mark of their own.
    const size_t sizes[] = {0, 1, 15, 16, 17, 31, 32, 100, 255, 256, 257, 511, 512};
    unsigned char mark = 1;
    for (int round = 0; round < 20; ++round)
        for (size_t size : sizes) {
            char* p = static_cast<char*>(blocks.Take(size));
            ASSERT_TRUE(p) << size;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % SmallBlocks::GRAIN, 0u) << size;
            EXPECT_TRUE(blocks.Holds(p));
            EXPECT_GE(blocks.SizeOf(p), size);
            EXPECT_LT(blocks.SizeOf(p), size + 2 * SmallBlocks::GRAIN);
            std::memset(p, mark, blocks.SizeOf(p));
            live.push_back({p, blocks.SizeOf(p), mark});
            mark = static_cast<unsigned char>(mark % 250 + 1);
        }
    // No block wrote over another.
    for (const Live& l : live)
        for (size_t i = 0; i < l.size; ++i) ASSERT_EQ(static_cast<unsigned char>(l.p[i]), l.mark) << l.size;
}

TEST(SmallBlocksTest, FreedBlocksAreReusedFirstAndPagesRunOut) {
    Stretch stretch(3);
    SmallBlocks blocks(stretch.start(), stretch.bytes);
    EXPECT_EQ(blocks.Take(SmallBlocks::LARGEST + 1), nullptr) << "above the largest class";
    void* a = blocks.Take(40);
    void* b = blocks.Take(48);
    void* c = blocks.Take(200);
    EXPECT_EQ(blocks.pagesUsed(), 2u) << "one page per class in use";
    // Freed blocks come back last-in first-out, only for their own class.
    blocks.Give(a);
    blocks.Give(b);
    EXPECT_EQ(blocks.Take(200), static_cast<char*>(c) + 208);
    EXPECT_EQ(blocks.Take(33), b);
    EXPECT_EQ(blocks.Take(48), a);
    // The third page goes to the next class that needs one; then there is none left.
    EXPECT_NE(blocks.Take(16), nullptr);
    EXPECT_EQ(blocks.pagesUsed(), 3u);
    EXPECT_EQ(blocks.Take(500), nullptr);
    // A full page of a class that has one keeps handing out until it is full.
    std::map<void*, int> seen;
    void* p = nullptr;
    int fromPage = 0;
    while ((p = blocks.Take(16)) != nullptr) {
        EXPECT_TRUE(seen.emplace(p, 0).second) << "handed out twice";
        ++fromPage;
    }
    EXPECT_EQ(fromPage, static_cast<int>(SmallBlocks::PAGE / 16) - 1);
    // Memory outside the stretch is not the blocks'.
    int outside = 0;
    EXPECT_FALSE(blocks.Holds(&outside));
    EXPECT_FALSE(blocks.Holds(nullptr));
    EXPECT_FALSE(blocks.Holds(static_cast<char*>(stretch.start()) + stretch.bytes + 64));
}

}  // namespace
}  // namespace engine
