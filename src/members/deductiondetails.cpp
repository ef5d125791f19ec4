/*
 * Holds the two employer lists for stop orders and writes a member's deduction details to
 * `tbldebitorder`. writeDeductionDetails first collects column and value pairs for the halves the
 * payment method calls for, then looks whether the member has a row, and builds an INSERT or an
 * UPDATE from the same pairs. A half that the method does not name is left out of the statement,
 * so an update keeps what is stored in it.
 */
#include "members/deductiondetails.h"

#include "data/data.h"
#include "members/memberrules.h"

#include <utility>
#include <vector>

namespace members {

// The number is part of the item's text and counts within this list only: Justice is "06 Justice"
// here and "04 Justice" in the second list.
QStringList StopOrderEmployers1()
{
    return {QStringLiteral("01 Health"), QStringLiteral("1 Health"), QStringLiteral("02 Education"),
            QStringLiteral("03 SAPS"), QStringLiteral("04 Nature Conservation"),
            QStringLiteral("05 Correctional Services"), QStringLiteral("06 Justice"), QStringLiteral("07 Works"),
            QStringLiteral("08 Water & Forestry"), QStringLiteral("09 Home Affairs"), QStringLiteral("10 Agriculrure"),
            QStringLiteral("11 Finance"), QStringLiteral("12 Housing"), QStringLiteral("13 Welfare"),
            QStringLiteral("14 Transport"), QStringLiteral("15 Local Gover Affairs"), QStringLiteral("16 Royal Household"),
            QStringLiteral("17 Dept Of Justice"), QStringLiteral("18 Labour")};
}

QStringList StopOrderEmployers2()
{
    return {QStringLiteral("01 SAPS"), QStringLiteral("02 Nature Conservation"),
            QStringLiteral("03 Correctional Service"), QStringLiteral("04 Justice"),
            QStringLiteral("05 Water & Forestry"), QStringLiteral("06 Home Affairs"), QStringLiteral("07 Provincial"),
            QStringLiteral("08 Dept Of Defence"), QStringLiteral("09 Labour")};
}

// For a new member with only a stop order the statement starts "INSERT INTO tbldebitorder (lidno,
// EmpName1, EmpName2" and has no bank columns. For a member with a row it becomes "UPDATE
// tbldebitorder SET EmpName1 = :EmpName1, ...".
bool writeDeductionDetails(data::Connection& db, const QString& lidno, const QString& method,
                           const DebitOrderDetails& debit, const StopOrderDetails& stop)
{
    std::vector<std::pair<const char*, data::Value>> columns;
    if (methodHasDebitOrder(method))
        columns.insert(columns.end(), {{"Rek_Naam", debit.accountHolder},
                                       {"Rek_No", debit.accountNumber},
                                       {"Tipe_Rek", debit.accountType},
                                       {"BankName", debit.bankName},
                                       {"TakKode", debit.branchCode},
                                       {"Dat1", debit.start},
                                       {"Kere", debit.deductDay}});
    // Not an else: a method naming both orders adds both sets of columns.
    if (methodHasStopOrder(method))
        columns.insert(columns.end(), {{"EmpName1", stop.employer1},
                                       {"EmpName2", stop.employer2},
                                       {"SalNr", stop.salaryNumber},
                                       {"PayerName", stop.payerName},
                                       {"PayerID", stop.payerId},
                                       {"StartStop", stop.start}});
    // Without this stop an UPDATE would have an empty SET list, and an INSERT would leave a row
    // holding nothing but the member number.
    if (columns.empty())
        return false;

    data::Query existing(db, QStringLiteral("SELECT tranid FROM tbldebitorder WHERE lidno = :lidno LIMIT 1"));
    existing.bind("lidno", lidno);
    existing.open();

    // Only the fixed column names above are joined into the statement.
    data::Query q(db);
    if (existing.eof()) {
        QString names = QStringLiteral("lidno"), values = QStringLiteral(":lidno");
        for (const auto& [column, value] : columns) {
            // Each placeholder has the name of its column, so the one binding loop below serves
            // both statements.
            names += QStringLiteral(", ") + QLatin1String(column);
            values += QStringLiteral(", :") + QLatin1String(column);
        }
        q.setSql(QStringLiteral("INSERT INTO tbldebitorder (%1) VALUES (%2)").arg(names, values));
    } else {
        QStringList sets;
        for (const auto& [column, value] : columns)
            sets << QLatin1String(column) + QStringLiteral(" = :") + QLatin1String(column);
        q.setSql(QStringLiteral("UPDATE tbldebitorder SET %1 WHERE lidno = :lidno").arg(sets.join(QStringLiteral(", "))));
    }
    // Both statements use :lidno, the INSERT as a value and the UPDATE as its condition.
    q.bind("lidno", lidno);
    for (const auto& [column, value] : columns)
        q.bind(column, value);
    q.execSql();
    return true;
}

} // namespace members
