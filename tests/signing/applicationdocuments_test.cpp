// The signed new-policy application against the real server with a scripted
// pad, at an advice branch: the five signings and their captions, the form
// stored in the application row (read back with pdftotext and pdfimages),
// the row kept by its key across midnight and across a failure, the
// application slip on the test print server's "Receipt" queue, and the
// debit-order or stop-order authority signed sixth into the same row.
#include "amendments/amendmentscreens.h"
#include "amendments/branchnewscreen.h"
#include "data/data.h"
#include "members/memberscreen.h"
#include "print/printerror.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "print/recordingcanvas.h"
#include "receipts/counterreceipt.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "signing/applicationdocuments.h"
#include "signing/launchers.h"
#include "signing/tform3.h"
#include "support/mainwindowfixture.h"
#include "support/pdfboxes.h"
#include "support/printserver.h"
#include "support/scriptedpad.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

// The first six digits give 1 January 1980, so with the clock at 15 June 2026 the form's age must
// read 46 and a fraction. The same number is expected again as member, receipt and policy number.
const QString Born1980 = QStringLiteral("8001015009087");

// Each value stands on its own key=value line, and the last one ends with a newline too, so that
// Edition can append further keys. The tests look for these values on the printed pages, so a
// change here needs the same change in the expected patterns.
const QString Letterhead = QStringLiteral("LetterheadStreet=12 Church Street\nLetterheadTown=Korvash\n"
                                          "LetterheadPostalBox=PO Box 44\nLetterheadPostalTown=Korvash\n"
                                          "LetterheadPostalCode=1200\nLetterheadTel=013 555 0100\n"
                                          "LetterheadFax=013 555 0199\nComplianceBox=PO Box 901\n"
                                          "CompliancePostalTown=Dravell\nCompliancePostalCode=1500\n"
                                          "ComplianceTel=013 555 0900\nComplianceFax=013 555 0999\n"
                                          "OfficeTowns=Korvash, Dravell, Fenrock\n");
// Adds the two payroll codes. They come back in the stop order's line "(deduction code 4711) (
// institution code 0815)".
const QString Edition = Letterhead + QStringLiteral("PayrollDeductionCode=4711\nPayrollInstitutionCode=0815\n");

using testsupport::Pads;

/** The PDF's pages as pdftotext lays them out, each line with its runs of blanks made one. */
std::vector<QStringList> pdfPages(const QByteArray& pdf)
{
    // The two dashes make pdftotext read the PDF from its input and write the text to its output,
    // so no file is needed. Closing the write channel tells it that the input has ended; without
    // that it would go on waiting until the 30 seconds ran out.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")});
    p.write(pdf);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    std::vector<QStringList> pages;
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page. Pieces without text are dropped below, which means that an index in the result counts
    // pages with text: a page holding nothing but pictures would shift the ones after it.
    for (const QString& page : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'))) {
        QStringList lines;
        for (const QString& l : page.split(QLatin1Char('\n')))
            if (!l.simplified().isEmpty())
                lines << l.simplified();
        if (!lines.isEmpty())
            pages.push_back(lines);
    }
    return pages;
}

/** Per page, the sizes of the images drawn on it ("800x384"), as pdfimages lists them. */
std::map<int, QStringList> pdfImages(const QByteArray& pdf)
{
    // The list is asked for by file name here, so the bytes go through a temporary file that is
    // deleted when the function returns. The flush must come before the start, or the other
    // process could find a file that is still partly in this one's buffer.
    QTemporaryFile f;
    f.open();
    f.write(pdf);
    f.flush();
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), f.fileName()});
    p.waitForFinished(30000);
    std::map<int, QStringList> images;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The first two lines are the column titles and the rule under them. In the rest, cell 0 is
    // the page counted from 1, and cells 3 and 4 are width and height in pixels.
    for (const QString& l : lines.mid(2)) {
        const QStringList cells = l.simplified().split(QLatin1Char(' '));
        // The empty piece after the last newline has a single cell and is passed over here, before
        // cells[4] is read.
        if (cells.size() > 4)
            images[cells[0].toInt()] << cells[3] + QLatin1Char('x') + cells[4];
    }
    return images;
}

// The pattern may match anywhere in a line. A test that means the whole line has to anchor it with
// ^ and $, as most do; an open end leaves room for text that the layout puts beside it on the same
// line.
bool hasLine(const QStringList& lines, const QString& pattern)
{
    return !lines.filter(QRegularExpression(pattern)).isEmpty();
}

/** Queues whose page jobs cannot be started: the slip printer out of order. */
class FailingQueues final : public print::PrintQueues
{
public:
    // The names and the default are answered normally, so that choosing a printer still works and
    // the failure comes when a job is started.
    QStringList names() const override { return {QStringLiteral("Receipt"), QStringLiteral("Report")}; }
    QString systemDefault() const override { return QStringLiteral("Report"); }
    std::unique_ptr<print::PageJob> startPageJob(const QString&, const QString&, const print::PageFormat&) override
    {
        throw print::PrintError(QStringLiteral("The printer \"Receipt\" is out of paper."));
    }
    int sendRaw(const QString&, const QString&, const QByteArray&) override
    {
        throw print::PrintError(QStringLiteral("The printer \"Receipt\" is out of paper."));
    }
};

// Fixture for a complete run of the screen: the test database, the scripted pad and the main
// window come from the three bases. A test fills the screen with toCapture(), then calls sign()
// once per page. The results are read from the database row, the files under c:\reports and the
// errors gathered by the desktop.
class SignedApplication : public testsupport::DbTest, protected Pads, protected testsupport::MainWindow
{
protected:
    SignedApplication() : MainWindow(Edition) {}

    void SetUp() override
    {
        // A fatal failure in the base leaves that function alone, not this one, so it is asked for
        // here. Otherwise the inserts below would run without a working database.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The plans get the ids 40 to 44 and all carry the figure 120, the premium that the row,
        // the form and the slip are expected to show.
        int id = 40;
        for (const char* plan : {"Economy", "Luxury", "Express", "Pensioner", "OldAge"})
            insert("generics", {{"GenGroupID", 33}, {"GenericID", id++}, {"GenericDescriptionENG", plan},
                                {"GenericDescriptionAFR", "120"}, {"BranchDesc", plan}});
        // Hour, month, minute and second have one digit each, so that leading zeros, or their
        // absence, show: the form's file is newmem953.pdf while its date line reads 09:05:03.
        desktop.fakeClock().set(QDateTime(QDate(2026, 6, 15), QTime(9, 5, 3)));
        signIn(params(), "ann", "Korvash");
        // With "N" a signed application prints no slip. The tests of the slip switch it to "Y"
        // themselves.
        form.login.PrinterOn = "N";
        form.login.recHeader = QStringList{"VLM", "Church Street 12", "Header three", "Header four"};
        // Three of the four footer lines are empty, so of the footer the printed slip is expected
        // to show "Footer one" alone.
        form.login.recFooter = QStringList{"Footer one", "", "", ""};
        form.login.BrTel = "013 555 0101";
        form.login.PrintSpaceRec = 45;
        signatureWindow.setPadDriver(pads);
        pads.addDevice(0xA1);
        // The logo is needed to draw the form: the test that deletes it gets an error and no row.
        // Its size of 40 by 65 tells it from the 800 by 384 signatures when the images in the PDF
        // are listed.
        writePicture("c/dorsql6/logo1.bmp", Qt::darkBlue, QSize(40, 65));
        s().Brpol.setItems({"Economy", "Luxury", "Express", "Pensioner", "OldAge"});
        // Opens a new application. A test that wants a second one clicks this item again before
        // calling toCapture().
        form.get<ui::MenuItem>("BranchNew1").click();
        ASSERT_TRUE(s().Panel185.visible());
    }

