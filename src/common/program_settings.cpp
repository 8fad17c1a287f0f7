/*
 * Turns a setting of the installation into a running program. The setting's text is read from the
 * settings file, split into words, its first word made a host path, and that path checked as an
 * executable file or looked up in PATH. Any words left over go in front of the caller's arguments.
 * StartSettingProgram runs this chain and reports its two failures, not found and not started,
 * with separate messages. Nothing is cached here, so a changed setting counts at the next start;
 * the list printer is instead handed over once per ApplyProgramSettings call.
 */
#include "common/program_settings.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "common/operator.h"
#include "common/paths.h"
#include "common/report_file.h"
#include "common/settings.h"

namespace common {

namespace fs = std::filesystem;

namespace {

bool IsExecutableFile(const fs::path& p) {
    std::error_code ec;
    // Folders usually carry the execute bit too, so access alone would accept them.
    return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

fs::path ProgramSettingsFile() {
    return FileIn(CommonFolder(), kProgramSettingsFile);
}

std::string ReadProgramSetting(const ProgramSetting& setting) {
    // Blanks at the end go too, so the text shown in messages ends at its last word.
    std::string value = ReadTextSetting(ProgramSettingsFile(), setting.key, setting.default_value);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
    return value;
}

void WriteProgramSetting(const ProgramSetting& setting, std::string_view value) {
    std::error_code ec;
    // With an error code the call does not throw on a file system error, so the write is still
    // tried.
    fs::create_directories(CommonFolder(), ec);
    WriteTextSetting(ProgramSettingsFile(), setting.key, value);
}

std::string ProgramSettingPlace(const ProgramSetting& setting) {
    std::string key(setting.key);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    return std::string(kProgramSettingsFile) + ", cheia " + key;
}

void ApplyProgramSettings() {
    SetListPrinterProgram(ReadProgramSetting(kListPrinterSetting));
}

// A quote only switches the mode and is not copied: `a "b c" ""` gives a, `b c` and an empty word.
// A quote left open runs to the end of the text.
std::vector<std::string> SplitCommandText(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word) words.push_back(std::move(word));
            // A moved-from string has unspecified contents, so it must be cleared before the next
            // word.
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(std::move(word));
    return words;
}

fs::path ProgramPath(std::string_view program) {
    const bool dos_drive = program.size() >= 2 && program[1] == ':';
    if (dos_drive || program.find('\\') != std::string_view::npos) {
        return FindExisting(MapDosPath(program));
    }
    return fs::path(std::string(program));
}

fs::path FindProgram(const fs::path& program) {
    if (program.empty()) return {};
    if (program.has_parent_path()) return IsExecutableFile(program) ? program : fs::path();
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view dir = rest.substr(0, colon);
            // The last entry has no colon: it takes all of the rest, and emptying the rest ends
            // the loop.
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
            if (dir.empty()) continue;  // an empty entry would mean the current folder
            fs::path candidate = fs::path(std::string(dir)) / program;
            if (IsExecutableFile(candidate)) return candidate;
        }
    }
    return {};
}

bool StartSettingProgram(Operator& op, const ProgramSetting& setting,
                         const std::vector<std::string>& arguments,
                         const fs::path& working_folder) {
    const std::string text = ReadProgramSetting(setting);
    std::vector<std::string> words = SplitCommandText(text);
    fs::path program = words.empty() ? fs::path() : FindProgram(ProgramPath(words.front()));
    if (!program.empty()) {
        // Found from our folder: started in another one, a relative path
        // would name a file of that folder instead.
        std::error_code ec;
        program = fs::absolute(program, ec).lexically_normal();
        // A program was found, so there is at least one word and begin() + 1 is valid.
        std::vector<std::string> args(words.begin() + 1, words.end());
        args.insert(args.end(), arguments.begin(), arguments.end());
        if (op.StartProgramIn(program, args, working_folder)) return true;
        op.ShowMessage("Nu se poate porni " + std::string(setting.description) + " (" + text +
                       "): verificati setarea " + ProgramSettingPlace(setting));
        return false;
    }
    op.ShowMessage("Nu este instalat " + std::string(setting.description) + " (" + text +
                   "): completati setarea " + ProgramSettingPlace(setting));
    return false;
}

}  // namespace common
