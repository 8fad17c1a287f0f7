#pragma once
// Sample spreadsheet files of the import, written beside a demo installation,
// each importing cleanly into its company.

#include <filesystem>
#include <vector>

#include "demo/demo_installation.h"

namespace demo {

// root/IMPORT: "pontaj.csv" (UTF-8 with BOM, ';', decimal comma),
// "avansuri.csv" (TAB), "retineri.csv" (type 1), "tichete.csv" (TAB) and
// "concedii.csv" (the hours pontaj.csv leaves free: imported after it).
// Returns the files written.
std::vector<std::filesystem::path> WriteImportSamples(const DemoInstallation& demo);

}  // namespace demo
