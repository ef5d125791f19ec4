// Applying an accepted change request against the real server: the third
// vote's "Accept" on the review panel, each kind's change to the policy, the
// reload with the amendment letter, a failure in the middle taking back the
// vote with the change, and two connections accepting one request at once.

#include "changereviewfixture.h"

#include "amendments/changeapply.h"
#include "amendments/changereviewrequest.h"
#include "data/query.h"

#include <thread>

namespace {

using namespace amendmentstest;

// Requests are written straight to the table with two votes in place, while the third vote goes
// through the review panel's own button. The helpers then read the results back from the database
// as text, so expectations compare stored values and not what the screen shows.
class ChangeApplyTest : public ChangeReviewFixture
{
protected:
    void SetUp() override
    {
        ChangeReviewFixture::SetUp();
        // A fatal assertion in the base SetUp ends that function but not this one. Without the
        // check, the statements below would run on a fixture that is only partly set up.
        if (HasFatalFailure())
            return;
        insertCodes(32, 1, {"VLM", "QUOREL"});
        loadCodes();
        // The express plan takes its policy number from this counter. The expected values fit a
        // search that begins seven below it: 1000 leads to 993 when that number is free.
        exec("UPDATE branch SET nextmember = '1000' WHERE branchname = 'Head Office'");
        as("ann", {AcceptChanges, Vote3});
    }

    /** A request whose first two votes accepted it: it waits for vote 3. */
    qint64 voted(const QString& lidno, int code, std::initializer_list<testsupport::Cell> more = {})
    {
        const qint64 id = request(lidno, code, {{"vote1", "thabo"}, {"vote1res", "Accept"}, {"vote2", "lerato"},
                                                {"vote2res", "Accept"}});
        // The extra cells are written after the insert, so they override what the request was
        // created with. The legacy test depends on this to blank the branch.
        update("branchchanges", id, more);
        return id;
    }

    /** Opens the request and casts vote 3 "Accept" by its button. */
    void accept(qint64 id)
    {
        // The request has to be on the panel before the vote is cast, since the button votes on
        // the request being shown.
        show(id);
        cast(review().Button542, "All in order");
    }

