// What is wrong with a source file. A fault ends the job that meets it and never leaves `bake()`, which reports it.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace bakery {

namespace fs = std::filesystem;

class Fault : public std::runtime_error {
public:
    Fault(const fs::path& file, const std::string& what) : std::runtime_error(file.string() + ": " + what) {}
};

}  // namespace bakery
