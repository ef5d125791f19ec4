// The complaints register against the real server and the private print
// server: taking a complaint (the row, the member's note, two printed
// acknowledgements), the lists, the details form with its letters, notes,
// related complaint and printout, and the five documents.

#include "members/memberscreen.h"
#include "office/complaints.h"
#include "office/complaintscreen.h"
#include "print/canvas.h"
#include "print/printers.h"
#include "shell/welcomepanel.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "support/printserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using office::ComplaintScreen;

// Fixture whose tests drive the complaints screen through its own fields and buttons, then read
// the outcome back from the tables, the print queues and the screen. The reference number seeded
// in SetUp ties a stored row to its printed jobs. Two clocks are in play: the desktop's fake one
// stands at 20 January 2023, 9:05, while CURDATE() in the queries is the database server's real
// date, so the tests compare a date with the clock it came from.
class Complaints : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the sign-in would go on with a half-prepared database.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        // Right 62 decides what the Complaints menu item opens: the register with it, the empty
        // complaint form without it. take() and open() both start from the register, so a test
        // that narrows the rights to 61 must do so after calling them or click through the form
        // itself.
        form.login.SecureString = testsupport::rightsWith({61, 62});
        form.login.PrintSpaceRec = 30;
        form.login.recHeader = {"VLM", "Korvash Road 1", "Header three", "Header four"};
        form.Welcome->Label2694.setCaption("011 555 0101");
        // The logo must be on disk before a slip is printed; without it the acknowledgement ends
        // in a message and no job, as the missing-logo test shows.
        writePicture(testsupport::kProgramFolder + "/tarvik.BMP", Qt::white, QSize(70, 50));
        // Reference numbers no other run prints, to find this test's slips among the server's jobs.
        m_first = QUuid::createUuid().data1 % 90000000u + 10000000u;
        // The server hands this number to the next row, so the first complaint's reference and job
        // title are known before it is taken; a second complaint gets m_first + 1.
        exec(QStringLiteral("ALTER TABLE complain AUTO_INCREMENT = %1").arg(m_first));
        // 20 January of a year that is not a leap year.
        desktop.fakeClock().set(QDateTime(QDate(2023, 1, 20), QTime(9, 5)));
    }

    // Bound while the fixture is constructed, before SetUp runs, so the screen object has to stay
    // the same one for the whole test.
    ComplaintScreen& c = *form.Complaints;

    // Returns the column aliased "v" from the first row, or "(none)" when no row matches, which
    // tells a missing row from an empty value. Many callers pack columns with CONCAT_WS, which
    // skips NULL together with its separator: 'a', NULL, 'b' gives "a|b" while 'a', '', 'b' gives
    // "a||b". The expected strings therefore also tell an empty column from a NULL one.
    QString value(const QString& sql, qint64 id = 0)
    {
        data::Query q(db(), sql);
        // The id is bound only when the statement has the placeholder, so queries without one can
        // leave the argument out.
        if (sql.contains(":id"))
            q.bind("id", id);
        q.open();
        return q.eof() ? QStringLiteral("(none)") : q.field("v").asString();
    }
    QStringList errors() const { return desktop.errors(); }

    /** The complainant's eight fields, in the form's order. */
    void complainant(const QStringList& values)
    {
        // The values go in by position. A shorter list leaves the remaining fields as they are,
        // and a list longer than the field array would index past its end.
        for (int i = 0; i < values.size(); ++i)
            c.ComplainantFields[i].type(values[i]);
    }
    /** Tasks > Complaints, "New", the complainant typed, OK: the new complaint's number. */
    qint64 take(const QStringList& values, const QString& category = "Funeral")
    {
        form.get<ui::MenuItem>("Complaints1").click();
        c.Button86.click();
        complainant(values);
        c.ComboBox170.type(category);
        // Counted just before OK, so the check after the click proves that one click stored
        // exactly one row.
        const qint64 before = rowCount("complain");
        c.Button87.click();
        EXPECT_EQ(rowCount("complain"), before + 1);
        // The column counts upwards, so the highest tranid is the row just stored as long as
        // nothing else inserts complaints meanwhile.
        return value("SELECT MAX(tranid) AS v FROM complain").toLongLong();
    }
    // Inserts an open complaint straight into the table, so there is no member's note, no slip and
    // no due date for the letters. An id or member left out is stored as an empty text, which the
    // related-complaint test depends on. The fixed date, 3 January 2023, is the one that test
    // expects in its caption.
    qint64 plain(const QString& name, const QString& id = {}, const QString& member = {})
    {
        return insert("complain", {{"subdate", QDateTime(QDate(2023, 1, 3), QTime(8, 0))}, {"branch", "Korvash"},
                                   {"cname", name}, {"cid", id}, {"member", member}, {"comdet", "None"},
                                   {"notes", "None"}, {"postsend", "000000"}, {"letter1by", "nobody"},
                                   {"letter2by", "nobody"}, {"resolved", "N"}});
    }
    /** The register open (on the resolved list when asked) and the complaint chosen in its list. */
    void open(qint64 id, bool resolved = false)
    {
        // The menu click lists the open complaints afresh, so a resolved one can be found only
        // after switching the list with RadioButton11.
        form.get<ui::MenuItem>("Complaints1").click();
        if (resolved)
            c.RadioButton11.click();
        // Row 0 holds the headings. If the number is not listed nothing gets selected, and the
        // assertions below report it.
        for (int r = 1; r < c.sg28.rowCount(); ++r)
            if (c.sg28.cell(0, r) == QString::number(id)) {
                // Selecting the cell is what loads the complaint and shows the details panel.
                c.sg28.selectCell(1, r);
                break;
            }
        // ASSERT needs a function returning void and ends just this helper, not the test that
        // called it.
        ASSERT_TRUE(c.Panel55.visible());
        ASSERT_EQ(c.shownComplaint(), id);
    }
    /** The PDF text of every job of that title on the queue numbered above `after`. */
    static std::vector<QStringList> jobsAfter(const QString& queue, const QString& title, int after)
    {
        std::vector<QStringList> out;
        // The title carries the reference number, and the `after` bound also drops jobs that were
        // on the queue under the same title before the test printed. Callers must therefore read
        // the bound before they print.
        for (int n : testsupport::jobNumbersByTitle(queue, title))
            if (n > after)
                out.push_back(testsupport::slipText(testsupport::pdfLines(testsupport::jobBytes(queue, n))));
        return out;
    }
    /** A real one-page PDF under the drive root. */
    void writePdf(const QString& relative, const QString& text)
    {
        // QPdfWriter does not create missing folders, so the path is made first.
        QDir().mkpath(QFileInfo(local(relative)).absolutePath());
        QPdfWriter pdf(local(relative));
        // The page size has to be set before the painter begins, because that is when the first
        // page is laid out.
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // Declared after the writer and so destroyed before it, which ends the painting and
        // completes the file. The PDF is whole only once this helper has returned.
        QPainter p(&pdf);
        p.drawText(200, 200, text);
    }

    // Always eight digits, from 10000000 to 99999999: a random value of 90000005 leaves 5 after
    // the modulo and gives 10000005.
    qint64 m_first = 0;
};

