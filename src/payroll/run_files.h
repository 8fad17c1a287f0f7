#pragma once
// The whole files one payroll operation writes (CENmm.DAT, NSALmm.NOT, the
// listings), gathered in memory and written at the end, so that nothing of a
// listing set that fails half way replaces the previous set.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common {
class ReportFile;
}

namespace payroll {

struct OutputFile {
    std::filesystem::path path;
    std::string bytes;
    // A listing is written from its report, not from a copy of its text.
    std::shared_ptr<const common::ReportFile> report;

    std::string_view data() const;
};

// The listing as a file to commit.
OutputFile ListingOutput(std::shared_ptr<const common::ReportFile> report);

// The files of one payroll operation. From construction a marker in the
// company folder says an operation of the month is under way (records written
// in place between construction and Commit are covered by it); Commit writes
// every file to a temporary beside it, syncs them all, renames each over its
// file and only then removes the marker. Gone without Commit: every whole file
// stays as it was and the marker with it, so the next opening of the month
// says the run was interrupted. FileError (naming the file) on failure.
class RunFiles {
  public:
    RunFiles(const std::filesystem::path& company_folder, int month, std::string description);
    ~RunFiles();
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;
    void Commit(const std::vector<OutputFile>& files);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace payroll
