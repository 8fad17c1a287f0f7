/*
 * Installs the Romanian translations on the shared test application, then builds a message box, a
 * button box and a file dialog and compares their captions with the expected Romanian. The widgets
 * are built after the installation, so they take their captions from it.
 */
#include "common/ui/romanian_qt.h"
#include "support/ui/test_application.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

TEST(RomanianQt, StandardButtonsAndTheFileDialogSpeakRomanian) {
    // Keeps the translations from being installed twice when the test is repeated in one process.
    static bool installed = false;
    if (!installed) {
        common::ui::InstallRomanianTranslations(fixture::App());
        installed = true;
    }
    QMessageBox box(QMessageBox::Question, "SALARII", "?", QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8("Renunțare"));
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "OK");
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No |
                             QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), "&Da");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QString::fromUtf8("Închidere"));

    QFileDialog files;
    // Only Qt's own dialog has the named child labels looked up below; a platform dialog has no
    // such widgets.
    files.setOption(QFileDialog::DontUseNativeDialog);
    auto* look_in = files.findChild<QLabel*>("lookInLabel");
    ASSERT_NE(look_in, nullptr);
    EXPECT_EQ(look_in->text(), QString::fromUtf8("Caută în:"));
    auto* name = files.findChild<QLabel*>("fileNameLabel");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QString::fromUtf8("&Nume fișier:"));
}

}  // namespace
