/*
 * Cuts an expanded SVG source into pictures that each stand alone as a document. Direct children
 * of the root that are svg elements with an image file name as id are the pictures; without such
 * children the whole root is one. The ids are numbered first, then the source is indexed by id,
 * and each picture is copied out together with the root's attributes, the styles and the
 * definitions it refers to. A malformed or incomplete picture throws a fault, so a file gives
 * either its full list of drawings or none.
 */
#include "tools/bake/Drawing.h"

#include <cmath>
#include <map>
#include <sstream>

#include "tools/bake/Template.h"

namespace bakery {
namespace {

constexpr int kLargestSide = 4096;
constexpr int kHighestDensity = 4;

bool isNamedPicture(pugi::xml_node node) {
    const std::string_view id = node.attribute("id").value();
    return node.name() == std::string_view("svg") && (id.ends_with(".png") || id.ends_with(".jpg"));
}

// Text is passed on with an empty name, so that a reference inside a style sheet is found like one
// in an attribute.
void forEachValue(pugi::xml_node root,
                  const std::function<void(std::string_view name, std::string_view value)>& visit) {
    forEachNode(root, [&](pugi::xml_node node) {
        visit("", node.value());
        for (const auto attribute : node.attributes()) visit(attribute.name(), attribute.value());
    });
}

void collectReferences(pugi::xml_node root, std::vector<std::string>& ids) {
    constexpr std::string_view kOpening = "url(#";
    forEachValue(root, [&](std::string_view name, std::string_view value) {
        if (name.ends_with("href") && value.starts_with('#')) ids.emplace_back(value.substr(1));
        // The view shrinks past each match, so "url(#a) url(#b)" yields a, then b.
        for (auto at = value.find(kOpening); at != std::string_view::npos; at = value.find(kOpening)) {
            value.remove_prefix(at + kOpening.size());
            ids.emplace_back(value.substr(0, value.find(')')));
        }
    });
}

/// An expanded source file, from which pictures are cut.
class Source {
public:
    // Keeps handles into the parsed document, which must outlive this object. Where an id occurs
    // twice, the first element keeps it.
    Source(fs::path file, pugi::xml_node root) : file_(std::move(file)), root_(root) {
        forEachNode(root, [&](pugi::xml_node node) {
            if (const auto id = node.attribute("id")) elements_.emplace(id.value(), node);
            if (node.name() == std::string_view("style")) styles_.push_back(node);
        });
    }

    Drawing cut(pugi::xml_node picture, const std::string& name) const {
        Drawing drawing{.source = file_, .name = name};
        drawing.width = side(picture, "width", name);
        drawing.height = side(picture, "height", name);
        drawing.density = density(picture, name);
        // Needs the width and height set above, since the margins are checked against them.
        drawing.slice = slice(picture, drawing);

        pugi::xml_document document;
        pugi::xml_node svg = document.append_copy(picture);
        inheritAttributes(svg);
        addDefinitions(svg, name);
        std::ostringstream text;
        document.save(text, "", pugi::format_raw);
        drawing.svg = text.str();

        // Searched in the finished text, so copied definitions are covered too, while a
        // placeholder left in an element that this picture does not use is no fault.
        if (const auto at = drawing.svg.find("${"); at != std::string::npos) {
            // Runs to the closing brace, or to a quote or tag if the brace is missing, so that the
            // message stays short.
            const std::string placeholder = drawing.svg.substr(at, drawing.svg.find_first_of("}\"<", at) - at + 1);
            throw Fault(file_, name + ": no <each> fills in " + placeholder);
        }
        return drawing;
    }

private:
    // Fractions round up, so 10.2 becomes 11 and nothing is cut off. A missing attribute reads as
    // 0 and is refused.
    int side(pugi::xml_node picture, const char* attribute, const std::string& name) const {
        const double length = std::ceil(picture.attribute(attribute).as_double());
        if (length >= 1 && length <= kLargestSide) return int(length);
        throw Fault(file_, name + ": needs a " + attribute + " from 1 to " + std::to_string(kLargestSide));
    }

    int density(pugi::xml_node picture, const std::string& name) const {
        const int pixels = picture.attribute("data-density").as_int(1);
        if (pixels >= 1 && pixels <= kHighestDensity) return pixels;
        throw Fault(file_, name + ": data-density must be from 1 to " + std::to_string(kHighestDensity));
    }

