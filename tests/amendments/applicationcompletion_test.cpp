// Completing a branch application at head office against the real server:
// the new policy with its documents, dependants and first receipt, the
// re-join of a former policy, the two document buttons, and an application
// taken at a branch without the pad and completed at head office.
#include "applicationfixture.h"

#include "memberdocs/documentstore.h"
#include "shell/pleasewait.h"

#include <QFile>
#include <QFileInfo>

namespace {

using applicationtest::ApplicantId;

// Builds exactly size bytes: the nine-byte header, then filler up to the size. The size must be at
// least 9, since the header is written in full whatever is asked for.
QByteArray pdf(int size)
{
    QByteArray b("%PDF-1.4 ");
    b.append(QByteArray(size - b.size(), 'x'));
    return b;
}

// Each helper joins a stored row into one string with "|" between the columns, so a test checks a
// whole row in one comparison and a failure prints all of it.
class ApplicationCompletionTest : public applicationtest::ApplicationFixture
{
protected:
    /** Opens the application from the queue and saves the form as it was filled. */
    void complete(qint64 id)
    {
        // Takes the operator's own path: the queue is listed first because click() looks the row
        // up in the grid. An ASSERT here leaves this helper alone, so the calling test runs on
        // after a failure and its later expectations may fail as well.
        openQueue();
        click(id);
        ASSERT_TRUE(newMember().PanNewMem.visible());
        newMember().AddMem.click();
        // Reported errors are checked before the panel, so that a refused save fails with its own
        // text and not merely with a form that is still open.
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        ASSERT_FALSE(newMember().PanNewMem.visible());
    }

