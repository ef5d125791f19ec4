// Head office's side of a banking, driven as an operator drives it on the
// real main window against the real database: the review of a stored
// banking (status, confirmation, notes), its proofs of deposit and the
// deposit books' pages.
#include "support/mainwindowfixture.h"

#include "receipts/bankbooks.h"
#include "receipts/bankingimages.h"
#include "receipts/bankingreview.h"
#include "receipts/bankingscreen.h"

#include "data/query.h"
#include "shell/pleasewait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using receipts::BankingScreen;

// The tests put rows in the database, work the form's controls and then compare captions with what
// SQL reads back. BankingReviewTest provides the signed-in Head Office operator, a clock that
// stands still and the helpers; the fixtures for images and bank books derive from it. Order
// matters: a banking must be stored before show() fills the list and selects a row, and the
// review's buttons and the images panel then act on that row. This date is shared by the stored
// rows and the clock, so the expected stamps can be spelled out as 15/06/2026.
const QDate kReviewToday(2026, 6, 15);

class BankingReviewTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so its failure has to be
        // asked for here before the database is used.
        if (HasFatalFailure())
            return;
        // The clock stands at 14:00 until a test moves it, which is why the first stamp of a note
        // reads "15/06/2026 14:00:00".
        desktop.fakeClock().set(QDateTime(kReviewToday, QTime(14, 0)));
        // Every branch starts with 20 pages left; the bank book tests count from there, for
        // example 20 + 150 = 170.
        for (const char* b : {"Korvash", "Dravell", "Head Office"})
            insert("branch", {{"branchname", b}, {"banklid", "100000"}, {"bankleft", "20"}});
        signIn(params(), "annette", "Head Office");
    }

    BankingScreen& bank() { return *form.Bankings; }
    receipts::BankingReview& review() { return *bank().Review; }
    receipts::BankingImages& images() { return *bank().Images; }
    receipts::BankBooks& books() { return *bank().Books; }

    // Stores one banking with fixed figures and returns its number; only the status varies, and by
    // default it is null, as for a banking nobody has reviewed.
    qint64 banking(const data::Value& status = data::null)
    {
        // The total is the sum of the three parts, 750 + 1250.50 + 20 = 2020.50. The leading space
        // in funrec is deliberate input: the review must show it untrimmed.
        return insert("banki", {{"user", "kim"}, {"branch", "Korvash"}, {"datedone", QDateTime(kReviewToday, QTime(8, 0))},
                                {"firstrec", "100000"}, {"lastrec", "100004"}, {"memtot", "750"},
                                {"funrec", " 2231"}, {"funtot", "1250.50"}, {"cardstot", "20"},
                                {"banktot", "2020.50"}, {"bankleft", "19"}, {"bankname", "Standard Bank"},
                                {"status", status}});
    }
    /** Tasks > Banking, the list of this filter, and the banking of that row shown. */
    void show(int row = 1, bool completed = false)
    {
        form.get<ui::MenuItem>("Banking1").click(); // fills the waiting list
        bank().RadioButton20.click();
        // The second filter is clicked after the first, so the list shown last is the completed
        // one.
        if (completed)
            bank().RadioButton21.click();
        // The arguments are column and row; row 0 is not a banking, so the newest banking of the
        // list is row 1.
        bank().StringGrid16.selectCell(1, row);
        // This assertion ends only the helper, not the test that called it, so a failure here is
        // likely to be followed by others.
        ASSERT_TRUE(bank().Panel181.visible());
    }
    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
    // The name is pasted into the statement, so it may also be an expression such as
    // DATE_FORMAT(...). The %d and %Y in such a format survive arg(), which replaces only a
    // percent sign followed by a digit.
    QString column(const char* name, qint64 id = 1)
    {
        return value(QStringLiteral("SELECT %1 AS v FROM banki WHERE tranid = %2").arg(name).arg(id));
    }
};

// ---------------------------------------------------------------- review

