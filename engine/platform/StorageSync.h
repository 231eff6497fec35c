#pragma once
#include <functional>
#include <string>

namespace fl {

// Makes what was written to the data folder durable. On the desktop a file that was written (flushed and
// renamed) is already on the disk, so a request is answered at once. In the browser the data folder is a
// copy in memory of the page's IndexedDB storage: the browser's front end sets a copier, a request starts
// a copy, and it is answered once the browser says the copy is stored (or why not), in a later frame.
// Requests made while a copy is under way are answered by the next one, which starts when that one ends.
class StorageSync {
  public:
    using Done = std::function<void(bool stored, const std::string& error)>;

    static void Request(Done done = {});
    // Whether requests are answered later (a copier is set) rather than at once.
    static bool Deferred();
    // How the platform starts a copy; it calls Completed when the copy ends. Empty: none (the desktop).
    static void SetCopier(std::function<void()> startCopy);
    // The end of the copy under way.
    static void Completed(bool stored, const std::string& error);
};

}  // namespace fl