// In the order of the form: name, identity number, address, home, work and cell numbers, relation,
// body number. The relation is empty because she complains as a non-member.
const QStringList MrsDube = {"Mrs Dube", "7001010001088", "PO Box 5 Korvash", "011 111", "011 222", "082 333",
                             "", "B-77"};

TEST_F(Complaints, a_non_member_complaint_stores_its_row_and_note_and_prints_two_acknowledgements)
{
    const int before = testsupport::jobNumberByTitle("Receipt", QStringLiteral("Complaint %1").arg(m_first));
    const qint64 id = take(MrsDube);
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
    EXPECT_EQ(id, m_first);
    EXPECT_FALSE(c.complainnew.visible());
    // The eight member columns and the relation come back as empty texts, not NULL, or their
    // separators would be missing. The letter dates follow the fake clock: 20 January plus 21 days
    // is 10 February, and 21 more is 3 March, because February 2023 has 28 days. The complaint's
    // own date is the server's, hence the comparison with CURDATE().
    EXPECT_EQ(value("SELECT CONCAT_WS('|', user, branch, member, mname, mid, maddress, mtelhome, mtelwork, mtelcell, "
                    "cname, cid, caddress, ctellhome, ctellwork, ctellcell, relate, bodynr, comcat, comdet, notes, "
                    "letter1, letter2, postsend, letter1by, letter2by, received, resolved, DATE(subdate) = CURDATE()) "
                    "AS v FROM complain WHERE tranid = :id",
                    id),
              "Nomsa|Korvash||||||||Mrs Dube|7001010001088|PO Box 5 Korvash|011 111|011 222|082 333||B-77|Funeral|"
              "None|None|2023-02-10|2023-03-03|000000|nobody|nobody|0|N|1");
    // The leading separator is the empty member number of a non-member. The brackets round the
    // comment make its trailing blank visible in the comparison.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', LidNo, TranDescr, CONCAT('[', TranComment, ']'), TranUserID, "
                    "TranDate = CURDATE()) AS v FROM tblcomments"),
              "|Complaint Received|[Complaint received from Mrs Dube , complaint received by Nomsa ]|Nomsa|1");
    // The list shown under the form is refilled with the new complaint.
    EXPECT_EQ(c.sg28.cell(0, 1), QString::number(id));

    const std::vector<QStringList> copies = jobsAfter("Receipt", QStringLiteral("Complaint %1").arg(id), before);
    ASSERT_EQ(copies.size(), 2u) << "each copy a job of its own";
    EXPECT_EQ(copies[0], copies[1]);
    const QStringList& slip = copies[0];
    // The four lines of recHeader set in SetUp head the slip in the same order.
    EXPECT_EQ(slip.mid(0, 4), (QStringList{"VLM", "Korvash Road 1", "Header three", "Header four"}));
    EXPECT_TRUE(slip.contains(QStringLiteral("Your Reference number : %1").arg(id))) << slip.join('\n').toStdString();
    EXPECT_TRUE(slip.contains("Policy Nr :"));
    EXPECT_TRUE(slip.contains("Complainant : Mrs Dube"));
    // Day, month, hour and minute are printed without leading zeros, so 9:05 comes out as "9:5",
    // while the promised date below is padded. The slip text also comes back without the indent
    // and double blanks of the rows that were printed.
    EXPECT_TRUE(slip.contains("Date : 20/1/2023 9:5"));
    EXPECT_TRUE(slip.contains("Body Nr : B-77"));
    EXPECT_TRUE(slip.contains("10/02/2023")) << "the response is promised day first, three weeks on";
    EXPECT_TRUE(slip.contains(QString(39, '_')));
    EXPECT_TRUE(slip.contains("Complainant Signature"));
    EXPECT_TRUE(slip.contains("For any queries, phone 011 555 0101"));

    // The same person again: a complaint, a note and slips of its own number.
    const qint64 again = take(MrsDube);
    EXPECT_EQ(again, id + 1);
    EXPECT_EQ(rowCount("tblcomments"), 2);
    // The earlier bound still serves, since the title now holds the second reference and cannot
    // match the first complaint's jobs.
    const std::vector<QStringList> second = jobsAfter("Receipt", QStringLiteral("Complaint %1").arg(again), before);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(second[0].contains(QStringLiteral("Your Reference number : %1").arg(again)));
}

