/*
 * Builds a payroll installation on disk and fills it with one invented company, its staff and a
 * single working month. CreateDemoInstallation checks the request and the shipped data, refuses to
 * touch an existing installation, copies the common files, creates the company and puts the demo's
 * settings over it. Tax values, month norms and payment places are then gathered in a DemoMonth,
 * because salaries, history and leave are computed from it. MakeEmployee turns an index into an
 * EmployeeDraft, whose steps feed each other through the record, the history and the payroll line.
 * WriteDemoEmployees appends each draft to the record files at once, so people share only the
 * month and the set of used personal codes.
 */
#include "demo/demo_installation.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

#include "benefits/leave_common.h"
#include "benefits/medical_certificate.h"
#include "benefits/medical_leave.h"
#include "benefits/vacation_leave.h"
#include "common/errors.h"
#include "common/file_helpers.h"
#include "common/file_names.h"
#include "common/journal.h"
#include "common/nomenclature.h"
#include "common/nomenclature_editing.h"
#include "common/numeric.h"
#include "common/operator.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/settings.h"
#include "common/system_errors.h"
#include "company/company_register.h"
#include "company/company_settings.h"
#include "company/tax_table.h"
#include "company/values_in_force.h"
#include "payroll/calendar.h"
#include "payroll/payroll_line.h"
#include "personnel/employee_files.h"
#include "personnel/employee_record.h"
#include "personnel/personnel_register.h"

namespace demo {

namespace fs = std::filesystem;
using common::TwoDigits;

namespace {

// ---- a small deterministic generator ------------------------------------------
// SplitMix64: fully defined arithmetic, so every platform draws the same values
// (the standard distributions are not specified bit for bit).
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        // The state moves by a fixed odd step and the result is mixed from a copy, so equal seeds
        // give equal sequences. The sums and products wrap modulo 2^64, which unsigned arithmetic
        // defines.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Yields 0 to n - 1. n must be at least 1: zero would divide by zero, and a negative n would
    // turn into a huge unsigned divisor.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // Both ends are included, so Between(1, 48) has 48 outcomes. Callers must keep hi >= lo, which
    // is why several of them clamp their limits first.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // Below(100) gives 0 to 99, so 0 percent is never true and 100 percent is always true. Each
    // call uses up one draw, whatever the answer.
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T, std::size_t N>
    const T& Pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

  private:
    std::uint64_t state_;
};

constexpr std::uint64_t kDemoSeed = 0x53414C4152494931ull;

// ---- dates -----------------------------------------------------------------------

int MonthIndex(int month, int year) {
    // Numbers months without gaps so that they can be subtracted: March 2011 is 2011 * 12 + 2 =
    // 24134. The way back is index % 12 + 1 for the month and index / 12 for the year.
    return year * 12 + month - 1;
}

std::string DateText(int day, int month, int year) {
    return TwoDigits(day) + "." + TwoDigits(month) + "." + std::to_string(year);
}
// Returned as text because leading zeros count: the callers rely on exactly `count` characters.
std::string Digits(Random& r, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + r.Below(10));
    return s;
}

// ---- identity codes -----------------------------------------------------------

// Personal numeric code: sex digit, yymmdd, county, serial, control digit.
std::string PersonalCode(bool female, int year, int month, int day, int county, int serial) {
    // The first digit carries sex and century together: 1 or 2 for births before 2000, 5 or 6 from
    // 2000 on. Without it, a two-digit year such as 05 would be ambiguous.
    const int sex = (year < 2000 ? 1 : 5) + (female ? 1 : 0);
    std::string code = std::to_string(sex) + TwoDigits(year % 100) + TwoDigits(month) +
                       TwoDigits(day) + TwoDigits(county) + TwoDigits(serial / 10) +
                       static_cast<char>('0' + serial % 10);  // serial 001..999
    // One weight for each of the twelve digits before the control digit. The loop reads both
    // strings in step, so the code must be exactly twelve digits long here.
    static constexpr std::string_view kWeights = "279146358279";
    int sum = 0;
    for (std::size_t i = 0; i < 12; ++i) sum += (code[i] - '0') * (kWeights[i] - '0');
    // The control must be a single digit, so a remainder of 10 is written as 1. A sum of 153
    // leaves 10 and gives 1, while a sum of 152 leaves 9 and gives 9.
    const int control = sum % 11 == 10 ? 1 : sum % 11;
    return code + static_cast<char>('0' + control);
}

// County codes of the personal code: 01..46 and 51, 52.
int PickCounty(Random& r) {
    // Draws among 48 counties and shifts the last two over the gap: 46 stays 46, 47 becomes 51 and
    // 48 becomes 52.
    const int v = r.Between(1, 48);
    return v <= 46 ? v : v + 4;
}

struct BirthDate {
    int day, month, year;
};
BirthDate PickBirth(Random& r, int first_year, int last_year) {
    BirthDate b{};
    b.year = r.Between(first_year, last_year);
    b.month = r.Between(1, 12);
    // Drawn last, because its upper limit depends on the month and year just chosen; 29 February
    // can come up only in a leap year.
    b.day = r.Between(1, payroll::DaysInMonth(b.month, b.year));
    return b;
}

// A unique personal code (redrawn on the rare repeat).
std::string UniquePersonalCode(Random& r, bool female, const BirthDate& b,
                               std::unordered_set<std::string>& used) {
    // insert() reports whether the code was new, so testing and reserving are one step. One sex
    // and birth date have 48 counties times 999 serials, 47952 codes, so a free one turns up
    // quickly. The same set must serve employees and dependants alike, otherwise two people could
    // share a code.
    for (;;) {
        std::string code =
            PersonalCode(female, b.year, b.month, b.day, PickCounty(r), r.Between(1, 999));
        if (used.insert(code).second) return code;
    }
}

// IBAN of a Romanian account: RO, check digits, bank code, 16 characters.
std::string Iban(std::string_view bank, std::string_view account16) {
    // The check digits are computed with the country and "00" moved behind the account. The caller
    // must pass a four-character bank code and a sixteen-character account, in digits and capital
    // letters.
    const std::string bban = std::string(bank) + std::string(account16);
    const std::string rearranged = bban + "RO00";
    int mod = 0;
    for (char c : rearranged) {
        if (c >= '0' && c <= '9') {
            mod = (mod * 10 + (c - '0')) % 97;
        } else {
            // A letter counts as a two-digit number, A as 10 and R as 27, so the remainder is
            // shifted by 100 instead of 10. Reducing at each character keeps the value small,
            // where the whole number would not fit an integer.
            const int v = c - 'A' + 10;
            mod = (mod * 100 + v) % 97;
        }
    }
    // mod lies between 0 and 96, so the check value lies between 98 and 2. TwoDigits supplies the
    // leading zero for small ones: a remainder of 95 gives "03".
    return "RO" + TwoDigits(98 - mod) + bban;
}

// ---- the company -------------------------------------------------------------------

constexpr std::string_view kFiscalCode = "28456717";  // valid control digit
constexpr std::string_view kTradeRegister = "J40/4512/2005";
// Also the key by which PutHealthHouseFirst finds the line to move, so it must match the code at
// the start of a line of that file.
constexpr int kHealthHouseCode = 40;  // CAS MUN.BUCURESTI in CASE.DAT
constexpr std::string_view kHealthHouseName = "CAS MUN.BUCURESTI";
constexpr std::string_view kActivityCode = "4690";
// The company's client code at its bank (CODOIS of the card file): without
// one the card export is refused.
constexpr std::string_view kBankClientCode = "10482";
// Used both in the company settings and for employee 0, so the representative and the owner's
// personnel record carry the same name.
constexpr std::string_view kRepresentativeSurname = "POPESCU";
constexpr std::string_view kRepresentativeFirstName = "ALEXANDRU";

// Bonus lists: percent of base (the first counts in the unemployment base and
// the leave pay), percent of the pay for hours, fixed sums (the 'x' one stays
// outside the gross).
constexpr std::array<std::string_view, 2> kBonusPercentBase = {"*SPOR VECHIME",
                                                               "SPOR CONDITII DEOSEBITE"};
