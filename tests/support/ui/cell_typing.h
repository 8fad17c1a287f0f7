#pragma once
// Typing into a grid cell as a clerk does: the window shown and active, a
// click on the cell, the text key by key to whatever holds the focus (the
// cell's editor, opened by the first key), then the key or the click that
// leaves the cell. The Qt warnings on the way are collected.

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

namespace fixture {

enum class LeaveCell { kEnter, kDown, kUp, kTab, kClickElsewhere };

inline const char* LeaveCellName(LeaveCell how) {
    switch (how) {
        case LeaveCell::kEnter:
            return "Enter";
        case LeaveCell::kDown:
            return "Down";
        case LeaveCell::kUp:
            return "Up";
        case LeaveCell::kTab:
            return "Tab";
        case LeaveCell::kClickElsewhere:
            return "click elsewhere";
    }
    return "";
}

inline constexpr LeaveCell kEveryWayOut[] = {LeaveCell::kEnter, LeaveCell::kDown, LeaveCell::kUp,
                                             LeaveCell::kTab, LeaveCell::kClickElsewhere};

// The warnings Qt writes while it lives (the previous handler back after).
class QtWarnings {
  public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Collect); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;
    // The warnings about cell editors (the platform's own notes left out).
    std::vector<std::string> EditorWarnings() const {
        std::vector<std::string> out;
        for (const std::string& m : Messages()) {
            if (m.find("editor") != std::string::npos) out.push_back(m);
        }
        return out;
    }

  private:
    static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg) Messages().push_back(text.toStdString());
    }
    QtMessageHandler previous_ = nullptr;
};

inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

inline void ClickCell(QTableWidget* grid, int row, int column) {
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Row and column count from 1 as the windows count them (row 0 the titles).
inline void TypeIntoCell(QTableWidget* grid, int row, int column, std::string_view text,
                         LeaveCell how) {
    grid->scrollTo(grid->model()->index(row - 1, column));
    ClickCell(grid, row, column);
    // A grid that opens its editor on a click in the current cell does so
    // after the double-click time; keys typed before are lost, as by a clerk.
    if (grid->editTriggers() & QAbstractItemView::SelectedClicked) {
        (void)QTest::qWaitFor([grid] { return QApplication::focusWidget() != grid; },
                              QApplication::doubleClickInterval() + 200);
    }
    for (const char c : text) QTest::keyClick(QApplication::focusWidget(), c);
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    switch (how) {
        case LeaveCell::kEnter:
            key(Qt::Key_Return);
            break;
        case LeaveCell::kDown:
            key(Qt::Key_Down);
            break;
        case LeaveCell::kUp:
            key(Qt::Key_Up);
            break;
        case LeaveCell::kTab:
            key(Qt::Key_Tab);
            break;
        case LeaveCell::kClickElsewhere:
            // Another cell of the grid: the row number beside it, or the next row.
            if (column > 0) {
                ClickCell(grid, row, 0);
            } else {
                ClickCell(grid, row < grid->rowCount() ? row + 1 : row - 1, column);
            }
            break;
    }
    QApplication::processEvents();  // a commit Qt would queue has its turn
}

}  // namespace fixture
