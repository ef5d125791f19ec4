// The mailings of the System Admin panel against the real server: the empty
// compliance record page ("pdf") read back by poppler, the four bulk policy
// letters (their selections and orders, the pages and texts of each letter,
// the filing on the scans share and in the member's store, a second run, a
// share that refuses a copy, a clause missing from the clause file) and the
// post registration ("create post"), one workstation at a time.
#include "admin/adminrun.h"
#include "admin/bulkletters.h"
#include "adminpanelfixture.h"
#include "app/loginpanel.h"
#include "print/policyletters.h"
#include "support/printserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using print::PolicyLetter;

/** What a poppler tool prints for the file, "" when it fails. */
QString poppler(const QString& tool, const QStringList& args)
{
    // Blocks until the tool ends. A tool that can't be started, runs longer than 30 seconds or
    // exits with a code other than 0 is recorded as a non-fatal failure, so the calling test goes
    // on with an empty string and its own expectations fail as well.
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

/** The pdfinfo entry ("Pages", "Author", "Page size"), trimmed. */
QString pdfInfo(const QString& path, const QString& key)
{
    // The colon belongs to the match, so a key has to be the whole entry name: "Page" doesn't hit
    // the line "Pages:  1", while "Pages" does and gives "1" once the padding is trimmed.
    for (const QString& line : poppler(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    // Tells an entry that is absent from one that is present but empty.
    return QStringLiteral("<none>");
}

/** Each page's text as pdftotext -layout reads it, lines trimmed, blank lines dropped. */
std::vector<QStringList> pagesOf(const QString& path)
{
    std::vector<QStringList> pages;
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page.
    for (const QString& page : poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path,
                                                                      QStringLiteral("-")})
                                   .split(QLatin1Char('\f'))) {
        QStringList lines;
        for (const QString& l : page.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                lines << l.trimmed();
        // Drops that last piece, but also a real page without any text. An index into the result
        // is therefore a page number only while no page is blank, which is why the tests also ask
        // pdfinfo for the count.
        if (!lines.isEmpty())
            pages.push_back(lines);
    }
    return pages;
}

// The whole file as bytes. A file that can't be opened gives the same empty array as an empty
// file, so a comparison means something only when the file is known to exist.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(BulkLetterNames, FilesAndSelections)
{
    // Hour, minute and second follow the member number without leading zeros: 9:05:07 becomes
    // "957" and 14:00:00 becomes "1400".
    EXPECT_EQ(admin::BulkLetterWorkingFile("12345678", QTime(9, 5, 7)), "c:\\reports\\welc12345678957.pdf");
    EXPECT_EQ(admin::BulkLetterWorkingFile("1", QTime(14, 0, 0)), "c:\\reports\\welc11400.pdf");

    // One selection and the page name it must give. A null file means the name is refused, and
    // notPlain then holds the part that was to blame, the member or the branch.
    struct Case
    {
        const char* member;
        const char* branch;
        const char* file;
        const char* notPlain;
    } cases[] = {
        {"12345678", "Korvash", "c:\\reports\\pol 12345678 Amendment  Korvash branch.pdf", ""},
        {"", "Head Office", "c:\\reports\\pol  Amendment  Head Office branch.pdf", ""},
        {"", "", "c:\\reports\\pol  Amendment   branch.pdf", ""},
        {"1234", "Kor/vash", nullptr, "Kor/vash"},
        {"..\\x", "Korvash", nullptr, "..\\x"},
    };
    // The blanks of the name stay when a part is empty: with neither member nor branch there are
    // two before "Amendment" and three after it. A slash or backslash in either part refuses the
    // whole name.
    for (const Case& c : cases) {
        const admin::CompliancePageName n = admin::CompliancePageFile(c.member, c.branch);
        if (c.file) {
            EXPECT_EQ(n.file.value_or("<none>"), c.file);
        } else {
            EXPECT_FALSE(n.file.has_value()) << c.branch;
            EXPECT_EQ(n.notPlain, c.notPlain);
        }
    }
}

TEST(ContractClauses, ReadsNumbersAndParagraphsAndNamesAMissingOne)
{
    // The input packs the parser's edge cases together: "stray" stands before the first heading
    // and belongs to no clause, CRLF ends are removed, the blank line between two paragraphs is
    // dropped, blanks inside the brackets don't count, and the indentation of a paragraph is kept.
    const print::ContractClauses c = print::ContractClauses::parse(
        "# comment\r\nstray\r\n[1.1]\r\nfirst line\r\n\r\nsecond line\r\n[ 4.2.1 ]\r\n  indented\r\n[9]\r\n");
    EXPECT_EQ(c.of("1.1"), (QStringList{"first line", "second line"}));
    EXPECT_EQ(c.of("4.2.1"), QStringList{"  indented"});
    // "9" has a heading but no paragraph and is reported just like "1.2", which has no heading at
    // all. A heading without text thus counts as a missing clause.
    for (const char* missing : {"9", "1.2", ""}) {
        try {
            c.of(missing);
            ADD_FAILURE() << missing << " was found";
        } catch (const print::MissingClause& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("contracts.txt has no clause ") + missing);
        }
    }

    // The wording the program ships holds every clause the three contracts print.
    QFile shipped(QStringLiteral(":/letters/contracts.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const print::ContractClauses all = print::ContractClauses::parse(QString::fromUtf8(shipped.readAll()));
    for (PolicyLetter l : {PolicyLetter::ExecutiveContract, PolicyLetter::MoveWithContract})
        for (const QString& n : print::ContractClauseNumbers(l))
            EXPECT_TRUE(all.has(n)) << n.toStdString();
    // The plain move letter needs no clause, so it can still be printed while the clause file is
    // incomplete; the missing clause test below relies on that.
    EXPECT_TRUE(print::ContractClauseNumbers(PolicyLetter::Move).isEmpty());
}

// Shared ground for the tests that press the panel's buttons: fixed settings, a fixed clock, a
// helper that inserts a member, and readers that turn the share and the tables into strings or
// lists to compare in one step.
class BulkLettersTest : public testsupport::AdminPanelTest
{
protected:
    // The settings are one Name=value per line. A single bar parts the lines of an address and a
    // double bar parts the two ombud addresses. Many of these values come back as expected texts,
    // such as "FSP 4711", "PO Box 88" and "1999/000123/06", so a change here has to be made there
    // too.
    BulkLettersTest()
        : AdminPanelTest(QStringLiteral("ScansShare=\\\\fileserver\\scans\n"
                                        "LetterheadHeadOffice=12 Main Road|Korvash|Tel 011 555 0100\n"
                                        "LetterheadPostal=PO Box 77|Korvash|1200\n"
                                        "LetterheadStreet=12 Main Road\nLetterheadTown=Korvash\n"
                                        "ComplianceBox=PO Box 88\nComplianceTel=011 555 0199\n"
                                        "ProviderNumber=FSP 4711\nClaimsEmailAddress=claims@example.com\n"
                                        "UnderwriterRegistrationNumber=1999/000123/06\n"
                                        "UnderwriterPostalAddress=PO Box 9|Sandton|2146\n"
                                        "OmbudAddresses=FAIS House|Pretoria|0001|Tel 012|Fax 012"
                                        "||LTI House|Cape Town|8000|Tel 021|Fax 021\n"))
    {
    }

    void SetUp() override
    {
        AdminPanelTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the lines below would go on with a panel that may not be set up.
        if (HasFatalFailure())
            return;
        // The login name is also the folder below the scans share in which onShare looks for the
        // filed copies.
        form.Login->DataName.setText(QStringLiteral("demo"));
        // A run dated 2024: the letters keep their own dates and year.
        desktop.fakeClock().set(QDateTime(QDate(2024, 6, 3), QTime(10, 20, 30)));
        writePicture(QStringLiteral("c/brannock/test15.BMP"), Qt::darkBlue, QSize(60, 40));
    }

    // The trigger is created by a single test, hence IF EXISTS. It goes here and not at the end of
    // that test, because a fatal assertion would leave the test early and the trigger would go on
    // refusing rows.
    void TearDown() override
    {
        exec("DROP TRIGGER IF EXISTS postsend_refused");
        AdminPanelTest::TearDown();
    }

    // Inserts a member with a fixed name and address, so that the tests vary just the columns the
    // selections look at. The default betmet "3" is one that the post registration passes over; a
    // test that wants the member registered must give another.
    qint64 member(const QString& lidno, const QString& status, const QString& type,
                  const QString& betmet = QStringLiteral("3"), const QString& branch = QStringLiteral("Korvash"))
    {
        return insertAll("lededata", {{"lidno", lidno},
                                      {"status", status},
                                      {"lidtipe", type},
                                      {"betmet", betmet},
                                      {"branch", branch},
                                      {"shortname", "Thandi"},
                                      {"ini", "T"},
                                      {"sur", "Mokoena"},
                                      {"pobox", "PO Box 12"},
                                      {"street", "4 Long Street"},
                                      {"city", "Korvash"},
                                      {"zip", "1201"}});
    }

    void click(const char* button)
    {
        // Messages of an earlier click are cleared first, so the expectations after a click speak
        // of that click alone.
        desktop.clearMessages();
        s().control<ui::Button>(button).click();
    }

    // Maps a path below the user's folder on the share to the test's local directory. The filed
    // letters lie in a subfolder named by the last two digits of the member number: 07001178 goes
    // to "78".
    QString onShare(const QString& relative) { return local("unc/fileserver/scans/demo/" + relative); }

    /** Every store row of the table as "lidno | description | type | user | blob?", in order. */
    QStringList storeRows(const QString& table)
    {
        // A table name can't be a bound parameter, so it is put into the text. The store is split
        // over tables by the same two digits as the share, so a caller names the one it wants,
        // such as imagelibrary78.
        data::Query q(db(), QStringLiteral("SELECT LidNo, `Description`, ImageType, `user`, ImageBlob IS NULL AS nb "
                                           "FROM %1 ORDER BY tranid")
                                .arg(table));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                        .arg(q.field("LidNo").asString(), q.field("Description").asString(),
                             q.field("ImageType").asString(), q.field("user").asString(),
                             q.field("nb").asString() == "1" ? QStringLiteral("no blob") : QStringLiteral("blob"));
        return rows;
    }

    /** The members of every store table that holds a row, in the order filed. */
    QStringList filedMembers()
    {
        QStringList out;
        // The run's own record gives the order across the store tables, since a tranid of one
        // table says nothing about another. Rows of earlier runs are listed too, so a test empties
        // adminrunrow before the click it wants to look at.
        data::Query q(db(), QStringLiteral("SELECT tbl, `rowid` FROM adminrunrow ORDER BY tranid"));
        q.open();
        for (; !q.eof(); q.next()) {
            data::Query m(db(), QStringLiteral("SELECT LidNo FROM %1 WHERE tranid = :id").arg(q.field("tbl").asString()));
            m.bind("id", q.field("rowid").asInt64()).open();
            out << (m.eof() ? QStringLiteral("<none>") : m.field("LidNo").asString());
        }
        return out;
    }

    QString postRows()
    {
        // CONCAT_WS skips a NULL together with its separator but keeps an empty string. The two
        // colons after "Nobody" in the expected rows therefore prove that brref is empty and not
        // NULL. The date is reduced to 1 or 0 so that its value needn't be known.
        return value("SELECT GROUP_CONCAT(CONCAT_WS(':', lidno, lidbranch, sendby, whatsend, recby, brref, "
                     "datesend IS NOT NULL) ORDER BY tranid SEPARATOR '|') AS v FROM postsend");
    }
};

// Presses the button with a branch but no member and checks the saved form from three sides: its
// properties, its picture and the order of its texts.
TEST_F(BulkLettersTest, TheCompliancePageIsOneEmptyA4FormWithItsLogoAndTexts)
{
    writePicture(QStringLiteral("c/dorsql6/logo1.bmp"), Qt::darkGreen, QSize(40, 50));
    form.login.UserBranch = QStringLiteral("Korvash");
    form.member.CurrentMem.clear();
    click("Button646");
    // The streamed message is evaluated only when the expectation fails, which is when there is a
    // first message to read.
    EXPECT_TRUE(desktop.messages().empty()) << desktop.messages()[0].text.toStdString();

    const QString file = local("c/reports/pol  Amendment  Korvash branch.pdf");
    ASSERT_TRUE(QFile::exists(file)) << "no member: two blanks on each side of Amendment";
    // 595.276 by 841.89 points is 210 by 297 mm at 72 points to the inch. The tool prints the unit
    // behind the numbers, hence startsWith.
    EXPECT_TRUE(pdfInfo(file, "Page size").startsWith("595.276 x 841.89")) << pdfInfo(file, "Page size").toStdString();
    EXPECT_EQ(pdfInfo(file, "Pages"), "1");
    EXPECT_EQ(pdfInfo(file, "Author"), "Signature File");
    EXPECT_EQ(pdfInfo(file, "Creator"), "Brannock Signature");
    EXPECT_FALSE(readAll(file).contains("/FlateDecode")) << "content streams are not compressed";
    const QStringList images = poppler("pdfimages", {"-list", file}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 3) << "a heading, a rule and one image";

    const std::vector<QStringList> pages = pagesOf(file);
    ASSERT_EQ(pages.size(), 1u);
    const QString text = pages[0].join('\n');
    // The texts in reading order. The group name is listed twice on purpose: the search below goes
    // on behind the previous hit, so the second entry needs a second occurrence, after the line of
    // offices.
    const char* inOrder[] = {"VLM GROUP (PTY) LTD",
                             "12 Main Road",
                             "Korvash",
                             "Offices at Korvash Saltrey Brimhollow Dravell Fenrock",
                             "VLM GROUP (PTY) LTD",
                             "REPRESENTATIVE AND CLIENT COMPLIANCE RECORD",
                             "(VLM GROUP TAKES ACTION OF AUTHORIZED REPRESENTATIVES IN RENDERING FINANCIAL",
                             "SERVICES, FAIS ACT AND CODE OF CONDUCT REQUIREMENTS)",
                             "Compliance Department Contact Details",
                             "PO Box 88",
                             "Tel: 011 555 0199",
                             "Representative Name :",
                             "Client Name :",
                             "Date :",
                             "Client ID :",
                             "SECTION A : RECORD OF ADVICE",
                             "CLIENT OBJECTIVE :",
                             "AFFORDIBALITY :",
                             "CURRENT PRODUCT EXPERIENCE :",
                             "SECTION B : PRODUCTS (POLICIES) CONSIDERED",
                             "ECONOMY PLAN",
                             "LUXURY PLAN",
                             "EXPRESS PLAN",
                             "PENSIONER PLAN",
                             "OLD AGE PLAN",
                             "Authorised Financial Services Provider",
                             "Page 1 of 3"};
    qsizetype at = 0;
    // A text that isn't found leaves the position where it was, so one missing line gives one
    // failure and the texts after it are still looked for.
    for (const char* t : inOrder) {
        const qsizetype found = text.indexOf(QLatin1String(t), at);
        EXPECT_GE(found, 0) << t << " after " << text.mid(at, 60).toStdString();
        if (found >= 0)
            at = found + qsizetype(qstrlen(t));
    }
    // The form must come out without answers. The blank before the X keeps the check from hitting
    // the letter inside words such as "LUXURY" and "EXPRESS".
    for (const char* answer : {"To take out funeral cover", "Client can afford", "None", " X"})
        EXPECT_FALSE(text.contains(QLatin1String(answer))) << answer;

    // Pressed again: the file is replaced by the same page, created anew.
    desktop.fakeClock().advance(60000);
    // Read before the second click, because that click writes to the same name. The fake clock has
    // just moved by a minute, which lets the second file differ in its bytes while its text stays
    // the same.
    const QByteArray first = readAll(file);
    click("Button646");
    EXPECT_NE(readAll(file), first);
    EXPECT_EQ(pagesOf(file), pages);
    EXPECT_EQ(QDir(local("c/reports")).entryList(QDir::Files).size(), 1);
}

// Two cases in one test: a missing logo gives one error but still leaves a file with one blank
// page, while a branch that can't be part of a file name is refused before anything is written.
TEST_F(BulkLettersTest, TheCompliancePageWithoutItsLogoIsSavedEmptyAndABranchThatIsNoNameWritesNothing)
{
    form.login.UserBranch = QStringLiteral("Dravell");
    form.member.CurrentMem = QStringLiteral("00001001");
    click("Button646");
    EXPECT_EQ(desktop.errors().size(), 1u);
    const QString file = local("c/reports/pol 00001001 Amendment  Dravell branch.pdf");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(pdfInfo(file, "Pages"), "1");
    // pagesOf leaves out a page without text, so the list is empty although pdfinfo counts one
    // page.
    EXPECT_TRUE(pagesOf(file).empty()) << "no logo and no texts";

    // The first file is removed and the logo supplied, so the refusal can come from the branch
    // alone and the empty folder at the end speaks of the second click.
    QFile::remove(file);
    form.login.UserBranch = QStringLiteral("Dra/vell");
    writePicture(QStringLiteral("c/dorsql6/logo1.bmp"), Qt::darkGreen, QSize(40, 50));
    click("Button646");
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Not a file name : Dra/vell");
    EXPECT_TRUE(QDir(local("c/reports")).entryList(QDir::Files).isEmpty());
}

TEST_F(BulkLettersTest, EachLetterHasItsPagesTextsAndFooter)
{
    // One letter: the button that prints it, a member type it selects, its page count and texts
    // that must be found on given pages.
    struct Case
    {
        const char* button;
        PolicyLetter letter;
        const char* type;
        int pages;
        std::vector<const char*> firstPage;
        std::vector<std::pair<int, const char*>> later; ///< a text on a page (0 is the first)
    } cases[] = {
        {"Button714",
         PolicyLetter::ExecutiveContract,
         "34",
         4,
         {"VLM Group (PTY)LTD", "23 January 2017", "Notification", "POLICY NO 07001178", "Dear Client,",
          "YOUR PERSONAL FUNERAL SCHEME", "We wish you a very prosperous 2017.", "Administrative", "Department"},
         {{1, "FUNERAL BENEFITS FOR EXECUTIVE PLAN"},
          {1, "UNDERWRITTEN BY BRANNOCK LIFE  LIMITED"},
          {1, "MEMBERSHIP"},
          {1, "VLM Group Scheme"},
          {1, "R 6 000"},
          {2, "R5 000 Grocery money for Member and Spouse only"},
          {2, "PAYMENTS OF PREMIUMS"},
          {2, "Monthly before the 7th  of  each month."},
          {2, "BI 1663"},
          {3, "4.6"},
          {3, "INDEMNITY"},
          {3, "Tuberculosis, Diabetes or Cancer"},
          {3, "COMPLAINTS PROCEDURE"},
          {3, "BRANNOCK LIFE LIMITED reg nr. 1999/000123/06 is the underwriter of our group scheme"},
          {3, "Faise Ombudsman"},
          {3, "LONG-TERM INSURANCE"},
          {3, "LTI House"}}},
        {"Button715",
         PolicyLetter::GoldenContract,
         "39",
         4,
         {"23 January 2017", "POLICY NO 07001178", "We wish you a very prosperous 2017."},
         {{1, "FUNERAL BENEFITS FOR GOLDEN PLAN"}, {1, "R 11 000"}, {2, "Transport EXECUTIVE HEARSE"},
          {2, "Type of coffin STANDARD SIZE WOOD Casket"}}},
        {"Button717",
         PolicyLetter::MoveWithContract,
         "17",
         6,
         {"April 2016", "POLICY NO 07001178", "FSP nr: FSP 4711 took over the scheme from Quorel/ Velmora.",
          "Please find enclosed your new updated contract.", "claims@example.com",
          "Any claims can be lodged at any of our branches."},
         {{1, "FUNERAL BENEFITS"},
          {1, "ECONOMY PLAN"},
          {2, "R1 500 Grocery money for Member and Spouse only"},
          {2, "LUXURY PLAN"},
          {2, "EXPRESS PLAN"},
          {2, "21 - 29 years"},
          {3, "PENSIONER PLAN"},
          {3, "OLD AGE PLAN"},
          {3, "4. PAYMENTS OF PREMIUMS"},
          {3, "5.1"},
          {4, "5.2"},
          {4, "7. INDEMNITY"},
          {5, "9. COMPLAINTS PROCEDURE"}}},
        {"Button719",
         PolicyLetter::Move,
         "34",
         1,
         {"April 2016", "POLICY NO 07001178", "YOUR PERSONAL FUNERAL SCHEME", "claims@example.com"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // With a single member left, each button prints exactly one letter, and no earlier run is
        // on record.
        exec("DELETE FROM lededata");
        exec("DELETE FROM adminrun");
        member("07001178", "3", c.type);
        click(c.button);
        ASSERT_TRUE(desktop.messages().empty()) << desktop.messages()[0].text.toStdString();

        // The expected name is built from the description the run itself uses, such as
        // "78/07001178 Move Letter.pdf". The share isn't emptied between the cases; the four
        // descriptions differ, so no copy gets a number behind its name.
        const QString shared = onShare(QStringLiteral("78/07001178 %1.pdf")
                                           .arg(QLatin1String(admin::BulkLetterRunOf(c.letter).description)));
        ASSERT_TRUE(QFile::exists(shared));
        // The clock stands at 10:20:30 for all four cases, so they share the working name ending
        // in 102030. The comparison has to come before the next click, which writes that file
        // again.
        EXPECT_EQ(readAll(shared), readAll(local("c/reports/welc07001178102030.pdf")))
            << "the working file and its copy";
        EXPECT_EQ(pdfInfo(shared, "Pages"), QString::number(c.pages));
        EXPECT_EQ(print::PolicyLetterPages(c.letter), c.pages);
        EXPECT_EQ(pdfInfo(shared, "Author"), "Signature File");
        EXPECT_EQ(pdfInfo(shared, "Creator"), "Brannock Signature");
        EXPECT_TRUE(pdfInfo(shared, "Page size").startsWith("595.276 x 841.89"));
        EXPECT_FALSE(readAll(shared).contains("/FlateDecode"));

        const std::vector<QStringList> pages = pagesOf(shared);
        // Fatal, because textOf and the messages below index the pages without a check of their
        // own.
        ASSERT_EQ(pages.size(), std::size_t(c.pages));
        for (const QStringList& page : pages)
            EXPECT_EQ(page.last(), "Authorised Financial Services Provider") << page.join('\n').toStdString();
        // The reader's layout makes runs of blanks one.
        const auto textOf = [&pages](int page) { return pages[std::size_t(page)].join('\n').simplified(); };
        const QString first = textOf(0);
        for (const char* t : c.firstPage)
            EXPECT_TRUE(first.contains(QString::fromLatin1(t).simplified())) << t;
        for (const auto& [page, t] : c.later)
            EXPECT_TRUE(textOf(page).contains(QString::fromLatin1(t).simplified()))
                << t << " on page " << page + 1 << ":\n"
                << pages[std::size_t(page)].join('\n').toStdString();
        EXPECT_FALSE(first.contains("2024")) << "the dates do not follow the clock";
    }
}

TEST_F(BulkLettersTest, TheNameAndAddressLinesKeepTheirBlanks)
{
    member("00001178", "3", "34");
    // The helper has no parameters for these columns, so they are emptied afterwards. No WHERE is
    // needed, as this is the only member.
    exec("UPDATE lededata SET shortname = '', ini = '', street = ''");
    click("Button719");
    ASSERT_TRUE(desktop.messages().empty());
    // The words as the reader places them: the name line starts three blanks and two separators in.
    const QString raw = poppler("pdftotext", {"-raw", onShare("78/00001178 Move Letter.pdf"), "-"});
    EXPECT_TRUE(raw.contains("Mokoena\nPO Box 12\n")) << raw.toStdString();
}

TEST_F(BulkLettersTest, SelectionsOrdersAndTheFiling)
{
    // Inserted out of number order: the ordered runs sort, the others keep the table's order.
    member("06006040", "3", "34");
    member("06006034", "9", "39");
    member("06006033", "3", "17");
    member("06006035", "4", "17");
    member("06006036", "8", "17");
    member("05000001", "3", "17");
    member("06006039", "3", "39");
    member("06006038", "9", "34");
    member("06006037", "6", "34");
    member("06006041", "3", "22");

    // Statuses 3, 8 and 9 are taken, 4 and 6 are not. Button717 also goes by number: 06006033 and
    // 05000001 have status 3 and type 17 but are left out, while 06006036 with type 17 is in.
    // Button719 takes types 34 and 39 together and keeps the order of insertion, so 06006040 comes
    // before 06006034.
    struct Case
    {
        const char* button;
        QStringList filed;
    } cases[] = {
        {"Button714", {"06006040", "06006038"}},
        {"Button715", {"06006034", "06006039"}},
        {"Button717", {"06006036", "06006041"}},
        {"Button719", {"06006040", "06006034", "06006039", "06006038"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // filedMembers reads the whole table, so the rows of the button before must go first.
        exec("DELETE FROM adminrunrow");
        click(c.button);
        EXPECT_TRUE(desktop.messages().empty());
        EXPECT_EQ(filedMembers(), c.filed);
        // arg replaces both places with the same number, giving "2 of 2" or "4 of 4".
        EXPECT_EQ(s().Edit8.text(), QStringLiteral("%1 of %1").arg(c.filed.size()));
        EXPECT_EQ(s().Edit6.text(), c.filed.last());
        // The working file's name carries the time to the second, so the next run gets names of
        // its own.
        desktop.fakeClock().advance(1000);
    }
    // 06006040 is picked by Button714 and by Button719. Its two rows have different descriptions,
    // so neither gets a number.
    EXPECT_EQ(storeRows("imagelibrary40"),
              (QStringList{"06006040 | Executive Contract and Letter | pdf | Anna | no blob",
                           "06006040 | Move Letter | pdf | Anna | no blob"}));
    EXPECT_TRUE(QFile::exists(onShare("40/06006040 Move Letter.pdf")));
    EXPECT_EQ(runs(), "ee letter:Finished:2:-|gg letter:Finished:2:-|All letter:Finished:2:-|all ee gg:Finished:4:-");

    // An empty selection does nothing and shows nothing.
    exec("DELETE FROM lededata");
    exec("DELETE FROM adminrunrow");
    click("Button715");
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(records(), "");
}

TEST_F(BulkLettersTest, ASecondRunFilesItsOwnNumberedCopyAndARefusedCopyIsCountedAndSkipped)
{
    member("12345678", "3", "34");
    click("Button719");
    // Moves the time on, so the second letter has its own working file and the two copies can be
    // told apart by their bytes.
    desktop.fakeClock().advance(5000);
    click("Button719");
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(storeRows("imagelibrary78"), (QStringList{"12345678 | Move Letter | pdf | Anna | no blob",
                                                       "12345678 | Move Letter 01 | pdf | Anna | no blob"}));
    EXPECT_TRUE(QFile::exists(onShare("78/12345678 Move Letter.pdf")));
    EXPECT_TRUE(QFile::exists(onShare("78/12345678 Move Letter 01.pdf")));
    EXPECT_NE(readAll(onShare("78/12345678 Move Letter.pdf")), readAll(onShare("78/12345678 Move Letter 01.pdf")));

    // The folder of table 55 is a file: that member's copy fails, the next one is filed.
    exec("DELETE FROM lededata");
    member("00005511", "3", "39");
    member("00005577", "3", "39");
    QDir().mkpath(onShare(""));
    // A plain file named "11" takes the place of the folder that the copy for 00005511 needs, so
    // the folder can't be made. Member 00005577 goes to "77" and isn't affected.
    QFile blocker(onShare("11"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    click("Button715");
    EXPECT_TRUE(desktop.messages().empty());
    // Edit7 counts the refused copies, while the progress in Edit8 counts every member handled,
    // refused ones included: 1 failure within "2 of 2".
    EXPECT_EQ(s().Edit7.text(), "1");
    EXPECT_EQ(s().Edit8.text(), "2 of 2");
    // A refused copy leaves no store row, so the table never points to a file that isn't on the
    // share.
    EXPECT_TRUE(storeRows("imagelibrary11").isEmpty());
    EXPECT_EQ(storeRows("imagelibrary77"), QStringList{"00005577 | Golden Contract and Letter | pdf | Anna | no blob"});
    EXPECT_FALSE(QDir(local("c/reports")).entryList({"welc00005511*"}).isEmpty()) << "the letter itself is written";
}

TEST_F(BulkLettersTest, AClauseMissingFromTheClauseFileStopsTheRunBeforeTheFirstLetter)
{
    member("12345678", "3", "17");
    QFile shipped(QStringLiteral(":/letters/contracts.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(shipped.readAll());
    // Renaming the heading takes clause 4.2.5 away and leaves its text under a number that no
    // letter asks for.
    text.replace(QStringLiteral("[4.2.5]"), QStringLiteral("[4.2.5x]"));
    writeFile(QStringLiteral("c/brannock/contracts.txt"), text.split('\n'));
    click("Button717");
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(desktop.errors()[0].contains("contracts.txt has no clause 4.2.5")) << desktop.errors()[0].toStdString();
    // No store row, no working file and no run on record: the clauses are checked before the run
    // is even started, so there is nothing to clean up after the error.
    EXPECT_TRUE(storeRows("imagelibrary78").isEmpty());
    EXPECT_TRUE(QDir(local("c/reports")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(runs(), "");

    // The take-over letter alone prints no clause, and the program folder's wording is used when there is one.
    click("Button719");
    EXPECT_TRUE(desktop.messages().empty());
    text.replace(QStringLiteral("[4.2.5x]"), QStringLiteral("[4.2.5]"));
    // The sentence must match the shipped text word for word. If that text is changed, this
    // replaces nothing and the last expectation fails.
    text.replace(QStringLiteral("Proof of age must be given before payment."), QStringLiteral("Our own wording of 4.6."));
    writeFile(QStringLiteral("c/brannock/contracts.txt"), text.split('\n'));
    desktop.fakeClock().advance(1000);
    click("Button717");
    ASSERT_TRUE(desktop.messages().empty());
    const std::vector<QStringList> pages = pagesOf(onShare("78/12345678 Move Letter and Contract.pdf"));
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_TRUE(pages[4].join('\n').contains("Our own wording of 4.6.")) << pages[4].join('\n').toStdString();
}

TEST_F(BulkLettersTest, PostRegistrationRegistersTheSevenMethodsOfTheThreeStatuses)
{
    // The first seven rows pair statuses 3, 8 and 9 with the methods 1, 2, 4, 5, 7, 8 and 11. Rows
    // 8 to 12 and 16 fail by their method alone, rows 13 to 15 by their status alone, so each
    // condition is tested separately.
    struct Case
    {
        const char* lidno;
        const char* status;
        const char* betmet;
        bool registered;
    } cases[] = {
        {"00000001", "3", "1", true},   {"00000002", "8", "2", true},   {"00000003", "9", "4", true},
        {"00000004", "3", "5", true},   {"00000005", "3", "7", true},   {"00000006", "3", "8", true},
        {"00000007", "3", "11", true},  {"00000008", "3", "3", false},  {"00000009", "3", "6", false},
        {"00000010", "3", "9", false},  {"00000011", "3", "10", false}, {"00000012", "3", "12", false},
        {"00000013", "4", "1", false},  {"00000014", "6", "1", false},  {"00000015", "7", "2", false},
        {"00000016", "3", "", false},
    };
    QStringList expected;
    for (const Case& c : cases) {
        // Member 00000004 has no branch and must still be registered, with an empty field in its
        // row. The expected rows are built in the order of insertion, which is the order postRows
        // reads them in.
        member(c.lidno, c.status, "17", c.betmet, c.lidno == QLatin1String("00000004") ? "" : "Dravell");
        if (c.registered)
            expected << QStringLiteral("%1:%2:System Attendant:Policy Owner Notification of New Underwriter:Nobody::1")
                            .arg(c.lidno, c.lidno == QLatin1String("00000004") ? "" : "Dravell");
    }
    click("Button718");
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(postRows(), expected.join('|'));
    // This run shows a plain count, not the "n of n" of the letters.
    EXPECT_EQ(s().Edit8.text(), "7");
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM adminrunrow WHERE tbl = 'postsend'"), "7");

    // Twice: every member twice.
    click("Button718");
    // Registered members aren't remembered from one run to the next: 7 rows and 7 more make 14.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM postsend"), "14");
    EXPECT_EQ(runs(), "create post:Finished:7:-|create post:Finished:7:-");

    // An empty selection writes nothing.
    exec("DELETE FROM postsend");
    exec("DELETE FROM lededata");
    click("Button718");
    EXPECT_EQ(postRows(), "");
}

TEST_F(BulkLettersTest, AFailingInsertLeavesTheRowsBeforeItAndTheirRecord)
{
    // The trigger refuses the third of four members. The fourth is there to show that the run
    // stops at the failure instead of going on, unlike a letter run, which skips a refused copy.
    for (const char* lidno : {"00000001", "00000002", "00000003", "00000004"})
        member(lidno, "3", "17", "1");
    exec("CREATE TRIGGER postsend_refused BEFORE INSERT ON postsend FOR EACH ROW "
         "IF NEW.lidno = '00000003' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    click("Button718");
    EXPECT_EQ(desktop.errors().size(), 1u);
    // The rows already written are not rolled back, and each keeps its entry in adminrunrow, so
    // the failed run still accounts for what it did.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(lidno ORDER BY tranid) AS v FROM postsend"), "00000001,00000002");
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM adminrunrow"), "2");
    EXPECT_EQ(runs(), "create post:Failed:2:-");
    EXPECT_TRUE(value("SELECT message AS v FROM adminrun").startsWith("member 00000003"));
}

TEST_F(BulkLettersTest, AnotherWorkstationsRunIsRefused)
{
    // Status 3, type 34 and betmet 1 make this member eligible for both buttons, so the empty
    // tables at the end come from the refusal and not from an empty selection.
    member("12345678", "3", "34", "1");
    for (const auto& [kind, button] : {std::pair{"ee letter", "Button714"}, std::pair{"create post", "Button718"}}) {
        SCOPED_TRACE(kind);
        exec("DELETE FROM adminrun");
        // Starts a run of the same kind for another workstation and leaves it unfinished, which is
        // what the click has to run into.
        ASSERT_TRUE(admin::StartAdminRun(db(), kind, "Bob", testsupport::kOtherMac).runId.has_value());
        click(button);
        ASSERT_EQ(desktop.messages().size(), 1u);
        // Only the start of the message is compared, since the time of the other run follows it.
        EXPECT_TRUE(desktop.messages()[0].text.startsWith(
            QStringLiteral("%1 is already running on %2 since ").arg(kind, testsupport::kOtherMac)));
    }
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM postsend"), "0");
    EXPECT_TRUE(storeRows("imagelibrary78").isEmpty());
}

} // namespace
