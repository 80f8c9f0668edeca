#include "engine/core/FileText.h"

#include <cstdio>
#include <memory>

namespace engine {

bool ReadFileText(const std::filesystem::path& file, std::string& out) {
    out.clear();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return false;
    // Read in pieces until the end: the size a file reports (a /proc file gives 0) is not
    // trusted, and a file may change while it is read.
    char buffer[16384];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) out.append(buffer, got);
    if (std::ferror(in.get())) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace engine
