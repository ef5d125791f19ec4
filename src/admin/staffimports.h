#pragma once

// The hospital group's staff imports on the System Admin panel: "Imp_Med"
// (staff members, each a main member) and "Imp_Dep" (their dependants, each
// a policy of its own numbered under the staff member's number). Every
// person on the list gets a policy, re-activated where it had lapsed, a
// receipt "Imported Payment" and a paid-until date at the end of the month
// chosen; what each line did goes to "c:\reports\Med_Res_<h_m_s>.csv".

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace admin {

class AdminRun;

/** The list both imports read; the operator puts the staff or the dependant list there. */
inline constexpr char StaffImportFile[] = "c:\\temp1\\med_Imp.csv";
/** The results file: "c:\reports\" + this + hour_minute_second + ".csv". */
inline constexpr char StaffResultsPrefix[] = "Med_Res_";
/** The kinds of run, and the one lock they share: both write the same numbers. */
inline constexpr char StaffImportKind[] = "Imp_Med", DependantImportKind[] = "Imp_Dep",
                      StaffImportsLock[] = "Medrin Imports";

/** The identity number stored for a dependant whose number has fewer than five characters. */
inline constexpr char PlaceholderIdNumber[] = "1111111111111";
/** The birth date of an identity number that does not give one. */
inline const QDate PlaceholderBirthDate(1911, 11, 11);

/** The seven fields of a list line, as they stand (nothing trimmed). */
using StaffFields = std::array<QString, 7>;

/**
 * The fields of a line: fields 1 to 6 each end at a comma, field 7 runs to
 * the next comma or the end. Nullopt for a line with fewer than six commas,
 * which is not imported.
 */
std::optional<StaffFields> SplitStaffLine(const QString& line);

/** The number's stem: "0" put in front up to ten characters; a longer staff number stays as it is. */
QString StaffStem(const QString& staffNumber);

/**
 * The birth date of an identity number: at least five characters, all
 * digits, digits 3 and 4 a month 1 to 12, digits 5 and 6 (the fifth alone
 * when there are five) a day 1 to 31 of a date that exists; the century as
 * for a dependant (members::idnumber::dependantBirthDate on today). Anything
 * else gives PlaceholderBirthDate.
 */
QDate StaffBirthDate(const QString& idNumber, const QDate& today);

/** `sex` of a staff member: "1" when the field upper-cased is "M", else "2". */
QString StaffSex(const QString& sexField);

/**
 * The dependant's first name and sex from the name field: the name is the
 * field less its last four characters; "2" (female) when the three
 * characters that end one before the last, upper-cased, are "MOT" or "AUN",
 * else "1".
 */
QString DependantFirstName(const QString& nameField);
QString DependantSex(const QString& nameField);

/** The dependant's policy type: "4" when the amount field is exactly "24", else "3". */
QString DependantPolicyType(const QString& amountField);

/** The staff member's policy type: "2" for "Pension", else "1". */
QString StaffPolicyType(const QString& fundText);

/** The staff import through the run frame, for the month of `month`; fundText is `ComboBox64`. */
void RunStaffImport(AdminRun& run, const QDate& month, const QString& fundText);

/** The dependant import through the run frame, for the month of `month`. */
void RunDependantImport(AdminRun& run, const QDate& month);

} // namespace admin