// Makes the printing fail in two ways, first without the logo and then without the slip printer.
// The row and the note must be there in both cases, so they cannot depend on the print succeeding;
// the form closes and nothing reaches the queue.
TEST_F(Complaints, a_missing_logo_or_slip_printer_leaves_the_complaint_and_note_stored_and_shows_the_message)
{
    struct Case
    {
        bool logo, printer;
        const char* message;
    };
    for (const Case& k : {Case{false, true, "tarvik.BMP"}, Case{true, false, "\"Receipt\""}}) {
        // The second case writes the logo back, so that the absent printer is the one cause left
        // for its message.
        if (!k.logo)
            QFile::remove(local(testsupport::kProgramFolder + "/tarvik.BMP"));
        else
            writePicture(testsupport::kProgramFolder + "/tarvik.BMP", Qt::white, QSize(70, 50));
        if (!k.printer) {
            // The queues are replaced first because Printers is built on the queue object;
            // swapping one without the other would leave it tied to the old queues.
            form.printQueues = std::make_unique<testsupport::QueuesWithoutReceipt>();
            form.printers = std::make_unique<print::Printers>(*form.printQueues);
        }
        // Messages and notes pile up over both cases, so the messages are cleared and the notes
        // counted anew before each complaint.
        desktop.clearMessages();
        const qint64 notes = rowCount("tblcomments");
        const int before = testsupport::jobNumberByTitle("Receipt", QStringLiteral("Complaint %1").arg(m_first));
        const qint64 id = take(MrsDube);
        // Two copies are due, yet the operator gets one message, not one per copy.
        ASSERT_EQ(errors().size(), 1) << k.message;
        EXPECT_TRUE(errors()[0].contains(k.message)) << errors()[0].toStdString();
        EXPECT_EQ(value("SELECT cname AS v FROM complain WHERE tranid = :id", id), "Mrs Dube");
        EXPECT_EQ(rowCount("tblcomments"), notes + 1);
        EXPECT_FALSE(c.complainnew.visible());
        EXPECT_TRUE(jobsAfter("Receipt", QStringLiteral("Complaint %1").arg(id), before).empty());
    }
}