    /** The member's dependants: first names, surname, birth date, relationship, sex, status, dates. */
    QStringList dependants(const QString& lidno)
    {
        // CONCAT_WS drops a NULL column together with its separator, which would shift every later
        // field. The birth date can be NULL and is therefore spelled out as 'NULL'; an empty
        // string keeps its place, as in "Keep|Mokoena|NULL|||ACTIVE". The order by tranid makes
        // the list comparable.
        data::Query q(db(), "SELECT CONCAT_WS('|', ini, sur, IFNULL(DATE_FORMAT(gebdat, '%Y/%m/%d'), 'NULL'), verwskap, "
                            "sex, `status`, DATE_FORMAT(joindate, '%Y/%m/%d'), DATE_FORMAT(StatusDate, '%Y/%m/%d'), "
                            "premie, insurercontr) AS v FROM afhank WHERE lidno = :l ORDER BY tranid");
        q.bind("l", lidno);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field("v").asString();
        return out;
    }
    /** The member's documents: description and size. */
    QStringList documents(const QString& lidno)
    {
        // The listing gives the description and type, and the content is read separately by tranid
        // to measure it. A document without readable content counts as 0 bytes, so it still shows
        // up in the comparison.
        QStringList out;
        for (const memberdocs::Document& d : memberdocs::ListDocuments(db(), lidno, memberdocs::Listing::Documents))
            out << d.description + " " + d.type + " "
                       + QString::number(memberdocs::ReadBlob(db(), lidno, d.tranid).value_or(QByteArray()).size());
        return out;
    }
    QString receipt(const QString& lidno)
    {
        return value("SELECT CONCAT_WS('|', KWITNO, DATE_FORMAT(DATUM, '%Y/%m/%d %H:%i:%s'), BEDRAG, BETMET, "
                     "InitialPayment, `Operator`, Premium, OrgID, GroupID, InsurerContr, "
                     "DATE_FORMAT(Bettot, '%Y/%m/%d'), mac, DATE_FORMAT(datemod, '%Y/%m/%d %H:%i:%s')) AS v "
                     "FROM lidkwit WHERE LIDNO = '"
                     + lidno + "'");
    }
    QString member(const QString& lidno, const QString& columns)
    {
        // The columns go into the statement as written, so a caller can pass expressions such as
        // DATE_FORMAT as well as plain names.
        return value("SELECT CONCAT_WS('|', " + columns + ") AS v FROM lededata WHERE lidno = '" + lidno + "'");
    }
};

TEST_F(ApplicationCompletionTest, ANewPolicyTakesTheDocumentsTheDependantsAndTheFirstReceipt)
{
    // The clock stands three days after the application's datemod of 12 March. That gap shows
    // which results follow the clock (document names) and which follow the application (receipt).
    setNow(QDateTime(QDate(2018, 3, 15), QTime(10, 0)));
    // Three ID numbers already on file, one for each of the application's dependants 5, 6 and 7.
    // An active dependant and a member of status 8 keep the newcomer out; a cancelled dependant
    // does not.
    insert("afhank", {{"lidno", "00000555"}, {"idno", "0001015009083"}, {"status", "ACTIVE"}});
    insert("afhank", {{"lidno", "00000556"}, {"idno", "5505055009080"}, {"status", "CANCELLED"}});
    insert("lededata", {{"lidno", "00000557"}, {"idno", "6006065009084"}, {"status", "8"}});
    // Each dependant is a case of its own. The third has no surname and is left out despite a name
    // and ID; the fourth has an ID that gives no birth date but is still taken; the seventh has no
    // gender.
    const qint64 id = application({
        {"JoinDate", QDate(2018, 4, 1)}, {"datemod", QDateTime(QDate(2018, 3, 12), QTime(9, 41, 7))},
        {"AmountPaid", "160"},
        {"Depen1Sur", "Mokoena"}, {"Depen1Name", "Lerato"}, {"Depen1Id", "9905120101081"}, {"Depen1relation", "1"},
        {"dep1gend", "Female"},
        {"Depen2Sur", "Mokoena"}, {"Depen2Name", "Sipho"}, {"Depen2Id", "1203045001082"}, {"Depen2Relation", "2"},
        {"dep2gend", "Male"},
        {"Depen3Sur", ""}, {"Depen3Name", "Ghost"}, {"Depen3Id", "1111111111111"},
        {"Depen4Sur", "Mokoena"}, {"Depen4Name", "Naledi"}, {"Depen4Id", "unknown"}, {"Depen4Relation", "-1"},
        {"Depen5Sur", "Dube"}, {"Depen5Name", "Held"}, {"Depen5Id", "0001015009083"},
        {"Depen6Sur", "Dube"}, {"Depen6Name", "Insured"}, {"Depen6Id", "6006065009084"},
        {"Depen7Sur", "Dube"}, {"Depen7Name", "Lapsed"}, {"Depen7Id", "5505055009080"}, {"Depen7Relation", "5"},
        {"memsign", pdf(200000)}, {"memsignstop", pdf(100000)}, {"adddoc", pdf(300)},
    });
    complete(id);

    // With nextmember at 5000 the policy is expected to get 4993, padded with zeros to eight
    // digits. The re-join test shows the counter standing at 4994 afterwards.
    const QString lidno = "00004993";
    EXPECT_EQ(form.member.CurrentMem, lidno);
    EXPECT_EQ(status(id), "Completed");
    // Dependants 3, 5 and 6 are missing. Birth dates come from the ID: 990512 gives 1999/05/12,
    // 120304 gives 2012/03/04, and "unknown" gives NULL. Female is stored as 2 and Male as 1, and
    // a missing gender ends as 2. Both dates are the policy's join date, not the day of
    // completion.
    EXPECT_EQ(dependants(lidno),
              (QStringList{"Lerato|Mokoena|1999/05/12|1|2|ACTIVE|2018/04/01|2018/04/01|0|0",
                           "Sipho|Mokoena|2012/03/04|2|1|ACTIVE|2018/04/01|2018/04/01|0|0",
                           "Naledi|Mokoena|NULL|-1|2|ACTIVE|2018/04/01|2018/04/01|0|0",
                           "Lapsed|Dube|1955/05/05|5|2|ACTIVE|2018/04/01|2018/04/01|0|0"}));
    // Of the three files one is kept: 200,000 bytes are 1562 whole blocks, while the 300 bytes of
    // adddoc are just 2.
    EXPECT_EQ(documents(lidno), (QStringList{"Membership Docs-2018-3-15 pdf 200000"}))
        << "a payment method of 100,000 bytes is 781 blocks, fewer than a new policy's 1000";
    // The receipt number is the applicant's ID number, not the application's RecNr of 4410. The
    // time and operator are those of the branch, 12 March and piet, although anna completes it on
    // 15 March. An amount of 160 is two premiums of 80, yet the policy is paid up only to the end
    // of the join month.
    EXPECT_EQ(receipt(lidno), "8001015009087|2018/03/12 09:41:07|160|1|0|piet|80|1|1|6|2018/04/30|"
                              + testsupport::MainWindow::kWorkstationId + "|2018/03/12 09:41:07");
    // The member row carries the same paid-until date and insurer share as the receipt. A new
    // policy starts at status 3, where a re-joined one gets 8.
    EXPECT_EQ(member(lidno, "DATE_FORMAT(bettot, '%Y/%m/%d'), `status`, lidtipe, insurercontr"), "2018/04/30|3|1|6");
    // The saved copy is named after the clock's time without leading zeros, so 10:00:00 gives
    // 10_0_0. The program's c:\reports is looked up under the test's local "c/reports".
    EXPECT_TRUE(QFile::exists(local("c/reports/10_0_0.pdf")));
    EXPECT_EQ(auditCount("New member process completed."), 1);
}

// A new policy files each document only when the saved file holds more than
// 1000 whole blocks of 128 bytes (at least 128,128 bytes); a smaller one, or
// none, is left out and nothing is said.
TEST_F(ApplicationCompletionTest, ANewPolicyFilesADocumentOnlyAboveItsMinimum)
{
    const struct
    {
        // The three columns become "Membership Docs", "Payment Method" and "Additional". The first
        // two cases swap which files reach 1001 blocks, which proves that each is judged by
        // itself; the last holds an absent file and two tiny ones.
        int memsign, memsignstop, adddoc;
        QStringList documents;
    } cases[] = {
        {128127, 128128, 128127, {"Payment Method-2026-6-15 pdf 128128"}},
        {128128, 128127, 128128, {"Membership Docs-2026-6-15 pdf 128128", "Additional-2026-6-15 pdf 128128"}},
        {0, 127, 128, {}},
    };
    int next = 5000; // each case a policy of its own, its documents apart
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.memsign << " " << c.memsignstop << " " << c.adddoc);
        // The cases share one applicant ID, so the previous policy must go or the next case would
        // meet that person as an existing member.
        for (const char* table : {"lededata", "afhank", "lidkwit", "branchmember"})
            exec(QStringLiteral("DELETE FROM %1").arg(table));
        // There is no WHERE, so the counter of every branch is set; head office's is the one that
        // counts here.
        exec(QStringLiteral("UPDATE branch SET nextmember = '%1'").arg(next++));
        // An absent document has to be an empty array, because pdf(0) would still return the
        // nine-byte header.
        const QByteArray none;
        const qint64 id = application({
            {"memsign", c.memsign ? pdf(c.memsign) : none},
            {"memsignstop", pdf(c.memsignstop)},
            {"adddoc", pdf(c.adddoc)},
        });
        complete(id);
        // The number differs from case to case, so it is taken from the form, which shows the new
        // policy after the save.
        const QString lidno = form.member.CurrentMem;
        ASSERT_FALSE(lidno.isEmpty());
        EXPECT_EQ(documents(lidno), c.documents);
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        EXPECT_EQ(status(id), "Completed");
    }
}

