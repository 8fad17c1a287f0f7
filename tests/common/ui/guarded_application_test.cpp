#include "common/ui/guarded_application.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "common/errors.h"

namespace {

common::ui::GuardedApplication& App() {
    static int argc = 1;
    static char name[] = "guarded_application_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt tears down its own globals at exit first.
    static auto* app = new common::ui::GuardedApplication(argc, argv);
    return *app;
}

void Click(QWidget* w) {
    QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class Thrower : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("EROARE INTERNA");
        return QObject::event(e);
    }
};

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
    EXPECT_FALSE(button.isDown());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], "EROARE LA CITIREA FISIERULUI /date/STAT01.DAT: x");

    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[2], "EROARE INTERNA");
    EXPECT_FALSE(app.Ended());
}

TEST(GuardedApplication, TheEndOfTheApplicationLeavesEveryLoopWithItsCode) {
    auto& app = App();
    bool dialog_returned = false;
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

}  // namespace
