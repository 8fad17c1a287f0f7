#include "payroll/run_files.h"

#include "common/record_file.h"
#include "common/report_file.h"

namespace payroll {

std::string_view OutputFile::data() const { return report ? std::string_view(report->text()) : bytes; }

OutputFile ListingOutput(std::shared_ptr<const common::ReportFile> report) {
    OutputFile out;
    out.path = report->path();
    out.report = std::move(report);
    return out;
}

void CommitFiles(const std::vector<OutputFile>& files) {
    for (const OutputFile& f : files) common::WriteFileAtomic(f.path, f.data());
}

}  // namespace payroll