    /** The columns of the first row the statement finds, as text (dates "dd/mm/yyyy"); empty when none. */
    QStringList firstRow(const QString& sql, const QString& key = {})
    {
        data::Query q(db(), sql);
        // The key is bound just when the statement has a :k parameter, which lets statements
        // without one use the same helper.
        if (q.paramNames().contains(QLatin1String("k")))
            q.bind("k", key);
        q.open();
        QStringList values;
        for (int i = 0; !q.eof() && i < q.fieldCount(); ++i)
            values << q.field(i).asString();
        return values;
    }
    // A missing member and an empty column both come back as an empty string, because value(0) on
    // an empty list yields one. A test expecting "" therefore does not prove that the row exists.
    // The column name is placed in the text since an identifier cannot be a bound parameter.
    QString memberField(const QString& lidno, const char* column)
    {
        return firstRow(QStringLiteral("SELECT `%1` FROM lededata WHERE lidno = :k").arg(QLatin1String(column)), lidno)
            .value(0);
    }
    QStringList dependantRow(qint64 id)
    {
        return firstRow("SELECT ini, sur, `status`, StatusDate, verwskap, sex FROM afhank WHERE tranid = :k",
                        QString::number(id));
    }
    QString counter(const char* column)
    {
        return firstRow(QStringLiteral("SELECT `%1` FROM branch WHERE branchname = 'Head Office'")
                            .arg(QLatin1String(column)))
            .value(0);
    }
    /** The member's policy movements: code, now, prev, date, user, premium, dependants. */
    QStringList movements(const QString& lidno)
    {
        // Ordering by tranid makes the list comparison stable. Cells are joined by single blanks
        // in the order selected, so "2 17 1 01/07/2026 ann 120 3" reads as code 2, now 17,
        // previously 1, then date, user, premium 120 and 3 dependants.
        data::Query q(db(), "SELECT LidBeweegKode, `now`, prev, BeweegDatum, `user`, currprem, currdep FROM lidbeweeg "
                            "WHERE LidNo = :lidno ORDER BY tranid");
        q.bind("lidno", lidno).open();
        QStringList rows;
        for (data::Query& r : q.rows()) {
            QStringList cells;
            for (int i = 0; i < r.fieldCount(); ++i)
                cells << r.field(i).asString();
            rows << cells.join(QLatin1Char(' '));
        }
        return rows;
    }
    // Builds the text a request carries in cv1 to point at a dependant. The number at the end
    // tells apart two dependants of the same name, which the test on other members' dependants
    // relies on. The surname is fixed, so it suits dependants that keep the fixture's default.
    QString entryOf(const QString& name, qint64 dependantId)
    {
        return name + QStringLiteral(" Mokoena ") + QString::number(dependantId);
    }
};

TEST_F(ChangeApplyTest, ExpressPlanGivesTheChildAPolicyOfItsOwnFromTheHeadOfficeCounter)
{
    // With the counter at 1000 the search begins at 993. These three policies occupy 993 to 995,
    // so the first case gets 996 and leaves the counter at 997.
    for (const char* used : {"00000993", "00000994", "00000995"})
        policy(used, Express, Cash, QDate(2026, 6, 30));
    const struct
    {
        const char* state;
        const char* expectedState;
        const char* expectedDate;
        const char* number;
        const char* counterAfter;
    } cases[] = {
        {"ACTIVE", "CANCELLED", "01/07/2026", "00000996", "997"},
        // The counter now stands at 997: from 990 up, the first free number.
        {"CANCELLED", "CANCELLED", "01/02/2024", "00000990", "991"},
    };
    // The cases must run in this order, because the second starts from the counter the first left:
    // 997 leads to 990, which is free, and the counter then drops to 991.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const qint64 child = dependant("00001001", "Lerato", {{"idno", "0503045009081"}, {"sex", "2"},
                                                              {"gebdat", QDate(2005, 3, 4)}, {"status", c.state},
                                                              {"StatusDate", QDate(2024, 2, 1)}});
        const qint64 id =
            voted("00001001", 23, {{"cv1", entryOf("Lerato", child)}, {"cv2", "Miss"}, {"pa1", "PO Box 9"},
                                   {"pa2", "9 Hill Street"}, {"pa3", "Korvash"}, {"pa4", "0099"}, {"telh", "0115550909"},
                                   {"telw", "0115550808"}, {"telc", "0825550707"}, {"amountpaid", "15"}});
        accept(id);
        EXPECT_EQ(column(id, "status"), "Accepted");
        EXPECT_EQ(counter("nextmember"), c.counterAfter);

        // The policy starts on 01/07/2026 and is paid to the last day of that month, which the
        // amount of 15 covers. The request's cell number ends up in opmaak, and pa1 to pa4 become
        // pobox, street, city and zip.
        const QStringList policyRow = firstRow(
            "SELECT sur, ini, orgid, lidtipe, gebdat, idno, sex, krediet, bettot, joindat, `status`, betmet, "
            "initialpayment, branch, cardsprinted, troustat, taal, aanstdat, opmaak, telw, telh, zip, city, street, "
            "pobox, datadr, shortname, recruiter, recruitdate FROM lededata WHERE lidno = :k",
            c.number);
        EXPECT_EQ(policyRow, QStringList({"Mokoena", "Lerato", "1", "68", "04/03/2005", "0503045009081", "2", "0",
                                          "31/07/2026", "01/07/2026", "3", "1", "15", "Korvash", "0", "1", "2",
                                          "01/07/2026", "0825550707", "0115550808", "0115550909", "0099", "Korvash",
                                          "9 Hill Street", "PO Box 9", "01/07/2026", "Miss", "bongani",
                                          "14/06/2026 09:30:00"}));
        // The amount of 15 appears both as the sum paid and as the premium. The operator is
        // bongani, not ann who casts the deciding vote, while the mac value is that of the voting
        // desk.
        EXPECT_EQ(firstRow("SELECT KWITNO, DATUM, BEDRAG, BETMET, `Operator`, Premium, OrgID, GroupID, Bettot, "
                           "datemod, mac FROM lidkwit WHERE LIDNO = :k",
                           c.number),
                  QStringList({"0503045009081", "14/06/2026 09:30:00", "15", "1", "bongani", "15", "1", "68",
                               "31/07/2026", "14/06/2026 09:30:00", form.login.mymac}));
        EXPECT_EQ(memberNotes(c.number), QStringList({QStringLiteral("Dependant join express plan | Dependant : Lerato "
                                                                     "Mokoena joined express plan from policy nr 00001001")}));
        EXPECT_TRUE(memberNotes("00001001").contains(QStringLiteral("Dependant join express plan | Dependant : Lerato "
                                                                    "Mokoena joined express plan policy nr ") +
                                                     c.number));
        EXPECT_EQ(firstRow("SELECT TranUserID FROM tblcomments WHERE LidNo = :k", c.number).value(0), "System Comment");
        // An active child is cancelled from the day the new policy starts. One already cancelled
        // keeps its earlier date of 01/02/2024, so the history of the old policy is not rewritten.
        const QStringList childNow = dependantRow(child);
        EXPECT_EQ(childNow.value(2), c.expectedState);
        EXPECT_EQ(childNow.value(3), c.expectedDate);
        // No reload: the member screen stands behind the review as it was.
        EXPECT_TRUE(members().Members.visible());
        EXPECT_EQ(members().Edit237.text(), "");
    }
}

