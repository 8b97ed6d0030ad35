/*
 * Reads and writes whole files and lists folders, turning failures to read or write into faults
 * that name the file.
 */
#include "tools/bake/Files.h"

#include <algorithm>
#include <atomic>
#include <fstream>

namespace bakery {

std::string readFile(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) throw Fault(file, error.message());
    std::string content(size, '\0');
    // A file that has shrunk since its size was taken ends the read early, which counts as a
    // failure.
    if (!std::ifstream(file, std::ios::binary).read(content.data(), std::ssize(content))) {
        throw Fault(file, "cannot be read");
    }
    return content;
}

void writeFile(const fs::path& file, std::string_view content) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    // Two jobs may make the same file at once (which the bake reports), and each must rename a draft of its own.
    static std::atomic<unsigned> drafts = 0;
    const fs::path draft = file.string() + "." + std::to_string(drafts++) + ".part";
    std::ofstream stream(draft, std::ios::binary);
    stream.write(content.data(), std::ssize(content));
    // Closed before the check, because buffered bytes may fail to reach the disk only now. The
    // draft lies beside its target, so the rename stays within one file system and replaces the
    // old file at once.
    stream.close();
    if (!stream) throw Fault(file, "cannot be written");
    fs::rename(draft, file, error);
    if (error) throw Fault(file, error.message());
}

std::vector<fs::path> filesBelow(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (entry.is_regular_file() && !name.starts_with('.') && name.ends_with(extension)) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting gives callers the same list on each run.
    std::ranges::sort(files);
    return files;
}

}  // namespace bakery
