/*
 * Parses the bytes as XML and counts the person elements directly under the root; input that does
 * not parse or has no root returns zero counts with read still false.
 */
#include "fiscal/declaration_summary.h"

#include <pugixml.hpp>

namespace fiscal {

DeclarationSummary SummarizeDeclaration(std::string_view bytes) {
    DeclarationSummary s;
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size())) return s;
    const pugi::xml_node root = doc.document_element();
    if (!root) return s;
    s.read = true;
    for (const pugi::xml_node person : root.children("asigurat")) {
        ++s.persons;
        if (person.child("asiguratD")) ++s.persons_on_leave;
    }
    return s;
}

}  // namespace fiscal
