#include "tools/bake/Job.h"

#include "tools/bake/Files.h"

namespace bakery {

std::string Workbench::read(const fs::path& file) {
    dependOn(file);
    return readFile(file);
}

void Workbench::write(const fs::path& output, std::string_view content) {
    const fs::path normal = output.lexically_normal();
    if (normal.empty() || normal.is_absolute() || *normal.begin() == "..") {
        throw std::runtime_error('"' + output.string() + "\" lies outside the output folder");
    }
    writeFile(out_ / normal, content);
    record_.outputs.insert(normal);
}

Job copyJob(const fs::path& source, const fs::path& output) {
    return {source, {source}, [=](Workbench& bench) { bench.write(output, readFile(source)); }};
}

}  // namespace bakery
