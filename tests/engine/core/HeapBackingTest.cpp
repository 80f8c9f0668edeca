// The heap moved onto a huge page: what is allocated next, however large and on whichever
// thread, lies in one 2 MiB-aligned stretch of the heap that the system marks for a transparent
// huge page, and giving it all back leaves the stretch in the heap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/HeapBacking.h"

namespace engine {
namespace {

struct Mapping {
    uintptr_t start = 0, end = 0;
    bool eligible = false;  // THPeligible: 1
    bool marked = false;    // VmFlags hg (madvised for huge pages)
};

// The process's mappings, with what /proc/self/smaps says of huge pages.
std::vector<Mapping> Mappings() {
    std::vector<Mapping> all;
    std::ifstream in("/proc/self/smaps");
    std::string line;
    while (std::getline(in, line)) {
        unsigned long start = 0, end = 0;
        char dash = 0;
        std::istringstream head(line);
        if (line.find(':') > line.find(' ') && (head >> std::hex >> start >> dash >> end) && dash == '-') {
            all.push_back({start, end});
        } else if (!all.empty() && line.rfind("THPeligible:", 0) == 0) {
            all.back().eligible = line.find('1') != std::string::npos;
        } else if (!all.empty() && line.rfind("VmFlags:", 0) == 0) {
            all.back().marked = (line + " ").find(" hg ") != std::string::npos;
        }
    }
    return all;
}

bool HugePagesOffered() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(in, modes);
    return !modes.empty() && modes.find("[never]") == std::string::npos;
}

TEST(HeapBackingTest, WhatIsAllocatedNextLiesOnOneMarkedHugePage) {
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_FALSE(HeapBacking::UseHugePage());
    GTEST_SKIP() << "the sanitizer's heap is not glibc's: nothing to move";
#endif
    if (!HugePagesOffered()) GTEST_SKIP() << "this system offers no transparent huge pages";
    ASSERT_TRUE(HeapBacking::UseHugePage());
    EXPECT_FALSE(HeapBacking::UseHugePage()) << "a second call moves nothing";

    Mapping page;
    for (const Mapping& m : Mappings())
        if (m.marked) page = m;
    ASSERT_EQ(page.end - page.start, HeapBacking::HUGE_PAGE);
    EXPECT_EQ(page.start % HeapBacking::HUGE_PAGE, 0u);
    EXPECT_TRUE(page.eligible);
    const auto onPage = [&](const void* p, size_t size) {
        const auto at = reinterpret_cast<uintptr_t>(p);
        return at >= page.start && at + size <= page.end;
    };

    // Sizes no earlier free block serves: a block that would otherwise get a mapping of its own
    // (from 128 KiB), blocks made on another thread, and many middling ones.
    struct Block {
        size_t size;
        bool otherThread;
    };
    const std::vector<Block> table = {
        {400 << 10, false}, {300 << 10, true}, {200 << 10, false}, {150 << 10, true}, {130 << 10, false}};
    std::vector<void*> blocks;
    for (const Block& b : table) {
        void* p = nullptr;
        if (b.otherThread)
            std::thread([&] { p = std::malloc(b.size); }).join();
        else
            p = std::malloc(b.size);
        ASSERT_TRUE(p);
        std::memset(p, 1, b.size);
        EXPECT_TRUE(onPage(p, b.size)) << b.size << " bytes" << (b.otherThread ? " on another thread" : "");
        blocks.push_back(p);
    }
    // Everything given back: the heap still reaches past the page.
    for (void* p : blocks) std::free(p);
    EXPECT_GE(reinterpret_cast<uintptr_t>(sbrk(0)), page.end);
    // The page is used again.
    void* again = std::malloc(400 << 10);
    EXPECT_TRUE(onPage(again, 400 << 10));
    std::free(again);
}

}  // namespace
}  // namespace engine
