#include "common/ui/window_frame.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace common::ui {

QString WindowCaption(const QString& caption) {
    return QString::fromLatin1(kApplicationTitle) + " - " + caption;
}

void SetWindowCaption(QWidget* window, const QString& caption) {
    if (window) window->setWindowTitle(WindowCaption(caption));
}

void SetDialogButton(QAbstractButton* button) {
    if (!button) return;
    constexpr int kHeight = 30;
    constexpr int kMinimumWidth = 110;
    button->setMinimumHeight(kHeight);
    button->setMinimumWidth(std::max(kMinimumWidth, button->sizeHint().width() + 16));
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
}

QHBoxLayout* DialogButtonRow(const std::vector<QPushButton*>& buttons) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) {
        SetDialogButton(b);
        row->addWidget(b);
    }
    return row;
}

void CenterWhenOwnerHidden(QWidget* window) {
    if (!window || window->isVisible()) return;
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner && owner->isVisible()) return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // A window that did not size itself gets its layout's size first.
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    const QRect area = screen->availableGeometry();
    const QSize size = window->size().boundedTo(area.size());
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}

}  // namespace common::ui
