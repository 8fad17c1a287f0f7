#pragma once
// The one QApplication of a window test program, made on first use.

#include <QApplication>
#include <QString>
#include <QWidget>
#include <cstdlib>

namespace fixture {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "salarii_ui_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own statics go first at exit and the input devices
    // of the sent key events would be deleted after them.
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// With SALARII_SCREENSHOT_DIR set (under xvfb-run), the window as shown,
// saved there as `name`.
inline void Screenshot(QWidget& w, const char* name) {
    const char* folder = std::getenv("SALARII_SCREENSHOT_DIR");
    if (!folder) return;
    w.show();
    QApplication::processEvents();
    w.grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

}  // namespace fixture
