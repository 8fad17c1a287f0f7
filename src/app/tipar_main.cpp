// tipar: the list printer. Shows a listing sheet by sheet as it will print,
// prints it and saves it as PDF; with --pdf it writes the PDF without a window.
//
//   tipar FILE
//   tipar --pdf OUT.pdf FILE

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "common/listing_pages.h"
#include "common/ui/display_check.h"
#include "common/ui/listing_layout.h"
#include "common/ui/listing_viewer.h"
#include "common/ui/romanian_qt.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The result of the parsing. A file is required; the PDF name is optional.
struct Options {
    std::string pdf;  // empty: show the window
    std::string file;
};

constexpr const char* kUsage =
    "folosire: tipar FISIER | tipar --pdf IESIRE.pdf FISIER\n"
    "  FISIER           listarea: o arata pagina cu pagina, o tipareste sau o salveaza PDF\n"
    "  --pdf IESIRE.pdf scrie PDF-ul fara fereastra (merge si fara ecran grafic)\n"
    "  --help           acest text\n";

// For a wrong command line: the text goes to the error output with code 2. An explicit --help
// prints the same text on the standard output and ends with 0.
int Usage() {
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

// --help anywhere before "--": answered before any Qt application exists.
bool WantsHelp(int argc, char** argv) {
    // Looks at each word by itself, also at one standing where an option's value would be: "--pdf
    // --help" is answered with the help.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") return false;
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

// Returns false for an unknown option, a second file, a missing file, or --pdf without a value. It
// prints nothing; the callers answer with Usage.
bool ParseOptions(int argc, char** argv, Options& options) {
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!options_done && arg == "--") {
            options_done = true;
        } else if (!options_done && arg == "--pdf") {
            // The next word is the value, whatever it looks like, and the index moves past it so
            // that it isn't read again as the listing.
            if (++i >= argc) return false;
            options.pdf = argv[i];
        } else if (!options_done && arg.rfind("--pdf=", 0) == 0) {
            // The prefix "--pdf=" has 6 characters, so "--pdf=stat.pdf" gives "stat.pdf".
            options.pdf = arg.substr(6);
        } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
            return false;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            return false;
        }
    }
    // The PDF may not have the same name as the listing, since writing it would destroy the text
    // it is made from.
    return !options.file.empty() && (options.pdf.empty() || options.pdf != options.file);
}

// Takes the listing by value and moves it into the layout, so main's listing must not be used
// after the call.
int ExportWithoutWindow(int argc, char** argv, const Options& options, common::Listing listing) {
    // Set before the application object, which picks the platform as it is constructed.
    if (!common::ui::DisplayAvailable()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // No widgets are needed for a PDF, but Qt's fonts and painting need a GUI application object,
    // which must exist before the layout.
    QGuiApplication app(argc, argv);
    common::ui::ListingLayout layout(std::move(listing));
    QString error;
    // The title is the file name without its folder: "/tmp/stat.txt" becomes "stat.txt".
    QString title = QFileInfo(QString::fromStdString(options.file)).fileName();
    if (!common::ui::ExportPdf(layout, QString::fromStdString(options.pdf), title, &error)) {
        std::fprintf(stderr, "tipar: %s\n", error.toLocal8Bit().constData());
        return kExitFailure;
    }
    return 0;
}

}  // namespace

// Asked for a PDF: decided before any Qt application exists, which picks the
// platform.
bool WantsPdf(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") return false;
        if (arg == "--pdf" || arg.starts_with("--pdf=")) return true;
    }
    return false;
}

// Two ways through: the PDF way parses the words and reads the listing before Qt exists, and the
// window way starts Qt first. Both end with 2 for wrong usage and 1 for a failure.
int main(int argc, char** argv) {
    if (WantsHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Options options;
    if (argc < 2) return Usage();
    if (WantsPdf(argc, argv)) {
        // Nothing has been removed from the words here, so a toolkit option such as -style is
        // refused as unknown on this way.
        if (!ParseOptions(argc, argv, options)) return Usage();
        common::Listing listing;
        try {
            listing = common::ReadListing(options.file);
        } catch (const common::FileError& e) {
            std::fprintf(stderr, "tipar: %s\n", e.what());
            return kExitFailure;
        }
        return ExportWithoutWindow(argc, argv, options, std::move(listing));
    }

    if (!common::ui::DisplayAvailable()) {
        std::fprintf(stderr, "tipar: fereastra %s; fara ecran: tipar --pdf IESIRE.pdf FISIER\n",
                     common::ui::kNoDisplayMessage.data());
        return kExitFailure;
    }
    // The window takes the toolkit's own options (-qwindowgeometry, -style ...).
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tipar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tipar listari"));
    common::ui::InstallRomanianTranslations(app);
    // Has to follow the construction of QApplication, which takes its own options out of argc and
    // argv. Parsed earlier, they would be refused as unknown.
    if (!ParseOptions(argc, argv, options)) return Usage();

    common::Listing listing;
    try {
        listing = common::ReadListing(options.file);
    } catch (const common::FileError& e) {
        // Reported twice on purpose: on the terminal, and in a box for a user who started the
        // program from a desktop and sees no terminal.
        std::fprintf(stderr, "tipar: %s\n", e.what());
        QMessageBox::critical(nullptr, QStringLiteral("Tipar listari"),
                              QString::fromLocal8Bit(e.what()));
        return kExitFailure;
    }
    common::ui::ListingViewer viewer(std::move(listing), QString::fromStdString(options.file));
    viewer.show();
    return app.exec();
}
