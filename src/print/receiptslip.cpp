/*
 * Makes a printed receipt in two steps: a Compose function turns the slip's values into a list of
 * text lines, and the Draw function of the same slip puts that list on a canvas, one row for each
 * entry. The list is all that passes between them, and the fonts are chosen mostly by a line's
 * index, so the order and number of the composed lines are part of the layout. Both slips share
 * the head, the alert notices and the row drawing. Branch and date decide which festive and notice
 * blocks follow the footer.
 */
#include "print/receiptslip.h"

#include "print/canvas.h"

namespace print {

namespace {

// Branches whose slips may carry the festive block. Both composers compare the whole name, case
// included, so another spelling of a branch gets no greeting.
const QStringList seasonBranches = {QStringLiteral("Korvash"), QStringLiteral("Dravell"), QStringLiteral("Fenrock"),
                                    QStringLiteral("Saltrey"), QStringLiteral("Brimhollow")};

// Gives an empty string past the end of the list, so a header or footer with fewer than four lines
// still takes four rows and the rows after it keep their index. Lines beyond the fourth are not
// asked for. A negative index is not checked.
QString line(const QStringList& lines, int i)
{
    return i < lines.size() ? lines[i] : QString();
}

// Adds twelve rows, whatever the values hold: 0 to 3 the header, 4 a blank, 5 to 11 the captioned
// values. The size functions of both Draw functions count on these positions, so a row added here
// moves everything below it. The two captions are passed in because the slips word them
// differently.
void addHead(QStringList& out, const SlipValues& v, const QString& memberCaption, const QString& receiptCaption)
{
    for (int i = 0; i < 4; ++i)
        out << line(v.header, i);
    out << QStringLiteral(" ");
    out << QStringLiteral("Branch :  ") + v.branch;
    out << QStringLiteral("Telephone :  ") + v.branchTel;
    out << QStringLiteral("Cashier :  ") + v.cashier;
    out << memberCaption + v.member;
    out << receiptCaption + v.receiptNo;
    out << QStringLiteral(" Payment Received : R") + v.amount;
    // An invalid date leaves the caption alone on the row; its month is 0, so no festive block
    // follows either.
    out << QStringLiteral(" Paid On : ") + v.today.toString(QStringLiteral("dd/MM/yyyy"));
}

// The alert notices, in the order of the member screen's alert labels; true when any was added.
bool addAlertNotices(QStringList& out, const SlipNotices& n)
{
    const std::pair<bool, const char*> alerts[] = {
        {n.postalAddressIncorrect, "correct postal address."},
        {n.idNumberIncorrect, "  correct ID Number."},
        {n.cellphoneIncorrect, "correct cellphone nr."},
    };
    bool any = false;
    // Each alert that is showing adds five rows, so two alerts push whatever follows down by ten.
    for (const auto& [showing, text] : alerts) {
        if (!showing)
            continue;
        any = true;
        out << QStringLiteral(" ") << QStringLiteral("*   *   *   *   *   *   * ")
            << QStringLiteral(" We do not have your ") << QString::fromLatin1(text)
            << QStringLiteral("*   *   *   *   *   *   *  ");
    }
    return any;
}

QString dependantLine(const SlipDependant& d)
{
    return QStringLiteral(" ") + d.initials + QStringLiteral(" ") + d.surname;
}

} // namespace

// Picks the dependants a slip names as too old for cover, in their given order. A row counts only
// when its first cell is filled, its age can be read and is above 21, its relationship is CHILD
// and its status is one of three; whatever fails a test is left out silently.
std::vector<SlipDependant> DependantsOver21(const std::vector<SlipDependant>& dependants)
{
    std::vector<SlipDependant> out;
    for (const SlipDependant& d : dependants) {
        if (d.firstCell.isEmpty())
            continue;
        // Whole years: the age up to its decimal point.
        bool ok = false;
        // "21.9" is cut to 21 and left out, "22.0" gives 22 and stays. An empty age, or one with a
        // comma such as "22,5", does not convert and the dependant is skipped.
        const int years = d.age.section(QLatin1Char('.'), 0, 0).trimmed().toInt(&ok);
        if (!ok || years <= 21)
            continue;
        if (d.relationship.compare(QStringLiteral("CHILD"), Qt::CaseInsensitive) != 0)
            continue;
        // Case is ignored here as for the relationship, but neither text is trimmed: a trailing
        // space makes the comparison fail.
        const QString status = d.status.toUpper();
        if (status != QStringLiteral("ACTIVE") && status != QStringLiteral("RE-JOINED")
            && status != QStringLiteral("SUSPENDED"))
            continue;
        out.push_back(d);
    }
    return out;
}

// True from 25 November to 8 January, both days included. The span crosses the new year, so it
// takes three tests on month and day and holds in every year.
bool FestiveSeason(const QDate& today)
{
    return (today.month() == 11 && today.day() >= 25) || today.month() == 12 || (today.month() == 1 && today.day() <= 8);
}

// The year being wished for: 20 December 2016 gives 2017, and 5 January 2017 gives 2017 as well,
// since the new year has then begun.
int FestiveYear(const QDate& today) { return today.month() >= 11 ? today.year() + 1 : today.year(); }

QString ProsperousLine(const QDate& today)
{
    return QStringLiteral("    and a prosperous %1.").arg(FestiveYear(today));
}

QStringList ComposeCounterSlip(const SlipValues& v)
{
    QStringList out;
    addHead(out, v, QStringLiteral(" Member Number : "), QStringLiteral(" Receipt Number : "));
    out << QStringLiteral(" Policy paid until : ") + v.paidUntil;
    out << QString(27, QLatin1Char(' '));
    out << QStringLiteral("Thank you for your support.  ");
    out << QStringLiteral("    ");
    out << QStringLiteral("Underwritten by Tarvik Developing Markets");
    out << QStringLiteral("    ");
    for (int i = 0; i < 4; ++i)
        out << line(v.footer, i);
    out << QStringLiteral("    ") << QStringLiteral("    ") << QStringLiteral("       .");

    // Held to December 2016 because the closing days below are fixed text; in another year they
    // would be wrong. The block adds fifteen rows.
    if (seasonBranches.contains(v.branch) && v.today.year() == 2016 && v.today.month() == 12) {
        out << QStringLiteral("        VLM wishes you a  ") << QStringLiteral("   wonderful festive season")
            << ProsperousLine(v.today) << QStringLiteral(" ")
            << QStringLiteral("Please take note of our office  ") << QStringLiteral("hours during December. ")
            << QStringLiteral("  16 December - Closed") << QStringLiteral("  24 December - Closed")
            << QStringLiteral("  25 December - Closed") << QStringLiteral("  26 December - Closed")
            << QStringLiteral("  27 December - Closed ") << QStringLiteral("  01 January - Closed")
            << QStringLiteral("  02 January - Closed") << QStringLiteral(" ") << QStringLiteral(" .");
    }

    if (v.branch != QStringLiteral("Quellmar")) {
        // The result is not needed here: this slip has no closing request that depends on whether
        // an alert was added.
        addAlertNotices(out, v.notices);
        const std::vector<SlipDependant> over = DependantsOver21(v.notices.dependants);
        if (!over.empty()) {
            // The heading's text, its five leading spaces included, is what DrawCounterSlip looks
            // for to enlarge it; change both together.
            out << QStringLiteral("   ") << QStringLiteral("     Important Notice")
                << QStringLiteral("----------------------------------") << QStringLiteral("These dependants are older")
                << QStringLiteral("then 21 and are not covered :");
            for (const SlipDependant& d : over)
                out << dependantLine(d);
            out << QStringLiteral("Please note cover for children ") << QStringLiteral("between the ages of 21 and 29")
                << QStringLiteral("years is available on the") << QStringLiteral("express plan.")
                << QStringLiteral("Please consult the office for") << QStringLiteral("more information.") << QString()
                << QStringLiteral("Main member must make next") << QStringLiteral("premium payment at branch")
                << QStringLiteral("due to dependant becoming") << QStringLiteral("21 years of age.")
                << QStringLiteral("----------------------------------") << QString() << QString();
        }
    }
    return out;
}

QStringList ComposeWrongAmountSlip(const SlipValues& v)
{
    QStringList out;
    addHead(out, v, QStringLiteral(" Member Nr : "), QStringLiteral(" Receipt Nr : "));
    out << QStringLiteral(" ");
    out << QStringLiteral(" Policy paid until : ") + v.paidUntil;
    // U+00A4 is the currency sign, written by its code and set after 32 spaces; the counter slip
    // has a row of spaces alone at this place.
    out << QString(32, QLatin1Char(' ')) + QChar(0x00A4) + QLatin1Char(' ');
    out << QStringLiteral("Thank you for your support.  ");
    out << QStringLiteral(" ");
    for (int i = 0; i < 4; ++i)
        out << line(v.footer, i);

    const QDate t = v.today;
    // Narrower than FestiveSeason in November, whose last six days count in 2017 alone: 26
    // November 2017 is in season, 26 November 2018 is not. December and 1 to 8 January count in
    // every year.
    const bool season = (t.year() == 2017 && t.month() == 11 && t.day() >= 25 && t.day() <= 30) || t.month() == 12
                        || (t.month() == 1 && t.day() <= 8);
    if (seasonBranches.contains(v.branch) && season) {
        out << QStringLiteral(" ") << QStringLiteral(" ")
            << QString(5, QLatin1Char(' ')) + v.companyName + QStringLiteral(" wishes you a  ")
            << QStringLiteral("   wonderful festive season") << ProsperousLine(t)
            << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" .");
    }

