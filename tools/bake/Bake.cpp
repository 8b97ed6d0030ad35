/*
 * Brings the output folder up to date with a project, running only the jobs whose digest no longer
 * matches the manifest of the last bake. The jobs are planned under a folder lock and updated in
 * parallel, each giving an outcome of its own. A single thread then gathers the outcomes, settles
 * who made which output, deletes what nobody makes any more, and writes the frame index and the
 * new manifest. Faults of jobs are collected along the way, so the rest of the bake goes on.
 */
#include "tools/bake/Bake.h"

#include <rapidjson/prettywriter.h>
#include <sys/file.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>

#include "tools/bake/Files.h"
#include "tools/bake/Fonts.h"
#include "tools/bake/Manifest.h"
#include "tools/bake/Parallel.h"
#include "tools/bake/Pictures.h"
#include "tools/bake/Sounds.h"

namespace bakery {
namespace {

constexpr auto kManifestFile = ".manifest";
constexpr auto kLockFile = ".lock";
constexpr auto kFrameIndexFile = "frames.json";

/// The slowest come first, so that no core is left with one at the end.
std::vector<Job> planJobs(const Settings& settings) {
    // Source paths are hashed along with the contents, so the project needs one spelling however
    // the caller wrote it.
    const fs::path project = fs::weakly_canonical(settings.project);
    const fs::path art = project / "art";
    std::vector<Job> jobs;
    for (const auto& group : {soundJobs(art, fs::absolute(settings.soundFont)), sheetJobs(art), pictureJobs(art),
                              fontJobs(art, settings.typeface)}) {
        jobs.insert(jobs.end(), group.begin(), group.end());
    }
    const fs::path handWritten = project / "Resources";
    for (const auto& file : filesBelow(handWritten))
        jobs.push_back(copyJob(file, file.lexically_relative(handWritten)));
    return jobs;
}

// A missing file counts as empty, so a first bake simply starts from an empty manifest text.
std::string contentOrEmpty(const fs::path& file) {
    return fs::is_regular_file(file) ? readFile(file) : std::string();
}

std::string hashOf(const std::string& content) {
    return std::to_string(std::hash<std::string>()(content));
}

/// Hashes a file once, however many jobs read it.
class FileHashes {
public:
    // The lock is held while files are read, so that two jobs never hash the same file twice. A
    // hash stays for the whole bake, and later edits are seen by the next one. The path goes in
    // beside the hash, so that two files swapping contents still change the result.
    std::string of(const auto& files) {
        const std::scoped_lock lock(mutex_);
        std::string all;
        for (const auto& file : files) {
            std::string& hash = known_[file];
            // A hash is a number in digits and never empty, so an empty string means a file not
            // met yet.
            if (hash.empty()) hash = hashOf(contentOrEmpty(file));
            all += std::string(file) + hash;
        }
        return all;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> known_;
};

/// Two builds of one checkout share the output folder, and take turns.
auto lockFolder(const fs::path& folder) {
    fs::create_directories(folder);
    const auto close = [](std::FILE* file) { std::fclose(file); };
    // The "e" closes the file in any program that a job starts; a child that inherited it could
    // hold the lock after the bake has ended.
    std::unique_ptr<std::FILE, decltype(close)> lock(std::fopen((folder / kLockFile).c_str(), "we"), close);
    // Waits until another build lets go. Closing the file releases the lock, so the caller must
    // keep the returned pointer for as long as it works in the folder.
    if (!lock || flock(fileno(lock.get()), LOCK_EX) != 0) throw Fault(folder, "cannot be written");
    return lock;
}

class Bake {
public:
    Bake(const Settings& settings, Report& report)
        : out_(settings.out),
          version_(settings.version),
          before_(parseManifest(contentOrEmpty(out_ / kManifestFile))),
          report_(report) {}

    void run(const std::vector<Job>& jobs) {
        std::vector<Outcome> outcomes(jobs.size());
        // Each job writes to its own slot, so the outcomes need no lock, and the report below
        // follows the order of the jobs and not that of the threads.
        parallelFor(jobs.size(), [&](std::size_t index) { outcomes[index] = update(jobs[index]); });
        for (std::size_t index = 0; index < jobs.size(); ++index) {
            Outcome& outcome = outcomes[index];
            if (outcome.baked) report_.baked.push_back(jobs[index].name);
            if (outcome.fault) report_.faults.push_back(*outcome.fault);
            after_[jobs[index].name] = std::move(outcome.record);
        }
        // The order matters from here on. Claiming needs the complete new records and may clear
        // digests, so the manifest is written after it. Being last, the manifest also stays the
        // old one if the bake is cut short, and changed jobs then run again.
        removeOrphans(claimOutputs());
        writeIfChanged(kFrameIndexFile, indexFrames());
        writeIfChanged(kManifestFile, formatManifest(after_));
    }

private:
    struct Outcome {
        Record record;
        bool baked = false;
        std::optional<std::string> fault;
    };

