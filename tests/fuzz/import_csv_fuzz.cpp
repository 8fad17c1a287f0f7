// The import's spreadsheet files come from anywhere: any bytes must parse into
// rows without a crash, every control byte of a text must be found where it
// is, and the import of the table into a company must either write, with no
// control byte reaching a stored text, or change no byte of the company; no
// message may carry a control byte to a terminal.
//
// The first byte picks the kind of import and whether it is a dry run; the
// rest is the file. The company is a demo installation made from the shipped
// data (found from the build tree, else named by SALARII_DATA_DIR).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "../mocks/silent_operator.h"
#include "benefits/medical_certificate.h"
#include "common/calendar_date.h"
#include "common/errors.h"
#include "common/record_codec.h"
#include "company/work_context.h"
#include "demo/demo_installation.h"
#include "fuzz_support.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"
#include "shell/company_context.h"
#include "transfer/import.h"
#include "transfer/import_csv.h"

namespace fs = std::filesystem;

namespace {

// The failed condition's line on stderr, then abort (what libFuzzer reports).
#define Check(ok)                                                                  \
    do {                                                                           \
        if (!(ok)) {                                                               \
            std::fprintf(stderr, "import_csv_fuzz: line %d: %s\n", __LINE__, #ok); \
            std::abort();                                                          \
        }                                                                          \
    } while (false)

using Files = std::map<std::string, std::string>;

bool IsControl(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7F;
}
bool HasControl(std::string_view text) {
    for (const char c : text) {
        if (IsControl(c)) return true;
    }
    return false;
}

Files Read(const fs::path& folder) {
    Files files;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                               std::istreambuf_iterator<char>()};
    }
    return files;
}

// Only what changed is written again, as a new file: truncating a file in
// place makes the file system flush it, which would slow every input down.
void Restore(const fs::path& folder, const Files& files) {
    const Files now = Read(folder);
    for (const auto& [name, bytes] : now) {
        const auto it = files.find(name);
        if (it == files.end() || it->second != bytes) fs::remove_all(folder / name);
    }
    for (const auto& [name, bytes] : files) {
        const auto it = now.find(name);
        if (it != now.end() && it->second == bytes) continue;
        std::ofstream out(folder / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

// A demo company of four employees in March 2011, made once, and its files.
struct Company {
    fs::path folder;
    Files files;
};
const Company& DemoCompany() {
    static const Company company = [] {
        mocks::SilentOperator op;
        const auto demo = demo::CreateDemoInstallation(fuzz::ScratchFolder("import_csv_fuzz"), 4,
                                                       demo::DemoDefaultDate(), op);
        Check(demo.has_value());
        common::SetInstallationRoot(demo->root);
        return Company{demo->company_folder, Read(demo->company_folder)};
    }();
    return company;
}

// The stored texts an import may write: the employees' names, personal codes
// and card accounts, and the certificates' series and numbers.
void CheckStoredTexts(const fs::path& folder) {
    std::ifstream in(personnel::EmployeeFile(folder), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const std::size_t size = personnel::kEmployeeRecordSize;
    for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
        const personnel::EmployeeRecord r =
            personnel::DecodeEmployeeRecord(common::ConstBytes(bytes.data() + at, size));
        for (const std::string& text : {r.surname.str(), r.first_name.str(), r.personal_code.str(),
                                        r.salary_card.str(), r.salary_card_tail.str()}) {
            Check(!HasControl(text));
        }
    }
    for (const benefits::MedicalCertificate& c : benefits::ReadMedicalCertificates(folder, 3)) {
        Check(!HasControl(c.series.str()));
        Check(!HasControl(c.number.str()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Company& company = DemoCompany();
    if (size == 0) return 0;
    const std::vector<std::string> kinds = transfer::ImportKinds();
    const auto kind = transfer::ImportKindByName(kinds[data[0] % kinds.size()]);
    Check(kind.has_value());
    const bool dry_run = (data[0] & 0x80) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const transfer::CsvTable table = transfer::ParseCsv(bytes);
    if (table.error.empty()) {
        int previous = 1;
        for (const transfer::CsvRow& row : table.rows) {
            Check(row.line > previous);
            previous = row.line;
        }
    }
    // Every control byte is found, at the place it is said to be, and only those.
    const std::vector<transfer::CsvControlByte> found = transfer::FindControlBytes(table);
    std::size_t cells_with_control = 0;
    const auto count = [&](const std::vector<std::string>& cells) {
        for (const std::string& cell : cells) cells_with_control += HasControl(cell);
    };
    count(table.header);
    for (const transfer::CsvRow& row : table.rows) count(row.fields);
    Check(found.size() == cells_with_control);
    for (const transfer::CsvControlByte& c : found) {
        const std::vector<std::string>* cells = c.line == 1 ? &table.header : nullptr;
        for (const transfer::CsvRow& row : table.rows) {
            if (row.line == c.line) cells = &row.fields;
        }
        Check(cells != nullptr && c.column < cells->size());
        const std::string& cell = (*cells)[c.column];
        Check(c.position >= 1 && c.position <= cell.size());
        Check(static_cast<unsigned char>(cell[c.position - 1]) == c.byte &&
              IsControl(cell[c.position - 1]));
        for (std::size_t i = 0; i + 1 < c.position; ++i) Check(!IsControl(cell[i]));
    }

    Restore(company.folder, company.files);
    mocks::SilentOperator op;
    company::WorkContext ctx;
    ctx.CompanyFolder = company.folder;
    common::SetDate(ctx.WorkingDate, 31, 3, 2011);
    ctx.WorkingMonth = 3;
    ctx.WorkingYear = 2011;
    shell::LoadCompanyContext(ctx, op, {});
    transfer::ImportReport report;
    try {
        report = transfer::ImportTable(ctx, ctx.WorkingDate, *kind, table, dry_run);
    } catch (const common::FileError&) {
        // A value the files cannot hold stops the import before it writes.
        Check(Read(company.folder) == company.files);
        return 0;
    }
    for (const transfer::ImportError& e : report.errors) {
        Check(!HasControl(transfer::FormatImportError(e)));
    }
    Check(!(dry_run && report.written));
    if (!found.empty()) Check(!report.errors.empty() && !report.written);
    if (!report.written) {
        Check(Read(company.folder) == company.files);
    } else {
        CheckStoredTexts(company.folder);
    }
    return 0;
}