    if (v.branch != QStringLiteral("Quellmar")) {
        // Gathers both kinds of notice, so that the request to visit the office is printed once,
        // after the last of them, and not at all when there was none.
        bool any = addAlertNotices(out, v.notices);
        // Dependants are listed only when the caller asks for the check; ComposeCounterSlip lists
        // them without looking at this flag.
        if (v.notices.checkDependants) {
            const std::vector<SlipDependant> over = DependantsOver21(v.notices.dependants);
            if (!over.empty()) {
                any = true;
                out << QStringLiteral("   ") << QStringLiteral("*   *   *   *   *   *   * ")
                    << QStringLiteral("These dependants are older") << QStringLiteral("then 21 and are not covered :");
                for (const SlipDependant& d : over)
                    out << dependantLine(d);
                out << QStringLiteral("*   *   *   *   *   *   * ");
            }
        }
        if (any) {
            out << QStringLiteral(" ") << QStringLiteral("Please visit our offices to")
                << QStringLiteral(" correct this information. ") << QString();
        }
    }
    return out;
}

namespace {

void drawLogo(Canvas& canvas, const QImage& logo)
{
    // A null image is left out without moving any text: the first line starts at x 80, right of
    // the logo's edge at 70, whether or not there is a logo.
    if (!logo.isNull())
        canvas.stretchDraw(QRect(QPoint(1, 1), QPoint(70, 50)), logo);
}

// Draws the list from top to bottom, asking sizeOf for each row's font size by index. Row 0 has a
// fixed place beside the logo; row i after it stands at 60 + i * spacing, so with a spacing of 20
// row 1 is at 80 and row 5 at 160. An empty line draws no text but keeps its row.
void drawLines(Canvas& canvas, const QStringList& lines, int spacing, const std::function<double(int)>& sizeOf)
{
    // A new Font, set again for each row, so the angle of the side text drawn before does not
    // carry over to the lines.
    Font f;
    for (int i = 0; i < lines.size(); ++i) {
        f.size = sizeOf(i);
        canvas.setFont(f);
        if (i == 0)
            canvas.textOut(80, 10, lines[i]);
        else
            canvas.textOut(10, 60 + i * spacing, lines[i]);
    }
}

} // namespace

