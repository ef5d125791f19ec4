// The claim overview: its opening from the Claims tab, the checklist and its
// pick lists, the "not needed" and remove questions, the upload of a
// document into the member's store and the reprint of the notification
// receipt.
#include "claimfixture.h"
#include "printouts.h"

#include "claims/claimchecklist.h"
#include "claims/claimoverviewscreen.h"
#include "claims/claimscreens.h"
#include "memberdocs/documentstore.h"
#include "shell/tform1.h"

namespace {

using claimstest::ClaimFixture;

// The one policy number that seeds, grid lookups and SQL helpers share. The reprint tests also
// expect it on the printed slip as "Policy Nr : 12345678".
const QString kOverviewMember = QStringLiteral("12345678");
// Receipt time of both seeded documents that carry a user. The grid must show it day first, as
// "11/03/2024 14:02:09".
const QDateTime Received(QDate(2024, 3, 11), QTime(14, 2, 9));
// Font colour of the Document cell while a document is outstanding. A received or not needed row
// must not have it.
constexpr ui::Colour Purple = 0x9400D3;
// Row pitch of the receipt. The reprint fixture hands it to the form and uses it to find a printed
// row by its position, so both sides must use the same value.
constexpr int Spacing = 40;

// Seeds one member with one claim and a five-row checklist, and drives the screen the way an
// operator would. Number 7 ties the data together: claims.summid, claimsumm.tranid and
// claimdoc.claimsumm all hold it, and stored documents carry it in their description, as in "Claim
// 7 ID Deceased".
class ClaimOverview : public ClaimFixture
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base set-up leaves only that function, so the check after it is
        // needed to avoid seeding on a fixture that failed to start.
        ClaimFixture::SetUp();
        if (HasFatalFailure())
            return;
        serverTime();
        policy(kOverviewMember, {{"sur", "Dube"}, {"ini", "Sipho"}});
        // The tranid is given rather than generated, because the checklist helpers and the
        // expected store descriptions have 7 written into them.
        insert("claimsumm", {{"tranid", 7}, {"lidno", kOverviewMember}, {"deceased", "Lerato Dube"},
                             {"decid", "8006150123084"}, {"relate", "SPOUSE"}, {"taskenq", "11"},
                             {"taskclaim", "12"}, {"taskpay", "13"}});
        // The returned id is kept in claim, since openClaim finds a claim's grid row by that
        // number.
        claim = insert("claims", {{"LidNo", kOverviewMember}, {"ClaimNr", "H 501"}, {"ClaimStatus", "Waiting"},
                                  {"ClaimSur", "Kagiso Dube"}, {"ClaimID", "0310025009082"}, {"ClaimRel", "Son"},
                                  {"claimtel", "0832220000"}, {"summid", 7}});
        // Three rows without a user are outstanding, one has a user and date and is received, and
        // the last also has "Y" and is not needed. The whatdoc kind decides which of the three
        // pick lists may offer a row.
        document("ID Deceased", claims::ClaimDocsUpload);
        document("Funeral Death Claim", claims::ClaimDocsSign);
        document("Claim Notification", claims::ClaimDocsPrint);
        document("ID Claimant", claims::ClaimDocsUpload, "ben", Received);
        document("Burial Order", claims::ClaimDocsUpload, "ben", Received, "Y");
    }

    // Fetched from the form on each call, so it can be used before a claim is opened as well as
    // after.
    claims::ClaimOverviewScreen& over() { return form.claimScreens->ClaimOver; }

    /** The server's time is the fake clock's. */
    void serverTime()
    {
        // In MySQL, SET timestamp fixes what NOW() returns for this connection only, and it stays
        // fixed. A test that moves the fake clock must therefore call this again, or times stamped
        // by the server keep the old value.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(desktop.fakeClock().now().toSecsSinceEpoch()));
    }
    /** A checklist row of summary 7 of the member. */
    void document(const char* doc, const char* whatdoc, const char* user = nullptr, const QDateTime& when = {},
                  const char* notneeded = nullptr)
    {
        // Only the key columns and the kind are written here, so a row made without user and
        // notneeded starts out outstanding.
        const qint64 id = insert("claimdoc", {{"lidno", kOverviewMember}, {"claimsumm", "7"}, {"doc1", doc}, {"whatdoc", whatdoc}});
        // The date is written only together with a user; a date passed without one is ignored.
        if (user)
            update("claimdoc", id, {{"doc1user", user}, {"doc1date", when}});
        if (notneeded)
            update("claimdoc", id, {{"notneeded", notneeded}});
    }
    /** The member on the Claims tab, and the row of this claim chosen. */
    void openClaim(qint64 tranid, const QString& lidno = kOverviewMember)
    {
        // The claims grid has to be filled for this member before its rows can be searched.
        show(lidno);
        // Row 0 holds the headings, and column 6 holds the claim's tranid as text.
        for (int r = 1; r < screen().ClaimGrid.rowCount(); ++r)
            if (screen().ClaimGrid.cell(6, r) == QString::number(tranid)) {
                // Selecting the cell is what opens the overview; no further click is needed.
                screen().ClaimGrid.selectCell(0, r);
                return;
            }
        // Reached only when no row matched. The failure is not fatal, so the test runs on with
        // whatever the overview showed before.
        ADD_FAILURE() << "claim " << tranid << " is not listed";
    }
    /** The checklist row of the document, as its columns. */
    QString checklist(const char* doc, const char* column)
    {
        // Column and document are pasted into the SQL unescaped, so callers must pass plain
        // literals without quotes. The summary number is fixed at 7.
        return value(QStringLiteral("SELECT %1 AS v FROM claimdoc WHERE lidno = '%2' AND claimsumm = '7' AND doc1 = '%3'")
                         .arg(QLatin1String(column), kOverviewMember, QLatin1String(doc)));
    }
    /** The grid row of the document; -1 when it is not listed. */
    int rowOf(const QString& doc)
    {
        // Rows move when a document changes state, because outstanding ones are listed first. A
        // row number found before such a change must be looked up again after it.
        for (int r = 1; r < over().StringGrid20.rowCount(); ++r)
            if (over().StringGrid20.cell(0, r) == doc)
                return r;
        return -1;
    }
    /** The operator clicks the cell of the document's row. */
    void clickCell(int col, const QString& doc)
    {
        const int r = rowOf(doc);
        // This stops only the helper, not the calling test. Greater than 0 rules out both the
        // heading row and the -1 of an unlisted document.
        ASSERT_GT(r, 0) << doc.toStdString();
        over().StringGrid20.selectCell(col, r);
    }
    // Counting, rather than reading a row, lets tests tell a replaced document (still 1) from an
    // added one (2) and from a deleted one (0).
    qint64 storeRows(const QString& description)
    {
        return value(QStringLiteral("SELECT COUNT(*) AS v FROM imagelibrary78 WHERE LidNo = '%1' AND `Description` = '%2'")
                         .arg(kOverviewMember, description))
            .toLongLong();
    }
    // Meant for a description that has exactly one store row; check storeRows first where that is
    // in doubt.
    QString storeColumn(const QString& description, const char* column)
    {
        return value(QStringLiteral("SELECT %1 AS v FROM imagelibrary78 WHERE LidNo = '%2' AND `Description` = '%3'")
                         .arg(QLatin1String(column), kOverviewMember, description));
    }
    /** A file under the drive root with these bytes; its Windows path. */
    QString scan(const char* name, const QByteArray& bytes)
    {
        QDir().mkpath(local(QStringLiteral("c/scans")));
        QFile f(local(QStringLiteral("c/scans/") + QLatin1String(name)));
        // The write happens inside the check, and only if the file could be opened. QFile flushes
        // and closes when it goes out of scope, so the bytes are on disk before the path is used.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return QStringLiteral("c:\\scans\\") + QLatin1String(name);
    }
    /** The upload picker: the document and the file chosen, then "Upload". */
    void upload(const QString& doc, const QString& windowsFile)
    {
        // An empty document leaves the pick list alone, which is how the refusal test gets an
        // upload without a choice. The file name is typed even when it is empty.
        over().Button691.click();
        if (!doc.isEmpty())
            over().ComboBox427.choose(doc);
        over().Edit829.type(windowsFile);
        over().Button697.click();
    }

    // Leaves out heading row 0, so entry 0 of the list is grid row 1.
    static QStringList column(const ui::StringGrid& g, int col)
    {
        QStringList out;
        for (int r = 1; r < g.rowCount(); ++r)
            out << g.cell(col, r);
        return out;
    }

    qint64 claim = 0;
};

