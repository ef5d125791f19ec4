/*
 * Prints the two slips that go with an amendment: the notification of the requested change and the
 * receipt for an express-plan child. NotificationFor picks a row of the Callers table and reads
 * the amendment boxes into an AmendmentNotification; PrintAmendmentNotification adds the login and
 * member values, reads the dependants with ReadSchedule, lays out numbered lines and draws them.
 * The composing functions touch neither printer nor database, so texts and positions can be tested
 * without either. Both slips leave through printOnReceipt, which throws when there is no receipt
 * printer. NotificationFor has to run while the boxes still hold the request.
 */
#include "signing/amendmentslip.h"

#include "amendments/addingrules.h"
#include "amendments/amendmentscreen.h"
#include "amendments/changekinds.h"
#include "amendments/memberdependants.h"
#include "data/query.h"
#include "members/memberscreen.h"
#include "platform/editionsettings.h"
#include "print/canvas.h"
#include "print/printerror.h"
#include "print/printers.h"
#include "receipts/counterreceipt.h"
#include "receipts/receiptscreen.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "signing/newpolicypages.h"
#include "ui/desktop.h"

#include <algorithm>
#include <initializer_list>

namespace signing {

namespace {

using amendments::IsAnyKind;

/** Where a caller's effective date comes from. */
enum class DateBox { dt301, dt230, dt226, dt227, dt228, dt231, dt250, Today };
/** How it is written. */
enum class DateForm {
    Short,       ///< the short date format
    MonthYear,   ///< "June 2026"
    MonthNumber, ///< "6/2026"
};
/** Which dependants a caller lists. */
enum class Listing {
    OnCover,
    Nobody,
    ExceptChild,      ///< all on cover but the child of `ComboBox320`
    Updated,          ///< all on cover, the dependant of `ComboBox243` with its new detail
    ExceptCancelled,  ///< all on cover but the dependant of `ComboBox241` and those waiting to be cancelled
    NewFirst,         ///< the new dependant, then all on cover
    Rejoining,        ///< all on cover and the dependant of `ComboBox262`
};

/** One caller of the notification: its kinds, line 19 (null: the kind text), its date and its dependants. */
struct Caller
{
    NotificationCaller caller;
    // Empty for the two authorities, which findCaller matches by caller alone. A list does not own
    // its texts: the array behind it lasts here because it initialises a namespace-scope table.
    std::initializer_list<const char*> kinds;
    const char* kindLine;
    DateBox date;
    DateForm form;
    Listing listing;
};

// A kind text stands in one row at most, so the order of the rows does not matter. The debit
// order, stop order and bank detail kinds are absent under Amendment, which makes findCaller
// return null for them; their notification comes with the authority rows at the end. A new kind
// without a row here gets no slip and no error.
const Caller Callers[] = {
    {NotificationCaller::Amendment, {"Move child to express plan"}, "Move child to express plan", DateBox::dt301,
     DateForm::Short, Listing::ExceptChild},
    {NotificationCaller::Amendment, {"Update dependent"}, "Update dependent", DateBox::dt230, DateForm::Short,
     Listing::Updated},
    {NotificationCaller::Amendment, {"Main member deceased"}, "Main member deceased", DateBox::dt226,
     DateForm::MonthYear, Listing::Nobody},
    {NotificationCaller::Amendment, {"Cancel Policy"}, "Cancel Policy", DateBox::dt226, DateForm::Short,
     Listing::Nobody},
    {NotificationCaller::Amendment,
     {"Change main member name", "Change main member surname", "Change main member id nr",
      "Change main member gender", "Change main member title", "Change main member marital status",
      "Change main member cell nr", "Change main member postal address", "Change main member beneficiary"},
     "Update main member details", DateBox::dt226, DateForm::MonthYear, Listing::OnCover},
    {NotificationCaller::Amendment, {"Change payment method to cash"}, "Payment method to cash", DateBox::dt228,
     DateForm::Short, Listing::OnCover},
    {NotificationCaller::Amendment, {"Change payment method to pensioners"}, "Payment method to pensioners",
     DateBox::dt228, DateForm::MonthYear, Listing::OnCover},
    {NotificationCaller::Amendment, {"Change plan to economy", "Change plan to luxury"}, nullptr, DateBox::dt227,
     DateForm::MonthYear, Listing::OnCover},
    {NotificationCaller::Amendment, {"Cancel dependent", "Cancel spouse", "Cancel dependent over 21"}, nullptr,
     DateBox::dt231, DateForm::MonthYear, Listing::ExceptCancelled},
    {NotificationCaller::Amendment,
     {"Receive proof of registration, over 21", "Receive proof of disability, over 21"}, nullptr, DateBox::Today,
     DateForm::MonthNumber, Listing::OnCover},
    {NotificationCaller::Amendment, {"Add dependent", "Add spouse", "Add dependent with no waiting period"}, nullptr,
     DateBox::dt250, DateForm::MonthYear, Listing::NewFirst},
    {NotificationCaller::Amendment, {"Rejoin dependent"}, nullptr, DateBox::dt250, DateForm::MonthYear,
     Listing::Rejoining},
    {NotificationCaller::StopOrderAuthority, {}, "Payment method to stop order", DateBox::dt228,
     DateForm::MonthYear, Listing::OnCover},
    {NotificationCaller::DebitOrderAuthority, {}, "Payment method to debit order", DateBox::dt228,
     DateForm::MonthYear, Listing::OnCover},
};

const Caller* findCaller(NotificationCaller caller, const QString& kind)
{
    for (const Caller& c : Callers) {
        if (c.caller != caller)
            continue;
        if (caller != NotificationCaller::Amendment || IsAnyKind(kind, c.kinds))
            return &c;
    }
    return nullptr;
}

QDate dateIn(const amendments::AmendmentScreen& a, DateBox box, const QDate& today)
{
    switch (box) {
    case DateBox::dt301:
        return a.dt301.date();
    case DateBox::dt230:
        return a.dt230.date();
    case DateBox::dt226:
        return a.dt226.date();
    case DateBox::dt227:
        return a.dt227.date();
    case DateBox::dt228:
        return a.dt228.date();
    case DateBox::dt231:
        return a.dt231.date();
    case DateBox::dt250:
        return a.dt250.date();
    case DateBox::Today:
        break;
    }
    return today;
}

QString written(const QDate& d, DateForm form, const QString& shortFormat)
{
    switch (form) {
    case DateForm::Short:
        return d.toString(shortFormat);
    case DateForm::MonthYear:
        return EnglishMonth(d.month()) + QLatin1Char(' ') + QString::number(d.year());
    case DateForm::MonthNumber:
        break;
    }
    return QString::number(d.month()) + QLatin1Char('/') + QString::number(d.year());
}

/** An item of the screen's dependant lists without its digits: the names it shows. */
QString withoutDigits(const QString& item)
{
    // Digits are dropped wherever they stand, then the ends are trimmed: "12 Anna Smith" becomes
    // "Anna Smith". A space on either side of a removed number inside the text stays, giving two
    // in a row.
    QString out;
    for (const QChar c : item)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            out += c;
    return out.trimmed();
}

DependantRule ruleOf(Listing listing, const amendments::AmendmentScreen& a)
{
    using amendments::DependantIdOf;
    // Starts with the defaults, and a case sets just the fields it needs; ReadSchedule takes an
    // untouched rule as everyone on cover, listed and unchanged.
    DependantRule rule;
    switch (listing) {
    case Listing::OnCover:
    case Listing::NewFirst:
        break;
    case Listing::Nobody:
        rule.rows = DependantRule::Rows::Nobody;
        break;
    case Listing::ExceptChild:
        rule.leftOut = {DependantIdOf(a.ComboBox320.text())};
        break;
    case Listing::Updated:
        rule.updated = DependantIdOf(a.ComboBox243.text());
        rule.updateWhat = a.ComboBox245.text();
        // The new value comes from the list for a relation and from the typed box otherwise. For
        // "Gender" the typed box is taken too, without effect, because ReadSchedule has no case
        // for that choice.
        rule.newValue = rule.updateWhat == QLatin1String("Relation") ? a.ComboBox246.text() : a.Edit734.text();
        break;
    case Listing::ExceptCancelled:
        rule.leftOut = {DependantIdOf(a.ComboBox241.text())};
        rule.leaveOutWaitingCancellations = true;
        break;
    case Listing::Rejoining:
        rule.rows = DependantRule::Rows::OnCoverAndAlso;
        rule.also = DependantIdOf(a.ComboBox262.text());
        break;
    }
    return rule;
}

/** The dependants with a cancellation of this member waiting for its votes. */
std::vector<qint64> waitingCancellations(data::Connection& db, const QString& lidno)
{
    const amendments::ChangeKind* cancel = amendments::FindChangeKind(QStringLiteral("Cancel dependent"));
    data::Query q(db, "SELECT cv2 FROM branchchanges WHERE lidno = :lidno AND changetype = :code "
                      "AND `status` = :waiting");
    q.bind("lidno", lidno).bind("code", QString::number(cancel->code)).bind("waiting", QStringLiteral("Waiting"));
    q.open();
    std::vector<qint64> found;
    for (data::Query& r : q.rows()) {
        // cv2 is read as text, so an empty or non-numeric value fails the conversion and is
        // skipped; taking it as 0 would put a false number among those left out.
        bool number = false;
        const qint64 id = r.field("cv2").asString().trimmed().toLongLong(&number);
        if (number)
            found.push_back(id);
    }
    return found;
}

const QString SlipBlank = QStringLiteral(" ");

/** The notice under the schedule, a line each; an empty entry is a line left empty. */
QStringList notice(const QString& company, const QString& longName, const QString& telephone)
{
    // The caller advances one line for each entry, empty ones included, so adding or removing an
    // entry shifts what follows. The closing " *" must stay non-empty: as the last line put on the
    // slip it sets the length of the page, keeping the three empty lines above it on the paper.
    return {QStringLiteral("It is the policy holder's"),
            QStringLiteral("responsibility to immediatly inform"),
            company + QStringLiteral(" administrators, in writing, if"),
            QStringLiteral("any details of dependants reflect as"),
            QStringLiteral("per the schedule above is incorrect."),
            QStringLiteral("Failure to comply with this"),
            QStringLiteral("requirement might result in claims"),
            QStringLiteral("to be invalid."),
            QString(),
            QStringLiteral("The policy holder hereby"),
            QStringLiteral("declare by signing this amendment"),
            QStringLiteral("form that the policyholder is the"),
            QStringLiteral("biological parent or the court"),
            QStringLiteral("appointed legal guardian of the"),
            QStringLiteral("child / children stipulated above."),
            QStringLiteral("If neither then child / children"),
            QStringLiteral("cannot be covered as dependents"),
            QStringLiteral("on this policy. Proof need to be"),
            QStringLiteral("submitted at claim stage."),
            QString(),
            QStringLiteral("Members to regard "),
            QStringLiteral("this amendment policy document as"),
            QStringLiteral("the active and current authorized"),
            QStringLiteral("policy document that is in effect,"),
            QStringLiteral("unless ") + longName,
            QStringLiteral("inform the policy holder, within 60"),
            QStringLiteral("days, by means of written or sms"),
            QStringLiteral("communication, that this requested"),
            QStringLiteral("amendment was declined."),
            QString(),
            QStringLiteral("Any queries please contact"),
            QStringLiteral("HEAD OFFICE ") + telephone + QStringLiteral(" during"),
            QStringLiteral("08h00 - 16h00 monday to friday."),
            QString(),
            QStringLiteral("UNDERWRITTEN BY BRANNOCK LIFE"),
            QString(),
            QString(),
            QString(),
            QStringLiteral(" *")};
}

const QString Receipt = QString::fromLatin1(print::ReceiptPrinter);

void printOnReceipt(shell::TForm1& main, const QString& title, const std::function<void(print::Canvas&)>& draw,
                    bool openDrawer, const print::PageFormat& format = print::SlipRoll)
{
    main.desktop().processMessages();
    // Of the outcomes returned, NoReceiptPrinter alone becomes an exception, so that a slip nobody
    // could print is not taken as handed out.
    if (receipts::PrintOnSlipPrinter(*main.printers, title, draw, openDrawer, format)
        == receipts::SlipOutcome::NoReceiptPrinter)
        throw print::PrintError(QStringLiteral("No printer named \"%1\" is installed: %2 was not printed.")
                                    .arg(Receipt, title));
}

} // namespace

std::optional<AmendmentNotification> NotificationFor(shell::TForm1& main, const amendments::AmendmentScreen& a,
                                                     const members::MemberScreen& member, NotificationCaller caller)
{
    const QString kind = a.ComboBox234.text();
    // None means that no slip belongs to this moment, which is a normal answer and not a failure:
    // a change to debit order gives none as an amendment and one as an authority.
    const Caller* c = findCaller(caller, kind);
    if (!c)
        return std::nullopt;
    const QDate today = main.desktop().clock().now().date();
    AmendmentNotification n;
    n.kindLine = c->kindLine ? QString::fromLatin1(c->kindLine) : kind;
    n.effectiveDate = written(dateIn(a, c->date, today), c->form, main.login.aformat.shortDateFormat);
    // The two plan kinds print the plan asked for instead of the one on the member screen. The
    // caller test keeps a plan kind in ComboBox234 from affecting an authority's slip.
    if (amendments::IsKind(kind, "Change plan to economy") && caller == NotificationCaller::Amendment)
        n.planType = QStringLiteral("Plan type : Economy");
    else if (amendments::IsKind(kind, "Change plan to luxury") && caller == NotificationCaller::Amendment)
        n.planType = QStringLiteral("Plan type : Luxury");
    else
        n.planType = QStringLiteral("Plan type :") + member.PolType.text();
    n.dependants = ruleOf(c->listing, a);
    if (c->listing == Listing::ExceptChild)
        n.secondLine = withoutDigits(a.ComboBox320.text());
    if (c->listing == Listing::NewFirst)
        n.added = ScheduleDependant{0, a.Edit698.text(), a.Edit699.text(), a.ComboBox235.text(), a.Edit700.text()};
    return n;
}

std::vector<ScheduleRow> ReadSchedule(data::Connection& db, const QString& lidno, const DependantRule& rule)
{
    if (rule.rows == DependantRule::Rows::Nobody)
        return {};
    std::vector<qint64> leftOut = rule.leftOut;
    if (rule.leaveOutWaitingCancellations) {
        const std::vector<qint64> waiting = waitingCancellations(db, lidno);
        leftOut.insert(leftOut.end(), waiting.begin(), waiting.end());
    }
    std::vector<ScheduleRow> rows;
    for (const amendments::Dependant& d : amendments::DependantsOf(db, lidno)) {
        const bool onCover = d.status == QLatin1String("ACTIVE") || d.status == QLatin1String("RE-JOINED");
        // A dependant named in `also` passes whatever its status, and is not added a second time
        // when already on cover, as both cases share this one test.
        if (!onCover && !(rule.rows == DependantRule::Rows::OnCoverAndAlso && d.tranid == rule.also))
            continue;
        ScheduleRow row{{d.tranid, d.firstName, d.surname, amendments::RelationWord(d.relation), d.idno}, true};
        // A left-out dependant stays in the result with `listed` false instead of being dropped:
        // the composer counts a line for it, and the caller of PrintAmendmentNotification receives
        // it too.
        row.listed = std::find(leftOut.begin(), leftOut.end(), d.tranid) == leftOut.end();
        // 0 stands for no update, so it is ruled out before the comparison. The change goes into
        // the copy to be printed; no record is written, and a choice without a case leaves the row
        // as read.
        if (rule.updated != 0 && d.tranid == rule.updated) {
            ScheduleDependant& shown = row.dependant;
            if (rule.updateWhat == QLatin1String("Name"))
                shown.firstNames = rule.newValue;
            else if (rule.updateWhat == QLatin1String("Surname"))
                shown.surname = rule.newValue;
            else if (rule.updateWhat == QLatin1String("ID No"))
                shown.idno = rule.newValue;
            else if (rule.updateWhat == QLatin1String("Relation"))
                shown.relation = rule.newValue;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<SlipLine> ComposeAmendmentNotification(const NotificationSlipValues& v, const AmendmentNotification& n,
                                                   const std::vector<ScheduleRow>& schedule)
{
    std::vector<SlipLine> out;
    // Empty texts are skipped while their line number stays used up, so what follows does not
    // move. Calls are made with rising line numbers, which lets PrintAmendmentNotification take
    // the last element as the lowest line on the paper.
    const auto put = [&out](int line, const QString& text, double size = 8) {
        if (!text.isEmpty())
            out.push_back({line, size, text});
    };
    for (int i = 0; i < 3; ++i)
        put(1 + 2 * i, v.header.value(i), 15);
    put(8, QStringLiteral("Amendment notification for ") + v.companyName + QStringLiteral("."));
    put(9, QStringLiteral("Reference Nr : ") + QString::number(v.amendmentNumber));
    put(10, QStringLiteral("Date : ") + v.today.toString(v.shortDateFormat));
    put(11, QStringLiteral("Policy number : ") + v.member);
    put(12, n.planType);
    put(13, QStringLiteral("Main member initial and surname"));
    put(14, v.initials + SlipBlank + v.surname);
    put(16, QStringLiteral("Cashier : ") + v.cashier);
    put(17, QStringLiteral("Member request the following changes"));
    put(18, QStringLiteral("to be done on policy :"));
    put(19, n.kindLine);
    put(20, n.secondLine);
    put(21, QStringLiteral("Effective date for amendment :"));
    put(22, n.effectiveDate);
    const char* const fixed[] = {"Please not that the above change/s", "will be done on the effective date",
                                 "stipulated above. Please save guard",  "this slip as proof. You may be asked",
                                 "to provide a copy at any given stage.", "Official dependants on cover",
                                 "schedule document."};
    for (int i = 0; i < 7; ++i)
        put(23 + i, QString::fromLatin1(fixed[i]));

    int line = 30;
    const auto twoLines = [&](const ScheduleDependant& d) {
        put(++line, d.firstNames + SlipBlank + d.surname);
        put(++line, d.relation + SlipBlank + d.idno);
    };
    if (n.added)
        twoLines(*n.added);
    if (schedule.empty() && !n.added)
        put(line++, QStringLiteral("No dependents"));
    for (const ScheduleRow& row : schedule) {
        if (row.listed)
            twoLines(row.dependant);
        else
            ++line; // left out: its one raised line stays empty
    }
    line += 3;
    for (const QString& text : notice(v.companyName, v.companyLongName, v.headOfficeTelephone))
        put(line++, text);
    return out;
}

void DrawAmendmentNotification(print::Canvas& canvas, const std::vector<SlipLine>& lines, int spacing,
                               const QString& companyLongName)
{
    // The long company name is drawn twice at x 400 in a turned font, before the lines; the second
    // font below starts anew so that the slip's own text is not turned as well.
    print::Font turned;
    turned.size = 10;
    turned.angle = 270;
    canvas.setFont(turned);
    canvas.textOut(400, 5, companyLongName);
    canvas.textOut(400, 200, companyLongName);
    print::Font f;
    for (const SlipLine& l : lines) {
        f.size = l.size;
        canvas.setFont(f);
        canvas.textOut(10, spacing * l.line, l.text);
    }
}

std::vector<ScheduleRow> PrintAmendmentNotification(shell::TForm1& main, const members::MemberScreen& m,
                                                    qint64 amendmentNumber, const AmendmentNotification& n)
{
    const shell::LoginState& login = main.login;
    NotificationSlipValues v;
    v.header = login.recHeader;
    v.companyName = main.Welcome->Label2693.caption();
    v.companyLongName = m.Label46.caption();
    v.amendmentNumber = amendmentNumber;
    v.today = main.desktop().clock().now().date();
    v.shortDateFormat = login.aformat.shortDateFormat;
    v.member = main.member.CurrentMem;
    v.initials = m.Ini.text();
    v.surname = m.Sur.text();
    v.cashier = login.UserName;
    v.headOfficeTelephone = main.settings().value(platform::EditionKey::HeadOfficeTelephone);

    // Read once and used for both the slip and the return value, so the caller works on the same
    // rows as were printed. A print that throws does so before the return, and the caller then has
    // no schedule.
    const std::vector<ScheduleRow> schedule = ReadSchedule(main.db(), v.member, n.dependants);
    const std::vector<SlipLine> lines = ComposeAmendmentNotification(v, n, schedule);
    const int spacing = login.recSpacing();
    // One page, as long as the lines need on the roll: the last line, its height and a margin.
    print::PageFormat roll = print::SlipRoll;
    const int lastLine = lines.empty() ? 0 : lines.back().line;
    // Paper length in dots turned into millimetres. With a last line of 75, a spacing of 30 and
    // 203 dots per inch, (2250 + 120) x 25.4 / 203 gives about 297 mm; the max below keeps a short
    // slip from going under the roll's standard height.
    const double neededMm = (double(lastLine) * spacing + 120) * 25.4 / roll.dotsPerInch;
    roll.heightMm = std::max(roll.heightMm, neededMm);
    printOnReceipt(
        main, QStringLiteral("Amendment Notification %1").arg(amendmentNumber),
        [&](print::Canvas& canvas) { DrawAmendmentNotification(canvas, lines, spacing, v.companyLongName); }, false,
        roll);
    return schedule;
}

int MonthEnd(int year, int month)
{
    // A leap year is taken into account: February 2028 gives 29, February 2026 gives 28. A month
    // outside 1 to 12 makes an invalid date, for which Qt returns 0.
    return QDate(year, month, 1).daysInMonth();
}

QStringList ComposeExpressPlanReceipt(const ExpressPlanReceiptValues& v)
{
    QStringList out;
    // Four entries are added whatever the header holds, a missing one as an empty line, so the
    // texts below keep their positions and the slip comes to 22 lines each time.
    for (int i = 0; i < 4; ++i)
        out << v.header.value(i);
    // The paid-until date is the last day of the joining month, year first and without leading
    // zeros: joining on 15 February 2026 prints 2026/2/28.
    const QDate join = v.joinDate;
    out << SlipBlank << QStringLiteral("Branch :  ") + v.branch << QStringLiteral("Tel :  ") + v.branchTel
        << QStringLiteral("Cashier :  ") + v.cashier << QStringLiteral(" Member Nr : ") + v.member
        << QStringLiteral(" Receipt Nr : ") + v.childIdNumber << QStringLiteral(" Payment Received : R 15")
        << QStringLiteral(" Paid On : ") + v.today.toString(v.shortDateFormat)
        << QStringLiteral("Policy paid until : %1/%2/%3")
               .arg(join.year())
               .arg(join.month())
               .arg(MonthEnd(join.year(), join.month()))
        << QString(32, QLatin1Char(' ')) + QChar(0x00A4) + SlipBlank << QStringLiteral("Thank you for your support.  ")
        << SlipBlank << QStringLiteral("Underwritten by Tarvik Developing Markets") << QString(4, QLatin1Char(' '));
    for (int i = 0; i < 4; ++i)
        out << v.footer.value(i);
    return out;
}

void PrintExpressPlanReceipt(shell::TForm1& main, const amendments::AmendmentScreen& amendment,
                             ui::RichEdit& receiptSlip, const QString& childIdNumber)
{
    const shell::LoginState& login = main.login;
    ExpressPlanReceiptValues v;
    v.header = login.recHeader;
    v.footer = login.recFooter;
    v.branch = login.UserBranch;
    v.branchTel = login.BrTel;
    v.cashier = login.UserName;
    v.member = main.member.CurrentMem;
    v.childIdNumber = childIdNumber;
    v.today = main.desktop().clock().now().date();
    v.shortDateFormat = login.aformat.shortDateFormat;
    v.joinDate = amendment.dt301.date();
    const QStringList lines = ComposeExpressPlanReceipt(v);
    // Shown in the window before the printer switch is tested, so the receipt can be read there
    // even when printing is off.
    receiptSlip.setLines(lines);
    if (login.PrinterOn != QLatin1String("Y"))
        return;
    const QImage logo = receipts::ReadSlipLogo(main.paths());
    const int spacing = login.recSpacing();
    // Lines 2 to 4 in 15 points, as the application slip of this window prints its header.
    printOnReceipt(main, QStringLiteral("Express Plan Receipt ") + childIdNumber, [&](print::Canvas& canvas) {
        // A receipt for money asks for the drawer to be opened, which the notification does not,
        // and keeps the standard roll format because its number of lines is fixed.
        receipts::DrawPlainSlip(canvas, lines, spacing, logo, QStringLiteral("TARVIK DEVELOPING MARKETS"), 15);
    }, true);
}

} // namespace signing
