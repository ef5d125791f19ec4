// The staff deduction file and the bank's rejection file, imported on the
// real main window against the real database.
#include "importfixture.h"

namespace {

class StaffRejectionTest : public testsupport::PaymentImportTest
{
protected:
    QStringList receipts()
    {
        // CONCAT_WS leaves out NULL columns, which would shift the later fields. The empty field
        // between two bars in the expected rows therefore means an empty DESCR, not a NULL one.
        return column("SELECT CONCAT_WS('|', LIDNO, KWITNO, BEDRAG, DESCR, BETMET, Bettot) AS v FROM lidkwit "
                      "ORDER BY tranid");
    }
    QStringList staffLines() { return resultLines("staff_res_10_0_0.csv"); }
    /** A rejection line: the reference from position 2, the reason from position 105. */
    static QString rejection(const QString& reference, const QString& reason)
    {
        // The dots make the line longer than 104 characters whatever the reference's length, and
        // the cut then puts the reason exactly at position 105.
        return (" " + reference + " DEBIT REJECTED BY THE BANK" + QString(120, QLatin1Char('.'))).left(104) + reason;
    }
};

// A line posts only when its total equals the premiums of all the policies it lists.
TEST_F(StaffRejectionTest, a_staff_total_of_the_premiums_posts_one_receipt_a_policy_into_the_staff_file)
{
    policy("00000001", QDate(2024, 3, 1), "60");
    policy("00000002", QDate(2024, 3, 31), "45");
    policy("00000003", QDate(2023, 12, 31), "45");
    // 105 is 60 + 45, so the first line posts receipts 500 and 501. 100 does not match and posts
    // nothing. 60 would cover policy 1 alone, but that line also lists 99, which has no policy
    // row, so it is refused whole. A refused line is reported under its first policy, and "short"
    // leaves no line in the result.
    run("Staff Policies", {"STAFF,x,y,105,1,2,", "STAFF,x,y,100,1,2,", "STAFF,x,y,60,1,99", "STAFF,x,y,45,3",
                           "short"});
    EXPECT_EQ(staffLines(), (QStringList{"Receipt Issued : 500 , Member : 00000001",
                                         "Receipt Issued : 501 , Member : 00000002",
                                         "Payment wrong, Member : 00000001", "Payment wrong, Member : 00000001",
                                         "Receipt Issued : 502 , Member : 00000003", "Success : 0",
                                         "Failed, Member number not found : 0",
                                         "Failed, Member details not correct : 0", "Total Entries : 0",
                                         "0% Imported Correctly"}));
    // One premium from 1 March only completes March, while one from 31 March reaches 30 April.
    EXPECT_EQ(receipts(), (QStringList{"00000001|500|60||9|2024-03-31", "00000002|501|45||9|2024-04-30",
                                       "00000003|502|45||9|2024-01-31"}));
    const QStringList imports = resultFiles();
    // This must stop the test when the list is empty, since first() below needs an element.
    ASSERT_EQ(imports.size(), 1);
    EXPECT_EQ(resultLines(imports.first()), QStringList()); // the run's import result file stays empty
}

TEST_F(StaffRejectionTest, a_staff_policy_twice_in_one_batch_moves_on_from_its_first_receipt_on_its_first_row_only)
{
    policy("00000041", QDate(2024, 3, 1), "60");
    policy("00000041", QDate(2024, 3, 1), "60", "6"); // a later row of the number keeps its date
    policy("00000042", QDate(2024, 3, 31), "45");
    // The second line has to see the date stored by the first: receipt 500 takes policy 41 from 1
    // March to 31 March, and 502 goes on from there to 30 April. Starting again from 1 March would
    // give 31 March twice.
    run("Staff Policies", {"STAFF,x,y,105,41,42,", "STAFF,x,y,60,41"});
    EXPECT_EQ(staffLines().mid(0, 3), (QStringList{"Receipt Issued : 500 , Member : 00000041",
                                                   "Receipt Issued : 501 , Member : 00000042",
                                                   "Receipt Issued : 502 , Member : 00000041"}));
    EXPECT_EQ(receipts(), (QStringList{"00000041|500|60||9|2024-03-31", "00000042|501|45||9|2024-04-30",
                                       "00000041|502|60||9|2024-04-30"}));
    // Ordering by tranid puts the first inserted row first, which shows that it alone moved.
    EXPECT_EQ(column("SELECT DATE_FORMAT(bettot, '%Y-%m-%d') AS v FROM lededata WHERE lidno = '00000041' "
                     "ORDER BY tranid"),
              (QStringList{"2024-04-30", "2024-03-01"}));
}

TEST_F(StaffRejectionTest, rejections_write_markers_for_the_policy_and_its_additional_policies)
{
    policy("00000001", QDate(2024, 2, 29), "100");
    policy("00000002", QDate(2024, 1, 31), "100");
    policy("0000003S", QDate(2024, 1, 31), "100");
    policy("00000009", QDate(2023, 5, 31), "40");
    // secpol1 and secpol3 get markers, the latter without a policy row of its own, while "123"
    // gets none.
    const qint64 extraRow = insert("extrapol", {{"mainpol", "00000001"}, {"secpol1", "00000009"},
                                             {"secpol3", "F12345678901"}, {"secpol4", "123"}});
    ASSERT_GT(extraRow, 0);
    // The letters before the eight-character number are dropped, so SN00000001 finds 00000001 and
    // A0000003S finds 0000003S.
    run("Debit Order Rejections",
        {"BANK REJECTIONS", "heading two", "heading three", "heading four", rejection("SN00000001", "NO FUNDS   "),
         rejection("00000002", "ACCOUNT CLOSED"), rejection("A0000003S", "DISPUTED"), "  a line with a blank second",
         rejection("00000077", "NO FUNDS")});
    // Policy 9's marker carries the main policy's date, 29 February 2024, not its own of 31 May
    // 2023. The reason keeps its trailing spaces.
    EXPECT_EQ(receipts(), (QStringList{"00000001|00000|0|NO FUNDS   |3|2024-02-29", "00000009|00000|0|NO FUNDS   |3|2024-02-29",
                                       "F12345678901|00000|0|NO FUNDS   |3|2024-02-29",
                                       "00000002|00000|0|ACCOUNT CLOSED|3|2024-01-31",
                                       "0000003S|00000|0|DISPUTED|3|2024-01-31"}));
    // Rejection lines are counted, not markers: three found and one unknown make 4 entries and
    // 75%, though five markers were written. The headings and the line with a blank second
    // position count nowhere.
    EXPECT_EQ(onlyResult(), (QStringList{"Success : 3", "Failed, Member number not found : 1",
                                         "Failed, Member details not correct : 0", "Total Entries : 4",
                                         "75% Imported Correctly"}));
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata WHERE lidno = '00000009'"), "31/05/2023");
    // Markers carry the number 00000, so the branch's next receipt number must not move.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), "500");
}

} // namespace
