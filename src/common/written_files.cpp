/*
 * Words the notice that lists files just written, with one phrasing for a single file and headings
 * by folder for several, each file followed by its count in Romanian.
 */
#include "common/written_files.h"

#include "common/encoding.h"

namespace common {

std::string CountOf(std::size_t n, std::string_view one, std::string_view many) {
    if (n == 1) return "1 " + std::string(one);
    // The last two digits decide: 119 gives "119 ERORI", but 120 and 200 give "120 DE ERORI" and
    // "200 DE ERORI".
    const bool with_de = n >= 20 && (n % 100 == 0 || n % 100 >= 20);
    const bool upper = !many.empty() && many.front() >= 'A' && many.front() <= 'Z';
    return std::to_string(n) + (with_de ? (upper ? " DE " : " de ") : " ") + std::string(many);
}

std::string WrittenFilesMessage(const std::vector<WrittenFile>& files) {
    auto folder_of = [](const WrittenFile& f) {
        return Utf8ToStored(f.path.parent_path().string());
    };
    auto name_of = [](const WrittenFile& f) { return Utf8ToStored(f.path.filename().string()); };
    if (files.size() == 1) {
        const WrittenFile& f = files.front();
        return "S-A SCRIS FISIERUL " + name_of(f) + " IN " + folder_of(f) + ": " +
               CountOf(f.count, f.one, f.many);
    }
    std::string text;
    std::string folder;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const WrittenFile& f = files[i];
        // Only neighbours are compared, so files from folders A, B, A get A's heading twice.
        if (i == 0 || folder_of(f) != folder) {
            folder = folder_of(f);
            text += (i == 0 ? "S-AU SCRIS IN " : "\nSI IN ") + folder + ":";
        }
        text += "\n" + name_of(f) + ": " + CountOf(f.count, f.one, f.many);
    }
    return text;
}

}  // namespace common
