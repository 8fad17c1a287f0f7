// The windowed programs' command lines, run as a clerk would run them on a
// machine without a display: help works, the rest say they need one, and
// unknown options and stray words are refused before anything starts.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

int RunProgram(const std::string& command, std::string& output) {
    const fs::path out = fs::temp_directory_path() / ("windowed_programs_" +
                                                      std::to_string(::getpid()) + ".txt");
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " SALARII_BINARY_DIR
                            "/" + command + " >'" + out.string() + "' 2>&1 </dev/null";
    const int status = std::system(cmd.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    fs::remove(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowedPrograms, WithoutADisplayHelpWorksAndTheRestSayWhatTheyNeed) {
    struct Case {
        const char* command;
        int exit_code;
        const char* says;
    };
    const Case cases[] = {
        {"tipar --help", 0, "tipar --pdf IESIRE.pdf FISIER"},
        {"tipar -h", 0, "--pdf IESIRE.pdf"},
        {"tipar", 2, "folosire: tipar"},
        {"tipar /etc/hostname", 1, "are nevoie de un ecran grafic"},
        {"tipar --bogus FILE", 1, "are nevoie de un ecran grafic"},
        {"salarii --help", 0, "salarii [--root DIR]"},
        {"salarii --root /nonexistent", 1, "are nevoie de un ecran grafic"},
        {"salarii", 1, "salarii-cli help"},
        {"salarii --bogus", 2, "optiune necunoscuta: --bogus"},
        {"salarii --foi-pontaje", 1, "are nevoie de un ecran grafic"},
        {"salarii 2007 extra", 2, "argument in plus: extra"},
        {"salarii --root", 2, "--root cere un director"},
        {"salarii --date 31.04.2011", 2, "--date cere o data"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(RunProgram(c.command, output), c.exit_code) << c.command << "\n" << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.command << "\n" << output;
    }
}

}  // namespace