    amendments::BranchNewScreen& s() { return form.amendmentScreens->BranchNew; }

    /** Through the record of advice (Economy, Luxury considered too) and the declaration to the applicant. */
    void toCapture(const char* method)
    {
        // Expects a newly opened application. It answers the questions and fills the fields but
        // signs nothing; the first press of SaveBrNew is left to the caller.
        s().ComboBox317.choose("Yes");
        s().ComboBox318.choose("Yes");
        s().ComboBox319.choose("Yes");
        s().Edit789.type("Old Mutual funeral plan");
        for (ui::CheckBox* c : {&s().CheckBox565, &s().CheckBox566, &s().CheckBox567, &s().CheckBox568,
                                &s().CheckBox569, &s().CheckBox570, &s().CheckBox571, &s().CheckBox572})
            c->toggle();
        // The order decides the plan. CheckBox561 is the Luxury plan and is unticked again when
        // CheckBox560, the Economy plan, is ticked after it. Swapped, the run would end with the
        // wrong plan for the row's PolTipe and for the X on the form's second page.
        s().CheckBox561.toggle();
        s().CheckBox560.toggle(); // the plan chosen: the box ticked last
        s().Button643.click();
        for (ui::CheckBox* c : {&s().CheckBox573, &s().CheckBox574, &s().CheckBox575, &s().CheckBox576,
                                &s().CheckBox577, &s().CheckBox578, &s().CheckBox579, &s().CheckBox580,
                                &s().CheckBox581, &s().CheckBox583})
            c->toggle();
        for (ui::ComboBox* c : {&s().ComboBox322, &s().ComboBox323, &s().ComboBox324, &s().ComboBox390})
            c->choose("Yes");
        s().Button644.click();

        s().ComboBox314.setItems({"Mr", "Mrs"});
        s().ComboBox314.choose("Mr");
        s().ComboBox315.setItems({"Male", "Female"});
        s().ComboBox315.choose("Male");
        s().BrSur.type("Mokoena");
        s().brfirst.type("Thabo");
        s().brid.type(Born1980);
        // The focus goes into the ID field and out again, as it would with an operator, so that
        // entering and leaving the field both happen after the number has been typed.
        s().brid.focus();
        s().Edit787.focus();
        s().Brco.type("c/o Shop 3");
        s().BrBox.type("PO Box 12");
        s().Brcity.type("Korvash");
        s().Brcode.type("1200");
        s().Brcell.type("0821234567");
        s().brtelhome.type("0135550123");
        s().brtelwork.type("0135550456");
        s().Edit786.type("Lerato Mokoena");
        s().Edit787.type("Wife");
        s().Edit788.type("8203050123088");
        // The method decides what the first press of SaveBrNew does. "Cash" and "Staff Payment" go
        // straight to the pad, while "Debit Order" and "Stop Order" show Panel188 for the payment
        // details first.
        s().ComboBox313.choose(method);
        s().ComboBox316.choose("Married");
        // Nine dependants: genders of two letters and more, of one and none.
        const char* const genders[9] = {"Female", "Male", "", "M", "Female", "Male", "Female", "Male", "Female"};
        // Nine rows are filled because the form prints seven: rows 8 and 9 must be missing from
        // the page and still be stored in the database row. The number in each name shows at once
        // which row a value came from.
        for (int n = 1; n <= 9; ++n) {
            const amendments::BranchNewScreen::DependantRow& r = s().dependant(n);
            r.relation->setItems({"Spouse", "Child"});
            // The row stores the index of the choice, 0 for "Spouse" and 1 for "Child", whereas
            // the form prints the word.
            r.relation->setItemIndex(n == 1 ? 0 : 1);
            r.gender->setItems({"Male", "Female", "M", ""});
            // The form shortens "Female" to F and "Male" to M. The empty text of row 3 and the
            // single "M" of row 4 both leave the M/F column blank, which is why the patterns for
            // these two lines end with the ID.
            r.gender->setText(QString::fromLatin1(genders[n - 1]));
            r.surname->setText(QStringLiteral("Sur%1").arg(n));
            r.firstNames->setText(QStringLiteral("First%1").arg(n));
            r.idNumber->setText(QStringLiteral("ID%1").arg(n));
        }
    }

    // The click runs through the desktop's dispatcher. The tests then read what went wrong from
    // desktop.errors() instead of catching an exception.
    void press(ui::Button& b) { desktop.dispatcher().fire([&] { b.click(); }); }
    /** The sign button pressed, then the page signed and OK on the pad. */
    void sign()
    {
        // Must be called once per page and in order, since the screen itself keeps count of the
        // step. The assertion ends this helper but not the test, so callers look at the errors or
        // the step afterwards; its message gives the step at which the pad stayed dark.
        press(s().SaveBrNew);
        ASSERT_TRUE(signatureWindow.visible()) << s().Label2796.caption().toStdString();
        pads.stroke({{100, 100}, {200, 150}});
        pads.press("OK");
    }
    /** The debit-order details typed and saved, the first page on the pad. */
    void paymentDetails()
    {
        // For debit and stop orders the first press shows the payment panel, and it is Button649
        // that brings up the pad. This helper therefore signs page 1 as well, and the caller goes
        // on with page 2.
        press(s().SaveBrNew);
        ASSERT_TRUE(s().Panel188.visible());
        // These five fields are used by both methods and are enough to get past the panel. The
        // further ones, such as Edit804 or Edit806, may stay empty.
        for (ui::Edit* e : {&s().Edit798, &s().Edit800, &s().Edit801, &s().Edit802, &s().Edit803})
            e->type("Detail");
        press(s().Button649);
        ASSERT_TRUE(signatureWindow.visible());
        pads.stroke({{100, 100}, {200, 150}});
        pads.press("OK");
    }

    QString column(qint64 tranid, const char* name)
    {
        // A column name cannot be bound as a parameter, so it is put into the statement; callers
        // pass literals. COALESCE makes a NULL read as empty text, so an expected "" means "not
        // set or empty", while "(no row)" tells a missing row apart from both.
        data::Query q(db(), QStringLiteral("SELECT COALESCE(`%1`, '') AS v FROM branchmember WHERE tranid = :t")
                                .arg(QLatin1String(name)));
        q.bind("t", tranid);
        q.open();
        return q.eof() ? QStringLiteral("(no row)") : q.field("v").asString();
    }
    QByteArray memsign(qint64 tranid)
    {
        // The document is binary, so it is taken as bytes. A row that has no form yet gives an
        // empty array.
        data::Query q(db(), "SELECT memsign FROM branchmember WHERE tranid = :t");
        q.bind("t", tranid);
        q.open();
        return q.field("memsign").asBytes();
    }
    qint64 onlyRow()
    {
        // An expectation rather than an assertion, because a function that returns a value cannot
        // use ASSERT. MAX yields one result row even for an empty table, so the field can be read
        // in that case too.
        EXPECT_EQ(rowCount("branchmember"), 1);
        data::Query q(db(), "SELECT MAX(tranid) AS t FROM branchmember");
        q.open();
        return q.field("t").asInt64();
    }
    bool reportsFile(const QString& windows) { return paths.exists(windows); }
};

