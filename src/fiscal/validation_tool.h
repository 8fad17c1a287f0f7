#pragma once
// The declaration's validation tool: a Java archive named in NUME112.CFG,
// started through the Java runtime with the declaration file.

#include <filesystem>
#include <string>
#include <string_view>

namespace common {
class Operator;
}

namespace fiscal {

inline constexpr std::string_view kValidationToolFile = "NUME112.CFG";
inline constexpr std::string_view kDefaultValidationTool = "c:\\dist\\DUKIntegrator.jar";

// The first line of NUME112.CFG in the company folder, the default when the
// file is missing, unreadable or empty.
std::string ReadValidationTool(const std::filesystem::path& company_folder);
// NUME112.CFG rewritten with the one line (FileError on failure).
void SaveValidationTool(const std::filesystem::path& company_folder, std::string_view tool);

// Starts `JAVA -jar TOOL /abs/XML` from an argument vector, not waiting; the
// Java runtime is the installation's program setting. A tool or runtime that
// is not there gives a message naming its setting; false then.
bool StartValidationTool(common::Operator& op, std::string_view tool,
                         const std::filesystem::path& declaration);

}  // namespace fiscal