constexpr std::array<std::string_view, 1> kBonusPercentHours = {"SPOR ORE SUPLIMENTARE"};
// The position of a name in its list is the index FillLine writes to: bonus_fixed[0] takes the
// productivity bonus and bonus_fixed[1] the vouchers. Reordering a list without changing FillLine
// would put amounts under the wrong heading.
constexpr std::array<std::string_view, 2> kBonusFixed = {"PRIMA PRODUCTIVITATE", "xTICHETE CADOU"};
// Deduction types: name (16) and account; union dues are deducted from the taxable base.
struct DeductionTypeLine {
    std::string_view name;  // 16 characters by convention
    std::string_view account;
};
constexpr std::array<DeductionTypeLine, 4> kDeductionTypes = {{{"*COTIZATIE SIND.", "427"},
                                                               {"POPRIRE", "427"},
                                                               {"RATA IMPRUMUT", "427"},
                                                               {"ASIGURARE VIATA", "4281"}}};
// These indexes are positions in kDeductionTypes and, equally, slots of the line's deductions
// array. The table and the constants have to change together.
constexpr int kDeductionUnion = 0;
constexpr int kDeductionGarnishment = 1;
constexpr int kDeductionLoan = 2;
constexpr int kDeductionInsurance = 3;

// Branch (4 digits), four zeros and the fiscal code: 16 characters.
std::string CompanyIban(std::string_view bank, std::string_view branch4) {
    // The sixteen characters hold only while the branch has four digits and the fiscal code eight.
    return Iban(bank, std::string(branch4) + "0000" + std::string(kFiscalCode));
}

company::CompanySettingsFile DemoSettingsFile() {
    // Starts from the template, so whatever is not assigned below keeps the template's value.
    company::CompanySettingsFile f = company::CompanySettingsTemplate();
    // The lines are positional, so the empty strings hold places and must stay. Too many entries
    // fail to compile, but too few would silently leave empty lines at the end.
    const std::array<std::string, company::kSettingsHeadLines> head = {
        "SC DEMO SRL",
        std::string(kFiscalCode) + " 1",
        "BUCURESTI",
        "BUCURESTI",
        "CALEA VICTORIEI",
        "25",
        "010061",
        "2",
        "7",
        "A",
        "",
        "1",
        std::string(kTradeRegister),
        "BANCA COMERCIALA ROMANA",
        "SUCURSALA UNIRII",
        CompanyIban("RNCB", "0082"),
        "BRD GROUPE SOCIETE GENERALE",
        "AGENTIA VICTORIEI",
        CompanyIban("BRDE", "0445"),
        "",
        "",
        "",
        "",
        "",
        "",
        "1",
        "10",
        "010",
        std::string(kRepresentativeSurname) + " " + std::string(kRepresentativeFirstName),
        "ADMINISTRATOR",
        "66",
    };
    f.head = head;
    f.lists[company::kListBonusPercentBase].assign(kBonusPercentBase.begin(),
                                                   kBonusPercentBase.end());
    f.lists[company::kListBonusPercentHours].assign(kBonusPercentHours.begin(),
                                                    kBonusPercentHours.end());
    f.lists[company::kListBonusFixed].assign(kBonusFixed.begin(), kBonusFixed.end());
    for (const DeductionTypeLine& t : kDeductionTypes) {
        std::string line(t.name);
        // Pads or cuts the name to sixteen characters so that the account starts at the same
        // column in each line: "POPRIRE" gets nine spaces, then the separating space, then "427".
        line.resize(16, ' ');
        f.lists[company::kListDeductionTypes].push_back(line + " " + std::string(t.account));
    }
    f.phone = "021 312 45 67";
    f.email = "OFFICE@DEMO-SRL.RO";
    f.signatures = "   ADMINISTRATOR,                 CONTABIL SEF,                 INTOCMIT,";
    f.cas_county_line = "411";
    f.fax = "021 312 45 68";
    return f;
}

company::NewCompany DemoNewCompany(int month, int year) {
    company::NewCompany c;
    // CreateDemoInstallation uses this description twice, first to work out the company's path and
    // refuse an existing one, then to create it. Year and folder name must therefore come from the
    // same object both times. Name, address, bank account and fiscal code appear in
    // DemoSettingsFile too and have to agree with it.
    c.year_folder = "\\SAL" + std::to_string(year);
    c.month = month;
    c.name = std::string(kDemoCompanyName);
    c.company_folder = company::CompanyFolderFromName(c.name);
    c.type = std::string(kDemoCompanyType);
    c.address = "BUCURESTI, CALEA VICTORIEI 25";
    c.county = "BUCURESTI";
    c.fiscal_code = std::string(kFiscalCode);
    c.bank = "BANCA COMERCIALA ROMANA";
    c.bank_account = CompanyIban("RNCB", "0082");
    c.registration = std::string(kTradeRegister);
    return c;
}

// ---- the people ------------------------------------------------------------------

constexpr std::array<std::string_view, 56> kSurnames = {
    "POPESCU",  "IONESCU",   "POPA",     "RADU",       "DUMITRU",  "STAN",      "STOICA",
    "GHEORGHE", "MATEI",     "CIOBANU",  "CONSTANTIN", "RUSU",     "MARIN",     "MIHAI",
    "SERBAN",   "FLOREA",    "DINU",     "TUDOR",      "BARBU",    "NISTOR",    "DOBRE",
    "LAZAR",    "ENACHE",    "MUNTEANU", "OPREA",      "SANDU",    "MOLDOVAN",  "CRISTEA",
    "VOICU",    "ANGHEL",    "BALAN",    "DIACONU",    "NEAGU",    "PAUN",      "TOMA",
    "ILIE",     "UNGUREANU", "ZAHARIA",  "COJOCARU",   "PETRESCU", "NICOLAE",   "DRAGOMIR",
    "AVRAM",    "MOCANU",    "VASILE",   "BUCUR",      "COMAN",    "FILIP",     "MANOLE",
    "POPOVICI", "ROMAN",     "SIMION",   "TANASE",     "VLAD",     "GEORGESCU", "ALEXANDRESCU"};
// The array size is written out, so removing a name without lowering it leaves an empty entry that
// Pick can still draw.
constexpr std::array<std::string_view, 30> kMaleNames = {
    "ANDREI",  "ALEXANDRU", "MIHAI",  "IOAN",   "ION",    "GHEORGHE", "CONSTANTIN", "DUMITRU",
    "VASILE",  "NICOLAE",   "STEFAN", "FLORIN", "ADRIAN", "BOGDAN",   "CRISTIAN",   "DANIEL",
    "GABRIEL", "MARIUS",    "OVIDIU", "RADU",   "SORIN",  "VALENTIN", "VICTOR",     "COSMIN",
    "DRAGOS",  "EUGEN",     "LUCIAN", "PAUL",   "TUDOR",  "CATALIN"};
constexpr std::array<std::string_view, 30> kFemaleNames = {
    "MARIA",    "ELENA",   "IOANA",   "ANA",      "ANDREEA",   "ALEXANDRA", "CRISTINA", "DANIELA",
    "GABRIELA", "MIHAELA", "MONICA",  "RALUCA",   "ROXANA",    "SIMONA",    "CARMEN",   "CORINA",
    "DIANA",    "LAURA",   "LILIANA", "LUMINITA", "MARIANA",   "NICOLETA",  "OANA",     "RODICA",
    "VIORICA",  "ADRIANA", "ALINA",   "CAMELIA",  "GEORGIANA", "IULIANA"};
constexpr std::array<std::string_view, 10> kStreets = {
    "STR. MIHAI EMINESCU", "BD. UNIRII",      "CALEA DOROBANTILOR", "STR. LIBERTATII",
    "SOS. COLENTINA",      "BD. IULIU MANIU", "STR. FLOREASCA",     "ALEEA TRANDAFIRILOR",
    "STR. ION CREANGA",    "BD. TIMISOARA"};
constexpr std::array<std::string_view, 5> kIlfovLocalities = {"VOLUNTARI", "OTOPENI", "BRAGADIRU",
                                                              "POPESTI-LEORDENI", "CHIAJNA"};
constexpr std::array<std::string_view, 7> kBucharestIdSeries = {"RT", "RD", "RX", "DP",
                                                                "DX", "RR", "RK"};

// Where an occupation is paid: the head office and the two work points, or the sales point.
enum class Place { kOffice, kSales, kField };

// One row ties the job's code and names to its pay range, place and allowance, so these always fit
// together for an employee. The salary limits are both included and stand at the 2011 level;
// SalaryOfMonth raises them for later months.
struct Occupation {
    std::string_view code;  // COR code (NUME_COR.TXT)
    std::string_view name;
    std::string_view short_name;
    int min_salary;
    int max_salary;
    Place place;
    int conditions_percent;  // "SPOR CONDITII DEOSEBITE"
    bool female_only;
};

