/*
 * Writes a test's file, making the folders on the way, then takes write permission from group and
 * others.
 */
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace testing_support {

std::string TempFolder::write(const std::string& name, const std::string& content) const {
    const fs::path file = fs::path(path()) / name;
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the content is written out before
    // the permissions change.
    std::ofstream(file, std::ios::binary) << content;
    // Whatever the umask, as a settings file must be.
    std::error_code ignored;
    fs::permissions(file, fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove, ignored);
    return file;
}

}  // namespace testing_support
