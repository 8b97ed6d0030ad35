/*
 * Bakes SVG files in two ways: a folder becomes one sheet, a packed PNG with a property list of
 * its frames, while a single file becomes separate PNG pictures. Both load drawings, render them
 * in parallel and write through the bench from the job's own thread. The job lists are built from
 * the folders alone; loading and drawing wait until a job runs.
 */
#include "tools/bake/Pictures.h"

#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "tools/bake/Atlas.h"
#include "tools/bake/Drawing.h"
#include "tools/bake/Files.h"
#include "tools/bake/Parallel.h"

namespace bakery {
namespace {

std::vector<Image> renderAll(const std::vector<Drawing>& drawings) {
    // Sized beforehand, so that each thread assigns to its own element and the images keep the
    // order of the drawings.
    std::vector<Image> images(drawings.size());
    parallelFor(drawings.size(), [&](std::size_t index) { images[index] = render(drawings[index]); });
    return images;
}

// A property list's dictionary is a flat run of keys, each followed by its value, so the two are
// appended together. Returns the value's node for the caller to fill.
pugi::xml_node addEntry(pugi::xml_node dictionary, const std::string& key, const char* type) {
    dictionary.append_child("key").text() = key.c_str();
    return dictionary.append_child(type);
}

void addNumbers(pugi::xml_node dictionary, const std::string& key, const std::array<int, 4>& numbers) {
    pugi::xml_node array = addEntry(dictionary, key, "array");
    for (const int number : numbers) array.append_child("integer").text() = number;
}

std::string describeSheet(const std::string& texture, const std::vector<Drawing>& drawings, const Atlas& atlas) {
    pugi::xml_document document;
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    const pugi::xml_node root = plist.append_child("dict");
    addEntry(root, "texture", "string").text() = texture.c_str();
    const pugi::xml_node frames = addEntry(root, "frames", "dict");
    for (std::size_t index = 0; index < drawings.size(); ++index) {
        const Drawing& drawing = drawings[index];
        // Relies on the places being in the order of the drawings, which is the order in which
        // their images were packed.
        const Place& place = atlas.places[index];
        const pugi::xml_node frame = addEntry(frames, drawing.name, "dict");
        addNumbers(frame, "rect", {place.x, place.y, place.width, place.height});
        if (drawing.slice) addNumbers(frame, "slice", *drawing.slice);
        // Drawings are rendered at their size times the density: one 10 wide at density 2 covers
        // 20 pixels. A missing entry stands for 1.
        if (drawing.density > 1) addEntry(frame, "density", "integer").text() = drawing.density;
    }
    std::ostringstream text;
    document.save(text, " ");
    return text.str();
}

void bakeSheet(const std::vector<Drawing>& drawings, const std::string& sheet, Workbench& bench) {
    const auto atlas = packAtlas(renderAll(drawings));
    if (!atlas) {
        throw std::runtime_error("the pictures do not fit a sheet " + std::to_string(kLargestAtlasSide) + " square");
    }
    bench.write(sheet + ".png", atlas->image.toPng());
    bench.write(sheet + ".plist", describeSheet(sheet + ".png", drawings, *atlas));
    // Frames are recorded under the property list, not the texture, so a frame's name leads to the
    // file that holds its rectangle.
    for (const Drawing& drawing : drawings) bench.addFrame({drawing.name, sheet + ".plist", drawing.source});
}

Job sheetJob(const fs::path& art, const fs::path& folder, const std::vector<fs::path>& files) {
    return {folder, files, [=](Workbench& bench) {
                // A sheet is named after its folder's path below `art/sheets`, which would be just
                // "." here. There is at least one file to blame, since a folder is listed only
                // once a file has been found in it.
                if (folder == art / "sheets") throw Fault(files.front(), "is not in a sheet's folder");
                std::vector<Drawing> drawings;
                for (const auto& file : files) {
                    for (auto& drawing : loadDrawings(file, art / "lib", bench)) drawings.push_back(std::move(drawing));
                }
                // The folder `art/sheets/ui/menu` gives the sheet "ui/menu", and so "ui/menu.png"
                // and "ui/menu.plist".
                bakeSheet(drawings, folder.lexically_relative(art / "sheets"), bench);
            }};
}

Job pictureJob(const fs::path& art, const fs::path& file) {
    return {file, {file}, [=](Workbench& bench) {
                // Keeps the subfolder: drawings from `art/pictures/a/b.svg` go to the folder "a".
                // Two with the same name there make the bench throw.
                const fs::path folder = file.parent_path().lexically_relative(art / "pictures");
                const auto drawings = loadDrawings(file, art / "lib", bench);
                const auto images = renderAll(drawings);
                for (std::size_t index = 0; index < drawings.size(); ++index) {
                    if (drawings[index].density > 1) throw Fault(file, "only a sheet can record a data-density");
                    bench.write(folder / drawings[index].name, images[index].toPng());
                }
            }};
}

}  // namespace

std::vector<Job> sheetJobs(const fs::path& art) {
    // Groups the files by the folder that directly holds them, so a nested folder gets a sheet of
    // its own. The map also sorts the jobs by folder.
    std::map<fs::path, std::vector<fs::path>> folders;
    for (const auto& file : filesBelow(art / "sheets", ".svg")) folders[file.parent_path()].push_back(file);
    std::vector<Job> jobs;
    jobs.reserve(folders.size());
    for (const auto& [folder, files] : folders) jobs.push_back(sheetJob(art, folder, files));
    return jobs;
}

std::vector<Job> pictureJobs(const fs::path& art) {
    std::vector<Job> jobs;
    for (const auto& file : filesBelow(art / "pictures", ".svg")) jobs.push_back(pictureJob(art, file));
    return jobs;
}

}  // namespace bakery