// Calls the row builder directly, so nothing is stored or printed. The lower-case "korvash" case
// shows that the branch name is compared with regard to case.
TEST_F(Complaints, the_acknowledgement_rows_name_the_query_line_only_for_the_five_funeral_branches)
{
    office::AcknowledgementValues v;
    v.reference = "42";
    v.companyTel = "011 555 0101";
    v.printedAt = QDateTime(QDate(2023, 1, 20), QTime(14, 7));
    struct Case
    {
        const char* branch;
        bool queries;
    };
    for (const Case& k : {Case{"Korvash", true}, Case{"Dravell", true}, Case{"Fenrock", true}, Case{"Saltrey", true},
                          Case{"Brimhollow", true}, Case{"Head Office", false}, Case{"korvash", false}}) {
        v.branch = k.branch;
        const std::vector<office::PrintRow> rows = office::AcknowledgementRows(v);
        // Finds a row by its number on the slip, not by its place in the vector, because the rows
        // left out for other branches shift the places but not the numbers.
        const auto at = [&](int n) {
            for (const office::PrintRow& r : rows)
                if (r.row == n)
                    return r.text;
            return QStringLiteral("(empty)");
        };
        EXPECT_EQ(at(28), k.queries ? " For any queries, phone 011 555 0101" : "(empty)") << k.branch;
        EXPECT_EQ(at(29), k.queries ? " and ask for the complaints department." : "(empty)") << k.branch;
        EXPECT_EQ(at(19), "  Date : 20/1/2023  14:7");
        EXPECT_EQ(at(22), "      10/02/2023");
        // The first and last row numbers are the same for all the branches: leaving out rows 28
        // and 29 leaves a gap and does not pull the later rows up.
        EXPECT_EQ(rows.front().row, 7);
        EXPECT_EQ(rows.back().row, 32);
    }
}

TEST_F(Complaints, the_lists_show_every_open_complaint_or_only_the_resolved)
{
    for (int i = 0; i < 12; ++i)
        plain(QStringLiteral("Open %1").arg(i));
    const qint64 done = plain("Done");
    update("complain", done, {{"resolved", "Y"}});
    form.get<ui::MenuItem>("Complaints1").click();
    // The grid keeps blank rows when the list is short, so rows without a number are skipped.
    const auto listed = [this] {
        QStringList names;
        for (int r = 1; r < c.sg28.rowCount(); ++r)
            if (!c.sg28.cell(0, r).isEmpty())
                names << c.sg28.cell(3, r);
        return names;
    };
    EXPECT_EQ(listed().size(), 12);
    c.RadioButton11.click();
    EXPECT_EQ(listed(), QStringList{"Done"});
    // After twelve complaints the list shrinks to one, and the grid must go back to its standard
    // height instead of keeping the longer one.
    EXPECT_EQ(c.sg28.rowCount(), ComplaintScreen::RegisterRows);
    c.RadioButton12.click();
    EXPECT_EQ(listed().size(), 12);
    EXPECT_FALSE(listed().contains("Done"));
}

// Follows a member's complaint from the tick box through the number lookup and Copy to the stored
// row. The lookup runs when the focus leaves the number field, so the test moves the focus on
// purpose after typing.
TEST_F(Complaints, the_member_box_the_lookup_and_copy_fill_the_new_complaint)
{
    insert("lededata", {{"lidno", "00004711"}, {"ini", "Sipho"}, {"sur", "Ndlovu"}, {"idno", "8002025009086"},
                        {"pobox", "PO Box 9"}, {"street", "3 Long St"}, {"city", "Korvash"}, {"zip", "1234"},
                        {"telh", "011 1"}, {"telw", "011 2"}, {"opmaak", "082 3"}});
    // Without right 62 the menu item goes straight to the new-complaint form, so no "New" click is
    // needed.
    form.login.SecureString = testsupport::rightsWith({61});
    form.get<ui::MenuItem>("Complaints1").click();
    ASSERT_TRUE(c.complainnew.visible());

    // Ticking and unticking "This is a member" shows and hides the box, Copy and the relation with its caption.
    for (bool member : {true, false, true}) {
        // Three clicks in all, an odd number, so the box ends ticked and the member fields are
        // ready for the lookup.
        c.CheckBox72.click();
        EXPECT_EQ(c.CheckBox72.checked(), member);
        EXPECT_EQ(c.GroupBox18.visible(), member);
        EXPECT_EQ(c.BitBtn18.visible(), member);
        EXPECT_EQ(c.relation().visible(), member);
        EXPECT_EQ(c.relationCaption().visible(), member);
        EXPECT_TRUE(c.GroupBox19.visible());
        // The complainant's box stands to the right of the member's box when that is shown and
        // moves to the left edge when it is not.
        EXPECT_EQ(c.GroupBox19.left(), member ? 424 : 16);
    }

    // A number not on file: the message, the cursor kept in the number.
    c.MemberFields[0].focus();
    c.MemberFields[0].type("00009999");
    c.ComplainantFields[0].focus();
    EXPECT_TRUE(c.Label1325.visible());
    EXPECT_TRUE(c.MemberFields[0].focused());
    EXPECT_EQ(c.MemberFields[1].text(), "");

    c.MemberFields[0].type("00004711");
    c.ComplainantFields[0].focus();
    EXPECT_FALSE(c.Label1325.visible());
    QStringList shown;
    for (int i = 1; i < 7; ++i)
        shown << c.MemberFields[i].text();
    // The name is built from ini and sur, and the address from pobox, street, city and zip with
    // two blanks between the parts.
    EXPECT_EQ(shown, (QStringList{"Sipho Ndlovu", "8002025009086", "PO Box 9  3 Long St  Korvash  1234", "011 1",
                                  "011 2", "082 3"}));
    c.BitBtn18.click();
    EXPECT_EQ(c.ComplainantFields[0].text(), "Sipho Ndlovu");
    EXPECT_EQ(c.ComplainantFields[5].text(), "082 3");
    // Copy fills in what is known about the member and leaves the cursor on the relation, which
    // the operator still has to give.
    EXPECT_TRUE(c.relation().focused());
    c.relation().type("Self");
    c.CheckBox71.click();
    c.Button87.click();
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
    // No category was chosen, and the empty place between "Self" and "1" shows it stored as an
    // empty text. The last 1 comes from ticking CheckBox71.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', member, mname, mtelcell, cname, relate, comcat, received) AS v "
                    "FROM complain"),
              "00004711|Sipho Ndlovu|082 3|Sipho Ndlovu|Self||1");
    EXPECT_EQ(value("SELECT LidNo AS v FROM tblcomments"), "00004711");
}

