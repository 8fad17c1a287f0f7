#pragma once
// The fifteen listings of the personnel register window, written as listing
// files for the list printer.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"
#include "common/nomenclature.h"
#include "common/report_file.h"
#include "company/work_context.h"
#include "personnel/month_lines.h"

namespace personnel {

enum class PersonnelListing {
    kTotal,              // LISTA TOTAL ANGAJATI
    kMonth,              // ANGAJATI IN  LUNA CURENTA (F4)
    kByOccupation,       // LISTARE ANGAJATI DUPA FUNCTII
    kByPlace,            // LISTARE ANGAJATI DUPA LOC PLATA
    kByCategory,         // LISTARE ANGAJATI DUPA TIP CONTRACT
    kByContract,         // LISTARE ANGAJATI DUPA DURATA
    kByNorm,             // LISTARE ANGAJATI DUPA  NORMA
    kDependants,         // LISTA PERSOANE IN INTERTINERE
    kHired,              // ANGAJARI IN LUNA
    kLeft,               // PLECARI IN LUNA
    kActive,             // PERSONAL IN ACTIVITATE
    kContracts,          // LISTA CU DATE CONTRACTE DE MUNCA
    kByHireDate,         // LISTA SORTATA DUPA DATA ANGAJARII
    kByLeaveDate,        // LISTA SORTATA  DUPA DATA PLECARII
    kByTerminationDate,  // LISTA SORTATA  DUPA DATA LICHIDARII
};

struct PersonnelListingInfo {
    PersonnelListing id;
    std::string_view menu;   // the menu item
    std::string_view item;   // its caption
    std::string_view title;  // the heading, before the month and year
    std::string_view file;   // the listing file in the company folder
};

// The fifteen, in menu order.
std::span<const PersonnelListingInfo> PersonnelListings();
const PersonnelListingInfo& PersonnelListingOf(PersonnelListing id);

// An employee as the listings see him: both records and, when he has one,
// his line of the month.
struct ListingEmployee {
    EmployeeRecord employee;
    EmployeeIncomeRecord income;
    std::optional<MonthLineFields> line;
};

// Every employee of the list, in list order, with the month's line of those
// linked to one (the month index of `date` must be in the list).
std::vector<ListingEmployee> CollectListingEmployees(const std::filesystem::path& folder,
                                                     const common::CalendarDate& date,
                                                     const common::lnom_ob& employees,
                                                     MonthLines& lines);

// TIP SORTARE of the grouped listings: 0 list order, 1 occupation name, 2
// short occupation name (each then by name).
struct ListingRequest {
    PersonnelListing id = PersonnelListing::kTotal;
    int sort_choice = 0;
    int month = 1;
    int year = 0;
    int lines_per_page = 66;
    common::ListingIdentity company;
    std::string_view date_stamp;  // "" for now
};

// Writes the listing to `path` (a whole-file write).
void WritePersonnelListing(const ListingRequest& request,
                           const std::vector<ListingEmployee>& employees,
                           const common::lnom_ob& places, const std::filesystem::path& path);

// The listing of the working month as the personnel window prints it: the
// company's header and lines per page, every employee of the list, in the
// company folder under the listing's file name, which is returned.
std::filesystem::path WriteMonthListing(const company::WorkContext& ctx, PersonnelListing id,
                                        int sort_choice, MonthLines& lines);

}  // namespace personnel
