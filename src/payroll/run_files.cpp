/*
 * Gathers a payroll run's output files and puts them in place through one file transaction, and
 * tells whether the month's last run was cut short. The transaction opens when RunFiles is
 * constructed and ends in Commit, in Abandon or with the object, whichever comes first. Commit can
 * therefore run once, and not after Abandon. The interruption check looks for the same operation
 * word that the transaction is opened with.
 */
#include "payroll/run_files.h"

#include <stdexcept>

#include "common/file_transaction.h"
#include "common/operator.h"
#include "common/report_file.h"
#include "common/safe_write.h"

namespace payroll {

// The view borrows from the report or from this object's bytes, so both must outlive its use. When
// a report is set, bytes is ignored.
std::string_view OutputFile::data() const {
    return report ? std::string_view(report->text()) : bytes;
}

OutputFile ListingOutput(std::shared_ptr<const common::ReportFile> report) {
    OutputFile out;
    // The path is read before the move on the next line, which leaves the parameter empty.
    out.path = report->path();
    out.report = std::move(report);
    return out;
}

struct RunFiles::Impl {
    Impl(const std::filesystem::path& folder, int month, std::string description)
        : tx(folder, std::string(kPayrollRunOperation), month, std::move(description)) {}
    common::FileTransaction tx;
};

RunFiles::RunFiles(const std::filesystem::path& company_folder, int month, std::string description)
    : impl_(std::make_unique<Impl>(company_folder, month, std::move(description))) {}

RunFiles::~RunFiles() = default;

void RunFiles::Abandon() {
    impl_.reset();
}

void RunFiles::Commit(const std::vector<OutputFile>& files) {
    // Both Abandon and an earlier Commit leave impl_ null, even a Commit that threw.
    if (!impl_) throw std::logic_error("RunFiles::Commit after the end");
    // The transaction ends here whatever happens: later writes of this thread
    // are not the run's.
    const std::unique_ptr<Impl> impl = std::move(impl_);
    std::vector<std::filesystem::path> targets;
    std::uint64_t bytes = 0;
    for (const OutputFile& f : files) {
        targets.push_back(f.path);
        bytes += f.data().size();
    }
    // The full list of targets and the total size are checked before the first file is staged.
    common::CheckOutputTargets(targets, bytes);
    for (const OutputFile& f : files) impl->tx.StageWhole(f.path, f.data());
    impl->tx.Commit();
}

std::optional<std::string> InterruptedPayrollRun(const std::filesystem::path& company_folder,
                                                 int month) {
    for (const common::InterruptedOperation& run :
         common::InterruptedOperations(company_folder, month)) {
        if (run.operation == kPayrollRunOperation) {
            return std::string(common::kInterruptedRunText) + " (" + run.description + ")";
        }
    }
    return std::nullopt;
}

bool RefuseAfterInterruptedRun(const std::filesystem::path& company_folder, int month,
                               common::Operator& op) {
    const auto message = InterruptedPayrollRun(company_folder, month);
    if (message) op.ShowMessage(*message);
    return message.has_value();
}

}  // namespace payroll
