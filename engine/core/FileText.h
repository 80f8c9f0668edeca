#pragma once
// Reading a whole file into a string without the C++ streams: the first stream of a process
// sets up the stream locale machinery, which a start-up that only reads a few small files
// need not pay for.
#include <filesystem>
#include <string>

namespace engine {

// The bytes of `file` in `out`. False (out empty) when it cannot be opened or read.
bool ReadFileText(const std::filesystem::path& file, std::string& out);

}  // namespace engine