// Both methods end with the fifth signing, so they share one test. The table is emptied and a new
// application opened on each pass; otherwise the counts and onlyRow() would include the row of the
// pass before.
TEST_F(SignedApplication, CashAndStaffPaymentSignFivePagesIntoOneWaitingRowAndOfferTheUpload)
{
    for (const char* method : {"Cash", "Staff Payment"}) {
        SCOPED_TRACE(method);
        exec("DELETE FROM branchmember");
        form.get<ui::MenuItem>("BranchNew1").click();
        toCapture(method);
        QStringList captions;
        for (int page = 1; page <= 5; ++page) {
            sign();
            ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
            captions << s().SaveBrNew.caption();
            // The row appears with the fifth signing and not earlier: an application given up
            // after page 4 leaves nothing in the table. Button67 comes into view at the same
            // moment.
            EXPECT_EQ(rowCount("branchmember"), page == 5 ? 1 : 0) << page;
            EXPECT_EQ(s().Button67.visible(), page == 5) << page;
        }
        // The caption read after each signing names the page that comes next, so the list starts
        // with page 2 and ends with "Done".
        EXPECT_EQ(captions, QStringList({"Member sign page 2", "Member sign page 3", "Rep sign page 1",
                                         "Rep sign page 2", "Done"}));
        EXPECT_EQ(s().Label2796.caption(), "done");
        EXPECT_EQ(form.Launchers->Label2565.caption(), "end");
        // Each signing leaves its ink in a numbered file. Number 6 belongs to the authority, which
        // these two payment methods do not have.
        for (int k = 1; k <= 5; ++k)
            EXPECT_TRUE(reportsFile(signing::SignatureFile(k))) << k;
        EXPECT_FALSE(reportsFile(signing::SignatureFile(6)));
        EXPECT_TRUE(reportsFile(QStringLiteral("c:\\reports\\newmem953.pdf")));

        const qint64 row = onlyRow();
        EXPECT_EQ(s().signedApplicationId, QString::number(row));
        // Several values are derived rather than typed: RecNr repeats the ID number, AmountPaid
        // repeats the premium, and the relations are list indexes. Depen8Sur and Depen9Id show
        // that the dependants left off the printed page are stored all the same.
        const std::pair<const char*, QString> expected[] = {
            {"SurName", "Mokoena"},        {"FirstName", "Thabo"},       {"IdNo", Born1980},
            {"RecNr", Born1980},           {"Operator", "ann"},          {"branch", "Korvash"},
            {"Status", "Waiting"},         {"PolTipe", "Economy"},       {"Premium", "120"},
            {"AmountPaid", "120"},         {"insurercontr", "0"},        {"II", "N"},
            {"paymeth", method},           {"title", "Mr"},              {"maingend", "Male"},
            {"married", "Married"},        {"benname", "Lerato Mokoena"}, {"benrel", "Wife"},
            {"benid", "8203050123088"},    {"Address1", "c/o Shop 3"},   {"AddressCode", "1200"},
            {"TelCell", "0821234567"},     {"Depen1relation", "0"},      {"Depen9Relation", "1"},
            {"Depen8Sur", "Sur8"},         {"Depen9Id", "ID9"},          {"dep9gend", "Female"},
            {"dep3gend", ""},
        };
        for (const auto& [name, value] : expected)
            EXPECT_EQ(column(row, name), value) << name;
        EXPECT_TRUE(memsign(row).startsWith("%PDF"));

        // Nothing more is signed for this application.
        signatureWindow.hide();
        EXPECT_EQ(s().Label2796.caption(), "done");
    }
}

// Checks the document in the row itself, first its text and then its pictures. It is compared with
// the file on disk beforehand, so what follows holds for both.
TEST_F(SignedApplication, TheStoredFormHasFourPagesWithSevenDependantsAndTheSignaturesWhereTheyBelong)
{
    toCapture("Cash");
    for (int page = 1; page <= 5; ++page)
        sign();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    const QByteArray pdf = memsign(onlyRow());
    QFile file(paths.toLocal("c:\\reports\\newmem953.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), pdf) << "the form stored is the file written";

    const std::vector<QStringList> pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 4u);
    const QStringList& p1 = pages[0];
    // The numbered footers begin on the second sheet, so a document of four pages says "of 3". The
    // index into pages, which counts from 0, is therefore equal to the number in the footer.
    const std::pair<int, const char*> footers[] = {{1, "Page 1 of 3"}, {2, "Page 2 of 3"}, {3, "Page 3 of 3"}};
    for (const auto& [page, footer] : footers)
        EXPECT_TRUE(hasLine(pages[std::size_t(page)], QStringLiteral("Authorised Financial Services Provider %1$")
                                                          .arg(QLatin1String(footer))))
            << footer;
    // Inception is the first day of the month on the clock, 2026/6/1 for 15 June. The decimals of
    // the age are left open. Two patterns lack an anchor because the names of member and
    // representative stand side by side and may be read as one line.
    const char* const onPage1[] = {
        "^VLM GROUP$",
        "^12 Church Street, Korvash$",
        "^Tel nr\\. 013 555 0100 Fax nr\\. 013 555 0199$",
        "^Membership No Inception Date : 2026/6/1$",
        "^Marital Status : Married Age : 46\\.\\d\\d Title : Mr$",
        "^Policy Type : Economy$",
        "^Payment Method : Cash$",
        "^Surname : Mokoena First Names : Thabo$",
        "^ID No : 8001015009087 Gender : Male$",
        "^Address : c/o Shop 3 , PO Box 12 , Korvash , 1200$",
        "^Cell : 0821234567 Tel \\(h\\) : 0135550123 Tel \\(w\\) : 0135550456$",
        "^RELATION SURNAME FIRST NAME ID No M/F$",
        "^Spouse Sur1 First1 ID1 F$",
        "^Child Sur2 First2 ID2 M$",
        "^Child Sur3 First3 ID3$",
        "^Child Sur4 First4 ID4$",
        "^Child Sur7 First7 ID7 F$",
        "^BENEFICIARY : Lerato Mokoena RELATION : Wife ID No : 8203050123088$",
        "^Total Premium : 120$",
        "^Name : Thabo Mokoena",
        "Name : ann$",
        "^Date : 15/06/2026 09:05:03",
    };
    for (const char* pattern : onPage1)
        EXPECT_TRUE(hasLine(p1, QString::fromLatin1(pattern))) << pattern << "\n" << p1.join('\n').toStdString();
    // The eighth and ninth dependants find no place among the seven printed rows.
    for (const char* absent : {"Sur8", "Sur9", "First8", "ID9"})
        EXPECT_FALSE(hasLine(p1, QString::fromLatin1(absent))) << absent;

    // The chosen plan is marked by an X after its name. The $ directly after the other plan names
    // proves that they carry no mark.
    const char* const onPage2[] = {
        "^Offices at Korvash, Dravell, Fenrock",
        "PO Box 901",
        "Dravell Tel: 013 555 0900$",
        "1500 Fax : 013 555 0999$",
        "^Representative Name : ann Client Name : Thabo Mokoena$",
        "Client ID : 8001015009087$",
        "^CURRENT PRODUCT EXPERIENCE : Yes$",
        "^Old Mutual funeral plan$",
        "^ECONOMY PLAN X$",
        "^LUXURY PLAN$", // ticked first, then unticked by the plan chosen
        "^EXPRESS PLAN$",
        "^OLD AGE PLAN$",
    };
    for (const char* pattern : onPage2)
        EXPECT_TRUE(hasLine(pages[1], QString::fromLatin1(pattern))) << pattern << "\n"
                                                                     << pages[1].join('\n').toStdString();
    EXPECT_TRUE(hasLine(pages[2], "^MEMBER ID NO : 8001015009087$"));
    EXPECT_TRUE(hasLine(pages[2], "criminal activity are excluded from insurance cover\\. X$"));
    EXPECT_TRUE(hasLine(pages[3], "^SECTION D : CLIENT DECLARATION$"));
    EXPECT_TRUE(hasLine(pages[3], "^General comments :$"));

    // The signatures (800 x 384 here) and the logo, page by page.
    const QString ink = QStringLiteral("800x384"), logo = QStringLiteral("40x65");
    // Only which pictures are on a page matters, not the order of drawing, so each list is sorted.
    // As text "40x65" comes before "800x384", which puts the logo first. The signatures add up to
    // 2 + 0 + 1 + 2 = 5, one for each signing.
    std::map<int, QStringList> images = pdfImages(pdf);
    for (auto& [page, list] : images)
        list.sort();
    EXPECT_EQ(images[1], QStringList({logo, ink, ink}));
    EXPECT_EQ(images[2], QStringList({logo}));
    EXPECT_EQ(images[3], QStringList({ink}));
    EXPECT_EQ(images[4], QStringList({ink, ink}));
}

// After the fifth signing these two methods already have their row and form, but the step is
// "debit" or "stop" instead of "done", and Button67 stays hidden because one more signature is
// due.
TEST_F(SignedApplication, DebitAndStopOrdersGoOnToTheirAuthorityWithTheRowAlreadyWritten)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Debit Order", "debit", "sign debit order"},
        {"Stop Order", "stop", "sign stop order"},
    };
    for (const auto& [method, step, caption] : cases) {
        SCOPED_TRACE(method);
        exec("DELETE FROM branchmember");
        form.get<ui::MenuItem>("BranchNew1").click();
        toCapture(method);
        paymentDetails();
        // Starts at 2 because paymentDetails() has signed the first page.
        for (int page = 2; page <= 5; ++page)
            sign();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        EXPECT_EQ(s().Label2796.caption(), step);
        EXPECT_EQ(s().SaveBrNew.caption(), caption);
        EXPECT_FALSE(s().Button67.visible());
        const qint64 row = onlyRow();
        EXPECT_EQ(column(row, "paymeth"), method);
        EXPECT_TRUE(memsign(row).startsWith("%PDF"));

        // The sixth signing keeps the account holder's or payer's ink and writes no second row.
        sign();
        EXPECT_TRUE(reportsFile(signing::SignatureFile(6)));
        EXPECT_EQ(rowCount("branchmember"), 1);
        EXPECT_EQ(s().signedApplicationId, QString::number(row));
    }
}