// The former policy is found by the applicant's ID number. Its row is updated in place, and its
// dependants are matched by their ID numbers: one is revived, one is left as it was and one is
// new.
TEST_F(ApplicationCompletionTest, ARejoinRevivesTheFormerPolicyAndItsDependants)
{
    // The documents on either side of the re-join minimums: more than 1000
    // whole blocks of 128 bytes for the membership, more than 500 for the others.
    const struct
    {
        // The application is for Economy, plan 1. A former plan of 1 leaves the plan as it was,
        // while 2 makes the re-join a change of plan as well.
        const char* formerPlan;
        // A movement reads code, new value, old value. "3|8|6" is the status going from 6 to 8;
        // "2|1|2" is the plan going from 2 to 1 and is written only when the plan differs. Both
        // carry the join date and the operator at head office.
        QStringList movements;
        // 128,128 bytes are 1001 blocks and 64,128 are 501, each just enough. One byte less leaves
        // 1000 and 500 whole blocks, which is not more than the minimum.
        int memsign, memsignstop, adddoc;
        QStringList documents;
    } cases[] = {
        {"1", {"3|8|6|1|2026/07/01|anna|80|0"}, 128128, 64127, 64128,
         {"Membership Docs-2026-6-15 pdf 128128", "New Policy-2026-6-15 pdf 64128"}},
        {"2", {"3|8|6|1|2026/07/01|anna|80|0", "2|1|2|1|2026/07/01|anna|80|0"}, 128127, 100000, 64127,
         {"Payment Method-2026-6-15 pdf 100000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formerPlan);
        // Both cases work on policy 00000777, so documents, movements and dependants left by the
        // first would be counted in the second. That is why imagelibrary77 is emptied here but not
        // in the new-policy test.
        for (const char* table : {"lededata", "afhank", "lidbeweeg", "lidkwit", "branchmember", "imagelibrary77"})
            exec(QStringLiteral("DELETE FROM %1").arg(table));
        exec("UPDATE branch SET nextmember = '5000'");
        // Status 6 and the applicant's ID make this the policy to revive. The other values are
        // chosen to show what is overwritten (surname, cancode, taal) and what survives (joindat,
        // cardsprinted).
        insert("lededata", {{"lidno", "00000777"}, {"idno", ApplicantId}, {"status", "6"}, {"lidtipe", c.formerPlan},
                            {"sur", "Old"}, {"cancode", "Moved away"}, {"joindat", QDate(2010, 2, 1)},
                            {"cardsprinted", "2"}, {"taal", "1"}});
        // A cancelled dependant with an outdated surname: the re-join is expected to correct the
        // details and mark the row RE-JOINED.
        insert("afhank", {{"lidno", "00000777"}, {"idno", "9905120101081"}, {"sur", "Oldname"}, {"ini", "Lerato"},
                          {"status", "CANCELLED"}, {"joindate", QDate(2010, 2, 1)}, {"StatusDate", QDate(2015, 1, 1)}});
        // An active dependant whose ID is also on the application, there under the name Sipho. The
        // name "Keep" must survive, which shows that an active row is not rewritten.
        insert("afhank", {{"lidno", "00000777"}, {"idno", "1203045001082"}, {"sur", "Mokoena"}, {"ini", "Keep"},
                          {"status", "ACTIVE"}, {"joindate", QDate(2010, 2, 1)}, {"StatusDate", QDate(2012, 4, 1)}});
        const qint64 id = application({
            {"Depen1Sur", "Mokoena"}, {"Depen1Name", "Lerato"}, {"Depen1Id", "9905120101081"}, {"Depen1relation", "1"},
            {"Depen2Sur", "Mokoena"}, {"Depen2Name", "Sipho"}, {"Depen2Id", "1203045001082"}, {"Depen2Relation", "2"},
            {"Depen3Sur", "Mokoena"}, {"Depen3Name", "Naledi"}, {"Depen3Id", "0801015009089"}, {"Depen3Relation", "2"},
            {"dep3gend", "Male"},
            {"memsign", pdf(c.memsign)}, {"memsignstop", pdf(c.memsignstop)}, {"adddoc", pdf(c.adddoc)},
        });
        complete(id);

        const QString lidno = "00000777";
        EXPECT_EQ(rowCount("lededata"), 1) << "no second policy";
        EXPECT_EQ(form.member.CurrentMem, lidno);
        EXPECT_EQ(value("SELECT nextmember AS v FROM branch WHERE branchname = 'Head Office'"), "4994")
            << "a number is still taken";
        // The original join date of 2010 and the two printed cards stay. The cancel code is
        // emptied, the recruit date is the application's datemod, datadr is the new join date, and
        // the policy is paid to the end of July.
        EXPECT_EQ(member(lidno, "sur, ini, `status`, cancode, lidtipe, premie, troustat, taal, "
                                "DATE_FORMAT(joindat, '%Y/%m/%d'), cardsprinted, DATE_FORMAT(recruitdate, '%Y/%m/%d'), "
                                "DATE_FORMAT(bettot, '%Y/%m/%d'), DATE_FORMAT(datadr, '%Y/%m/%d'), insurercontr"),
                  "Mokoena|Thabo|8||1|80|1|2|2010/02/01|2|2026/06/12|2026/07/31|2026/07/01|6");
        data::Query m(db(), "SELECT CONCAT_WS('|', LidBeweegKode, `now`, prev, `blank`, "
                            "DATE_FORMAT(BeweegDatum, '%Y/%m/%d'), `user`, currprem, currdep) AS v "
                            "FROM lidbeweeg WHERE LidNo = '00000777' ORDER BY tranid");
        m.open();
        QStringList movements;
        for (; !m.eof(); m.next())
            movements << m.field("v").asString();
        EXPECT_EQ(movements, c.movements);
        // The revived dependant keeps the join date of 2010 and gets a new status date; the one
        // who is new to the policy has 1 July for both.
        EXPECT_EQ(dependants(lidno),
                  (QStringList{"Lerato|Mokoena|1999/05/12|1|2|RE-JOINED|2010/02/01|2026/07/01|0|0",
                               "Keep|Mokoena|NULL|||ACTIVE|2010/02/01|2012/04/01|0|0",
                               "Naledi|Mokoena|2008/01/01|2|1|ACTIVE|2026/07/01|2026/07/01|0|0"}));
        EXPECT_EQ(documents(lidno), c.documents) << "filed only above its minimum";
        EXPECT_TRUE(receipt(lidno).startsWith("8001015009087|2026/06/12 09:41:07|80|1|0|piet|80|1|1|6|2026/07/31|"));
        EXPECT_EQ(status(id), "Completed");
    }
}

TEST_F(ApplicationCompletionTest, TheImageButtonsOpenADocumentOfTheirLeastSize)
{
    // The handlers are called directly, so they must themselves cope with a form that holds no
    // application.
    amendments::ApplicationCompletion& c = form.BranchNewOpen->completion();
    c.Button651Click();
    c.Button650Click();
    EXPECT_TRUE(desktop.openedFiles().isEmpty()) << "no application on the form";

    // Image 1 wants one whole block of 128 bytes, Image 2 more than 1000.
    const struct
    {
        // The column also decides the button: memsign is opened by Button651 and memsignstop by
        // Button650. The 400 bytes are 3 blocks, enough for the first button but not for the
        // second.
        const char* column;
        int bytes;
        bool opens;
    } cases[] = {{"memsign", 127, false},      {"memsign", 128, true},         {"memsignstop", 400, false},
                 {"memsignstop", 128127, false}, {"memsignstop", 128128, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.column) + " of " + std::to_string(k.bytes) + " bytes");
        // The list of opened files grows over the cases, so each one compares with the count taken
        // before its own click.
        const qsizetype opened = desktop.openedFiles().size();
        const qint64 id = application({{k.column, pdf(k.bytes)}});
        openQueue();
        click(id);
        // The wait panel is shown by hand; otherwise finding it hidden after the click would prove
        // nothing.
        form.PleaseWait->PleaseWait.show();
        (QLatin1String(k.column) == QLatin1String("memsign") ? newMember().Button651 : newMember().Button650).click();
        EXPECT_EQ(auditCount("New member image viewed : " + QString::number(id)), k.opens ? 1 : 0);
        if (!k.opens) {
            EXPECT_EQ(desktop.openedFiles().size(), opened);
            continue;
        }
        ASSERT_EQ(desktop.openedFiles().size(), opened + 1);
        QFile f(desktop.openedFiles().back());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), pdf(k.bytes));
        EXPECT_TRUE(QFileInfo(f.fileName()).fileName().startsWith(QLatin1String("tempFile")));
        EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
        EXPECT_EQ(value("SELECT CONCAT('[', Member, ']') AS v FROM accesslog WHERE Description = 'New member image "
                        "viewed : "
                        + QString::number(id) + "'"),
                  "[]");
    }

    // Members > New leaves no application on the form.
    const qsizetype opened = desktop.openedFiles().size();
    // The direct call to Button650Click bypasses the hidden button. It shows that the application
    // opened in the loop above is forgotten, not just out of sight.
    newMember().MemAddClick();
    EXPECT_FALSE(newMember().Button650.visible());
    c.Button650Click();
    EXPECT_EQ(desktop.openedFiles().size(), opened);
}