TEST_F(ClaimOverview, AClaimRowOpensTheOverviewInFrontWithItsSummaryTasksAndChecklist)
{
    // The arrangement is tied to the claim by the deceased's ID number, which equals decid in
    // summary 7. Its fixed tranid allows the caption to be checked against the literal 12 as well
    // as against the returned id.
    const qint64 funeral = insert("funeral", {{"tranid", 12}, {"DecId", "8006150123084"}, {"LidNo", kOverviewMember}});
    openClaim(claim);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    claims::ClaimOverviewScreen& o = over();

    EXPECT_EQ(form.topPanel(), &o.ClaimOver);
    EXPECT_FALSE(screen().ClaimDet.visible()) << "the details wait behind \"Claim Details\"";
    EXPECT_EQ(o.Label3003.caption(), "H 501");
    EXPECT_EQ(o.Label3004.caption(), "7");
    EXPECT_EQ(o.Label3009.caption(), "Lerato Dube");
    EXPECT_EQ(o.Label3010.caption(), "8006150123084");
    EXPECT_EQ(o.Label3034.caption(), "SPOUSE");
    EXPECT_EQ(o.Label3005.caption(), "");
    EXPECT_EQ(o.Label2988.caption(), "Enquiry Task 11");
    EXPECT_EQ(o.Label2989.caption(), "Claim Task 12");
    EXPECT_EQ(o.Label2998.caption(), "Payment Method Task 13");
    EXPECT_EQ(o.Label2986.caption(), "Funeral Arrangement " + QString::number(funeral));
    EXPECT_EQ(o.Label2986.caption(), "Funeral Arrangement 12");
    // The claimant, kept for the death claim form.
    EXPECT_EQ(o.Label3030.caption(), "Kagiso Dube");
    EXPECT_EQ(o.Label3031.caption(), "0310025009082");
    EXPECT_EQ(o.Label3032.caption(), "Son");
    EXPECT_EQ(o.Label3033.caption(), "0832220000");

    // Outstanding documents first, in purple, with "Not Needed"; the received with "Delete", the not needed with "Add".
    const ui::StringGrid& g = o.StringGrid20;
    EXPECT_EQ(g.rowCells(0), (QStringList{"Document", "User", "Date Received", "", ""}));
    // The heading plus the five seeded documents.
    EXPECT_EQ(g.rowCount(), 6);
    EXPECT_EQ(column(g, 0),
              (QStringList{"ID Deceased", "Funeral Death Claim", "Claim Notification", "ID Claimant", "Burial Order"}));
    EXPECT_EQ(column(g, 1), (QStringList{"", "", "", "ben", "ben"}));
    EXPECT_EQ(column(g, 2), (QStringList{"", "", "", "11/03/2024 14:02:09", "11/03/2024 14:02:09"}));
    EXPECT_EQ(column(g, 3), (QStringList{"", "", "", "Delete", ""}));
    EXPECT_EQ(column(g, 4), (QStringList{"Not Needed", "Not Needed", "Not Needed", "", "Add"}));
    // Rows 1 to 3 are the outstanding documents and must be purple; rows 4 and 5 must have the
    // default colour. The User cell is checked too, so that colouring a whole row would fail.
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(g.cellStyle(0, r).fontColour, r <= 3 ? Purple : ui::colour::Default) << r;
        EXPECT_NE(g.cellStyle(1, r).fontColour, Purple) << "only the Document cell";
    }
    // The pick lists hold the outstanding documents of their kind; the pickers wait hidden.
    EXPECT_EQ(o.ComboBox426.items(), QStringList{"Funeral Death Claim"});
    EXPECT_EQ(o.ComboBox427.items(), QStringList{"ID Deceased"});
    EXPECT_EQ(o.ComboBox428.items(), QStringList{"Claim Notification"});
    // All pickers and questions must be hidden on opening, or one left over from an earlier claim
    // could act on this one.
    for (ui::Panel* p : {&o.Panel204, &o.Panel205, &o.Panel206, &o.Panel208, &o.Panel210, &o.Panel209, &o.Panel207})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();

    // Without right 149 the action columns stay empty.
    form.login.SecureString = testsupport::rightsWithout({149});
    // The claim is opened again because the action texts are filled in when the checklist is
    // loaded. Here g refers to the live grid, so the checks below read the new content.
    openClaim(claim);
    EXPECT_EQ(column(g, 3), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(column(g, 4), (QStringList{"", "", "", "", ""}));

    // "Claim Details" brings the details back; "Close" hides the overview.
    o.Label2985.click();
    EXPECT_EQ(form.topPanel(), &screen().Members);
    EXPECT_TRUE(screen().ClaimDet.visible());
    // The overview is brought back first, so that the check after "Close" proves the button hid
    // it.
    o.ClaimOver.show();
    o.Button693.click();
    EXPECT_FALSE(o.ClaimOver.visible());
}