// The older row has the same operator and status as the new one, so a search by these would be
// able to pick the wrong row. The clock passes midnight between the fourth and the fifth signing,
// so the day on which the capture began is no help either.
TEST_F(SignedApplication, AFormSignedJustAfterMidnightReachesTheRowJustInsertedAndSoDoesTheUpload)
{
    // The operator's rows of the day before, the later one last.
    const qint64 earlier = insert("branchmember", {{"SurName", "Earlier"}, {"Operator", "ann"},
                                                   {"Status", "Waiting"}, {"datemod", "2026-06-15 23:40:00"}});
    desktop.fakeClock().set(QDateTime(QDate(2026, 6, 15), QTime(23, 58)));
    toCapture("Cash");
    for (int page = 1; page <= 4; ++page)
        sign();
    desktop.fakeClock().set(QDateTime(QDate(2026, 6, 16), QTime(0, 0, 30)));
    sign();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(rowCount("branchmember"), 2);
    // The screen holds the key of the row it has written. The form and the upload are both
    // expected in that row and nowhere else.
    const qint64 signedRow = s().signedApplicationId.toLongLong();
    EXPECT_GT(signedRow, earlier);
    EXPECT_EQ(column(signedRow, "SurName"), "Mokoena");
    EXPECT_TRUE(memsign(signedRow).startsWith("%PDF"));
    EXPECT_TRUE(memsign(earlier).isEmpty());
    // At 00:00:30 the hour and the minute give "0" each and the second "30", hence newmem0030.
    EXPECT_TRUE(reportsFile(QStringLiteral("c:\\reports\\newmem0030.pdf")));

    writeFile("c/docs/proof.txt", {"proof"});
    ASSERT_TRUE(s().Button67.visible());
    // The upload follows on the same screen without the application being looked up again. The
    // file is chosen before Button436 is clicked, and the text is in the row once Button298 has
    // been pressed.
    s().Button67.click();
    desktop.chooseFile(QStringLiteral("c:\\docs\\proof.txt"));
    s().Button436.click();
    press(s().Button298);
    EXPECT_EQ(column(signedRow, "adddoc"), "proof\r\n");
    EXPECT_EQ(column(earlier, "adddoc"), "");
}

// The row and the form are written before the slip is printed, so a printer failure leaves them in
// place. Signing the page again must then update that row instead of inserting a second one.
TEST_F(SignedApplication, SignedAgainAfterTheSlipFailedTheApplicationStaysOneRow)
{
    toCapture("Cash");
    for (int page = 1; page <= 4; ++page)
        sign();
    // The slip's picture has to exist, so that the error which arises is the printer's and not one
    // about a missing file.
    writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
    form.login.PrinterOn = "Y";
    // Printers is built on the queues passed to it, so it is replaced as well, and after them.
    // Left as it was, it would not lead to the failing queues.
    form.printQueues = std::make_unique<FailingQueues>();
    form.printers = std::make_unique<print::Printers>(*form.printQueues);
    sign();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("out of paper"));
    const qint64 row = onlyRow();
    EXPECT_TRUE(memsign(row).startsWith("%PDF"));
    // The step stays at 5 and the caption returns to the page just signed, which lets the operator
    // sign that page again.
    EXPECT_EQ(s().Label2796.caption(), "5");
    EXPECT_EQ(s().SaveBrNew.caption(), "Rep sign page 2");
    EXPECT_FALSE(s().Button67.visible());

    form.login.PrinterOn = "N";
    s().Brcell.setText("0829999999"); // corrected before signing again
    sign();
    // Still one error, the old one: the list is not cleared between signings, so an unchanged size
    // means that the second attempt went through.
    EXPECT_EQ(desktop.errors().size(), 1);
    // The same key together with the new telephone number shows that the screen's present values
    // were written over the first ones.
    EXPECT_EQ(onlyRow(), row);
    EXPECT_EQ(column(row, "TelCell"), "0829999999");
    EXPECT_EQ(column(row, "Status"), "Waiting");
    EXPECT_EQ(s().Label2796.caption(), "done");
    EXPECT_TRUE(s().Button67.visible());
}

