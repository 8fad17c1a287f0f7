/*
 * Reads a declaration's XML from memory and collects readable failure messages instead of stopping
 * at the first wrong figure. One Checker is passed by reference through the whole pass and owns
 * the message list, so the messages come out in the order the checks run. The month's length is
 * worked out first because the certificate and indemnity checks take it as their limit. The root's
 * children follow, then the employer's sections, whose figures gather in EmployerSums for the
 * final completeness and total checks. A parse error, a foreign root or an absent employer ends
 * the pass early, with what was found so far.
 */
#include "fiscal/declaration_check.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>

#include "fiscal/monthly_declaration.h"
#include "personnel/personal_code.h"

namespace fiscal {

namespace {

// Accepts one optional minus sign followed by 1 to 15 digits. A lone "-", a plus sign, a blank or
// a decimal point is refused. The size is tested after the sign is removed, and 15 digits fit in a
// long long, so the atoll in Number cannot overflow.
bool IsInteger(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos &&
           text.size() <= 15;
}

// The index is whatever the caller counts: persons, certificates and co-insured are counted among
// their own kind, the employer's sections among all the child elements of angajator. There
// angajatorC1[5] is the fifth element, not the fifth C1.
std::string Where(const pugi::xml_node& n, int index) {
    return std::string(n.name()) + "[" + std::to_string(index) + "]";
}

class Checker {
  public:
    // Grows in the order the checks run; CheckDeclaration returns it as its result, so an empty
    // list means the file passed.
    std::vector<std::string> failures;

