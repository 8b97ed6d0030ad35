/*
 * Turns the records of a bake into lines of text and back. Each line is a kind followed by quoted
 * strings, which lets names hold spaces and quotes.
 */
#include "tools/bake/Manifest.h"

#include <iomanip>
#include <sstream>

namespace bakery {

Manifest parseManifest(const std::string& text) {
    Manifest manifest;
    std::istringstream in(text);
    // Gathers the lines of one job until its "job" line files them under the name. Lines with no
    // "job" line after them are dropped.
    Record record;
    std::string kind;
    std::string value;
    while (in >> kind >> std::quoted(value)) {
        if (kind == "input") {
            record.inputs.insert(value);
        } else if (kind == "output") {
            record.outputs.insert(value);
        } else if (kind == "frame") {
            FrameEntry& frame = record.frames.emplace_back(FrameEntry{.name = value});
            in >> std::quoted(frame.sheet) >> std::quoted(frame.source);
        } else if (kind == "job") {
            in >> std::quoted(record.digest);
            manifest[value] = std::move(record);
            // A moved-from record has no defined content, so it is reset before the next job's
            // lines.
            record = {};
        } else {
            // An unknown kind discards all that was read, so that every job runs again.
            return {};
        }
    }
    return manifest;
}

std::string formatManifest(const Manifest& manifest) {
    std::ostringstream out;
    for (const auto& [name, record] : manifest) {
        for (const auto& input : record.inputs) out << "input " << std::quoted(input) << '\n';
        for (const auto& output : record.outputs) out << "output " << std::quoted(output) << '\n';
        for (const auto& frame : record.frames) {
            out << "frame " << std::quoted(frame.name) << ' ' << std::quoted(frame.sheet) << ' '
                << std::quoted(frame.source) << '\n';
        }
        // Last, so that a file cut short holds no half record.
        out << "job " << std::quoted(name) << ' ' << std::quoted(record.digest) << '\n';
    }
    return out.str();
}

}  // namespace bakery
