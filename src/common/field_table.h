#pragma once
// A record type's fields declared once, as the file layout lists them: offset,
// width, kind and the member that holds the value. The one table drives both
// decoding and encoding, and is checked when compiled (FieldTableIsSound):
// every field inside the record, in offset order, not overlapping, its width
// the width of its kind.
//
//   constexpr auto kFields = common::MakeFieldTable<Line>(668,
//       common::Field(0, 7, common::FieldKind::kText, &Line::employee_code),
//       common::Field(56, 4, common::FieldKind::kInt32, &Line::category), ...);
//
// A member that is a std::array holds consecutive fields of the kind, the width
// being that of the whole array. A kGroup member is a nested record decoded by
// its own table (common::Group), at the group's offset.
//
// A field may also say what a genuine record holds there (.Within(limits)):
// a range of values, an employee code, a real date. FirstFieldOutOfLimits
// walks a record's image by the table and reports the first field outside
// its limits; the thresholds themselves are in common/record_limits.h.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "common/counted_text.h"
#include "common/record_codec.h"

namespace common {

enum class FieldKind {
    kText,        // CountedText<N> (N + 1 bytes), or std::string of width - 1 characters
    kChar,        // one byte
    kInt32,       // 32-bit little-endian integer
    kReal6,       // 6-byte real; a value that did not change keeps its stored bytes
    kReal6Fresh,  // 6-byte real, always written from the value
    kExtended,    // 10-byte extended real (a double), always written from the value
    kGroup,       // a nested record with a table of its own
};

// The kinds by their short names, for the tables: using namespace common::field_kinds.
namespace field_kinds {
inline constexpr FieldKind kText = FieldKind::kText;
inline constexpr FieldKind kChar = FieldKind::kChar;
inline constexpr FieldKind kInt32 = FieldKind::kInt32;
inline constexpr FieldKind kReal6 = FieldKind::kReal6;
inline constexpr FieldKind kReal6Fresh = FieldKind::kReal6Fresh;
inline constexpr FieldKind kExtended = FieldKind::kExtended;
}  // namespace field_kinds

struct NoGroup {};

// What a genuine record can hold in a field. The label names the field in the
// message that refuses a damaged record.
struct FieldLimits {
    enum class Rule : std::uint8_t {
        kAny,           // anything (the default)
        kRange,         // a number within low..high
        kWhole,         // a whole number within low..high
        kEmployeeCode,  // a text: empty, or decimal digits with a sign and blanks around
        kDate,          // day, month, year: all 0, or a real day of a year 1900..2100
    };
    Rule rule = Rule::kAny;
    const char* label = "";
    double low = 0;
    double high = 0;
    // The largest exponent byte of a 6-byte real that is within the range
    // whatever its fraction, for a positive and for a negative value: most
    // reals are checked without being decoded.
    std::uint8_t positive_exponent = 0;
    std::uint8_t negative_exponent = 0;
};

namespace field_detail {
// The largest biased exponent e whose every value (below 2^(e - 128)) is at
// most `bound`; 0 when even the smallest is not.
constexpr std::uint8_t ExponentWithin(double bound) {
    std::uint8_t e = 0;
    double top = 1.0;  // 2^(e - 128) for e = 128
    for (int i = 0; i < 128; ++i) top /= 2;
    for (int k = 1; k < 256; ++k) {
        top *= 2;  // now 2^(k - 128)
        if (top > bound) break;
        e = static_cast<std::uint8_t>(k);
    }
    return e;
}
}  // namespace field_detail

constexpr FieldLimits InRange(const char* label, double low, double high) {
    FieldLimits l{FieldLimits::Rule::kRange, label, low, high};
    if (low <= 0 && high >= 0) {
        l.positive_exponent = field_detail::ExponentWithin(high);
        l.negative_exponent = field_detail::ExponentWithin(-low);
    }
    return l;
}
constexpr FieldLimits WholeInRange(const char* label, double low, double high) {
    return {FieldLimits::Rule::kWhole, label, low, high};
}
constexpr FieldLimits EmployeeCodeText(const char* label) {
    return {FieldLimits::Rule::kEmployeeCode, label};
}
constexpr FieldLimits RealDate(const char* label) {
    return {FieldLimits::Rule::kDate, label};
}
// Only a name: for a group, whose own fields have the limits.
constexpr FieldLimits Named(const char* label) {
    return {FieldLimits::Rule::kAny, label};
}

template <typename Owner, typename Member, typename GroupTable = NoGroup>
struct FieldRow {
    std::size_t offset;
    std::size_t width;
    FieldKind kind;
    Member Owner::*member;
    GroupTable group;
    FieldLimits limits{};

