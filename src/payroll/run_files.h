#pragma once
// The whole files one payroll operation writes (CENmm.DAT, NSALmm.NOT, the
// listings), gathered in memory and written at the end, so that nothing of a
// listing set that fails half way replaces the previous set.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common {
class Operator;
class ReportFile;
}  // namespace common

namespace payroll {

// The operation word of the payroll run's marker (common::MultiFileWrite).
inline constexpr std::string_view kPayrollRunOperation = "RULARE";

// While the month's last payroll run is interrupted its files may be part old,
// part new: what is made from the month's figures for someone outside (the
// bank file, the exports, the declaration) waits for the run to be repeated.
// The message to show (common::kInterruptedRunText and the run), or nullopt
// when the month's last run finished.
std::optional<std::string> InterruptedPayrollRun(const std::filesystem::path& company_folder,
                                                 int month);
// The same told to `op`: true when the output must not be written.
bool RefuseAfterInterruptedRun(const std::filesystem::path& company_folder, int month,
                               common::Operator& op);

struct OutputFile {
    std::filesystem::path path;
    std::string bytes;
    // A listing is written from its report, not from a copy of its text.
    std::shared_ptr<const common::ReportFile> report;

    std::string_view data() const;
};

// The listing as a file to commit.
OutputFile ListingOutput(std::shared_ptr<const common::ReportFile> report);

// The files of one payroll operation, as one transaction of the company
// (common::FileTransaction, operation "RULARE"): from construction every
// record the run writes goes to staged copies of its files, which Commit puts
// in place with the whole files given, all at once. Gone without Commit (or a
// Commit that fails before its renames): no file of the company changed.
// While it lives, this thread's reads see the run's records. FileError
// (naming the file) on failure; the transaction ends with Commit either way.
class RunFiles {
  public:
    RunFiles(const std::filesystem::path& company_folder, int month, std::string description);
    ~RunFiles();
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;
    void Commit(const std::vector<OutputFile>& files);
    // Ends the transaction without writing anything.
    void Abandon();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace payroll