// Rows are also addressed by position, through kOwnerOccupation and kConventionOccupations, so
// inserting or moving one means adjusting those. PickPerson draws over the table's size, so a new
// row also changes the jobs that existing indexes receive.
constexpr std::array<Occupation, 16> kOccupations = {{
    {"263101", "ECONOMIST", "ECONOMIS", 2800, 4500, Place::kOffice, 0, false},
    {"331302", "CONTABIL", "CONTABIL", 2200, 3500, Place::kOffice, 0, false},
    {"411001", "FUNCTIONAR ADMINISTRATIV", "FUNCT.AD", 1500, 2200, Place::kOffice, 0, false},
    {"412001", "SECRETARA", "SECRETAR", 1400, 2000, Place::kOffice, 0, true},
    {"523001", "CASIER", "CASIER", 1200, 1700, Place::kSales, 0, false},
    {"522301", "VANZATOR", "VANZATOR", 900, 1500, Place::kSales, 0, false},
    {"332201", "AGENT COMERCIAL", "AG.COM", 1500, 2800, Place::kSales, 0, false},
    {"432101", "GESTIONAR DEPOZIT", "GESTIONA", 1300, 2000, Place::kField, 0, false},
    {"832201", "SOFER AUTOTURISME SI CAMIONETE", "SOFER", 1400, 2200, Place::kField, 10, false},
    {"834401", "MOTOSTIVUITORIST", "MOTOSTIV", 1300, 1900, Place::kField, 10, false},
    {"741101", "ELECTRICIAN IN CONSTRUCTII", "ELECTRIC", 1600, 2400, Place::kField, 15, false},
    {"911201", "FEMEIE DE SERVICIU", "F.SERV", 700, 900, Place::kOffice, 0, true},
    {"541401", "AGENT DE SECURITATE", "AG.PAZA", 800, 1200, Place::kField, 0, false},
    {"932101", "AMBALATOR MANUAL", "AMBALAT", 750, 1100, Place::kField, 0, false},
    {"962101", "CURIER", "CURIER", 1000, 1500, Place::kField, 0, false},
    {"251201", "INGINER DE SISTEM SOFTWARE", "ING.SOFT", 4000, 7000, Place::kOffice, 0, false},
}};
constexpr std::size_t kOwnerOccupation = 0;
// Civil agreements: the accountant, the software engineer, the electrician, the courier.
constexpr std::array<std::size_t, 4> kConventionOccupations = {1, 15, 10, 14};

// Payment places of LP.DAT by role.
constexpr int kPlaceHeadOffice = 1;
// Code written to the payroll line if the company's place list has it; otherwise PaymentPlace
// substitutes another.
constexpr int kPlaceWorkPoint1 = 2;
constexpr int kPlaceWorkPoint2 = 3;
constexpr int kPlaceManagement = 4;
constexpr int kPlaceSales = 5;
// The civil agreements are paid at places of their own: a place takes the
// category group of the first line seen there, and the personnel window
// refuses another group at it.
constexpr int kPlaceConventions = 6;
constexpr int kPlaceConventionsTaxed16 = 7;
struct DemoPlace {
    int code;
    std::string_view name;
    std::string_view account;
};
constexpr std::array<DemoPlace, 2> kDemoPlaces = {
    {{kPlaceConventions, "CONVENTII CIVILE", "621"},
     {kPlaceConventionsTaxed16, "CONVENTII 16%", "621"}}};

// The thresholds run from high to low and the first match wins, so their order matters: 12 years
// fail the tests for 20 and 15 and get 15 percent.
int SeniorityPercent(int years) {
    if (years >= 20) return 25;
    if (years >= 15) return 20;
    if (years >= 10) return 15;
    if (years >= 5) return 10;
    if (years >= 3) return 5;
    return 0;
}

// What every employee draws on.
struct DemoMonth {
    common::CalendarDate date;
    int month = 0;
    int year = 0;
    // The full-time norm of the working month, equal to norms_back[0]. Part-time contracts get
    // theirs from it through PartTimeNorm.
    int norm_hours = 0;
    // Full-time norm of each month index (year * 12 + month - 1) from 12 months back.
    std::array<int, 13> norms_back{};  // [k]: k months before the working month (k = 0 itself)
    std::vector<int> payment_places;   // codes of LP.DAT
    // From 2018 the month's minimum and average wage, which the salaries follow; 0 before.
    double minimum_wage = 0;
    double average_wage = 0;
};

// The salaries are drawn at the level of 2011 (average wage 2022); from 2018
// they follow the month's average wage, never below the minimum wage, and some
// of the lowest paid earn exactly the minimum wage.
constexpr double kDrawnAverageWage = 2022;

double SalaryOfMonth(double drawn, const DemoMonth& dm, bool lowest_paid) {
    // A minimum wage of 0 marks a month before 2018, where the drawn salary is used as it is.
    if (dm.minimum_wage <= 0) return drawn;
    if (lowest_paid) return dm.minimum_wage;
    // Scales by the ratio of average wages and rounds down to tens. With an average of 6000, a
    // drawn 1500 becomes 4451.04 and then 4450; the next line lifts it if it falls below the
    // minimum wage.
    const double scaled = std::floor(drawn * dm.average_wage / kDrawnAverageWage / 10) * 10;
    return std::max(dm.minimum_wage, scaled);
}

int NormMonthsBack(const DemoMonth& dm, int back) {
    // `back` must be 0 to 12; the index is not checked.
    return dm.norms_back[static_cast<std::size_t>(back)];
}

int PaymentPlace(const DemoMonth& dm, int wanted) {
    // Uses the wanted place only if the company's list has it, then falls back to the first listed
    // place, and to 1 when the list is empty.
    for (int code : dm.payment_places) {
        if (code == wanted) return code;
    }
    return dm.payment_places.empty() ? 1 : dm.payment_places.front();
}

// Holds everything about one person until it is complete, because the vacation and medical steps
// still change the history and the line after they are first filled. Nothing is written before
// MakeEmployee returns it.
struct EmployeeDraft {
    personnel::EmployeeRecord employee;
    personnel::EmployeeIncomeRecord income;
    payroll::PayrollLine line;
    std::optional<benefits::MedicalCertificate> certificate;  // of the working month
};

// The month `back` months before the working month as (month, year).
std::pair<int, int> MonthBack(const DemoMonth& dm, int back) {
    // Going through the month index makes year ends need no special case: one month before January
    // 2011 is 24132 - 1 = 24131, which reads back as December 2010.
    const int index = MonthIndex(dm.month, dm.year) - back;
    return {index % 12 + 1, index / 12};
}

void AddDependants(Random& r, EmployeeDraft& d, bool female, const BirthDate& birth,
                   const DemoMonth& dm, std::unordered_set<std::string>& used) {
    // The surname must already be set, since dependants copy it. At most four entries are filled,
    // one spouse and three children, and add() does not check the capacity of the array.
    personnel::EmployeeRecord& e = d.employee;
    std::size_t n = 0;
    auto add = [&](bool dep_female, const BirthDate& b, char relationship,
                   std::string_view first_name) {
        personnel::DependantEntry& dep = e.dependants[n++];
        dep.surname = e.surname.str();
        dep.first_name = first_name;
        dep.personal_code = UniquePersonalCode(r, dep_female, b, used);
        dep.relationship = relationship;
        dep.disability_grade = '0';
        dep.month_units.fill(0.5);  // no disability, in the employee's care
    };
    if (r.Chance(60)) {
        const bool spouse_female = !female;
        // The spouse is born within four years of the employee, but no later than 19 years before
        // the working year. The employee obeys the same limit, so the range is never empty.
        const BirthDate b = PickBirth(r, birth.year - 4, std::min(birth.year + 4, dm.year - 19));
        add(spouse_female, b, '1', spouse_female ? r.Pick(kFemaleNames) : r.Pick(kMaleNames));
    }
    // Minor children: born after the parent's 20th year and under 18 at the date.
    const int first = std::max(birth.year + 20, dm.year - 17);
    const int last = dm.year - 1;
    // The range is empty for a parent too young to have a child by last year. In 2011 a parent
    // born in 1991 gives 2011 to 2010 and gets none, while one born in 1970 gives 1994 to 2010.
    // The test also keeps PickBirth from receiving reversed limits.
    if (first <= last) {
        const int children = r.Between(1, 3);
        for (int c = 0; c < children; ++c) {
            const bool girl = r.Chance(50);
            add(girl, PickBirth(r, first, last), '2',
                girl ? r.Pick(kFemaleNames) : r.Pick(kMaleNames));
        }
    }
}