TEST_F(BankingReviewTest, a_banking_without_a_status_shows_waiting_and_ok_writes_waiting)
{
    banking();
    show();
    // The menu's launcher resets the idle counter; what follows is the review's.
    form.login.Nowlogged = 4;
    EXPECT_EQ(bank().Label2734.caption(), "1");
    EXPECT_EQ(bank().Edit777.text(), "100000");
    EXPECT_EQ(bank().Edit778.text(), "100004");
    EXPECT_EQ(bank().Edit779.text(), " 2231");
    EXPECT_EQ(bank().Label2722.caption(), "750");
    EXPECT_EQ(bank().Label2723.caption(), "1250.50");
    EXPECT_EQ(bank().Label2726.caption(), "2020.50");
    EXPECT_EQ(bank().ComboBox311.text(), "Standard Bank");
    EXPECT_EQ(review().ComboBox309.text(), "Waiting");
    EXPECT_EQ(review().Label2735.caption(), "Waiting confirmation");
    EXPECT_TRUE(review().ComboBox309.visible());
    EXPECT_TRUE(review().Memo33.visible());
    EXPECT_FALSE(review().Memo34.visible());
    EXPECT_FALSE(bank().Button629.enabled());
    EXPECT_TRUE(bank().Button631.visible());
    ASSERT_TRUE(bank().Button628.enabled());

    bank().Button628.click();
    // OK writes what the box shows even though nobody touched it, so the null status becomes the
    // text "Waiting".
    EXPECT_EQ(column("status"), "Waiting");
    // Only "Done" records a confirmation; saving as waiting leaves the name empty.
    EXPECT_EQ(column("donewho"), "");
    EXPECT_FALSE(bank().Panel181.visible());
    EXPECT_EQ(form.login.Nowlogged, 4) << "the review leaves the idle counter alone";

    // New hides the review's controls again, and offers no files.
    bank().Button626.click();
    EXPECT_FALSE(review().ComboBox309.visible());
    EXPECT_FALSE(review().Label2735.visible());
    EXPECT_FALSE(review().Memo33.visible());
    EXPECT_FALSE(review().Button630.visible());
    EXPECT_FALSE(bank().Button631.visible());
}

TEST_F(BankingReviewTest, done_confirms_once_and_the_first_confirmation_stays)
{
    banking();
    show();
    review().ComboBox309.choose("Done");
    bank().Button628.click();
    EXPECT_EQ(column("status"), "Done");
    EXPECT_EQ(column("donewho"), "annette");
    // Read back instead of spelled out, so the test does not depend on which clock stamped it;
    // what counts is that later saves leave this value alone.
    const QString confirmedAt = column("DATE_FORMAT(donedate, '%d/%m/%Y %H:%i:%s')");

    // Listed under "Completed" now; shown again by another operator.
    form.login.UserName = "bertrand";
    // The saved "Done" has moved the banking out of the waiting list, so it must be looked for
    // under the other filter.
    show(1, true);
    EXPECT_EQ(review().ComboBox309.text(), "Done");
    EXPECT_EQ(review().Label2735.caption(), "Confirmed by : annette  " + confirmedAt);
    // The status is already "Done" and a different operator presses OK: neither the name nor the
    // moment may change to his.
    bank().Button628.click();
    EXPECT_EQ(column("donewho"), "annette");
    EXPECT_EQ(column("DATE_FORMAT(donedate, '%d/%m/%Y %H:%i:%s')"), confirmedAt);

    // Back to "Waiting": listed as waiting again, the confirmation kept.
    show(1, true);
    // Going back changes the status alone. Clearing donewho here would lose who confirmed first.
    review().ComboBox309.choose("Waiting");
    bank().Button628.click();
    EXPECT_EQ(column("status"), "Waiting");
    EXPECT_EQ(column("donewho"), "annette");
}