void DrawCounterSlip(Canvas& canvas, const QStringList& lines, int spacing, const QImage& logo)
{
    drawLogo(canvas, logo);
    Font turned;
    turned.size = 9;
    turned.angle = 270;
    canvas.setFont(turned);
    canvas.textOut(400, 75, QStringLiteral("TARVIK DEVELOPING MARKETS"));
    // Each line once: the footer block (lines 19 to 22) a size larger.
    drawLines(canvas, lines, spacing, [&](int i) {
        if (i == 0)
            return 30.0;
        if (i <= 3)
            return 10.0;
        // Found by its text, as its row is not fixed: it is 26 when nothing comes between, 31
        // after one alert, 41 after the festive block.
        if (lines[i] == QStringLiteral("     Important Notice"))
            return 13.0;
        if (i >= 19 && i <= 22)
            return 9.0;
        return 8.0;
    });
}

void DrawWrongAmountSlip(Canvas& canvas, const QStringList& lines, int spacing, const QImage& logo,
                         const QString& policyCompany)
{
    drawLogo(canvas, logo);
    Font turned;
    turned.size = 10;
    turned.angle = 270;
    canvas.setFont(turned);
    // The company is written twice along the same edge, starting at y 5 and y 200.
    canvas.textOut(400, 5, policyCompany);
    canvas.textOut(400, 200, policyCompany);
    drawLines(canvas, lines, spacing, [](int i) {
        if (i == 0)
            return 30.0;
        if (i <= 3)
            return 10.0;
        // The footer ends at row 20, so these are the first four rows of what follows it: the
        // opening of the festive block in season, otherwise that of the first notice.
        if (i >= 21 && i <= 24)
            return 12.0;
        return 8.0;
    });
}

} // namespace print
