/*
 * Records pages in memory and writes them as PDF with embedded font subsets. Pages only collect
 * text runs and shapes; their characters are gathered in a CharacterSet, EmbeddedFonts::Build cuts
 * the used faces down to them, and a Renderer turns the pages into content streams. The order
 * matters: a character missing from the set at Build is drawn as '?', and text in a face that had
 * no characters is left out. A Renderer keeps one PDF object tree and changes its pages on each
 * call, so calls on the same Renderer must not overlap.
 */
#include "common/pdf_document.h"

#include <hb-subset.h>
#include <hb.h>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <mutex>
#include <random>

#include "common/errors.h"

namespace common::pdf {

namespace {

// This table and the next are indexed by the Face value, so their entries must stay in the order
// of the enumerators.
constexpr std::array<const char*, kFaceCount> kFontNames = {"DejaVuSans", "DejaVuSans-Bold",
                                                            "DejaVuSansMono"};
constexpr std::array<const char*, kFaceCount> kFontFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                            "DejaVuSansMono.ttf"};
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// A whole face, loaded once per process for measuring and subsetting.
struct FullFace {
    // The handles are held in a static array and stay alive until the process ends; users of
    // LoadFace do not release them.
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    unsigned upem = 1000;
};

const FullFace& LoadFace(Face which) {
    static std::array<FullFace, kFaceCount> faces;
    static std::array<std::once_flag, kFaceCount> once;
    const auto i = static_cast<std::size_t>(which);
    // Returning early still completes the once flag, so a font file that could not be opened is
    // not tried again: this call and later ones for the face throw below.
    std::call_once(once[i], [&] {
        const std::string path = FontFile(which);
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
        if (blob == nullptr) return;
        FullFace& f = faces[i];
        f.blob = blob;
        f.face = hb_face_create(blob, 0);
        f.upem = hb_face_get_upem(f.face);
        f.font = hb_font_create(f.face);
        // With the scale equal to the units per em, advances come back in font units, the same
        // unit that TextWidth divides by.
        hb_font_set_scale(f.font, static_cast<int>(f.upem), static_cast<int>(f.upem));
    });
    if (faces[i].font == nullptr) {
        throw FileError(
            "Nu gasesc fontul " + FontFile(which) + " (pachetul Debian fonts-dejavu-core)",
            FontFile(which));
    }
    return faces[i];
}

// A coordinate or size with at most two decimals, as few characters as it takes.
void AppendNumber(std::string& out, double x) {
    // Working in whole hundredths keeps binary noise out of the text: 12.5 becomes 1250, then 12
    // and 50, and is written "12.5"; 3.001 becomes 300 and is written "3".
    const long long hundredths = std::llround(x * 100);
    long long whole = hundredths / 100;
    long long frac = std::llabs(hundredths % 100);
    char buf[32];
    char* end = buf;
    // The integer part of -0.25 is 0, which carries no sign, so the minus is written here to give
    // "-0.25".
    if (hundredths < 0 && whole == 0) *end++ = '-';
    end = std::to_chars(end, buf + sizeof buf, whole).ptr;
    if (frac != 0) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) *end++ = static_cast<char>('0' + frac % 10);
    }
    out.append(buf, end);
}

std::string Number(double x) {
    std::string s;
    AppendNumber(s, x);
    return s;
}

std::string Compress(std::string_view data) {
    std::string out;
    Pl_String sink("pdf-font", nullptr, out);
    Pl_Flate flate("pdf-font-flate", &sink, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(data.data()), data.size());
    // The compressor holds bytes back until it is finished; only after this call does out contain
    // a complete stream.
    flate.finish();
    return out;
}

std::shared_ptr<Buffer> BufferOf(const std::string& s) {
    auto b = std::make_shared<Buffer>(s.size());
    std::copy(s.begin(), s.end(), b->getBuffer());
    return b;
}

// Four upper-case digits of the low 16 bits, so 42 gives "002A". Glyph codes in content streams
// need this fixed length, because the strings carry no separators.
void AppendHex4(std::string& out, unsigned v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char buf[4] = {kDigits[(v >> 12) & 15], kDigits[(v >> 8) & 15], kDigits[(v >> 4) & 15],
                         kDigits[v & 15]};
    out.append(buf, 4);
}

