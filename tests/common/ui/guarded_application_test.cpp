/*
 * Sends real events through the guarded application to show what it adds to Qt: Enter presses the
 * focused button, an exception from a handler goes to the error sink, ApplicationEnd unwinds the
 * running loops with its exit code, and a window being hidden loses its focus. Qt allows one
 * application object in a process, so the tests share the one from App(). Its state carries over:
 * the test that expects Ended() to be false has to run before the one that ends the application.
 */
#include "common/ui/guarded_application.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QHideEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "common/errors.h"

namespace {

common::ui::GuardedApplication& App() {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these have
    // to be static as well.
    static int argc = 1;
    static char name[] = "guarded_application_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt tears down its own globals at exit first.
    static auto* app = new common::ui::GuardedApplication(argc, argv);
    return *app;
}

// Sends a press and a release at the middle of the widget. sendEvent is synchronous and goes
// through the application's notify, so a handler has run, and whatever it threw has been dealt
// with, before this returns. A button emits clicked on the release, and only if it falls inside
// the button.
void Click(QWidget* w) {
    QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Throws from event() itself when a posted event is delivered, a path with no button or signal in
// between.
class Thrower : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("EROARE INTERNA");
        return QObject::event(e);
    }
};

TEST(GuardedApplication, EnterPressesTheFocusedButtonOfAnyWindow) {
    App();
    QDialog dialog;
    auto* save = new QPushButton("SALVARE", &dialog);
    auto* cancel = new QPushButton("RENUNTARE", &dialog);
    // With autoDefault on, QDialog would press a button on Enter by itself; turned off, any press
    // counted below comes from the application.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    int saves = 0, cancels = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    save->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(save->hasFocus());

    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // The Enter of the numeric pad carries KeypadModifier, which must not rule it out the way
        // Ctrl does further down.
        QKeyEvent enter(QEvent::KeyPress, key,
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QApplication::sendEvent(save, &enter);
    }
    EXPECT_EQ(saves, 2);  // once per Enter, never twice
    EXPECT_EQ(cancels, 0);

    QKeyEvent space(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(save, &space);
    QKeyEvent ctrl_enter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    QApplication::sendEvent(save, &ctrl_enter);
    EXPECT_EQ(saves, 2);

    // A disabled button cannot keep the focus. Enter must now press cancel and leave the count of
    // saves at 2.
    save->setEnabled(false);
    cancel->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(cancel, &enter);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(saves, 2);
}

TEST(GuardedApplication, AnErrorFromAHandlerIsShownAndTheWindowGoesOn) {
    auto& app = App();
    QStringList shown;
    app.SetErrorSink([&](const QString& text) { shown << text; });

    QPushButton button("CALCUL");
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        throw common::FileError("EROARE LA CITIREA FISIERULUI /date/STAT01.DAT: x", "STAT01.DAT");
    });
    button.resize(80, 30);
    button.show();
    Click(&button);
    Click(&button);
    EXPECT_EQ(clicks, 2);
    // The exception cuts through Qt's handling of the release, yet the button must not stay
    // pressed; the second click counted above shows that it still works.
    EXPECT_FALSE(button.isDown());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], "EROARE LA CITIREA FISIERULUI /date/STAT01.DAT: x");

    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 3);
    // An ordinary std::exception reaches the sink with its what() text, just as the program's own
    // FileError does.
    EXPECT_EQ(shown[2], "EROARE INTERNA");
    EXPECT_FALSE(app.Ended());
}

TEST(GuardedApplication, TheEndOfTheApplicationLeavesEveryLoopWithItsCode) {
    auto& app = App();
    bool dialog_returned = false;
    // Two loops are nested here: Run's loop fires this timer, and the dialog's exec runs the one
    // that throws. exec has to return first, so that its caller can finish, and only then does Run
    // return 3.
    QTimer::singleShot(0, [&] {
        QDialog dialog;
        QTimer::singleShot(0, [] { throw common::ApplicationEnd("TERMINARE", 3); });
        dialog.exec();
        dialog_returned = true;
    });
    EXPECT_EQ(app.Run(), 3);
    EXPECT_TRUE(dialog_returned);
    EXPECT_TRUE(app.Ended());
    EXPECT_EQ(app.Run(), 3);  // already ended: no loop is entered
}

TEST(GuardedApplicationTest, AHiddenWindowGivesUpTheFocusWhileItIsWhole) {
    App();
    QDialog window;
    auto* edit = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    int focus_outs = 0;
    struct Counter : QObject {
        int& n;
        explicit Counter(int& count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusOut) ++n;
            return false;
        }
    } counter(focus_outs);
    // Installed once the field has the focus, so that only the loss caused by the hide event is
    // counted.
    edit->installEventFilter(&counter);
    // As under X: the window is told it is hidden while its field still has the focus.
    QHideEvent hidden;
    // Only the event is sent; the window is not really hidden, so Qt itself has no cause to move
    // the focus. Clearing it is the application's doing.
    QApplication::sendEvent(&window, &hidden);
    EXPECT_EQ(focus_outs, 1);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    // counter is declared after window and so is destroyed before the field it watches.
    edit->removeEventFilter(&counter);
}

}  // namespace
