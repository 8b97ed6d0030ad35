// What a bitmap font looks like, as its JSON recipe says (docs/assets.md). Lengths are in pixels, colours as in SVG.
#pragma once

#include <string>
#include <vector>

#include "tools/bake/Fault.h"

namespace bakery {

struct FontRecipe {
    int size = 0;
    std::u32string characters;  ///< sorted, each once
    std::vector<std::string> fill = {"#ffffff"};
    int spacing = 0;

    struct Outline {
        double width = 0;
        std::string colour = "none";
    } outline;

    struct Shadow {
        double right = 0;
        double down = 0;
        std::string colour = "none";
    } shadow;
};

FontRecipe loadFontRecipe(const fs::path& file);

}  // namespace bakery