// Deduction units of every month: the employee's own disability and the
// dependants' units.
void FillDeductionUnits(personnel::EmployeeRecord& e) {
    // Grades '1' and '3' count half a unit, '2' a whole one, and other values nothing. The grade
    // and the dependants must be final before this runs.
    double own = 0;
    if (e.disability_grade == '1' || e.disability_grade == '3') own = 0.5;
    if (e.disability_grade == '2') own = 1;
    for (int m = 0; m < 12; ++m) {
        double sum = 0;
        // The sum takes in the unfilled entries as well, so these must hold zero units. A spouse
        // and two children at 0.5 each give 1.5 units a month.
        for (const auto& dep : e.dependants) sum += dep.month_units[static_cast<std::size_t>(m)];
        e.monthly_deductions[static_cast<std::size_t>(m)].own_units() = own;
        e.monthly_deductions[static_cast<std::size_t>(m)].dependant_units() = sum;
    }
}

// From 2018 a certificate of the working days from the first Monday of the
// month: who pays which day and the rate by the rules of its start.
void SickLeaveOfMonth(benefits::MedicalCertificate& c, int days, double daily, std::int32_t norm,
                      const DemoMonth& dm) {
    // Seven consecutive days contain a Monday, so the search ends by the 7th.
    int monday = 1;
    while (payroll::Weekday(monday, dm.month, dm.year) != 1) ++monday;
    // Adds a weekend for each five working days completed before the last one: 5 days stay 5, 6
    // become 8 and 8 become 10. Starting by the 7th and lasting at most 10 days, a certificate
    // ends by the 16th, so it never leaves the month.
    const int calendar_days = days + 2 * ((days - 1) / 5);
    const benefits::SickLeaveDays split = benefits::SplitSickLeaveDays(days, dm.month, dm.year);
    c.fund_hours = static_cast<std::int32_t>(split.fund * daily);
    c.rate = benefits::OrdinaryIllnessRate(calendar_days, monday, dm.month, dm.year);
    c.start_date = DateText(monday, dm.month, dm.year);
    c.end_date = DateText(monday + calendar_days - 1, dm.month, dm.year);
    c.issue_date = c.start_date;
    // The days nobody pays are taken out before the base is prorated by hours. With a rate of
    // 0.75, a base of 4000, 5 days of 8 hours, one of them unpaid, and a norm of 160, the pay is
    // 0.75 * 4000 * 32 / 160 = 600.
    c.pay = common::RoundDecimals(0, c.rate * c.base * (days - split.unpaid) * daily / norm);
    benefits::RecomputeFundPay(c, norm);
}

// Who the demo's employee `index` is: the owner first, then civil agreements
// among the employees; the occupation, the sex and the birth.
struct DemoPerson {
    std::string code;
    std::int32_t category = payroll::kCategoryNormal;
    bool convention = false;
    // Not the opposite of `convention`: both are false for the owner, who therefore gets neither
    // the employee bonuses and leave nor the treatment of a civil agreement.
    bool normal = false;
    // Points into the constant occupation table, so it stays valid for the whole run and is owned
    // by nobody.
    const Occupation* job = nullptr;
    bool female = false;
    BirthDate birth{};
};

DemoPerson PickPerson(Random& r, int index, const DemoMonth& dm) {
    DemoPerson p;
    p.code = std::to_string(index + 1);
    // The roles follow from the index and not from a draw, so they recur at a steady rate: indexes
    // 5, 17 and 29 get one kind of civil agreement, 9, 21 and 33 the other, and even a small demo
    // shows both.
    if (index == 0) {
        p.category = payroll::kCategoryOwner;
    } else if (index % 12 == 5) {
        p.category = payroll::kCategoryConventions;
    } else if (index % 12 == 9) {
        p.category = payroll::kCategoryConventionsTaxed16;
    }
    p.convention = p.category == payroll::kCategoryConventions ||
                   p.category == payroll::kCategoryConventionsTaxed16;
    p.normal = p.category == payroll::kCategoryNormal;
    p.job = index == 0 ? &kOccupations[kOwnerOccupation]
            : p.convention
                ? &kOccupations[kConventionOccupations[static_cast<std::size_t>(r.Below(4))]]
                : &kOccupations[static_cast<std::size_t>(
                      r.Below(static_cast<int>(kOccupations.size())))];
    // The coin is tossed only when neither the owner's role nor the job settles the sex. Such
    // skipped draws shift the sequence, so adding, removing or reordering draws changes the rest
    // of that person's data.
    p.female = index != 0 && (p.job->female_only || r.Chance(50));
    p.birth = PickBirth(r, dm.year - 62, dm.year - 19);
    return p;
}

void NameEmployee(Random& r, int index, const DemoPerson& p, std::unordered_set<std::string>& used,
                  personnel::EmployeeRecord& e) {
    e.surname = r.Pick(kSurnames);
    e.first_name = p.female ? r.Pick(kFemaleNames) : r.Pick(kMaleNames);
    if (index == 0) {  // the owner signs as the company's representative
        e.surname = kRepresentativeSurname;
        e.first_name = kRepresentativeFirstName;
    }
    // Uses the same sex and birth that chose the first name and will limit the hire date, so the
    // code agrees with the rest of the record.
    e.personal_code = UniquePersonalCode(r, p.female, p.birth, used);
    e.occupation_code = p.job->code;
    e.occupation_name = p.job->name;
    e.occupation_short = p.job->short_name;
}

struct DemoAddress {
    bool bucharest = false;
    int sector = 0;
};

// Bucharest mostly, the rest in Ilfov.
DemoAddress FillAddress(Random& r, personnel::EmployeeRecord& e) {
    DemoAddress a;
    a.bucharest = r.Chance(80);
    // Drawn for Ilfov addresses too, although only Bucharest ones use it. The result goes on to
    // FillIncome, which needs it to match the identity card and health house to the address.
    a.sector = r.Between(1, 6);
    if (a.bucharest) {
        e.address_locality = "BUCURESTI";
        e.address_county = "BUCURESTI";
        e.address_sector = std::to_string(a.sector);
        // Both branches give six digits: "0", the sector and four random ones here, "07" and four
        // random ones for Ilfov.
        e.address_postal_code = "0" + std::to_string(a.sector) + Digits(r, 4);
    } else {
        e.address_locality = r.Pick(kIlfovLocalities);
        e.address_county = "ILFOV";
        e.address_postal_code = "07" + Digits(r, 4);
    }
    e.address_street = r.Pick(kStreets);
    e.address_number = std::to_string(r.Between(1, 150));
    if (r.Chance(60)) {
        e.address_block =
            std::string(1, static_cast<char>('A' + r.Below(8))) + std::to_string(r.Between(1, 40));
        e.address_staircase = std::string(1, static_cast<char>('A' + r.Below(4)));
        e.address_floor = std::to_string(r.Between(0, 10));
        e.address_apartment = std::to_string(r.Between(1, 120));
    }
    return a;
}

struct DemoHire {
    int day = 0;
    int month = 0;
    int year = 0;
    int months_employed = 0;  // full months before the working month
    int seniority = 0;
};

// Hired 1 to 240 months before the working month, not before the 19th year;
// now and then on the first day of the working month.
DemoHire PickHire(Random& r, int index, const BirthDate& birth, const DemoMonth& dm) {
    // Index of January in the year the person turns 19. For a birth in 1980 and a working month of
    // March 2011 the distance is 24134 - 23988 = 146, so the hire lies 1 to 146 months back.
    const int adult_from = MonthIndex(1, birth.year + 19);
    const int now = MonthIndex(dm.month, dm.year);
    DemoHire h;
    int back = 0;
    // Indexes 11, 34, 57 and so on keep back = 0 and start in the working month, with no earlier
    // history. The inner min limits employment to 240 months; the outer max keeps the range valid
    // when the distance is 0.
    if (index % 23 != 11) back = r.Between(1, std::max(1, std::min(240, now - adult_from)));
    const int hire_index = now - back;
    h.month = hire_index % 12 + 1;
    h.year = hire_index / 12;
    // Stopping at 28 makes the day valid in any month. Someone hired in the working month starts
    // on the 1st, which fits the full timesheet they receive.
    h.day = back == 0 ? 1 : r.Between(1, 28);
    h.months_employed = back;
    // Up to half the years between 19 and the hire count as earlier work: born in 1970 and hired
    // in 2005 gives 16 / 2, so 0 to 8 years. With 75 months in the company, counted as 6 years,
    // and 4 earlier ones the seniority is 10.
    const int earlier_years = r.Between(0, std::max(0, h.year - birth.year - 19) / 2);
    h.seniority = std::min(50, h.months_employed / 12 + earlier_years);
    return h;
}

