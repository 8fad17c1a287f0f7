#pragma once
// Checking a declaration file without the authority's tool: well-formed, the
// elements in their order, the identities between its figures, figures that
// can be (no negative days, cases or amounts of the medical leaves, no more
// days than the month has, each daily average that of its base and days) and
// the check digit of every personal code.

#include <string>
#include <string_view>
#include <vector>

namespace fiscal {

// Each failure names its element ("angajatorA[3]: A_plata 10 <> A_datorat - A_deductibil 12").
// Empty: the file passed.
std::vector<std::string> CheckDeclaration(std::string_view bytes);

}  // namespace fiscal