TEST_F(ClaimOverview, AClaimWithoutSummaryShowsNothingOfAnother)
{
    const qint64 bare = insert("claims", {{"LidNo", kOverviewMember}, {"ClaimNr", "H 502"}, {"ClaimStatus", "Waiting"}});
    // An arrangement without an ID number belongs to no deceased.
    insert("funeral", {{"DecId", ""}, {"LidNo", kOverviewMember}});
    // Claim 7's data is loaded first on purpose. Only then do the empty captions further down
    // prove that opening a claim without a summary clears what the previous one left.
    openClaim(claim);
    ASSERT_EQ(over().Label3004.caption(), "7");
    openClaim(bare);
    claims::ClaimOverviewScreen& o = over();
    EXPECT_EQ(form.topPanel(), &o.ClaimOver);
    EXPECT_EQ(o.Label3003.caption(), "H 502");
    for (ui::Label* l : {&o.Label3004, &o.Label3009, &o.Label3010, &o.Label3034, &o.Label2988, &o.Label2989,
                         &o.Label2998, &o.Label3030})
        EXPECT_EQ(l->caption(), "") << l->name().toStdString();
    // An empty checklist keeps one blank row under the heading, so a row count of 2 does not mean
    // that a document is listed.
    EXPECT_EQ(o.StringGrid20.rowCount(), 2);
    EXPECT_EQ(o.StringGrid20.rowCells(1), QStringList(5, QString()));
    EXPECT_TRUE(o.ComboBox426.items().isEmpty());
    EXPECT_TRUE(o.ComboBox427.items().isEmpty());
    EXPECT_EQ(o.Label2986.caption(), "Funeral Arrangement not done");

    // A summary of another member is not this claim's.
    update("claims", bare, {{"summid", 7}});
    policy("00004001");
    // This claim points at summary 7, but that summary belongs to member 12345678. A lookup by
    // number alone would show Lerato Dube under the wrong policy, so the member has to match too.
    const qint64 other = insert("claims", {{"LidNo", "00004001"}, {"ClaimNr", "H 503"}, {"summid", 7}});
    openClaim(other, QStringLiteral("00004001"));
    EXPECT_EQ(o.Label3004.caption(), "");
    EXPECT_EQ(o.Label3009.caption(), "");
}