// The income record: identity card, contract and work norm, phone, health
// house, leave days and seniority.
void FillIncome(Random& r, int index, const DemoPerson& p, const DemoAddress& a, const DemoHire& h,
                const personnel::EmployeeRecord& e, const DemoMonth& dm,
                personnel::EmployeeIncomeRecord& inc) {
    // Card series, issuer and health house all hang on the same flag as the address, so they agree
    // with each other.
    inc.id_card_series = a.bucharest ? r.Pick(kBucharestIdSeries) : std::string_view("IF");
    inc.id_card_number = Digits(r, 6);
    // The card is issued from age 14 at the earliest and within the last nine years. The youngest
    // employees are born 19 years before the working year, so the lower limit stays below the
    // upper one.
    const int issue_year = r.Between(std::max(p.birth.year + 14, dm.year - 9), dm.year - 1);
    const int issue_month = r.Between(1, 12);
    inc.id_card_issue_date = DateText(r.Between(1, 28), issue_month, issue_year);
    inc.id_card_issuer =
        a.bucharest ? "SPCEP S" + std::to_string(a.sector) : "SPCLEP " + e.address_locality.str();
    inc.registered_contract_number = std::to_string(100 + index) + "/" + std::to_string(h.year);
    inc.registered_contract_date = DateText(h.day, h.month, h.year);
    inc.contract_date = DateText(h.day, h.month, h.year);
    inc.contract_code = p.convention ? '2' : p.normal && index % 13 == 7 ? '1' : '0';
    // Part-time codes go to regular employees only. Salary, norms, daily hours and history are all
    // derived from this code later, so it must be set before any of them.
    char part_time = '0';
    if (p.normal && index % 10 == 4) part_time = '2';
    if (p.normal && index % 10 == 8) part_time = '3';
    inc.part_time_code = part_time;
    inc.importance = index == 0 ? 'A' : index % 10 == 3 ? 'B' : 'C';
    inc.phone = "07" + Digits(r, 8);
    inc.health_house_name = a.bucharest ? kHealthHouseName : std::string_view("CAS ILFOV");
    inc.health_house_code = a.bucharest ? kHealthHouseCode : 23;
    const int yearly_days = h.seniority >= 10 ? 23 : 21;
    // Only people with at least twelve full months in the company can get a nonzero first value;
    // the other two are the yearly days and the seniority found above.
    inc.leave_and_seniority = personnel::PackLeaveAndSeniority(
        {h.months_employed >= 12 ? r.Between(0, 5) : 0, yearly_days, h.seniority});
}

// The base salary of the month's line.
double PickBaseSalary(Random& r, int index, const DemoPerson& p, char part_time,
                      const DemoMonth& dm) {
    const Occupation& job = *p.job;
    // Better paid jobs move in steps of 50, the others in steps of 10: a drawn 3127 for the
    // economist becomes 3100, a drawn 1287 for the courier 1280.
    const double step = job.max_salary > 3000 ? 50 : 10;
    double base = std::floor(r.Between(job.min_salary, job.max_salary) / step) * step;
    if (index == 0) base = 3500;
    if (p.convention) base = std::floor(r.Between(500, 2500) / 50.0) * 50;
    // The last argument marks regular employees with an even index in jobs starting at 900 or
    // less; from 2018 they earn exactly the minimum wage. The owner's fixed sum and the civil
    // agreements pass through here as well and are scaled.
    base = SalaryOfMonth(base, dm, p.normal && job.min_salary <= 900 && index % 2 == 0);
    // A part-time contract's salary is for its own hours (a full-time minimum
    // wage of 4325 stays as it is).
    if (part_time != '0' || dm.minimum_wage <= 0) {
        // The norm of an 80-hour sample gives the contract's share of full time: 40 of 80 turns
        // 1510 into 755 and then 750. This comes after SalaryOfMonth, since a part-time salary may
        // lie below the full-time minimum wage.
        base = std::floor(payroll::PartTimeNorm(80, part_time) / 80.0 * base / 10) * 10;
    }
    return base;
}

// The month's line: identification, settings and bonuses.
void FillLine(Random& r, int index, const DemoPerson& p, double base, const DemoHire& h,
              const DemoMonth& dm, EmployeeDraft& d) {
    personnel::EmployeeRecord& e = d.employee;
    const personnel::EmployeeIncomeRecord& inc = d.income;
    payroll::PayrollLine& line = d.line;
    const Occupation& job = *p.job;
    // The identification is copied from the personnel record, so NameEmployee must have run; both
    // files then show the same person.
    line.employee_code = p.code;
    line.occupation_code = e.occupation_short.str();
    line.surname = e.surname.str();
    line.first_name = e.first_name.str();
    line.personal_code = e.personal_code.str();
    line.category = p.category;
    // The cases are tried in order, and role comes before occupation: a civil agreement is paid at
    // its own place even if its job belongs to the field. Only the field case uses a draw.
    line.payment_place = index == 0 ? PaymentPlace(dm, kPlaceManagement)
                         : p.category == payroll::kCategoryConventions
                             ? PaymentPlace(dm, kPlaceConventions)
                         : p.category == payroll::kCategoryConventionsTaxed16
                             ? PaymentPlace(dm, kPlaceConventionsTaxed16)
                         : job.place == Place::kSales ? PaymentPlace(dm, kPlaceSales)
                         : job.place == Place::kField
                             ? PaymentPlace(dm, r.Chance(50) ? kPlaceWorkPoint1 : kPlaceWorkPoint2)
                             : PaymentPlace(dm, kPlaceHeadOffice);
    line.base_salary = base;
    line.part_time_code = inc.part_time_code;
    line.contract_code = inc.contract_code;
    line.deduction_type = p.convention || (p.normal && index % 17 == 2) ? 0 : 15;
    // Keeps the flag in step with the zero deduction type above. MakeEmployee gives the flag its
    // first value earlier, so this has to run after that assignment.
    if (p.normal && index % 17 == 2) e.has_other_income = '1';

    if (p.normal) {
        line.bonus_percent_base[0] = SeniorityPercent(h.seniority);
        line.bonus_percent_base[1] = job.conditions_percent;
        if (index % 9 == 2 && inc.part_time_code == '0') {
            line.bonus_percent_hours[0] = 75;
            // An even number of hours from 4 to 16, given to full-time contracts only.
            line.bonus_hours[0] = r.Between(2, 8) * 2;
        }
        if (job.place == Place::kSales && r.Chance(60))
            line.bonus_fixed[0] = r.Between(10, 40) * 10;
        // Gift vouchers for the women in March, for a few others in any month.
        // (From 2018 gift vouchers within the legal limit are neither taxed nor
        // contributed on: the 'x' bonus, taxed and in the health base, is left out.)
        const bool vouchers = (p.female && dm.month == 3) || index % 8 == 1;
        if (vouchers && dm.minimum_wage <= 0) line.bonus_fixed[1] = 150;
    }
}

// Full months before the working month (the medical-leave base period and
// the earlier months of the year): hours, gross and base salary.
void FillEarlierMonths(const DemoMonth& dm, int months_employed, double base, EmployeeDraft& d) {
    const payroll::PayrollLine& line = d.line;
    personnel::MonthlyHistory& history = d.income.monthly_history;
    // Reads the bonuses of the finished line, so FillLine must come first. Percents of 15 and 10
    // give 1.25: a base of 1500 makes 1875, to which the fixed bonus is added.
    const double bonus_rate = 1 + 0.01 * (line.bonus_percent_base[0] + line.bonus_percent_base[1]);
    const double usual_gross = common::RoundDecimals(0, base * bonus_rate) + line.bonus_fixed[0];
    for (int k = 1; k <= 12 && k <= months_employed; ++k) {
        const auto [m, y] = MonthBack(dm, k);
        // The history has one column for each calendar month and no year, so two years must not
        // meet in one column. In March 2011 the loop fills February and January, then December
        // back to September 2010, and skips the rest. Twelve months back is the working month's
        // own column and is always skipped.
        const bool this_year = y == dm.year;
        const bool base_period = k <= 6;
        // The previous year's columns are kept past the roll-over only for the base period.
        if (!this_year && !base_period) continue;
        // Earlier months count as fully worked, without leave, at that month's own norm.
        history.hours_worked(m) = payroll::PartTimeNorm(NormMonthsBack(dm, k), line.part_time_code);
        history.gross(m) = usual_gross;
        history.base_salary(m) = base;
    }
    // Set outside the loop so that someone hired this month, with no earlier months to fill, still
    // has a base salary in the history.
    history.base_salary(dm.month) = base;
}

