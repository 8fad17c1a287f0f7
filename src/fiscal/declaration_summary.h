#pragma once
// How many persons a written declaration holds, for the message that tells
// the clerk what was written.

#include <cstddef>
#include <string_view>

namespace fiscal {

struct DeclarationSummary {
    std::size_t persons = 0;           // "asigurat" elements
    std::size_t persons_on_leave = 0;  // of them, with a medical certificate (asiguratD)
    bool read = false;                 // false: the bytes are no declaration
};

DeclarationSummary SummarizeDeclaration(std::string_view bytes);

}  // namespace fiscal
