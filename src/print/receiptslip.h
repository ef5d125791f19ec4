#pragma once

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace print {

class Canvas;

/** A dependant as the member screen's dependants grid shows it. */
struct SlipDependant
{
    QString firstCell;    ///< the grid's first cell; rows where it is empty are not dependants
    QString initials;
    QString surname;
    QString relationship; ///< "CHILD", "SPOUSE", ...
    QString status;       ///< "ACTIVE", "RE-JOINED", ...
    QString age;          ///< as the grid shows it ("21.4")
};

/** The member notices a slip carries: the member screen's alerts that are showing, and the dependants. */
struct SlipNotices
{
    bool postalAddressIncorrect = false; ///< "Postal Address Incorrect" showing
    bool idNumberIncorrect = false;      ///< "Id Number Incorrect" showing
    bool cellphoneIncorrect = false;     ///< "CellPhone Number Incorrect" showing
    bool checkDependants = false;        ///< "Check Dependants" showing (the wrong-amount slip lists dependants only then)
    std::vector<SlipDependant> dependants;
};

/** Everything a premium slip says. */
struct SlipValues
{
    QStringList header; ///< the four header lines ("Rec.Ini" lines 1 to 4)
    QStringList footer; ///< the four footer lines ("Rec.Ini" lines 5 to 8)
    QString branch;     ///< the operator's branch
    QString branchTel;
    QString cashier;    ///< the operator's name
    QString member;     ///< member number
    QString receiptNo;
    QString amount;     ///< whole rands, no currency sign
    QString paidUntil;  ///< the paid-until date as year/month/day
    QDate today;
    QString companyName; ///< the company name of the welcome panel (wrong-amount slip's season lines)
    SlipNotices notices;
};

/** The season of the slips' festive wishes: 25 November to 8 January. */
bool FestiveSeason(const QDate& today);

/**
 * The year a slip's season's wishes name ("    and a prosperous 2020."):
 * in November and December the coming year, in January the year just begun.
 */
int FestiveYear(const QDate& today);

/** The wishes' line naming that year. */
QString ProsperousLine(const QDate& today);

/** The dependants a slip lists as not covered: children older than 21 who are in force. */
std::vector<SlipDependant> DependantsOver21(const std::vector<SlipDependant>& dependants);

/** The lines of the counter receipt's slip, line 0 first. */
QStringList ComposeCounterSlip(const SlipValues& v);

/** The lines of the wrong-amount receipt's slip, line 0 first. */
QStringList ComposeWrongAmountSlip(const SlipValues& v);

/**
 * Lays out a counter slip: the logo stretched into (1, 1)-(70, 50), the
 * turned company line, line 0 large at (80, 10) and line i at x 10 and y
 * 60 + i x spacing. A null logo is left out.
 */
void DrawCounterSlip(Canvas& canvas, const QStringList& lines, int spacing, const QImage& logo);

/** Lays out a wrong-amount slip as DrawCounterSlip, with the policy's company name turned, twice. */
void DrawWrongAmountSlip(Canvas& canvas, const QStringList& lines, int spacing, const QImage& logo,
                         const QString& policyCompany);

} // namespace print