// The working month's vacation: its days (0 for none), their pay in the line.
int TakeVacation(Random& r, int index, const DemoPerson& p, int months_employed, double base,
                 const DemoMonth& dm, EmployeeDraft& d) {
    // A regular employee needs at least one full month in the company. The draw below happens only
    // for those who pass, and a result of 0 tells MakeEmployee to deduct no hours.
    if (!(p.normal && months_employed >= 1 && index % 7 == 3)) return 0;
    const int days = r.Between(2, 5);
    const char part_time = d.line.part_time_code;
    const std::int32_t norm = payroll::PartTimeNorm(dm.norm_hours, part_time);
    const double hours = days * benefits::DailyHours(part_time);
    const double factor = 1 + 0.01 * d.line.bonus_percent_base[0];  // the '*' bonus
    const double pay = benefits::VacationPay(hours, factor, base, norm);
    personnel::MonthlyHistory& history = d.income.monthly_history;
    // The hours and pay go into the history under the working month, and the line's amount is
    // built from that same entry, so the two files agree.
    history.vacation_hours(dm.month) = hours;
    history.vacation_pay(dm.month) = pay;
    d.line.vacation_pay = pay + history.vacation_bonus(dm.month);
    return days;
}

// One certificate of ordinary illness on the base of the six previous months.
void TakeSickLeave(const DemoPerson& p, int sick_days, double base, const DemoMonth& dm,
                   EmployeeDraft& d) {
    const char part_time = d.line.part_time_code;
    const std::int32_t norm = payroll::PartTimeNorm(dm.norm_hours, part_time);
    const double daily = benefits::DailyHours(part_time);
    // Draws on the months FillEarlierMonths stored, which must therefore be in place. If they
    // yield no positive base, the contract salary stands in for it.
    const benefits::MedicalBase sick_base = benefits::ComputeMedicalBase(
        d.income.monthly_history, dm.month, dm.year, part_time, dm.norm_hours);
    benefits::MedicalCertificate c = benefits::NewCertificateWithBase(p.code, sick_base);
    if (c.base <= 0) c.base = base;
    c.sick_hours = static_cast<std::int32_t>(sick_days * daily);
    // The first five days are the employer's.
    c.fund_hours = static_cast<std::int32_t>(std::max(0, sick_days - 5) * daily);
    c.prescribed_by = 1;
    c.indemnity_code = benefits::kIndemnityCodes[0].substr(0, benefits::kIndemnityCodeStored);
    benefits::SetLeaveType(c, 0, norm);
    // Runs after the general values are set, because from 2018 it replaces the fund hours, rate,
    // dates and pay with those of the later rules. It must stay ahead of the next call, which
    // carries the certificate's totals into the history and the line.
    if (dm.minimum_wage > 0) SickLeaveOfMonth(c, sick_days, daily, norm, dm);
    benefits::StoreMedicalTotals({c}, dm.month, d.income.monthly_history, d.line);
    d.certificate = c;
}

// Advance and deductions stay within half the base salary, well under the
// net pay, so that every rest to pay is positive.
void TakeAdvanceAndDeductions(Random& r, int index, const DemoPerson& p, double base,
                              const DemoMonth& dm, EmployeeDraft& d) {
    payroll::PayrollLine& line = d.line;
    double room = 0.5 * base;
    // Grants an amount whole or not at all; a refusal leaves the room unchanged, so a smaller
    // later item may still fit. On a base of 2000 the room is 1000: an advance of 600 and a
    // garnishment of 200 leave 200, and a loan rate of 240 is then recorded as 0.
    auto take = [&room](double amount) {
        if (amount > room) return 0.0;
        room -= amount;
        return amount;
    };
    // Rounds to the nearest ten, so 187 becomes 190.
    auto tens = [](double x) { return 10 * common::RoundDecimals(0, x / 10); };
    if ((p.normal || index == 0) && index % 3 == 1) {
        line.advance = take(common::RoundDecimals(0, 0.30 * base));
        // Taken from the line after the limit was applied, so history and payroll line always show
        // the same advance.
        d.income.monthly_history.advance(dm.month) = line.advance;
    }
    if (p.normal) {
        if (index % 4 == 0) {
            line.deductions[kDeductionUnion] = take(common::RoundDecimals(0, 0.01 * base));
        }
        if (index % 15 == 7) line.deductions[kDeductionGarnishment] = take(tens(0.1 * base));
        if (index % 9 == 4) {
            line.deductions[kDeductionLoan] = take(tens(0.01 * r.Between(5, 12) * base));
        }
        if (index % 19 == 10) line.deductions[kDeductionInsurance] = take(100);
    }
}

EmployeeDraft MakeEmployee(int index, const DemoMonth& dm, std::unordered_set<std::string>& used) {
    // Each person has a generator of their own, seeded from the index. The draws for one employee
    // therefore do not shift those of the next, and with the same date and data the first 50
    // people of a larger demo are the people of a demo of 50.
    Random r(kDemoSeed ^ (static_cast<std::uint64_t>(index) * 0xD1B54A32D192ED03ull));
    const DemoPerson p = PickPerson(r, index, dm);
    EmployeeDraft d;
    personnel::EmployeeRecord& e = d.employee;
    personnel::EmployeeIncomeRecord& inc = d.income;
    // The three records get their defaults first; the steps below fill in only what differs, and
    // running these later would wipe that out.
    personnel::InitEmployeeRecord(e, p.code, dm.date);
    personnel::InitEmployeeIncomeRecord(inc, p.code, dm.date);
    payroll::InitPayrollLine(d.line, false, dm.norm_hours);

    NameEmployee(r, index, p, used, e);
    const DemoAddress address = FillAddress(r, e);
    e.has_other_income = p.convention ? '1' : '0';
    e.disability_grade = p.normal && index % 23 == 19 ? '2' : '0';
    const DemoHire hire = PickHire(r, index, p.birth, dm);
    e.hire_date = {hire.day, hire.month, hire.year};
    FillIncome(r, index, p, address, hire, e, dm, inc);

    // Paid on card at the company's first bank, or in cash.
    const bool card = !p.convention && index % 10 < 7;
    if (card) {
        // The four-digit branch and twelve random digits make the sixteen characters Iban() needs.
        const std::string iban = Iban("RNCB", "0082" + Digits(r, 12));
        personnel::SplitCardNumber(iban, e.salary_card, e.salary_card_tail);
        inc.bank_number = 1;
    }
    if (p.normal && index % 5 == 1) AddDependants(r, d, p.female, p.birth, dm, used);
    // Must follow both the disability grade set above and the dependants, since it adds up their
    // units.
    FillDeductionUnits(e);

    const double base = PickBaseSalary(r, index, p, inc.part_time_code, dm);
    FillLine(r, index, p, base, hire, dm, d);
    FillEarlierMonths(dm, hire.months_employed, base, d);

    // The working month: leave, then the timesheet.
    const std::int32_t norm = payroll::PartTimeNorm(dm.norm_hours, inc.part_time_code);
    const double daily = benefits::DailyHours(inc.part_time_code);
    // Whole working days of this contract: a norm of 168 hours at 8 a day gives 21.
    const int work_days = static_cast<int>(norm / daily);
    // Sick leave needs seven full months in the company, so the six months its base is computed
    // from are all filled.
    const bool sick = p.normal && hire.months_employed >= 7 && index % 11 == 6;
    const int vacation_days = TakeVacation(r, index, p, hire.months_employed, base, dm, d);
    int sick_days = sick ? r.Between(3, 8) : 0;
    // Leaves at least one day to work when the month has room for it: 20 working days with 5 of
    // vacation allow at most 14 sick days. The inner max prevents a negative limit.
    sick_days = std::min(sick_days, std::max(0, work_days - vacation_days - 1));
    if (sick_days > 0) TakeSickLeave(p, sick_days, base, dm, d);
    TakeAdvanceAndDeductions(r, index, p, base, dm, d);

    // The timesheet is what the leave leaves over: 160 hours with 3 vacation and 4 sick days of 8
    // hours make 160 - 56 = 104. Both day counts must be final here.
    d.line.hours_worked = static_cast<std::int32_t>(norm - (vacation_days + sick_days) * daily);
    d.line.salary_percent = 1;
    return d;
}

