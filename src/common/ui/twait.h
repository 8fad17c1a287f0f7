#pragma once
// The wait window of long listings: shown without blocking, the caller keeps
// working and closes it when done.

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

namespace common::ui {

class Twait : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kMaxBar = 32000;

    explicit Twait(QWidget* parent = nullptr);

    // The bar's total: 0 or less counts as 1, above 32000 shows as 32000. With
    // a total of 1 the bar is hidden and the window is a plain notice.
    static int ShownTotal(int total);
    void SetTotal(int total);
    // Moves the bar to `position`, counted in items of the total given to
    // SetTotal (scaled when that total was above 32000), and lets the window
    // repaint while the caller's loop goes on.
    void SetPosition(int position);
    int total() const { return total_; }

    QLabel* Label1;  // upper: the title
    QLabel* Label2;  // lower: the detail
    QProgressBar* ProgressBar1;

  private:
    int total_ = 1;
};

// Creates and shows the wait window without blocking. The caller ends it when
// done: close() (it deletes itself then) or delete; hold it in a QPointer.
Twait* ShowWait(const QString& title, const QString& detail, int total, QWidget* parent = nullptr);

// While an operation waits for the company held by another program, the wait
// window says by whom (installed once by the program).
void InstallCompanyLockWaitWindow();

}  // namespace common::ui