TEST_F(BankingReviewTest, a_confirmation_made_meanwhile_elsewhere_is_not_overwritten)
{
    banking();
    show();
    // The row is changed behind the form's back, after show() has loaded it without a
    // confirmation. What the form remembers is now stale.
    update("banki", 1, {{"donewho", "somebody"}, {"donedate", QDateTime(kReviewToday, QTime(13, 0))}});
    review().ComboBox309.choose("Done");
    bank().Button628.click();
    // Saving must therefore respect the name in the row at that moment, not the empty one the form
    // was showing.
    EXPECT_EQ(column("donewho"), "somebody");
}

TEST_F(BankingReviewTest, the_status_box_offers_waiting_and_done_only_and_a_typed_status_is_listed_as_waiting)
{
    // This style allows a choice from the list but no typing, so no new status text can come from
    // the box.
    EXPECT_EQ(review().ComboBox309.style(), ui::ComboBox::Style::DropDownList);
    EXPECT_EQ(review().ComboBox309.items(), (QStringList{"Waiting", "Done"}));

    banking(QStringLiteral("Checked")); // typed on an older workstation
    show();
    // A status that is neither of the two offered counts as waiting, both in the list's filter and
    // in the box below.
    EXPECT_EQ(bank().StringGrid16.cell(0, 1), "1");
    EXPECT_EQ(review().ComboBox309.text(), "Waiting");
    // OK replaces the foreign text by what the box shows: "Checked" becomes "Waiting".
    bank().Button628.click();
    EXPECT_EQ(column("status"), "Waiting");
}

TEST_F(BankingReviewTest, without_accept_banking_ok_stays_disabled_but_notes_can_be_added)
{
    banking();
    // The rights are replaced after signing in but before show(), so the banking is shown under
    // the reduced rights.
    form.login.SecureString = testsupport::rightsWith({1, 132});
    show();
    EXPECT_FALSE(bank().Button628.enabled());
    // Calling the handler directly goes round the disabled button, so the handler has to check the
    // right itself. The null status, read as "", shows that nothing was written.
    review().Button628Click(); // even when reached
    EXPECT_EQ(column("status"), "");

    // One button has two roles: the first click opens the empty Memo34 and turns the caption to
    // "Save", the second stores the note.
    review().Button630.click();
    ASSERT_TRUE(review().Memo34.visible());
    EXPECT_EQ(review().Button630.caption(), "Save");
    review().Memo34.type("Slip checked");
    review().Button630.click();
    // A stored note is a carriage return, the text, another carriage return, then the operator and
    // the stamp. Adding notes does not need the right that OK needs.
    EXPECT_EQ(column("notes"), "\rSlip checked\rannette 15/06/2026 14:00:00");
}

TEST_F(BankingReviewTest, two_notes_give_two_stamped_additions)
{
    banking();
    show();
    review().Button630.click();
    EXPECT_TRUE(review().Memo34.text().isEmpty());
    review().Memo34.type("Deposit slip missing");
    review().Button630.click();
    EXPECT_FALSE(review().Memo34.visible());
    EXPECT_EQ(review().Button630.caption(), "Update notes");

    // The clock is moved by hand so that the two stamps differ and show which note each belongs
    // to.
    desktop.fakeClock().set(QDateTime(kReviewToday, QTime(15, 30, 5)));
    review().Button630.click();
    review().Memo34.type("Slip received\r\nfrom Korvash");
    review().Button630.click();
    // The second note is appended to the first, with its own leading carriage return; the line
    // break typed inside it stays \r\n.
    EXPECT_EQ(column("notes"), "\rDeposit slip missing\rannette 15/06/2026 14:00:00"
                               "\rSlip received\r\nfrom Korvash\rannette 15/06/2026 15:30:05");
    // Directly after saving, the memo shows five lines, without a blank one on top. A lone \r and
    // a \r\n each count as one line break.
    EXPECT_EQ(review().Memo33.lines(), (QStringList{"Deposit slip missing", "annette 15/06/2026 14:00:00",
                                                    "Slip received", "from Korvash",
                                                    "annette 15/06/2026 15:30:05"}));

    // Shown again, the notes read as stored.
    show();
    // Read from the row, the text begins with a carriage return, which gives an empty first line:
    // 1 + 5 = 6.
    EXPECT_EQ(review().Memo33.lines().size(), 6);
    EXPECT_EQ(review().Memo33.lines().last(), "annette 15/06/2026 15:30:05");
}

