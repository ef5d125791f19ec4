/*
 * Builds the member details report as a list of text lines and prints it, for the member on screen
 * or for a range of numbers. The text comes mostly from the member screen's controls, not from the
 * tables, so the screen must hold the right member, with its tabs loaded, before the lines are
 * built. Range printing therefore drives the screen itself: it puts each number in the search box,
 * lets the lookup run and then calls the same handler as the single print. The current member, the
 * login state and the selected printer are shared through the form.
 */
#include "members/memberreport.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/codegroup.h"
#include "data/data.h"
#include "members/idnumber.h"
#include "members/memberscreen.h"
#include "platform/paths.h"
#include "print/canvas.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "data/daytext.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/hourglass.h"
#include "ui/wholenumber.h"

#include <QHash>

namespace members {

namespace {

/** Right 72 "Print Multiple". */
constexpr int ReportPrintMultipleRight = 72;
/** Right 120 "Policy Amend". */
constexpr int ReportPolicyAmendRight = 120;
/** The heading lines 0 to 3 are drawn at the receipt spacing. */
constexpr int ReportHeadingLines = 4;
constexpr int ReportX = 30;
/** Range numbers are written with at least eight digits. */
constexpr int RangeNumberDigits = 8;

QString reportSpaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

/** The text padded with spaces to at least width characters. */
QString atLeast(const QString& text, int width)
{
    // leftJustified() does not cut, so a longer text stays whole and pushes the columns after it
    // to the right.
    return text.leftJustified(width, QLatin1Char(' '));
}

QString pickerDate(const ui::DateTimePicker& p)
{
    return data::DateDdMmYyyy(p.date());
}

/** Digit strings compared as numbers, whatever their length. */
int compareNumbers(const QString& a, const QString& b)
{
    // Drops leading zeros but keeps the last character, so "000" becomes "0" and not an empty
    // text.
    const auto stripped = [](const QString& s) {
        qsizetype i = 0;
        while (i + 1 < s.size() && s[i] == QLatin1Char('0'))
            ++i;
        return s.mid(i);
    };
    const QString x = stripped(a), y = stripped(b);
    // Without leading zeros the longer number is the larger one: "0099" against "100" compares two
    // digits with three and gives -1. At equal length, character order is numeric order. This
    // holds for digits only, which the caller checks first.
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

} // namespace

// The padding is looked up by the length of the name: 7 characters get 27 spaces and 24 get 1. The
// totals differ (34 and 25) because the report is drawn in Arial, where a space is narrower than
// most letters. Lengths outside 7 to 24 get no padding.
QString paddedDependantName(const QString& name)
{
    static const QHash<int, int> pad{{24, 1},  {23, 2},  {22, 3},  {21, 5},  {20, 6},  {19, 7},
                                     {18, 9},  {17, 10}, {16, 13}, {15, 15}, {14, 17}, {13, 19},
                                     {12, 21}, {11, 22}, {10, 23}, {9, 25},  {8, 26},  {7, 27}};
    return name + reportSpaces(pad.value(int(name.size()), 0));
}

// The table is indexed by the length of the number: an empty one gets 19 spaces and one of 13
// digits gets 1. The size test keeps the index inside the table, so 14 characters or more get
// none.
QString paddedIdNumber(const QString& id)
{
    static const int pad[] = {19, 18, 17, 16, 15, 14, 13, 11, 9, 7, 6, 4, 3, 1};
    return id + reportSpaces(id.size() < qsizetype(std::size(pad)) ? pad[id.size()] : 0);
}

void DrawMemberReport(print::Canvas& canvas, const QStringList& lines, int spaceRec, int spaceRep)
{
    // The space counts in the padding functions suit a proportional font; another font or size can
    // shift the columns.
    print::Font f;
    f.name = QStringLiteral("Arial");
    f.size = 10;
    canvas.setFont(f);
    for (int i = 0; i < lines.size(); ++i)
        canvas.textOut(ReportX, i * (i < ReportHeadingLines ? spaceRec : spaceRep), lines[i]);
}

MemberReport::MemberReport(shell::TForm1& form, MemberScreen& screen)
    : PrintRange(form, QStringLiteral("PrintRange"), 377, 233)
    , m_form(form)
    , m_screen(screen)
{
    PrintRange.setCaption(QStringLiteral("Print Member Details"));
    PrintRange.hide();
    Label378.setCaption(QStringLiteral("From :"));
    Label378.setBounds(40, 23, 50, 17);
    printFrom.setBounds(100, 20, 150, 21);
    Label379.setCaption(QStringLiteral("To :"));
    Label379.setBounds(40, 51, 50, 17);
    PrintTo.setBounds(100, 48, 150, 21);
    Button16.setCaption(QStringLiteral("&Print"));
    Button16.setBounds(100, 76, 70, 25);
    Button15.setCaption(QStringLiteral("&Close"));
    Button15.setBounds(180, 76, 70, 25);
    Label380.setCaption(QStringLiteral("Printing complete."));
    Label380.setBounds(100, 160, 200, 17);
    Label380.hide();

    // The handlers capture this, and two of them sit on controls this object does not own, the
    // screen's print button and a menu item. The object must therefore outlive any click on those.
    screen.MemPrint.onClick = [this] { MemPrintClick(); };
    Button15.onClick = [this] { Button15Click(); };
    Button16.onClick = [this] { Button16Click(); };
    form.get<ui::MenuItem>(QStringLiteral("Printmultiple1")).onClick = [this] { Printmultiple1Click(); };
}

QStringList MemberReport::dependantLines()
{
    MemberScreen& s = m_screen;
    // The rows are read from the grid, so it has to be filled first if the dependants were not
    // loaded yet for this member.
    if (!m_form.member.CDepen)
        s.loadDependants();
    QStringList out;
    const ui::StringGrid& g = s.Depen;
    // Row 0 is skipped, and the first row with an empty first cell ends the list, even if filled
    // rows follow it.
    for (int r = 1; r < g.rowCount() && !g.cell(0, r).isEmpty(); ++r) {
        // A text shorter than six characters gets two more spaces, so "Male" takes up as many
        // characters as "Female".
        const QString gender = g.cell(3, r);
        out << reportSpaces(2) + paddedDependantName(g.cell(0, r) + QLatin1Char(' ') + g.cell(1, r))
                   + paddedIdNumber(g.cell(10, r)) + reportSpaces(2) + gender + (gender.size() < 6 ? reportSpaces(2) : QString())
                   + reportSpaces(2) + atLeast(g.cell(4, r), 10) + reportSpaces(1) + atLeast(g.cell(5, r), 6) + reportSpaces(3)
                   + atLeast(g.cell(6, r), 4) + reportSpaces(1) + atLeast(g.cell(7, r), 11) + reportSpaces(1) + g.cell(8, r);
    }
    return out;
}

QStringList MemberReport::additionalPolicyLines()
{
    MemberScreen& s = m_screen;
    // Pairs each slot's number label with its premium label, so that one loop can handle all ten.
    const std::pair<ui::Label*, ui::Label*> slotLabels[] = {
        {&s.EPol1, &s.Epol1Am}, {&s.Epol2, &s.Epol2Am}, {&s.Epol3, &s.Epol3Am}, {&s.Epol4, &s.Epol4Am},
        {&s.Epol5, &s.Epol5Am}, {&s.Epol6, &s.Epol6Am}, {&s.Epol7, &s.Epol7Am}, {&s.epol8, &s.epol8am},
        {&s.epol9, &s.epol9am}, {&s.epol10, &s.epol10am}};
    // The first slot's premium label decides for the whole section: while it is hidden, no heading
    // and no total are printed.
    if (!s.Epol1Am.visible())
        return {};
    data::Connection& db = m_form.db();
    // Loaded once before the loop, so that each slot needs only its own status query.
    QHash<int, QString> statuses;
    for (const data::CodeRow& c : data::LoadCodeGroup(db, {10}, data::CodeOrder::ByGenericId))
        statuses.insert(c.id, c.description);
    data::Query status(db, QStringLiteral("SELECT status FROM lededata WHERE lidno = :lidno LIMIT 1"));

    QStringList out{QStringLiteral("  Additional / Extra Policies")};
    // The total starts from the member's own premium and adds each visible slot: 150 with slots of
    // 40 and 25 gives 215.
    int total = ui::wholeNumber(s.TotPrem.text());
    for (const auto& [number, premium] : slotLabels) {
        if (!premium->visible())
            continue;
        status.bind("lidno", number->caption());
        status.open();
        // The description stays empty when the policy has no row, and also when its code is not in
        // the group.
        const QString description = status.eof() ? QString() : statuses.value(status.field("status").asInt());
        out << QStringLiteral("  Policy : ") + number->caption() + QStringLiteral("    Premium : ") + premium->caption()
                   + QStringLiteral("    Status : ") + description;
        total += ui::wholeNumber(premium->caption());
    }
    out << QStringLiteral("  Total Premium  : ") + QString::number(total);
    return out;
}

QStringList MemberReport::reportLines()
{
    MemberScreen& s = m_screen;
    shell::CurrentMember& cm = m_form.member;
    // Opening a tab is what fills its controls, so tabs not loaded yet are opened here as if
    // clicked; otherwise their fields would be printed without this member's data.
    if (!cm.CContact)
        s.ContClick();
    if (!cm.accountloaded)
        s.AccountClick();

    // Read once, so that the date and the time in the heading belong to the same moment.
    const QDateTime now = m_form.desktop().clock().now();
    const QString three = reportSpaces(3);
    QStringList l;
    // The order of the entries is the layout. The first four, from the blank line to the one with
    // the member's name, are those DrawMemberReport() sets at the receipt spacing, so an entry
    // added among them moves the member line into the other spacing.
    l << reportSpaces(2)
      << QStringLiteral("                           Membership Details      ") + data::DateYmd(now.date()) + reportSpaces(4)
             + QString::number(now.time().hour()) + QLatin1Char(':') + QString::number(now.time().minute())
             + QStringLiteral("    Operator : ") + m_form.login.UserName
      << three
      << QStringLiteral("   Member : ") + cm.CurrentMem + QStringLiteral("      ") + s.MTitle.text() + QLatin1Char(' ')
             + s.Ini.text() + QLatin1Char(' ') + s.Sur.text()
      << QStringLiteral("  Id Nr : ") + s.Id.text() + QStringLiteral("          Gender : ") + s.Gender.text()
             + QStringLiteral("           Language : ") + s.Langu.text()
      << QStringLiteral("  Comp : ") + s.Comp.text() + QStringLiteral("         Policy : ") + s.PolType.text()
             + QStringLiteral("         Cover : ") + s.Cover.text()
      << QStringLiteral("  Policy Date : ") + pickerDate(s.TypeDate) + QStringLiteral("        Status : ") + s.Status.text()
             + QStringLiteral("        Status Date : ") + pickerDate(s.StatusDay)
      << QStringLiteral("  E-Mail : ") + s.EMail.text() + QStringLiteral("      Recruiter : ") + s.Recruit.text()
             + QStringLiteral("      Marriage : ") + s.Marry.text() + QStringLiteral("         Age : ") + s.MemAge.text()
      << QStringLiteral("  Physical Address : ") + s.PAdd1.text() + three + s.PAdd2.text() + three + s.PAdd3.text()
             + three + s.PCode.text()
      << QStringLiteral("  Postal Address : ") + s.MAdd1.text() + three + s.Madd2.text() + three + s.madd3.text()
             + three + s.MCode.text()
      << QStringLiteral("  Telephone   Cell : ") + s.Cell.text() + QStringLiteral("      Home : ") + s.TelH.text()
             + QStringLiteral("      Work : ") + s.TelW.text()
      << QStringLiteral("  Recruiter : ") + s.Recruit.text() + QStringLiteral("              Recruite date : ")
             + data::DateYmd(s.Rdate.date())
      << three << QStringLiteral("  Dependants : ")
      << QStringLiteral("  Name                                    Id Nr                   Gender     Relation        "
                        "Age    Premie   Status       Join-date ");
    l << dependantLines();
    l << three
      << QStringLiteral("  Join date : ") + pickerDate(s.JoinDat) + QStringLiteral("        Claim Date : ") + pickerDate(s.ClaimDat)
             + QStringLiteral("         Premium : ") + s.TotPrem.text();
    // Appends nothing when the member has no additional policies to show.
    l << additionalPolicyLines();
    l << QStringLiteral("  Paid to : ") + pickerDate(s.PaidTo) + QStringLiteral("         Pay method : ") + s.PayMeth.text()
      << QStringLiteral("  Beneficiary   Name : ") + s.BenName.text() + QStringLiteral("      ID Nr : ") + s.BenId.text()
             + QStringLiteral("      Relation : ") + s.BenRel.text();
    // The text of the pay method is compared exactly, so at most one of the two blocks is printed,
    // and none for other methods.
    if (s.PayMeth.text() == QLatin1String("Debit Order"))
        l << QStringLiteral("  Debit Order Bank Details")
          << QStringLiteral("  Account Name : ") + s.AccName.text() + QStringLiteral("   Bank Name : ")
                 + s.BankName.text() + QStringLiteral("   Branch Nr : ") + s.BranchNr.text()
          << QStringLiteral("  Account Nr : ") + s.AccNr.text() + QStringLiteral("   Account Tipe : ") + s.AccTipe.text()
                 + QStringLiteral("  Start Date : ") + pickerDate(s.StartDate) + QStringLiteral(" Day Deduct : ")
                 + s.BankDay.text();
    if (s.PayMeth.text() == QLatin1String("Stop Order"))
        l << QStringLiteral("  Stop Order Details ")
          << QStringLiteral("  Employer : ") + s.Empname1.text() + reportSpaces(2) + s.EmpName2.text()
                 + QStringLiteral("   Salary Nr : ") + s.EmpSal.text()
          << QStringLiteral("  Payer name : ") + s.EmpPayer.text() + QStringLiteral("   Payer ID : ")
                 + s.EmpPayerId.text() + QStringLiteral("   Start date : ") + pickerDate(s.EmpStartDate);
    l << reportSpaces(2) << QStringLiteral(" Notes : ");
    // Notes come straight from the table by the current member's number. The statement sets no
    // order, so the server decides it. Each note adds two entries, a header line and the comment
    // text.
    data::Query notes(m_form.db(), QStringLiteral("SELECT TranUserId, TranDate, TranDescr, TranComment FROM tblcomments "
                                                  "WHERE LidNo = :lidno"));
    notes.bind("lidno", cm.CurrentMem);
    for (notes.open(); !notes.eof(); notes.next())
        l << QStringLiteral("  User : ") + notes.field("TranUserId").asString() + QStringLiteral("       Date : ")
                 + notes.field("TranDate").asString() + QStringLiteral("       Description : ")
                 + notes.field("TranDescr").asString()
          << notes.field("TranComment").asString();
    return l;
}

void MemberReport::MemPrintClick()
{
    m_form.login.Nowlogged = 0;
    // A report of details the screen has not saved would not be the policy's.
    if (!m_form.member.changesaved)
        return;
    print::Printers& printers = *m_form.printers;
    // Built before the printer is touched, because this can open tabs and run queries; no print
    // job is open meanwhile.
    const QStringList lines = reportLines();
    // The printer is switched only when another one is selected, and the choice is recorded so
    // that the next report, as in a range, skips the switch.
    if (printers.PrinterSetTo != QLatin1String(print::ReportPrinter)) {
        printers.SetPrinter2();
        printers.PrinterSetTo = QString::fromLatin1(print::ReportPrinter);
    }
    std::unique_ptr<print::PageJob> job =
        printers.startJob(QStringLiteral("Member Details ") + m_screen.EditFind.text(), print::PageFormat{});
    DrawMemberReport(job->canvas(), lines, m_form.login.recSpacing(), m_form.login.repSpacing());
    job->finish();
}

void MemberReport::Printmultiple1Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!shell::SecurePosition(login.SecureString, ReportPrintMultipleRight))
        return;
    MemberScreen& s = m_screen;
    // The member panel is brought up first because range printing works through its controls. The
    // amend button's right is applied only when the panel was not already showing.
    if (!s.Members.visible()) {
        s.Members.show();
        s.Button529.setVisible(shell::SecurePosition(login.SecureString, ReportPolicyAmendRight));
        s.Members.bringToFront();
    }
    const platform::Paths& paths = m_form.paths();
    const QString binoc = paths.inProgramFolder(QStringLiteral("binoc.bmp"));
    // The picture is optional: without the file the button is left as it is.
    if (paths.exists(binoc))
        s.SearchMem.loadGlyph(paths.toLocal(binoc));
    // Clears what an earlier run left behind, the completion message here and the two numbers
    // below.
    Label380.hide();
    PrintRange.show();
    PrintRange.bringToFront();
    printFrom.setText(QString());
    PrintTo.setText(QString());
    printFrom.setFocus();
}

