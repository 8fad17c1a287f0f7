#pragma once
// The Operator of the windows: message and OK/Cancel boxes, the wait window,
// the open-file dialog and detached programs, all through Qt.

#include <QPointer>
#include <QWidget>

#include "common/operator.h"
#include "common/ui/twait.h"

namespace common::ui {

class QtOperator : public common::Operator {
  public:
    // Boxes belong to `owner`, or to the active window when there is none.
    explicit QtOperator(QWidget* owner = nullptr);
    ~QtOperator() override;
    QtOperator(const QtOperator&) = delete;
    QtOperator& operator=(const QtOperator&) = delete;

    void SetOwner(QWidget* owner) { owner_ = owner; }

    // Texts in the stored code page.
    void ShowMessage(std::string_view text) override;
    bool Confirm(std::string_view text) override;

    // The wait window Twait, caption in its upper label; positions count items
    // of `total` (see Twait for the bounds of the bar).
    void ShowWait(std::string_view caption, int total) override;
    void AdvanceWait(int position) override;
    void CloseWait() override;
    // The wait window while it is shown (for tests), else null.
    Twait* WaitWindow() const { return wait_; }

    // File names are host paths (UTF-8). An empty extension means every file.
    std::string ChooseFile(std::string_view initial_name, std::string_view extension) override;
    bool StartProgramIn(const std::filesystem::path& program, const std::vector<std::string>& args,
                        const std::filesystem::path& working_folder) override;

  private:
    QWidget* Parent() const;

    QPointer<QWidget> owner_;
    QPointer<Twait> wait_;
};

}  // namespace common::ui