// ---------------------------------------------------------------- images

TEST(BankingImagePaths, a_pdf_path_has_six_characters_or_more_and_ends_in_pdf_in_any_case)
{
    // Only the text is judged, not whether the file exists. "c:\apdf" passes because no dot is
    // asked for, "a.pdf" fails with five characters, and a trailing space spoils the ending.
    const std::pair<const char*, bool> cases[] = {
        {"c:\\a.pdf", true}, {"c:\\A.PDF", true}, {"c:\\slip.Pdf", true}, {"c:\\apdf", true},
        {"a.pdf", false},    {"c:\\a.txt", false}, {"c:\\a.pdf ", false}, {"", false},
    };
    for (const auto& [path, ok] : cases)
        EXPECT_EQ(receipts::BankingImagePathShape(QString::fromLatin1(path)), ok) << path;
}

// Adds stored proofs of deposit to the review's fixture. A banking has to be shown before
// openImages(), because the panel lists the files of the banking on screen.
class BankingImagesTest : public BankingReviewTest
{
protected:
    // Stores a file directly for the given banking, without the upload; the minute goes into
    // datedone and so into the caption of its line.
    qint64 file(qint64 bankingId, const QByteArray& pdf, const QString& user = "kim", int minute = 0)
    {
        return insert("bankimag", {{"user", user}, {"datedone", QDateTime(kReviewToday, QTime(9, minute))},
                                   {"banktran", bankingId}, {"imag1", pdf}});
    }
    void openImages()
    {
        bank().Button631.click();
        ASSERT_TRUE(bank().Panel182.visible());
    }
};

TEST_F(BankingImagesTest, the_three_newest_files_of_the_banking_are_listed)
{
    banking();
    const qint64 other = banking();
    // These files get the numbers 1 to 5 and the one for the other banking gets 6, so the captions
    // tell which banking a listed file belongs to.
    for (int i = 1; i <= 5; ++i)
        file(1, "%PDF-" + QByteArray::number(i), QStringLiteral("user%1").arg(i), i);
    file(other, "%PDF-x");
    show(2); // newest first: the first banking is the second row
    // Guards the row choice: were the other banking selected, the file numbers below would fail
    // for a misleading reason.
    ASSERT_EQ(bank().Label2734.caption(), "1");
    openImages();
    // Of the numbers 1 to 5 the highest three appear, newest on top; 1 and 2 are not listed.
    EXPECT_EQ(images().Label2737.caption(), "5");
    EXPECT_EQ(images().Label2738.caption(), "4");
    EXPECT_EQ(images().Label2739.caption(), "3");
    EXPECT_EQ(images().Label2740.caption(), "user5 15/06/2026 09:05:00");
    EXPECT_EQ(images().Label2742.caption(), "user3 15/06/2026 09:03:00");
    EXPECT_EQ(bank().ComboBox311.text(), "") << "opening the images clears the bank box";
    images().Button634.click();
    EXPECT_FALSE(bank().Panel182.visible());

    // A banking with one file: the other lines stay empty, and clicking one does nothing.
    show(1);
    openImages();
    EXPECT_EQ(images().Label2737.caption(), "6");
    EXPECT_EQ(images().Label2738.caption(), "");
    images().Label2741.click();
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
}

