/*
 * Checks the operator that talks to the user on a command line, with temporary files in place of
 * stderr and stdin, and lets it start real programs. Its constructor takes the answer yes, the two
 * streams and whether a terminal is there. The operator gets plain FILE pointers, so the Streams
 * object is declared before it and closes them after it is gone.
 */
#include "common/cli_operator.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// stderr and stdin stand-ins the test can fill and read back.
struct Streams {
    std::FILE* err = std::tmpfile();
    std::FILE* in = std::tmpfile();
    explicit Streams(const std::string& typed = {}) {
        std::fputs(typed.c_str(), in);
        // Back to the start, so that the operator reads the typed text from its beginning. C also
        // requires a repositioning between writing and reading the same stream.
        std::rewind(in);
    }
    ~Streams() {
        std::fclose(err);
        std::fclose(in);
    }
    // Returns the text from its first byte, whatever was read before.
    std::string Written() {
        std::fflush(err);
        std::rewind(err);
        std::string text;
        // c is an int so that EOF stays distinct from the byte 0xFF.
        for (int c; (c = std::fgetc(err)) != EOF;) text += static_cast<char>(c);
        return text;
    }
};

TEST(CliOperator, MessagesGoToStderrInUtf8) {
    Streams s;
    common::CliOperator op(false, s.err, s.in, false);
    // Ş and ă are one byte each in the program's text and two each in UTF-8.
    op.ShowMessage("NU EXISTA FISIERUL \xAA\xE3");
    EXPECT_EQ(s.Written(), "NU EXISTA FISIERUL Şă\n");
}

// Yes answers without any typing. Without a terminal a typed "da" is ignored, and with one an
// empty line or the end of input means no. Blanks around the answer do not matter.
TEST(CliOperator, ConfirmationsComeFromYesOrTheTerminalAndOtherwiseCancel) {
    struct Case {
        bool yes;
        bool interactive;
        std::string typed;
        bool answer;
    } cases[] = {
        {true, false, "", true},       {false, false, "da\n", false}, {false, true, "da\n", true},
        {false, true, " OK \n", true}, {false, true, "n\n", false},   {false, true, "\n", false},
        {false, true, "", false},
    };
    for (const Case& c : cases) {
        Streams s(c.typed);
        common::CliOperator op(c.yes, s.err, s.in, c.interactive);
        EXPECT_EQ(op.Confirm("STERGETI?"), c.answer) << c.yes << c.interactive << c.typed;
        // The question is printed even where yes has already answered it.
        EXPECT_NE(s.Written().find("STERGETI?"), std::string::npos);
    }
}

TEST(CliOperator, WaitsWithoutATerminalPrintNothingAndChooseFileKeepsTheName) {
    Streams s;
    common::CliOperator op(false, s.err, s.in, false);
    op.ShowWait("STAT DE PLATA", 10);
    op.AdvanceWait(5);
    op.CloseWait();
    EXPECT_EQ(s.Written(), "");
    EXPECT_EQ(op.ChooseFile("EXPSAL.TXT", "TXT"), "EXPSAL.TXT");
}

TEST(CliOperator, StartsProgramsWithArgumentsAndNoShell) {
    const fixture::TempFolder temp;
    const fs::path dir = temp.path();
    // A shell would run the command after ';' and expand $(...).
    const fs::path target = dir / "a; touch INJECTED $(echo x)";
    {
        Streams s;
        common::CliOperator op(false, s.err, s.in, false);
        ASSERT_TRUE(op.StartProgram("touch", {target.string()}));
        EXPECT_FALSE(op.StartProgram(dir / "no-such-program", {}));
        // StartProgram returns without waiting for the program to finish, so the file is polled
        // for up to 200 x 10 ms = 2 seconds.
        for (int i = 0; i < 200 && !fs::exists(target); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    EXPECT_TRUE(fs::exists(target));
    EXPECT_FALSE(fs::exists(dir / "INJECTED"));
    // A shell would have worked in the test's current folder, so that is checked as well.
    EXPECT_FALSE(fs::exists("INJECTED"));
}

TEST(CliOperator, StartsAProgramInTheFolderItIsGiven) {
    const fixture::TempFolder temp;
    {
        Streams s;
        common::CliOperator op(false, s.err, s.in, false);
        // The name is relative, so where the file appears shows which folder the program was
        // started in.
        ASSERT_TRUE(op.StartProgramIn("touch", {"RELATIV.TXT"}, temp.path()));
        for (int i = 0; i < 200 && !fs::exists(temp.path() / "RELATIV.TXT"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    EXPECT_TRUE(fs::exists(temp.path() / "RELATIV.TXT"));
    EXPECT_FALSE(fs::exists("RELATIV.TXT"));
}

}  // namespace
