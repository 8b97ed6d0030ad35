// A layout of the game's with some of its text replaced, written where the game looks first: a layout that lacks a
// node, or has it under another name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

using LayoutEdits = std::vector<std::pair<std::string, std::string>>;

/// Each text is replaced where it is first found; one that is not found fails the test. The game's files must be
/// searched already, and the folder be the one searched first.
inline void writeEditedLayout(const TempFolder& folder, const std::string& file, const LayoutEdits& edits) {
    std::string text = engine::Files::getInstance().read(file).value_or("");
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << file << " has no " << from;
            continue;
        }
        text.replace(at, from.size(), to);
    }
    folder.write(file, text);
}

}  // namespace testing_support
