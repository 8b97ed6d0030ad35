#include "engine/io/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    return folder;
}

bool isFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

/// The part of a search path below "Resources": "res" of "../../Resources/res".
fs::path belowResources(const fs::path& searchPath) {
    fs::path below;
    for (const fs::path& part : searchPath) below = part == "Resources" ? fs::path() : below / part;
    return below;
}

/// Set once, so that a second session does not take the closed mask for the usual one.
std::optional<mode_t> usual;

}  // namespace

Files::Files() {
    listFolders();
}

void Files::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
    listFolders();
}

void Files::setOverrideFolder(std::string folder) {
    std::error_code error;
    overrideFolder_ = folder.empty() ? std::string() : fs::absolute(std::move(folder), error).string();
    listFolders();
}

void Files::listFolders() {
    folders_.clear();
    const auto add = [this](const fs::path& path) {
        std::string folder = withSlash(path.lexically_normal());
        if (std::ranges::count(folders_, folder) == 0) folders_.push_back(std::move(folder));
    };
    if (!overrideFolder_.empty()) {
        add(overrideFolder_);
        for (const std::string& path : searchPaths_) {
            const fs::path below = belowResources(path);
            if (below.is_relative()) add(overrideFolder_ / below);
        }
    }
    const fs::path home = programFolder();
    for (const std::string& path : searchPaths_) add(home / path);
}

std::optional<std::string> Files::resolve(std::string_view path) const {
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    if (path.starts_with('/')) {
        std::string fullPath(path);
        return isFile(fullPath) ? std::optional(std::move(fullPath)) : std::nullopt;
    }
    for (const std::string& folder : folders_) {
        std::string fullPath = folder + std::string(path);
        if (isFile(fullPath)) return fullPath;
    }
    return std::nullopt;
}

std::optional<std::string> Files::read(std::string_view path, std::size_t limit) const {
    const auto fullPath = resolve(path);
    if (!fullPath) return std::nullopt;
    std::ifstream file(*fullPath, std::ios::binary | std::ios::ate);
    const std::streamoff size = file.tellg();
    if (size < 0) return std::nullopt;
    std::string bytes(std::min(static_cast<std::size_t>(size), limit), '\0');
    if (!file.seekg(0).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

std::optional<std::string> Files::readOrFault(std::string_view path) const {
    auto bytes = read(path);
    if (!bytes) logFault(path, exists(path) ? "cannot be read" : "no such file");
    return bytes;
}

void Files::setWritablePath(std::string folder) {
    std::error_code error;
    writablePath_ = withSlash(fs::absolute(std::move(folder), error));
}

bool Files::write(const std::string& fullPath, std::string_view bytes) {
    if (!fullPath.starts_with('/')) return false;
    std::error_code error;
    fs::create_directories(fs::path(fullPath).parent_path(), error);

    const std::string draft = fullPath + ".part" + std::to_string(getpid());
    std::ofstream file(draft, std::ios::binary);
    file.write(bytes.data(), std::ssize(bytes));
    file.close();
    if (file) fs::rename(draft, fullPath, error);
    if (file && !error) return true;
    fs::remove(draft, error);
    return false;
}

bool Files::remove(const std::string& fullPath) {
    std::error_code error;
    return fullPath.starts_with('/') && fs::remove(fullPath, error);
}

void Files::keepToUser() {
    const mode_t before = umask(S_IRWXG | S_IRWXO);
    if (!usual) usual = before;
}

unsigned Files::usualMask() {
    if (usual) return *usual;
    const mode_t now = umask(S_IRWXG | S_IRWXO);
    umask(now);
    return now;
}

bool Files::openAsUsual(const std::string& fullPath) {
    return ::chmod(fullPath.c_str(), (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH) & ~usualMask()) == 0;
}

std::string Files::programFolder() {
    std::error_code error;
    return withSlash(fs::read_symlink("/proc/self/exe", error).parent_path());
}

std::string Files::beside(std::string_view path, std::string_view reference) {
    return (fs::path(path).parent_path() / reference).lexically_normal();
}

}  // namespace engine
