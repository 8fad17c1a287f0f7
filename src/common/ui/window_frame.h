#pragma once
// How the application's windows are framed. Every title is "SALARII - " and
// the window's own caption, as the main window's is. A window whose owner is
// not on the screen (the board before it is first shown, or while it is
// hidden under a function window) opens in the middle of the screen rather
// than over the owner's corner.

#include <QString>
#include <vector>

class QAbstractButton;
class QApplication;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace common::ui {

inline constexpr char kApplicationTitle[] = "SALARII";

// "SALARII - " + caption.
QString WindowCaption(const QString& caption);
void SetWindowCaption(QWidget* window, const QString& caption);

// The buttons of a dialog: one height, room around the caption, and never the
// default button (Enter belongs to the fields).
void SetDialogButton(QAbstractButton* button);
// A row of such buttons, in the order given.
QHBoxLayout* DialogButtonRow(const std::vector<QPushButton*>& buttons);
// The same with `left` from the left edge and `right` against the right one.
QHBoxLayout* DialogButtonRow(const std::vector<QPushButton*>& left,
                             const std::vector<QPushButton*>& right);

// Before the window is shown: centred on its screen when it has no owner or
// its owner is hidden; otherwise left to open over the owner.
void CenterWhenOwnerHidden(QWidget* window);

// Every window of the application on the screen, whatever it holds: installed
// once on the application, it acts on each top-level window (not on menus and
// other popups) as it is shown, resized or laid out again. A window opens
// centred on its owner (on the screen when the owner is not shown); it never
// grows past the screen's free area, and one whose content cannot shrink to it
// shows the content in a scroll area that follows the focus; a window that
// would reach past the area's edge is moved back inside.
void InstallWindowFrame(QApplication& app);
// The same for one window, now (the first call also centres it).
void FitToScreen(QWidget* window);

}  // namespace common::ui