TEST_F(ChangeApplyTest, PlanChangePricesTheExtraChildrenOnTheNewBase)
{
    // The Afrikaans description of this code row holds the plan's base price, 80, and not a text.
    // The code's number, 17, is what the member's lidtipe becomes.
    insert("generics", {{"GenGroupID", 33}, {"GenericID", 17}, {"GenericDescriptionENG", "EE Economy"},
                        {"GenericDescriptionAFR", "80"}});
    const struct
    {
        // Two dependants count as extra children, the active and the re-joined one. That gives 80
        // + 2 × 10 = 100 in the first case and 80 + 2 × 0 = 80 in the second; the cancelled extra
        // and the ordinary child add nothing.
        const char* lidno;
        const char* extraPremium;
        const char* expected;
    } cases[] = {{"00001001", "10", "100"}, {"00001002", "0", "80"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extraPremium);
        exec("DELETE FROM tblpremium");
        insert("tblpremium", {{"GroupID", "17"}, {"MemberTypeID", "7"}, {"PremPremium", c.extraPremium}});
        update("lededata", firstRow("SELECT tranid FROM lededata WHERE lidno = :k", c.lidno).value(0).toLongLong(),
               {{"initialpayment", "120"}, {"lidtipe", "1"}});
        dependant(c.lidno, "Extra1", {{"verwskap", "7"}});
        dependant(c.lidno, "Extra2", {{"verwskap", "7"}, {"status", "Re-joined"}});
        dependant(c.lidno, "Gone", {{"verwskap", "7"}, {"status", "CANCELLED"}});
        dependant(c.lidno, "Child");
        accept(voted(c.lidno, 5, {{"cv1", "Change plan to economy"}}));
        EXPECT_EQ(memberField(c.lidno, "initialpayment"), c.expected);
        EXPECT_EQ(memberField(c.lidno, "lidtipe"), "17");
        EXPECT_EQ(memberField(c.lidno, "aanstdat"), "01/07/2026");
        // The movement keeps the premium from before the change, 120, although the member already
        // has the new one. Its 3 dependants are the two extras and the ordinary child, without the
        // cancelled one.
        EXPECT_EQ(movements(c.lidno), QStringList({"2 17 1 01/07/2026 ann 120 3"}));
    }
}

TEST_F(ChangeApplyTest, StatusChangesDateFromTheMemberRecordWithTheirMovement)
{
    // The two dates in each row lead to different answers, so using the wrong one shows. Code 13
    // taken from bettot would give 01/06/2026 instead of 01/05/2026, and code 15 taken from datadr
    // would land in 2015.
    const struct
    {
        int code;
        QDate bettot, datadr;
        const char* status;
        const char* date;
    } cases[] = {
        {15, QDate(2026, 5, 31), QDate(2015, 2, 1), "6", "01/06/2026"}, // the day after paid-until
        {13, QDate(2026, 5, 31), QDate(2026, 4, 20), "7", "01/05/2026"}, // the month after datadr
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString lidno = QStringLiteral("000030%1").arg(c.code);
        policy(lidno, Economy, Cash, c.bettot, {{"datadr", c.datadr}, {"initialpayment", "90"}});
        dependant(lidno, "Sipho");
        dependant(lidno, "Thandi", {{"status", "CANCELLED"}});
        accept(voted(lidno, c.code));
        EXPECT_EQ(memberField(lidno, "status"), c.status);
        EXPECT_EQ(memberField(lidno, "datadr"), c.date);
        // The final 1 counts Sipho alone, as Thandi is cancelled. The 3 before the date is the
        // status the policy had until now.
        EXPECT_EQ(movements(lidno), QStringList({QStringLiteral("3 %1 3 %2 ann 90 1").arg(c.status, c.date)}));
    }
    // Each was reloaded on the member screen.
    EXPECT_EQ(form.member.CurrentMem, "00003013");
}