std::string Hex4(unsigned v) {
    std::string s;
    AppendHex4(s, v);
    return s;
}

// UTF-16BE hex of a code point, for the ToUnicode map.
std::string Utf16Hex(char32_t c) {
    if (c < 0x10000) return Hex4(static_cast<unsigned>(c));
    // Code points above FFFF need a surrogate pair: 1F600 less 10000 is F600, whose upper ten bits
    // 3D give D83D and lower ten bits 200 give DE00.
    const char32_t v = c - 0x10000;
    return Hex4(0xD800 + static_cast<unsigned>(v >> 10)) +
           Hex4(0xDC00 + static_cast<unsigned>(v & 0x3FF));
}

// The cast to a signed type matters for coordinates below zero: the bytes FF 38 are 65336 unsigned
// and -200 here.
std::int16_t BigEndian16(const char* p) {
    return static_cast<std::int16_t>((static_cast<unsigned char>(p[0]) << 8) |
                                     static_cast<unsigned char>(p[1]));
}

}  // namespace

std::string FontFile(Face face) {
    return std::string(kFontFolder) + kFontFiles[static_cast<std::size_t>(face)];
}

// Bad input does not fail; it becomes U+FFFD. Measuring, collecting characters and painting all
// decode through here, so they agree on the characters of a text even when its bytes are damaged.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The lead byte announces more bytes than the text has left, so one U+FFFD stands for the
        // rest and decoding ends. This check also keeps the loop below within the text.
        if (i + static_cast<std::size_t>(extra) >= s.size() && extra > 0) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so decoding picks up again at the next byte: C3 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Adds up plain advances without kerning, which is also how a viewer advances through the glyph
// strings of PaintPage. Two glyphs of 1233 units at size 10 in a face of 2048 units per em measure
// 2466 * 10 / 2048, about 12.04. Throws FileError when the font file cannot be loaded.
double TextWidth(Face face, double size, std::string_view utf8) {
    const FullFace& f = LoadFace(face);
    hb_position_t total = 0;
    for (char32_t c : DecodeUtf8(utf8)) {
        hb_codepoint_t gid = 0;
        // A character the face lacks is measured as '?', the glyph that PaintPage draws in its
        // place.
        if (!hb_font_get_nominal_glyph(f.font, c, &gid))
            hb_font_get_nominal_glyph(f.font, '?', &gid);
        total += hb_font_get_glyph_h_advance(f.font, gid);
    }
    return total * size / f.upem;
}

// --- pages and character sets ---------------------------------------------

void Page::Text(Face face, double size, double x, double y, std::string_view utf8, Align align,
                double gray) {
    if (utf8.empty()) return;
    // Alignment is settled now by moving x to the left edge, so the stored run needs none later.
    // With a width of 40, x = 100 becomes 60 for right alignment and 80 for centred. Left-aligned
    // text needs no font at this point.
    if (align != Align::kLeft) {
        const double w = TextWidth(face, size, utf8);
        x -= align == Align::kRight ? w : w / 2;
    }
    texts_.push_back({face, size, x, y, gray, std::string(utf8)});
}

void Page::Rule(double x1, double y1, double x2, double y2, double width, double gray) {
    shapes_.push_back({Shape::kRule, x1, y1, x2, y2, width, gray});
}

void Page::Box(double x, double y, double w, double h, double gray) {
    shapes_.push_back({Shape::kBox, x, y, w, h, 0, gray});
}

void Page::Frame(double x, double y, double w, double h, double width) {
    shapes_.push_back({Shape::kFrame, x, y, w, h, width, 0});
}

Page& Document::AddPage(double width, double height) {
    // Each page is allocated on its own, so the returned reference stays valid when more pages are
    // added.
    pages_.push_back(std::make_unique<Page>(width, height));
    return *pages_.back();
}

void CharacterSet::Add(Face face, std::string_view utf8) {
    auto& set = chars_[static_cast<std::size_t>(face)];
    for (char32_t c : DecodeUtf8(utf8)) set.insert(c);
}

