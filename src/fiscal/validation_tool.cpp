#include "fiscal/validation_tool.h"

#include "common/errors.h"
#include "common/operator.h"
#include "common/paths.h"
#include "common/program_settings.h"
#include "common/record_file.h"
#include "common/safe_write.h"

namespace fiscal {

namespace {

// A DOS text of the settings through the installation mapping, a host path as it is.
std::filesystem::path HostPath(std::string_view setting) {
    const bool dos =
        (setting.size() >= 2 && setting[1] == ':') || setting.find('\\') != std::string_view::npos;
    return dos ? common::MapDosPath(setting) : std::filesystem::path(std::string(setting));
}

}  // namespace

std::string ReadValidationTool(const std::filesystem::path& company_folder) {
    const auto path = common::FileIn(company_folder, kValidationToolFile);
    try {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            const auto lines = common::ReadLines(path);
            if (!lines.empty() && !lines.front().empty()) return lines.front();
        }
    } catch (const common::FileError&) {
        // Unreadable: the default, as when missing.
    }
    return std::string(kDefaultValidationTool);
}

void SaveValidationTool(const std::filesystem::path& company_folder, std::string_view tool) {
    common::WriteFileAtomic(common::FileIn(company_folder, kValidationToolFile),
                            std::string(tool) + "\r\n");
}

bool StartValidationTool(common::Operator& op, std::string_view tool,
                         const std::filesystem::path& declaration) {
    std::error_code ec;
    // Java runs in the declaration's folder: a relative tool would be looked for there.
    const std::filesystem::path jar =
        std::filesystem::absolute(HostPath(tool), ec).lexically_normal();
    if (!std::filesystem::is_regular_file(jar, ec)) {
        op.ShowMessage("Programul de validare " + std::string(tool) +
                       " nu este instalat: alegeti-l (setarea " + std::string(kValidationToolFile) +
                       ")");
        return false;
    }
    const std::filesystem::path file = std::filesystem::absolute(declaration, ec);
    // Run in the declaration's folder, the company's, as the other programs.
    return common::StartSettingProgram(op, common::kJavaRuntimeSetting,
                                       {"-jar", jar.string(), (ec ? declaration : file).string()},
                                       (ec ? declaration : file).parent_path());
}

}  // namespace fiscal
