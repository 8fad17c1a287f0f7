/*
 * Gives windows a common title and button size and keeps top-level windows inside the screen's
 * free area. One filter on the application passes framed windows to FitToScreen as they are shown,
 * resized or laid out again. That function works out the room left by the frame, moves content
 * that is too large into a scroll area, limits the size and then places the window. Two properties
 * on each window record that it was centred and wrapped, so neither is repeated, and a shared flag
 * stops the events caused by these changes from starting the work again.
 */
#include "common/ui/window_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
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
    // The width comes from the caption at this moment, so set the caption first. A hint of 80
    // gives max(110, 96) = 110; a hint of 120 gives 136.
    button->setMinimumWidth(std::max(kMinimumWidth, button->sizeHint().width() + 16));
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
}

QHBoxLayout* DialogButtonRow(const std::vector<QPushButton*>& buttons) {
    return DialogButtonRow(buttons, {});
}

QHBoxLayout* DialogButtonRow(const std::vector<QPushButton*>& left,
                             const std::vector<QPushButton*>& right) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : left) {
        SetDialogButton(b);
        row->addWidget(b);
    }
    if (!right.empty()) row->addStretch();
    for (QPushButton* b : right) {
        SetDialogButton(b);
        row->addWidget(b);
    }
    return row;
}

void CenterWhenOwnerHidden(QWidget* window) {
    if (!window || window->isVisible()) return;
    // The parent may be a widget deep inside a window, so its top-level window is the one tested.
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner && owner->isVisible()) return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // A window that did not size itself gets its layout's size first.
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    const QRect area = screen->availableGeometry();
    // A window larger than the free area counts as the area's size, so the offsets below cannot be
    // negative: 1200 wide on 1000 starts at the left edge.
    const QSize size = window->size().boundedTo(area.size());
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}

