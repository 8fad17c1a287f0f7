#pragma once
// Sample spreadsheet files of the import, written beside a demo installation,
// each importing cleanly into its company.

#include <filesystem>
#include <vector>

#include "demo/demo_installation.h"

namespace demo {

// root/IMPORT: "pontaj.csv" (UTF-8 with BOM, ';', decimal comma),
// "avansuri.csv" (TAB), "retineri.csv" (type 1), "tichete.csv" (TAB),
// "concedii.csv" and "medicale.csv" (the hours pontaj.csv leaves free:
// imported after it), "angajati.csv" (two new hires, UTF-8 without BOM, and
// a raise). Returns the files written.
std::vector<std::filesystem::path> WriteImportSamples(const DemoInstallation& demo);

}  // namespace demo
