// The windowed programs' command lines, run as a clerk would run them on a
// machine without a display: help works, the rest say they need one, and
// unknown options and stray words are refused before anything starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs a windowed program as on a machine without a display.
int RunWithoutDisplay(const std::vector<std::string>& args, std::string& output) {
    const fixture::TempFolder scratch;
    const fixture::ProgramRun run = fixture::RunProgram(
        args, scratch.path(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, true);
    output = run.out;
    return run.exit_code;
}

TEST(WindowedPrograms, WithoutADisplayHelpWorksAndTheRestSayWhatTheyNeed) {
    struct Case {
        std::vector<std::string> command;
        int exit_code;
        const char* says;
    };
    const Case cases[] = {
        {{SALARII_TIPAR_PROGRAM, "--help"}, 0, "tipar --pdf IESIRE.pdf FISIER"},
        {{SALARII_TIPAR_PROGRAM, "-h"}, 0, "--pdf IESIRE.pdf"},
        {{SALARII_TIPAR_PROGRAM}, 2, "folosire: tipar"},
        {{SALARII_TIPAR_PROGRAM, "/etc/hostname"}, 1, "are nevoie de un ecran grafic"},
        {{SALARII_TIPAR_PROGRAM, "--bogus", "FILE"}, 1, "are nevoie de un ecran grafic"},
        {{SALARII_PROGRAM, "--help"}, 0, "salarii [--root DIR]"},
        {{SALARII_PROGRAM, "--root", "/nonexistent"}, 1, "are nevoie de un ecran grafic"},
        {{SALARII_PROGRAM}, 1, "salarii-cli help"},
        {{SALARII_PROGRAM, "--bogus"}, 2, "optiune necunoscuta: --bogus"},
        {{SALARII_PROGRAM, "--foi-pontaje"}, 1, "are nevoie de un ecran grafic"},
        {{SALARII_PROGRAM, "2007", "extra"}, 2, "argument in plus: extra"},
        {{SALARII_PROGRAM, "--root"}, 2, "--root cere un director"},
        {{SALARII_PROGRAM, "--date", "31.04.2011"}, 2, "--date cere o data"},
    };
    for (const Case& c : cases) {
        std::string output;
        const std::string shown = c.command.size() > 1 ? c.command[1] : "";
        EXPECT_EQ(RunWithoutDisplay(c.command, output), c.exit_code) << shown << "\n" << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << shown << "\n" << output;
    }
}

}  // namespace
