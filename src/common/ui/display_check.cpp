/*
 * Tells from environment variables alone whether a window can be opened; a variable set to nothing
 * counts as unset.
 */
#include "common/ui/display_check.h"

#include <cstdlib>
#include <string>

namespace common::ui {

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayAvailable() {
    if (Set("QT_QPA_PLATFORM")) {
        const std::string platform = std::getenv("QT_QPA_PLATFORM");
        // A prefix test, so "wayland-egl" needs a server too.
        const bool needs_server =
            platform.rfind("xcb", 0) == 0 || platform.rfind("wayland", 0) == 0;
        if (!needs_server) return true;
    }
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

}  // namespace common::ui
