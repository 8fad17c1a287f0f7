#pragma once
// PDF documents of text, rules and shaded boxes, written with qpdf, for the
// pay slips of a whole month at once. The fonts are the Debian DejaVu faces,
// embedded as subsets: one subset per face and per batch of documents, built
// once (harfbuzz) and shared by every file of the batch, so a file costs its
// page contents and little else. Text goes in as UTF-8 (Romanian letters
// included) and comes out of the file again by text extraction (ToUnicode).
//
//     common::pdf::Document doc;
//     common::pdf::Page& page = doc.AddPage(common::pdf::kA4Width, common::pdf::kA4Height);
//     page.Text(Face::kBold, 12, 40, 800, "FLUTURAS");
//     common::pdf::CharacterSet chars;  chars.Add(doc);          // every document of the batch
//     const auto fonts = common::pdf::EmbeddedFonts::Build(chars);  // once
//     std::string bytes = common::pdf::Render(doc, *fonts);     // many times, any thread

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace common::pdf {

inline constexpr double kA4Width = 595.276;  // points
inline constexpr double kA4Height = 841.89;

enum class Face { kRegular = 0, kBold = 1, kMono = 2 };
inline constexpr int kFaceCount = 3;
enum class Align { kLeft, kRight, kCenter };

// Advance width of `utf8` in points at `size` (the full face's metrics, the
// same as the subset's). Needs the fonts (FileError when they are missing).
double TextWidth(Face face, double size, std::string_view utf8);
// The font files in use, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"...
std::string FontFile(Face face);

class Page {
  public:
    Page(double width, double height) : width_(width), height_(height) {}
    double width() const { return width_; }
    double height() const { return height_; }

    // Text with its baseline at y (points from the bottom of the page); x is
    // where it starts, ends or is centred by `align`.
    void Text(Face face, double size, double x, double y, std::string_view utf8,
              Align align = Align::kLeft, double gray = 0);
    void Rule(double x1, double y1, double x2, double y2, double width = 0.5, double gray = 0);
    void Box(double x, double y, double w, double h, double gray);           // filled
    void Frame(double x, double y, double w, double h, double width = 0.5);  // stroked

    struct TextRun {
        Face face;
        double size, x, y, gray;
        std::string utf8;
    };
    struct Shape {
        enum Kind { kRule, kBox, kFrame } kind;
        double a, b, c, d, width, gray;
    };
    const std::vector<TextRun>& texts() const { return texts_; }
    const std::vector<Shape>& shapes() const { return shapes_; }

  private:
    double width_, height_;
    std::vector<TextRun> texts_;
    std::vector<Shape> shapes_;
};

// A page of a document: a page of its own, or two pages placed side by side
// on a bigger sheet (two A5 slips on an A4 sheet): each placed page scaled by
// `scale` with its lower left corner at (x, y).
struct Placement {
    const Page* page;
    double x = 0, y = 0, scale = 1;
};
struct Sheet {
    double width = kA4Width, height = kA4Height;
    std::vector<Placement> placed;
};

class Document {
  public:
    Page& AddPage(double width, double height);
    const std::vector<std::unique_ptr<Page>>& pages() const { return pages_; }
    std::string title;

  private:
    std::vector<std::unique_ptr<Page>> pages_;
};

// The characters a batch of documents uses, by face.
class CharacterSet {
  public:
    void Add(const Document& doc);
    void Add(const Page& page);
    void Add(Face face, std::string_view utf8);
    void Merge(const CharacterSet& other);
    const std::set<char32_t>& of(Face face) const { return chars_[static_cast<int>(face)]; }

  private:
    std::array<std::set<char32_t>, kFaceCount> chars_;
};

// The fonts of one batch: each face that the batch uses, subset to its
// characters, compressed, with its widths and ToUnicode map; immutable, so
// every thread renders with the same object.
class EmbeddedFonts {
  public:
    // FileError when a font file is missing or cannot be subset.
    static std::shared_ptr<const EmbeddedFonts> Build(const CharacterSet& chars);
    struct Impl;
    const Impl& impl() const { return *impl_; }
    ~EmbeddedFonts();

  private:
    std::unique_ptr<Impl> impl_;
};

struct Protection {
    std::string user_password;   // asked when the file is opened
    std::string owner_password;  // changes the permissions; random when empty
};

struct RenderOptions {
    std::optional<Protection> protection;  // AES-256; none: an open file
};

// Writes documents with the fonts of one batch. It keeps the fonts' objects
// and the pages of the last document for the next one, so a batch renders
// with one Renderer per thread; a Renderer is not shared between threads.
class Renderer {
  public:
    explicit Renderer(std::shared_ptr<const EmbeddedFonts> fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The document as PDF bytes; every page its own sheet. A character the
    // batch did not announce in its CharacterSet is drawn as '?'.
    std::string Render(const Document& doc, const RenderOptions& options = {});
    // Sheets that carry placed pages (several pages on one sheet).
    std::string RenderSheets(const std::vector<Sheet>& sheets, std::string_view title,
                             const RenderOptions& options = {});

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Decodes UTF-8 into code points; a broken sequence gives U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace common::pdf