TEST_F(ClaimOverview, ThePickersHoldTheirFirstItemsUntilTheFirstClaimAndOpenInFront)
{
    // No claim is open yet, so the lists still hold the items they were built with. Opening a
    // claim replaces them with that claim's outstanding documents.
    claims::ClaimOverviewScreen& o = over();
    EXPECT_EQ(o.ComboBox426.items(),
              (QStringList{"Claim Notification", "Cash Death Claim", "Funeral Death Claim", "Management Comments"}));
    // Fatal, because the lines below index into the list and would run past the end of a shorter
    // one.
    ASSERT_EQ(o.ComboBox427.count(), 17);
    EXPECT_EQ(o.ComboBox427.items().first(), "ID Claimant");
    EXPECT_EQ(o.ComboBox427.items().at(3), "Notice Of Death DHA1663");
    EXPECT_EQ(o.ComboBox427.items().last(), "Claim Payment SMS");

    openClaim(claim);
    // Each entry pairs the button that opens a picker with the panel it shows and the button that
    // closes it.
    const struct
    {
        ui::Button* open;
        ui::Panel* picker;
        ui::Button* close;
    } pickers[] = {{&o.Button692, &o.Panel204, &o.Button694},
                   {&o.Button691, &o.Panel205, &o.Button696},
                   {&o.Button690, &o.Panel206, &o.Button699}};
    for (const auto& p : pickers) {
        SCOPED_TRACE(p.picker->name().toStdString());
        // Set to a value other than 0 so that the reset by the opening click can be seen.
        form.login.Nowlogged = 5;
        p.open->click();
        EXPECT_TRUE(p.picker->visible());
        // The last child is drawn on top, so being last means that no other panel covers the
        // picker.
        EXPECT_EQ(o.ClaimOver.children().back(), p.picker) << "in front";
        EXPECT_EQ(form.login.Nowlogged, 0);
        p.close->click();
        EXPECT_FALSE(p.picker->visible());
    }

    // A choice and a file left in a picker are gone when a claim opens again.
    o.Button691.click();
    o.ComboBox427.choose(QStringLiteral("ID Deceased"));
    o.Edit829.type(QStringLiteral("c:\\scans\\id.pdf"));
    // Reopening the same claim must reset the picker too. A choice carried over could file the
    // document under the wrong checklist row.
    openClaim(claim);
    EXPECT_FALSE(o.Panel205.visible());
    EXPECT_EQ(o.ComboBox427.text(), "");
    EXPECT_EQ(o.ComboBox427.itemIndex(), -1);
    EXPECT_EQ(o.Edit829.text(), "");
}

