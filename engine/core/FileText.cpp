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
    // short before its size (a user-space file system may). No stdio buffer is set up, and the
    // pieces go through a buffer on the stack, so that the text takes only what was read (a
    // /proc file of a few hundred bytes makes no 16 KiB string to be zeroed and then cut).
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const size_t reported = regular && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    bool ok = true;
    bool done = false;
    while (reported > 0) {
        out.resize(reported + 1);
        const ssize_t got = ::read(fd, out.data(), reported + 1);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ok = false;
            done = true;
        } else {
            out.resize(static_cast<size_t>(got));
            done = got == 0 || static_cast<size_t>(got) == reported;
        }
        break;
    }
    char piece[4096];
    while (ok && !done) {
        const ssize_t got = ::read(fd, piece, sizeof(piece));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        out.append(piece, static_cast<size_t>(got));
        done = reported > 0 && out.size() >= reported && static_cast<size_t>(got) < sizeof(piece);
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