    // The same field with what a genuine record holds there.
    constexpr FieldRow Within(FieldLimits l) const {
        FieldRow row = *this;
        row.limits = l;
        return row;
    }
};

template <typename Owner, typename... Fields>
struct FieldTable {
    using Record = Owner;
    std::size_t size;
    std::tuple<Fields...> fields;
};

template <typename Owner, typename Member>
constexpr FieldRow<Owner, Member> Field(std::size_t offset, std::size_t width, FieldKind kind,
                                        Member Owner::*member) {
    return {offset, width, kind, member, NoGroup{}};
}

// A nested record (or an array of them) decoded by `table` at `offset`.
template <typename Owner, typename Member, typename Table>
constexpr FieldRow<Owner, Member, Table> Group(std::size_t offset, std::size_t width,
                                               Member Owner::*member, Table table) {
    return {offset, width, FieldKind::kGroup, member, table};
}

template <typename Owner, typename... Fields>
constexpr FieldTable<Owner, Fields...> MakeFieldTable(std::size_t size, Fields... fields) {
    return {size, std::tuple<Fields...>(fields...)};
}

namespace field_detail {

template <typename T>
struct ArrayOf {
    static constexpr bool kIs = false;
};
template <typename E, std::size_t N>
struct ArrayOf<std::array<E, N>> {
    static constexpr bool kIs = true;
    static constexpr std::size_t kCount = N;
    using Element = E;
};

template <typename T>
struct TextOf {
    static constexpr bool kIs = false;
};
template <std::size_t N>
struct TextOf<CountedText<N>> {
    static constexpr bool kIs = true;
    static constexpr std::size_t kWidth = N + 1;
};

// The width a value of T takes as a field of `kind`; 0 when T cannot be one.
template <typename T, typename GroupTable>
constexpr std::size_t KindWidth(FieldKind kind, std::size_t width, const GroupTable& group) {
    if constexpr (ArrayOf<T>::kIs) {
        constexpr std::size_t n = ArrayOf<T>::kCount;
        if (n == 0 || width % n != 0) return 0;
        return n * KindWidth<typename ArrayOf<T>::Element>(kind, width / n, group);
    } else if constexpr (TextOf<T>::kIs) {
        return kind == FieldKind::kText ? TextOf<T>::kWidth : 0;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return kind == FieldKind::kText && width >= 2 && width <= 256 ? width : 0;
    } else if constexpr (std::is_same_v<T, char>) {
        return kind == FieldKind::kChar ? 1 : 0;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return kind == FieldKind::kInt32 ? 4 : 0;
    } else if constexpr (std::is_same_v<T, double>) {
        if (kind == FieldKind::kExtended) return kExtendedSize;
        return kind == FieldKind::kReal6 || kind == FieldKind::kReal6Fresh ? kReal6Size : 0;
    } else if constexpr (!std::is_same_v<GroupTable, NoGroup>) {
        static_assert(std::is_same_v<T, typename GroupTable::Record>);
        return kind == FieldKind::kGroup ? group.size : 0;
    } else {
        return 0;
    }
}

// How many 6-byte reals a double or a (nested) array of doubles holds; 0 for other types.
template <typename T>
constexpr std::size_t RealCountOf() {
    if constexpr (std::is_same_v<T, double>) {
        return 1;
    } else if constexpr (ArrayOf<T>::kIs) {
        return ArrayOf<T>::kCount * RealCountOf<typename ArrayOf<T>::Element>();
    } else {
        return 0;
    }
}
template <typename T>
inline constexpr std::size_t kRealCount = RealCountOf<T>();

template <typename T, typename F, typename... Values>
void VisitReals(std::size_t off, F& f, Values&... values) {
    if constexpr (ArrayOf<T>::kIs) {
        using E = typename ArrayOf<T>::Element;
        for (std::size_t i = 0; i < ArrayOf<T>::kCount; ++i) {
            VisitReals<E>(off + i * kReal6Size * kRealCount<E>, f, values[i]...);
        }
    } else {
        f(off, values...);
    }
}

template <typename T, typename GroupTable>
void DecodeValue(ConstBytes rec, std::size_t off, std::size_t width, FieldKind kind,
                 const GroupTable& group, T& value);
template <typename T, typename GroupTable>
void EncodeValue(Bytes rec, std::size_t off, std::size_t width, FieldKind kind,
                 const GroupTable& group, const T& value);

}  // namespace field_detail

// Decodes every field of `table` from `rec` at `base` into `record`.
template <typename Table, typename Record>
void DecodeFieldsAt(const Table& table, ConstBytes rec, std::size_t base, Record& record) {
    std::apply(
        [&](const auto&... f) {
            (field_detail::DecodeValue(rec, base + f.offset, f.width, f.kind, f.group,
                                       record.*(f.member)),
             ...);
        },
        table.fields);
}

// Encodes every field of `record` into `rec` at `base`; the bytes no field
// covers keep what they held.
template <typename Table, typename Record>
void EncodeFieldsAt(const Table& table, Bytes rec, std::size_t base, const Record& record) {
    std::apply(
        [&](const auto&... f) {
            (field_detail::EncodeValue(rec, base + f.offset, f.width, f.kind, f.group,
                                       record.*(f.member)),
             ...);
        },
        table.fields);
}

// A record from an image of exactly the table's size (std::invalid_argument
// otherwise, naming `what`), the image kept in record.raw.
template <typename Table>
typename Table::Record DecodeRecord(const Table& table, ConstBytes image, std::string_view what) {
    CheckImageSize(image, table.size, what);
    typename Table::Record record;
    std::copy(image.begin(), image.end(), record.raw.begin());
    DecodeFieldsAt(table, image, 0, record);
    return record;
}

// The record's image: its fields written over a copy of record.raw.
template <typename Table>
auto EncodeRecord(const Table& table, const typename Table::Record& record) {
    auto image = record.raw;
    static_assert(std::tuple_size_v<decltype(image)> > 0);
    EncodeFieldsAt(table, Bytes(image), 0, record);
    return image;
}

// Calls f(offset, value of each record...) for every 6-byte real of the table's
// top level, arrays element by element, in table order.
template <typename Table, typename F, typename... Records>
void ForEachReal(const Table& table, F&& f, Records&... records) {
    std::apply(
        [&](const auto&... fs) {
            (
                [&](const auto& field) {
                    using M = std::remove_cvref_t<decltype(std::declval<typename Table::Record&>().*
                                                           (field.member))>;
                    if constexpr (field_detail::kRealCount < M >> 0) {
                        if (field.kind == FieldKind::kReal6 ||
                            field.kind == FieldKind::kReal6Fresh) {
                            field_detail::VisitReals<M>(field.offset, f,
                                                        (records.*(field.member))...);
                        }
                    }
                }(fs),
                ...);
        },
        table.fields);
}

namespace field_detail {

// Whether a and b are the same member (of the same type).
template <typename A, typename B>
constexpr bool SameMember(A a, B b) {
    if constexpr (std::is_same_v<A, B>) {
        return a == b;
    } else {
        return false;
    }
}

// Calls f(row) for the row of `table` that holds `member`; a member the
// table does not hold is a programming error (std::logic_error).
template <typename Table, typename Member, typename F>
constexpr void ForRowOf(const Table& table, Member member, F&& f) {
    bool found = false;
    std::apply(
        [&](const auto&... rows) {
            (
                [&](const auto& row) {
                    if constexpr (std::is_same_v<decltype(row.member), Member>) {
                        if (!found && row.member == member) {
                            found = true;
                            f(row);
                        }
                    }
                }(rows),
                ...);
        },
        table.fields);
    if (!found) throw std::logic_error("field table: the member is not one of its fields");
}

template <typename T>
struct IsLeaf {
    static constexpr bool kIs = TextOf<T>::kIs || std::is_same_v<T, std::string> ||
                                std::is_same_v<T, char> || std::is_same_v<T, std::int32_t> ||
                                std::is_same_v<T, double>;
};
template <typename E, std::size_t N>
struct IsLeaf<std::array<E, N>> {
    static constexpr bool kIs = IsLeaf<E>::kIs;
};

}  // namespace field_detail

// Where one field of a record lies, or one element of an array field: a
// value of type T, `width` bytes of `kind` at `offset`. Found by its member
// in the record's table (SpotOf), it lets a pass over a whole file read or
// write a field of a stored image without decoding the rest.
template <typename T>
struct FieldSpot {
    std::size_t offset = 0;
    std::size_t width = 0;
    FieldKind kind = FieldKind::kText;