// February is tried in a leap year and a common year, and 15 April shows that a join date within
// the month still runs to the month's end.
TEST(FirstReceiptPaidUntil, IsTheLastDayOfTheJoinMonth)
{
    const struct
    {
        QDate join, paidUntil;
    } cases[] = {
        {{2020, 2, 1}, {2020, 2, 29}},
        {{2019, 2, 1}, {2019, 2, 28}},
        {{2026, 7, 1}, {2026, 7, 31}},
        {{2026, 4, 15}, {2026, 4, 30}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amendments::FirstReceiptPaidUntil(c.join), c.paidUntil) << c.join.toString().toStdString();
    // The hour, minute and second are not padded, and the first document gets no suffix. A later
    // one has its number put straight after the seconds: 14:30:00 with document 3 gives 14_30_0
    // and then 3, so "14_30_03".
    EXPECT_EQ(amendments::ApplicationDocumentFile(QDateTime(QDate(2026, 1, 2), QTime(9, 5, 7)), 1),
              "c:\\reports\\9_5_7.pdf");
    EXPECT_EQ(amendments::ApplicationDocumentFile(QDateTime(QDate(2026, 1, 2), QTime(14, 30, 0)), 3),
              "c:\\reports\\14_30_03.pdf");
}

// An application captured and receipted at a branch without the pad, then
// opened and saved at head office.
TEST_F(ApplicationCompletionTest, AnApplicationFromTheBranchBecomesOnePolicyWithItsReceipt)
{
    // update() goes by tranid, so the row of the first plan is looked up by its group 33 and code
    // 1, under which the fixture stored it.
    update("generics", value("SELECT tranid AS v FROM generics WHERE GenGroupID = 33 AND GenericID = 1").toLongLong(),
           {{"BranchDesc", "Economy"}, {"GenericDescriptionAFR", "80"}});
    // The first half runs as piet at Lowveld, a branch the fixture does not create, so its row
    // with a receipt counter is added here.
    form.login.UserBranch = "Lowveld";
    form.login.UserName = "piet";
    insert("branch", {{"branchname", "Lowveld"}, {"NextRec", "7000"}});
    form.login.PrinterOn = "N";
    amendments::BranchNewScreen& s = branchScreen();
    s.Brpol.setItems({"Economy"});
    // CHILD stands at index 2, and 2 is the relationship the dependant has on the finished policy.
    for (int n = 1; n <= 9; ++n)
        s.dependant(n).relation->setItems({"MEMBER", "SPOUSE", "CHILD"});
    form.get<ui::MenuItem>("BranchNew1").click();
    s.BrSur.type("Mokoena");
    s.brfirst.type("Thabo");
    s.brid.type(ApplicantId);
    // The focus is put on the ID number and moved off again, as an operator would leave the field,
    // before the rest is filled in. The dependant's surname is handled the same way.
    s.brid.focus();
    s.Edit787.focus();
    s.Brpol.choose("Economy");
    s.ComboBox313.choose("Cash");
    s.ComboBox316.choose("Married");
    s.ComboBox314.choose("Mr");
    s.ComboBox315.choose("Male");
    const auto& dep = s.dependant(1);
    dep.surname->type("Mokoena");
    dep.surname->focus();
    s.Edit787.focus();
    dep.firstNames->type("Sipho");
    dep.idNumber->type("1203045001082");
    dep.relation->choose("CHILD");
    dep.gender->choose("Male");
    s.SaveBrNew.click();
    ASSERT_TRUE(s.NewmemSaved);
    s.DoNewRec.click();
    ASSERT_TRUE(s.NewMemRec.visible());
    s.NewAmPaid.type("160");
    s.OKNewMemRec.click();
    s.CloseBrNew.click();
    // The application's number is still held by the branch screen after it has closed; the rest of
    // the test needs it to find the row in the queue.
    const qint64 id = s.newmemid.toLongLong();
    ASSERT_EQ(status(id), "Waiting");
    const QString branchReceipt = value(QStringLiteral("SELECT RecNr AS v FROM branchmember WHERE tranid = %1").arg(id));

    // The login has to change before complete(), because the queue opens its list only for head
    // office.
    form.login.UserBranch = "Head Office";
    form.login.UserName = "anna";
    complete(id);
    const QString lidno = form.member.CurrentMem;
    EXPECT_EQ(rowCount("lededata"), 1);
    // No join date was typed. With the clock at 15 June the policy is expected to start on 1 July
    // and to be paid until 31 July.
    EXPECT_EQ(member(lidno, "sur, ini, idno, lidtipe, orgid, `status`, DATE_FORMAT(bettot, '%Y/%m/%d')"),
              "Mokoena|Thabo|8001015009087|1|1|3|2026/07/31");
    EXPECT_EQ(dependants(lidno), (QStringList{"Sipho|Mokoena|2012/03/04|2|1|ACTIVE|2026/07/01|2026/07/01|0|0"}));
    EXPECT_TRUE(receipt(lidno).startsWith("8001015009087|"));
    // The receipt stays in the name of piet, who took the 160 at the branch, although anna
    // completed the application.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', BEDRAG, `Operator`, Premium) AS v FROM lidkwit"), "160|piet|80");
    EXPECT_FALSE(branchReceipt.isEmpty());
    EXPECT_EQ(status(id), "Completed");
    EXPECT_EQ(rowCount("lidkwit"), 1);
}

} // namespace
