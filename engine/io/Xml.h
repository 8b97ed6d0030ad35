// What the readers of XML files share. Not for use outside engine/io.
#pragma once

#include <algorithm>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/core/Text.h"

namespace engine::xml {

/// Thrown inside a reader, and caught before it returns.
struct Malformed {
    std::string reason;
};

inline bool is(pugi::xml_node node, std::string_view name) {
    return node.name() == name;
}

/// The root element, which must have that name.
inline pugi::xml_node parse(pugi::xml_document& document, std::string_view text, const char* rootName) {
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        const auto line = std::ranges::count(text.substr(0, static_cast<std::size_t>(result.offset)), '\n') + 1;
        throw Malformed{format("line %td: %s", line, result.description())};
    }
    if (!is(document.document_element(), rootName)) throw Malformed{format("the root element is no <%s>", rootName)};
    return document.document_element();
}

}  // namespace engine::xml