// Takes the texts recorded so far; text added to the page afterwards needs another call before the
// fonts are built.
void CharacterSet::Add(const Page& page) {
    for (const Page::TextRun& t : page.texts()) Add(t.face, t.utf8);
}

void CharacterSet::Add(const Document& doc) {
    for (const auto& page : doc.pages()) Add(*page);
}

void CharacterSet::Merge(const CharacterSet& other) {
    for (std::size_t i = 0; i < chars_.size(); ++i) {
        chars_[i].insert(other.chars_[i].begin(), other.chars_[i].end());
    }
}

// --- the embedded fonts ---------------------------------------------------

struct EmbeddedFonts::Impl {
    // What AddFonts and PaintPage need of one face. Build fills it once; afterwards it is only
    // read, so several renderers can share the same fonts.
    struct Font {
        bool used = false;
        std::string base_name;                  // "ABCDEF+DejaVuSans"
        std::map<char32_t, std::uint16_t> gid;  // code point -> glyph of the subset
        std::uint16_t fallback = 0;             // '?'
        std::string widths;                     // the /W array's inside
        std::shared_ptr<Buffer> font_file;      // compressed subset
        std::size_t font_file_length = 0;       // uncompressed, /Length1
        std::shared_ptr<Buffer> to_unicode;     // compressed CMap
        std::string bbox;
        int ascent = 0, descent = 0, cap_height = 0;
    };
    std::array<Font, kFaceCount> fonts;
};

EmbeddedFonts::~EmbeddedFonts() = default;