// ---- files ---------------------------------------------------------------------------

class RootGuard {
  public:
    // The old root is saved by the initializer before the body replaces it. The root is a setting
    // of the whole process, so other code resolving paths during the guard's life sees the new
    // one.
    explicit RootGuard(const fs::path& root) : saved_(common::InstallationRoot()) {
        common::SetInstallationRoot(root);
    }
    // Runs on early returns and exceptions as well, so the caller gets its own root back however
    // the creation ends.
    ~RootGuard() { common::SetInstallationRoot(saved_); }
    // Not copyable, because each copy would restore the root once more, possibly after someone
    // else had changed it.
    RootGuard(const RootGuard&) = delete;
    RootGuard& operator=(const RootGuard&) = delete;

  private:
    fs::path saved_;
};

bool Exists(const fs::path& p) {
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as missing.
    return fs::exists(p, ec);
}

// The demo's own payment places after the shipped ones, in the lines the
// nomenclature editor appends.
void AddDemoPlaces(const fs::path& file) {
    common::lnom_ob places;
    common::LoadCodeList(file, places);
    std::vector<std::string> lines;
    for (const DemoPlace& p : kDemoPlaces) {
        // A code the file already has is left alone, so no place is listed twice.
        if (places.FindByCode(p.code)) continue;
        lines.push_back(
            common::NomenclatureLine(2, common::NomenEntry(p.code, 1, p.account, p.name)));
    }
    common::AppendNomenclatureLines(file, lines);
}

// The company's health house first in CASE.DAT (the company window's
// convention); the other houses stay for the employees' list.
void PutHealthHouseFirst(const fs::path& file) {
    if (common::FileSizeOf(file) <= 0) return;
    std::vector<std::string> lines = common::ReadLines(file);
    auto it = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return common::TextToInt(l) == kHealthHouseCode;
    });
    if (it == lines.end() || it == lines.begin()) return;
    // Moves the one line to the front and keeps the others in order: A B C D with C as the wanted
    // line becomes C A B D.
    std::rotate(lines.begin(), it, it + 1);
    common::WriteLinesAtomic(file, lines);
}

std::optional<fs::path> ExecutableFolder() {
    std::string buf(4096, '\0');
    // readlink writes no terminating zero and returns the number of bytes, so the buffer is cut to
    // that length before it becomes a path.
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return std::nullopt;
    buf.resize(static_cast<std::size_t>(n));
    return fs::path(buf).parent_path();
}

}  // namespace

common::CalendarDate DemoDefaultDate() {
    common::CalendarDate d;
    d.day = 31;
    d.month = 3;
    d.year = 2011;
    // Has to match the three fields above: 2011 * 10000 + 3 * 100 + 31.
    d.packed = 20110331;
    return d;
}

const std::vector<std::string_view>& DemoCommonFiles() {
    // One list serves the check and both copying functions, so a name added here becomes required:
    // CheckedDataFolder rejects a data folder where it is missing or empty.
    static const std::vector<std::string_view> files = {common::kTaxTemplateFile,
                                                        common::kHealthHouseFile,
                                                        common::kPaymentPlaceFile,
                                                        common::kActivityCodeFile,
                                                        common::kDencFile,
                                                        common::kCorFile,
                                                        "sarb_leg.txt",
                                                        company::kValuesInForceFile};
    return files;
}

std::optional<fs::path> ShippedDataFolder() {
    // The environment variable outranks the search and is returned without looking inside;
    // CheckedDataFolder does that. An empty value counts as unset.
    if (const char* env = std::getenv("SALARII_DATA_DIR"); env && *env) return fs::path(env);
    const std::optional<fs::path> exe = ExecutableFolder();
    if (!exe) return std::nullopt;
    std::vector<fs::path> candidates = {*exe / ".." / "share" / "salarii" / "data",
                                        *exe / ".." / "data", *exe / ".." / ".." / "data"};
#if defined(SALARII_BUILD_TREE) && defined(SALARII_BUILD_DATA)
    // A program run from the folder it was built in, wherever that is, uses the
    // sources' data; an installed copy never does.
    std::error_code ec;
    const fs::path exe_folder = fs::weakly_canonical(*exe, ec);
    const fs::path build_tree = fs::weakly_canonical(fs::path(SALARII_BUILD_TREE), ec);
    // The comparison goes by path components and succeeds when the whole build path is a prefix of
    // the program's folder. A sibling whose name merely begins the same, such as build2 beside
    // build, does not match.
    if (!ec &&
        std::mismatch(build_tree.begin(), build_tree.end(), exe_folder.begin(), exe_folder.end())
                .first == build_tree.end()) {
        candidates.push_back(fs::path(SALARII_BUILD_DATA));
    }
#endif
    for (const fs::path& candidate : candidates) {
        // The tax template stands for the whole set: the first candidate where it is not empty
        // wins, so the order of the candidates is their priority.
        if (common::FileSizeOf(common::FileIn(candidate, common::kTaxTemplateFile)) > 0) {
            return candidate.lexically_normal();
        }
    }
    return std::nullopt;
}

std::optional<DemoInstallation> CreateDemoInstallation(const fs::path& root, common::Operator& op) {
    return CreateDemoInstallation(root, kDemoDefaultEmployees, DemoDefaultDate(), op);
}

namespace {

fs::path CheckedDataFolder(const fs::path& data_folder_in) {
    fs::path data_folder = data_folder_in;
    if (data_folder.empty()) data_folder = ShippedDataFolder().value_or(fs::path());
    if (data_folder.empty()) {
        throw common::FileError(std::string(kDemoNoDataMessage) + "(SALARII_DATA_DIR)", {});
    }
    // Stops at the first file that is missing or empty. Callers run this before creating anything,
    // so an incomplete data folder leaves the disk untouched.
    for (std::string_view name : DemoCommonFiles()) {
        const fs::path f = common::FileIn(data_folder, name);
        if (common::FileSizeOf(f) <= 0) {
            throw common::FileError(std::string(kDemoNoDataMessage) + data_folder.string(), f);
        }
    }
    return data_folder;
}

}  // namespace

fs::path CreateEmptyInstallation(const fs::path& root_in, const fs::path& data_folder_in) {
    const fs::path data_folder = CheckedDataFolder(data_folder_in);
    const fs::path root = fs::absolute(root_in).lexically_normal();
    const fs::path common_folder = common::FindExisting(root / "TP55" / "SAL2010");
    // The first folder of the way that is missing: all it holds is ours to remove.
    fs::path first_made;
    // Climbs from the target until something exists, so first_made ends as the topmost missing
    // folder: if only /a exists, /a/b/TP55/SAL2010 gives /a/b. The comparison with the parent
    // stops the climb at the file system root. If the whole path exists, first_made stays empty.
    for (fs::path p = common_folder; !p.empty() && p != p.parent_path(); p = p.parent_path()) {
        if (Exists(p)) break;
        first_made = p;
    }
    try {
        std::error_code ec;
        fs::create_directories(common_folder, ec);
        if (ec) {
            throw common::FileError(
                common::FileErrorMessage("NU SE POATE CREA DIRECTORUL", common_folder, ec),
                common_folder);
        }
        for (std::string_view name : DemoCommonFiles()) {
            common::CopyFileAs(common::FileIn(data_folder, name), common_folder / name);
        }
    } catch (...) {
        // A separate error code keeps a failed removal from throwing, so the caller receives the
        // original error. Folders that existed before are never removed.
        std::error_code ec;
        if (!first_made.empty()) fs::remove_all(first_made, ec);
        throw;
    }
    return common_folder;
}

