#pragma once
// The standard dialogs of Qt (message boxes, the file and print dialogs) in
// Romanian, beside our Romanian windows.

class QCoreApplication;

namespace common::ui {

// Loads Qt's own Romanian translations when the system has them (Debian's
// qt6-translations-l10n), and over them our texts for the standard buttons
// and the file and print dialogs, which Qt may not translate to Romanian.
void InstallRomanianTranslations(QCoreApplication& app);

}  // namespace common::ui
