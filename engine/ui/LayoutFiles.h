// Reads layout files, with every shared piece put in its place, and keeps what it has read.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/core/Value.h"

namespace engine {

class LayoutFiles : public Singleton<LayoutFiles> {
public:
    /// Logs a fault and gives null when the file or one of its pieces is missing or malformed; the same file again
    /// gives null without a word.
    std::shared_ptr<const Value> read(const std::string& path);

private:
    Value expand(const Value& value, int depth, std::string& fault);
    Value applyPiece(const ValueMap& use, std::string& fault);

    std::map<std::string, std::shared_ptr<const Value>> expanded_;  // Null for a file that failed.
    std::map<std::string, Value> pieces_;
};

}  // namespace engine