TEST_F(ChangeApplyTest, DeductionChangesReachEveryAdditionalPolicy)
{
    const struct
    {
        const char* lidno;
        int code;
        int additional;
    } cases[] = {{"00004001", 7, 2}, {"00004002", 10, 7}, {"00004003", 26, 2}};
    // The middle case uses seven additional policies, up to secpol7, so a loop that stops short of
    // the last slot fails here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lidno);
        policy(c.lidno, Economy, Cash, QDate(2026, 6, 30));
        QStringList policies{c.lidno};
        std::vector<testsupport::Cell> extraSlots{{"mainpol", c.lidno}};
        for (int i = 1; i <= c.additional; ++i) {
            // The first five digits come from the main policy, followed by 9, the last digit of
            // the code and the running number. Code 7 gives 00004971 and 00004972 and code 10
            // gives 00004901 to 00004907, so the cases never share a policy.
            const QString extra = QString::fromLatin1(c.lidno).left(5) + QStringLiteral("9%1%2").arg(c.code % 10).arg(i);
            policy(extra, Economy, Cash, QDate(2026, 6, 30));
            extraSlots.push_back({QStringLiteral("secpol%1").arg(i), extra});
            policies << extra;
        }
        insertAll("extrapol", extraSlots);
        // One additional policy already has a debit order and the others have none. The later
        // count of exactly 1 per policy therefore covers both the row that is overwritten and the
        // rows that are created.
        insert("tbldebitorder", {{"lidno", policies[1]}, {"Rek_Naam", "Old holder"}, {"EmpName1", "Old employer"}});
        accept(voted(c.lidno, c.code,
                     {{"cv1", "T Mokoena"}, {"cv2", "Bank of Korvash"}, {"cv3", "Mokoena"}, {"cv4", "250655"},
                      {"cv5", "62001234567"}, {"cv6", "25"}, {"cv7", "Cheque"}}));
        for (const QString& p : policies) {
            SCOPED_TRACE(p.toStdString());
            const bool stop = c.code == 26;
            EXPECT_EQ(memberField(p, "betmet"), stop ? "6" : "3");
            EXPECT_EQ(firstRow("SELECT COUNT(*) FROM tbldebitorder WHERE lidno = :k", p).value(0), "1");
            const QStringList d = firstRow("SELECT Rek_Naam, Rek_No, Tipe_Rek, TakKode, Dat1, Kere, BankName, "
                                           "EmpName1, EmpName2, SalNr, PayerName, PayerID, StartStop "
                                           "FROM tbldebitorder WHERE lidno = :k",
                                           p);
            // A stop stores the same request values in other columns: the name and bank go to
            // EmpName1 and EmpName2, the account number to SalNr. The comparison picks column 4,
            // Dat1, and everything from column 7 on, skipping the bank columns it makes no claim
            // about.
            if (stop)
                EXPECT_EQ(d.mid(4, 1) + d.mid(7), QStringList({"01/07/2026", "T Mokoena", "Bank of Korvash",
                                                               "62001234567", "Mokoena", "250655", "01/07/2026"}));
            else
                EXPECT_EQ(d.mid(0, 7), QStringList({"T Mokoena", "62001234567", "Cheque", "250655", "01/07/2026",
                                                    "25", "Bank of Korvash"}));
        }
    }
}