TEST_F(ClaimOverview, NotNeededMarksTheDocumentAndYesMakesItOutstandingAgain)
{
    openClaim(claim);
    claims::ClaimOverviewScreen& o = over();
    // Column 4 carries "Not Needed" on an outstanding row and "Add" on one marked not needed. Both
    // lead to the same question, Panel210.
    clickCell(4, QStringLiteral("ID Deceased"));
    ASSERT_TRUE(o.Panel210.visible());
    EXPECT_EQ(o.ClaimOver.children().back(), &o.Panel210);
    EXPECT_EQ(o.Label3015.caption(), "ID Deceased");

    // The fake clock and the server's time move together, so the expected stamp of 10:20:30 holds
    // whichever of them supplies it.
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)));
    serverTime();
    o.Button708.click(); // "No": not needed
    EXPECT_FALSE(o.Panel210.visible());
    EXPECT_EQ(checklist("ID Deceased", "doc1user"), "ann");
    EXPECT_EQ(checklist("ID Deceased", "doc1date"), "15/03/2024 10:20:30");
    EXPECT_EQ(checklist("ID Deceased", "notneeded"), "Y");
    // Looked up after the answer, since the document has left the outstanding group at the top.
    const int marked = rowOf(QStringLiteral("ID Deceased"));
    ASSERT_GT(marked, 0);
    EXPECT_EQ(o.StringGrid20.cell(1, marked), "ann");
    EXPECT_EQ(o.StringGrid20.cell(3, marked), "");
    EXPECT_EQ(o.StringGrid20.cell(4, marked), "Add");
    EXPECT_NE(o.StringGrid20.cellStyle(0, marked).fontColour, Purple);
    EXPECT_TRUE(o.ComboBox427.items().isEmpty()) << "out of its pick list";

    // "Add", then "Yes": needed, outstanding again.
    clickCell(4, QStringLiteral("ID Deceased"));
    ASSERT_TRUE(o.Panel210.visible());
    o.Button707.click();
    EXPECT_FALSE(o.Panel210.visible());
    // All three columns have to be cleared. A user left behind would make the row count as
    // received, and a "Y" would keep it not needed.
    for (const char* c : {"doc1user", "doc1date", "notneeded"})
        EXPECT_EQ(checklist("ID Deceased", c), "") << c;
    const int again = rowOf(QStringLiteral("ID Deceased"));
    EXPECT_EQ(o.StringGrid20.cell(4, again), "Not Needed");
    EXPECT_EQ(o.StringGrid20.cellStyle(0, again).fontColour, Purple);
    EXPECT_EQ(o.ComboBox427.items(), QStringList{"ID Deceased"});
    // The other checklist rows are untouched.
    EXPECT_EQ(checklist("Burial Order", "notneeded"), "Y");
}

TEST_F(ClaimOverview, RemovingAReceivedDocumentDeletesItsStoreRowAndListsItAgain)
{
    // Store rows have no link to the checklist other than this text: "Claim", the summary number
    // and the document name. Upload and removal must build it identically, or a removal leaves the
    // stored file behind.
    const QString description = QStringLiteral("Claim 7 ID Claimant");
    memberdocs::StoreDocument(db(), kOverviewMember, description, QStringLiteral("pdf"), "%PDF-1.4", QStringLiteral("ben"));
    // A second document of the same claim, there to show that the delete matches the full
    // description and not just the "Claim 7" part.
    memberdocs::StoreDocument(db(), kOverviewMember, QStringLiteral("Claim 7 Burial Order"), QStringLiteral("pdf"), "%PDF",
                              QStringLiteral("ben"));
    // Stores an empty string instead of leaving the column as it was inserted, so that the test
    // can later prove removal did not touch it.
    update("claimdoc", value("SELECT tranid AS v FROM claimdoc WHERE doc1 = 'ID Claimant'").toLongLong(),
           {{"notneeded", ""}});
    openClaim(claim);
    claims::ClaimOverviewScreen& o = over();

    // "No" only hides the question.
    clickCell(3, QStringLiteral("ID Claimant"));
    ASSERT_TRUE(o.Panel208.visible());
    EXPECT_EQ(o.Label3013.caption(), "ID Claimant");
    o.Button703.click();
    EXPECT_FALSE(o.Panel208.visible());
    EXPECT_EQ(checklist("ID Claimant", "doc1user"), "ben");
    EXPECT_EQ(storeRows(description), 1);

    clickCell(3, QStringLiteral("ID Claimant"));
    o.Button704.click();
    EXPECT_FALSE(o.Panel208.visible());
    EXPECT_EQ(checklist("ID Claimant", "doc1user"), "");
    EXPECT_EQ(checklist("ID Claimant", "doc1date"), "");
    // Counted in SQL because comparing the value with "" in C++ would also pass for a null string.
    // In SQL, NULL = '' is not true, so a column reset to NULL would give 0 here.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM claimdoc WHERE doc1 = 'ID Claimant' AND notneeded = ''"), "1")
        << "notneeded keeps its value";
    EXPECT_EQ(storeRows(description), 0);
    EXPECT_EQ(storeRows(QStringLiteral("Claim 7 Burial Order")), 1) << "only the document's own row";
    EXPECT_EQ(o.ComboBox427.items(), (QStringList{"ID Deceased", "ID Claimant"}));
    const int r = rowOf(QStringLiteral("ID Claimant"));
    // Once its user and date are gone the document is outstanding again and must sort above the
    // one that is not needed.
    EXPECT_LT(r, rowOf(QStringLiteral("Burial Order")));
    EXPECT_EQ(o.StringGrid20.cellStyle(0, r).fontColour, Purple);
    EXPECT_EQ(o.StringGrid20.cell(4, r), "Not Needed");
}

