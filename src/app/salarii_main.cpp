// salarii: the payroll application's windows. See kUsage.

#include <QMessageBox>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "benefits/ui/benefits_windows.h"
#include "benefits/ui/advance_windows.h"
#include "common/calendar_date.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/ui/guarded_application.h"
#include "common/ui/qt_operator.h"
#include "common/ui/romanian_qt.h"
#include "company/company_settings.h"
#include "company/ui/company_windows.h"
#include "company/ui/module_registry.h"
#include "payroll/personnel_month_lines.h"
#include "personnel/ui/personnel_windows.h"
#include "shell/ui/shell_windows.h"
#include "shell/ui/torbit_sal.h"
#include "company/work_context.h"

namespace {

constexpr const char* kUsage =
    "salarii [--root DIR] [--date DD.MM.YYYY] [ARG]\n"
    "  --root DIR    the installation (its common folder TP55/SAL2010 holds ANALIZA.CFG);\n"
    "                else $SALARII_ROOT, else the default under the XDG data home\n"
    "  --date D      the working date to start on, instead of today's; the year is\n"
    "                still the company's (line 2 of its NOMEN.DAT)\n"
    "  ARG           a first argument containing \"2007\" makes NOMEN.DAT the\n"
    "                company settings file instead of NOMENSAL.DAT\n"
    "  --help        this text\n";

}  // namespace

int main(int argc, char** argv) {
    // Before the application object, which needs a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    common::ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("salarii");
    common::ui::InstallRomanianTranslations(app);

    std::string root;
    std::string first_argument;
    bool have_first = false;
    std::optional<common::CalendarDate> start_date;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root") {
            if (i + 1 >= argc) {
                std::fputs("salarii: --root cere un director\n", stderr);
                return 2;
            }
            root = argv[++i];
        } else if (arg.rfind("--root=", 0) == 0) {
            root = arg.substr(7);
        } else if (arg == "--date" || arg.rfind("--date=", 0) == 0) {
            std::string text;
            if (arg == "--date") {
                if (i + 1 >= argc) {
                    std::fputs("salarii: --date cere o data DD.MM.YYYY\n", stderr);
                    return 2;
                }
                text = argv[++i];
            } else {
                text = arg.substr(7);
            }
            common::CalendarDate date;
            // A date the parser has to correct is a typing error here, not a wish.
            if (!common::ParseRealDate(date, text)) {
                std::fprintf(stderr, "salarii: --date cere o data DD.MM.YYYY, nu \"%s\"\n",
                             text.c_str());
                return 2;
            }
            start_date = date;
        } else if (!have_first) {
            first_argument = arg;
            have_first = true;
        }
    }
    common::SetInstallationRoot(root.empty() ? common::DefaultInstallationRoot()
                                             : std::filesystem::path(root));
    company::NoteStartArgument(first_argument);

    company::ui::RegisterCompanyWindows();
    static payroll::PayrollMonthLines month_lines;
    personnel::ui::RegisterPersonnelWindows(month_lines);
    shell::ui::RegisterShellWindows();
    benefits::ui::RegisterBenefitsWindows();
    benefits::ui::RegisterAdvanceWindows();
    common::ui::QtOperator op;
    shell::ui::Torbit_sal window(company::Context(), op);
    window.start_date = start_date;
    op.SetOwner(&window);
    try {
        window.FormCreate();
    } catch (const common::ApplicationEnd& end) {
        return end.exit_code();
    } catch (const std::exception& error) {
        // As for any operation: the error is shown and the program goes on.
        QMessageBox::critical(nullptr, "SALARII", QString::fromUtf8(error.what()));
    }
    if (app.Ended()) return app.EndCode();
    window.show();
    try {
        return app.Run();
    } catch (const common::ApplicationEnd& end) {
        return end.exit_code();
    }
}
