/*
 * Converts text between the stored code page, one setting for the whole process, and UTF-8, and
 * raises stored text to capitals. Pure ASCII text is returned as it is; other text goes through an
 * iconv descriptor kept per thread and direction. ConvertSome takes as much as it can, and the
 * callers replace the piece it stopped at and carry on, so a conversion yields a text with '?' in
 * places rather than an error.
 */
#include "common/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace common {

namespace {

// A static inside a function is made at first use, so the code page is ready even for code that
// runs before main.
std::string& CodePageSlot() {
    static std::string code_page = "CP1250";
    return code_page;
}

// One conversion descriptor per direction, opened for the code page in use.
class Converter {
  public:
    Converter() = default;
    ~Converter() { Close(); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Null when iconv does not know the code page.
    iconv_t For(const std::string& to, const std::string& from) {
        // Reopens only when the names differ from the last call, which is how a change by
        // SetStoredCodePage reaches descriptors already open.
        if (to != to_ || from != from_ || cd_ == kNone) {
            Close();
            to_ = to;
            from_ = from;
            cd_ = iconv_open(to.c_str(), from.c_str());
        }
        if (cd_ == kNone) return nullptr;
        // A call without buffers puts the descriptor back in its initial state, so nothing carries
        // over from an earlier text.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return cd_;
    }

  private:
    // iconv_open reports failure with -1, not null, so the same value marks "not open".
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
    void Close() {
        if (cd_ != kNone) iconv_close(cd_);
        cd_ = kNone;
    }
    iconv_t cd_ = kNone;
    std::string to_, from_;
};

bool IsAscii(std::string_view text) {
    for (char c : text) {
        // Compared as unsigned: where char is signed, bytes from 0x80 up are negative and would
        // pass as ASCII.
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Converts one piece; returns false at the first byte sequence it cannot take
// (in_left then points at it).
bool ConvertSome(iconv_t cd, const char*& in, std::size_t& in_left, std::string& out) {
    while (in_left > 0) {
        char buffer[1024];
        char* out_ptr = buffer;
        std::size_t out_left = sizeof buffer;
        char* in_ptr = const_cast<char*>(in);
        std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
        // Appended before the error test, so what was converted ahead of a bad sequence is kept.
        out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
        in = in_ptr;
        // E2BIG only means the buffer is full, so the loop goes on with the rest.
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
}

// Length of the UTF-8 sequence starting at `s`, 1 when it is not one.
std::size_t Utf8Length(const char* s, std::size_t left, char32_t* code) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = b(0);
    std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A lead byte that cannot be valid, or a sequence cut off by the end of the text, counts as a
    // single byte.
    if (lead >= 0xF8 || n > left) n = 1;
    // The mask keeps the lead byte's data bits. For 0xC8 0x98, n is 2 and the mask 0x1F, leaving
    // 8; then 8 * 64 + 0x18 is 0x0218.
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        // `*code` is not set on this way out, so callers may use it only when the length is above
        // 1.
        if ((b(i) & 0xC0) != 0x80) return 1;
        c = (c << 6) | (b(i) & 0x3F);
    }
    *code = c;
    return n;
}

// Romanian s and t with comma below are missing from the old code pages;
// their cedilla twins are what those files have always held.
const char* CedillaTwin(char32_t c) {
    // The twins are given in UTF-8, two bytes each, and still have to go through the converter to
    // become stored bytes.
    switch (c) {
        case 0x0218:
            return "\xC5\x9E";  // Ș -> Ş
        case 0x0219:
            return "\xC5\x9F";  // ș -> ş
        case 0x021A:
            return "\xC5\xA2";  // Ț -> Ţ
        case 0x021B:
            return "\xC5\xA3";  // ț -> ţ
        default:
            return nullptr;
    }
}

}  // namespace

void SetStoredCodePage(std::string_view iconv_name) {
    std::string name(iconv_name);
    // Both directions are tried, since both are needed later. The setting changes only after both
    // open, so a refused name leaves the old one in use.
    for (auto [to, from] : {std::pair{name.c_str(), "UTF-8"}, std::pair{"UTF-8", name.c_str()}}) {
        iconv_t cd = iconv_open(to, from);
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::invalid_argument("code page unknown to iconv: " + name);
        }
        iconv_close(cd);
    }
    CodePageSlot() = std::move(name);
}

const std::string& StoredCodePage() {
    return CodePageSlot();
}

std::string StoredToUtf8(std::string_view stored) {
    if (IsAscii(stored)) return std::string(stored);
    thread_local Converter converter;
    iconv_t cd = converter.For("UTF-8", StoredCodePage());
    std::string out;
    out.reserve(stored.size() + stored.size() / 2);
    const char* in = stored.data();
    std::size_t left = stored.size();
    while (left > 0) {
        // ConvertSome moves `in` and `left` past what it converted, so exactly the byte it stopped
        // at is replaced and skipped.
        if (cd == nullptr || !ConvertSome(cd, in, left, out)) {
            // A byte the code page leaves undefined.
            out += '?';
            ++in;
            --left;
            if (cd) iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

std::string Utf8ToStored(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    thread_local Converter converter;
    iconv_t cd = converter.For(StoredCodePage(), "UTF-8");
    std::string out;
    out.reserve(utf8.size());
    const char* in = utf8.data();
    std::size_t left = utf8.size();
    while (left > 0) {
        // True means the whole rest was converted; otherwise `in` stands at the character that was
        // refused.
        if (cd != nullptr && ConvertSome(cd, in, left, out)) break;
        char32_t code = 0;
        // A well-formed character is skipped whole, giving one '?' instead of one for each byte; a
        // malformed one is skipped a byte at a time.
        std::size_t n = Utf8Length(in, left, &code);
        const char* twin = n > 1 && cd ? CedillaTwin(code) : nullptr;
        std::string mapped;
        if (twin) {
            const char* t = twin;
            std::size_t t_left = 2;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // If the code page lacks the cedilla letter too, the empty result becomes '?' below.
            if (!ConvertSome(cd, t, t_left, mapped)) mapped.clear();
        }
        out += mapped.empty() ? std::string("?") : mapped;
        in += n;
        left -= n;
        // Clears the state left by the failed conversion before the next piece.
        if (cd) iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

// Works byte by byte with CP1250's letter positions, so the length never changes and the text must
// be in stored form, not UTF-8.
std::string UpperStored(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') {
            // Small and capital ASCII letters lie 32 apart: 'a' is 97 and 'A' is 65.
            c = static_cast<unsigned char>(c - 32);
        } else if (c >= 0xE0 && c != 0xF7 && c != 0xFF) {
            // 0xE3 becomes 0xC3. The two codes left out, the division sign and the dot above, are
            // not letters, and subtracting would turn them into other characters.
            c = static_cast<unsigned char>(c - 0x20);  // CP1250 accented letters
        } else {
            // Below 0xE0 the pairs have no common distance (0x9A to 0x8A is 16, 0xB9 to 0xA5 is
            // 20, 0xBE to 0xBC is 2), so each is listed; other bytes stay as they are.
            switch (c) {
                case 0x9A:
                    c = 0x8A;
                    break;  // s caron
                case 0x9C:
                    c = 0x8C;
                    break;  // s acute
                case 0x9D:
                    c = 0x8D;
                    break;  // t caron
                case 0x9E:
                    c = 0x8E;
                    break;  // z caron
                case 0x9F:
                    c = 0x8F;
                    break;  // z acute
                case 0xB3:
                    c = 0xA3;
                    break;  // l stroke
                case 0xB9:
                    c = 0xA5;
                    break;  // a ogonek
                case 0xBA:
                    c = 0xAA;
                    break;  // s cedilla
                case 0xBE:
                    c = 0xBC;
                    break;  // l caron
                case 0xBF:
                    c = 0xAF;
                    break;  // z dot
                default:
                    break;
            }
        }
        ch = static_cast<char>(c);
    }
    return out;
}

}  // namespace common
