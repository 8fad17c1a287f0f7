#pragma once
// Whether the windowed programs can open a window here, decided before the Qt
// application object exists (Qt aborts when it finds no display).

#include <string_view>

namespace common::ui {

// True when QT_QPA_PLATFORM names a platform that needs no display server
// (offscreen, minimal, vnc ...), or when DISPLAY or WAYLAND_DISPLAY is set.
bool DisplayAvailable();

inline constexpr std::string_view kNoDisplayMessage =
    "are nevoie de un ecran grafic: nici DISPLAY, nici WAYLAND_DISPLAY nu sunt setate";

}  // namespace common::ui
