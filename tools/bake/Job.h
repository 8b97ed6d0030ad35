// One unit of the bake: a few source files that become a few baked files. A job depends on no other job, and it is run
// again only when a file that it read has changed.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/Fault.h"

namespace bakery {

struct FrameEntry {
    std::string name;
    std::string sheet;
    std::string source;
};

/// What a job did, remembered from one bake to the next.
struct Record {
    std::string digest;             ///< of the bake's version and all that the job read; empty if it must run again
    std::set<std::string> inputs;   ///< files read besides the job's sources
    std::set<std::string> outputs;  ///< below the output folder
    std::vector<FrameEntry> frames;
};

/// A running job's door to the disk, which notes what goes through it.
class Workbench {
public:
    explicit Workbench(fs::path out) : out_(std::move(out)) {}

    std::string read(const fs::path& file);
    void write(const fs::path& output, std::string_view content);
    void addFrame(FrameEntry frame) { record_.frames.push_back(std::move(frame)); }

    const Record& record() const { return record_; }

private:
    fs::path out_;
    Record record_;
};

struct Job {
    fs::path name;  ///< the file or folder that it bakes
    std::vector<fs::path> sources;
    std::function<void(Workbench&)> run;
};

/// A job that copies a file as it is.
Job copyJob(const fs::path& source, const fs::path& output);

}  // namespace bakery
