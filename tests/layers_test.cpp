// The folders of src/ are layers: a file may include its own folder and the
// folders below it, a ui/ folder also the ui/ folders below it, a core folder
// never a ui/ folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The position in this list is the rank that the include check compares, lowest first, so a new
// folder must be inserted at its proper height. The last entry is also the one layer whose files
// outside ui/ may include windows.
const std::vector<std::string> kLayers = {"common",   "company", "personnel", "payroll",
                                          "benefits", "fiscal",  "reports",   "transfer",
                                          "shell",    "demo",    "app"};

// A layer of -1 means that the path does not start with a known folder.
struct Place {
    int layer = -1;
    bool ui = false;
};

// "payroll/ui/tlista_stat.h" -> payroll, ui.
Place PlaceOf(const std::string& relative) {
    Place place;
    const auto slash = relative.find('/');
    if (slash == std::string::npos) return place;
    const auto it = std::find(kLayers.begin(), kLayers.end(), relative.substr(0, slash));
    if (it == kLayers.end()) return place;
    place.layer = static_cast<int>(it - kLayers.begin());
    // Only a ui/ directly under the layer folder counts: "payroll/ui/a.h" is ui,
    // "payroll/x/ui/a.h" is not.
    place.ui = relative.compare(slash + 1, 3, "ui/") == 0;
    return place;
}

// The file of a line `#include "file"` (blanks allowed around '#'), "" for any
// other line. Read by hand: std::regex draws GCC 12 false warnings under the
// sanitizers.
std::string IncludedFile(const std::string& line) {
    std::size_t i = 0;
    const auto blanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    blanks();
    if (i >= line.size() || line[i] != '#') return {};
    ++i;
    blanks();
    // After the '#' is passed, i is at most the line's length, which compare accepts; a line that
    // ends too soon just compares unequal.
    if (line.compare(i, 7, "include") != 0) return {};
    i += 7;
    blanks();
    if (i >= line.size() || line[i] != '"') return {};
    // The second half of the test turns away an empty name between the quotes.
    const std::size_t end = line.find('"', i + 1);
    if (end == std::string::npos || end == i + 1) return {};
    // For `#include "a/b.h"` the quotes are at i = 9 and end = 15, which gives the 5 characters
    // from position 10.
    return line.substr(i + 1, end - i - 1);
}

TEST(Layers, NoFileIncludesAFolderAboveItsOwn) {
    const fs::path src = fs::path(SALARII_SOURCE_DIR) / "src";
    // Faults are collected and reported at the end, so one run shows all of them instead of
    // stopping at the first.
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& item : fs::recursive_directory_iterator(src)) {
        const std::string ext = item.path().extension().string();
        if (!item.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        const std::string name = fs::relative(item.path(), src).generic_string();
        const Place from = PlaceOf(name);
        // The includes of such a file are skipped: with its rank of -1, each include of a known
        // layer would count as one above its own.
        if (from.layer < 0) {
            faults.push_back(name + ": not in a known layer folder");
            continue;
        }
        std::ifstream in(item.path());
        std::string line;
        while (std::getline(in, line)) {
            const std::string target = IncludedFile(line);
            if (target.empty()) continue;
            const Place to = PlaceOf(target);
            // Quoted includes must be written from src/ down, so a bare "engine.h" is a fault even
            // when it sits in the same folder.
            if (to.layer < 0) {
                faults.push_back(name + " includes \"" + target + "\": not a file of src/");
            } else if (to.layer > from.layer) {
                // Equal ranks pass. payroll (3) may include company (1), while company including
                // payroll gives 3 > 1 and is reported.
                faults.push_back(name + " includes \"" + target + "\": a layer above its own");
            } else if (to.ui && !from.ui && from.layer != static_cast<int>(kLayers.size()) - 1) {
                faults.push_back(name + " includes \"" + target + "\": a window from the core");
            }
        }
    }
    // Without this a walk that met hardly any sources would find no faults and pass.
    EXPECT_GT(files, 50);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST(Layers, IncludeLinesAreReadWithTheirFile) {
    EXPECT_EQ(IncludedFile("#include \"payroll/engine.h\""), "payroll/engine.h");
    EXPECT_EQ(IncludedFile("  #  include\t\"a/b.h\" // why"), "a/b.h");
    EXPECT_EQ(IncludedFile("#include <vector>"), "");
    EXPECT_EQ(IncludedFile("// #include \"a/b.h\""), "");
    EXPECT_EQ(IncludedFile("#include \"\""), "");
}

// The rank 3 expected for payroll follows from its place in kLayers and changes when a layer is
// inserted before it.
TEST(Layers, PlaceOfReadsTheFolderAndTheUiPart) {
    EXPECT_EQ(PlaceOf("payroll/engine.h").layer, 3);
    EXPECT_FALSE(PlaceOf("payroll/engine.h").ui);
    EXPECT_TRUE(PlaceOf("company/ui/tsoc_noua.h").ui);
    EXPECT_EQ(PlaceOf("gtest/gtest.h").layer, -1);
    EXPECT_EQ(PlaceOf("engine.h").layer, -1);
}

}  // namespace