// The warning label holds the cursor in the number field but does not block OK: the unknown number
// is stored as typed and the complainant's name stays empty.
TEST_F(Complaints, a_wrong_member_number_still_lets_ok_store_the_complaint_as_typed)
{
    form.login.SecureString = testsupport::rightsWith({61});
    form.get<ui::MenuItem>("Complaints1").click();
    c.CheckBox72.click();
    c.MemberFields[0].focus();
    c.MemberFields[0].type("123");
    c.ComplainantFields[0].focus();
    ASSERT_TRUE(c.Label1325.visible());
    c.Button87.click();
    EXPECT_EQ(value("SELECT CONCAT_WS('|', member, cname) AS v FROM complain"), "123|");
}

// A stored text closes its lines with '}'. Splitting drops just the empty piece after the last
// mark, so "a}}b}" keeps its empty middle line, and a tail without a mark still counts as a line.
TEST_F(Complaints, the_line_codec_keeps_lines_as_stored)
{
    struct Case
    {
        QString stored;
        QStringList lines;
    };
    for (const Case& k : {Case{"", {}}, Case{"None", {"None"}}, Case{"a}b}c}", {"a", "b", "c"}},
                          Case{"a}}b}", {"a", "", "b"}}, Case{"a}tail", {"a", "tail"}}}) {
        EXPECT_EQ(office::SplitComplaintLines(k.stored), k.lines) << k.stored.toStdString();
        // Joining writes a mark after the last line too, so "None" would come back as "None}"; the
        // round trip holds only for texts that are empty or already end in a mark.
        if (k.stored.isEmpty() || k.stored.endsWith('}')) {
            EXPECT_EQ(office::JoinComplaintLines(k.lines), k.stored) << k.stored.toStdString();
        }
    }
}

