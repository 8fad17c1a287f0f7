/*
 * Builds single XML element lines in memory: the constructor starts the text, Attr appends to it
 * and returns the element for chaining, and Open or Empty puts the ending on a copy, so the
 * element itself can still grow.
 */
#include "common/xml_writer.h"

#include "common/encoding.h"

namespace common {

std::string XmlEscape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // The cast keeps UTF-8 bytes from 0x80 up, which would be negative, and so
                // dropped, where char is signed.
                if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
        }
    }
    return out;
}

XmlElement::XmlElement(std::string_view name) : text_("<" + std::string(name)) {}

XmlElement& XmlElement::Attr(std::string_view name, std::string_view stored) {
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    // Converted before escaping, since XmlEscape expects UTF-8.
    text_ += XmlEscape(StoredToUtf8(stored));
    text_ += '"';
    return *this;
}

XmlElement& XmlElement::Attr(std::string_view name, long long value) {
    return Attr(name, std::to_string(value));
}

std::string XmlElement::Open() const {
    return text_ + ">";
}
std::string XmlElement::Empty() const {
    return text_ + "/>";
}

}  // namespace common
