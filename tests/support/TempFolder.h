// A fresh folder that goes with the object, and that a test can put files in.
#pragma once

#include <string>

#include "tools/drive/DataFolder.h"

namespace testing_support {

class TempFolder : public quorvel::DataFolder {
public:
    /// Writes a file below the folder, which no one else may change, and returns its full path.
    std::string write(const std::string& name, const std::string& content) const;
};

}  // namespace testing_support