    void Fail(const std::string& where, const std::string& what) {
        failures.push_back(where + ": " + what);
    }
    // `slack`: days, a total rounded once against its two parts rounded apart,
    // differ by up to one.
    void Same(const std::string& where, const std::string& what, long long a, long long b,
              long long slack = 0) {
        // Both bounds are included: with slack 1, 10 against 11 passes and 10 against 12 fails.
        // With the default slack of 0 the two figures must be equal.
        if (a < b - slack || a > b + slack) {
            Fail(where, what + " (" + std::to_string(a) + " <> " + std::to_string(b) + ")");
        }
    }
    // A figure the identities use: present and a whole number, else a failure (and 0).
    long long Number(const std::string& where, const pugi::xml_node& n, const char* attribute) {
        // pugixml gives an empty attribute for an absent one, which tests false. The two cases are
        // kept apart so that the message tells a missing figure from an unreadable one. The 0
        // returned afterwards still enters the caller's identity, so one bad figure can give a
        // second failure there.
        const pugi::xml_attribute a = n.attribute(attribute);
        if (!a) {
            Fail(where, std::string("lipseste ") + attribute);
            return 0;
        }
        if (!IsInteger(a.value())) {
            Fail(where, std::string(attribute) + " \"" + a.value() + "\" nu este un numar intreg");
            return 0;
        }
        return std::atoll(a.value());
    }
    // A figure that cannot be negative (days, cases, amounts).
    long long NotNegative(const std::string& where, const pugi::xml_node& n,
                          const char* attribute) {
        // A negative figure is reported but returned unchanged, so callers that go on to compute
        // with it must allow for values below zero. An unreadable one comes back as 0 and is
        // reported once, by Number.
        const long long v = Number(where, n, attribute);
        if (v < 0) Fail(where, std::string(attribute) + " " + std::to_string(v) + " negativ");
        return v;
    }
    // An absent attribute reads as an empty string and is handed to the validity test like any
    // other code.
    void PersonalCode(const std::string& where, const char* attribute, const pugi::xml_node& n) {
        const std::string code = n.attribute(attribute).value();
        if (!personnel::PersonalCodeValid(code)) {
            Fail(where, std::string(attribute) + " \"" + code + "\" nu este un CNP valid");
        }
    }
};

// The days of the declared month (luna_r, an_r), or 31 when they do not read.
int MonthDays(Checker& c, const pugi::xml_node& root) {
    // An unreadable month comes back as 0 and so also fails the range test below, which keeps the
    // index into kLengths between 0 and 11. The fallback of 31 is the longest month, so the later
    // day limits do not add failures caused by the bad month alone.
    const long long month = c.Number("declaratieUnica", root, "luna_r");
    const long long year = c.Number("declaratieUnica", root, "an_r");
    if (month < 1 || month > 12) {
        c.Fail("declaratieUnica", "luna_r " + std::to_string(month) + " nu este o luna");
        return 31;
    }
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // For February 2012, 2012 % 4 is 0 and the result is 29; for February 2011 it is kLengths[1],
    // 28.
    return month == 2 && year % 4 == 0 ? 29 : kLengths[month - 1];
}

// A certificate's figures: days and amounts not negative, no more days than
// the month has, the daily average D_19 that of its base D_17 over its days D_18.
void CheckCertificate(Checker& c, const std::string& at, const pugi::xml_node& d, int month_days) {
    const long long d14 = c.NotNegative(at, d, "D_14"), d15 = c.NotNegative(at, d, "D_15");
    const long long d16 = c.NotNegative(at, d, "D_16");
    // One day of difference is allowed: parts of 5 and 9 accept a total of 13, 14 or 15.
    c.Same(at, "D_16 = D_14 + D_15", d16, d14 + d15, 1);
    if (d16 > month_days) {
        c.Fail(at, "D_16 " + std::to_string(d16) + " zile, luna are " + std::to_string(month_days));
    }
    const long long d17 = c.NotNegative(at, d, "D_17"), d18 = c.NotNegative(at, d, "D_18");
    c.NotNegative(at, d, "D_20");
    c.NotNegative(at, d, "D_21");
    const std::string average = d.attribute("D_19").value();
    // The whole text must be a number: strtod leaves `end` at the first character it did not use,
    // so "12.5x" is refused. The isfinite test is needed because strtod also reads "nan" and
    // "inf", and a NaN would pass the comparison below unnoticed.
    char* end = nullptr;
    const double d19 = std::strtod(average.c_str(), &end);
    if (average.empty() || end != average.c_str() + average.size() || !std::isfinite(d19) ||
        d19 < 0) {
        c.Fail(at, "D_19 \"" + average + "\" nu este o medie zilnica");
        // Without a readable average there is nothing to compare with D_17 / D_18.
        return;
    }
    // With no base days the expected average is 0, which also avoids the division by zero. For a
    // base of 1000 over 3 days it is 333.33333..., and a printed 333.3333 is about 0.00003 away,
    // inside the half unit of the fourth decimal allowed below. The extra 1e-9 absorbs binary
    // rounding at the edge.
    const double expected = d18 > 0 ? static_cast<double>(d17) / static_cast<double>(d18) : 0;
    // Printed with four decimals.
    if (std::fabs(d19 - expected) > 0.00005 + 1e-9) {
        c.Fail(at, "D_19 " + average + " nu este D_17 / D_18 (" + std::to_string(d17) + " / " +
                       std::to_string(d18) + ")");
    }
}

// The employer's indemnity table: cases, days and amounts not negative, and
// no row with more days than its cases can have in the month.
void CheckIndemnities(Checker& c, const std::string& where, const pugi::xml_node& n,
                      int month_days) {
    // Goes through the attributes that are there, so a C2_ figure that is absent is not reported
    // by this loop.
    for (pugi::xml_attribute a : n.attributes()) {
        const std::string name = a.name();
        if (name.rfind("C2_", 0) == 0) c.NotNegative(where, n, name.c_str());
    }
    // The column digit follows the row digit: row 2 compares the cases in C2_21 with the days in
    // C2_22. A row lacking either attribute is skipped.
    for (int row = 1; row <= 5; ++row) {
        const std::string cases = "C2_" + std::to_string(row) + "1";
        const std::string days = "C2_" + std::to_string(row) + "2";
        if (!n.attribute(cases.c_str()) || !n.attribute(days.c_str())) continue;
        const long long k = c.Number(where, n, cases.c_str());
        const long long total = c.Number(where, n, days.c_str());
        // Two cases in a 30-day month can have up to 60 days; zero cases allow zero days. A
        // negative case count was already reported by the loop above and would make the limit
        // meaningless, so it is left out.
        if (k >= 0 && total > k * month_days) {
            c.Fail(where, days + " " + std::to_string(total) + " zile pentru " + std::to_string(k) +
                              " cazuri intr-o luna de " + std::to_string(month_days) + " zile");
        }
    }
}

// Where the parser stopped: the line and the element whose tag stands before
// that point ("document (angajatorC2, linia 12)").
std::string ParseErrorPlace(std::string_view bytes, std::ptrdiff_t offset) {
    // The offset is brought into 0..size before it is used, so the iterator and search below stay
    // inside the buffer. Lines are counted from 1 by the line feeds before that point.
    const std::size_t at =
        std::min(bytes.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
    const auto line =
        1 + std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    std::string name;
    // The search starts on the character before the stop. At offset 0 there is none, and at - 1
    // would wrap round to the largest size_t, hence the separate case.
    const std::size_t open = at == 0 ? std::string_view::npos : bytes.rfind('<', at - 1);
    if (open != std::string_view::npos) {
        std::size_t i = open + 1;
        // Skipping the slash makes a closing tag give the same name as its opening tag. If no name
        // can be read, the message carries the line alone.
        if (i < bytes.size() && bytes[i] == '/') ++i;
        while (i < bytes.size() && bytes[i] != ' ' && bytes[i] != '>' && bytes[i] != '/' &&
               bytes[i] != '\r' && bytes[i] != '\n') {
            name += bytes[i++];
        }
    }
    return "document (" + (name.empty() ? std::string() : name + ", ") + "linia " +
           std::to_string(line) + ")";
}

// The children of an insured person in their order: co-insured, one section
// (A, B1 B2 [B3] B4, or C), then the certificates.
void CheckPersonElements(Checker& c, const std::string& where, const pugi::xml_node& person) {
    // Text and comment nodes are dropped so that they do not disturb the comparison of the order.
    std::vector<std::string> names;
    for (pugi::xml_node n : person.children()) {
        if (n.type() == pugi::node_element) names.emplace_back(n.name());
    }
    // The co-insured are trimmed from the front and the certificates from the back; what is left
    // in the middle has to be exactly one allowed section. For coAsigurati, asiguratA, asiguratD
    // the middle is asiguratA and passes. A certificate standing before the section stays in the
    // middle and fails, as does a person with no section at all.
    std::size_t first = 0, last = names.size();
    while (first < last && names[first] == "coAsigurati") ++first;
    while (last > first && names[last - 1] == "asiguratD") --last;
    const std::vector<std::string> section(names.begin() + static_cast<std::ptrdiff_t>(first),
                                           names.begin() + static_cast<std::ptrdiff_t>(last));
    using Names = std::vector<std::string>;
    for (const Names& allowed :
         {Names{"asiguratA"}, Names{"asiguratC"}, Names{"asiguratB1", "asiguratB2", "asiguratB4"},
          Names{"asiguratB1", "asiguratB2", "asiguratB3", "asiguratB4"}}) {
        if (section == allowed) return;
    }
    // The message lists the full sequence, trimmed elements included, so the misplaced one can be
    // seen in its context.
    std::string seen;
    for (const std::string& n : names) seen += (seen.empty() ? "" : " ") + n;
    c.Fail(where,
           "ordinea elementelor din asigurat: coAsigurati, sectiunea (asiguratA, "
           "asiguratB1..B4 sau asiguratC), asiguratD; gasit: " +
               (seen.empty() ? std::string("nimic") : seen));
}

// `id` is the person's position among the asigurat elements, counted from 1, and idAsig must equal
// it; a gap or a repeated number therefore fails from that person on.
void CheckInsured(Checker& c, pugi::xml_node n, int id, int month_days) {
    const std::string where = Where(n, id);
    c.Same(where, "idAsig trebuie sa fie " + std::to_string(id), c.Number(where, n, "idAsig"), id);
    c.PersonalCode(where, "cnpAsig", n);
    CheckPersonElements(c, where, n);
    int coinsured = 0;
    // Looks the co-insured up by name wherever they stand, so their codes are checked even when
    // the order of the elements has already failed.
    for (pugi::xml_node co : n.children("coAsigurati")) {
        ++coinsured;
        c.PersonalCode(where + "/" + Where(co, coinsured), "cnp", co);
    }
    if (coinsured > 3) c.Fail(where, "mai mult de 3 coAsigurati");
    int k = 0;
    for (pugi::xml_node d : n.children("asiguratD")) {
        ++k;
        const std::string at = where + "/" + Where(d, k);
        CheckCertificate(c, at, d, month_days);
    }
}

// The root's children: one employer first, then the insured persons; the
// employer element, empty when there is none.
pugi::xml_node CheckRootChildren(Checker& c, pugi::xml_node root, int month_days) {
    // Starts as an empty node, which tests false; the caller relies on that to tell that no
    // employer was found. With several employers each one after the first is reported and the last
    // is returned.
    pugi::xml_node employer;
    bool persons_begun = false;
    int id = 0;
    for (pugi::xml_node n : root.children()) {
        if (n.type() != pugi::node_element) continue;
        const std::string name = n.name();
        if (name == "angajator") {
            if (employer || persons_begun) c.Fail("angajator", "trebuie sa fie unic si primul");
            employer = n;
        } else if (name == "asigurat") {
            persons_begun = true;
            CheckInsured(c, n, ++id, month_days);
        } else {
            c.Fail(name, "element neasteptat in declaratieUnica");
        }
    }
    return employer;
}

// The employer's sections in their order.
constexpr std::array<const char*, 12> kEmployerOrder = {
    "angajatorA",  "angajatorB",  "angajatorC1", "angajatorC2", "angajatorC3", "angajatorC4",
    "angajatorC6", "angajatorC7", "angajatorD",  "angajatorE1", "angajatorE2", "angajatorE3"};

// The position in kEmployerOrder, from 0 for angajatorA to 11 for angajatorE3, or -1 for a name
// not in the table.
int EmployerRank(const std::string& name) {
    const auto found = std::find_if(kEmployerOrder.begin(), kEmployerOrder.end(),
                                    [&](const char* o) { return name == o; });
    return found == kEmployerOrder.end() ? -1 : static_cast<int>(found - kEmployerOrder.begin());
}

// The obligation lines in the file's order.
const std::vector<std::string>& Obligations() {
    static const std::vector<std::string> kObligations = {"602", "412", "411", "416", "432", "431",
                                                          "439", "422", "421", "423", "419"};
    return kObligations;
}

// What the employer's sections add up to, for the checks across them.
struct EmployerSums {
    // The sum of A_plata over the obligation lines, compared at the end with totalPlata_A.
    // line_411 and line_421 keep the owed amounts that angajatorC1 and angajatorC6 must repeat;
    // they stay 0 when those lines have not been met.
    long long total = 0;
    long long line_411 = 0;
    long long line_421 = 0;
    std::set<std::string> present;
    std::set<std::string> codes;
    std::size_t last_obligation = 0;
};

void CheckObligation(Checker& c, const std::string& where, pugi::xml_node n, EmployerSums& sums) {
    const long long owed = c.Number(where, n, "A_datorat");
    const long long deductible = c.Number(where, n, "A_deductibil");
    const long long pay = c.Number(where, n, "A_plata");
    c.Same(where, "A_plata = A_datorat - A_deductibil", pay, owed - deductible);
    // Added before the code is looked at, so an unknown or repeated line still counts in the total
    // and does not cause a second failure there.
    sums.total += pay;
    const std::string code = n.attribute("A_codOblig").value();
    const std::vector<std::string>& obligations = Obligations();
    const auto known = std::find(obligations.begin(), obligations.end(), code);
    if (known == obligations.end()) {
        c.Fail(where, "cod de obligatie necunoscut \"" + code + "\"");
    } else if (!sums.codes.insert(code).second) {
        c.Fail(where, "linia " + code + " apare de doua ori");
    } else {
        // Ranks start at 1 so that the initial 0 stands for no line yet. The last rank moves even
        // after a failure: for 602, 411, 412, 416 the ranks are 1, 3, 2, 4 and just 412 is
        // reported.
        const auto rank = static_cast<std::size_t>(known - obligations.begin()) + 1;
        if (rank < sums.last_obligation) c.Fail(where, "linia " + code + " nu este la locul ei");
        sums.last_obligation = rank;
    }
    if (code == "411") sums.line_411 = owed;
    if (code == "421") sums.line_421 = owed;
}

// Each section of the employer in its place, its own sums checked.
EmployerSums CheckEmployerSections(Checker& c, pugi::xml_node employer, int month_days) {
    EmployerSums sums;
    int last_rank = 0;
    int index = 0;
    for (pugi::xml_node n : employer.children()) {
        if (n.type() != pugi::node_element) continue;
        const std::string name = n.name();
        const int rank = EmployerRank(name);
        // Counted before the unknown names are sorted out, so the number in the message matches
        // the element's position in the file.
        ++index;
        const std::string where = Where(n, index);
        if (rank < 0) {
            c.Fail(where, "element neasteptat in angajator");
            continue;
        }
        // Equal ranks are allowed for rank 0 alone, since angajatorA repeats once per obligation
        // line; two neighbouring sections of another name fail.
        if (rank < last_rank || (rank == last_rank && rank != 0)) {
            c.Fail(where, "ordinea elementelor din angajator");
        }
        last_rank = rank;
        sums.present.insert(name);
        if (name == "angajatorA") {
            CheckObligation(c, where, n, sums);
        } else if (name == "angajatorC1") {
            c.Same(where, "C1_T1 = C1_11", c.Number(where, n, "C1_T1"),
                   c.Number(where, n, "C1_11"));
            // Depends on the obligation lines having been read already, which the required order
            // gives by placing angajatorA first.
            c.Same(where, "C1_T3 = A_datorat al liniei 411", c.Number(where, n, "C1_T3"),
                   sums.line_411);
        } else if (name == "angajatorC2") {
            const long long c13 = c.Number(where, n, "C2_13"), c14 = c.Number(where, n, "C2_14");
            // These are day counts, so the one-day slack applies here, unlike in the sums of
            // amounts around it.
            c.Same(where, "C2_12 = C2_13 + C2_14", c.Number(where, n, "C2_12"), c13 + c14, 1);
            CheckIndemnities(c, where, n, month_days);
        } else if (name == "angajatorC6") {
            c.Same(where, "C6_ct = A_datorat al liniei 421", c.Number(where, n, "C6_ct"),
                   sums.line_421);
        }
    }
    return sums;
}

// Every section and obligation line the employer must have, and the total.
void CheckEmployerComplete(Checker& c, pugi::xml_node employer, const EmployerSums& sums) {
    // A section found in the wrong place is still in `present`, so it is reported for its order
    // and not again as missing.
    for (const char* name : kEmployerOrder) {
        if (!sums.present.count(name)) c.Fail(name, "lipseste din angajator");
    }
    // The required lines are fewer than the known ones: 431, 439 and 419 may be absent without a
    // failure, and 423 is tied to the `dat` attribute below.
    for (const char* code : {"602", "412", "411", "416", "432", "422", "421"}) {
        if (!sums.codes.count(code)) c.Fail("angajatorA", std::string("lipseste linia ") + code);
    }
    const bool owes_guarantee = std::string_view(employer.attribute("dat").value()) == "1";
    if (owes_guarantee != (sums.codes.count("423") == 1)) {
        c.Fail("angajatorA",
               owes_guarantee ? "lipseste linia 423 (dat=\"1\")" : "linia 423 fara dat=\"1\"");
    }
    c.Same("angajator", "totalPlata_A = suma A_plata",
           c.Number("angajator", employer, "totalPlata_A"), sums.total);
}

}  // namespace

std::vector<std::string> CheckDeclaration(std::string_view bytes) {
    Checker c;
    pugi::xml_document doc;
    // The length is passed explicitly, so the view needs no terminating zero.
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        c.Fail(ParseErrorPlace(bytes, parsed.offset), std::string("XML invalid: ") +
                                                          parsed.description() + " la octetul " +
                                                          std::to_string(parsed.offset));
        // A document that did not parse would give only follow-on failures, so the syntax error is
        // returned by itself.
        return c.failures;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "declaratieUnica") {
        c.Fail(root.name(), "elementul radacina trebuie sa fie declaratieUnica");
        return c.failures;
    }
    // A different namespace is reported but the checks go on, since the elements are looked up by
    // their plain names.
    if (std::string(root.attribute("xmlns").value()) != kDeclarationNamespace) {
        c.Fail("declaratieUnica", "xmlns diferit de " + std::string(kDeclarationNamespace));
    }
    const int month_days = MonthDays(c, root);
    const pugi::xml_node employer = CheckRootChildren(c, root, month_days);
    if (!employer) {
        c.Fail("declaratieUnica", "lipseste angajator");
        // The persons have been checked by now; what remains concerns the employer's sections and
        // has nothing to work on.
        return c.failures;
    }
    const EmployerSums sums = CheckEmployerSections(c, employer, month_days);
    CheckEmployerComplete(c, employer, sums);
    return c.failures;
}

}  // namespace fiscal