TEST_F(ClaimOverview, WithoutRight149ClicksAndAnswersChangeNothing)
{
    memberdocs::StoreDocument(db(), kOverviewMember, QStringLiteral("Claim 7 ID Claimant"), QStringLiteral("pdf"), "%PDF",
                              QStringLiteral("ben"));
    openClaim(claim);
    claims::ClaimOverviewScreen& o = over();
    // The columns as an operator with the right saw them, then the right gone.
    form.login.SecureString = testsupport::rightsWithout({149});
    clickCell(3, QStringLiteral("ID Claimant"));
    clickCell(4, QStringLiteral("ID Deceased"));
    EXPECT_FALSE(o.Panel208.visible());
    EXPECT_FALSE(o.Panel210.visible());

    // The three answers that write to the database, each with a document it would visibly change:
    // a received one to delete, an outstanding one to mark and a not needed one to restore.
    const struct
    {
        ui::Panel* question;
        ui::Label* document;
        const char* doc;
        ui::Button* answer;
    } answers[] = {{&o.Panel208, &o.Label3013, "ID Claimant", &o.Button704},
                   {&o.Panel210, &o.Label3015, "ID Deceased", &o.Button708},
                   {&o.Panel210, &o.Label3015, "Burial Order", &o.Button707}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer->name().toStdString());
        // Caption and panel are set by hand, because without the right a click no longer opens the
        // question. This reaches the check inside the answer button, which takes its document from
        // the label.
        a.document->setCaption(QString::fromLatin1(a.doc));
        a.question->show();
        a.answer->click();
        // The question still closes when the answer is refused.
        EXPECT_FALSE(a.question->visible());
    }
    EXPECT_EQ(checklist("ID Claimant", "doc1user"), "ben");
    EXPECT_EQ(checklist("ID Deceased", "doc1user"), "");
    EXPECT_EQ(checklist("Burial Order", "notneeded"), "Y");
    EXPECT_EQ(storeRows(QStringLiteral("Claim 7 ID Claimant")), 1);
}

TEST_F(ClaimOverview, AnUploadStoresTheFileAsTheClaimsDocumentAndMarksItReceived)
{
    openClaim(claim);
    claims::ClaimOverviewScreen& o = over();
    const QString file = scan("id.pdf", "%PDF-1.4 first");
    // "?" puts the chosen file into the box.
    o.Button691.click();
    // The answer to the file dialog is queued before the click that opens it.
    desktop.chooseFile(local(QStringLiteral("c/scans/id.pdf")));
    o.Button698.click();
    // Compared without regard to case, since the path comes back from the dialog and Windows paths
    // do not depend on case.
    EXPECT_EQ(o.Edit829.text().toLower(), file.toLower());
    o.ComboBox427.choose(QStringLiteral("ID Deceased"));
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(11, 0, 1)));
    serverTime();
    o.Button697.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();

    const QString description = QStringLiteral("Claim 7 ID Deceased");
    ASSERT_EQ(storeRows(description), 1);
    EXPECT_EQ(storeColumn(description, "ImageType"), "pdf");
    EXPECT_EQ(storeColumn(description, "user"), "ann");
    EXPECT_EQ(storeColumn(description, "ImageBlob"), "%PDF-1.4 first");
    EXPECT_EQ(checklist("ID Deceased", "doc1user"), "ann");
    EXPECT_EQ(checklist("ID Deceased", "doc1date"), "15/03/2024 11:00:01");
    EXPECT_EQ(o.Edit829.text(), "");
    EXPECT_EQ(o.ComboBox427.text(), "");
    EXPECT_FALSE(o.Panel205.visible());
    EXPECT_TRUE(o.ComboBox427.items().isEmpty());
    // The tasks of the claim must survive the reload that follows an upload.
    EXPECT_EQ(o.Label2988.caption(), "Enquiry Task 11");
    const int r = rowOf(QStringLiteral("ID Deceased"));
    EXPECT_EQ(o.StringGrid20.cell(1, r), "ann");
    EXPECT_EQ(o.StringGrid20.cell(3, r), "Delete");

    // Outstanding again by another workstation: a second upload replaces the
    // blob of the one row and names its operator and time.
    update("claimdoc", value("SELECT tranid AS v FROM claimdoc WHERE doc1 = 'ID Deceased'").toLongLong(),
           {{"doc1user", data::Value(data::null)}, {"doc1date", data::Value(data::null)}});
    // The screen does not see the change in the table by itself. Without the reload the pick list
    // would still be empty and the document could not be chosen.
    o.reloadclaimdoc();
    form.login.UserName = QStringLiteral("ben");
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(12, 30, 0)));
    serverTime();
    upload(QStringLiteral("ID Deceased"), scan("id2.pdf", "%PDF-1.4 second"));
    EXPECT_EQ(storeRows(description), 1);
    EXPECT_EQ(storeColumn(description, "ImageBlob"), "%PDF-1.4 second");
    EXPECT_EQ(checklist("ID Deceased", "doc1user"), "ben");
    EXPECT_EQ(checklist("ID Deceased", "doc1date"), "15/03/2024 12:30:00");
}