TEST_F(ChangeApplyTest, CashAndPensionersSetTheMethodAndThePensionNoteOnce)
{
    policy("00005001", Economy, DebitOrder, QDate(2026, 6, 30));
    policy("00005002", Economy, DebitOrder, QDate(2026, 6, 30));
    policy("05000000", Economy, DebitOrder, QDate(2026, 6, 30));
    insert("extrapol", {{"mainpol", "00005001"}, {"secpol1", "00005002"}});
    accept(voted("00005001", 6));
    EXPECT_EQ(memberField("00005001", "betmet"), "1");
    EXPECT_EQ(memberField("00005002", "betmet"), "1");

    // Two separate requests of the same kind are accepted for one member, so the second finds the
    // pension note already present and must not add another.
    accept(voted("00005001", 9));
    accept(voted("00005001", 9));
    accept(voted("05000000", 9));
    EXPECT_EQ(memberField("00005001", "betmet"), "10");
    EXPECT_EQ(memberField("00005002", "betmet"), "1") << "the pension is the member's alone";
    const QStringList notes = memberNotes("00005001").filter(QStringLiteral("Pensioner"));
    EXPECT_EQ(notes, QStringList({"Pensioner Deduction | Pensioner deduction signed at branch"}));
    EXPECT_EQ(memberNotes("05000000").filter(QStringLiteral("Pensioner")), QStringList()) << "numbers from 5000000";
}

TEST_F(ChangeApplyTest, ADependantIsAddedAsTheReviewShowsIt)
{
    // Seven children are in place beforehand, which makes the next one an extra: the request says
    // CHILD, yet the relation stored is 7 instead of the ordinary 2.
    for (int i = 1; i <= 7; ++i)
        dependant("00001001", QStringLiteral("Child%1").arg(i));
    const qint64 id = voted("00001001", 2, {{"cv1", "Naledi"}, {"cv2", "Mokoena"}, {"cv3", "1503045009085"},
                                            {"cv4", "CHILD"}, {"cv5", "10"}, {"cv7", "Female"}});
    // The request is opened and voted on in separate steps here, so the caption can be read before
    // the vote. It shows that the reviewer sees the same classification that is then stored. The
    // birth date 04/03/2015 comes from the first six digits of the identity number, 150304.
    show(id);
    EXPECT_EQ(review().Label2529.caption(), "CHILD - EXTRA");
    cast(review().Button542, "Eighth child");
    EXPECT_EQ(firstRow("SELECT ini, sur, gebdat, verwskap, idno, premie, joindate, StatusDate, `status`, sex "
                       "FROM afhank WHERE ini = 'Naledi'"),
              QStringList({"Naledi", "Mokoena", "04/03/2015", "7", "1503045009085", "10", "01/07/2026", "01/07/2026",
                           "ACTIVE", "2"}));

    // A spouse by the no-waiting-period kind; an identity number without a date leaves the birth date empty.
    accept(voted("00001001", 3, {{"cv1", "Palesa"}, {"cv2", "Mokoena"}, {"cv3", ""}, {"cv4", "WIFE"}, {"cv5", "0"},
                                 {"cv6", "00002002"}, {"cv7", "Male"}}));
    // The sex stored follows cv7 and not the relation: WIFE with "Male" gives relation 3 and sex
    // 1.
    EXPECT_EQ(firstRow("SELECT gebdat, verwskap, sex FROM afhank WHERE ini = 'Palesa'"), QStringList({"", "3", "1"}));
}

