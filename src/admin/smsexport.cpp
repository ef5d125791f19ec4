/*
 * Turns a comma separated list of policies and cell numbers into files of ready SMS lines, one
 * pass over the list for each ticked kind of message. Run takes the dates and the contact number
 * once, then for each kind reads every line into a record, brings the cell number to its 27 form,
 * looks up the brand word through the member's organisation and builds the text. Lines with a
 * usable number go to an export file, the others to an error file beside it. The kind's index from
 * 0 to 11 ties everything together: the table of kinds, the check boxes and the message texts must
 * keep the same order. Opening, choosing a file and running each test the same right first.
 */
#include "admin/smsexport.h"
#include "ui/importfile.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/codegroup.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "receipts/paymentimport.h"
#include "reports/runframe.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <QHash>

#include <memory>

namespace admin {

namespace {

/** Right 74 "Export SMS". */
constexpr int ExportSmsRight = 74;
/** The organisation code whose members get "QUOREL". */
constexpr int QuorelOrganisation = 2;
/** The code group of the organisations. */
constexpr int OrganisationGroup = 32;
/** "Weekend / Public Holiday", the kind that pauses as it reads. */
constexpr int PacedKind = 2;

// The position in this table is the kind number that `SmsExportLine` switches on and that
// `PacedKind` names, so a row moved or inserted here must move there, in `m_kinds` and in
// `kindRow` too. The bool tells whether the message shows the policy padded to eight characters;
// it is false for kinds 5 and 7. The last text goes to the audit row, and `nullptr` means the kind
// writes none.
constexpr std::array<SmsKind, SmsKindCount> Kinds{{
    {"SmsDoublePremium2", "Double Premium, Debit Order 2", SmsLayout::FourFields, true, SmsBrand::ByCode,
     "Sms Export : Double Premium2."},
    {"SmsArrears2", "Arrears 2", SmsLayout::TwoFields, true, SmsBrand::ByCode, "Sms Export : Arrears."},
    {"SmsWeekend", "Weekend / Public Holiday", SmsLayout::TwoFields, true, SmsBrand::ByName, nullptr},
    {"SmsMissedDate", "Missed date", SmsLayout::TwoFields, true, SmsBrand::ByName, nullptr},
    {"SmsNewDebitOrder", "New Debit Order", SmsLayout::TwoFields, true, SmsBrand::ByName, nullptr},
    {"SmsCollectionWeekend", "Collection On Wekend", SmsLayout::TwoFields, false, SmsBrand::ByCode, nullptr},
    {"SmsChildOver21", "Child over 21", SmsLayout::TwoFields, true, SmsBrand::ByCode, nullptr},
    {"SmsCollectionDate", "Collection Date", SmsLayout::TwoFields, false, SmsBrand::ByCode,
     "Sms Export : collection date."},
    {"SmsCancelledPol", "Cancelled Pol", SmsLayout::TwoFields, true, SmsBrand::ByCode, "Sms Export : Cancelled Pol."},
    {"SmsArrears", "Arrears   ( Pol Nr, Cell Nr) ", SmsLayout::TwoFields, true, SmsBrand::None,
     "Sms Export : Arrears."},
    {"SmsCancellation", "Cancellation    ( Pol Nr , Cell Nr  )", SmsLayout::TwoFields, true, SmsBrand::None,
     "Sms Export : Arrears."},
    {"SmsDoubleDeduction", "Debit order double deduction   ( Pol Nr , Cell Nr , Amount)", SmsLayout::ThreeFields,
     true, SmsBrand::None, "Sms Export : Arrears."},
}};

/** The digits of the text, every other character dropped. */
QString smsDigits(QStringView text)
{
    // Only the ASCII digits count, so spaces, a plus sign or quotes around a number vanish: "+27
    // 83 123-4567" becomes "27831234567". Text without a digit gives an empty string.
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

/** The text from `from` up to the next comma (or the end); `from` moves past that comma. */
QStringView smsField(QStringView line, qsizetype& from)
{
    // Asking for more fields than the line has is allowed and gives an empty field, so callers
    // need not count the commas first.
    if (from > line.size())
        return {};
    const qsizetype comma = line.indexOf(u',', from);
    const qsizetype end = comma < 0 ? line.size() : comma;
    const QStringView field = line.mid(from, end - from);
    // One past the size marks the line as used up. For "12,083" the first call gives "12" and
    // moves `from` to 3, the second gives "083" and moves it to 7, and a third stops at the test
    // above because 7 is over the size of 6.
    from = comma < 0 ? line.size() + 1 : comma + 1;
    return field;
}

/** A date written d/m/y: day, month and year without leading zeros, joined by "/". */
QString smsDmy(const QDate& d)
{
    return d.toString(QStringLiteral("d/M/yyyy"));
}

} // namespace

/**
 * The member lookups of one run: one prepared statement, the padded number
 * bound; the organisation names read once.
 */
class SmsLookup
{
public:
    // A member may have several rows in `lededata`; the one with the lowest `tranid` decides the
    // organisation. The connection is kept as a reference for the later read of the names, so it
    // must outlive this object.
    explicit SmsLookup(data::Connection& db)
        : m_member(db, QStringLiteral("SELECT orgid FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"))
        , m_db(db)
    {
    }

