/*
 * Makes a uniquely named folder, with mkdtemp writing the final name into path_, and removes it
 * with its contents on destruction.
 */
#include "tools/drive/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace quorvel {

DataFolder::DataFolder() : path_(std::filesystem::temp_directory_path() / "quorvel-XXXXXX") {
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make a temporary folder");
}

DataFolder::~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace quorvel
