/*
 * Reads and writes dBASE tables through shapelib, with checks of its own on both sides of the
 * library. On reading, the raw header must pass PlausibleHeader before shapelib opens the file. On
 * writing, every value is checked first, the table is built in a scratch folder, and its bytes are
 * read back for WriteFileAtomic to put in place. Failures of the library or of the file become
 * FileError, while records that do not match the layout are std::invalid_argument.
 */
#include "common/dbf_table.h"

#include <shapefil.h>
#include <stdlib.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/record_file.h"
#include "common/safe_write.h"
#include "common/system_errors.h"

namespace common {

namespace fs = std::filesystem;

namespace {

// Lets unique_ptr close the table on every way out, exceptions included; it is not called for a
// null handle, so a failed open needs no care.
struct DbfCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;

[[noreturn]] void Fail(const fs::path& file, const std::string& why) {
    throw FileError("EROARE LA TABELA " + file.string() + ": " + why, file);
}

// Dates count as numbers because they travel as yyyymmdd values.
bool IsNumeric(char type) {
    return type == 'N' || type == 'F' || type == 'D';
}

// The text whose length DbfValueFits measures: 12.5 with 2 decimals is "12.50", five characters. A
// date is written without decimals, whatever the field says.
std::string NumberText(const DbfField& field, double value) {
    char buffer[64];
    const int decimals = field.type == 'D' ? 0 : field.decimals;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// A scratch folder of our own under the system's temporary folder: shapelib
// writes to a name it derives itself, and may add a .cpg beside it.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "salarii-dbf-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so afterwards `pattern` is the name of the new
        // folder.
        if (!::mkdtemp(pattern.data())) {
            throw FileError("NU SE POATE CREA UN DIRECTOR TEMPORAR: " + SystemErrorText(errno),
                            pattern);
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error_code form does not throw for a file system error, which matters in a
        // destructor; a folder that cannot be removed is left behind.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Where a dBASE header keeps what PlausibleHeader checks: the record count
// (4 bytes), the header and record lengths (2 bytes each), then one 32-byte
// descriptor a field, its width at 16, and a terminator.
struct DbfHeader {
    static constexpr std::size_t kRecordCount = 4;
    static constexpr std::size_t kHeaderLength = 8;
    static constexpr std::size_t kRecordLength = 10;
    static constexpr std::size_t kDescriptors = 32;
    static constexpr std::size_t kDescriptorSize = 32;
    static constexpr std::size_t kDescriptorWidth = 16;
    static constexpr char kTerminator = '\x0D';
    // The smallest header: the fixed part and the terminator.
    static constexpr std::size_t kMinimumSize = kDescriptors + 1;
};

// The header checked before the library sees the file: a table from outside
// must describe itself consistently (header and record lengths, the field
// descriptors and their terminator, the records within the file).
bool PlausibleHeader(const std::string& b) {
    using H = DbfHeader;
    // Comes first: the reads at fixed offsets below need these bytes to exist.
    if (b.size() < H::kMinimumSize) return false;
    const auto u8 = [&](std::size_t at) {
        // Through unsigned char, since a plain char of 0x80 or more could turn negative and spoil
        // the sum.
        return static_cast<unsigned>(static_cast<unsigned char>(b[at]));
    };
    // Low byte first: bytes 0x41 0x01 give 0x0141, which is 321.
    const auto u16 = [&](std::size_t at) { return std::size_t{u8(at) | u8(at + 1) << 8}; };
    const std::size_t header = u16(H::kHeaderLength);
    const std::size_t record = u16(H::kRecordLength);
    // Held in 64 bits, so that header + count * record below cannot overflow with a 32-bit count
    // and a 16-bit record length.
    const std::uint64_t count =
        u16(H::kRecordCount) | static_cast<std::uint64_t>(u16(H::kRecordCount + 2)) << 16;
    // With the header no longer than the file, the descriptor loop can stay within `b` by testing
    // against `header` alone.
    if (header < H::kMinimumSize || header > b.size() || record < 1) return false;
    std::size_t widths = 1;  // the deletion mark
    std::size_t at = H::kDescriptors;
    // Steps over the descriptors and adds up the widths. Two fields of widths 10 and 8 put the
    // terminator at 32 + 2 * 32 = 96, so the header is at least 97 bytes, and the record must be 1
    // + 10 + 8 = 19.
    for (; at + H::kDescriptorSize <= header && b[at] != H::kTerminator; at += H::kDescriptorSize) {
        widths += u8(at + H::kDescriptorWidth);
    }
    // The loop may also end for lack of room for another descriptor, so the terminator is tested
    // again; finding it at the first descriptor means a table without fields, which is refused.
    if (at >= header || b[at] != H::kTerminator || at == H::kDescriptors) return false;
    // Bytes after the last record are allowed, as dBASE files often end with an end-of-file mark.
    return widths == record && header + count * record <= b.size();
}

}  // namespace

std::optional<DbfTableLayout> ReadDbfLayout(const fs::path& file) {
    if (FileSizeOf(file) < 0) return std::nullopt;
    // A folder or device of that name is an error, not a missing table.
    if (!fs::is_regular_file(file)) Fail(file, "nu este un fisier");
    if (!PlausibleHeader(ReadWholeFile(file))) Fail(file, "nu este o tabela dBASE");
    DbfHandle dbf(DBFOpen(file.c_str(), "rb"));
    if (!dbf) Fail(file, "nu este o tabela dBASE");
    DbfTableLayout layout;
    if (const char* cp = DBFGetCodePage(dbf.get())) layout.code_page = cp;
    const int count = DBFGetFieldCount(dbf.get());
    for (int i = 0; i < count; ++i) {
        // Zero-filled and one byte longer than the longest name, so the name is always terminated.
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(dbf.get(), i, name, &width, &decimals);
        // The native type letter is kept because DBFAddNativeFieldType needs it to create the same
        // field again.
        layout.fields.push_back({name, DBFGetNativeFieldType(dbf.get(), i), width, decimals});
    }
    return layout;
}

bool DbfValueFits(const DbfField& field, const DbfValue& value) {
    // A blank fits any field. For a logical field it is the only value accepted, since both tests
    // below refuse type 'L'.
    if (std::holds_alternative<std::monostate>(value)) return true;
    if (const auto* text = std::get_if<std::string>(&value)) {
        return field.type == 'C' && static_cast<int>(text->size()) <= field.width;
    }
    const double number = std::get<double>(value);
    // 1234.5 in a field of width 6 with 2 decimals is "1234.50", seven characters, and is refused.
    return IsNumeric(field.type) &&
           static_cast<int>(NumberText(field, number).size()) <= field.width;
}

std::string BuildDbfTable(const DbfTableLayout& layout,
                          const std::vector<std::vector<DbfValue>>& records) {
    // All records are checked before anything is created, so a bad value costs no scratch folder.
    // Messages count records from 1.
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (records[r].size() != layout.fields.size()) {
            throw std::invalid_argument("inregistrarea " + std::to_string(r + 1) +
                                        " nu are numarul de campuri al tabelei");
        }
        for (std::size_t f = 0; f < layout.fields.size(); ++f) {
            if (!DbfValueFits(layout.fields[f], records[r][f])) {
                throw std::invalid_argument("valoarea campului " + layout.fields[f].name +
                                            " din inregistrarea " + std::to_string(r + 1) +
                                            " nu incape in camp");
            }
        }
    }

    // Declared outside the block that holds the table handle, so the folder outlives the handle
    // and is removed only after the bytes are read.
    const ScratchFolder scratch;
    const fs::path built = scratch.path() / "table.dbf";
    {
        // The handle lives only in this block: DBFClose writes out what shapelib still holds in
        // memory, so the table must be closed before ReadWholeFile takes its bytes.
        DbfHandle dbf(DBFCreateEx(built.c_str(),
                                  layout.code_page.empty() ? nullptr : layout.code_page.c_str()));
        if (!dbf) Fail(built, "tabela nu se poate crea");
        for (const DbfField& field : layout.fields) {
            // Returns the new field's index, so 0 is a success and only a negative number a
            // failure.
            if (DBFAddNativeFieldType(dbf.get(), field.name.c_str(), field.type, field.width,
                                      field.decimals) < 0) {
                Fail(built, "campul " + field.name + " nu se poate crea");
            }
        }
        for (std::size_t r = 0; r < records.size(); ++r) {
            const int row = static_cast<int>(r);
            for (std::size_t f = 0; f < layout.fields.size(); ++f) {
                const int column = static_cast<int>(f);
                const DbfField& field = layout.fields[f];
                const DbfValue& value = records[r][f];
                int ok;
                if (const auto* text = std::get_if<std::string>(&value)) {
                    ok = DBFWriteStringAttribute(dbf.get(), row, column, text->c_str());
                } else if (const auto* number = std::get_if<double>(&value)) {
                    // A date field takes the yyyymmdd number.
                    ok = field.type == 'D'
                             ? DBFWriteIntegerAttribute(dbf.get(), row, column,
                                                        static_cast<int>(*number))
                             : DBFWriteDoubleAttribute(dbf.get(), row, column, *number);
                } else {
                    ok = DBFWriteNULLAttribute(dbf.get(), row, column);
                }
                if (!ok) Fail(built, "campul " + field.name + " nu se poate scrie");
            }
        }
    }
    return ReadWholeFile(built);
}

void WriteDbfTable(const fs::path& file, const DbfTableLayout& layout,
                   const std::vector<std::vector<DbfValue>>& records) {
    // The bytes are complete before WriteFileAtomic is called, so an exception while building
    // leaves `file` untouched.
    WriteFileAtomic(file, BuildDbfTable(layout, records));
}

std::vector<std::vector<std::string>> ReadDbfRecords(const fs::path& file) {
    // Unlike in ReadDbfLayout, a missing file is an error here.
    if (!fs::is_regular_file(file) || !PlausibleHeader(ReadWholeFile(file))) {
        Fail(file, "nu este o tabela dBASE");
    }
    DbfHandle dbf(DBFOpen(file.c_str(), "rb"));
    if (!dbf) Fail(file, "nu este o tabela dBASE");
    std::vector<std::vector<std::string>> rows;
    const int fields = DBFGetFieldCount(dbf.get());
    for (int r = 0; r < DBFGetRecordCount(dbf.get()); ++r) {
        std::vector<std::string> row;
        for (int f = 0; f < fields; ++f) {
            // shapelib reuses this buffer at the next read, so the value is copied into a string
            // at once. A null result is taken as an empty text.
            const char* raw = DBFReadStringAttribute(dbf.get(), r, f);
            std::string text = raw ? raw : "";
            const std::size_t first = text.find_first_not_of(' ');
            const std::size_t last = text.find_last_not_of(' ');
            // "  AB " has first 2 and last 3, giving "AB"; a field of blanks only finds no first
            // character and gives "".
            row.push_back(first == std::string::npos ? "" : text.substr(first, last - first + 1));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace common