    // Element i of an array field (std::out_of_range past its last).
    constexpr auto operator[](std::size_t i) const {
        using A = field_detail::ArrayOf<T>;
        static_assert(A::kIs, "FieldSpot: not an array field");
        if (i >= A::kCount) throw std::out_of_range("FieldSpot: element past the array");
        const std::size_t w = width / A::kCount;
        return FieldSpot<typename A::Element>{offset + i * w, w, kind};
    }

    // A field of the nested record held here, found in the nested record's table.
    template <typename Table, typename Owner, typename M>
    constexpr FieldSpot<M> Member(const Table& table, M Owner::*member) const;
};

// The spot of `member` in the records of `table`.
template <typename Table, typename Owner, typename M>
constexpr FieldSpot<M> SpotOf(const Table& table, M Owner::*member) {
    static_assert(std::is_same_v<Owner, typename Table::Record>);
    FieldSpot<M> spot;
    field_detail::ForRowOf(table, member, [&](const auto& row) {
        spot = {row.offset, row.width, row.kind};
    });
    return spot;
}

template <typename T>
template <typename Table, typename Owner, typename M>
constexpr FieldSpot<M> FieldSpot<T>::Member(const Table& table, M Owner::*member) const {
    static_assert(std::is_same_v<Owner, T>, "FieldSpot: a member of another record");
    FieldSpot<M> inner = SpotOf(table, member);
    inner.offset += offset;
    return inner;
}

// The value at a spot of a record image (a text, char, number or an array of them).
template <typename T>
T ReadAt(ConstBytes image, const FieldSpot<T>& spot) {
    static_assert(field_detail::IsLeaf<T>::kIs, "ReadAt: a nested record is read by ReadField");
    T value{};
    field_detail::DecodeValue(image, spot.offset, spot.width, spot.kind, NoGroup{}, value);
    return value;
}
// Writes the value at a spot as encoding the record would: the other bytes stay.
template <typename T>
void WriteAt(Bytes image, const FieldSpot<T>& spot, const T& value) {
    static_assert(field_detail::IsLeaf<T>::kIs,
                  "WriteAt: a nested record is written by WriteField");
    field_detail::EncodeValue(image, spot.offset, spot.width, spot.kind, NoGroup{}, value);
}

// One field of a record image, nested records included, read or written
// alone as decoding or encoding the whole record would.
template <typename Table, typename Owner, typename M>
M ReadField(const Table& table, ConstBytes image, M Owner::*member) {
    static_assert(std::is_same_v<Owner, typename Table::Record>);
    M value{};
    field_detail::ForRowOf(table, member, [&](const auto& row) {
        field_detail::DecodeValue(image, row.offset, row.width, row.kind, row.group, value);
    });
    return value;
}
template <typename Table, typename Owner, typename M>
void WriteField(const Table& table, Bytes image, M Owner::*member, const M& value) {
    static_assert(std::is_same_v<Owner, typename Table::Record>);
    field_detail::ForRowOf(table, member, [&](const auto& row) {
        field_detail::EncodeValue(image, row.offset, row.width, row.kind, row.group, value);
    });
}

// Every 6-byte real of the table's top level set to 0 and stored in
// record.raw as six zero bytes (as a 0 written is, not as a stored value that
// merely reads as 0), but those of the members `kept`.
template <typename Table, typename... Kept>
void ClearReals(const Table& table, typename Table::Record& record, Kept... kept) {
    std::apply(
        [&](const auto&... rows) {
            (
                [&](const auto& row) {
                    using M = std::remove_cvref_t<decltype(record.*(row.member))>;
                    if constexpr (field_detail::RealCountOf<M>() != 0) {
                        if (row.kind != FieldKind::kReal6 && row.kind != FieldKind::kReal6Fresh) {
                            return;
                        }
                        if ((field_detail::SameMember(row.member, kept) || ...)) return;
                        record.*(row.member) = M{};
                        std::fill_n(record.raw.begin() + row.offset, row.width, 0);
                    }
                }(rows),
                ...);
        },
        table.fields);
}

// The first field of a record image outside its limits: its name (the
// label, the number of an array element from 1, the field of a group after a
// comma), where it lies, the value found and what it should be.
struct FieldFault {
    std::string field;
    std::size_t offset = 0;
    std::string value;
    std::string expected;
};

namespace field_detail {

// The leaf rules, in common/record_limits.cpp.
bool EmployeeCodeHolds(std::string_view text);
bool DateHolds(std::int32_t day, std::int32_t month, std::int32_t year);
std::string NumberText(double value);
std::string ShownText(std::string_view text);
std::string RangeText(double low, double high);
extern const char* const kEmployeeCodeExpected;
extern const char* const kDateExpected;

// Where a walk stopped, trivially copied: the texts of the message are made
// only once a record is found damaged.
struct LimitHit {
    enum class What : std::uint8_t { kNumber, kWhole, kText, kDate };
    What what = What::kNumber;
    std::size_t offset = 0;
    std::size_t width = 0;  // of a text
    double number = 0;
    std::array<std::int32_t, 3> date{};
    const FieldLimits* limits = nullptr;
    // The field's path, innermost first: a label, or an element's index.
    struct Step {
        const char* label;
        std::size_t index;
    };
    std::array<Step, 8> steps{};
    std::size_t depth = 0;
    void Push(const char* label, std::size_t index) {
        if (depth < steps.size()) steps[depth++] = {label, index};
    }
};

template <typename Table>
bool TableHit(const Table& table, ConstBytes rec, std::size_t base, LimitHit& hit);

inline bool RealHit(ConstBytes rec, std::size_t off, const FieldLimits& limits, LimitHit& hit) {
    const std::uint8_t exponent = rec[off];
    const bool negative = (rec[off + 5] & 0x80) != 0;
    if (exponent == 0) {
        if (limits.low <= 0 && limits.high >= 0) return false;
    } else if (exponent <= (negative ? limits.negative_exponent : limits.positive_exponent)) {
        return false;
    }
    const double value = GetReal6(rec, off);
    if (value >= limits.low && value <= limits.high) return false;
    hit = LimitHit{LimitHit::What::kNumber, off, 0, value, {}, &limits};
    return true;
}

// Whether each of `count` consecutive reals is within the range by its
// exponent byte alone (most are): one tight pass before any is decoded.
inline bool RealsSurelyWithin(ConstBytes rec, std::size_t off, std::size_t count,
                              const FieldLimits& limits) {
    CheckField(rec.size(), off, count * kReal6Size);
    const std::uint8_t* p = rec.data() + off;
    const bool zero_within = limits.low <= 0 && limits.high >= 0;
    for (std::size_t k = 0; k < count; ++k, p += kReal6Size) {
        const std::uint8_t exponent = p[0];
        if (exponent == 0) {
            if (!zero_within) return false;
        } else if (exponent >
                   ((p[5] & 0x80) ? limits.negative_exponent : limits.positive_exponent)) {
            return false;
        }
    }
    return true;
}

template <typename T, typename GroupTable>
bool ValueHit(ConstBytes rec, std::size_t off, std::size_t width, const GroupTable& group,
              const FieldLimits& limits, LimitHit& hit) {
    using Rule = FieldLimits::Rule;
    using What = LimitHit::What;
    if constexpr (ArrayOf<T>::kIs) {
        if constexpr (kRealCount < T >> 1) {
            if (limits.rule == Rule::kRange && RealsSurelyWithin(rec, off, kRealCount<T>, limits)) {
                return false;
            }
        }
        const std::size_t w = width / ArrayOf<T>::kCount;
        for (std::size_t i = 0; i < ArrayOf<T>::kCount; ++i) {
            if (ValueHit<typename ArrayOf<T>::Element>(rec, off + i * w, w, group, limits, hit)) {
                hit.Push(nullptr, i);
                return true;
            }
        }
        return false;
    } else if constexpr (TextOf<T>::kIs || std::is_same_v<T, std::string>) {
        if (limits.rule != Rule::kEmployeeCode) return false;
        const std::size_t length = std::min<std::size_t>(rec[off], width - 1);
        CheckField(rec.size(), off, width);
        if (EmployeeCodeHolds(
                std::string_view(reinterpret_cast<const char*>(rec.data() + off + 1), length))) {
            return false;
        }
        hit = LimitHit{What::kText, off, width, 0, {}, &limits};
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        if (limits.rule == Rule::kWhole) {
            const double value = GetReal6(rec, off);
            if (value >= limits.low && value <= limits.high &&
                value == static_cast<double>(static_cast<long long>(value))) {
                return false;
            }
            hit = LimitHit{What::kWhole, off, 0, value, {}, &limits};
            return true;
        }
        return limits.rule == Rule::kRange && RealHit(rec, off, limits, hit);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        if (limits.rule != Rule::kRange) return false;
        const std::int32_t value = GetI32(rec, off);
        if (value >= limits.low && value <= limits.high) return false;
        hit = LimitHit{What::kNumber, off, 0, static_cast<double>(value), {}, &limits};
        return true;
    } else if constexpr (std::is_same_v<T, char>) {
        return false;
    } else {
        // A nested record: a date as a whole, then its own fields.
        if constexpr (requires(T t) {
                          t.day;
                          t.month;
                          t.year;
                      }) {
            if (limits.rule == Rule::kDate) {
                const std::array<std::int32_t, 3> date = {GetI32(rec, off), GetI32(rec, off + 4),
                                                          GetI32(rec, off + 8)};
                if (!DateHolds(date[0], date[1], date[2])) {
                    hit = LimitHit{What::kDate, off, 0, 0, date, &limits};
                    return true;
                }
            }
        }
        return TableHit(group, rec, off, hit);
    }
}

template <typename Table>
bool TableHit(const Table& table, ConstBytes rec, std::size_t base, LimitHit& hit) {
    return std::apply(
        [&](const auto&... fs) {
            return ([&](const auto& field) {
                constexpr bool kGroupRow =
                    !std::is_same_v<std::remove_cvref_t<decltype(field.group)>, NoGroup>;
                if (!kGroupRow && field.limits.rule == FieldLimits::Rule::kAny) return false;
                using M = std::remove_cvref_t<decltype(std::declval<typename Table::Record&>().*
                                                       (field.member))>;
                if (!ValueHit<M>(rec, base + field.offset, field.width, field.group, field.limits,
                                 hit)) {
                    return false;
                }
                if (*field.limits.label) hit.Push(field.limits.label, 0);
                return true;
            }(fs) || ...);
        },
        table.fields);
}

FieldFault FaultOf(const LimitHit& hit, ConstBytes image);

}  // namespace field_detail

// The first field of `image` (a whole record of the table) outside the limits
// its table gives it; nothing when every field holds what a genuine record can.
template <typename Table>
std::optional<FieldFault> FirstFieldOutOfLimits(const Table& table, ConstBytes image) {
    CheckImageSize(image, table.size, "FirstFieldOutOfLimits");
    field_detail::LimitHit hit;
    if (!field_detail::TableHit(table, image, 0, hit)) return std::nullopt;
    return field_detail::FaultOf(hit, image);
}

// True when every field lies inside the record, after the field before it, and
// has the width of its kind (checked in a static_assert beside each table); an
// extended real has no limits.
template <typename Table>
constexpr bool FieldTableIsSound(const Table& table) {
    bool sound = true;
    std::size_t end = 0;
    std::apply(
        [&](const auto&... f) {
            (
                [&](const auto& field) {
                    using M = std::remove_cvref_t<decltype(std::declval<typename Table::Record>().*
                                                           (field.member))>;
                    const std::size_t w =
                        field_detail::KindWidth<M>(field.kind, field.width, field.group);
                    if (w == 0 || w != field.width || field.offset < end ||
                        field.offset + field.width > table.size) {
                        sound = false;
                    }
                    // The limits checker reads 6-byte reals only.
                    if (field.kind == FieldKind::kExtended &&
                        field.limits.rule != FieldLimits::Rule::kAny) {
                        sound = false;
                    }
                    end = field.offset + field.width;
                }(f),
                ...);
        },
        table.fields);
    return sound;
}

// Bytes covered by the 6-byte reals of the table's top level.
template <typename Table>
constexpr std::size_t RealBytes(const Table& table) {
    std::size_t bytes = 0;
    std::apply(
        [&](const auto&... f) {
            ((bytes +=
              (f.kind == FieldKind::kReal6 || f.kind == FieldKind::kReal6Fresh) ? f.width : 0),
             ...);
        },
        table.fields);
    return bytes;
}

namespace field_detail {

template <typename T, typename GroupTable>
void DecodeValue(ConstBytes rec, std::size_t off, std::size_t width, FieldKind kind,
                 const GroupTable& group, T& value) {
    if constexpr (ArrayOf<T>::kIs) {
        const std::size_t w = width / ArrayOf<T>::kCount;
        for (std::size_t i = 0; i < ArrayOf<T>::kCount; ++i) {
            DecodeValue(rec, off + i * w, w, kind, group, value[i]);
        }
    } else if constexpr (TextOf<T>::kIs) {
        value = GetText<TextOf<T>::kWidth - 1>(rec, off);
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = GetTextStr(rec, off, width - 1);
    } else if constexpr (std::is_same_v<T, char>) {
        value = GetChar(rec, off);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        value = GetI32(rec, off);
    } else if constexpr (std::is_same_v<T, double>) {
        value = kind == FieldKind::kExtended ? GetExtended(rec, off) : GetReal6(rec, off);
    } else {
        DecodeFieldsAt(group, rec, off, value);
    }
}

template <typename T, typename GroupTable>
void EncodeValue(Bytes rec, std::size_t off, std::size_t width, FieldKind kind,
                 const GroupTable& group, const T& value) {
    if constexpr (ArrayOf<T>::kIs) {
        const std::size_t w = width / ArrayOf<T>::kCount;
        for (std::size_t i = 0; i < ArrayOf<T>::kCount; ++i) {
            EncodeValue(rec, off + i * w, w, kind, group, value[i]);
        }
    } else if constexpr (TextOf<T>::kIs) {
        PutText(rec, off, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        PutTextStr(rec, off, width - 1, value);
    } else if constexpr (std::is_same_v<T, char>) {
        PutChar(rec, off, value);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        PutI32(rec, off, value);
    } else if constexpr (std::is_same_v<T, double>) {
        if (kind == FieldKind::kExtended) {
            PutExtended(rec, off, value);
        } else if (kind == FieldKind::kReal6Fresh) {
            PutReal6(rec, off, value);
        } else {
            PutReal6Kept(rec, off, value);
        }
    } else {
        EncodeFieldsAt(group, rec, off, value);
    }
}

}  // namespace field_detail

}  // namespace common