namespace {

void CheckDemoRequest(int employees, const common::CalendarDate& date) {
    if (employees < 1 || employees > kDemoMaxEmployees) {
        throw std::invalid_argument("numarul de angajati trebuie sa fie intre 1 si " +
                                    std::to_string(kDemoMaxEmployees));
    }
    // Both ends of the year range are accepted. A bad request throws std::invalid_argument,
    // whereas trouble with files is reported as common::FileError.
    if (date.month < 1 || date.month > 12 || date.year < 1991 || date.year > 2090) {
        throw std::invalid_argument("data demonstratiei nu este valida");
    }
}

// The common files of the installation.
void CopyCommonFiles(const fs::path& data_folder, const fs::path& common_folder) {
    std::error_code ec;
    fs::create_directories(common_folder, ec);
    if (ec)
        throw common::FileError("NU SE POATE CREA DIRECTORUL " + common_folder.string(),
                                common_folder);
    for (std::string_view name : DemoCommonFiles()) {
        common::CopyFileAs(common::FileIn(data_folder, name), common_folder / name);
    }
}

// The demo company's own settings over those a new company gets.
void SetUpDemoCompany(const fs::path& folder) {
    company::WriteCompanySettingsFile(common::FileIn(folder, company::kSettingsFileName),
                                      DemoSettingsFile());
    // Works on the company's own copies, not the common ones, so CreateCompany must have put them
    // in the folder already.
    PutHealthHouseFirst(common::FileIn(folder, common::kHealthHouseFile));
    AddDemoPlaces(common::FileIn(folder, common::kPaymentPlaceFile));
    common::WriteTextSetting(common::FileIn(folder, common::kPayrollSettingsFile),
                             common::kBankClientCodeKey, kBankClientCode);
    company::WriteSingleLine(common::FileIn(folder, common::kActivityCodeFile), kActivityCode);
}

// The month and its norms.
DemoMonth MakeDemoMonth(const common::CalendarDate& date, const company::TaxTable& tax,
                        const fs::path& common_folder, const fs::path& folder) {
    DemoMonth dm;
    dm.date = date;
    dm.month = date.month;
    dm.year = date.year;
    // Year and month are joined into one number for the comparison, March 2011 being 201103. Below
    // the limit both wages stay 0, which SalaryOfMonth and FillLine take as the sign of the older
    // rules. Without an average wage in the tax table the 2011 level is used, which makes the
    // scale 1.
    if (date.year * 100 + date.month >= company::kExtraLinesFrom) {
        dm.minimum_wage = tax.minimum_wage;
        dm.average_wage = tax.average_wage > 0 ? tax.average_wage : kDrawnAverageWage;
    }
    const fs::path holidays = common::FileIn(common_folder, "sarb_leg.txt");
    for (int k = 0; k <= 12; ++k) {
        // MonthBack reads dm.month and dm.year, so these must be set before the loop.
        const auto [m, y] = MonthBack(dm, k);
        dm.norms_back[static_cast<std::size_t>(k)] = payroll::MonthNormHours(m, y, holidays);
    }
    dm.norm_hours = dm.norms_back[0];
    common::lnom_ob places;
    // Read from the company's folder after AddDemoPlaces has extended the list; otherwise the
    // civil agreements would fall back to the first place.
    common::LoadCodeList(folder, common::kPaymentPlaceFile, places);
    for (const auto& entry : places) dm.payment_places.push_back(entry.code());
    return dm;
}

// The personnel register and the month's lines, slot n with line n.
void WriteDemoEmployees(const fs::path& folder, const fs::path& payroll_file, int employees,
                        const DemoMonth& dm, common::Operator& op) {
    common::RecordFile venit(personnel::EmployeeFile(folder), personnel::kEmployeeRecordSize,
                             common::RecordFile::Mode::kCreate);
    common::RecordFile evide(personnel::IncomeFile(folder), personnel::kEmployeeIncomeRecordSize,
                             common::RecordFile::Mode::kCreate);
    common::RecordFile stat(payroll_file, payroll::kPayrollLineSize,
                            common::RecordFile::Mode::kCreate);
    common::RecordFile certificates(benefits::MedicalCertificateFile(folder, dm.month),
                                    benefits::kMedicalCertificateSize,
                                    common::RecordFile::Mode::kCreate);
    // Lives as long as the whole run, so a code is unique across all employees and their
    // dependants.
    std::unordered_set<std::string> used_codes;
    used_codes.reserve(static_cast<std::size_t>(employees) * 2);
    constexpr int kWaitStep = 1000;
    common::WaitWindow wait(op, "CREARE DEMONSTRATIE", employees, employees > kWaitStep);
    for (int i = 0; i < employees; ++i) {
        const EmployeeDraft d = MakeEmployee(i, dm, used_codes);
        // One append to each of the three files per pass keeps them parallel: slot i describes the
        // same person in each of them. Skipping one append would shift everybody after it.
        venit.Append(personnel::EncodeEmployeeRecord(d.employee));
        evide.Append(personnel::EncodeEmployeeIncomeRecord(d.income));
        stat.Append(payroll::EncodePayrollLine(d.line));
        if (d.certificate) {
            benefits::MedicalCertificate c = *d.certificate;
            // The count before the append is the slot the certificate is about to take, starting
            // from 0. Certificates exist for a few employees only, so their slots do not follow
            // the employee index.
            c.file_position = static_cast<std::int32_t>(certificates.Count());
            certificates.Append(benefits::EncodeMedicalCertificate(c));
        }
        if ((i + 1) % kWaitStep == 0) wait.Advance(i + 1);
    }
}

}  // namespace

std::optional<DemoInstallation> CreateDemoInstallation(const fs::path& root_in, int employees,
                                                       const common::CalendarDate& date,
                                                       common::Operator& op,
                                                       const fs::path& data_folder_in) {
    // A new installation: nobody's change yet, the journal starts with the first.
    const common::JournalSuspended unjournaled;
    CheckDemoRequest(employees, date);
    // Everything is checked before the first write.
    const fs::path data_folder = CheckedDataFolder(data_folder_in);

    const fs::path root = fs::absolute(root_in).lexically_normal();
    if (Exists(root) && !fs::is_directory(root)) {
        throw common::FileError("NU ESTE UN DIRECTOR: " + root.string(), root);
    }
    // Must stand before the DOS path is mapped and before the company functions run, so that they
    // work under the new root; it lasts until this function returns.
    RootGuard guard(root);
    const company::NewCompany company = DemoNewCompany(date.month, date.year);
    const fs::path common_folder = common::FindExisting(root / "TP55" / "SAL2010");
    const fs::path register_file = company::CompanyRegisterFile(common_folder);
    const fs::path company_folder = common::MapDosPath(company::NewCompanyPath(company));
    // An existing register or company folder ends the call with a message and an empty result, not
    // an exception. Nothing has been written at this point, so the existing data stays as it was.
    for (const fs::path& existing : {register_file, company_folder}) {
        if (Exists(existing)) {
            op.ShowMessage(std::string(kDemoExistsMessage) + existing.string());
            return std::nullopt;
        }
    }
    CopyCommonFiles(data_folder, common_folder);

    // The company, as the selection window creates it.
    company::CompanyRegister reg = company::ReadCompanyRegister(register_file);
    const company::InstallSettings install = company::ReadInstallSettings(common_folder);
    if (!company::CreateCompany(reg, register_file, company, company::kSalaryKind, install, op))
        return std::nullopt;
    const fs::path folder = common::FindExisting(company_folder);
    SetUpDemoCompany(folder);
    // Read from the new company's folder, so it has to follow CreateCompany. The month's wages
    // come from it, and the salaries depend on those.
    const company::TaxTable tax = company::LoadTaxTable(folder, date, op);
    const DemoMonth dm = MakeDemoMonth(date, tax, common_folder, folder);
    const fs::path payroll_file = payroll::PayrollFile(folder, date.month);
    WriteDemoEmployees(folder, payroll_file, employees, dm, op);

    DemoInstallation out;
    out.root = root;
    out.common_folder = common_folder;
    out.register_file = register_file;
    // The company just created is the register's last entry; entries count from 1, so reg.count is
    // itself a valid index. Name and path are reported as the register holds them.
    out.company_name = reg.entry(reg.count).name;
    out.company_path = reg.entry(reg.count).path;
    out.company_folder = folder;
    out.employees = employees;
    out.norm_hours = dm.norm_hours;
    out.payroll_file = payroll_file;
    out.tax_file = common::FileIn(folder, company::MonthTaxFileName(date.month));
    return out;
}

}  // namespace demo
