// A fresh folder that goes with the object.
#pragma once

#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& path() const { return path_; }
    /// Writes a file below the folder, and returns its full path.
    std::string write(const std::string& name, const std::string& content) const;

private:
    std::string path_;
};

}  // namespace testing_support
