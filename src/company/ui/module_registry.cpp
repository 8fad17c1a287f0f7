/*
 * Keeps one map for the whole process from a (group, kind) pair to the factory of its window, and
 * runs modal windows so that the end of the application unwinds their caller.
 */
#include "company/ui/module_registry.h"

#include "common/errors.h"
#include "common/ui/guarded_application.h"
#include "common/ui/window_frame.h"

#include <QCoreApplication>
#include <map>
#include <utility>

namespace company::ui {

namespace {

std::map<std::pair<int, int>, ModuleFactory>& Registry() {
    // Built on the first call, so registration does not depend on the order of static
    // initialisation.
    static std::map<std::pair<int, int>, ModuleFactory> registry;
    return registry;
}

}  // namespace

void RegisterModuleWindow(int group, int kind, ModuleFactory factory) {
    Registry()[{group, kind}] = std::move(factory);
}

void UnregisterModuleWindow(int group, int kind) {
    Registry().erase({group, kind});
}

// The pointer leads into the map: it holds until the pair is unregistered, and registering the
// pair again changes the factory behind it.
const ModuleFactory* FindModuleWindow(int group, int kind) {
    auto it = Registry().find({group, kind});
    if (it == Registry().end() || !it->second) return nullptr;
    return &it->second;
}

void ThrowIfApplicationEnded() {
    if (auto* app = qobject_cast<common::ui::GuardedApplication*>(QCoreApplication::instance());
        app && app->Ended()) {
        throw common::ApplicationEnd({}, app->EndCode());
    }
}

int RunModal(QDialog& dialog) {
    common::ui::CenterWhenOwnerHidden(&dialog);
    const int result = dialog.exec();
    ThrowIfApplicationEnded();
    return result;
}

}  // namespace company::ui