    // Starts from the record of the last bake and returns it untouched if nothing changed. A job
    // that succeeds replaces it with what the bench recorded; one that fails keeps it, without its
    // digest. A new job has an empty digest, which equals no hash, so it runs.
    Outcome update(const Job& job) {
        const auto known = before_.find(job.name);
        Outcome outcome{.record = known == before_.end() ? Record() : known->second};
        Workbench bench(out_);
        try {
            // Hashed before the job runs, so that a file saved meanwhile is baked again next time.
            const std::string sources = version_ + hashes_.of(job.sources);
            // Inputs are what a job recorded while running, so before the run they are known only
            // from the last record, and afterwards from the new one.
            const auto digest = [&](const Record& record) { return hashOf(sources + hashes_.of(record.inputs)); };
            if (outcome.record.digest == digest(outcome.record) && outputsExist(outcome.record)) return outcome;
            job.run(bench);
            outcome = {.record = bench.record(), .baked = true};
            outcome.record.digest = digest(outcome.record);
            return outcome;
        } catch (const Fault& fault) {
            outcome.fault = fault.what();
        } catch (const std::exception& error) {
            // A Fault already names its file; other exceptions get the job's name in front.
            outcome.fault = Fault(job.name, error.what()).what();
        }
        // The last good outputs stay, so that the game still runs.
        outcome.record.digest.clear();
        // What the failed run managed to write is recorded too, so that it has a maker now and can
        // be removed once it has none.
        outcome.record.outputs.insert(bench.record().outputs.begin(), bench.record().outputs.end());
        return outcome;
    }

    bool outputsExist(const Record& record) const {
        return std::ranges::all_of(record.outputs, [&](const auto& output) { return fs::exists(out_ / output); });
    }

    /// The job that makes each output.
    std::map<std::string, std::string> claimOutputs() {
        std::map<std::string, std::string> makers;
        for (auto& [name, record] : after_) {
            for (const auto& output : record.outputs) {
                // The first job by name keeps the claim: if "a" and "b" both make x.png, the fault
                // is put down to "b" and mentions "a".
                const auto [maker, isFirst] = makers.emplace(output, name);
                if (isFirst) continue;
                report_.faults.emplace_back(Fault(name, output + " is also made by " + maker->second).what());
                // Either may have written last.
                record.digest.clear();
                // Both jobs lose their digest and run again next time, so the clash is settled by
                // a fresh bake once one of them gives way.
                after_[maker->second].digest.clear();
            }
        }
        return makers;
    }

    // Looks only at outputs that the last manifest lists, so files that no bake recorded are left
    // alone.
    void removeOrphans(const std::map<std::string, std::string>& makers) const {
        for (const auto& [name, record] : before_) {
            for (const auto& output : record.outputs) {
                if (!makers.contains(output)) fs::remove(out_ / output);
            }
        }
    }

    std::string indexFrames() {
        // The pointers reach into the new records, which must not change until the text is done.
        // Sorting by name gives the same text for the same frames, so an unchanged index is not
        // rewritten.
        std::map<std::string, const FrameEntry*> frames;
        for (const auto& [name, record] : after_) {
            for (const FrameEntry& frame : record.frames) {
                const auto [first, isFirst] = frames.emplace(frame.name, &frame);
                if (isFirst) continue;
                // Found from the records rather than while baking, so a repeated frame is reported
                // even when its jobs were up to date.
                const Fault fault(frame.source, "the frame " + frame.name + " is also in " + first->second->source);
                report_.faults.emplace_back(fault.what());
            }
        }
        rapidjson::StringBuffer text;
        rapidjson::PrettyWriter<rapidjson::StringBuffer> json(text);
        json.StartObject();
        for (const auto& [name, frame] : frames) {
            json.Key(name.c_str());
            json.String(frame->sheet.c_str());
        }
        json.EndObject();
        return text.GetString();
    }

    void writeIfChanged(const fs::path& output, const std::string& content) const {
        if (contentOrEmpty(out_ / output) != content) writeFile(out_ / output, content);
    }

    // Declared ahead of the old manifest because members are initialised in this order, and the
    // manifest is read from this folder.
    fs::path out_;
    std::string version_;
    FileHashes hashes_;
    Manifest before_;
    Manifest after_;
    Report& report_;
};

}  // namespace

Report bake(const Settings& settings) {
    Report report;
    try {
        // Taken before the old manifest is read, as another build may be about to replace it.
        const auto lock = lockFolder(settings.out);
        Bake(settings, report).run(planJobs(settings));
    } catch (const std::exception& error) {
        // Catches what fails outside a job, such as locking or listing files. The report lives
        // outside the try, so what it had gathered by then is still returned.
        report.faults.emplace_back(error.what());
    }
    return report;
}

}  // namespace bakery
