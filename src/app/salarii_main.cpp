// salarii: the payroll application's windows. See kUsage.

#include <QMessageBox>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "benefits/ui/tfoaie_pontaj.h"
#include "common/calendar_date.h"
#include "common/company_lock.h"
#include "common/encoding.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/program_settings.h"
#include "common/ui/display_check.h"
#include "common/ui/guarded_application.h"
#include "common/ui/qt_operator.h"
#include "common/ui/romanian_qt.h"
#include "common/ui/twait.h"
#include "company/company_settings.h"
#include "company/ui/module_registry.h"
#include "company/work_context.h"
#include "demo/demo_installation.h"
#include "payroll/personnel_month_lines.h"
#include "shell/ui/shell_windows.h"
#include "shell/ui/torbit_sal.h"

namespace {

constexpr const char* kUsage =
    "salarii [--root DIR] [--date DD.MM.YYYY] [--foi-pontaje] [ARG]\n"
    "  --root DIR    the installation (its common folder TP55/SAL2010 holds ANALIZA.CFG);\n"
    "                else $SALARII_ROOT, else the default under the XDG data home\n"
    "  --date D      the working date to start on, instead of today's; the year is\n"
    "                still the company's (line 2 of its NOMEN.DAT)\n"
    "  ARG           a first argument containing \"2007\" makes NOMEN.DAT the\n"
    "                company settings file instead of NOMENSAL.DAT\n"
    "  --foi-pontaje the attendance sheets alone: after the company is chosen, only\n"
    "                FOI PONTAJE is shown, and closing it ends the program\n"
    "  --help        this text\n";

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

// What the command line asked for. An empty root means the default installation root, and a
// missing start_date means that no date was given.
struct Options {
    std::string root;
    std::string first_argument;
    std::optional<common::CalendarDate> start_date;
    bool sheets_alone = false;
};

// Returns the exit code, so that the parser can report an error and leave in one statement.
int UsageError(const std::string& what) {
    std::fprintf(stderr, "salarii: %s\n%s", what.c_str(), kUsage);
    return kExitUsage;
}

// Every option is read before the application object, which needs a display.
// Returns -1 to go on, else the exit code.
int ParseOptions(int argc, char** argv, Options& options) {
    // A flag of its own, since an empty first argument ("") is also an argument and the string
    // alone couldn't tell it from none.
    bool have_first = false;
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Reads an option's value in either spelling: "--root=/srv/sal" gives the text after the
        // equals sign, while "--root /srv/sal" takes the next word and moves i past it. False
        // means that the option was the last word and has no value.
        const auto value = [&](const char* option, std::string& into) {
            const std::string prefix = std::string(option) + "=";
            if (arg.rfind(prefix, 0) == 0) {
                into = arg.substr(prefix.size());
                return true;
            }
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        // After "--" the words are plain arguments, even those that start with a dash.
        if (!options_done && arg == "--") {
            options_done = true;
        } else if (!options_done && (arg == "--help" || arg == "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!options_done && (arg == "--root" || arg.rfind("--root=", 0) == 0)) {
            // An empty value is refused because main reads an empty root as "not given" and would
            // quietly open the default installation.
            if (!value("--root", options.root) || options.root.empty()) {
                return UsageError("--root cere un director");
            }
        } else if (!options_done && (arg == "--date" || arg.rfind("--date=", 0) == 0)) {
            std::string text;
            common::CalendarDate date;
            // A date the parser has to correct is a typing error here, not a wish.
            if (!value("--date", text) || !common::ParseRealDate(date, text)) {
                return UsageError("--date cere o data DD.MM.YYYY, nu \"" + text + "\"");
            }
            options.start_date = date;
        } else if (!options_done && arg == "--foi-pontaje") {
            // A single "-" is not taken for an option, because of the size test; it falls through
            // to the plain arguments.
            options.sheets_alone = true;
        } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
            return UsageError("optiune necunoscuta: " + arg);
        } else if (!have_first) {
            options.first_argument = arg;
            have_first = true;
        } else {
            return UsageError("argument in plus: " + arg);
        }
    }
    // Not an exit code: main goes on for a negative result and ends the program for 0 or more.
    return -1;
}

// The installation's common folder must be there before anything reads or
// writes it: offered to be made (the shipped common files, no company), or
// the program stops. False to stop.
bool EnsureInstallation(common::Operator& op) {
    const std::filesystem::path root = common::InstallationRoot();
    // The common folder decides, not the root: a root that exists without it still leads to the
    // question below.
    if (std::filesystem::is_directory(common::CommonFolder())) return true;
    // The path is UTF-8 here and the operator's messages use the stored encoding, so it is
    // converted before it is joined to them.
    const std::string where = common::Utf8ToStored(root.string());
    if (!op.Confirm("NU EXISTA O INSTALARE IN " + where +
                    ".\nSE CREEAZA ACOLO O INSTALARE NOUA?")) {
        op.ShowMessage("PROGRAMUL SE OPRESTE: NU EXISTA INSTALAREA IN " + where +
                       ".\nPORNITI-L CU --root DIRECTORUL INSTALARII.");
        return false;
    }
    // The demo lets a first user try every window on a computed month.
    const bool with_demo = op.Confirm("INSTALAREA NOUA SA CONTINA SOCIETATEA DEMONSTRATIVA " +
                                      std::string(demo::kDemoCompanyName) + " (" +
                                      std::to_string(demo::kDemoDefaultEmployees) +
                                      " ANGAJATI, MARTIE 2011)?\nNU: O INSTALARE FARA SOCIETATI.");
    try {
        // An empty result of the demo counts as a refusal to start. No message is added for it
        // here, unlike for an exception.
        if (with_demo) return demo::CreateDemoInstallation(root, op).has_value();
        demo::CreateEmptyInstallation(root);
    } catch (const std::exception& e) {
        op.ShowMessage("INSTALAREA NU S-A PUTUT CREA: " + common::Utf8ToStored(e.what()));
        return false;
    }
    return true;
}

}  // namespace