TEST_F(BankingImagesTest, a_chosen_pdf_is_uploaded_whole_and_anything_else_is_refused)
{
    banking();
    // The helper ends the line with \r\n, which is why the stored bytes below end that way.
    writeFile("c/a.pdf", {"%PDF-1.4 deposit slip"});
    // A folder whose name passes the path check, to show that the name alone is not enough.
    QDir().mkpath(local("c/folder.pdf"));
    show();
    openImages();

    desktop.chooseFile(local("c/a.pdf"));
    const QDateTime before = desktop.fakeClock().now();
    images().Button632.click();
    EXPECT_EQ(images().Edit783.text(), "c:\\a.pdf");
    EXPECT_EQ(desktop.fakeClock().now(), before.addSecs(1)) << "the chooser is followed by a pause of a second";

    // Each path fails for its own reason: no such file, a folder, too short a path, and the wrong
    // ending.
    for (const char* refused : {"c:\\b.pdf", "c:\\folder.pdf", "a.pdf", "c:\\a.pd"}) {
        images().Edit783.type(QString::fromLatin1(refused));
        images().Button633.click();
        // The refusal is written into the path box itself, so every round has to type its path
        // anew. The panel stays open for another try.
        EXPECT_EQ(images().Edit783.text(), "Only pdf files") << refused;
        EXPECT_TRUE(bank().Panel182.visible());
    }
    EXPECT_EQ(rowCount("bankimag"), 0);

    images().Edit783.type("C:\\A.PDF"); // found whatever the case, as on Windows
    images().Button633.click();
    EXPECT_FALSE(bank().Panel182.visible());
    ASSERT_EQ(rowCount("bankimag"), 1);
    // The file is filed under the signed-in operator and the banking on screen, not under "kim",
    // who made the banking.
    EXPECT_EQ(value("SELECT CONCAT(`user`, ' ', banktran) AS v FROM bankimag"), "annette 1");
    EXPECT_EQ(value("SELECT imag1 AS v FROM bankimag"), "%PDF-1.4 deposit slip\r\n");
    EXPECT_NE(value("SELECT datedone AS v FROM bankimag"), "");
}

TEST_F(BankingImagesTest, no_files_are_offered_while_a_new_banking_is_prepared)
{
    banking();
    form.get<ui::MenuItem>("Banking1").click();
    bank().Button626.click();
    EXPECT_FALSE(bank().Button631.visible());
    // The button is hidden, so the handlers are called directly: they must refuse by themselves
    // while there is no stored banking to attach a file to.
    images().Button631Click();
    EXPECT_FALSE(bank().Panel182.visible());
    writeFile("c/a.pdf", {"%PDF"});
    // The file exists and its path is well formed, so the missing banking is the only reason left
    // for storing nothing.
    images().Edit783.setText("c:\\a.pdf");
    images().Button633Click();
    EXPECT_EQ(rowCount("bankimag"), 0);
}

// One click on one line: the line counts from 0, bytes is the size of the stored file, and opened
// says whether it should open.
struct OpenCase
{
    int line;
    int bytes;
    bool opened;
};

TEST_F(BankingImagesTest, a_file_opens_from_the_private_folder_when_larger_than_its_lines_limit)
{
    banking();
    show();
    // The first line opens any file that is not empty, the others only files larger than 100 bytes.
    const OpenCase cases[] = {{0, 0, false}, {0, 1, true},    {1, 100, false}, {1, 101, true},
                              {2, 100, false}, {2, 101, true}};
    // Indexed by OpenCase::line, in the order the lines stand on the panel.
    ui::Label* const lines[] = {&images().Label2740, &images().Label2741, &images().Label2742};
    for (const OpenCase& c : cases) {
        exec("DELETE FROM bankimag");
        // The file under test on its line, newer ones above it.
        for (int i = 2; i >= 0; --i)
            file(1, i == c.line ? QByteArray(c.bytes, 'x') : QByteArray(500, 'y'));
        openImages();
        // Opened files pile up over the cases, so the count before the click is what tells whether
        // this click opened one.
        const qsizetype opened = desktop.openedFiles().size();
        lines[c.line]->click();
        const bool wasOpened = desktop.openedFiles().size() > opened;
        EXPECT_EQ(wasOpened, c.opened) << "line " << c.line + 1 << ", " << c.bytes << " bytes";
        if (wasOpened) {
            const QString path = desktop.openedFiles().last();
            EXPECT_TRUE(path.endsWith(".pdf")) << path.toStdString();
            EXPECT_EQ(QFileInfo(path).size(), c.bytes);
        }
        // Closed so that the next round opens the panel again and reads the new rows.
        images().Button634.click();
    }
}

