/*
 * Gives a job its reads and its writes below the output folder, and records both.
 */
#include "tools/bake/Job.h"

#include "tools/bake/Files.h"

namespace bakery {

std::string Workbench::read(const fs::path& file) {
    record_.inputs.insert(file);
    return readFile(file);
}

void Workbench::write(const fs::path& output, std::string_view content) {
    // Normalised first, so that "a/../b.png" and "b.png" count as one output, and "a/../../b.png"
    // shows its leading "..".
    const fs::path normal = output.lexically_normal();
    if (normal.empty() || normal.is_absolute() || *normal.begin() == "..") {
        throw std::runtime_error('"' + output.string() + "\" lies outside the output folder");
    }
    if (!record_.outputs.insert(normal).second) throw std::runtime_error(normal.string() + " is made twice");
    writeFile(out_ / normal, content);
}

Job copyJob(const fs::path& source, const fs::path& output) {
    // Read without the bench, as the file is already among the job's sources.
    return {source, {source}, [=](Workbench& bench) { bench.write(output, readFile(source)); }};
}

}  // namespace bakery