// Details and notes are saved by separate buttons into separate columns. The test changes one from
// another desk while this screen still shows the old text, and checks that saving the other does
// not write the old text back.
TEST_F(Complaints, details_load_save_and_notes_keep_each_others_columns)
{
    const qint64 id = take(MrsDube);
    open(id);
    EXPECT_EQ(c.DetailsText.lines(), QStringList{"None"});
    EXPECT_EQ(c.NotesText.lines(), QStringList{"None"});
    EXPECT_EQ(c.DetailsComplainant[0].text(), "Mrs Dube");
    EXPECT_EQ(c.Letter1Due.caption(), "10/02/2023");
    EXPECT_EQ(c.Letter2Due.caption(), "03/03/2023");
    EXPECT_EQ(c.Letter1By.caption(), "") << "nobody shows empty";
    EXPECT_FALSE(c.Letter1.checked());

    // Notes written at another desk meanwhile stay when this desk saves the details.
    office::SaveComplaintNotes(db(), id, {"Called back"});
    c.DetailsText.type("Coffin late\r\nWrong hymn\r\nNo flowers");
    c.DetailsComplainant[7].type("B-78");
    c.DetailsResolved.click();
    c.Button89.click();
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
    EXPECT_FALSE(c.Panel55.visible());
    // The notes keep "Called back" although this screen still showed "None" when it saved. The
    // save also rewrites postsend as one digit per letter, so the stored "000000" becomes "00".
    EXPECT_EQ(value("SELECT CONCAT_WS('|', comdet, notes, bodynr, resolved, postsend) AS v FROM complain WHERE "
                    "tranid = :id",
                    id),
              "Coffin late}Wrong hymn}No flowers}|Called back}|B-78|Y|00");

    // Saving again adds no empty line; the notes save alone.
    open(id, true);
    // The complaint is resolved by now, so open() has to look in the resolved list.
    EXPECT_EQ(c.DetailsText.lines(), (QStringList{"Coffin late", "Wrong hymn", "No flowers"}));
    EXPECT_TRUE(c.DetailsResolved.checked());
    c.Button92.click();
    EXPECT_TRUE(c.Panel56.visible());
    c.NotesText.type("Called back\r\nLetter posted");
    c.Button93.click();
    EXPECT_FALSE(c.Panel56.visible());
    office::DetailsSave other;
    other.details = {"Other desk"};
    office::SaveComplaintDetails(db(), id, other);
    EXPECT_EQ(value("SELECT CONCAT_WS('|', comdet, notes) AS v FROM complain WHERE tranid = :id", id),
              "Other desk}|Called back}Letter posted}");
    // The details panel still holds the three lines loaded before the other desk saved. Within the
    // details the last save wins, and "Other desk" is replaced whole, not merged.
    c.Button89.click();
    EXPECT_EQ(value("SELECT comdet AS v FROM complain WHERE tranid = :id", id), "Coffin late}Wrong hymn}No flowers}");
}

TEST_F(Complaints, letters_are_stamped_when_first_ticked_and_each_keeps_its_own_date)
{
    const qint64 id = plain("Mrs Dube");
    open(id);
    c.Letter1.click();
    c.Button89.click();
    // The first digit of postsend stands for letter 1 and the second for letter 2, so "10" means
    // that just the first has gone. The letter not ticked keeps "nobody" and no date.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', postsend, letter1by, letter2by, DATE(letter1send) = CURDATE(), "
                    "letter2send IS NULL) AS v FROM complain WHERE tranid = :id",
                    id),
              "10|Nomsa|nobody|1|1");
    // Letter 1 went out the day before letter 2.
    update("complain", id, {{"letter1send", QDateTime(QDate(2023, 2, 9), QTime(11, 0))}});
    form.login.UserName = "Thabo";
    open(id);
    EXPECT_EQ(c.Letter1By.caption(), "Nomsa");
    EXPECT_EQ(c.Letter1Sent.caption(), "09/02/2023");
    c.Letter2.click();
    c.Button89.click();
    open(id);
    EXPECT_EQ(c.Letter1Sent.caption(), "09/02/2023");
    EXPECT_EQ(c.Letter2By.caption(), "Thabo");
    // The sent date is stamped by the database server, not by the desktop's fake clock, so the
    // expected caption is asked from the server too.
    EXPECT_EQ(c.Letter2Sent.caption(), value("SELECT DATE_FORMAT(CURDATE(), '%d/%m/%Y') AS v"));

    // Unticking keeps the sender; ticking again later stamps anew.
    c.Letter1.click();
    c.Button89.click();
    EXPECT_EQ(value("SELECT CONCAT_WS('|', postsend, letter1by) AS v FROM complain WHERE tranid = :id", id), "01|Nomsa");
    open(id);
    c.Letter1.click();
    c.Button89.click();
    // Thabo is signed in by now, so the new tick replaces both Nomsa's name and the date of 9
    // February.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', postsend, letter1by, DATE(letter1send) = CURDATE()) AS v FROM complain "
                    "WHERE tranid = :id",
                    id),
              "11|Thabo|1");
}

// The right is taken away after the panel is open, which shows that the buttons check it when
// clicked and do not rely on the check made when the register opened.
TEST_F(Complaints, without_right_62_the_details_handlers_change_nothing)
{
    const qint64 id = plain("Mrs Dube");
    open(id);
    c.DetailsComplainant[0].type("Changed");
    c.NotesText.type("Changed");
    form.login.SecureString = testsupport::rightsWith({61});
    c.Button89.click();
    c.Button93.click();
    c.Button96.click();
    c.RadioButton11.click();
    EXPECT_EQ(value("SELECT CONCAT_WS('|', cname, notes) AS v FROM complain WHERE tranid = :id", id), "Mrs Dube|None");
    EXPECT_TRUE(c.Panel55.visible());
    EXPECT_FALSE(c.Panel57.visible());
    EXPECT_EQ(c.sg28.cell(3, 1), "Mrs Dube") << "the list is not refilled";
    EXPECT_TRUE(errors().isEmpty());
}

