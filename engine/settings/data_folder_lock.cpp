/*
 * Takes a write lock on a file in the data folder and keeps its descriptor open for as long as the
 * folder is claimed. Acquire first releases what the object held, then opens, locks and writes the
 * process id; when the lock is refused, it reads the holder's id from the same file instead. m_fd
 * is set only after the lock succeeds.
 */
#include "engine/settings/data_folder_lock.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() {
    if (m_fd >= 0) ::close(m_fd);  // closing the description drops its lock
    m_fd = -1;
}

DataFolderLock::Result DataFolderLock::Acquire(const fs::path& folder, std::string& message) {
    Release();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        message =
            "cannot make the lock file '" + file.string() + "' (" + std::strerror(errno) + ")";
        return Result::Failed;
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
        // Saved first, because pread and close may overwrite errno before it is examined.
        const int error = errno;
        char text[32] = {};
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        ::close(fd);
        if (error != EAGAIN && error != EACCES) {
            message = "cannot lock '" + file.string() + "' (" + std::strerror(error) + ")";
            return Result::Failed;
        }
        const std::string holder = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : "";
        message = "the data folder '" + folder.string() + "' is in use by another running game" +
                  (holder.empty() ? "" : " (process " + holder + ")");
        return Result::HeldElsewhere;
    }
    // Without the number the lock still holds; only the second game's line is the poorer.
    const std::string pid = std::to_string(::getpid());
    // Truncated first, and only under the lock: writing 987 over an old 12345 would otherwise read
    // as 98745.
    [[maybe_unused]] const bool written =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) >= 0;
    m_fd = fd;
    return Result::Locked;
}

}  // namespace engine