TEST_F(ClaimOverview, AnUploadWithoutAChoiceOrAFileDoesNothingAndTheTypeFollowsTheName)
{
    openClaim(claim);
    const QString file = scan("id.pdf", "%PDF");
    // The case without a choice comes first, while nothing has yet been picked in the list.
    const struct
    {
        const char* name;
        QString doc, file;
    } refused[] = {{"no choice", QString(), file},
                   {"no file", QStringLiteral("ID Deceased"), QString()},
                   {"a missing file", QStringLiteral("ID Deceased"), QStringLiteral("c:\\scans\\gone.pdf")}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        upload(c.doc, c.file);
        EXPECT_EQ(value("SELECT COUNT(*) AS v FROM imagelibrary78"), "0");
        EXPECT_EQ(checklist("ID Deceased", "doc1user"), "");
        // These refusals are silent, unlike the bad file type, which gives a warning.
        EXPECT_TRUE(desktop.messages().empty());
        // Closes the picker, which a refused upload may leave open, before the next case opens it.
        over().Button696.click();
    }

    upload(QStringLiteral("ID Deceased"), scan("form.docx", "PK"));
    EXPECT_EQ(storeColumn(QStringLiteral("Claim 7 ID Deceased"), "ImageType"), "docx");

    // Names with a four-letter extension keep all four letters. Without a dot the last three
    // characters are taken as they are, so "scan" gives "can" and "ab" reaches back to the
    // separator and gives "\ab".
    const struct
    {
        const char* file;
        const char* type;
    } types[] = {{"c:\\scans\\form.docx", "docx"}, {"a.pdf", "pdf"}, {"c:\\scans\\id.jpeg", "jpeg"},
                 {"c:\\s\\scan", "can"}, {"c:\\s\\ab", "\\ab"}};
    for (const auto& t : types)
        EXPECT_EQ(claims::UploadedFileType(QString::fromLatin1(t.file)), t.type) << t.file;
}

TEST_F(ClaimOverview, AFileTypeThatIsNoPlainNameIsRefusedWithAWarning)
{
    // Added before the claim is opened, because the pick list is filled at that moment.
    document("Bank Statement Claimant", claims::ClaimDocsUpload);
    openClaim(claim);
    // The path c:\scans\ab yields the type "\ab". The backslash makes it no plain name, so nothing
    // may be stored and the document must stay outstanding.
    upload(QStringLiteral("Bank Statement Claimant"), scan("ab", "bytes"));
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM imagelibrary78"), "0");
    EXPECT_EQ(checklist("Bank Statement Claimant", "doc1user"), "");
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u);
}

// Adds what the receipt needs: row spacing, company heading, a picture and notifications. Printed
// pages are captured as lists of drawn texts with their positions.
class ClaimOverviewReprint : public ClaimOverview
{
protected:
    void SetUp() override
    {
        ClaimOverview::SetUp();
        if (HasFatalFailure())
            return;
        form.login.PrintSpaceRec = Spacing;
        form.login.recHeader = {"VLM GROUP", "Korvash Road 1", "Tel 011 555 0100", "Reg 1999/1"};
        writePicture(testsupport::kProgramFolder + "/tarvik.BMP", Qt::white, QSize(70, 50));
        // A second document of the print kind, so that a choice other than "Claim Notification"
        // can be made and shown to print nothing.
        document("Funeral Letter", claims::ClaimDocsPrint);
    }
    /** A notification of the member; more: other columns. */
    qint64 notification(std::initializer_list<testsupport::Cell> more)
    {
        // CheckList has 18 characters, one per document: "1" is in hand and "0" is outstanding.
        // The default has everything in hand and an authorisation, and a test overrides just the
        // columns it is about.
        const qint64 id = insert("claimnotify", {{"LidNo", kOverviewMember}, {"Deceased", "Lerato Dube SPOUSE"},
                                                 {"DateDeath", QDate(2024, 3, 3)}, {"claimtype", "Funeral"},
                                                 {"PersonReport", "Sipho Dube"}, {"Claimant", "Kagiso Dube"},
                                                 {"CheckList", "111111111111111111"}, {"authby", "Ann"}});
        update("claimnotify", id, more);
        return id;
    }
    // Returns one entry per printed copy; an empty result means that nothing was printed.
    std::vector<claimstest::PrintedJob> print(const char* choice)
    {
        over().Button690.click();
        over().ComboBox428.choose(QString::fromLatin1(choice));
        return claimstest::printedBy(form, over().Button700);
    }
    // Hides the grid helper of the same name in this fixture; this one reads a printed page. Row n
    // is the text at left 10 and top n * 40 + 60, so row 2 is at 140.
    static QString rowOf(const claimstest::PrintedJob& job, int row)
    {
        for (const print::CanvasOp& op : job)
            if (op.at.left() == 10 && op.at.top() == row * Spacing + 60)
                return op.text;
        // Names the row, so a comparison that fails says which line was not printed.
        return QStringLiteral("(no row %1)").arg(row);
    }
};

