/*
 * Reads a whole file through POSIX calls and turns failures into short phrases. ErrnoFault words
 * system errors and KindFault words file types that are not regular files; FileFault uses both on
 * a path, ReadWholeFile on an open descriptor. The read goes from open to kind check, size check
 * and read loop, and each exit after a successful open closes the descriptor.
 */
#include "engine/core/file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoFault(int error) {
    switch (error) {
        case ENOENT:
            return "no such file";
        case ENOTDIR:
            return "a part of its path is not a folder";
        case ELOOP:
            return "a symlink loop";
        case ENAMETOOLONG:
            return "the name is too long";
        case EACCES:
        case EPERM:
            return "permission denied";
        default:
            return std::strerror(error);
    }
}

// An empty string means a regular file, which callers take as no fault.
std::string KindFault(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a FIFO, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "a device, not a file";
}

}  // namespace

std::string FileFault(const fs::path& file) {
    struct stat info {};
    // stat follows symlinks, so a link to a regular file counts as a regular file.
    if (::stat(file.c_str(), &info) != 0) return ErrnoFault(errno);
    return KindFault(info.st_mode);
}

bool ReadWholeFile(const fs::path& file, std::string& out, std::string& error, std::size_t maxBytes,
                   std::string_view what) {
    // Opened without blocking so a FIFO cannot hang the reader; its kind is checked on the open
    // descriptor, so nothing can swap the file between the check and the read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot be read (" + ErrnoFault(errno) + ")";
        return false;
    }
    struct stat info {};
    std::string fault = ::fstat(fd, &info) != 0 ? ErrnoFault(errno) : KindFault(info.st_mode);
    if (!fault.empty()) {
        ::close(fd);
        error = "cannot be read (" + fault + ")";
        return false;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    // Checked before the buffer grows, so an oversized file costs no memory and leaves `out` as it
    // was. The shift turns bytes into whole MB: 8388608 >> 20 gives 8.
    if (size > maxBytes) {
        ::close(fd);
        error = "is larger than " + std::to_string(maxBytes >> 20) + " MB, the limit for " +
                std::string(what);
        return false;
    }
    out.resize(size);
    std::size_t done = 0;
    // A read may return fewer bytes than asked, so the loop continues from `done`. It stops at the
    // size fstat gave, so a file that grows meanwhile cannot exceed the limit.
    while (done < size) {
        const ssize_t n = ::read(fd, out.data() + done, size - done);
        // A signal interrupted the call before any data arrived; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Worded before close, which may overwrite errno.
            fault = ErrnoFault(errno);
            ::close(fd);
            error = "cannot be read (" + fault + ")";
            return false;
        }
        if (n == 0) break;  // the file shrank while it was read
        done += static_cast<std::size_t>(n);
    }
    // Cuts off the unread tail if the file ended early; the call still succeeds.
    out.resize(done);
    ::close(fd);
    return true;
}

}  // namespace engine
