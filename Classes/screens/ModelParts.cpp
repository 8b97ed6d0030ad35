/*
 * Looks up layout parts by path in a model and in its copies.
 */
#include "Classes/screens/ModelParts.h"

namespace quorvel {

bool checkParts(const engine::Node& model, std::initializer_list<std::string_view> paths) {
    bool complete = true;
    // The lookup stands left of &&, so after one missing part the rest are still looked up and
    // logged.
    for (const std::string_view path : paths) complete = engine::part(&model, path) && complete;
    return complete;
}

void showPartOfCopy(const engine::Node& copy, std::string_view path, bool shown) {
    if (engine::Node* node = partOfCopy(copy, path)) node->setVisible(shown);
}

}  // namespace quorvel
