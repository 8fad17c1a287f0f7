/*
 * Shows progress from the same thread that does the work: the caller reports positions, and each
 * report lets waiting events through so the window can repaint. User input is held back meanwhile,
 * so the operator cannot start something else inside the caller's loop. The same window serves as
 * a plain notice while a company lock is awaited.
 */
#include "common/ui/twait.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/company_lock.h"
#include "common/ui/window_frame.h"

namespace common::ui {

// With these hints the title bar has no close button.
Twait::Twait(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    SetWindowCaption(this, QStringLiteral("Asteptati"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(380);

    Label1 = new QLabel(QStringLiteral("Ai rabdare si tutun nenisorule "), this);
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.15);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("ce fac acum"), this);
    Label2->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar1);
    SetTotal(1);
}

int Twait::ShownTotal(int total) {
    return std::clamp(total, 1, kMaxBar);
}

void Twait::SetTotal(int total) {
    // The full total is kept for scaling, while the bar gets the limited one.
    total_ = std::max(total, 1);
    ProgressBar1->setRange(1, ShownTotal(total));
    ProgressBar1->setValue(1);
    ProgressBar1->setVisible(total_ > 1);
}

void Twait::SetPosition(int position) {
    long long shown = position;
    // Widened because position * 32000 passes the range of a 32-bit int from 67109 on. With a
    // total of 64000, position 16000 shows as 16000 * 32000 / 64000 = 8000.
    if (total_ > kMaxBar) shown = static_cast<long long>(position) * kMaxBar / total_;
    ProgressBar1->setValue(static_cast<int>(std::clamp<long long>(shown, 1, ShownTotal(total_))));
    // One thread: the window repaints only when the caller's loop lets events through.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Twait* ShowWait(const QString& title, const QString& detail, int total, QWidget* parent) {
    auto* wait = new Twait(parent);
    wait->Label1->setText(title);
    wait->Label2->setText(detail);
    wait->SetTotal(total);
    wait->adjustSize();
    // Has to come after adjustSize, so the final size is centred, and before show, because a
    // visible window is left where it is.
    CenterWhenOwnerHidden(wait);
    wait->show();
    wait->raise();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return wait;
}

void InstallCompanyLockWaitWindow() {
    common::SetLockWaitHook([](const std::string& holder, bool done) {
        // Kept between calls of the hook, so one wait uses one window. The pointer turns null when
        // the closed window is deleted, and a later wait then creates a new one.
        static QPointer<Twait> wait;
        if (done) {
            if (wait) wait->close();
            return;
        }
        if (!wait) {
            wait = ShowWait(QStringLiteral("SOCIETATEA ESTE FOLOSITA DE ALT PROGRAM"),
                            QStringLiteral("SE ASTEAPTA SA TERMINE: ") +
                                QString::fromUtf8(holder.empty() ? "alt program" : holder.c_str()),
                            1);
            return;
        }
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

}  // namespace common::ui