TEST_F(ChangeApplyTest, DependantKindsChangeOnlyTheMembersOwnDependant)
{
    // For code 12, cv2 names the field to change; the new value is in cv3 for names and in cv4 for
    // relation and gender. The relation is matched whatever its case, as "spouse" gives 1, while
    // "STUDENT" is not recognised and leaves the old relation. Code 17 is accepted without
    // altering the dependant.
    const struct
    {
        int code;
        std::initializer_list<testsupport::Cell> values;
        QStringList expected; // ini, sur, status, StatusDate, verwskap, sex
    } cases[] = {
        {4, {}, {"Sipho", "Mokoena", "CANCELLED", "01/07/2026", "2", "1"}},
        {14, {}, {"Sipho", "Mokoena", "ACTIVE", "01/01/2020", "6", "1"}},
        {18, {}, {"Sipho", "Mokoena", "RE-JOINED", "01/07/2026", "2", "1"}},
        {17, {}, {"Sipho", "Mokoena", "ACTIVE", "01/01/2020", "2", "1"}},
        {12, {{"cv2", "Name"}, {"cv3", "Sifiso"}}, {"Sifiso", "Mokoena", "ACTIVE", "01/01/2020", "2", "1"}},
        {12, {{"cv2", "Surname"}, {"cv3", "Dlamini"}}, {"Sipho", "Dlamini", "ACTIVE", "01/01/2020", "2", "1"}},
        {12, {{"cv2", "Relation"}, {"cv4", "spouse"}}, {"Sipho", "Mokoena", "ACTIVE", "01/01/2020", "1", "1"}},
        {12, {{"cv2", "Relation"}, {"cv4", "STUDENT"}}, {"Sipho", "Mokoena", "ACTIVE", "01/01/2020", "2", "1"}},
        {12, {{"cv2", "Gender"}, {"cv4", "Female"}}, {"Sipho", "Mokoena", "ACTIVE", "01/01/2020", "2", "2"}},
    };
    const QStringList untouched{"Sipho", "Mokoena", "ACTIVE", "01/01/2020", "2", "1"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const qint64 own = dependant("00001001", "Sipho", {{"StatusDate", QDate(2020, 1, 1)}});
        const qint64 other = dependant("00001002", "Sipho", {{"StatusDate", QDate(2020, 1, 1)}});
        // The other member's dependant is tried first, with the same name but its own number at
        // the end. That request still ends as Accepted; it simply finds nothing to change under
        // 00001001.
        for (qint64 target : {other, own}) {
            const qint64 id = voted("00001001", c.code, {{"cv1", entryOf("Sipho", target)}});
            update("branchchanges", id, c.values);
            accept(id);
            EXPECT_EQ(column(id, "status"), "Accepted");
        }
        EXPECT_EQ(dependantRow(other), untouched) << "another member's dependant";
        EXPECT_EQ(dependantRow(own), c.expected);
    }
    // The express plan for another member's child makes no policy.
    const qint64 other = dependant("00001002", "Lerato", {{"idno", "0503045009081"}});
    // The counter is compared as well as the receipts, because a number taken for a policy that is
    // never made would leave a gap.
    accept(voted("00001001", 23, {{"cv1", entryOf("Lerato", other)}}));
    EXPECT_EQ(counter("nextmember"), "1000");
    EXPECT_EQ(rowCount("lidkwit"), 0);
}

TEST_F(ChangeApplyTest, MainMemberChangesKeepThePreviousValues)
{
    // cv1 selects what changes and the remaining values are read according to it. A title equal to
    // the control name ComboBox244 is stored as empty. The flags in newprelidno start as "YY" and
    // come back five long, filled up with N, and the contact change also turns the first one to N.
    const struct
    {
        const char* subKind;
        std::initializer_list<testsupport::Cell> values;
        const char* columns; // read back from the member
        QStringList expected;
        QStringList previous; // prev1 to prev4
    } cases[] = {
        {"Change main member name", {{"cv3", "Sipho"}}, "ini", {"Sipho"}, {"Thabo", "", "", ""}},
        {"Change main member surname", {{"cv4", "Dlamini"}}, "sur", {"Dlamini"}, {"Mokoena", "", "", ""}},
        {"Change main member id nr", {{"cv3", "8001015009087"}}, "idno", {"8001015009087"}, {"7804125009087", "", "", ""}},
        {"Change main member gender", {{"cv2", "Male"}}, "sex", {"1"}, {"2", "", "", ""}},
        {"Change main member title", {{"cv2", "Dr"}}, "shortname", {"Dr"}, {"Mr", "", "", ""}},
        {"Change main member title", {{"cv2", "ComboBox244"}}, "shortname", {""}, {"Mr", "", "", ""}},
        {"Change main member marital status", {{"cv2", "WIDOWED"}}, "troustat", {"3"}, {"1", "", "", ""}},
        {"Change main member cell nr",
         {{"cv3", "0831112222"}, {"cv4", "0113334444"}, {"cv5", "0115556666"}},
         "opmaak, telh, telw, newprelidno",
         {"0831112222", "0113334444", "0115556666", "NYNNN"},
         {"0825550303", "0115550101", "0115550202", ""}},
        {"Change main member postal address",
         {{"cv3", "PO Box 1"}, {"cv4", "1 Long Street"}, {"cv5", "Korvash"}, {"cv6", "0001"}},
         "pobox, street, city, zip, postdate, newprelidno",
         {"PO Box 1", "1 Long Street", "Korvash", "0001", "01/07/2026", "YYNNN"},
         {"PO Box 12", "4 Main Road", "Korvash", "0042"}},
        {"Change main member beneficiary",
         {{"cv3", "Lindiwe Mokoena"}, {"cv4", "8203035009088"}, {"cv5", "Wife"}},
         "benefname, benefid, benefrelation, benefdate",
         {"Lindiwe Mokoena", "8203035009088", "Wife", "01/07/2026"},
         {"", "", "", ""}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subKind);
        // A fresh policy is made for each case, 00006001 to 00006010, so the previous values
        // expected are those of the fixture and not the result of the case before.
        const QString lidno = QStringLiteral("000060%1").arg(++n, 2, 10, QLatin1Char('0'));
        policy(lidno, Economy, Cash, QDate(2026, 6, 30), {{"sex", "2"}, {"troustat", "1"}, {"newprelidno", "YY"}});
        const qint64 id = voted(lidno, 11, {{"cv1", c.subKind}});
        update("branchchanges", id, c.values);
        accept(id);
        EXPECT_EQ(firstRow(QStringLiteral("SELECT %1 FROM lededata WHERE lidno = :k").arg(QLatin1String(c.columns)),
                           lidno),
                  c.expected);
        // COALESCE makes a column that was never written compare equal to an empty one, as the
        // test does not distinguish between them.
        EXPECT_EQ(firstRow("SELECT COALESCE(prev1, ''), COALESCE(prev2, ''), COALESCE(prev3, ''), "
                           "COALESCE(prev4, '') FROM branchchanges WHERE tranid = :k",
                           QString::number(id)),
                  c.previous);
    }
}

