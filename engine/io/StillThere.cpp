/*
 * Tells files apart by device and inode rather than by path, so one made again under the same name
 * can be noticed.
 */
#include "engine/io/StillThere.h"

#include <sys/stat.h>

#include <filesystem>

namespace engine {

void StillThere::note(const std::string& path) {
    path_ = path;
    folder_ = std::filesystem::path(path).parent_path();
    file_ = identityOf(path_);
    folderId_ = identityOf(folder_);
}

bool StillThere::check() {
    if (gone_ || !file_) return !gone_;
    // The folder is compared first, so its loss is reported as the folder's.
    folderWent_ = identityOf(folder_) != folderId_;
    gone_ = folderWent_ || identityOf(path_) != file_;
    return !gone_;
}

std::optional<StillThere::Identity> StillThere::identityOf(const std::string& path) {
    struct stat status {};
    // lstat identifies a link itself, not its target.
    if (lstat(path.c_str(), &status) != 0) return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

}  // namespace engine