// Both desks loaded the complaint with no letter sent and tick letter 1 at the same moment. One
// save reports that it stamped the letter; the other must find the digit already set and leave the
// sender and date alone.
TEST_F(Complaints, two_desks_ticking_one_letter_stamp_it_once)
{
    const qint64 id = plain("Mrs Dube");
    const int stamped = testsupport::CountAtOnce(params(), 2, [id](data::Connection& own, int i) {
        office::DetailsSave save;
        save.people.cname = "Mrs Dube";
        save.letter1 = true;
        save.loadedPostsend = "000000";
        save.user = QStringLiteral("desk%1").arg(i);
        return office::SaveComplaintDetails(own, id, save).letter1;
    });
    EXPECT_EQ(stamped, 1);
    EXPECT_EQ(value("SELECT postsend AS v FROM complain WHERE tranid = :id", id), "10");
}

// The first pair shares an identity number, the second a member number, and the walk-ins have
// neither. If empty values counted as a match, the walk-ins would point at each other or at the
// members, whose identity number is empty too.
TEST_F(Complaints, the_related_line_links_by_id_or_member_but_never_by_an_empty_value)
{
    const qint64 first = plain("Mrs Dube", "7001010001088");
    const qint64 second = plain("Mrs Dube", "7001010001088");
    const qint64 memberA = plain("Mr Khoza", "", "00004711");
    const qint64 memberB = plain("Mrs Khoza", "", "00004711");
    const qint64 noneA = plain("Walk-in A");
    const qint64 noneB = plain("Walk-in B");
    struct Case
    {
        qint64 open;
        qint64 points;
    };
    for (const Case& k : {Case{first, second}, Case{second, first}, Case{memberA, memberB}, Case{memberB, memberA},
                          Case{noneA, 0}, Case{noneB, 0}}) {
        open(k.open);
        EXPECT_EQ(c.Related.caption(),
                  k.points ? QStringLiteral("See complaint Ref : %1 Date : 03/01/2023").arg(k.points) : QString())
            << k.open;
    }
}

TEST_F(Complaints, documents_take_free_slots_refuse_what_is_not_a_pdf_and_open_as_pdf)
{
    const qint64 id = plain("Mrs Dube");
    open(id);
    c.Button96.click();
    ASSERT_TRUE(c.Panel57.visible());
    // One pass through the upload panel. A refusal puts the file's extension in the description
    // box and leaves the panel open, which is how the checks below recognise it.
    const auto upload = [this](const QString& description, const QString& file) {
        c.Button98.click();
        c.ImageDescription.type(description);
        c.ImageFile.type(file);
        c.Button100.click();
    };
    writePdf("c/scans/letter.PDF", "Letter of complaint");
    writeFile("c/scans/scan.jpg", {"not a pdf"});

    upload("Scanned letter", "c:\\scans\\scan.jpg");
    EXPECT_EQ(c.ImageDescription.text(), "jpg");
    EXPECT_TRUE(c.Panel58.visible());
    upload("abc", "c:\\scans\\letter.PDF");
    EXPECT_EQ(c.ImageDescription.text(), "PDF") << "a description of three characters is too short";
    upload("Lost letter", "c:\\scans\\missing.pdf");
    ASSERT_EQ(errors().size(), 1) << "an unreadable file shows the message";
    desktop.clearMessages();
    // After three refused uploads the first slot must be untouched: an empty description and no
    // content.
    EXPECT_EQ(value("SELECT CONCAT(imag1desc, '|', imag1 IS NULL) AS v FROM complain WHERE tranid = :id", id), "|1");

    for (int i = 1; i <= 5; ++i) {
        upload(QStringLiteral("Letter %1").arg(i), "c:\\scans\\letter.PDF");
        EXPECT_FALSE(c.Panel58.visible());
        EXPECT_EQ(c.sg13.cell(1, i), QStringLiteral("Letter %1").arg(i));
    }
    upload("Letter 6", "c:\\scans\\letter.PDF");
    EXPECT_EQ(c.ImageDescription.text(), "PDF") << "a sixth document has no slot";
    // The same file went into all five slots, so equal lengths show that the last was stored as
    // fully as the first.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', imag1desc, imag5desc, LENGTH(imag5) = LENGTH(imag1)) AS v FROM complain "
                    "WHERE tranid = :id",
                    id),
              "Letter 1|Letter 5|1");

    c.sg13.selectCell(1, 3);
    ASSERT_EQ(desktop.openedFiles().size(), 1);
    const QString opened = desktop.openedFiles()[0];
    // The name is made of day, month, hour and minute of the fake clock without leading zeros: 20
    // January, 9:05 gives 20_1_9_5.
    EXPECT_TRUE(opened.endsWith("tempFile20_1_9_5.pdf")) << opened.toStdString();
    QProcess info;
    // Needs the pdfinfo program on the machine that runs the tests; it proves that the bytes read
    // back from the database still form a one-page PDF.
    info.start("pdfinfo", {opened});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_EQ(info.exitCode(), 0) << info.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
}

