// Signed amendments end to end against the real server, with a scripted pad:
// each kind's stored request, its PDF read back with pdftotext, its filing,
// its notification slip on the test print server's "Receipt" queue, the
// payment step it leaves, and two workstations amending one member at once.
#include "amendmentpadfixture.h"

#include "memberdocs/documentstore.h"
#include "platform/editionsettings.h"
#include "receipts/receiptscreen.h"
#include "shell/welcomepanel.h"
#include "signing/completion.h"
#include "signing/launchers.h"
#include "support/pdfboxes.h"
#include "support/printserver.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <map>

namespace {

using namespace amendmentstest;

// Drops blank lines and folds runs of blanks into one, so the tests can compare whole lines
// without depending on how pdftotext spaces out the columns.
QStringList run(const QStringList& args)
{
    QStringList lines;
    for (const QString& l : testsupport::ProgramOutput(QStringLiteral("pdftotext"), args).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.simplified();
    return lines;
}

/** The PDF's lines, blanks run together. */
QStringList pdfLines(const QString& file)
{
    // The dash in place of an output file makes pdftotext write to standard output, where run()
    // picks the text up.
    return run({file, QStringLiteral("-")});
}

/** The text of the left column whose baseline lies at y points from the bottom of the first page. */
QString textAt(const QString& file, double y)
{
    const int top = int(841.89 - y - 8);
    return run({QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-x"), QStringLiteral("30"),
                QStringLiteral("-y"), QString::number(top), QStringLiteral("-W"), QStringLiteral("300"),
                QStringLiteral("-H"), QStringLiteral("9"), file, QStringLiteral("-")})
        .join(QLatin1Char(' '));
}

/** The columns of a stored request that the kinds write. */
const QStringList RequestColumns{"changetype", "cv1",  "cv2",  "cv3",  "cv4",  "cv5",     "cv6",        "cv7",
                                 "cv8",        "cv9",  "pa1",  "pa2",  "pa3",  "pa4",     "telh",       "telw",
                                 "telc",       "premium", "amountpaid", "status", "branch", "operator"};
using Row = std::map<QString, QString>;

// The exact texts of the kind box. The program tells the kinds apart by these words, so an entry
// has to match to the letter.
const QStringList AllKinds{"Move child to express plan",
                           "Update dependent",
                           "Main member deceased",
                           "Cancel Policy",
                           "Change main member name",
                           "Change main member surname",
                           "Change main member id nr",
                           "Change main member gender",
                           "Change main member title",
                           "Change main member marital status",
                           "Change main member cell nr",
                           "Change main member postal address",
                           "Change main member beneficiary",
                           "Change payment method to cash",
                           "Change payment method to debit order",
                           "Change payment method to stop order",
                           "Change payment method to pensioners",
                           "Change bank details",
                           "Change stop order details",
                           "Change plan to economy",
                           "Change plan to luxury",
                           "Cancel dependent",
                           "Cancel spouse",
                           "Cancel dependent over 21",
                           "Receive proof of registration, over 21",
                           "Receive proof of disability, over 21",
                           "Add dependent",
                           "Add spouse",
                           "Add dependent with no waiting period",
                           "Rejoin dependent"};

// A workstation with a scripted pad and a member whose boxes are filled for all kinds at once, so
// a test only picks a kind and calls sign(). The stored request is then read with newest(), its
// PDF through document() and its slip through slipJob(), the last two by the number left in
// signatureWindow.
class AmendmentDocuments : public AmendmentOnPad
{
protected:
    void SetUp() override
    {
        AmendmentFixture::SetUp();
        // Stops here if the base failed, because the assertions there end only their own function
        // and the lines below need the form and the database.
        if (HasFatalFailure())
            return;
        attachPad();
        settings = platform::EditionSettings::parse("HeadOfficeTelephone=011 555 0100");
        shell::LoginState& login = form.login;
        // With "N" the notification slips still print, as the tests find them on the queue. The
        // express plan test switches to "Y" for its receipt.
        login.PrinterOn = "N";
        login.PrintSpaceRec = 30;
        login.recHeader = {"VLM GROUP", "Korvash Road 1", "Header three", "Header four"};
        form.Welcome->Label2693.setCaption("VLM");
        // Numbers of their own on the shared print server's queue.
        base = QDateTime::currentMSecsSinceEpoch() % 1000000000LL + 1000;
        // Slips are found by a title with the request's number, so numbers must not meet those of
        // earlier runs. A clock of 1750000123456 ms leaves 123456, and the first request gets
        // 124456. The sequence comes round again only after 1000000000 ms, about eleven and a half
        // days.
        exec(QStringLiteral("ALTER TABLE branchchanges AUTO_INCREMENT = %1").arg(base));
    }

    /** The member on the member screen, Amend pressed, and every box the kinds read filled. */
    void member(const QString& lidno)
    {
        policy(lidno, Economy, Cash, today().addMonths(2));
        open(lidno);
        members::MemberScreen& m = members();
        m.Label46.setCaption("VLM Group (Pty) Ltd");
        // TotPrem and Label1250 differ so that the stored premium shows its source: cash,
        // pensioners and bank details store 120, a change to a debit or stop order and the stop
        // order details 180.
        m.TotPrem.setText("120");
        m.Label1250.setCaption("180");
        m.Label1250.show();
        amendments::AmendmentScreen& a = screen();
        // The member's own contact details. They differ in each field from the policy contact
        // filled in further down, so a request shows which of the two groups it was read from.
        const char* client[] = {"Box 9", "Main Road", "Korvash", "0042", "0115550101", "0115550202", "0825550303"};
        ui::Edit* clientBoxes[] = {&a.Edit710, &a.Edit711, &a.Edit712, &a.Edit713, &a.Edit714, &a.Edit715, &a.Edit716};
        for (int i = 0; i < 7; ++i)
            clientBoxes[i]->setText(client[i]);
        a.Edit735.setText("e735");
        a.Edit736.setText("e736");
        a.Edit737.setText("e737");
        a.Edit738.setText("e738");
        entry(a.ComboBox244, "Mrs");
        ui::Edit* payment[] = {&a.Edit739, &a.Edit740, &a.Edit741, &a.Edit742, &a.Edit743,
                               &a.Edit744, &a.Edit745, &a.Edit746, &a.Edit747, &a.Edit748};
        for (int i = 0; i < 10; ++i)
            payment[i]->setText(QStringLiteral("e%1").arg(739 + i));
        // A different month in each date box, so the stored date names the box: July for the main
        // member, August for the plan, September for payment and proofs, October for updating a
        // dependant, November for a cancellation, December for adding one and January 2027 for the
        // express plan.
        a.dt226.setDate(QDate(2026, 7, 1));
        a.dt227.setDate(QDate(2026, 8, 1));
        a.dt228.setDate(QDate(2026, 9, 1));
        a.dt230.setDate(QDate(2026, 10, 1));
        a.dt231.setDate(QDate(2026, 11, 1));
        a.dt250.setDate(QDate(2026, 12, 1));
        a.dt301.setDate(QDate(2027, 1, 1));
        a.Edit698.setText("Lerato");
        a.Edit699.setText("Dube");
        a.Edit700.setText("1503035009081"); // typing the number empties the relation
        entry(a.ComboBox235, "CHILD");
        entry(a.ComboBox247, "FEMALE");
        a.Edit701.setText("10");
        // Stored in cv6 by "Add dependent with no waiting period" alone; "Add spouse" has to leave
        // that column empty although the caption is set here.
        a.Label2494.setCaption("00009999");
        entry(a.ComboBox245, "Name");
        a.Edit734.setText("Anna");
        entry(a.ComboBox246, "STUDENT");
        entry(a.ComboBox321, "Miss");
        // Used by the express plan only. The two land lines are stored the other way round from
        // the member's own boxes: Edit795 goes to telw and Edit796 to telh, while Edit714 goes to
        // telh and Edit715 to telw.
        const char* policyContact[] = {"Box 7", "Side Road", "Dravell", "0043", "0115550707", "0115550808",
                                       "0825550909"};
        ui::Edit* policyBoxes[] = {&a.Edit791, &a.Edit792, &a.Edit793, &a.Edit794, &a.Edit795, &a.Edit796, &a.Edit797};
        for (int i = 0; i < 7; ++i)
            policyBoxes[i]->setText(policyContact[i]);
        // A decoy: the express plan has to store the amount 15 whatever this box says.
        a.Edit790.setText("99");
    }
    /** The dependant's item in each dependant list, as the screen lists it. */
    void choose(qint64 dependant, const QString& name)
    {
        amendments::AmendmentScreen& a = screen();
        // All four lists get the same item, so the test need not know which list a kind reads. The
        // item ends in the dependant's number, which "Cancel spouse" stores on its own in cv2
        // beside the whole text in cv1.
        for (ui::ComboBox* box : {&a.ComboBox241, &a.ComboBox243, &a.ComboBox262, &a.ComboBox320})
            entry(*box, QStringLiteral("%1 Mokoena %2").arg(name).arg(dependant));
    }
    // Gives the list the one item before the text is set, so that the text is an entry of the list
    // and not free typing.
    static void entry(ui::ComboBox& box, const QString& text)
    {
        box.setItems({text});
        box.setText(text);
    }

    /** The kind signed from its panel's "Save" on the pad. */
    void sign(const QString& kind, ui::Control* sender = nullptr)
    {
        // The box keeps the kind after the signing. A test that signs something else afterwards
        // starts with it still there, which is how the test of left-over kinds gets its case.
        screen().ComboBox234.setText(kind);
        // Button551 stands in for the "Save" of whichever panel a kind has, unless the test passes
        // a sender of its own.
        desktop.dispatcher().fire([&] { form.Launchers->sign_now(sender ? *sender : screen().Button551); });
        ASSERT_TRUE(signatureWindow.visible());
        pads.stroke({{100, 100}, {300, 160}, {420, 120}});
        pads.press("OK");
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    }

    qint64 requests() { return rowCount("branchchanges"); }
    /** The newest request, its columns as text. */
    Row newest()
    {
        // Reads back the row with the highest tranid, which is the request just signed as long as
        // nothing else has written since. With an empty table the map comes back empty.
        data::Query q(db(), "SELECT * FROM branchchanges ORDER BY tranid DESC LIMIT 1");
        q.open();
        Row out;
        if (q.eof())
            return out;
        for (const QString& c : RequestColumns)
            out[c] = q.field(c).asString();
        out["tranid"] = q.field("tranid").asString();
        out["lidno"] = q.field("lidno").asString();
        // Taken as a date and written in ISO form, so that the comparison does not depend on how
        // the server prints dates.
        out["changedate1"] = q.field("changedate1").asDate().toString(Qt::ISODate);
        return out;
    }
    QString reports(const QString& name) const { return paths.toLocal("c:\\reports\\" + name); }
    /** The signed amendment of this number for the member at Korvash. */
    QString document(const QString& lidno, qint64 number, const char* word = "Amendment") const
    {
        // The word in the name is "Amendment" for the kinds except "Update dependent", whose files
        // say "Amend"; callers have to pass that word themselves.
        return reports(QStringLiteral("pol %1 %2 %3 Korvash branch.pdf").arg(lidno, word).arg(number));
    }
    int slipJob(qint64 number)
    {
        // Gives 0 when no job has the title, which the tests use to show that a slip has not been
        // printed yet.
        return testsupport::jobNumberByTitle("Receipt", QStringLiteral("Amendment Notification %1").arg(number));
    }

    qint64 base = 0;
};

TEST_F(AmendmentDocuments, EachKindStoresItsRequest)
{
    const QString lidno = "00007001";
    member(lidno);
    // One dependant on cover is needed because several kinds store the chosen item, and its number
    // is only known after the insert.
    const qint64 ann = dependant(lidno, "Ann", {{"idno", "0512155009082"}});
    choose(ann, "Ann");
    const QString item = QStringLiteral("Ann Mokoena %1").arg(ann);
    const Row client{{"pa1", "Box 9"},       {"pa2", "Main Road"},  {"pa3", "Korvash"},   {"pa4", "0042"},
                     {"telh", "0115550101"}, {"telw", "0115550202"}, {"telc", "0825550303"}};
    const Row noContact{{"pa1", ""}, {"pa2", ""}, {"pa3", ""}, {"pa4", ""}, {"telh", ""}, {"telw", ""}, {"telc", ""}};
    // Ten payment boxes are filled but only the first nine are stored, Edit739 to Edit747 in cv1
    // to cv9. The value "e748" appears in none of the columns compared here.
    const Row payments{{"cv1", "e739"}, {"cv2", "e740"}, {"cv3", "e741"}, {"cv4", "e742"}, {"cv5", "e743"},
                       {"cv6", "e744"}, {"cv7", "e745"}, {"cv8", "e746"}, {"cv9", "e747"}};
    // The same four boxes sit one column further on than in the row for a death or cancellation
    // below, because cv1 holds the kind's name and cv2 the title.
    const Row mainMember{{"cv2", "Mrs"}, {"cv3", "e735"}, {"cv4", "e736"}, {"cv5", "e737"}, {"cv6", "e738"}};
    const Row ending{{"cv1", "e735"}, {"cv2", "e736"}, {"cv3", "e737"}, {"cv4", "e738"}};
    const Row added{{"cv1", "Lerato"}, {"cv2", "Dube"}, {"cv3", "1503035009081"}, {"cv4", "CHILD"},
                    {"cv5", "10"},     {"cv7", "FEMALE"}};
    // Lays the rows over each other from left to right, a later value replacing an earlier one.
    // For "Add spouse" the contact details come first, then the new person's columns, then an
    // empty cv6.
    const auto with = [](Row r, std::initializer_list<Row> more) {
        for (const Row& m : more)
            for (const auto& [k, v] : m)
                r[k] = v;
        return r;
    };
    const struct
    {
        const char* kind;
        const char* code;
        const char* changedate;
        Row columns;
    } cases[] = {
        {"Move child to express plan", "23", "2027-01-01",
         {{"cv1", item}, {"cv2", "Miss"}, {"pa1", "Box 7"}, {"pa2", "Side Road"}, {"pa3", "Dravell"},
          {"pa4", "0043"}, {"telh", "0115550808"}, {"telw", "0115550707"}, {"telc", "0825550909"},
          {"amountpaid", "15"}}},
        {"Update dependent", "12", "2026-10-01",
         with(client, {{{"cv1", item}, {"cv2", "Name"}, {"cv3", "Anna"}, {"cv4", "STUDENT"}}})},
        {"Main member deceased", "13", "2026-07-01", with(client, {ending})},
        {"Cancel Policy", "15", "2026-07-01", with(client, {ending})},
        {"Change main member name", "11", "2026-07-01",
         with(client, {mainMember, {{"cv1", "Change main member name"}}})},
        {"Change main member postal address", "11", "2026-07-01",
         with(client, {mainMember, {{"cv1", "Change main member postal address"}}})},
        {"Change main member beneficiary", "11", "2026-07-01",
         with(client, {{{"cv1", "Change main member beneficiary"}, {"cv2", "Mrs"}, {"cv3", "e735 e736"},
                        {"cv4", "e737"}, {"cv5", "e738"}, {"cv6", "e738"}}})},
        {"Change payment method to cash", "6", "2026-09-01", with(client, {payments, {{"premium", "120"}}})},
        {"Change payment method to debit order", "7", "2026-09-01", with(client, {payments, {{"premium", "180"}}})},
        {"Change payment method to stop order", "8", "2026-09-01", with(client, {payments, {{"premium", "180"}}})},
        {"Change stop order details", "26", "2026-09-01", with(client, {payments, {{"premium", "180"}}})},
        {"Change payment method to pensioners", "9", "2026-09-01", with(client, {payments, {{"premium", "120"}}})},
        {"Change bank details", "10", "2026-09-01", with(client, {payments, {{"premium", "120"}}})},
        {"Change plan to luxury", "5", "2026-08-01", with(client, {{{"cv1", "Change plan to luxury"}}})},
        {"Cancel spouse", "4", "2026-11-01", with(client, {{{"cv1", item}, {"cv2", QString::number(ann)}}})},
        {"Receive proof of registration, over 21", "14", "2026-09-01", with(noContact, {{{"cv1", item}}})},
        {"Receive proof of disability, over 21", "17", "2026-09-01", with(noContact, {{{"cv1", item}}})},
        {"Add spouse", "2", "2026-12-01", with(client, {added, {{"cv6", ""}}})},
        {"Add dependent with no waiting period", "3", "2026-12-01", with(client, {added, {{"cv6", "00009999"}}})},
        {"Rejoin dependent", "18", "2026-12-01", with(client, {{{"cv1", item}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Payment kinds leave a caption such as "debit done" behind. Emptying it gives each kind
        // the same start, whatever came before it in the table.
        screen().Label2569.setCaption(QString());
        const qint64 before = requests();
        sign(c.kind);
        ASSERT_EQ(requests(), before + 1);
        // What the request holds unless the case says otherwise. The amount paid is "0" and not
        // empty, and the express plan's case replaces it with "15"; the premium is empty until a
        // payment kind sets it.
        Row expected{{"changetype", c.code}, {"status", "Waiting"},    {"branch", "Korvash"},
                     {"operator", "ann"},   {"lidno", lidno},          {"changedate1", c.changedate},
                     {"amountpaid", "0"},   {"premium", ""}};
        // The columns that neither the defaults nor the case name are expected to be empty, so a
        // kind that writes into a column not its own fails. This has to run before the case's
        // columns are laid over the row.
        for (const QString& col : RequestColumns)
            if (!expected.contains(col))
                expected[col] = QString();
        for (const auto& [k, v] : c.columns)
            expected[k] = v;
        Row stored = newest();
        const qint64 number = stored["tranid"].toLongLong();
        // The window's number has to be that of the row just stored, since the document, the
        // filing and the slip are all named after it. It is then taken out of the row, because the
        // expected row cannot know it.
        EXPECT_EQ(number, signatureWindow.AmendmentNumber);
        stored.erase("tranid");
        EXPECT_EQ(stored, expected);
        // Filed with the member under the request's number.
        const bool amend = QString(c.kind) == "Update dependent";
        EXPECT_TRUE(QFile::exists(document(lidno, number, amend ? "Amend" : "Amendment")));
        // The member number ends in 01, so the document is filed in imagelibrary01. The last
        // filing has to carry this request's number each time round the loop.
        data::Query filed(db(), "SELECT Description FROM imagelibrary01 ORDER BY tranid DESC LIMIT 1");
        filed.open();
        EXPECT_EQ(filed.field("Description").asString(),
                  QStringLiteral("%1 %2 Korvash branch").arg(amend ? "Amend" : "Amendment").arg(number));
    }
}

TEST_F(AmendmentDocuments, NoDependantOnCoverPrintsNoDependentsWhereTheKindHasASchedule)
{
    const QString lidno = "00007002";
    member(lidno);
    // A cancelled dependant is not on cover, so the schedule stays empty while the kinds that need
    // a chosen dependant still have one to name.
    const qint64 gone = dependant(lidno, "Gone", {{"status", "CANCELLED"}});
    choose(gone, "Gone");
    // Kinds whose document has no list of dependants, so neither the heading nor "No dependents"
    // may appear.
    const QStringList withoutSchedule{"Move child to express plan", "Main member deceased", "Cancel Policy"};
    // Kinds that have the heading but never the "No dependents" line, as they bring a dependant
    // onto the policy.
    const QStringList neverNone{"Add dependent", "Add spouse", "Add dependent with no waiting period",
                                "Rejoin dependent"};
    for (const QString& kind : AllKinds) {
        SCOPED_TRACE(kind.toStdString());
        screen().Label2569.setCaption(QString());
        sign(kind);
        const qint64 number = signatureWindow.AmendmentNumber;
        const QStringList text = pdfLines(document(lidno, number, kind == "Update dependent" ? "Amend" : "Amendment"));
        ASSERT_FALSE(text.isEmpty());
        // The line belongs only to kinds in neither list. "Cancel spouse" prints it, "Add spouse"
        // prints the heading without it, and "Cancel Policy" prints neither of them.
        EXPECT_EQ(text.contains("No dependents"), !withoutSchedule.contains(kind) && !neverNone.contains(kind));
        EXPECT_EQ(text.contains("The amendment policy schedule reflects the following dependents :"),
                  !withoutSchedule.contains(kind));
        EXPECT_EQ(text.contains("Please amend my policy as follows :"), kind != "Move child to express plan");
        EXPECT_TRUE(text.contains("VLM Policy Amendment"));
        EXPECT_TRUE(text.contains("end page."));
    }
}

TEST_F(AmendmentDocuments, ACancellationListsNeitherTheDependantNorAnotherWaitingCancellation)
{
    const QString lidno = "00007003";
    member(lidno);
    const qint64 ann = dependant(lidno, "Ann", {{"idno", "1001015009081"}});
    choose(ann, "Ann");
    sign("Cancel dependent");
    QStringList text = pdfLines(document(lidno, signatureWindow.AmendmentNumber));
    // Ann is on cover and is the one being cancelled. She is left off the schedule, yet the line
    // for an empty schedule does not appear either; that line is for a member with nobody on cover
    // at all.
    EXPECT_FALSE(text.contains("No dependents"));
    // Looks for name and relation together, the form of a schedule line. The name alone would also
    // match the line that says who is cancelled.
    EXPECT_FALSE(text.join('\n').contains("Ann Mokoena CHILD"));
    EXPECT_TRUE(text.contains("Cancel Dependent : Ann Mokoena " + QString::number(ann)));

    // Sets up the three cases at once: Ben has a waiting cancellation from elsewhere, linked only
    // by his number in cv2; Ann's request turns to "Rejected", so she has to come back on the
    // schedule; Cas is the one now being cancelled.
    const qint64 ben = dependant(lidno, "Ben", {{"verwskap", "1"}, {"idno", "8001015009087"}});
    const qint64 cas = dependant(lidno, "Cas", {{"idno", "0901015009082"}});
    insert("branchchanges",
           {{"lidno", lidno}, {"changetype", "4"}, {"cv2", QString::number(ben)}, {"status", "Waiting"}});
    update("branchchanges", signatureWindow.AmendmentNumber, {{"status", "Rejected"}});
    choose(cas, "Cas");
    sign("Cancel dependent over 21");
    text = pdfLines(document(lidno, signatureWindow.AmendmentNumber));
    const QString all = text.join('\n');
    EXPECT_TRUE(text.contains("Ann Mokoena CHILD 1001015009081")) << all.toStdString();
    EXPECT_FALSE(all.contains("Ben Mokoena"));
    EXPECT_FALSE(all.contains("Cas Mokoena CHILD"));
}

TEST_F(AmendmentDocuments, TheFirstOfTheMonthFollowsTheDayOfSigning)
{
    const QString lidno = "00007004";
    member(lidno);
    choose(dependant(lidno, "Ann"), "Ann");
    // The fifteenth and the sixteenth are the two sides of the limit. Up to the fifteenth the
    // document takes the first of the running month, from the sixteenth that of the next, and 16
    // December 2026 has to roll the year on to 01/1/2027.
    const struct
    {
        QDate day;
        const char* first;
    } cases[] = {{QDate(2026, 6, 15), "Date : 01/6/2026"},
                 {QDate(2026, 6, 16), "Date : 01/7/2026"},
                 {QDate(2026, 12, 16), "Date : 01/1/2027"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        setToday(c.day);
        sign("Main member deceased");
        const QStringList text = pdfLines(document(lidno, signatureWindow.AmendmentNumber));
        EXPECT_TRUE(text.contains(c.first)) << text.join('\n').toStdString();
        // The day of signing prints as year-month-day without leading zeros, 2026-6-15, beside the
        // first of the month written the other way round with a fixed 01.
        EXPECT_TRUE(text.contains("Date : " + QStringLiteral("%1-%2-%3").arg(c.day.year()).arg(c.day.month()).arg(c.day.day())));
        EXPECT_TRUE(text.contains(QStringLiteral("Signed at Korvash on this %1 day of %2 %3")
                                      .arg(c.day.day())
                                      .arg(c.day.month() == 6 ? "June" : "December")
                                      .arg(c.day.year())));
    }
}

TEST_F(AmendmentDocuments, TheDocumentsPrintTheKindsLinesAsTheyAreStored)
{
    const QString lidno = "00007005";
    member(lidno);
    const qint64 ann = dependant(lidno, "Ann", {{"idno", "1001015009081"}});
    choose(ann, "Ann");
    amendments::AmendmentScreen& a = screen();

    // The beneficiary's name and surname run together on the document.
    a.Edit735.setText("John");
    // Stored and printed forms differ: the request keeps "John Doe" with a blank, the document has
    // "JohnDoe". Both are checked so that a change to one is not carried over to the other
    // unnoticed.
    a.Edit736.setText("Doe");
    sign("Change main member beneficiary");
    QStringList text = pdfLines(document(lidno, signatureWindow.AmendmentNumber));
    EXPECT_TRUE(text.contains("Beneficiary name : JohnDoe")) << text.join('\n').toStdString();
    EXPECT_EQ(newest()["cv3"], "John Doe");

    // "Update dependent": the gender leaves the schedule as it was, the relation shows the new word.
    const struct
    {
        const char* choice;
        const char* value;
        const char* change;
        const char* schedule;
    } cases[] = {{"Gender", "FEMALE", "Change dependent Ann Mokoena %1 Gender", "Ann Mokoena CHILD 1001015009081"},
                 {"Relation", "STUDENT", "Change dependent Ann Mokoena %1 relation", "Ann Mokoena STUDENT 1001015009081"}};
    // The %1 in the expected text stands for the dependant's number, which is part of the chosen
    // item. Only the relation reaches the schedule line: CHILD stays for the gender change and
    // becomes STUDENT for the other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        entry(a.ComboBox245, c.choice);
        entry(a.ComboBox246, c.value);
        sign("Update dependent");
        text = pdfLines(document(lidno, signatureWindow.AmendmentNumber, "Amend"));
        EXPECT_TRUE(text.contains(QString(c.change).arg(ann))) << text.join('\n').toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("to : ") + c.value));
        EXPECT_TRUE(text.contains(c.schedule));
    }

    // The payment kinds: the kind at 660, its lines from 640, the notes block from 560.
    screen().Label2569.setCaption(QString());
    sign("Change payment method to debit order");
    const QString file = document(lidno, signatureWindow.AmendmentNumber);
    // Fixes the layout and not only the words: each call reads a strip at one height of the first
    // page, so a line moved up or down by a step is found missing from its place.
    EXPECT_EQ(textAt(file, 680), "Please amend my policy as follows :");
    EXPECT_EQ(textAt(file, 660), "Change payment method to debit order");
    EXPECT_EQ(textAt(file, 640), "Account Holder : e739");
    EXPECT_EQ(textAt(file, 560), "Please note the above change/s will be done on the effective date");
    EXPECT_EQ(textAt(file, 460), "Ann Mokoena CHILD 1001015009081");
    // The main-member documents step 18 points.
    sign("Change main member cell nr");
    const QString cell = document(lidno, signatureWindow.AmendmentNumber);
    EXPECT_EQ(textAt(cell, 752), "Date : 2026-6-15");
    // Edit735 still holds "John" from the beneficiary above, and the kind prints whatever the box
    // holds. The text is odd for a cell number but shows which box is read.
    EXPECT_EQ(textAt(cell, 652), "Change cell nr to : John");
    EXPECT_EQ(textAt(cell, 580), "Date : 01/07/2026");
    // One step of 18 below the date at 580, where the payment documents have the same sentence at
    // 560.
    EXPECT_EQ(textAt(cell, 562), "Please note the above change/s will be done on the effective date");
}

TEST_F(AmendmentDocuments, ThePaymentKindsMoveTheStepOnAndTheDebitOrderPrintsWithItsAuthority)
{
    const QString lidno = "00007006";
    member(lidno);
    choose(dependant(lidno, "Ann", {{"idno", "1001015009081"}}), "Ann");
    amendments::AmendmentScreen& a = screen();

    // Cash: the slip while the document is drawn, the step left as it was.
    a.Label2569.setCaption("cash");
    // Both are shown by hand so that the changes checked below are real: a cash amendment has to
    // close the panel, and a debit order has to hide Button530.
    a.Panel164.show();
    a.Button530.show();
    sign("Change payment method to cash");
    qint64 number = signatureWindow.AmendmentNumber;
    EXPECT_EQ(a.Label2569.caption(), "cash");
    EXPECT_FALSE(a.Panel164.visible());
    EXPECT_FALSE(a.Button555.visible());
    // Cash needs no mandate, so its slip is on the queue as soon as the amendment is signed. The
    // assertion is fatal because job 0 means that there is nothing to read.
    const int job = slipJob(number);
    ASSERT_GT(job, 0);
    const QStringList printed = testsupport::pdfLines(testsupport::jobBytes("Receipt", job));
    EXPECT_TRUE(printed.contains("Reference Nr : " + QString::number(number))) << printed.join('\n').toStdString();
    EXPECT_TRUE(printed.contains("Payment method to cash"));

    // A debit order: "debit done", the mandate to sign, no slip yet.
    a.Panel164.show();
    sign("Change payment method to debit order");
    number = signatureWindow.AmendmentNumber;
    EXPECT_EQ(a.Label2569.caption(), "debit done");
    EXPECT_TRUE(a.Button555.visible());
    EXPECT_TRUE(a.Shape130.visible());
    EXPECT_FALSE(a.Button530.visible());
    EXPECT_TRUE(a.Panel164.visible());
    // The notification is held back until the authority has been signed; the cash slip above was
    // printed at once.
    EXPECT_EQ(slipJob(number), 0);

    // Each payment kind's step; with "all done" a payment kind records nothing.
    const struct
    {
        const char* kind;
        const char* step;
    } cases[] = {{"Change bank details", "debit done"},
                 {"Change payment method to stop order", "stop done"},
                 {"Change stop order details", "stop done"},
                 {"Change payment method to pensioners", "pens done"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each round starts from the caption of a finished step, so a case cannot pass on the
        // caption left by the one before it.
        a.Label2569.setCaption("all done");
        sign(c.kind);
        EXPECT_EQ(a.Label2569.caption(), c.step);
    }
    // Relies on the pensioners being the last case, since AmendmentNumber still belongs to the
    // last signing. They have no authority to print, so their slip comes with the amendment.
    EXPECT_GT(slipJob(signatureWindow.AmendmentNumber), 0) << "the pensioner's slip";
    a.Label2569.setCaption("all done");
    const qint64 before = requests();
    const qint64 filed = rowCount("imagelibrary06");
    // The signing itself goes through without an error; what is checked is that neither a request
    // nor a document is added and that the caption stays.
    sign("Change payment method to cash");
    EXPECT_EQ(requests(), before);
    EXPECT_EQ(rowCount("imagelibrary06"), filed);
    EXPECT_EQ(a.Label2569.caption(), "all done");
}

TEST_F(AmendmentDocuments, TheExpressPlanStoresFifteenAndPrintsItsReceipt)
{
    const QString lidno = "00007007";
    member(lidno);
    writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
    form.login.PrinterOn = "Y";
    // Makes a 13-digit number that is new in each run, because the receipt is looked up by a title
    // that holds it. A clock of 1750000123456 ms leaves 750000123456, twelve digits, which a 7 in
    // front brings to "7750000123456"; shorter remainders get more sevens.
    const QString childId = QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000000000LL).rightJustified(13, '7');
    const qint64 child = dependant(lidno, "Grown", {{"idno", childId}});
    // A second dependant who stays on the policy, so the slip has somebody to list after the child
    // has left it.
    dependant(lidno, "Ann", {{"idno", "1001015009081"}});
    choose(child, "Grown");
    screen().Label2783.setCaption(childId);
    screen().Panel186.show();
    sign("Move child to express plan");
    const qint64 number = signatureWindow.AmendmentNumber;
    // The box Edit790 says 99; the request still has to hold 15.
    EXPECT_EQ(newest()["amountpaid"], "15");
    EXPECT_FALSE(screen().Panel186.visible());
    const QStringList text = pdfLines(document(lidno, number));
    EXPECT_TRUE(text.contains("I hereby consent that my child, Grown Mokoena , ID No : " + childId + " be removed"))
        << text.join('\n').toStdString();
    // The reading splits the line at its wide gap.
    EXPECT_TRUE(text.contains("Signed by : Mr Thabo Mokoena")) << text.join('\n').toStdString();
    EXPECT_TRUE(text.contains("Relation : Parent"));

    const int slip = slipJob(number);
    ASSERT_GT(slip, 0);
    const QStringList printed = testsupport::pdfLines(testsupport::jobBytes("Receipt", slip));
    EXPECT_TRUE(printed.contains("Ann Mokoena"));
    EXPECT_TRUE(printed.contains("Grown Mokoena")); // line 20 names the child, who leaves the schedule
    // The relation with the number is the schedule's form of the child's line. Its absence shows
    // that the child has left the schedule, though the name is printed elsewhere on the slip.
    EXPECT_FALSE(printed.contains("CHILD " + childId));
    const int receipt = testsupport::jobNumberByTitle("Receipt", "Express Plan Receipt " + childId);
    // Job numbers rise, so a higher one means that the receipt was sent after the slip. The
    // comparison also rules out 0, the answer when no such job exists.
    ASSERT_GT(receipt, slip);
    const QString receiptText = testsupport::pdfLines(testsupport::jobBytes("Receipt", receipt)).join('\n');
    EXPECT_TRUE(receiptText.contains("Receipt Nr : " + childId));
}

TEST_F(AmendmentDocuments, ALeftOverStepOrKindRecordsNothingForAnotherDocument)
{
    const QString lidno = "00007008";
    member(lidno);
    choose(dependant(lidno, "Ann"), "Ann");
    std::vector<int> authorities;
    // This block only notes that it ran. The list staying empty shows that the left-over caption
    // did not send either signature to the stop order authority.
    signatureWindow.registerBlock(signing::SignedBlock::AmendmentStopOrder,
                                  [&](signing::SignedCompletion&) { authorities.push_back(12); });

    // The mandate never signed: the next amendment signed from its panel is recorded as itself.
    amendments::AmendmentScreen& a = screen();
    // The caption of a stop order whose mandate was never signed. A plan change signed from its
    // own panel has to be stored as code 5 and leave the caption alone, so that the mandate can
    // still be signed later.
    a.Label2569.setCaption("stop done");
    sign("Change plan to economy");
    EXPECT_TRUE(authorities.empty());
    EXPECT_EQ(newest()["changetype"], "5");
    EXPECT_EQ(a.Label2569.caption(), "stop done");

    // The claim notification signed with the express plan left in the kind box.
    const qint64 before = requests();
    a.ComboBox234.setText("Move child to express plan");
    // Signed through sign_now3() from the receipts screen and not from an amendment panel. The
    // kind box still names the express plan, but the sender decides: no request may be added.
    desktop.dispatcher().fire([&] { form.Launchers->sign_now3(form.Receipts->Button36); });
    ASSERT_TRUE(signatureWindow.visible());
    pads.stroke({{100, 100}, {300, 160}});
    pads.press("OK");
    EXPECT_EQ(requests(), before);
    EXPECT_TRUE(authorities.empty());
}

TEST_F(AmendmentDocuments, TheLongestNamesAndTenDependantsStandClearOfEachOtherTheSignatureAndTheEdge)
{
    const QString lidno = "00007011";
    member(lidno);
    // The longest names the member and dependant rows hold, and a plain one among them.
    const auto longest = [](const QString& start) { return (start + QString(100, QLatin1Char('x'))).left(100); };
    members::MemberScreen& m = members();
    m.MTitle.setText("Mrs");
    m.Ini.setText(longest("Nomathemba Precious Thandiwe "));
    m.Sur.setText(longest("Van der Merwe-Mokoena "));
    qint64 last = 0;
    // Ten rows with names of 100 characters, each starting with its own number. The ID number is
    // eleven fixed digits and the counter on two places, so the third dependant has 1001015009003
    // and the tenth 1001015009010.
    for (int i = 1; i <= 10; ++i)
        last = dependant(lidno, longest(QStringLiteral("Dependant%1 ").arg(i)),
                         {{"sur", longest("Surname ")}, {"idno", QStringLiteral("10010150090%1").arg(i, 2, 10, QLatin1Char('0'))}});
    // The last one is chosen, so that "Update dependent" renames the tenth and leaves the first
    // nine as they were.
    choose(last, "Dependant10");
    screen().Edit698.setText(longest("Lerato "));
    screen().Edit699.setText(longest("Dube "));

    for (const char* kind : {"Change main member name", "Change payment method to debit order", "Add dependent",
                             "Update dependent"}) {
        SCOPED_TRACE(kind);
        screen().Label2569.setCaption(QString());
        sign(kind);
        QFile file(document(lidno, signatureWindow.AmendmentNumber,
                            QLatin1String(kind) == "Update dependent" ? "Amend" : "Amendment"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        const std::vector<testsupport::PdfPageBoxes> pages = testsupport::pdfPageBoxes(pdf);
        // With names this long the text has to run over. If it fitted on one page, the test would
        // no longer cover the page break, so this is checked before the layout.
        ASSERT_GE(pages.size(), 2u) << "the declaration goes on to a second page";
        EXPECT_EQ(testsupport::pdfLayoutFaults(pages).join('\n').toStdString(), "");
        // No line over the signature, on the last page with the footer; the footer's own lines lie beside
        // and under it by design.
        const testsupport::PdfPageBoxes& last = pages.back();
        const signing::SignaturePlace at = signing::AmendmentSignerPlace;
        // Looks up the picture on the last page at the place and size the program signs with, so
        // moving AmendmentSignerPlace moves the check along with it.
        const QRectF signature =
            testsupport::signatureOfFoot(last, at.x, at.y, signing::SignatureWidth, signing::SignatureHeight);
        ASSERT_FALSE(signature.isEmpty());
        // Heights count downwards from the top of the page. The footer starts at the words "Signed
        // at", and the one point less keeps words on that same line out of the check; words with a
        // smaller top belong to the body and must not touch the signature.
        const double footTop = testsupport::pdfFindWord(last, "Signed", "at")->box.top() - 1;
        for (const testsupport::PdfWordBox& w : last.words)
            if (w.box.top() < footTop) {
                EXPECT_FALSE(w.box.intersects(signature)) << w.text.toStdString();
            }
        // Joined with blanks because names this long break across lines, and a search within
        // single lines would miss them.
        const QString all = testsupport::pdfLines(pdf).join(' ');
        // The dependant updated shows the new name.
        const int listed = QLatin1String(kind) == "Update dependent" ? 9 : 10;
        // The blank and the x after the number keep "Dependant1" from being found in
        // "Dependant10". Nine names are expected for "Update dependent", because the tenth then
        // stands under its new name.
        for (int i = 1; i <= listed; ++i)
            EXPECT_TRUE(all.contains(QStringLiteral("Dependant%1 x").arg(i))) << i;
        EXPECT_TRUE(all.contains("during 08h00 - 16h00 monday to friday."));
        EXPECT_TRUE(all.contains("Van der Merwe-Mokoena"));
    }
}

// Nests one complete signing inside another, so that two requests for one member are stored before
// the first workstation has printed. Numbers, documents and slips must each stay with the
// workstation that signed.
TEST_F(AmendmentDocuments, TwoWorkstationsAmendingOneMemberEachGetTheirOwnNumber)
{
    const QString lidno = "00007009";
    member(lidno);
    choose(dependant(lidno, "Ann"), "Ann");

    // The second workstation, on a connection of its own, with the same member on its screen.
    testsupport::ScriptedPad otherPads;
    otherPads.addDevice(0x00);
    testsupport::MainWindow other;
    other.signatureWindow.setPadDriver(otherPads);
    other.signIn(params(), "ben", "Korvash");
    other.form.login.PrintSpaceRec = 30;
    // Both workstations work on the same day; the clock is a fake one and each desktop has its
    // own.
    other.desktop.fakeClock().set(desktop.fakeClock().now());
    other.form.Members->loadCodeLists(other.form.db());
    other.form.Members->Members.show();
    other.form.Members->EditFind.type(lidno);
    other.form.Members->Button529.click();
    other.form.amendmentScreens->Panel123.ComboBox234.setText("Change plan to luxury");
    // Stays 0 if the nested signing never runs, which the later check for a number above 0 turns
    // into a failure instead of a silent pass.
    qint64 otherNumber = 0;
    screen().ComboBox234.setText("Change plan to economy");
    desktop.dispatcher().fire([&] { form.Launchers->sign_now(screen().Button554); });
    ASSERT_TRUE(signatureWindow.visible());
    // Between this workstation's request and its slip the other signs its own.
    desktop.duringRepaint([&] {
        other.desktop.dispatcher().fire(
            [&] { other.form.Launchers->sign_now(other.form.amendmentScreens->Panel123.Button554); });
        otherPads.stroke({{100, 100}, {300, 160}});
        otherPads.press("OK");
        // Read inside the callback, as soon as the second workstation's own signing is complete.
        otherNumber = other.signatureWindow.AmendmentNumber;
    });
    pads.stroke({{100, 100}, {300, 160}});
    pads.press("OK");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    ASSERT_TRUE(other.desktop.errors().isEmpty()) << other.desktop.errors().join("; ").toStdString();
    const qint64 number = signatureWindow.AmendmentNumber;
    ASSERT_GT(otherNumber, 0);
    // Were the number looked up as the newest row of the table, the first workstation could pick
    // up the other's here, as the other's request was stored after its own.
    EXPECT_NE(number, otherNumber);

    data::Query q(db(), "SELECT tranid, changetype, operator FROM branchchanges ORDER BY tranid");
    q.open();
    std::map<qint64, QString> rows;
    for (data::Query& r : q.rows())
        rows[r.field("tranid").asInt()] = r.field("changetype").asString() + " " + r.field("operator").asString();
    // Both plan changes have code 5, so the operator is what tells the rows apart. Comparing the
    // whole map also shows that there are exactly these two requests and no third.
    EXPECT_EQ(rows, (std::map<qint64, QString>{{number, "5 ann"}, {otherNumber, "5 ben"}}));
    EXPECT_TRUE(pdfLines(document(lidno, number)).contains("Amendment Nr : " + QString::number(number)));
    EXPECT_TRUE(pdfLines(other.paths.toLocal(QStringLiteral("c:\\reports\\pol %1 Amendment %2 Korvash branch.pdf")
                                                 .arg(lidno)
                                                 .arg(otherNumber)))
                    .contains("Change plan to luxury"));
    // The slip is found by its title and then read: the number in the text has to agree with the
    // title for both workstations, including the one that was interrupted.
    for (const qint64 n : {number, otherNumber}) {
        const int job = slipJob(n);
        ASSERT_GT(job, 0) << n;
        EXPECT_TRUE(testsupport::pdfLines(testsupport::jobBytes("Receipt", job))
                        .contains("Reference Nr : " + QString::number(n)));
    }
}

} // namespace
