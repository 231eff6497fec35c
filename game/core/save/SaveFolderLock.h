#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace fl {

// Holds the data folder for one process: the game, or a tool that writes the save. A second one is
// refused while the first runs, so that two never interleave their writes of one save. The lock is an
// advisory lock on "frontline.lock" in the folder and goes with the process however it ends.
// In the browser a second tab never gets this far: the page holds a Web Lock before it starts the game.
class SaveFolderLock {
  public:
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    // Creates the folder when missing, checks that files can be made in it and takes the lock. None,
    // with `error` saying why, when the folder cannot be used or another process holds it.
    static std::unique_ptr<SaveFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);

  private:
    explicit SaveFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace fl