    std::optional<Slice> slice(pugi::xml_node picture, const Drawing& drawing) const {
        const auto attribute = picture.attribute("data-slice");
        if (!attribute) return std::nullopt;
        int left = 0, top = 0, right = 0, bottom = 0;
        std::istringstream in(attribute.value());
        // At a width of 20, left and right margins of 9 and 10 leave a middle of 1 and pass, while
        // 10 and 10 are refused.
        if (in >> left >> top >> right >> bottom && left >= 0 && top >= 0 && right >= 0 && bottom >= 0 &&
            left + right < drawing.width && top + bottom < drawing.height) {
            return Slice{left, top, right, bottom};
        }
        throw Fault(file_, drawing.name + ": data-slice needs four margins that leave a middle");
    }

    // Once cut out, the picture no longer has the root as its parent, so fonts, fills or namespace
    // prefixes declared there must come along. What the picture sets itself wins. The id and the
    // measures describe the root alone and would be wrong on a part of it.
    void inheritAttributes(pugi::xml_node svg) const {
        const std::set<std::string_view> kNotInherited = {"id", "width", "height", "viewBox"};
        for (const auto attribute : root_.attributes()) {
            if (!kNotInherited.contains(attribute.name()) && !svg.attribute(attribute.name()))
                svg.append_copy(attribute);
        }
        if (!svg.attribute("xmlns")) svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    }

    /// Only what the picture refers to is copied: parsing a whole library for each frame would be most of the bake.
    void addDefinitions(pugi::xml_node svg, const std::string& name) const {
        // Works through a list: each part copied in adds its ids to those present and its
        // references to those wanted, until nothing is wanted. If a picture uses a gradient that
        // links to another gradient, the second is found when the first is copied.
        std::set<std::string> present;
        std::vector<std::string> wanted;
        const auto takeStock = [&](pugi::xml_node part) {
            forEachNode(part, [&](pugi::xml_node node) { present.insert(node.attribute("id").value()); });
            collectReferences(part, wanted);
        };
        takeStock(svg);
        pugi::xml_node definitions = svg.append_child("defs");
        // Styles apply without being referred to by id, so they are all copied, and what they
        // refer to is fetched as well.
        for (const auto style : styles_) takeStock(definitions.append_copy(style));
        while (!wanted.empty()) {
            const std::string id = std::move(wanted.back());
            wanted.pop_back();
            // Skipping ids that the document holds keeps a shared definition from being copied
            // twice, and ends the loop when definitions refer to each other.
            if (present.contains(id)) continue;
            const auto element = elements_.find(id);
            if (element == elements_.end()) {
                throw Fault(file_, std::string(name).append(": nothing has the id \"").append(id).append("\""));
            }
            takeStock(definitions.append_copy(element->second));
        }
    }

    fs::path file_;
    pugi::xml_node root_;
    std::map<std::string, pugi::xml_node> elements_;
    std::vector<pugi::xml_node> styles_;
};

/// Fills in the `${#}` of their ids.
std::vector<pugi::xml_node> namedPictures(pugi::xml_node root) {
    std::vector<pugi::xml_node> pictures;
    std::map<std::string, int> counts;
    for (const auto node : root) {
        if (!isNamedPicture(node)) continue;
        std::string id = node.attribute("id").value();
        // Counts by the id as written, before the number goes in: two pictures called
        // "coin${#}.png" become coin0.png and coin1.png. Ids without the placeholder stay equal,
        // and the caller refuses them as duplicates.
        const int number = counts[id]++;
        replaceAll(id, "${#}", std::to_string(number));
        node.attribute("id").set_value(id.c_str());
        pictures.push_back(node);
    }
    return pictures;
}

}  // namespace

std::vector<Drawing> loadDrawings(const fs::path& file, const fs::path& library, Workbench& bench) {
    const pugi::xml_document document = expandTemplate(file, library, bench);
    const pugi::xml_node root = document.child("svg");
    // Must come before the source is built, which indexes elements by the ids they have at that
    // moment.
    const auto pictures = namedPictures(root);
    const Source source(file, root);
    // The whole of hero.svg becomes hero.png.
    if (pictures.empty()) return {source.cut(root, file.stem().string() + ".png")};

    std::vector<Drawing> drawings;
    std::set<std::string> names;
    for (const auto picture : pictures) {
        const std::string name = picture.attribute("id").value();
        if (!names.insert(name).second) throw Fault(file, "two pictures are named " + name);
        drawings.push_back(source.cut(picture, name));
    }
    return drawings;
}

}  // namespace bakery