namespace {

constexpr char kPlacedProperty[] = "salarii_window_placed";
constexpr char kScrolledProperty[] = "salarii_window_scrolled";
// A window manager's title bar and borders, while the window is not mapped
// and its frame is not known yet.
const QSize kFrameAllowance(8, 32);

// isWindow is also true for popups and tooltips; the type test keeps those out.
bool IsFramedWindow(const QWidget* w) {
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

// A shown owner decides the screen, so a dialog is measured against the monitor its owner is on.
QScreen* ScreenOf(const QWidget* w) {
    const QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (owner && owner->isVisible() && owner->screen()) return owner->screen();
    return w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

// The window's frame beyond its client area: known once it is shown.
QSize FrameOf(const QWidget* w) {
    // Until the window manager has added its frame both sizes are equal and the difference is
    // zero, so it is used only for a visible window with a real difference.
    const QSize frame = w->frameGeometry().size() - w->size();
    if (w->isVisible() && (frame.width() > 0 || frame.height() > 0)) return frame;
    return w->testAttribute(Qt::WA_DontShowOnScreen) ||
                   QGuiApplication::platformName() == QLatin1String("offscreen")
               ? QSize(0, 0)
               : kFrameAllowance;
}

// The window's layout moved into a scroll area that becomes its only content.
void ScrollContent(QWidget* w) {
    QLayout* layout = w->layout();
    // A second pass would wrap the scroll area in another one.
    if (!layout || w->property(kScrolledProperty).toBool()) return;
    w->setProperty(kScrolledProperty, true);
    QWidget* menu = layout->menuBar();
    // Taken out before the layout moves, so the menu stays fixed at the top instead of scrolling
    // with the content.
    if (menu) layout->setMenuBar(nullptr);
    auto* area = new QScrollArea(w);
    area->setObjectName("window_scroll_area");
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setLayout(layout);  // takes it from the window, with its widgets
    area->setWidget(content);
    // Possible only now: a widget that still has a layout does not accept another, and setLayout
    // above has taken the old one away.
    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    if (menu) outer->setMenuBar(menu);
    outer->addWidget(area);
    // The field that takes the focus is scrolled into sight, once the layouts
    // the change may bring are done.
    QPointer<QScrollArea> guard(area);
    // Naming the area as context ends the connection when the area is destroyed. Focus changes
    // outside this content are ignored.
    QObject::connect(qApp, &QApplication::focusChanged, area, [guard](QWidget*, QWidget* now) {
        if (!guard || !now || !guard->widget() || !guard->widget()->isAncestorOf(now)) return;
        QPointer<QWidget> field(now);
        QTimer::singleShot(0, guard, [guard, field] {
            if (guard && field) guard->ensureWidgetVisible(field, 8, 8);
        });
    });
}

// Shared by all windows, because resizing or moving one sends events back through the filter
// before FitToScreen has returned.
bool fitting = false;

class WindowFrameFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Resize || type == QEvent::LayoutRequest) &&
            watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Resize and layout events of a hidden window are skipped; it is fitted when it is
            // shown.
            if (IsFramedWindow(w) && (type == QEvent::Show || w->isVisible())) {
                // A layout asking for more room: its new minimum first.
                if (type == QEvent::LayoutRequest && w->layout()) w->layout()->activate();
                FitToScreen(w);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void InstallWindowFrame(QApplication& app) {
    static QPointer<QObject> installed;
    // A repeated call for the same application does nothing. The filter is the application's
    // child, so it goes with it and the pointer turns null.
    if (installed && installed->parent() == &app) return;
    auto* filter = new WindowFrameFilter(&app);
    app.installEventFilter(filter);
    installed = filter;
}

void FitToScreen(QWidget* w) {
    if (!IsFramedWindow(w) || fitting) return;
    QScreen* screen = ScreenOf(w);
    if (!screen) return;
    fitting = true;
    // Clears the flag on whatever path the function ends. It is declared after the early returns,
    // so a nested call that stops at the top does not clear the flag of the outer one.
    struct Reset {
        ~Reset() { fitting = false; }
    } reset;
    const QRect area = screen->availableGeometry();
    const QSize frame = FrameOf(w);
    // A free area of 1920 x 1040 with the 8 x 32 allowance leaves 1912 x 1008 for the client area.
    // The lower bound keeps the limit usable when the area is tiny.
    const QSize limit = (area.size() - frame).expandedTo(QSize(200, 150));
    const bool first = !w->property(kPlacedProperty).toBool();
    if (first && !w->testAttribute(Qt::WA_Resized)) w->adjustSize();

    // Content that cannot shrink to the screen is scrolled instead.
    const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
    if ((least.width() > limit.width() || least.height() > limit.height()) &&
        !qobject_cast<QMainWindow*>(w) && w->layout()) {
        ScrollContent(w);
        // An explicit minimum would hold the window above the limit in the resize that follows.
        w->setMinimumSize(0, 0);
        if (auto* area_widget = w->findChild<QScrollArea*>("window_scroll_area");
            area_widget && area_widget->widget()) {
            // As large as the content wants, within the screen.
            const QSize wanted = area_widget->widget()->sizeHint() +
                                 QSize(area_widget->verticalScrollBar()->sizeHint().width(),
                                       area_widget->horizontalScrollBar()->sizeHint().height());
            w->resize(wanted.boundedTo(limit));
        }
    }
    // The maximum is not allowed below the window's minimum.
    w->setMaximumSize(limit.expandedTo(w->minimumSize()));
    if (w->width() > limit.width() || w->height() > limit.height()) {
        w->resize(w->size().boundedTo(limit));
    }

    // Centred once, on the owner that is shown, else on the screen; always
    // within the free area.
    const QSize outer = w->size() + frame;
    QPoint at = w->pos();
    if (first) {
        const QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : area;
        at = QPoint(over.x() + (over.width() - outer.width()) / 2,
                    over.y() + (over.height() - outer.height()) / 2);
        w->setProperty(kPlacedProperty, true);
    }
    // right() is left + width - 1, hence the + 1: on an area from 0 to 1919, an outer width of 800
    // allows x from 0 to 1120. The inner max keeps the upper bound from falling below the lower
    // one, which std::clamp requires, and puts a window that is too wide at the left edge.
    at.setX(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    at.setY(
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    if (at != w->pos()) w->move(at);
}

}  // namespace common::ui
