#pragma once
// With SALARII_SCREENSHOT_DIR set (under xvfb-run), a window test saves the
// window as shown into that folder.

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

namespace fixture {

inline void Screenshot(QWidget& w, const char* name) {
    const char* folder = std::getenv("SALARII_SCREENSHOT_DIR");
    if (!folder) return;
    w.show();
    QApplication::processEvents();
    w.grab().save(QString::fromStdString((std::filesystem::path(folder) / name).string()));
}

}  // namespace fixture
