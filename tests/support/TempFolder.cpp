#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace testing_support {

std::string TempFolder::write(const std::string& name, const std::string& content) const {
    const fs::path file = fs::path(path()) / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

}  // namespace testing_support