    /** The brand word of the kind for the policy (padded before the lookup). */
    QString brand(SmsBrand rule, const QString& policy)
    {
        // Kinds without a brand word leave before the query, so they cost no database read per
        // line.
        if (rule == SmsBrand::None)
            return {};
        // The number is padded for kinds 5 and 7 as well, although their text shows the policy as
        // it was read: "4567" is looked up as "00004567".
        m_member.bind("lidno", PaddedPolicy(policy));
        m_member.open();
        std::optional<QString> orgid;
        if (!m_member.eof())
            orgid = m_member.field("orgid").asString();
        m_member.close();
        // The two rules can differ for one member. With organisation 2, the rule by code gives
        // "QUOREL", while the rule by name gives the description that code 2 has in the code
        // group.
        if (rule == SmsBrand::ByCode)
            return BrandByCode(orgid);
        // Without a member row there is no code to translate, so the names are not loaded for it
        // and the default brand applies.
        if (!orgid)
            return BrandByName(std::nullopt);
        return BrandByName(organisationName(*orgid));
    }

private:
    std::optional<QString> organisationName(const QString& orgid)
    {
        // The names are read at the first member that needs one and kept for the life of the
        // lookup; a run with no kind branded by name never reads them.
        if (!m_names) {
            m_names.emplace();
            // Where a code occurs twice in the group, the first row in table order wins and later
            // ones are passed over.
            for (const data::CodeRow& row : data::LoadCodeGroup(m_db, {OrganisationGroup}, data::CodeOrder::TableOrder))
                if (!m_names->contains(row.id))
                    m_names->insert(row.id, row.description);
        }
        bool ok = false;
        const int code = orgid.trimmed().toInt(&ok);
        // An organisation that is not a number, or whose code is not in the group, counts as
        // having no name, which `BrandByName` turns into "VLM".
        if (!ok || !m_names->contains(code))
            return std::nullopt;
        return m_names->value(code);
    }