// The form is drawn before the row is written. When drawing fails there is no row and no key, and
// unlike after a failed slip the pad keeps its page and the caption still reads "Please Wait !".
TEST_F(SignedApplication, AFormThatCannotBeDrawnRecordsNothingAndKeepsTheStep)
{
    toCapture("Cash");
    for (int page = 1; page <= 4; ++page)
        sign();
    QFile::remove(local("c/dorsql6/logo1.bmp"));
    sign();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(rowCount("branchmember"), 0);
    EXPECT_EQ(s().signedApplicationId, "");
    EXPECT_EQ(s().Label2796.caption(), "5");
    EXPECT_EQ(s().SaveBrNew.caption(), "Please Wait !");
    EXPECT_FALSE(s().Button67.visible());
    EXPECT_TRUE(signatureWindow.visible()) << "the page stays on the pad";
}

// The application is signed twice, first with printing off and then with it on. Both jobs go to
// the queue "Receipt", and the drawer's must come after the slip's.
TEST_F(SignedApplication, TheSlipGoesToTheSlipPrinterThenTheDrawerOpensAndOnlyWithPrintingOn)
{
    writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
    ASSERT_TRUE(form.printers->SetPrinter2());
    const QString title = "New Member Application " + Born1980;
    toCapture("Cash");
    // Set before the last signing, which is when the slip is made up. February 2020 has 29 days,
    // so the slip has to say 2020/2/29.
    s().brdate.setDate(QDate(2020, 2, 1));
    for (int page = 1; page <= 4; ++page)
        sign();

    // Printing off: the routing all the same, no job.
    const int before = testsupport::jobNumberByTitle("Receipt", title);
    sign();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", title), before);
    EXPECT_EQ(s().Label2796.caption(), "done");

    form.login.PrinterOn = "Y";
    form.get<ui::MenuItem>("BranchNew1").click();
    toCapture("Cash");
    s().brdate.setDate(QDate(2020, 2, 1));
    for (int page = 1; page <= 5; ++page)
        sign();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    const int slip = testsupport::jobNumberByTitle("Receipt", title);
    ASSERT_GT(slip, before);
    const QStringList printed = testsupport::slipText(testsupport::pdfLines(testsupport::jobBytes("Receipt", slip)));
    // The composed slip has 25 lines. Nine of them are blank, among them the three empty footers,
    // and these do not come back from the PDF, which leaves 16. The dot at the end is the slip's
    // own last line.
    const QStringList expected = {"VLM", "Church Street 12", "Header three", "Header four",
                                  "Branch : Korvash", "Telephone : 013 555 0101", "Cashier : ann",
                                  "Member Number : " + Born1980, "Receipt Number : " + Born1980,
                                  "Payment Received : R 120", "Paid On : 15/06/2026",
                                  "Policy paid until : 2020/2/29", "Thank you for your support.",
                                  "Underwritten by VLM GROUP Developing Markets", "Footer one", "."};
    // The turned line runs down the slip beside the others.
    QStringList lines = printed;
    // Where the turned line turns up in the extracted text depends on its place on the paper. It
    // is therefore taken out first, and must be found exactly once, so that the rest can be
    // compared in order.
    EXPECT_EQ(lines.removeAll("TARVIK DEVELOPING MARKETS"), 1) << printed.join('\n').toStdString();
    EXPECT_EQ(lines.join('\n'), expected.join('\n'));
    const int kick = testsupport::jobNumberByTitle("Receipt", "Cash drawer");
    // The drawer command is a job of its own with raw bytes. Its higher number proves that it was
    // sent after the slip.
    EXPECT_GT(kick, slip);
    EXPECT_EQ(testsupport::jobBytes("Receipt", kick), print::DrawerKick());
    EXPECT_EQ(form.printers->PrinterSetTo, "Receipt");
}

/** The sixth signing: the debit-order or stop-order authority, into the application's row. */
class SignedAuthority : public SignedApplication
{
protected:
    using Details = std::vector<std::pair<ui::Edit*, QString>>;

    void SetUp() override
    {
        SignedApplication::SetUp();
        // The authorities take the names they print from these two captions: the first stands at
        // the head and in the authorisation, the second in the sentence about banking fees.
        form.Members->Label46.setCaption("Quorel Funeral Services");
        form.Welcome->Label2692.setCaption("Quorel and Tarvik");
    }

    /** An application paid by the method signed to its authority: the panel filled, the five pages signed. */
    void toAuthority(const char* method, const Details& details)
    {
        // Tests that provoke failures call this several times and the errors pile up, so the list
        // is compared with what it was at the start rather than with an empty one.
        const QStringList errorsBefore = desktop.errors();
        form.get<ui::MenuItem>("BranchNew1").click();
        toCapture(method);
        press(s().SaveBrNew);
        ASSERT_TRUE(s().Panel188.visible());
        for (const auto& [edit, text] : details)
            edit->type(text);
        press(s().Button649);
        ASSERT_TRUE(signatureWindow.visible());
        pads.stroke({{100, 100}, {200, 150}});
        pads.press("OK");
        for (int page = 2; page <= 5; ++page)
            sign();
        ASSERT_EQ(desktop.errors(), errorsBefore);
        ASSERT_EQ(s().Label2796.caption(), QString(method) == "Stop Order" ? "stop" : "debit");
    }
    Details debitOrder(const QString& holder)
    {
        // In the order of the lines these are account holder, bank, branch, branch code, account
        // number, day of deduction and account type. The start date is not typed; the screen
        // supplies it.
        return {{&s().Edit798, holder},       {&s().Edit800, "Capitec"}, {&s().Edit801, "Korvash Mall"},
                {&s().Edit802, "470010"},     {&s().Edit803, "1234567890"}, {&s().Edit804, "25"},
                {&s().Edit805, "Savings"}};
    }
    Details stopOrder(const QString& payer)
    {
        // The same edits mean something else here: Edit798 is the department, Edit800 the second
        // employer field, Edit801 the payer, Edit802 the payer's ID and Edit803 the salary number.
        // Edit806 to Edit808 are rank, pay point and headquarters, which are printed but not
        // stored.
        return {{&s().Edit798, "Department of Health"}, {&s().Edit800, "Mpumalanga Clinic"},
                {&s().Edit801, payer},                  {&s().Edit802, "7705055009081"},
                {&s().Edit803, "PS-88812"},             {&s().Edit806, "Nurse Grade 2"},
                {&s().Edit807, "Ward 7"},               {&s().Edit808, "Dravell Head Office"}};
    }