TEST_F(Complaints, two_desks_storing_into_one_complaint_take_two_slots_and_a_sixth_is_refused)
{
    const qint64 id = plain("Mrs Dube");
    // Both desks start looking at the same slot, and the result is the number of desks that got
    // one. An empty return means that no slot was left from there on.
    const auto race = [&](int firstSlot) {
        return testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
            return office::StoreComplaintDocument(own, id, firstSlot, "%PDF-1.4", QStringLiteral("Desk %1").arg(i))
                .has_value();
        });
    };
    EXPECT_EQ(race(1), 2);
    // Different descriptions in slots 1 and 2 show that neither desk overwrote the other. The
    // empty third place shows that no further slot was used.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', imag1desc <> '', imag2desc <> '', imag1desc <> imag2desc, imag3desc) AS v "
                    "FROM complain WHERE tranid = :id",
                    id),
              "1|1|1|");
    // Slots 1 and 2 are taken by the first race, so filling 3 and 4 leaves slot 5 as the single
    // prize of the next one.
    update("complain", id, {{"imag3desc", "Three"}, {"imag4desc", "Four"}});
    EXPECT_EQ(race(1), 1) << "one slot left";
    EXPECT_EQ(race(5), 0);
}

TEST_F(Complaints, the_printout_goes_to_the_report_printer_with_notes_and_closing_rows_after_the_texts)
{
    office::DetailsPrintValues v;
    v.people.mtelcell = "082 333";
    // Compares the whole text, indent included, and returns 0 when no row has it.
    const auto rowOf = [](const std::vector<office::PrintRow>& rows, const QString& text) {
        for (const office::PrintRow& r : rows)
            if (r.text == text)
                return r.row;
        return 0;
    };
    std::vector<office::PrintRow> rows = office::DetailsPrintRows(v);
    // The notes heading stands at row 35 plus the number of detail lines, and the closing row two
    // below the last note. With nothing typed that gives 35 and 37; with two details and three
    // notes the heading moves to 37, the last note to 40 and the closing row to 42.
    EXPECT_EQ(rowOf(rows, "   Notes : "), 35);
    EXPECT_EQ(rowOf(rows, "     This complaint has not been resolved."), 37);
    EXPECT_EQ(rowOf(rows, "   Tel Nr Cell : 082 333"), 14);
    v.details = {"one", "two"};
    v.notes = {"n1", "n2", "n3"};
    v.resolved = true;
    rows = office::DetailsPrintRows(v);
    EXPECT_EQ(rowOf(rows, "     two"), 34);
    EXPECT_EQ(rowOf(rows, "   Notes : "), 37);
    EXPECT_EQ(rowOf(rows, "     n3"), 40);
    EXPECT_EQ(rowOf(rows, "This complaint has been resolved."), 42);

    // The company's long name as the member screen shows it from the install row.
    form.Members->Label46.setCaption("Quorel Funeral Services");
    const qint64 id = take(MrsDube);
    ASSERT_TRUE(form.printers->SetPrinter());
    const QString title = QStringLiteral("Complaint Details %1").arg(id);
    const int before = testsupport::jobNumberByTitle("Report", title);
    form.login.PrintSpaceRec = 60; // rows apart on the page printer's dots
    open(id);
    // Typed but not saved: the printout has to take what the screen shows, not what the table
    // holds.
    c.DetailsMember[6].type("082 999");
    // With both texts empty no lines stand between the notes heading and the closing row, so these
    // two must be the last lines of the page.
    c.DetailsText.clear();
    c.NotesText.clear();
    c.Button95.click();
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
    const std::vector<QStringList> printed = jobsAfter("Report", title, before);
    ASSERT_EQ(printed.size(), 1u);
    const QStringList& page = printed[0];
    EXPECT_EQ(page.value(0), "Quorel Funeral Services");
    EXPECT_EQ(page.value(1), "Complaint Details.");
    EXPECT_TRUE(page.contains("Complaint received by : Nomsa at Korvash branch, on "
                              + value("SELECT DATE_FORMAT(CURDATE(), '%d/%m/%Y') AS v") + "."))
        << page.join('\n').toStdString();
    EXPECT_EQ(page.filter("082 999").size(), 1) << "the unsaved cell number, once";
    EXPECT_EQ(page.mid(page.size() - 2), (QStringList{"Notes :", "This complaint has not been resolved."}));
}

} // namespace