TEST_F(ClaimOverviewReprint, OnlyAnAuthorisedNotificationIsReprintedAndOnlyForClaimNotification)
{
    openClaim(claim);
    EXPECT_TRUE(print("Claim Notification").empty()) << "no notification";
    notification({{"authby", "Ann"}});
    // An authorised notification exists already, so a search for any authorised one would print
    // here. Nothing may come out, because the newest row has no valid stamp.
    notification({{"authby", "AB"}}); // the newest decides
    EXPECT_TRUE(print("Claim Notification").empty()) << "no authorisation stamp";
    notification({{"authby", "Ann"}});
    EXPECT_TRUE(print("Funeral Letter").empty());
    EXPECT_EQ(print("Claim Notification").size(), 2u);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(checklist("Claim Notification", "doc1user"), "") << "printing changes no state";
}

TEST_F(ClaimOverviewReprint, TwoCopiesListTheNewestNotificationsOutstandingDocuments)
{
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)));
    // An older notification with nothing outstanding. If it were used instead of the newest, the
    // reference number and the list of documents would both be wrong.
    notification({});
    // Death certificate (16) and the funeral checklist (18) outstanding.
    const qint64 newest = notification({{"CheckList", "111111111111111010"}});
    openClaim(claim);
    const std::vector<claimstest::PrintedJob> jobs = print("Claim Notification");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].front().at.topLeft(), QPoint(80, Spacing + 10));
    EXPECT_EQ(jobs[0].front().text, "VLM GROUP");
    EXPECT_EQ(jobs[0].front().font.size, 30);
    // Row numbers with gaps, because only chosen lines are checked. The deceased appears without
    // the "SPOUSE" stored behind the name, and dates and times have no leading zeros: 5 March at
    // 09:05 prints as "2024/3/5  9:5".
    const std::pair<int, QString> rows[] = {
        {2, "Korvash Road 1"},
        {4, "Reg 1999/1"},
        {7, " "},
        {9, "  Your claim has been received : "},
        {10, "Deceased : Lerato Dube"},
        {11, "  Cashier : ann"},
        {12, "   Your Reference number : " + QString::number(newest)},
        {13, "  Policy Nr : 12345678"},
        {14, "  Deceased : "},
        {15, "8006150123084"},
        {16, "  Date of death : 2024/3/3"},
        {17, "  Claim Type : Funeral"},
        {19, "  Claim reported by : Sipho Dube"},
        {20, "  Claimant : Kagiso Dube"},
        {23, "          are outstanding :"},
        {24, "     Death Certificate."},
        {25, "    Funeral Arrangements "},
        {26, "         have not been done."},
        {28, "Tombstones claims must be done"},
        {33, "All claim and or requested documents"},
        {38, "such date."},
        {42, "________________________"},
        {43, "Claimant Signature"},
        {44, "2024/3/5  9:5"},
        {46, "."},
    };
    for (const auto& [row, text] : rows)
        EXPECT_EQ(rowOf(jobs[0], row), text) << row;
    EXPECT_EQ(jobs[0].size(), jobs[1].size());
    // The sizes were compared without stopping the test, so the loop is bounded by both copies and
    // cannot run past the shorter one.
    for (std::size_t i = 0; i < jobs[0].size() && i < jobs[1].size(); ++i)
        EXPECT_EQ(jobs[0][i].text, jobs[1][i].text) << i;
}

TEST_F(ClaimOverviewReprint, BothCopiesReachTheReportPrinter)
{
    const qint64 id = notification({{"claimtype", "Cash"}, {"CheckList", "011111111011111111"}});
    openClaim(claim);
    // The report printer has to be selected before "Print" is clicked; the test is pointless
    // without it, hence the fatal check.
    ASSERT_TRUE(form.printers->SetPrinter2());
    // The steps of print() are repeated here without its capture, as the pages are checked as
    // reports under their titles.
    over().Button690.click();
    over().ComboBox428.choose(QStringLiteral("Claim Notification"));
    over().Button700.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    const QString title = "Claim Notification " + QString::number(id);
    // Each copy is a report of its own, told apart by its title, such as ", copy 1 of 2" after the
    // notification number.
    for (int copy = 1; copy <= 2; ++copy)
        claimstest::expectReportPage(title + QStringLiteral(", copy %1 of 2").arg(copy),
                                     {"Your Reference number : " + QString::number(id), "Policy Nr : 12345678",
                                      "8006150123084", "Claim Type : Cash", "Medical Report.", "Claimant Signature"});
}

} // namespace
