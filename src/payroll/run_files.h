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

// Writes every file, each whole through a temporary file renamed over the
// old one, in the order given. FileError (naming the file) on failure.
void CommitFiles(const std::vector<OutputFile>& files);

}  // namespace payroll
