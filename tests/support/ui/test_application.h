#pragma once
// The one QApplication of a window test program, made on first use.

#include <QApplication>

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

}  // namespace fixture
