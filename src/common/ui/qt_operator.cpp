/*
 * Carries out a program's dialogue with its user through Qt: messages, questions, a progress
 * window, a file choice and the start of other programs. Message boxes, the wait window and the
 * file dialog take their parent from Parent. wait_ holds at most one progress window, opened by
 * ShowWait, moved by AdvanceWait and removed by CloseWait or the destructor.
 */
#include "common/ui/qt_operator.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <algorithm>

#include "common/encoding.h"
#include "common/ui/twait.h"
#include "common/ui/window_frame.h"

namespace common::ui {

namespace {

// Texts arrive in the stored encoding and pass through UTF-8 to Qt; file names do not come this
// way, see ChooseFile.
QString FromStored(std::string_view text) {
    return QString::fromStdString(common::StoredToUtf8(text));
}

QString Title() {
    return QString::fromLatin1(kApplicationTitle);
}

}  // namespace

QtOperator::QtOperator(QWidget* owner) : owner_(owner) {}

QtOperator::~QtOperator() {
    CloseWait();
}

// Without an owner the window active at the moment of the call is used, which may be none.
QWidget* QtOperator::Parent() const {
    if (owner_) return owner_;
    return QApplication::activeWindow();
}

void QtOperator::ShowMessage(std::string_view text) {
    QMessageBox::information(Parent(), Title(), FromStored(text));
}

// Enter accepts, since Ok is the default button; Escape or closing the box counts as Cancel and
// gives false.
bool QtOperator::Confirm(std::string_view text) {
    return QMessageBox::question(Parent(), Title(), FromStored(text),
                                 QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

void QtOperator::ShowWait(std::string_view caption, int total) {
    CloseWait();
    // Qualified because the member of the same name would hide the free function.
    wait_ = common::ui::ShowWait(FromStored(caption), QString(), total, Parent());
}

void QtOperator::AdvanceWait(int position) {
    if (wait_) wait_->SetPosition(position);
}

void QtOperator::CloseWait() {
    if (wait_) {
        wait_->hide();
        delete wait_.data();
    }
    // Cleared so that later AdvanceWait and CloseWait calls do nothing.
    wait_ = nullptr;
}

// Returns initial_name unchanged on cancel, so a caller cannot tell that from choosing the same
// file again.
std::string QtOperator::ChooseFile(std::string_view initial_name, std::string_view extension) {
    QString ext = QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()));
    // ".DAT" and "DAT" both give the filter *.DAT; an empty extension becomes * and adds no
    // suffix.
    if (ext.startsWith('.')) ext.remove(0, 1);
    if (ext.isEmpty()) ext = "*";

    QFileDialog dialog(Parent());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Lets the user type the name of a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({"Fisiere lucru (*." + ext + ")", "Toate fisierele (*.*)"});
    if (ext != "*") dialog.setDefaultSuffix(ext);
    // Names are converted by the file system's encoding in both directions, so the returned bytes
    // can open the file.
    QString initial = QFile::decodeName(
        QByteArray(initial_name.data(), static_cast<qsizetype>(initial_name.size())));
    if (!initial.isEmpty()) dialog.selectFile(initial);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::string(initial_name);
    }
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

bool QtOperator::StartProgramIn(const std::filesystem::path& program,
                                const std::vector<std::string>& args,
                                const std::filesystem::path& working_folder) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(args.size()));
    for (const std::string& a : args) list << QFile::decodeName(QByteArray::fromStdString(a));
    // Does not wait for the program: true means only that it started. Arguments go as a list, so
    // one with spaces stays whole.
    return QProcess::startDetached(
        QFile::decodeName(QByteArray::fromStdString(program.string())), list,
        QFile::decodeName(QByteArray::fromStdString(working_folder.string())));
}

}  // namespace common::ui
