#pragma once
// Keeps a second game off a data folder: while it lives, the folder's "avenida.lock" file holds a
// lock (an open-file-description lock, released by the system when the process ends however it
// ends) and the holder's process id, so a second game on the same folder can tell whose it is.

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
  public:
    static constexpr const char* kFileName = "avenida.lock";
    enum class Result { Locked, HeldElsewhere, Failed };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Locks `folder` (created when missing). HeldElsewhere: another game has it, `message` says
    // which; Failed: the lock file cannot be made (a read-only folder), `message` says why.
    Result Acquire(const std::filesystem::path& folder, std::string& message);
    void Release();
    bool held() const { return m_fd >= 0; }

  private:
    int m_fd = -1;
};

}  // namespace engine
