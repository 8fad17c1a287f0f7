/*
 * Describes the byte layout of the payroll line and of the payroll result as two tables, and hands
 * both to the common layout registry so that the journal of changes can name fields instead of
 * showing raw offsets. Offsets, record sizes and repeat counts come from the constants of
 * PayrollLine and PayrollResult, so the tables follow those types when a field moves. The value
 * kinds, keys and labels are written by hand and must be kept in step with them. Nothing takes
 * effect until RegisterJournalLayouts is called, and no state is kept here.
 */
#include "payroll/journal_layouts.h"

#include "common/journal_layout.h"
#include "payroll/payroll_line.h"
#include "payroll/payroll_result.h"

namespace payroll {

namespace {

using common::JournalValue;
// Short names for the value kinds, so that a table row fits on one line. The kind has to match how
// the field is stored, not what it means: the deduction type and the insured code of a payroll
// line are codes, yet they are listed as reals. A wrong kind would make the journal read the right
// offset with the wrong width or encoding.
constexpr JournalValue kText = JournalValue::kText;
constexpr JournalValue kChar = JournalValue::kChar;
constexpr JournalValue kInt = JournalValue::kInt32;
constexpr JournalValue kReal = JournalValue::kReal6;

// The payroll line as the journal names its fields.
common::RecordLayout LineLayout() {
    using L = PayrollLine;
    // A row gives the offset, the kind, a key, the label and, where needed, a repeat count
    // followed by two flags. The arguments are positional, so a row that sets the flags must write
    // the count too, which is why single fields such as the hours worked carry a 1. Repeated
    // fields are one row: the bonus rows cover kBonusCount consecutive values from a single
    // starting offset, and the deductions kDeductionCount. A field added to PayrollLine needs its
    // own row here. The ## in the file name stands for the two digits of the month.
    common::RecordLayout line = common::MakeLayout(
        "STAT##.DAT", L::kSize,
        {{L::kEmployeeCode, kText, "employee_code", "MARCA"},
         {L::kOccupationCode, kText, "occupation_code", "FUNCTIE"},
         {L::kSurname, kText, "surname", "NUME SALARIAT"},
         {L::kFirstName, kText, "first_name", "PRENUME"},
         {L::kCategory, kInt, "category", "CATEGORIE RD"},
         {L::kPaymentPlace, kInt, "payment_place", "LOC PLATA"},
         {L::kCalcType, kInt, "calc_type", "TIP CALCUL"},
         {L::kHoursWorked, kInt, "hours_worked", "ORE LUCRATE", 1, false, true},
         {L::kNormHours, kInt, "norm_hours", "NUMAR ORE ETALON"},
         {L::kPersonalCode, kText, "personal_code", "COD NUMERIC PERSONAL"},
         {L::kBaseSalary, kReal, "base_salary", "SALAR BAZA", 1, false, true},
         {L::kAdvance, kReal, "advance", "AVANS"},
         {L::kDeductionType, kReal, "deduction_type", "TIP DEDUCERE IMPOZIT"},
         {L::kRestToPay, kReal, "rest_to_pay", "REST PLATA", 1, false, true},
         {L::kInsuredCode, kReal, "insured_code", "COD ASIGURAT"},
         {L::kGross, kReal, "gross", "VENIT BRUT", 1, false, true},
         {L::kIncomeTax, kReal, "income_tax", "IMPOZIT", 1, false, true},
         {L::kHealthContribution, kReal, "health_contribution", "CASS"},
         {L::kPensionBase, kReal, "pension_base", "BAZA CAS"},
         {L::kUnemploymentContribution, kReal, "unemployment_contribution", "SOMAJ"},
         {L::kPensionContribution, kReal, "pension_contribution", "CAS"},
         {L::kReserved156, kReal, "reserved_156", "REZERVAT 156"},
         {L::kBonusPercentBase, kReal, "bonus_percent_base", "SPOR PROCENTUAL", L::kBonusCount},
         {L::kBonusPercentHours, kReal, "bonus_percent_hours", "SPOR ORE", L::kBonusCount},
         {L::kBonusFixed, kReal, "bonus_fixed", "SPOR SUMA", L::kBonusCount},
         {L::kBonusHours, kReal, "bonus_hours", "SP.ORE", L::kBonusCount},
         {L::kSalaryPercent, kReal, "salary_percent", "PROCENT"},
         {L::kVacationPay, kReal, "vacation_pay", "VAL.CO"},
         {L::kSickPay, kReal, "sick_pay", "VAL.CM"},
         {L::kSickPayFund, kReal, "sick_pay_fund", "CM.CAS"},
         {L::kPremiums, kReal, "premiums", "PRIME"},
         {L::kVacationPaid, kReal, "vacation_paid", "CO PLATIT"},
         {L::kSickPaid, kReal, "sick_paid", "CM PLATIT"},
         {L::kPremiumsPaid, kReal, "premiums_paid", "PRIME PLATITE"},
         {L::kAdjustments, kReal, "adjustments", "REGULARIZARI"},
         {L::kDeductions, kReal, "deductions", "RETINERE", L::kDeductionCount},
         {L::kTechUnemploymentHours, kReal, "tech_unemployment_hours", "ORE SOMAJ TEHNIC"},
         {L::kTechUnemploymentPay, kReal, "tech_unemployment_pay", "VAL.SOMAJ TEHNIC"},
         {L::kReserved648, kReal, "reserved_648", "REZERVAT 648/##", 3},
         {L::kPartTimeCode, kChar, "part_time_code", "NORMA DE LUCRU"},
         {L::kContractCode, kChar, "contract_code", "TIP CONTRACT"}});
    // Set apart from the table because it belongs to the record and not to a field: it tells where
    // in a line the employee code sits. It reuses the offset of the first row, so both move
    // together. ResultLayout leaves this member at its default, since its records are totals of a
    // place and not lines of one employee.
    line.code_offset = L::kEmployeeCode;
    return line;
}

// The place totals of CENmm.DAT as the journal names their fields.
common::RecordLayout ResultLayout() {
    using R = PayrollResult;
    // Works as the table above, but with the offsets of PayrollResult. Several keys appear in both
    // tables at different offsets and sometimes with another kind: hours_worked is a 32-bit
    // integer in the line and a real here, so rows cannot be copied across unchecked. The reserved
    // stretches are listed as well, which keeps the record covered to its end: four six-byte reals
    // from 684 run up to 708, one more real fits before 714, and the marks at 714 and 715 close
    // the 716 bytes.
    return common::MakeLayout(
        "CEN##.DAT", R::kSize,
        {{R::kResultKey, kText, "result_key", "CHEIE REZULTAT"},
         {R::kResultMark, kChar, "result_mark", "MARCAJ REZULTAT"},
         {R::kPersonCount, kInt, "person_count", "NR.ANG.", 1, false, true},
         {R::kBaseSalary, kReal, "base_salary", "SALAR BAZA"},
         {R::kHoursWorked, kReal, "hours_worked", "ORE LUCRATE"},
         {R::kBasePay, kReal, "base_pay", "REALIZAT"},
         {R::kVacationHours, kReal, "vacation_hours", "ORE CO"},
         {R::kVacationBonus, kReal, "vacation_bonus", "PRIMA VACANTA"},
         {R::kVacationPay, kReal, "vacation_pay", "VAL.CO"},
         {R::kSickHours, kReal, "sick_hours", "ORE CM"},
         {R::kSickPay, kReal, "sick_pay", "VAL.CM"},
         {R::kFundSickHours, kReal, "fund_sick_hours", "ORE CM DIN CAS"},
         {R::kSickPayFund, kReal, "sick_pay_fund", "CM.CAS"},
         {R::kSickPayCode2, kReal, "sick_pay_code2", "VAL.CM COD 2"},
         {R::kSickPayFundCode2, kReal, "sick_pay_fund_code2", "CM.CAS COD 2"},
         {R::kPensionBaseSick, kReal, "pension_base_sick", "BAZA CAS CM"},
         {R::kPremiums, kReal, "premiums", "PRIME"},
         {R::kAdjustments, kReal, "adjustments", "REGULARIZARI"},
         {R::kGross, kReal, "gross", "VENIT BRUT", 1, false, true},
         {R::kGrossWithoutFundSick, kReal, "gross_without_fund_sick", "VENIT BRUT FARA CM.CAS"},
         {R::kUnemploymentContribution, kReal, "unemployment_contribution", "SOMAJ"},
         {R::kPensionBase, kReal, "pension_base", "BAZA CAS"},
         {R::kPensionContribution, kReal, "pension_contribution", "CAS"},
         {R::kHealthBase, kReal, "health_base", "BAZA CASS"},
         {R::kHealthContribution, kReal, "health_contribution", "CASS"},
         {R::kDeductedFlagged, kReal, "deducted_flagged", "DEDUCERI MARCATE"},
         {R::kNetIncome, kReal, "net_income", "VENIT NET"},
         {R::kPersonalDeduction, kReal, "personal_deduction", "DEDUCERE PERSONALA"},
         {R::kExtraDeduction, kReal, "extra_deduction", "DEDUCERE SUPLIMENTARA"},
         {R::kTaxableIncome, kReal, "taxable_income", "VENIT IMPOZABIL"},
         {R::kOtherTaxable, kReal, "other_taxable", "ALTE VENITURI IMPOZABILE"},
         {R::kIncomeTax, kReal, "income_tax", "IMPOZIT", 1, false, true},
         {R::kAdvance, kReal, "advance", "AVANS"},
         {R::kMonthPayments, kReal, "month_payments", "PLATI IN LUNA"},
         {R::kPayCash, kReal, "pay_cash", "TOT.CASA"},
         {R::kPayCard, kReal, "pay_card", "TOT.CARD"},
         {R::kBonusAmounts, kReal, "bonus_amounts", "SPOR", R::kBonusAmountCount},
         {R::kDeductions, kReal, "deductions", "RETINERE", R::kDeductionCount},
         {R::kDeathAllowance, kReal, "death_allowance", "AJUTOR DECES"},
         {R::kNonGrossBonuses, kReal, "non_gross_bonuses", "SPORURI NEINCLUSE IN BRUT"},
         {R::kRunFundSickCode2, kReal, "run_fund_sick_code2", "CM.CAS COD 2 RULARE"},
         {R::kDisabledCount, kReal, "disabled_count", "NR.HANDICAPATI"},
         {R::kReserved654, kReal, "reserved_654", "REZERVAT 654/##", 3},
         {R::kEmployerBase, kReal, "employer_base", "BAZA ANGAJATOR"},
         {R::kUnemploymentBase, kReal, "unemployment_base", "BAZA SOMAJ"},
         {R::kReserved684, kReal, "reserved_684", "REZERVAT 684/##", 4},
         {R::kTechUnemploymentPay, kReal, "tech_unemployment_pay", "VAL.SOMAJ TEHNIC"},
         {R::kMark714, kChar, "mark_714", "MARCAJ 714"},
         {R::kMark715, kChar, "mark_715", "MARCAJ 715"}});
}

}  // namespace

// Builds both layouts anew and passes them on. Code that wants field names for these files must
// run after this call.
void RegisterJournalLayouts() {
    common::RegisterRecordLayout(LineLayout());
    common::RegisterRecordLayout(ResultLayout());
}

}  // namespace payroll
