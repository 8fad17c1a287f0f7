#include "fiscal/declaration_check.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "fiscal/monthly_declaration.h"
#include "personnel/personal_code.h"

namespace fiscal {

namespace {

long long Number(const pugi::xml_node& n, const char* attribute) {
    return std::atoll(n.attribute(attribute).value());
}

std::string Where(const pugi::xml_node& n, int index) {
    return std::string(n.name()) + "[" + std::to_string(index) + "]";
}

class Checker {
  public:
    std::vector<std::string> failures;

    void Fail(const std::string& where, const std::string& what) {
        failures.push_back(where + ": " + what);
    }
    // Equal within `slack` (days rounded apart may differ by one).
    void Same(const std::string& where, const std::string& what, long long a, long long b,
              long long slack = 0) {
        if (std::llabs(a - b) > slack) {
            Fail(where, what + " (" + std::to_string(a) + " <> " + std::to_string(b) + ")");
        }
    }
    void PersonalCode(const std::string& where, const char* attribute, const pugi::xml_node& n) {
        const std::string code = n.attribute(attribute).value();
        if (!personnel::PersonalCodeValid(code)) {
            Fail(where, std::string(attribute) + " \"" + code + "\" nu este un CNP valid");
        }
    }
};

}  // namespace

std::vector<std::string> CheckDeclaration(std::string_view bytes) {
    Checker c;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        c.Fail("document", std::string("XML invalid: ") + parsed.description() + " la octetul " +
                               std::to_string(parsed.offset));
        return c.failures;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "declaratieUnica") {
        c.Fail(root.name(), "elementul radacina trebuie sa fie declaratieUnica");
        return c.failures;
    }
    if (std::string(root.attribute("xmlns").value()) != kDeclarationNamespace) {
        c.Fail("declaratieUnica", "xmlns diferit de " + std::string(kDeclarationNamespace));
    }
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
            ++id;
            const std::string where = Where(n, id);
            c.Same(where, "idAsig trebuie sa fie " + std::to_string(id), Number(n, "idAsig"), id);
            c.PersonalCode(where, "cnpAsig", n);
            int coinsured = 0;
            for (pugi::xml_node co : n.children("coAsigurati")) {
                ++coinsured;
                c.PersonalCode(where + "/" + Where(co, coinsured), "cnp", co);
            }
            if (coinsured > 3) c.Fail(where, "mai mult de 3 coAsigurati");
            int k = 0;
            for (pugi::xml_node d : n.children("asiguratD")) {
                ++k;
                c.Same(where + "/" + Where(d, k), "D_16 = D_14 + D_15", Number(d, "D_16"),
                       Number(d, "D_14") + Number(d, "D_15"), 1);
            }
        } else {
            c.Fail(name, "element neasteptat in declaratieUnica");
        }
    }
    if (!employer) {
        c.Fail("declaratieUnica", "lipseste angajator");
        return c.failures;
    }
    static const std::initializer_list<const char*> kOrder = {
        "angajatorA",  "angajatorB",  "angajatorC1", "angajatorC2", "angajatorC3", "angajatorC4",
        "angajatorC6", "angajatorC7", "angajatorD",  "angajatorE1", "angajatorE2", "angajatorE3"};
    auto rank_of = [&](const std::string& name) {
        int r = 0;
        for (const char* o : kOrder) {
            if (name == o) return r;
            ++r;
        }
        return -1;
    };
    int last_rank = 0;
    int index = 0;
    long long total = 0;
    long long line_411 = 0, line_421 = 0;
    for (pugi::xml_node n : employer.children()) {
        if (n.type() != pugi::node_element) continue;
        const std::string name = n.name();
        const int rank = rank_of(name);
        ++index;
        const std::string where = Where(n, index);
        if (rank < 0) {
            c.Fail(where, "element neasteptat in angajator");
            continue;
        }
        if (rank < last_rank || (rank == last_rank && rank != 0)) {
            c.Fail(where, "ordinea elementelor din angajator");
        }
        last_rank = rank;
        if (name == "angajatorA") {
            const long long pay = Number(n, "A_plata");
            c.Same(where, "A_plata = A_datorat - A_deductibil", pay,
                   Number(n, "A_datorat") - Number(n, "A_deductibil"));
            total += pay;
            const std::string code = n.attribute("A_codOblig").value();
            if (code == "411") line_411 = Number(n, "A_datorat");
            if (code == "421") line_421 = Number(n, "A_datorat");
        } else if (name == "angajatorC1") {
            c.Same(where, "C1_T1 = C1_11", Number(n, "C1_T1"), Number(n, "C1_11"));
            c.Same(where, "C1_T3 = A_datorat al liniei 411", Number(n, "C1_T3"), line_411);
        } else if (name == "angajatorC2") {
            c.Same(where, "C2_12 = C2_13 + C2_14", Number(n, "C2_12"),
                   Number(n, "C2_13") + Number(n, "C2_14"), 1);
        } else if (name == "angajatorC6") {
            c.Same(where, "C6_ct = A_datorat al liniei 421", Number(n, "C6_ct"), line_421);
        }
    }
    c.Same("angajator", "totalPlata_A = suma A_plata", Number(employer, "totalPlata_A"), total);
    return c.failures;
}

}  // namespace fiscal
