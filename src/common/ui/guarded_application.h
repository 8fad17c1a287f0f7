#pragma once
// The application object of the windowed programs. An error thrown from any
// event handler is shown in an error box and the program goes on; the end of
// the application (common::ApplicationEnd) leaves every event loop with its
// exit code. Every window is kept on the screen (InstallWindowFrame).

#include <QApplication>
#include <QString>
#include <functional>
#include <string>

namespace common::ui {

// Enter (or the keypad's Enter) on a focused, enabled button that is not a
// default button clicks it; true when it did (the event is then consumed).
bool PressFocusedButtonOnEnter(QObject* receiver, QEvent* event);

// A window that was hidden (closed) gives up the keyboard focus at once, while
// it is still whole: under X the window system takes the activation away only
// later, and a field (or a grid's cell editor) that still holds the focus when
// the window is destroyed would run its handlers on a window that is gone.
void ReleaseFocusOfHiddenWindow(QObject* receiver, QEvent* event);

class GuardedApplication : public QApplication {
    Q_OBJECT

  public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // exec(), or at once when the application already ended; returns the exit
    // code of the ApplicationEnd that ended it, else exec()'s result.
    int Run();
    bool Ended() const { return ended_; }
    int EndCode() const { return end_code_; }

    // How an error is shown; an error box unless replaced (tests).
    void SetErrorSink(std::function<void(const QString&)> sink) { error_sink_ = std::move(sink); }

  private:
    void ShowError(const char* what);

    bool ended_ = false;
    int end_code_ = 0;
    bool showing_error_ = false;
    std::function<void(const QString&)> error_sink_;
};

}  // namespace common::ui