TEST_F(BankingImagesTest, an_opened_file_is_the_operators_alone_and_gone_when_the_program_ends)
{
    banking();
    file(1, "%PDF-1.4 proof");
    QString folder, opened;
    {
        // A second window on the same database, so that the program can be ended inside the test
        // while the fixture's own window lives on. The helpers work on the fixture's window, so
        // its steps are written out here.
        auto other = std::make_unique<testsupport::MainWindow>();
        other->signIn(params(), "annette", "Head Office");
        BankingScreen& b = *other->form.Bankings;
        other->form.get<ui::MenuItem>("Banking1").click();
        b.StringGrid16.selectCell(1, 1);
        b.Button631.click();
        // Shown by hand so that the click on the file has something to take away.
        other->form.PleaseWait->PleaseWait.show();
        b.Images->Label2740.click();
        EXPECT_FALSE(other->form.PleaseWait->PleaseWait.visible());
        ASSERT_EQ(other->desktop.openedFiles().size(), 1);
        opened = other->desktop.openedFiles().first();
        // Asked for while the window still exists; both paths are needed after it is gone.
        folder = b.Images->privateFolder();
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_EQ(QFileInfo(opened).absolutePath(), QDir(folder).absolutePath());
        QFile f(opened);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "%PDF-1.4 proof");
        // Owner read and write are masked out, so any bit that remains, execute included, fails
        // the check.
        EXPECT_EQ(QFileInfo(opened).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                  QFile::Permissions()) << "nobody but the operator may read it";
        // Here only the group's and others' bits are tested, since the operator needs the execute
        // bit to enter the folder.
        EXPECT_EQ(QFileInfo(folder).permissions()
                      & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                         | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
    } // the program ends

    EXPECT_FALSE(QFileInfo::exists(opened));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// ---------------------------------------------------------------- bank books

class BankBooksTest : public BankingReviewTest
{
protected:
    QString pagesLeft(const char* branch = "Korvash")
    {
        return value(QStringLiteral("SELECT bankleft AS v FROM branch WHERE branchname = '%1'").arg(branch));
    }
    // Joins each audit row into one text, in the order the rows were written, so that a test can
    // compare the whole log at once.
    QStringList auditRows()
    {
        data::Query q(db(), "SELECT `User`, `Member`, Description, mac FROM accesslog ORDER BY tranid");
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << QStringList{q.field("User").asString(), q.field("Member").asString(),
                               q.field("Description").asString(), q.field("mac").asString()}
                       .join('|');
        return out;
    }
    // Goes through the menu and the visible button, as only an operator of Head Office can.
    void openBooks()
    {
        form.get<ui::MenuItem>("Banking1").click();
        ASSERT_TRUE(bank().Button635.visible());
        bank().Button635.click();
        ASSERT_TRUE(bank().Panel183.visible());
    }
};

TEST_F(BankBooksTest, a_new_book_adds_150_pages_and_an_update_sets_the_count_each_audited)
{
    // Set beforehand because both audit rows must carry the current member's number.
    form.member.CurrentMem = "00012345";
    openBooks();
    // The menu's launcher resets the idle counter; what follows is the bank books'.
    form.login.Nowlogged = 2;
    books().ComboBox310.choose("Korvash");
    books().Button637.click();
    EXPECT_EQ(pagesLeft(), "170");
    EXPECT_EQ(pagesLeft("Dravell"), "20");
    // The choice is cleared after each action, so another click does not add a second book to the
    // same branch.
    EXPECT_EQ(books().ComboBox310.itemIndex(), -1);

    books().ComboBox310.choose("Dravell");
    books().Edit784.type("35");
    EXPECT_EQ(form.login.Nowlogged, 0) << "typing is the operator's activity";
    form.login.Nowlogged = 2;
    books().Button638.click();
    // The update sets the count instead of adding to it: 35, not 20 + 35 = 55.
    EXPECT_EQ(pagesLeft("Dravell"), "35");
    EXPECT_EQ(books().ComboBox310.itemIndex(), -1);
    EXPECT_EQ(books().Edit784.text(), "");
    const QString mac = testsupport::MainWindow::kWorkstationId;
    EXPECT_EQ(auditRows(), (QStringList{"annette|00012345|Bank book to branch Korvash|" + mac,
                                        "annette|00012345|Bank book update Dravell 35|" + mac}));
    // Typing has set the counter to 0 and the test put it back to 2; the two actions themselves
    // leave it alone.
    EXPECT_EQ(form.login.Nowlogged, 2);
    books().Button636.click();
    EXPECT_FALSE(bank().Panel183.visible());
}

TEST_F(BankBooksTest, a_page_count_that_is_not_all_digits_or_no_branch_stores_nothing)
{
    openBooks();
    books().ComboBox310.choose("Korvash");
    // Nothing is trimmed or converted first, so the sign in "-5" and the space in " 7" are refused
    // like the letter in "12a".
    for (const char* typed : {"", "12a", "-5", " 7"}) {
        books().Edit784.type(QString::fromLatin1(typed));
        books().Button638.click();
        EXPECT_EQ(books().message.caption(), "Enter the pages left in the book, in digits.") << typed;
    }
    // Now the count is valid and the branch is missing, the other half of the check.
    books().ComboBox310.setItemIndex(-1);
    books().Edit784.type("40");
    books().Button638.click();
    books().Button637.click();
    EXPECT_EQ(books().message.caption(), "Choose a branch from the list.");
    EXPECT_EQ(pagesLeft(), "20");
    EXPECT_EQ(rowCount("accesslog"), 0);
}

TEST_F(BankBooksTest, a_new_book_on_a_count_that_is_no_number_ends_with_the_error_and_audits_nothing)
{
    // The count is stored as text and can be empty. Adding 150 to it must fail rather than take it
    // for 0 and store 150.
    exec("UPDATE branch SET bankleft = '' WHERE branchname = 'Korvash'");
    openBooks();
    books().ComboBox310.choose("Korvash");
    books().Button637.click();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().first().contains("Update")) << desktop.errors().first().toStdString();
    EXPECT_EQ(pagesLeft(), "");
    // The audit row goes with the change: if the count is not raised, no new book may be on
    // record.
    EXPECT_EQ(rowCount("accesslog"), 0);
}

TEST_F(BankBooksTest, an_operator_outside_head_office_reaches_neither_book_action)
{
    form.login.UserBranch = "Korvash";
    form.get<ui::MenuItem>("Banking1").click();
    EXPECT_FALSE(bank().Button635.visible());
    // The button is hidden from this operator, so the handlers are called directly to show that
    // each one refuses by itself.
    books().Button635Click();
    EXPECT_FALSE(bank().Panel183.visible());
    // A branch and an all-digit count are filled in, so the refusal cannot come from the input
    // checks.
    books().ComboBox310.setItemIndex(0);
    books().Edit784.setText("99");
    books().Button637Click();
    books().Button638Click();
    EXPECT_EQ(pagesLeft(), "20");
    // An accepted action would leave an audit row for whichever branch stands first in the list,
    // so this covers more than the count of Korvash.
    EXPECT_EQ(rowCount("accesslog"), 0);
}

} // namespace
