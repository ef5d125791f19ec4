/*
 * Puts dates, times and ages into the fixed text the report files carry, builds the lookup of a
 * code's description and writes a report's audit row. The functions keep no state: login, database
 * and date settings come in with the call.
 */
#include "reports/reportformats.h"

#include "shell/loginstate.h"
#include "data/auditrow.h"
#include "shell/tform1.h"

#include <cmath>

namespace reports {

void WriteReportAudit(shell::TForm1& form, const QString& description)
{
    data::WriteAuditRow(form.db(), {form.login.UserName, form.login.mymac, QString()}, description);
}

QString ReportDate(const shell::FormatSettings& format, const QDate& day)
{
    return format.dateText(day.isValid() ? day : QDate(1899, 12, 30));
}

QString ReportTime(const QTime& time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

QDateTime PeriodBound(const QDate& day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute));
}

QDate MonthsBefore(const QDate& day, int months)
{
    return day.addMonths(-months);
}

QString AgeText(const QDate& birth, const QDate& today)
{
    const double years = std::abs(double(birth.daysTo(today))) / 365.25;
    // "d.dddddddddddddde+XX": the first digit, the point, then the next digits,
    // rounded to 15 significant digits as the exponent form rounds them.
    const QString mantissa = QString::number(years, 'e', 14);
    const QString field = QLatin1Char(' ') + mantissa.left(16);
    // The point sits at index 2, so taking 3 before 2 moves it one digit right: 7853 days are
    // 21.5003 years, " 2.15003...", which gives " 21.50".
    const QChar picked[] = {field[0], field[1], field[3], field[2], field[4], field[5]};
    return QString(picked, 6);
}

bool HiddenByBranchLock(const QString& userLock, const QString& memberBranch)
{
    return userLock.size() >= 3 && memberBranch != userLock;
}

QString MemberAgeText(const QDate& birth, const QDate& today)
{
    const double years = std::abs(double(birth.daysTo(today))) / 365.25;
    // The significant digits as the 15-digit exponent form gives them, then cut to four.
    QString digits = QString::number(years, 'e', 14).left(16);
    digits.remove(1, 1);
    // An invalid birth date has year 0 and counts no days, so it takes three digits: " 000.0".
    const int whole = birth.year() < 1908 ? 3 : 2;
    return QLatin1Char(' ') + digits.left(whole) + QLatin1Char('.') + digits.mid(whole, 4 - whole);
}

QString CodeDescriptionSql(const QString& groupParameter, const QString& codeExpression)
{
    // The lowest tranid wins when a group holds a code twice. The code expression becomes part of
    // the SQL itself, so pass a column or a placeholder, not a value.
    return QStringLiteral("COALESCE((SELECT g.GenericDescriptionENG FROM generics g WHERE g.GenGroupID = :%1 AND "
                          "CAST(g.GenericID AS CHAR) = %2 ORDER BY g.tranid LIMIT 1), '')")
        .arg(groupParameter, codeExpression);
}

} // namespace reports
