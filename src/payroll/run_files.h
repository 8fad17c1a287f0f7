#pragma once
// The whole files one payroll operation writes (CENmm.DAT, NSALmm.NOT, the
// listings), gathered in memory and written at the end, so that nothing of a
// listing set that fails half way replaces the previous set.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace payroll {

struct OutputFile {
    std::filesystem::path path;
    std::string bytes;
};

// Writes every file, each whole through a temporary file renamed over the
// old one, in the order given. FileError (naming the file) on failure.
void CommitFiles(const std::vector<OutputFile>& files);

}  // namespace payroll
