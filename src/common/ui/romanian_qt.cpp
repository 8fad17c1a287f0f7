/*
 * Puts Romanian texts into Qt's own dialogs through two translators installed on the application.
 * The first is Qt's translation file, used only if it loads; the second answers from a fixed table
 * compiled in here. Qt asks the translator installed last first, so a text in the table wins, one
 * missing there falls through to the file, and one missing in both is shown in Qt's source
 * language. Both translators are children of the application, which keeps them alive as long as
 * they may be asked.
 */
#include "common/ui/romanian_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace common::ui {

namespace {

// One table row. Context and source together are the key, because Qt looks up the same source text
// separately for each class: "Folder" is listed once for QFileSystemModel and once for
// QAbstractFileIconProvider.
struct Text {
    const char* context;
    // Must equal Qt's text byte for byte, with the & of the shortcut, the dots and the line
    // breaks; a row that differs in any of them is never found.
    const char* source;
    // Decoded as UTF-8 in translate. The places %1 must be kept, since Qt fills them in after the
    // translation.
    const char* romanian;
};

// Qt's own source texts, by the context Qt translates them in.
constexpr Text kTexts[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Salvare"},
    {"QPlatformTheme", "Save All", "Salvare toate"},
    {"QPlatformTheme", "Open", "Deschidere"},
    {"QPlatformTheme", "&Yes", "&Da"},
    {"QPlatformTheme", "Yes to &All", "Da la &toate"},
    {"QPlatformTheme", "&No", "&Nu"},
    {"QPlatformTheme", "N&o to All", "N&u la toate"},
    {"QPlatformTheme", "Abort", "Abandon"},
    {"QPlatformTheme", "Retry", "Reîncercare"},
    {"QPlatformTheme", "Ignore", "Ignorare"},
    {"QPlatformTheme", "Close", "Închidere"},
    {"QPlatformTheme", "Cancel", "Renunțare"},
    {"QPlatformTheme", "Discard", "Abandonare"},
    {"QPlatformTheme", "Help", "Ajutor"},
    {"QPlatformTheme", "Apply", "Aplicare"},
    {"QPlatformTheme", "Reset", "Resetare"},
    {"QPlatformTheme", "Restore Defaults", "Valori implicite"},
    {"QMessageBox", "Show Details...", "Detalii..."},
    {"QMessageBox", "Hide Details...", "Ascunde detaliile..."},
    {"QFileDialog", "Look in:", "Caută în:"},
    {"QFileDialog", "File &name:", "&Nume fișier:"},
    {"QFileDialog", "Files of type:", "Fișiere de tipul:"},
    {"QFileDialog", "Directory:", "Director:"},
    {"QFileDialog", "&Open", "&Deschidere"},
    {"QFileDialog", "&Save", "&Salvare"},
    {"QFileDialog", "&Choose", "&Alegere"},
    {"QFileDialog", "Open", "Deschidere"},
    {"QFileDialog", "Save As", "Salvare ca"},
    {"QFileDialog", "Find Directory", "Alegere director"},
    {"QFileDialog", "Back", "Înapoi"},
    {"QFileDialog", "Forward", "Înainte"},
    {"QFileDialog", "Parent Directory", "Directorul părinte"},
    {"QFileDialog", "Create New Folder", "Director nou"},
    {"QFileDialog", "List View", "Listă"},
    {"QFileDialog", "Detail View", "Detalii"},
    {"QFileDialog", "Recent Places", "Locuri recente"},
    {"QFileDialog", "Sidebar", "Bara laterală"},
    {"QFileDialog", "New Folder", "Director nou"},
    {"QFileDialog", "&New Folder", "Director &nou"},
    {"QFileDialog", "&Delete", "Ș&tergere"},
    {"QFileDialog", "&Rename", "&Redenumire"},
    {"QFileDialog", "Show &hidden files", "Arată fișierele &ascunse"},
    {"QFileDialog", "All Files (*)", "Toate fișierele (*)"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Sigur ștergeți „%1”?"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     "%1 există deja.\nÎl înlocuiți?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFișierul nu există.\nVerificați numele fișierului."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nDirectorul nu există.\nVerificați numele directorului."},
    {"QFileDialog", "My Computer", "Calculatorul"},
    {"QFileDialog", "Computer", "Calculatorul"},
    {"QFileSystemModel", "Name", "Nume"},
    {"QFileSystemModel", "Size", "Mărime"},
    {"QFileSystemModel", "Type", "Tip"},
    {"QFileSystemModel", "Kind", "Fel"},
    {"QFileSystemModel", "Date Modified", "Data modificării"},
    {"QFileSystemModel", "My Computer", "Calculatorul"},
    {"QFileSystemModel", "Computer", "Calculatorul"},
    {"QFileSystemModel", "Folder", "Director"},
    {"QFileSystemModel", "Drive", "Disc"},
    {"QFileSystemModel", "Unknown", "Necunoscut"},
    {"QAbstractFileIconProvider", "Folder", "Director"},
    {"QAbstractFileIconProvider", "Drive", "Disc"},
    {"QAbstractFileIconProvider", "File", "Fișier"},
    {"QAbstractFileIconProvider", "%1 File", "Fișier %1"},
    {"QAbstractFileIconProvider", "Shortcut", "Scurtătură"},
    {"QAbstractFileIconProvider", "Alias", "Alias"},
    {"QLineEdit", "&Undo", "&Anulare"},
    {"QLineEdit", "&Redo", "&Refacere"},
    {"QLineEdit", "Cu&t", "&Decupare"},
    {"QLineEdit", "&Copy", "&Copiere"},
    {"QLineEdit", "&Paste", "&Lipire"},
    {"QLineEdit", "Delete", "Ștergere"},
    {"QLineEdit", "Select All", "Selectare tot"},
    {"QPrintDialog", "Print", "Tipărire"},
    {"QPrintDialog", "Print To File ...", "Tipărire în fișier..."},
    {"QPrintDialog", "&Print", "&Tipărire"},
    {"QPrintDialog", "&Options >>", "&Opțiuni >>"},
    {"QPrintDialog", "&Options <<", "&Opțiuni <<"},
    {"QPrintDialog", "Print to File (PDF)", "Tipărire în fișier (PDF)"},
    {"QPrintDialog", "Local file", "Fișier local"},
    {"QPrintDialog", "Write PDF file", "Scriere fișier PDF"},
    {"QPrintDialog", "Print all", "Toate paginile"},
    {"QPrintDialog", "Print range", "Paginile"},
    {"QPrintDialog", "Print selection", "Selecția"},
    {"QPrintDialog", "Print current page", "Pagina curentă"},
    {"QPrintDialog", "Pages from", "Paginile de la"},
    {"QPrintDialog", "to", "la"},
    {"QPrintDialog", "Collate", "Grupare pe exemplare"},
    {"QPrintDialog", "Copies", "Exemplare"},
    {"QPrintDialog", "Pages", "Pagini"},
    {"QPrintDialog", "Options", "Opțiuni"},
    {"QPrintDialog", "Printer", "Imprimanta"},
    {"QPrintDialog", "Page Setup", "Pagina"},
    {"QPrintDialog", "Print Preview", "Previzualizare"},
    {"QPrintDialog", "Properties", "Proprietăți"},
    {"QPrintDialog", "&Name:", "&Nume:"},
};

// A translator that needs no file: it overrides the lookup itself. The inherited constructors are
// there so that it can be given a parent.
class RomanianTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;
    // The base class counts a translator with no loaded file as empty, and installTranslator then
    // returns false and sends no LanguageChange event. The table is always there, so the answer is
    // false.
    bool isEmpty() const override { return false; }
    // Searches the table in order and returns the first row whose context and source both match.
    // For "QFileDialog", "Open" gives "Deschidere" and "&Open" gives "&Deschidere", while "Open"
    // asked for "QLineEdit" finds nothing. The disambiguation and the plural count are ignored, so
    // one row serves all variants of a text.
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        // strcmp must not be given a null pointer.
        if (!context || !source) return {};
        for (const Text& t : kTexts) {
            if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, source) == 0) {
                return QString::fromUtf8(t.romanian);
            }
        }
        // A null string, not an empty one, tells Qt that this translator has no such text, and the
        // next one is asked.
        return {};
    }
};

}  // namespace

void InstallRomanianTranslations(QCoreApplication& app) {
    auto* qt = new QTranslator(&app);
    // The locale is named outright, so the dialogs are Romanian whatever the language of the
    // system. Qt tries the most specific name first, such as qtbase_ro_RO, then shorter ones such
    // as qtbase_ro.
    if (qt->load(QLocale(QLocale::Romanian, QLocale::Romania), "qtbase", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        // Never installed, so it can be deleted at once; the table below works without it.
        delete qt;
    }
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new RomanianTexts(&app));
}

}  // namespace common::ui
