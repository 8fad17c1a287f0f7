#pragma once
// The outside programs the system starts (list printer, Java runtime, the
// fiscal-sheet and declaration programs) are settings of the installation:
// keyed lines of PROGRAME.CFG in the common folder, the key on one line and
// the program with its arguments on the next. A missing file or key gives
// the built-in default, so an installation without the file works as before.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class Operator;

struct ProgramSetting {
    std::string_view key;            // "{#501 "
    std::string_view description;    // in messages: "programul de listare"
    std::string_view default_value;  // a DOS text of the data files or a host command
};

inline constexpr ProgramSetting kListPrinterSetting{"{#501 ", "programul de listare",
                                                    "\\TP55\\TIPAR.EXE"};
inline constexpr ProgramSetting kJavaRuntimeSetting{"{#502 ", "Java", "java"};
inline constexpr ProgramSetting kFiscalSheetProgramSetting{"{#503 ", "programul fiselor fiscale",
                                                           "\\TP55\\SAL2010\\FF2007.EXE"};
// The per-fund declaration programs and the database program converting their output.
inline constexpr ProgramSetting kPensionDeclarationSetting{"{#511 ", "programul declaratiei CAS",
                                                           "\\TP55\\SAL2010\\CAS.EXE"};
inline constexpr ProgramSetting kHealthDeclarationSetting{
    "{#512 ", "programul declaratiei de sanatate", "\\TP55\\SAL2010\\SANA2007.EXE"};
inline constexpr ProgramSetting kUnemploymentDeclarationSetting{
    "{#513 ", "programul declaratiei de somaj", "\\TP55\\SAL2010\\SOMAJ.EXE"};
inline constexpr ProgramSetting kUnemployment2010DeclarationSetting{
    "{#514 ", "programul declaratiei de somaj (structura noua)", "\\TP55\\SAL2010\\SOMAJ_10.EXE"};
inline constexpr ProgramSetting kDeclarationDatabaseSetting{
    "{#515 ", "programul de conversie a declaratiilor", "\\tp55\\sal2005\\foxpro.exe"};

inline constexpr std::string_view kProgramSettingsFile = "PROGRAME.CFG";

// root/TP55/SAL2010/PROGRAME.CFG.
std::filesystem::path ProgramSettingsFile();

// The setting's value line (blanks before it dropped), its default when unset.
std::string ReadProgramSetting(const ProgramSetting& setting);
// Rewrites the value line of the setting, keeping every other line (FileError).
void WriteProgramSetting(const ProgramSetting& setting, std::string_view value);

// "PROGRAME.CFG, cheia {#503": where the clerk changes the setting.
std::string ProgramSettingPlace(const ProgramSetting& setting);

// Takes the settings read at start-up (the list printer) from the file of
// the installation root in use.
void ApplyProgramSettings();

// A program and its arguments as written in a setting: words apart by blanks,
// double quotes keep blanks inside one word. Never given to a shell.
std::vector<std::string> SplitCommandText(std::string_view text);

// A program text of the settings as a host path: DOS texts ("\TP55\X.EXE",
// "C:\X\Y.EXE", "SUB\Y.EXE") through the installation mapping (whatever the
// case of the stored names), host paths ("/usr/bin/x", "./x") as they are, a
// bare name left for the PATH lookup.
std::filesystem::path ProgramPath(std::string_view program);

// The program file that would run: a path with a folder when it is an
// executable file, a bare name through PATH; empty when there is none.
std::filesystem::path FindProgram(const std::filesystem::path& program);

// Starts the program of the setting with its own arguments followed by
// `arguments`, not waiting, in `working_folder` (the company folder for the
// programs that read its files; empty: ours). A program that is not there, or
// that does not start, gives one message naming the setting and where to
// change it.
bool StartSettingProgram(Operator& op, const ProgramSetting& setting,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& working_folder = {});

}  // namespace common