std::shared_ptr<const EmbeddedFonts> EmbeddedFonts::Build(const CharacterSet& chars) {
    auto out = std::shared_ptr<EmbeddedFonts>(new EmbeddedFonts);
    out->impl_ = std::make_unique<Impl>();
    for (int i = 0; i < kFaceCount; ++i) {
        const auto face_id = static_cast<Face>(i);
        std::set<char32_t> wanted = chars.of(face_id);
        // A face without characters keeps used == false: it is neither loaded nor embedded.
        if (wanted.empty()) continue;
        // '?' must be in the subset because PaintPage falls back to it for characters that are
        // not.
        wanted.insert('?');
        wanted.insert(' ');
        const FullFace& full = LoadFace(face_id);
        Impl::Font& font = out->impl_->fonts[static_cast<std::size_t>(i)];
        font.used = true;

        hb_subset_input_t* input = hb_subset_input_create_or_fail();
        hb_set_t* unicodes = hb_subset_input_unicode_set(input);
        for (char32_t c : wanted) hb_set_add(unicodes, c);
        hb_subset_input_set_flags(input,
                                  HB_SUBSET_FLAGS_NO_HINTING | HB_SUBSET_FLAGS_DESUBROUTINIZE);
        hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        // PaintPage writes glyph codes directly, without shaping or kerning, so the layout tables
        // would only add to the size of the file.
        for (const char* tag : {"GSUB", "GPOS", "GDEF", "kern", "FFTM", "name", "post", "gasp"}) {
            hb_set_add(drop, hb_tag_from_string(tag, 4));
        }
        hb_face_t* sub = hb_subset_or_fail(full.face, input);
        hb_subset_input_destroy(input);
        if (sub == nullptr)
            throw FileError("Nu pot pregati fontul " + FontFile(face_id), FontFile(face_id));
        hb_blob_t* blob = hb_face_reference_blob(sub);
        unsigned length = 0;
        const char* data = hb_blob_get_data(blob, &length);
        // The bytes are copied because data belongs to the blob, which is released on the next
        // line.
        const std::string bytes(data, length);
        hb_blob_destroy(blob);
        font.font_file_length = bytes.size();
        font.font_file = BufferOf(Compress(bytes));

        // The subset numbers its glyphs anew, so codes, widths and extents below are read from it
        // and not from the full face.
        hb_font_t* sub_font = hb_font_create(sub);
        const unsigned upem = hb_face_get_upem(sub);
        hb_font_set_scale(sub_font, static_cast<int>(upem), static_cast<int>(upem));
        std::map<std::uint16_t, char32_t> unicode_of;
        for (char32_t c : wanted) {
            hb_codepoint_t g = 0;
            if (hb_font_get_nominal_glyph(sub_font, c, &g)) {
                font.gid[c] = static_cast<std::uint16_t>(g);
                // Two characters may share a glyph, but the reverse map holds one per glyph.
                // emplace keeps the first, and since wanted is sorted that is the lowest code
                // point; it is what copying text from the PDF yields.
                unicode_of.emplace(static_cast<std::uint16_t>(g), c);
            }
        }
        font.fallback = font.gid.count('?') ? font.gid['?'] : 0;
        const unsigned glyphs = hb_face_get_glyph_count(sub);
        // One width per glyph from glyph 0 on, in thousandths of the text size as PDF expects: an
        // advance of 1233 at 2048 units per em becomes 602.05. AddFonts adds the outer brackets.
        std::string w = "0 [";
        for (unsigned g = 0; g < glyphs; ++g) {
            const double adv = hb_font_get_glyph_h_advance(sub_font, g) * 1000.0 / upem;
            w += Number(adv) + (g + 1 < glyphs ? " " : "");
        }
        font.widths = w + "]";
        hb_font_extents_t ext{};
        hb_font_get_h_extents(sub_font, &ext);
        font.ascent = static_cast<int>(std::lround(ext.ascender * 1000.0 / upem));
        font.descent = static_cast<int>(std::lround(ext.descender * 1000.0 / upem));
        font.cap_height = font.ascent;
        hb_blob_t* head = hb_face_reference_table(sub, HB_TAG('h', 'e', 'a', 'd'));
        unsigned head_length = 0;
        const char* h = hb_blob_get_data(head, &head_length);
        // The four corners of the font box are signed 16-bit values at offsets 36 to 42 of the
        // head table, so 44 bytes must be present before they are read.
        if (head_length >= 44) {
            auto scaled = [&](int offset) {
                return Number(BigEndian16(h + offset) * 1000.0 / upem);
            };
            font.bbox =
                "[" + scaled(36) + " " + scaled(38) + " " + scaled(40) + " " + scaled(42) + "]";
        } else {
            font.bbox = "[0 -250 1000 1000]";
        }
        hb_blob_destroy(head);
        hb_font_destroy(sub_font);
        hb_face_destroy(sub);

        std::string cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        std::vector<std::pair<std::uint16_t, char32_t>> pairs(unicode_of.begin(), unicode_of.end());
        // A bfchar block may hold at most 100 entries, so 250 glyphs are written as blocks of 100,
        // 100 and 50.
        for (std::size_t k = 0; k < pairs.size(); k += 100) {
            const std::size_t n = std::min<std::size_t>(100, pairs.size() - k);
            cmap += std::to_string(n) + " beginbfchar\n";
            for (std::size_t j = k; j < k + n; ++j) {
                cmap += "<" + Hex4(pairs[j].first) + "> <" + Utf16Hex(pairs[j].second) + ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        font.to_unicode = BufferOf(Compress(cmap));

        // The subset tag: six letters from the characters, the same for the same set.
        std::uint32_t hash = 2166136261u;
        // The set is sorted, so the order in which texts were added does not change the tag. The
        // unsigned product wraps around, which is intended for a hash.
        for (char32_t c : wanted) hash = (hash ^ static_cast<std::uint32_t>(c)) * 16777619u;
        std::string tag;
        for (int k = 0; k < 6; ++k) {
            tag += static_cast<char>('A' + hash % 26);
            hash /= 26;
        }
        font.base_name = tag + "+" + kFontNames[static_cast<std::size_t>(i)];
    }
    return out;
}

// --- rendering ------------------------------------------------------------

namespace {

QPDFObjectHandle Name(const char* n) {
    return QPDFObjectHandle::newName(n);
}
QPDFObjectHandle Int(long long v) {
    return QPDFObjectHandle::newInteger(v);
}

QPDFObjectHandle Dict(std::initializer_list<std::pair<const char*, QPDFObjectHandle>> items) {
    QPDFObjectHandle d = QPDFObjectHandle::newDictionary();
    for (const auto& [key, value] : items) d.replaceKey(key, value);
    return d;
}

// The fonts' objects in a document, and the resources dictionary naming them.
QPDFObjectHandle AddFonts(QPDF& pdf, const EmbeddedFonts::Impl& impl) {
    QPDFObjectHandle font_dict = QPDFObjectHandle::newDictionary();
    for (int i = 0; i < kFaceCount; ++i) {
        const EmbeddedFonts::Impl::Font& f = impl.fonts[static_cast<std::size_t>(i)];
        if (!f.used) continue;
        const QPDFObjectHandle base = QPDFObjectHandle::newName("/" + f.base_name);
        QPDFObjectHandle file = QPDFObjectHandle::newStream(&pdf, f.font_file);
        // The buffer is already compressed, so the dictionary has to name the filter. /Length1 is
        // the size of the font before compression.
        file.replaceDict(Dict({{"/Filter", Name("/FlateDecode")},
                               {"/Length1", Int(static_cast<long long>(f.font_file_length))}}));
        QPDFObjectHandle descriptor =
            pdf.makeIndirectObject(Dict({{"/Type", Name("/FontDescriptor")},
                                         {"/FontName", base},
                                         {"/Flags", Int(32)},
                                         {"/FontBBox", QPDFObjectHandle::parse(f.bbox)},
                                         {"/ItalicAngle", Int(0)},
                                         {"/Ascent", Int(f.ascent)},
                                         {"/Descent", Int(f.descent)},
                                         {"/CapHeight", Int(f.cap_height)},
                                         {"/StemV", Int(80)},
                                         {"/FontFile2", file}}));
        QPDFObjectHandle cid = pdf.makeIndirectObject(
            Dict({{"/Type", Name("/Font")},
                  {"/Subtype", Name("/CIDFontType2")},
                  {"/BaseFont", base},
                  {"/CIDSystemInfo", Dict({{"/Registry", QPDFObjectHandle::newString("Adobe")},
                                           {"/Ordering", QPDFObjectHandle::newString("Identity")},
                                           {"/Supplement", Int(0)}})},
                  {"/CIDToGIDMap", Name("/Identity")},
                  {"/DW", Int(600)},
                  {"/W", QPDFObjectHandle::parse("[" + f.widths + "]")},
                  {"/FontDescriptor", descriptor}}));
        QPDFObjectHandle to_unicode = QPDFObjectHandle::newStream(&pdf, f.to_unicode);
        to_unicode.replaceDict(Dict({{"/Filter", Name("/FlateDecode")}}));
        QPDFObjectHandle type0 =
            pdf.makeIndirectObject(Dict({{"/Type", Name("/Font")},
                                         {"/Subtype", Name("/Type0")},
                                         {"/BaseFont", base},
                                         {"/Encoding", Name("/Identity-H")},
                                         {"/DescendantFonts", QPDFObjectHandle::newArray({cid})},
                                         {"/ToUnicode", to_unicode}}));
        // The key is the face index, giving /F0, /F1 and so on; PaintPage builds the same names
        // from the face of a run.
        font_dict.replaceKey("/F" + std::to_string(i), type0);
    }
    return Dict({{"/Font", font_dict}});
}

// "a b c op": the operands, each followed by a blank, then the operator.
void AppendOperands(std::string& ops, std::initializer_list<double> operands, const char* op) {
    for (double v : operands) {
        AppendNumber(ops, v);
        ops += ' ';
    }
    ops += op;
}

void AppendGray(std::string& ops, double gray, const char* op) {
    AppendNumber(ops, gray);
    ops += op;
}

// Shapes come first and texts after them, so text lies on top of boxes whatever the order of the
// calls on the page. Each shape sets its own gray and, where it has a line, its width, so nothing
// depends on what an earlier shape or page left behind.
void PaintPage(std::string& ops, const Page& page, const EmbeddedFonts::Impl& impl) {
    for (const Page::Shape& s : page.shapes()) {
        switch (s.kind) {
            case Page::Shape::kBox:
                AppendGray(ops, s.gray, " g ");
                // For a box and a frame c and d are width and height; for a rule they are the end
                // point.
                AppendOperands(ops, {s.a, s.b, s.c, s.d}, "re f\n");
                break;
            case Page::Shape::kRule:
                AppendGray(ops, s.gray, " G ");
                AppendOperands(ops, {s.width}, "w ");
                AppendOperands(ops, {s.a, s.b}, "m ");
                AppendOperands(ops, {s.c, s.d}, "l S\n");
                break;
            case Page::Shape::kFrame:
                ops += "0 G ";
                AppendOperands(ops, {s.width}, "w ");
                AppendOperands(ops, {s.a, s.b, s.c, s.d}, "re S\n");
                break;
        }
    }
    if (page.texts().empty()) return;
    ops += "BT\n";
    // Font, size and gray are written only when they change. The values -1 force them out for the
    // first run, which matters for gray: boxes set the same fill colour that text uses.
    int face = -1;
    double size = -1, gray = -1;
    for (const Page::TextRun& t : page.texts()) {
        const auto i = static_cast<std::size_t>(t.face);
        const EmbeddedFonts::Impl::Font& f = impl.fonts[i];
        // The resources hold no font for this face, so naming it would refer to nothing; the run
        // is left out.
        if (!f.used) continue;
        if (static_cast<int>(i) != face || t.size != size) {
            face = static_cast<int>(i);
            size = t.size;
            ops += "/F";
            ops += static_cast<char>('0' + face);
            ops += ' ';
            AppendNumber(ops, size);
            ops += " Tf\n";
        }
        if (t.gray != gray) {
            gray = t.gray;
            AppendGray(ops, gray, " g\n");
        }
        // Tm replaces the text matrix instead of adding to it, so every run is placed from the
        // page origin, independent of the run before.
        ops += "1 0 0 1 ";
        AppendNumber(ops, t.x);
        ops += ' ';
        AppendNumber(ops, t.y);
        ops += " Tm <";
        for (char32_t c : DecodeUtf8(t.utf8)) {
            const auto found = f.gid.find(c);
            AppendHex4(ops, found == f.gid.end() ? f.fallback : found->second);
        }
        ops += "> Tj\n";
    }
    ops += "ET\n";
}

// Deflate with one stream kept for the thread: a content stream is small, and
// setting zlib up again for each would cost more than compressing it.
class Deflater {
  public:
    Deflater() { deflateInit(&z_, Z_BEST_SPEED); }
    ~Deflater() { deflateEnd(&z_); }
    // The internal state of zlib points back at its z_stream, so a copied or moved object would
    // not be usable.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    std::string operator()(const std::string& in) {
        deflateReset(&z_);
        // deflateBound gives room for the worst case, so a single call with Z_FINISH completes the
        // stream; the unused tail is cut off below.
        std::string out(deflateBound(&z_, in.size()), '\0');
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z_.avail_in = static_cast<uInt>(in.size());
        z_.next_out = reinterpret_cast<Bytef*>(out.data());
        z_.avail_out = static_cast<uInt>(out.size());
        // The input is only read; the cast above is there because next_in is not a pointer to
        // const.
        deflate(&z_, Z_FINISH);
        out.resize(out.size() - z_.avail_out);
        return out;
    }

  private:
    z_stream z_{};
};

}  // namespace

// Lives as long as the Renderer. The PDF holds the fonts once and is written again for each
// document, which saves building them anew every time.
struct Renderer::State {
    std::shared_ptr<const EmbeddedFonts> fonts;
    QPDF pdf;
    QPDFObjectHandle resources;
    QPDFObjectHandle info;
    std::vector<QPDFObjectHandle> pages;  // of the last document, reused
    Deflater deflate;
};

Renderer::Renderer(std::shared_ptr<const EmbeddedFonts> fonts) : state_(std::make_unique<State>()) {
    state_->fonts = std::move(fonts);
    // The empty PDF must exist before fonts and other objects can be added to it.
    state_->pdf.emptyPDF();
    state_->resources = AddFonts(state_->pdf, state_->fonts->impl());
    state_->info = state_->pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    state_->info.replaceKey("/Producer", QPDFObjectHandle::newString("salarii"));
    state_->pdf.getTrailer().replaceKey("/Info", state_->info);
}

Renderer::~Renderer() = default;

// Each page becomes a sheet of its own size, placed at 0, 0 with scale 1. The sheets only point to
// the pages, so doc must stay unchanged until the call returns.
std::string Renderer::Render(const Document& doc, const RenderOptions& options) {
    std::vector<Sheet> sheets;
    sheets.reserve(doc.pages().size());
    for (const auto& page : doc.pages()) {
        sheets.push_back({page->width(), page->height(), {{page.get(), 0, 0, 1}}});
    }
    return RenderSheets(sheets, doc.title, options);
}

std::string Renderer::RenderSheets(const std::vector<Sheet>& sheets, std::string_view title,
                                   const RenderOptions& options) {
    State& s = *state_;
    // The page objects of the last call are matched to the new number of sheets: after three
    // sheets, a call with two removes the last page and a call with five adds two.
    while (s.pages.size() > sheets.size()) {
        s.pdf.removePage(s.pages.back());
        s.pages.pop_back();
    }
    while (s.pages.size() < sheets.size()) {
        QPDFObjectHandle page =
            s.pdf.makeIndirectObject(Dict({{"/Type", Name("/Page")}, {"/Resources", s.resources}}));
        // An empty stream is put in place so that the loop below can replace its data, for new and
        // reused pages alike.
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&s.pdf, std::string()));
        s.pdf.addPage(page, false);
        s.pages.push_back(page);
    }
    std::string ops;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        const Sheet& sheet = sheets[k];
        ops.clear();
        for (const Placement& p : sheet.placed) {
            // A page placed without shift or scale needs no matrix. Otherwise q and Q enclose it,
            // so that its matrix does not carry over to the next page on the sheet.
            const bool moved = p.scale != 1 || p.x != 0 || p.y != 0;
            if (moved) {
                ops += "q ";
                // A point maps to scale * point + offset: with scale 0.5 and x = 300, a point at
                // 100 lands at 350.
                AppendOperands(ops, {p.scale, 0, 0, p.scale, p.x, p.y}, "cm\n");
            }
            PaintPage(ops, *p.page, s.fonts->impl());
            if (moved) ops += "Q\n";
        }
        QPDFObjectHandle& page = s.pages[k];
        // The size is set on every call, since a reused page may have belonged to a sheet of
        // another size.
        page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                         Int(0), Int(0), QPDFObjectHandle::newReal(sheet.width, 2),
                                         QPDFObjectHandle::newReal(sheet.height, 2)}));
        page.getKey("/Contents")
            .replaceStreamData(s.deflate(ops), Name("/FlateDecode"), QPDFObjectHandle::newNull());
    }
    // Set even when the title is empty, because the dictionary still holds the title of the
    // previous document.
    s.info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(std::string(title)));

    QPDFWriter writer(s.pdf);
    writer.setOutputMemory();
    // Every stream is compressed already: written as it is.
    writer.setCompressStreams(false);
    writer.setDecodeLevel(qpdf_dl_none);
    if (options.protection) {
        std::string owner = options.protection->owner_password;
        // Without a given owner password a random one of 24 characters is drawn. It is not
        // returned, so the permissions below cannot be lifted with it later.
        if (owner.empty()) {
            static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
            std::random_device random;
            for (int k = 0; k < 24; ++k) owner += kLetters[random() % 36];
        }
        // The flags allow reading aids, copying and full printing, and refuse assembling,
        // annotating, form filling and other changes. The last one encrypts the metadata too.
        writer.setR6EncryptionParameters(options.protection->user_password.c_str(), owner.c_str(),
                                         true, true, false, false, false, false, qpdf_r3p_full,
                                         true);
    } else {
        // The same document gives the same bytes.
        writer.setDeterministicID(true);
    }
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    // The bytes are copied out by length, since PDF data may contain NUL bytes.
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

}  // namespace common::pdf