// Only hides the panel; the numbers typed stay until Printmultiple1Click() clears them.
void MemberReport::Button15Click()
{
    m_form.login.Nowlogged = 0;
    PrintRange.hide();
}

void MemberReport::Button16Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    if (!shell::SecurePosition(login.SecureString, ReportPrintMultipleRight))
        return;
    MemberScreen& s = m_screen;
    const ui::HourGlass hourGlass(m_form);
    const QString from = printFrom.text(), to = PrintTo.text();
    // The digit checks come before compareNumbers(), which relies on them. A range that is empty,
    // not numeric or reversed prints nothing and shows no completion message, but the audit row
    // below is still written.
    if (!from.isEmpty() && !to.isEmpty() && idnumber::allDigits(from) && idnumber::allDigits(to) && compareNumbers(from, to) <= 0) {
        // Both ends are included: "12" to "14" prints 00000012, 00000013 and 00000014. The
        // conversion loses leading zeros, which the padding restores; numbers over eight digits
        // are not cut.
        for (qulonglong n = from.toULongLong(), last = to.toULongLong(); n <= last; ++n) {
            const QString number = QString::number(n).rightJustified(RangeNumberDigits, QLatin1Char('0'));
            s.CurrentMem.setCaption(number);
            m_form.member.CurrentMem = number;
            // When the box already holds the number, as when the range starts with the member on
            // screen, the lookup is called directly instead of through a change of text.
            if (s.EditFind.text() == number)
                s.EditFindChange();
            else
                s.EditFind.setText(number); // runs the lookup
            // Must follow the lookup, as it prints what the screen then holds. It returns without
            // printing while changesaved is false, and the loop goes on with the next number.
            MemPrintClick();
        }
        Label380.show();
    }
    // After a completed range the current member is its last number; the range itself is kept in
    // the text as it was typed.
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, m_form.member.CurrentMem},
                        QStringLiteral("Range Print : ") + from + QLatin1Char(' ') + to);
}

} // namespace members
