// A fresh temporary folder that goes with the object.
#pragma once

#include <string>

namespace quorvel {

class DataFolder {
public:
    /// Throws a std::runtime_error when none can be made.
    DataFolder();
    DataFolder(const DataFolder&) = delete;
    ~DataFolder();

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace quorvel
