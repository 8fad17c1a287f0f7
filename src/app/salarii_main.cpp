// salarii: the payroll application's windows. `salarii [--root DIR] [ARG]`:
// DIR is the installation (its common folder holds ANALIZA.CFG); a first
// argument containing "2007" makes NOMEN.DAT the company settings file.

#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <string>

#include "common/errors.h"
#include "common/paths.h"
#include "common/ui/guarded_application.h"
#include "common/ui/qt_operator.h"
#include "shell/company_settings.h"
#include "shell/ui/module_registry.h"
#include "shell/ui/torbit_sal.h"
#include "shell/work_context.h"

int main(int argc, char** argv) {
    common::ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("salarii");
    QApplication::setApplicationDisplayName("SALARII");

    std::string root;
    std::string first_argument;
    bool have_first = false;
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
        } else if (!have_first) {
            first_argument = arg;
            have_first = true;
        }
    }
    common::SetInstallationRoot(root.empty() ? common::DefaultInstallationRoot()
                                             : std::filesystem::path(root));
    shell::NoteStartArgument(first_argument);

    shell::ui::RegisterModuleWindows();
    common::ui::QtOperator op;
    shell::ui::Torbit_sal window(shell::Context(), op);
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
