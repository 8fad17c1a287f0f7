// The folders of src/ are layers: a file may include its own folder and the
// folders below it, a ui/ folder also the ui/ folders below it, a core folder
// never a ui/ folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLayers = {"common", "company",  "personnel", "payroll", "benefits",
                                          "fiscal", "reports", "shell",     "demo",    "app"};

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
    place.ui = relative.compare(slash + 1, 3, "ui/") == 0;
    return place;
}

TEST(Layers, NoFileIncludesAFolderAboveItsOwn) {
    const fs::path src = fs::path(SALARII_SOURCE_DIR) / "src";
    const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& item : fs::recursive_directory_iterator(src)) {
        const std::string ext = item.path().extension().string();
        if (!item.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        const std::string name = fs::relative(item.path(), src).generic_string();
        const Place from = PlaceOf(name);
        if (from.layer < 0) {
            faults.push_back(name + ": not in a known layer folder");
            continue;
        }
        std::ifstream in(item.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, include_line)) continue;
            const std::string target = m[1];
            const Place to = PlaceOf(target);
            if (to.layer < 0) {
                faults.push_back(name + " includes \"" + target + "\": not a file of src/");
            } else if (to.layer > from.layer) {
                faults.push_back(name + " includes \"" + target + "\": a layer above its own");
            } else if (to.ui && !from.ui && from.layer != static_cast<int>(kLayers.size()) - 1) {
                faults.push_back(name + " includes \"" + target + "\": a window from the core");
            }
        }
    }
    EXPECT_GT(files, 50);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST(Layers, PlaceOfReadsTheFolderAndTheUiPart) {
    EXPECT_EQ(PlaceOf("payroll/engine.h").layer, 3);
    EXPECT_FALSE(PlaceOf("payroll/engine.h").ui);
    EXPECT_TRUE(PlaceOf("company/ui/tsoc_noua.h").ui);
    EXPECT_EQ(PlaceOf("gtest/gtest.h").layer, -1);
    EXPECT_EQ(PlaceOf("engine.h").layer, -1);
}

}  // namespace
