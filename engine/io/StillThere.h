// Whether a file and its folder are still the ones that were opened. Removed, or removed and made again, they are not,
// and what is written through the file that was opened goes nowhere: it is gone with the next start.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace engine {

class StillThere {
public:
    /// Takes note of the file at `path`, and of its folder, as they are now. What has gone stays gone.
    void note(const std::string& path);
    /// False once either is no longer what was noted, and for good from then on. True while nothing has been noted.
    bool check();
    /// Once check() has said false: whether it was the folder that went, or only the file.
    bool folderWent() const { return folderWent_; }

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const Identity&) const = default;
    };
    static std::optional<Identity> identityOf(const std::string& path);

    std::string path_;
    std::string folder_;
    std::optional<Identity> file_;
    std::optional<Identity> folderId_;
    bool gone_ = false;
    bool folderWent_ = false;
};

}  // namespace engine
