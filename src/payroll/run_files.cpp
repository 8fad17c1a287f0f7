#include "payroll/run_files.h"

#include "common/record_file.h"

namespace payroll {

void CommitFiles(const std::vector<OutputFile>& files) {
    for (const OutputFile& f : files) common::WriteFileAtomic(f.path, f.bytes);
}

}  // namespace payroll