    data::Query m_member;
    data::Connection& m_db;
    std::optional<QHash<int, QString>> m_names;
};

// Splits one input line by the kind's layout. Fields that the line lacks stay empty instead of
// failing, and an empty cell number is left for the caller's number test to judge.
SmsRecord ReadSmsRecord(const QString& line, SmsLayout layout)
{
    SmsRecord r;
    const qsizetype firstComma = line.indexOf(u',');
    // A line without a comma is taken whole as the policy. It keeps an empty cell, amount and
    // date, whatever the layout.
    if (firstComma < 0) {
        r.policy = line;
        return r;
    }
    qsizetype at = 0;
    r.policy = smsField(line, at).toString();
    switch (layout) {
    case SmsLayout::TwoFields:
        // Everything after the first comma counts as the number here, further commas included, so
        // "4567,083 123,4567" gives the cell "0831234567".
        r.cell = smsDigits(QStringView(line).mid(firstComma + 1));
        break;
    case SmsLayout::FourFields:
        // These three fields are kept just as written, spaces included, because amount and date go
        // straight into the message text. Anything after the fourth field is ignored.
        r.cell = smsField(line, at).toString();
        r.amount = smsField(line, at).toString();
        r.date = smsField(line, at).toString();
        break;
    case SmsLayout::ThreeFields:
        r.cell = smsDigits(smsField(line, at));
        r.amount = smsDigits(smsField(line, at));
        break;
    }
    return r;
}

// Brings a local number to the form with country code 27, going by length alone: the first
// character of a ten character number is dropped without looking at it. Any length other than nine
// or ten comes back unchanged, so a number already written as "27831234567" passes through.
QString NormaliseCellNumber(const QString& cell)
{
    QString n = cell;
    // This step must come first, since it makes the nine characters that the next test looks for:
    // "0831234567" becomes "831234567" and then "27831234567".
    if (n.size() == 10)
        n.remove(0, 1);
    if (n.size() == 9)
        n.prepend(QStringLiteral("27"));
    return n;
}

// Fills with zeros on the left up to eight characters, so "4567" becomes "00004567". A longer
// policy is not cut, and an empty one becomes eight zeros.
QString PaddedPolicy(const QString& policy)
{
    return policy.rightJustified(8, u'0');
}

QString BrandByCode(const std::optional<QString>& orgid)
{
    bool ok = false;
    // `ok` is tested after the conversion that sets it, so the order of the two conditions
    // matters. Spaces around the code do no harm; a missing code or one that is not a number falls
    // through to "VLM".
    if (orgid && orgid->trimmed().toInt(&ok) == QuorelOrganisation && ok)
        return QStringLiteral("QUOREL");
    return QStringLiteral("VLM");
}

QString BrandByName(const std::optional<QString>& name)
{
    // The match is exact, capitals included. Any other name goes into the message as it stands in
    // the code group.
    if (!name || *name == QLatin1String("VORNIDAL"))
        return QStringLiteral("VLM");
    return *name;
}

const std::array<SmsKind, SmsKindCount>& SmsKinds()
{
    return Kinds;
}

namespace {

/**
 * An export line: the number, the kind's separator and the message. The
 * sender reads the first separator as the end of the number and knows no
 * quoting: a comma or line break in a brand name, a policy or a date of
 * the input file would cut the message.
 */
QString SmsLine(const QString& number, QStringView separator, const QString& message)
{
    // Number and message are treated separately and the separator is put between them afterwards,
    // so that its own comma is not handled like one inside the text.
    return data::PeerValue(number) + separator.toString() + data::PeerValue(message);
}

} // namespace

// Builds the whole output line for one record. `kind` must lie from 0 to 11, as it indexes the
// table before the switch is reached. For kind 9, number "27831234567" and policy "4567", the line
// starts "27831234567,Tarvik: Your funeral policy 00004567 is in arrears". Kinds 2 to 4 separate
// with a comma between spaces, the others with a bare comma. Kinds 9 to 11 have their sender name
// in the text and do not use `brand`.
QString SmsExportLine(int kind, const QString& number, const SmsRecord& r, const QString& brand, const SmsDates& d,
                      const QString& contact)
{
    const QString policy = Kinds[std::size_t(kind)].padded ? PaddedPolicy(r.policy) : r.policy;
    switch (kind) {
    // Amount and date come from the input line, not from the screen; this is the one kind that
    // uses the record's date.
    case 0:
        return SmsLine(
            number, u",",
            brand + QStringLiteral(" POL ") + policy + QStringLiteral(" A PREMIUM OF R") + r.amount
                + QStringLiteral(" WILL BE DEDUCTED ") + r.date
                + QStringLiteral(" FOR RDS AT PRESENT YOUR FUNERAL BENEFITS ARE SUSPENDED DUE TO NON PAYMENT TEL ")
                + contact);
    case 1:
        return SmsLine(
            number, u",",
            brand + QStringLiteral(" POLICY ") + policy + QStringLiteral(" IS IN ARREARS PLEASE PAY ON OR BEFORE THE ")
                + d.arrears.toString(QStringLiteral("dd/MM/yyyy"))
                + QStringLiteral(" AT PRESENT YOUR FUNERAL BENEFITS ARE SUSPENDED DUE TO NON PAYMENT TEL ") + contact);
    case 2:
        return SmsLine(
            number, u" , ",
            brand + QStringLiteral(" ") + QStringLiteral(" Policy ") + policy
                + QStringLiteral(" IF DEBIT ORDER DEDUCT DATE FALLS ON A WEEKEND OR PUBLIC HOLIDAY THE PREMIUM WILL BE "
                                 "DEDUCTED ON THE PREVIOUS WORKING DAY CONTACT ")
                + contact + QStringLiteral(" "));
    case 3:
        return SmsLine(
            number, u" , ",
            brand + QStringLiteral(" ") + QStringLiteral(" Policy ") + policy
                + QStringLiteral(" Due to multidata error the debit order premium will be deducted on 1/6/12 as "
                                 "25/05/12 deduction was missed. Contact ")
                + contact);
    case 4:
        return SmsLine(
            number, u" , ",
            brand + QStringLiteral(" ") + policy
                + QStringLiteral(" POL Please note in future should the deduction date fall on a weekend the debit "
                                 "order premiums will be deducted on the working day before collection date Contact ")
                + contact);
    // The policy appears as the file gave it, because this kind is not padded. The three dates are
    // written without leading zeros, such as 5/6/2020, unlike the two digit form of kind 1.
    case 5:
        return SmsLine(number, u",",
                       QStringLiteral("POL ") + policy + u' ' + brand + QStringLiteral(" Collection date ")
                           + smsDmy(d.weekendWas) + QStringLiteral(" falls on a weekend debit collection will be ")
                           + smsDmy(d.weekendWillBe) + QStringLiteral(" Next debit order date is ")
                           + smsDmy(d.weekendNext) + QStringLiteral(" Contact tel: ") + contact);
    case 6:
        return SmsLine(
            number, u",",
            QStringLiteral("POL ") + policy + u' ' + brand
                + QStringLiteral(" PLEASE NOTE THERE ARE DEPENDANTS OVER 21YRS THEY ARE NOT COVERED CONTACT VLM "
                                 "BRANCHES URGENTLY OR ")
                + contact + u'.');
    // Also unpadded. The day of the debit is written with dots, the holiday and the next debit
    // order with slashes.
    case 7:
        return SmsLine(
            number, u",",
            QStringLiteral(" ") + brand + QStringLiteral(" POL ") + policy + QStringLiteral(" Due public holiday on ")
                + smsDmy(d.holidayOn) + QStringLiteral(" debit collection will be ")
                + d.holidayWillBe.toString(QStringLiteral("d.M.yyyy")) + QStringLiteral(". Next debit order date is ")
                + smsDmy(d.holidayNext) + QStringLiteral(". Contact tel: ") + contact);
    case 8:
        return SmsLine(number, u",",
                       QStringLiteral("POL ") + policy + u' ' + brand
                           + QStringLiteral(" REGRET TO INFORM U DUE TO NON PAYMENT YOUR POLICY WAS CANCELLED ")
                           + smsDmy(d.cancelled) + QStringLiteral(" CONTACT YOUR NEAREST BRANCH FOR MORE INFO ")
                           + contact);
    case 9:
        return SmsLine(
            number, u",",
            QStringLiteral("Tarvik: Your funeral policy ") + policy
                + QStringLiteral(" is in arrears. You have 30 days to pay or the policy will lapse. Please urgently "
                                 "call ")
                + contact + QStringLiteral(" to make payment."));
    case 10:
        return SmsLine(number, u",",
                       QStringLiteral("Tarvik: Your funeral policy ") + policy
                           + QStringLiteral(" has lapsed due to non-receipt of premiums. For info please call ")
                           + contact);
    // The amount is the record's, reduced to its digits on reading, while the date is the one
    // chosen on the screen, written in the short date format of the login.
    case 11:
        return SmsLine(number, u",",
                       QStringLiteral("Tarvik: Reminder that your premium of R ") + r.amount
                           + QStringLiteral(" for policy ") + policy + QStringLiteral(" will be deducted on the ")
                           + d.doubleDeduction.toString(d.shortDateFormat) + QStringLiteral(". Please call ") + contact
                           + QStringLiteral(" if you have any queries"));
    default:
        return {};
    }
}

// The policy is written as it was read, without padding, so that it can be found again in the
// input file. The number is the one after `NormaliseCellNumber`, the form that failed the test.
QString SmsErrorLine(const QString& policy, const QString& normalised)
{
    return data::ReportJoin({policy, normalised}, u" , ");
}

// `m_kinds` lists the check boxes in the order of `Kinds`, which is how box, caption and message
// text of a kind come together. The rest places the controls, sets all nine dates to today and
// connects the three buttons.
SmsExportScreen::SmsExportScreen(shell::TForm1& form)
    : m_form(form)
    , smsexport(form, QStringLiteral("smsexport"))
    , m_kinds{&SmsDoublePremium2, &SmsArrears2,     &SmsWeekend,      &SmsMissedDate,
              &SmsNewDebitOrder,  &SmsCollectionWeekend, &SmsChildOver21, &SmsCollectionDate,
              &SmsCancelledPol,   &SmsArrears,      &SmsCancellation, &SmsDoubleDeduction}
{
    using namespace ui::layout;
    smsexport.setCaptionApart(QStringLiteral("SMS Export"));
    heading(Heading, smsexport.caption(), shell::toplevel::ScreenWidth);
    FileCaption.setCaption(QStringLiteral("File To Export :"));
    FileCaption.setBounds(16, 46, 112, RowHeight);
    Edit172.setBounds(132, 44, 408, RowHeight);
    Button80.setCaption(QStringLiteral("?"));
    Button80.setBounds(546, 42, 25, ButtonHeight);
    FormatNote.setCaption(QStringLiteral("CSV File Format : Policy Nr , Cell Nr"));
    FormatNote.setBounds(132, 70, 408, RowHeight);

    // One row a kind; the three dates of the two collection kinds on a row of their own below their box.
    constexpr int Top = 98, Row = 25, BoxLeft = 16, BoxWidth = 440, DateLeft = 466, DateWidth = 110;
    // Rows 6 and 9 are left out for the date rows of the kinds above them. Kind 5 stands on row 5
    // at 98 + 25 * 5 = 223, its dates on row 6 at 248, and kind 6 follows on row 7 at 273. A new
    // kind needs its row here, and the single dates beside the boxes are placed by row number too.
    const int kindRow[SmsKindCount] = {0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13};
    for (int k = 0; k < SmsKindCount; ++k) {
        ui::CheckBox& box = kind(k);
        box.setCaption(QString::fromLatin1(Kinds[std::size_t(k)].caption));
        box.setBounds(BoxLeft, Top + Row * kindRow[k], BoxWidth, RowHeight);
    }
    auto rowTop = [&](int r) { return Top + Row * r; };
    DateTimePicker34.setBounds(DateLeft, rowTop(1), DateWidth, RowHeight);
    auto dateRow = [&](ui::Label& caption, ui::DateTimePicker& was, ui::DateTimePicker& willBe, ui::Label& nextCaption,
                       ui::DateTimePicker& next, int r) {
        caption.setCaption(QStringLiteral("Collection On :"));
        caption.setBounds(40, rowTop(r) + 2, 106, RowHeight);
        was.setBounds(150, rowTop(r), DateWidth, RowHeight);
        willBe.setBounds(266, rowTop(r), DateWidth, RowHeight);
        nextCaption.setCaption(QStringLiteral("Next Collection :"));
        nextCaption.setBounds(384, rowTop(r) + 2, 122, RowHeight);
        next.setBounds(510, rowTop(r), DateWidth, RowHeight);
    };
    dateRow(WeekendCaption, dt58, dt59, WeekendNextCaption, dt60, 6);
    dateRow(HolidayCaption, SMS2, SmS3, HolidayNextCaption, sms4, 9);
    sms5.setBounds(DateLeft, rowTop(10), DateWidth, RowHeight);
    TarvikCaption.setCaption(QStringLiteral("Tarvik"));
    TarvikCaption.setBounds(DateLeft, rowTop(11) + 2, 60, RowHeight);
    dt306.setBounds(DateLeft, rowTop(13), DateWidth, RowHeight);

    RunSms.setCaption(QStringLiteral("Run"));
    RunSms.setBounds(16, 462, 75, ButtonHeight);
    LabelSmsCount.setBounds(100, 464, 480, RowHeight);
    CloseSMS.setCaption(QStringLiteral("Close"));
    CloseSMS.setBounds(704, 462, 75, ButtonHeight);

    const QDate today = form.desktop().clock().now().date();
    for (ui::DateTimePicker* p : {&DateTimePicker34, &dt58, &dt59, &dt60, &SMS2, &SmS3, &sms4, &sms5, &dt306})
        p->setDate(today);

    Button80.onClick = [this] { Button80Click(); };
    RunSms.onClick = [this] { RunSmsClick(); };
    CloseSMS.onClick = [this] { CloseSMSClick(); };
}

// Reads the right from the login at each call, so a handler acts on the rights held at that
// moment, not on those at the time the screen was opened.
bool SmsExportScreen::allowed() const
{
    return shell::SecurePosition(m_form.login.SecureString, ExportSmsRight);
}

// Copies the pickers into one value before the run starts, so all ticked kinds work with the same
// dates even though messages are processed between lines.
SmsDates SmsExportScreen::dates() const
{
    SmsDates d;
    d.arrears = DateTimePicker34.date();
    d.weekendWas = dt58.date();
    d.weekendWillBe = dt59.date();
    d.weekendNext = dt60.date();
    d.holidayOn = SMS2.date();
    d.holidayWillBe = SmS3.date();
    d.holidayNext = sms4.date();
    d.cancelled = sms5.date();
    d.doubleDeduction = dt306.date();
    d.shortDateFormat = m_form.login.aformat.shortDateFormat;
    return d;
}

// Opens the screen with an empty file box and today's date in seven of the pickers.
// `DateTimePicker34` and `dt306` are not in the list and keep their dates, and the ticks are left
// alone as well.
void SmsExportScreen::SMS1Click()
{
    if (!allowed())
        return;
    smsexport.show();
    smsexport.bringToFront();
    Edit172.setText(QString());
    const QDate today = m_form.desktop().clock().now().date();
    for (ui::DateTimePicker* p : {&SmS3, &dt58, &SMS2, &dt59, &sms4, &dt60, &sms5})
        p->setDate(today);
    m_form.desktop().processMessages();
}

void SmsExportScreen::Button80Click()
{
    if (!allowed())
        return;
    ui::ChooseImportFile(m_form.desktop(), m_form.paths(), Edit172);
}

// Runs the ticked kinds one after another in table order. Without a chosen file it ends before any
// output file is made.
void SmsExportScreen::RunSmsClick()
{
    if (!allowed())
        return;
    m_form.login.Nowlogged = 0;
    const QString input = Edit172.text();
    if (input.isEmpty())
        return;
    const SmsDates d = dates();
    const QString contact = m_form.settings().value(platform::EditionKey::SmsContactNumber);
    // One lookup serves all kinds of this run, so the names are read once at most. The next run
    // makes a new one and sees any organisation renamed in between.
    SmsLookup lookup(m_form.db());
    for (int k = 0; k < SmsKindCount; ++k)
        if (kind(k).checked())
            runKind(k, input, d, contact, lookup);
}

// Handles one kind from start to end: it opens the input afresh, writes its own pair of files,
// keeps the count on the screen up to date and adds the audit row. Two ticked kinds therefore read
// the same list twice.
void SmsExportScreen::runKind(int k, const QString& input, const SmsDates& d, const QString& contact,
                              SmsLookup& lookup)
{
    const SmsKind& sms = Kinds[std::size_t(k)];
    const platform::Paths& paths = m_form.paths();
    ui::Desktop& desktop = m_form.desktop();
    // The input first: a file that cannot be read writes nothing.
    data::PaymentFile file(paths.toLocal(input), input);
    // New names: two kinds starting in one second keep both pairs of files.
    data::ReportFile out(paths, data::ReportFileName(desktop.clock(), QStringLiteral("ExSMS_"),
                                                     data::Stamp::HourMinuteSecond),
                         data::ReportFile::New);
    data::ReportFile errors(paths, data::ReportFileName(desktop.clock(), QStringLiteral("ExSMS_Err_"),
                                                        data::Stamp::HourMinuteSecond),
                            data::ReportFile::New);
    // Some captions hold runs of spaces to line up on the screen; this brings them down to single
    // ones, so "Arrears   ( Pol Nr, Cell Nr) " shows as "Arrears ( Pol Nr, Cell Nr)".
    const QString name = QString::fromLatin1(sms.caption).simplified();
    auto showCount = [&](int lines) { LabelSmsCount.setCaption(name + QStringLiteral(" : ") + QString::number(lines)); };
    showCount(0);
    reports::RunPacer pacer(desktop);
    QString line;
    int read = 0;
    while (!file.atEnd()) {
        // The question is put for the line about to be read, hence `read + 1`, and the pause comes
        // before that line is fetched.
        if (k == PacedKind && SmsPauseBefore(read + 1))
            pacer.pause(1000);
        if (!file.next(line))
            break;
        // Counts usable and refused lines alike, so the number shown is that of lines read, not of
        // messages written.
        ++read;
        const SmsRecord record = ReadSmsRecord(line, sms.layout);
        const QString number = NormaliseCellNumber(record.cell);
        // The brand is looked up inside this branch, so a line with an unusable number costs no
        // query.
        if (UsableCellNumber(number))
            out.line(SmsExportLine(k, number, record, lookup.brand(sms.brand, record.policy), d, contact));
        else
            errors.line(SmsErrorLine(record.policy, number));
        // Showing the count and processing messages only at every `SmsRepaintLines` lines keeps
        // the window alive without slowing each line.
        if (read % SmsRepaintLines == 0) {
            showCount(read);
            desktop.processMessages();
        }
    }
    // Shows the lines read since the last repaint, which the loop leaves out unless the total is a
    // multiple of `SmsRepaintLines`.
    showCount(read);
    out.close();
    errors.close();
    // Comes after both files are closed, so the audit row is written only once the kind has
    // finished its output.
    if (sms.audit)
        data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, QString()},
                            QString::fromLatin1(sms.audit));
    desktop.processMessages();
}

// Closing asks for no right, unlike the other handlers, so the screen can be left whatever the
// login may do.
void SmsExportScreen::CloseSMSClick()
{
    m_form.login.Nowlogged = 0;
    m_form.navigation->closeScreen(smsexport);
}

} // namespace admin
