#pragma once

#include <QDate>
#include <QString>

namespace shell {
class TForm1;
}

namespace signing {

class TForm3;

/** What the salary deduction (stop order) authority names, wherever it is signed. */
struct StopOrderAuthority
{
    QString fullName;
    QString rank;
    QString salaryNr;
    QString headquarters;
    QString payPoint;
    QString idNumber;
    QString department;
    QString premium;
    /** The policy number the form asks for; a new application has none and gives the ID number. */
    QString reference;
    /** The first deduction: its month and year head the deduction lines. */
    QDate firstDeduction;
};

/** What the debit order authority names, wherever it is signed. */
struct DebitOrderAuthority
{
    QString name;
    QString idNumber;
    QString premium;
    /** The policy number the form asks for; a new application has none and gives the ID number. */
    QString policy;
    QString bank;
    QString branch;
    QString accountNr;
    QString accountType;
    QString branchCode;
    QString accountHolder;
    QString deductionDay;
    QDate commencing;
};

/**
 * Writes the stop order authority's window lines (every line but `Label7`
 * and `Label1` to `Label4`, which keep theirs) and returns its title: the
 * company long name, the operator's branch, the edition's payroll codes and
 * today come from the main window.
 */
QString WriteStopOrderAuthority(TForm3& window, shell::TForm1& main, const StopOrderAuthority& a);

/** Writes the debit order authority's window lines as WriteStopOrderAuthority does, and returns its title. */
QString WriteDebitOrderAuthority(TForm3& window, shell::TForm1& main, const DebitOrderAuthority& a);

} // namespace signing
