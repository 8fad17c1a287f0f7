// The nomenclature files (CASE.DAT, LP.DAT, NUME_COR.TXT) and the company
// register ANALIZA.CFG come from outside: any bytes must load into lists and
// registers that keep their limits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/nomenclature.h"
#include "company/company_register.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    return fuzz::ScratchFolder("text_lists_fuzz");
}

// The words go through BuildLookupLines only to show that it survives odd entries; what it returns
// is not compared with anything.
void CheckList(const common::lnom_ob& list) {
    for (const common::NomenEntry& e : list) {
        if (e.name().size() > common::kNomenNameWidth) std::abort();
        if (e.ext_code.size() > common::kNomenExtCodeWidth) std::abort();
        if (e.other.size() > common::kNomenOtherWidth) std::abort();
        // Codes may repeat in hostile input, so the entry found need not be this one; only finding
        // none is a failure.
        if (list.FindByCode(e.code()) == nullptr) std::abort();
    }
    (void)common::BuildLookupLines(list, list.display_key, 'W', "",
                                   common::SplitSearchWords("A B"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = fs::path(Folder()) / "INPUT.TXT";
    {
        // The block ends before the loaders run, so the stream is closed and its bytes are on disk
        // when they open the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    common::lnom_ob list;
    common::LoadCodeList(file, list);
    CheckList(list);
    // This load gets the list that LoadCodeList has already filled, so loading over existing
    // entries is exercised too.
    common::LoadCorList(file, list);
    CheckList(list);

    company::CompanyRegister reg = company::ReadCompanyRegister(file);
    if (reg.count < 0 || reg.count > company::kMaxCompanies) std::abort();
    // Slots count from 1 and are visited up to the maximum, not just up to reg.count: with a count
    // of 3, slots 4 onwards must still be readable and blank.
    for (int i = 1; i <= company::kMaxCompanies; ++i) {
        const company::CompanyEntry& e = reg.entry(i);
        if (e.name.size() > company::kCompanyTextWidth ||
            e.path.size() > company::kCompanyTextWidth)
            std::abort();
        if (e.path.find(' ') != std::string::npos) std::abort();
        if (i > reg.count && !e.blank()) std::abort();
    }
    (void)company::FormatCompanyRegister(reg);
    return 0;
}
