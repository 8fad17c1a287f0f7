#pragma once
// Keys sent straight to a widget, as the window's filters see them from the
// keyboard, whether the window is active or not.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace fixture {

// One key struck in `w`: pressed and released.
inline void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &release);
}

// Typed as the operator types, a key a character: textEdited follows.
inline void Type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

// The focus put on `from`, `key` struck there: the widget that has the focus then.
inline QWidget* FocusAfterKey(QWidget* from, int key) {
    from->setFocus();
    QApplication::processEvents();
    Key(from, key);
    return QApplication::focusWidget();
}

}  // namespace fixture
