#pragma once
// A small writer of XML element lines: every attribute value escaped, control
// characters dropped, texts taken in the stored code page and written UTF-8.

#include <string>
#include <string_view>

namespace common {

// The prolog that names the encoding.
inline constexpr std::string_view kXmlProlog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// `utf8` escaped for an attribute value (& < > " ') with the characters below
// a blank dropped.
std::string XmlEscape(std::string_view utf8);

// One element line built attribute by attribute.
class XmlElement {
  public:
    explicit XmlElement(std::string_view name);
    // A text in the stored code page.
    XmlElement& Attr(std::string_view name, std::string_view stored);
    XmlElement& Attr(std::string_view name, long long value);
    // "<name a="v" ...>" and "<name a="v" .../>".
    std::string Open() const;
    std::string Empty() const;

  private:
    std::string text_;
};

}  // namespace common
