// Buttons and icons made as copies of one model in a layout. The model is checked while it is still in its layout, so
// that a part which it lacks is said once, with the layout's file; every copy then leaves out what it lacks.
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/ui/Layout.h"

namespace quorvel {

/// Logs each of these parts that the model lacks, and tells whether it has them all.
bool checkParts(const engine::Node& model, std::initializer_list<std::string_view> paths);

/// A part of a copy of a model that was checked: null when the model lacked it too.
template <class T = engine::Node>
T* partOfCopy(const engine::Node& copy, std::string_view path) {
    return copy.find<T>(path);
}

void showPartOfCopy(const engine::Node& copy, std::string_view path, bool shown);

}  // namespace quorvel
