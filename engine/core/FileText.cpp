#include "engine/core/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

bool ReadFileText(const std::filesystem::path& file, std::string& out) {
    out.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // A regular file is read with one call of the size it reports and one byte more: once it
    // has given at least that size, a read that comes back short has met the end. A file that
    // reports no size (a /proc file) or is not regular is read in pieces until a read gives
    // nothing; so is a regular file that grew while it was read, or one whose reads come back
    // short before its size (a user-space file system may). No stdio buffer is set up.
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const size_t reported = regular && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    size_t piece = reported > 0 ? reported + 1 : 16384;
    bool ok = true;
    for (;;) {
        const size_t had = out.size();
        out.resize(had + piece);
        const ssize_t got = ::read(fd, out.data() + had, piece);
        if (got < 0 && errno == EINTR) {
            out.resize(had);
            continue;
        }
        if (got < 0) {
            ok = false;
            break;
        }
        out.resize(had + static_cast<size_t>(got));
        if (got == 0 || (reported > 0 && out.size() >= reported && static_cast<size_t>(got) < piece)) break;
        piece = 16384;
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
