#pragma once
// Where the function windows plug into the main window's dispatcher: each
// (group, kind) pair of the dispatcher table gets a factory that builds its
// window, with the pair's setting applied, for OpenModule to run modally. A
// pair without a factory opens nothing.

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/operator.h"
#include "company/module_entry.h"
#include "company/work_context.h"

namespace company::ui {

struct ModuleRequest {
    const company::ModuleEntry& entry;  // the pair, its window name and setting
    company::WorkContext& context;
    common::Operator& op;
    QWidget* parent;
};

// Builds the pair's window (not yet shown) after applying entry.setting (the
// mode text, list kind, text parameter, ProgramFolder or the list copy). May
// return null: nothing is opened. A window that hands something back (the
// nomenclator's list) does it when it closes.
using ModuleFactory = std::function<std::unique_ptr<QDialog>(const ModuleRequest&)>;

// Replaces any factory of the pair.
void RegisterModuleWindow(int group, int kind, ModuleFactory factory);
void UnregisterModuleWindow(int group, int kind);
// The pair's factory, or null.
const ModuleFactory* FindModuleWindow(int group, int kind);

// exec() of a modal window; throws common::ApplicationEnd when the application
// ended while it was open (the end leaves every event loop, and what opened
// the window must not go on as if it had been answered).
int RunModal(QDialog& dialog);
// The same check after a window run by someone else's exec().
void ThrowIfApplicationEnded();

}  // namespace company::ui