// The order matters: options and display are checked before Qt starts, the installation root is
// set before anything looks for the installation, and the main window is created only when the
// common folder exists.
int main(int argc, char** argv) {
    Options options;
    // Leaves with 0 after --help and with 2 after a wrong option, both without needing a display.
    if (const int code = ParseOptions(argc, argv, options); code >= 0) return code;
    // Checked before the application object, because Qt ends the process by itself when it can't
    // open a display. This way the user gets a readable message and a normal exit code.
    if (!common::ui::DisplayAvailable()) {
        std::fprintf(stderr, "salarii: fereastra programului %s; fara ecran: salarii-cli help\n",
                     common::ui::kNoDisplayMessage.data());
        return kExitFailure;
    }
    common::ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("salarii");
    common::ui::InstallRomanianTranslations(app);
    common::SetLockHolderProgram("salarii");
    common::ui::InstallCompanyLockWaitWindow();

    // EnsureInstallation asks for this root again through InstallationRoot, so it has to be set by
    // then.
    common::SetInstallationRoot(options.root.empty() ? common::DefaultInstallationRoot()
                                                     : std::filesystem::path(options.root));
    common::ApplyProgramSettings();
    company::NoteStartArgument(options.first_argument);

    // Static, so that it outlives the windows and the event loop: the registration receives this
    // object and not a temporary one.
    static payroll::PayrollMonthLines month_lines;
    shell::ui::RegisterEveryWindow(month_lines);
    common::ui::QtOperator op;
    if (!EnsureInstallation(op)) return kExitFailure;
    shell::ui::Torbit_sal window(company::Context(), op);
    // Filled in between construction and FormCreate, so that the date is already there when the
    // form starts its work.
    window.start_date = options.start_date;
    // The questions of EnsureInstallation come before this, when there is no window yet to own
    // them.
    op.SetOwner(&window);
    try {
        // An ApplicationEnd here is a wanted end and gives its own exit code. Other exceptions are
        // shown, and the start continues below.
        window.FormCreate();
    } catch (const common::ApplicationEnd& end) {
        return end.exit_code();
    } catch (const std::exception& error) {
        // As for any operation: the error is shown and the program goes on.
        QMessageBox::critical(nullptr, "SALARII", QString::fromUtf8(error.what()));
    }
    // The end of the program may also have been asked for without an exception. Without this test
    // the window would be shown and the event loop entered all the same.
    if (app.Ended()) return app.EndCode();
    // The main window has been created and FormCreate has run, but it is not shown. The attendance
    // sheets run in its place and their result is the exit code.
    if (options.sheets_alone) {
        try {
            return benefits::ui::RunAttendanceSheetAlone(company::Context(), op);
        } catch (const common::ApplicationEnd& end) {
            return end.exit_code();
        } catch (const std::exception& error) {
            QMessageBox::critical(nullptr, "SALARII", QString::fromUtf8(error.what()));
            return 1;
        }
    }
    window.show();
    // An ApplicationEnd that reaches this point still ends the program with the code it carries.
    try {
        return app.Run();
    } catch (const common::ApplicationEnd& end) {
        return end.exit_code();
    }
}