    QByteArray authority(qint64 tranid)
    {
        data::Query q(db(), "SELECT memsignstop FROM branchmember WHERE tranid = :t");
        q.bind("t", tranid);
        q.open();
        return q.field("memsignstop").asBytes();
    }
    /** The authority's one page, as pdftotext reads it. */
    QStringList authorityPage(qint64 tranid)
    {
        // The expectation does not stop the function, so the empty case is caught before pages[0]
        // is read.
        const std::vector<QStringList> pages = pdfPages(authority(tranid));
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? QStringList() : pages[0];
    }
    /** Every column of the row as text, but the documents. */
    QStringList rowTexts(qint64 tranid)
    {
        // All columns are read instead of a list of names, so that a value stored in an unexpected
        // place is found as well. The two signed documents and the uploaded text are left out.
        data::Query q(db(), "SELECT * FROM branchmember WHERE tranid = :t");
        q.bind("t", tranid);
        q.open();
        QStringList texts;
        for (int k = 0; k < q.fieldCount(); ++k)
            if (!q.fieldName(k).startsWith("memsign", Qt::CaseInsensitive) && q.fieldName(k) != "adddoc")
                texts << q.field(k).asString();
        return texts;
    }
    QByteArray authorityFile()
    {
        // The file has one fixed name for debit and stop orders alike. If it cannot be opened the
        // result is empty, which then fails the comparison with the stored document.
        QFile f(paths.toLocal("c:\\reports\\stop order sign branch.pdf"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /** The page's last line: "end page." and the time of signing, without leading zeros. */
    QString endLine()
    {
        // For 15 June 2026, 09:05:03 this gives "2026-6-15 9:5:3". It follows the clock at the
        // moment of the call, so it has to be taken at the same fake time as the signing.
        return QStringLiteral("^end page\\. %1$").arg(desktop.fakeClock().now().toString("yyyy-M-d H:m:s"));
    }
    void expectLines(const QStringList& page, const std::vector<const char*>& patterns)
    {
        for (const char* pattern : patterns)
            EXPECT_TRUE(hasLine(page, QString::fromLatin1(pattern))) << pattern << "\n" << page.join('\n').toStdString();
    }
};

TEST_F(SignedAuthority, ADebitOrderPrintsAndStoresItsEightFieldsAndTheAuthorityGoesIntoTheRow)
{
    toAuthority("Debit Order", debitOrder("T Mokoena"));
    const qint64 row = onlyRow();
    // Keeps the bytes from before the sixth signing, to show that the authority goes into its own
    // column and leaves the form alone. Within this test the name form means these bytes and hides
    // the main window.
    const QByteArray form = memsign(row);
    const QString end = endLine();
    sign();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(s().Label2796.caption(), "done");
    // The caption is not changed when all is done; the finished state is read from Label2796 and
    // Button67.
    EXPECT_EQ(s().SaveBrNew.caption(), "sign debit order");
    EXPECT_TRUE(s().Button67.visible());
    EXPECT_EQ(onlyRow(), row);
    EXPECT_EQ(memsign(row), form) << "the application form stays";

    // The eighth stored field is startdate, the first of the month after signing: 15 June gives
    // 2026-07-01. The stop order's columns must stay empty, since both methods share one row
    // layout.
    const std::pair<const char*, QString> stored[] = {
        {"accholder", "T Mokoena"}, {"bankname", "Capitec"},      {"branchname", "Korvash Mall"},
        {"branchnr", "470010"},     {"accnr", "1234567890"},      {"daydeduct", "25"},
        {"acctype", "Savings"},     {"startdate", "2026-07-01"},  {"emp1", ""},
        {"emp2", ""},               {"payername", ""},            {"payerid", ""},
        {"salnr", ""},              {"startdatest", ""},
    };
    for (const auto& [name, value] : stored)
        EXPECT_EQ(column(row, name), value) << name;

    const QByteArray pdf = authority(row);
    EXPECT_EQ(authorityFile(), pdf) << "the authority stored is the file written";
    // The start date is printed as 1-7-2026 though it is stored as 2026-07-01, and the applicant's
    // ID number serves as the policy number too.
    expectLines(authorityPage(row), {
        "^Quorel Funeral Services$",
        "^Debit Order Authority$",
        "^I, T Mokoena I\\.d\\. 8001015009087$",
        "^Hereby authorize Quorel Funeral Services to deduct an insurance premium of R 120$",
        "^from my bank account in respect of policy number 8001015009087$",
        "^Bank Capitec Branch Korvash Mall$",
        "^Account nr 1234567890 Account type Savings$",
        "^Branch code 470010 Account holder T Mokoena$",
        "^Deduction will be done on day 25 of each and every month commencing on 1-7-2026$",
        "^will automatically be the next ordinary business day\\.$",
        "^I understand that any banking fees incurred by Quorel and Tarvik may be recovered$",
        "^withdrawn while this authority was in force, if such amounts were legally owing to you\\.$",
        "^Signed at Korvash on this 15 day of June 2026$",
        "^Signed by : T Mokoena$",
    });
    EXPECT_TRUE(hasLine(authorityPage(row), end)) << end.toStdString();
    EXPECT_EQ(pdfImages(pdf)[1], QStringList({"800x384"})) << "the account holder's ink";
}

TEST_F(SignedAuthority, TheLongestValuesWrapClearOfEachOtherTheSignatureAndTheEdge)
{
    // As long as the row's columns and the capture screen's names hold them.
    const auto longest = [](const QString& start, int size) { return (start + QString(size, QLatin1Char('x'))).left(size); };
    // longest() appends a run of x and cuts the whole to the size asked for: "1234567890" at 40
    // becomes the ten digits and thirty x, a single word with no blank to break at. The words in
    // shown are looked for whole; "owing" and "substitute" belong to the fixed text and prove that
    // the long values have not pushed it off the page.
    const struct
    {
        const char* method;
        Details details;
        std::vector<QString> shown; // words each value starts with, looked for whole on the page
    } cases[] = {
        {"Debit Order",
         {{&s().Edit798, longest("Nomathemba Precious Thandiwe Van der Merwe-Mokoena ", 100)},
          {&s().Edit800, longest("First National Bank of Southern Africa Limited ", 100)},
          {&s().Edit801, longest("Korvash Mall Shop 12 Corner of Main and Church ", 100)},
          {&s().Edit802, "470010"}, {&s().Edit803, longest("1234567890", 40)}, {&s().Edit804, "25"},
          {&s().Edit805, longest("Savings ", 30)}},
         {"Nomathemba", "Limited", "Church", "Savings", "owing"}},
        {"Stop Order",
         {{&s().Edit798, longest("Department of Health and Social Development of the Province of Mpumalanga ", 255)},
          {&s().Edit800, "Mpumalanga Clinic"},
          {&s().Edit801, longest("Nomathemba Precious Thandiwe Van der Merwe-Mokoena ", 100)},
          {&s().Edit802, "7705055009081"}, {&s().Edit803, longest("PS-88812 ", 40)},
          {&s().Edit806, longest("Chief Professional Nurse Grade ", 100)},
          {&s().Edit807, longest("Ward 7 Rob Ferreira Hospital ", 100)},
          {&s().Edit808, longest("Dravell Head Office Building ", 100)}},
         {"Mpumalanga", "Nomathemba", "Grade", "Hospital", "Building", "Precious", "substitute"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        toAuthority(c.method, c.details);
        // toAuthority() can stop at a failed assertion without ending this test, so the failure is
        // passed on here.
        if (HasFatalFailure())
            return;
        // The applicant's names are lengthened after the five pages have been signed. The
        // authority reads them from the screen at the sixth signing, so this measures the
        // authority without making the application form hold such names.
        s().brfirst.setText(longest("Precious Thandiwe Nomathemba ", 100));
        s().BrSur.setText(longest("Van der Merwe-Mokoena ", 100));
        sign();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        const QByteArray pdf = authorityFile();
        const std::vector<testsupport::PdfPageBoxes> pages = testsupport::pdfPageBoxes(pdf);
        // The number of pages is left open, because values this long may carry the text onto a
        // further page.
        ASSERT_FALSE(pages.empty());
        // Comparing the joined faults with an empty text makes a failure print what is wrong
        // instead of just a count.
        EXPECT_EQ(testsupport::pdfLayoutFaults(pages).join('\n').toStdString(), "");
        // The signature, on the last page with the footer, raised with the footer's wrapped signer.
        const signing::SignaturePlace at = signing::SingleSignerPlace;
        const QRectF signature = testsupport::signatureOfFoot(pages.back(), at.x, at.y, signing::SignatureWidth,
                                                              signing::SignatureHeight);
        ASSERT_FALSE(signature.isEmpty());
        // Place and height are measured from the foot of the page, so the page height less the
        // rectangle's lower edge is the distance from the foot. It must exceed the usual at.y by
        // more than one unit, since the wrapped name of the signer pushes the signature up.
        EXPECT_GT(pages.back().height - signature.bottom(), at.y + 1) << "the signer's name takes more lines";
        for (const testsupport::PdfWordBox& w : pages.back().words)
            EXPECT_FALSE(w.box.intersects(signature)) << w.text.toStdString();
        QStringList words;
        for (const testsupport::PdfPageBoxes& page : pages)
            for (const testsupport::PdfWordBox& w : page.words)
                words << w.text;
        for (const QString& word : c.shown)
            EXPECT_TRUE(words.contains(word)) << word.toStdString();
    }
}

// The deduction starts in the month after signing, so December has to roll over into the next
// year: 20 December 2026 gives 1 January 2027.
TEST_F(SignedAuthority, AStopOrderSignedInDecemberDeductsFromJanuaryAndStoresOnlyWhatItDoesNotPrint)
{
    // Set before toAuthority(), which opens a new application, so that the start date on the
    // screen is worked out from this day and not from the fixture's.
    desktop.fakeClock().set(QDateTime(QDate(2026, 12, 20), QTime(10, 4, 5)));
    toAuthority("Stop Order", stopOrder("T J Mokoena"));
    ASSERT_EQ(s().dt302.date(), QDate(2027, 1, 1));
    const qint64 row = onlyRow();
    const QString end = endLine();
    sign();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(s().Label2796.caption(), "done");
    EXPECT_EQ(s().SaveBrNew.caption(), "sign stop order");
    EXPECT_TRUE(s().Button67.visible());

    const std::pair<const char*, QString> stored[] = {
        {"emp1", "Department of Health"}, {"emp2", "Mpumalanga Clinic"}, {"payername", "T J Mokoena"},
        {"payerid", "7705055009081"},     {"salnr", "PS-88812"},          {"startdatest", "2027-01-01"},
        {"accholder", ""},                {"daydeduct", ""},              {"startdate", ""},
    };
    for (const auto& [name, value] : stored)
        EXPECT_EQ(column(row, name), value) << name;
    // Rank, pay point and headquarters are looked for in the whole row, so that they cannot have
    // slipped into some other column.
    const QStringList texts = rowTexts(row);
    for (const char* printedOnly : {"Nurse Grade 2", "Ward 7", "Dravell Head Office"})
        EXPECT_FALSE(texts.contains(printedOnly)) << printedOnly;

    const QStringList page = authorityPage(row);
    // Line (a) names the applicant, but the last line names the payer who signs. The doubled
    // "department of Department" is fixed wording followed by the typed value, and the start date
    // appears as month and year.
    expectLines(page, {
        "^Brannock Life$",
        "^Administered by Quorel Funeral Services$",
        "^Deduction and pay - over authority : funeral insurance$",
        "^For use in respect of funeral insurance by all government departments in the republic of south africa$",
        "^I the undersigned :$",
        "^\\(a\\) Full name Thabo Mokoena$",
        "^\\(b\\) Rank Nurse Grade 2 \\(c\\) Salary Nr PS-88812$",
        "^\\(d\\) Headquarters Dravell Head Office \\(e\\) Pay point Ward 7$",
        "^\\(f\\) Identity No 8001015009087$",
        "^hereby autorize the accountant of the department of Department of Health$",
        "^to deduct R 120 \\(premium and stamp duty\\) for the month of January 2027$",
        "^and monthly with effect from January 2027 the premium of R 120 from my$",
        "^salary and to remit it to brannock life / quorel \\(deduction code 4711\\) \\( institution code 0815\\)$",
        "^Reference number \\(policy number\\) 8001015009087 from who i have obtained a funeral insurance policy\\.$",
        "^I or brannock life / quorel cancel this authority in writing or until i substitute it with a new authority$",
        "^Signed at Korvash on this 20 day of December 2026$",
        "^Signed by : T J Mokoena$",
    });
    EXPECT_TRUE(hasLine(page, end)) << end.toStdString();
    // The reverse case: the second employer field and the payer's ID are in the row but not on the
    // page.
    for (const char* storedOnly : {"Mpumalanga Clinic", "7705055009081"})
        EXPECT_FALSE(hasLine(page, QString::fromLatin1(storedOnly))) << storedOnly;
}

// The file on disk has one name and is replaced by each authority, so it can match the second
// document alone. The first survives in its row, which is why the row and not the file is what to
// rely on.
TEST_F(SignedAuthority, TwoAuthoritiesInARowOverwriteOneFileAndEachRowKeepsItsOwn)
{
    toAuthority("Debit Order", debitOrder("A Holder One"));
    sign();
    // Read before the next application is opened, which puts its own key in this place.
    const qint64 first = s().signedApplicationId.toLongLong();
    toAuthority("Stop Order", stopOrder("B Payer Two"));
    sign();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    const qint64 second = s().signedApplicationId.toLongLong();
    ASSERT_NE(first, second);

    EXPECT_TRUE(hasLine(authorityPage(first), "^Signed by : A Holder One$"));
    EXPECT_TRUE(hasLine(authorityPage(second), "^Signed by : B Payer Two$"));
    EXPECT_NE(authority(first), authority(second));
    EXPECT_EQ(authorityFile(), authority(second));
    const QStringList files = QDir(local("c/reports")).entryList(QDir::Files);
    // Case is ignored, so a second file whose name differs only in capital letters would be
    // counted too.
    EXPECT_EQ(files.filter(QRegularExpression("^stop order sign branch\\.pdf$",
                                              QRegularExpression::CaseInsensitiveOption))
                  .size(),
              1)
        << files.join(", ").toStdString();
    EXPECT_EQ(column(first, "accholder"), "A Holder One");
    EXPECT_EQ(column(first, "payername"), "");
    EXPECT_EQ(column(second, "payername"), "B Payer Two");
}

// The added row has the same operator and status and a higher key, and it is the newest of the day
// on which the authority is signed. A search for the operator's latest row would find it; the key
// held by the screen leads to the application.
TEST_F(SignedAuthority, AnAuthoritySignedAfterMidnightReachesItsApplicationNotTheOperatorsLatestRow)
{
    desktop.fakeClock().set(QDateTime(QDate(2026, 6, 15), QTime(23, 55)));
    toAuthority("Debit Order", debitOrder("T Mokoena"));
    const qint64 application = onlyRow();
    // A row of the operator's written after midnight: the latest of the new day.
    const qint64 later = insert("branchmember", {{"SurName", "Later"}, {"Operator", "ann"}, {"Status", "Waiting"},
                                                 {"datemod", "2026-06-16 00:00:10"}});
    ASSERT_GT(later, application);
    desktop.fakeClock().set(QDateTime(QDate(2026, 6, 16), QTime(0, 0, 30)));
    sign();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(column(application, "accholder"), "T Mokoena");
    // The authority carries the day of its own signing, 16 June, and not the day on which the
    // application was signed.
    EXPECT_TRUE(hasLine(authorityPage(application), "^Signed at Korvash on this 16 day of June 2026$"));
    EXPECT_EQ(column(later, "accholder"), "");
    EXPECT_TRUE(authority(later).isEmpty());
    EXPECT_EQ(s().Label2796.caption(), "done");
}

// In both cases the sixth signing gives one error and leaves no trace in the row: neither the
// payment fields nor the document. The step reads "done" although nothing was stored, while the
// caption stays at "Please Wait !" and Button67 stays hidden.
TEST_F(SignedAuthority, AnAuthorityThatCannotBeWrittenOrHasNoApplicationStoresNothingAndStaysDone)
{
    const QString blocked = local("c/reports/Stop Order sign branch.pdf");
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"the application's key lost", [&] { s().signedApplicationId.clear(); }},
        {"the file cannot be written",
         [&] {
             // A folder with the file's name makes opening it for writing fail. Any file of that
             // name has to go first, or the folder could not be created.
             QFile::remove(blocked);
             ASSERT_TRUE(QDir().mkpath(blocked));
         }},
    };
    for (const auto& [why, fail] : failures) {
        SCOPED_TRACE(why);
        exec("DELETE FROM branchmember");
        toAuthority("Debit Order", debitOrder("T Mokoena"));
        const qint64 row = onlyRow();
        // Errors of the first case are still in the list during the second, so one more than
        // before is expected, not one in all.
        const qsizetype errorsBefore = desktop.errors().size();
        fail();
        sign();
        EXPECT_EQ(desktop.errors().size(), errorsBefore + 1);
        EXPECT_EQ(s().Label2796.caption(), "done");
        EXPECT_EQ(s().SaveBrNew.caption(), "Please Wait !");
        EXPECT_FALSE(s().Button67.visible());
        EXPECT_EQ(column(row, "accholder"), "");
        EXPECT_EQ(column(row, "startdate"), "");
        EXPECT_TRUE(authority(row).isEmpty());
        EXPECT_EQ(rowCount("branchmember"), 1);
    }
    // Takes the folder away again, since no authority can be written while it stands there.
    QDir(blocked).removeRecursively();
}

// The months cover 29 and 28 days in February, the year 2000 (a leap year because 400 divides it),
// a month of 30 days, and December, where looking for the day before the next month crosses the
// year.
TEST(ApplicationSlip, PaidUntilTheLastDayOfTheJoinMonthAndTheLinesInOrder)
{
    const std::pair<QDate, const char*> months[] = {
        {QDate(2020, 2, 1), "2020/2/29"}, {QDate(2021, 2, 1), "2021/2/28"}, {QDate(2000, 2, 1), "2000/2/29"},
        {QDate(2026, 4, 1), "2026/4/30"}, {QDate(2026, 12, 1), "2026/12/31"},
    };
    for (const auto& [join, paidUntil] : months) {
        signing::ApplicationSlip v;
        v.joinDate = join;
        // No header is set here, so the line stands at index 8; with the four header lines of the
        // case below it is at 12.
        EXPECT_EQ(signing::ComposeApplicationSlip(v).value(8), QString(" Policy paid until : ") + paidUntil);
    }

    signing::ApplicationSlip v;
    v.header = {"H1", "H2", "H3", "H4"};
    v.footer = {"F1", "F2", "F3", "F4"};
    v.branch = "Korvash";
    v.branchTel = "013";
    v.cashier = "ann";
    v.idNumber = "8001015009087";
    v.premium = "120";
    v.today = QDate(2026, 6, 5);
    v.joinDate = QDate(2026, 7, 1);
    const QStringList lines = signing::ComposeApplicationSlip(v);
    // Four header lines, nine from the blank to the paid-until date, and twelve with the thanks,
    // the four footers and the closing dot make 25. Leading and double blanks are part of the text
    // and are compared exactly.
    ASSERT_EQ(lines.size(), 25);
    // The two dates are written differently: the day of payment has leading zeros and the day
    // first, 05/06/2026, the paid-until date has the year first and none, 2026/7/31.
    EXPECT_EQ(lines.mid(4, 9), QStringList({" ", "Branch :  Korvash", "Telephone :  013", "Cashier :  ann",
                                            " Member Number : 8001015009087", " Receipt Number : 8001015009087",
                                            " Payment Received : R 120", " Paid On : 05/06/2026",
                                            " Policy paid until : 2026/7/31"}));
    EXPECT_EQ(lines.mid(13, 12), QStringList({" ", "Thank you for your support.  ", " ",
                                             "Underwritten by VLM GROUP Developing Markets", "    ", "F1", "F2", "F3",
                                             "F4", " ", " ", " ."}));
}

// Records the drawing calls instead of printing, so that positions and fonts can be checked
// without a print server.
TEST(ApplicationSlip, TheHeaderLinesAreLargeAndTheCompanyRunsDownTheSlip)
{
    print::RecordingCanvas canvas;
    QStringList lines;
    for (int i = 0; i < 25; ++i)
        lines << QString::number(i);
    receipts::DrawPlainSlip(canvas, lines, 12, QImage(70, 50, QImage::Format_RGB32), "TARVIK DEVELOPING MARKETS", 15);
    const std::vector<print::CanvasOp> texts = canvas.texts();
    // The 25 lines and the turned company name make 26. The turned text is drawn first, so slip
    // line i is found at texts[i + 1].
    ASSERT_EQ(texts.size(), 26u);
    EXPECT_EQ(texts[0].text, "TARVIK DEVELOPING MARKETS");
    EXPECT_EQ(texts[0].at.topLeft(), QPoint(400, 75));
    EXPECT_EQ(texts[0].font.angle, 270);
    EXPECT_EQ(texts[0].font.size, 9);
    EXPECT_EQ(texts[1].at.topLeft(), QPoint(80, 10));
    EXPECT_EQ(texts[1].font.size, 30);
    EXPECT_EQ(texts[1].font.angle, 0);
    for (int i : {1, 3})
        EXPECT_EQ(texts[std::size_t(i + 1)].font.size, 15) << i;
    EXPECT_EQ(texts[5].font.size, 8);
    // The last line, number 24, stands at 60 + 24 * 12 = 348; the 12 is the line height passed to
    // DrawPlainSlip.
    EXPECT_EQ(texts[25].at.topLeft(), QPoint(10, 60 + 24 * 12));
}

// Hour, minute and second are put together as plain numbers: 9, 5, 3 give 953, and 14, 30, 0 give
// 14300. The length of the name therefore varies with the time.
TEST(ApplicationForm, TheFileIsNamedByTheTimeWithoutLeadingZeros)
{
    EXPECT_EQ(signing::ApplicationFormFile(QTime(9, 5, 3)), "c:\\reports\\newmem953.pdf");
    EXPECT_EQ(signing::ApplicationFormFile(QTime(14, 30, 0)), "c:\\reports\\newmem14300.pdf");
}

} // namespace