TEST_F(ChangeApplyTest, TheReloadPreparesTheLetterOfTheMembersCompany)
{
    policy("00007001", Economy, DebitOrder, QDate(2026, 6, 30), {{"orgid", "1"}});
    policy("00007002", Economy, DebitOrder, QDate(2026, 6, 30), {{"orgid", "2"}});
    const qint64 first = voted("00007001", 6);
    // The pause runs on the fake clock, so the test sees it as two seconds passed without waiting
    // for them.
    const QDateTime before = desktop.fakeClock().now();
    accept(first);
    EXPECT_EQ(form.member.CurrentMem, "00007001");
    EXPECT_EQ(desktop.fakeClock().now(), before.addSecs(2)) << "the reload pauses two seconds";
    EXPECT_TRUE(members().Members.visible());
    EXPECT_TRUE(review().DepenChange.visible());
    EXPECT_TRUE(members().CheckBox59.checked());
    EXPECT_FALSE(members().CheckBox212.checked());
    EXPECT_EQ(members().Edit237.text(), QString::number(first));

    // Two more letter boxes are ticked by hand, and CheckBox59 is still ticked from the first
    // reload. The second reload has to clear these before ticking its own, or letters of two
    // companies would be chosen together.
    members().CheckBox296.setChecked(true);
    members().CheckBox445.setChecked(true);
    const qint64 second = voted("00007002", 6);
    accept(second);
    EXPECT_EQ(form.member.CurrentMem, "00007002");
    EXPECT_TRUE(members().CheckBox212.checked());
    EXPECT_FALSE(members().CheckBox59.checked());
    EXPECT_FALSE(members().CheckBox296.checked());
    EXPECT_FALSE(members().CheckBox445.checked());
    EXPECT_EQ(members().Edit327.text(), QString::number(second));
}

TEST_F(ChangeApplyTest, AcceptedWithoutChangeDisabilityProofAndLegacyRequests)
{
    const qint64 child = dependant("00001001", "Sipho");
    const qint64 disability = voted("00001001", 17, {{"cv1", entryOf("Sipho", child)}});
    // The older screen's policy-type request, code 2, which names "Add dependent" today.
    const qint64 legacy = voted("00001001", 2, {{"cv1", "BB Plan B Luxury"}, {"cv2", "4711"}, {"branch", ""},
                                                {"MemberTranId", 1}});
    for (const qint64 id : {disability, legacy}) {
        SCOPED_TRACE(id);
        accept(id);
        EXPECT_EQ(column(id, "status"), "Accepted");
        // The blank after the number belongs to the filter: without it, request 1 would also match
        // the note of request 12.
        EXPECT_TRUE(memberNotes("00001001").filter(QStringLiteral("Amend accepted %1 ").arg(id)).size() == 1);
    }
    EXPECT_EQ(rowCount("afhank"), 1) << "no dependant named after a plan";
    EXPECT_EQ(dependantRow(child).value(4), "2");
}

