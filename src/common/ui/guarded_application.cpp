#include "common/ui/guarded_application.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <exception>

#include "common/encoding.h"
#include "common/errors.h"
#include "common/ui/window_frame.h"

namespace common::ui {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InstallWindowFrame(*this);
}

bool PressFocusedButtonOnEnter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier)) {
        return false;
    }
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (!button || !button->isEnabled() || !button->hasFocus()) return false;
    // A default button already answers Enter itself.
    if (auto* push = qobject_cast<QPushButton*>(button);
        push && (push->isDefault() || push->autoDefault())) {
        return false;
    }
    button->click();
    return true;
}

void ReleaseFocusOfHiddenWindow(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::Hide || !receiver->isWidgetType()) return;
    auto* window = static_cast<QWidget*>(receiver);
    if (!window->isWindow()) return;
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != window && focused->window() == window) focused->clearFocus();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        // Clerks move to a button with the keys and press it with Enter, in
        // every window; Qt only does that for default buttons.
        if (PressFocusedButtonOnEnter(receiver, event)) return true;
        const bool result = QApplication::notify(receiver, event);
        ReleaseFocusOfHiddenWindow(receiver, event);
        return result;
    } catch (const common::ApplicationEnd& end) {
        ended_ = true;
        end_code_ = end.exit_code();
        QCoreApplication::exit(end_code_);
    } catch (const std::exception& error) {
        ShowError(error.what());
    }
    return true;
}

int GuardedApplication::Run() {
    if (ended_) return end_code_;
    int result = exec();
    return ended_ ? end_code_ : result;
}

void GuardedApplication::ShowError(const char* what) {
    // Messages name files by their host (UTF-8) path; a text that is not UTF-8
    // comes from the data files, in the stored code page.
    QByteArray bytes(what);
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter)) {
        text = QString::fromStdString(common::StoredToUtf8(bytes.toStdString()));
    }
    if (error_sink_) {
        error_sink_(text);
        return;
    }
    // An error while the box of the previous one is open is not stacked on it.
    if (showing_error_) return;
    showing_error_ = true;
    QMessageBox::critical(activeWindow(), QString::fromLatin1(kApplicationTitle), text);
    showing_error_ = false;
}

}  // namespace common::ui