TEST_F(ChangeApplyTest, AFailingStatementTakesBackTheVoteWithTheChange)
{
    const qint64 child = dependant("00001001", "Lerato", {{"idno", "0503045009081"}});
    const qint64 id = voted("00001001", 23, {{"cv1", entryOf("Lerato", child)}});
    // The trigger makes the receipt insert fail, a statement in the middle of the express plan, so
    // there is earlier work to take back.
    exec("CREATE TRIGGER refuse_receipts BEFORE INSERT ON lidkwit FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'receipts refused'");
    // The destructor drops the trigger even when an assertion leaves the test early; otherwise
    // later receipts in this database would be refused too. IF EXISTS is needed because the test
    // normally drops it itself before the retry.
    struct DropTrigger
    {
        data::Connection& c;
        ~DropTrigger() { c.exec("DROP TRIGGER IF EXISTS refuse_receipts"); }
    } dropTrigger{db()};
    const qint64 members0 = rowCount("lededata");

    accept(id);
    ASSERT_FALSE(desktop.messages().empty());
    EXPECT_TRUE(desktop.messages().back().text.contains(QStringLiteral("receipts refused")));
    EXPECT_EQ(column(id, "status"), "Waiting");
    EXPECT_EQ(column(id, "vote3"), "");
    // The vote's reference number is taken back too. The retry below receives the same 500, so the
    // failed attempt leaves no gap.
    EXPECT_EQ(counter("namend"), "500");
    EXPECT_EQ(counter("nextmember"), "1000");
    EXPECT_EQ(rowCount("lededata"), members0) << "the new policy's row is taken back";
    EXPECT_EQ(dependantRow(child).value(2), "ACTIVE");
    EXPECT_EQ(memberNotes("00001001"), QStringList());
    EXPECT_TRUE(review().Button542.enabled()) << "the vote can be cast again";

    exec("DROP TRIGGER refuse_receipts");
    // The vote is cast again without reopening the request, which shows that the panel still holds
    // it after the failure. Number 993 is used this time since no policy occupies it.
    cast(review().Button542, "All in order");
    EXPECT_EQ(column(id, "status"), "Accepted");
    EXPECT_EQ(column(id, "vote3ref"), "500");
    EXPECT_EQ(memberField("00000993", "idno"), "0503045009081");
    EXPECT_EQ(dependantRow(child).value(2), "CANCELLED");
}

TEST_F(ChangeApplyTest, TwoConnectionsAcceptingOneExpressPlanMakeOnePolicy)
{
    const qint64 child = dependant("00001001", "Lerato", {{"idno", "0503045009081"}});
    const qint64 id = voted("00001001", 23, {{"cv1", entryOf("Lerato", child)}});
    std::vector<std::thread> threads;
    // Each thread writes to its own element, so no lock is needed. The elements are int because a
    // vector of bool packs its values into shared words, where writes from two threads would
    // collide. A value left at -1 means the thread never got its answer.
    std::vector<int> accepted(2, -1);
    std::vector<std::string> failures(2);
    for (int w = 0; w < 2; ++w)
        threads.emplace_back([&, w] {
            // An exception that escapes a thread function ends the whole program, so it is kept as
            // text and compared after the join.
            try {
                data::Connection c(params());
                const amendments::ApplyContext who{QStringLiteral("voter%1").arg(w), "Head Office", "00-00-00-00-00-0" +
                                                   QString::number(w), QDate(2026, 6, 15)};
                // The change runs inside the vote's callback and on the same connection, which
                // ties the two together. The desk whose vote is no longer wanted gets an empty
                // result and not an exception.
                accepted[w] = amendments::RecordVote(c, id, {3, true, who.user, "Both at once"}, [&](qint64) {
                                  amendments::ApplyAcceptedChange(c, id, who);
                              }).has_value();
            } catch (const std::exception& e) {
                failures[w] = e.what();
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures, std::vector<std::string>(2));
    EXPECT_EQ(std::count(accepted.begin(), accepted.end(), 1), 1);
    EXPECT_EQ(firstRow("SELECT COUNT(*) FROM lededata WHERE lidtipe = '68'").value(0), "1");
    EXPECT_EQ(rowCount("lidkwit"), 1);
    // One application writes two such notes, one on the old policy and one on the new, so a second
    // application would raise this to 4.
    EXPECT_EQ(firstRow("SELECT COUNT(*) FROM tblcomments WHERE TranUserID = 'System Comment'").value(0), "2");
    // One policy takes 993 and leaves 994.
    EXPECT_EQ(counter("nextmember"), "994") << "one number taken";
}

} // namespace
