// The payment files' line readers, the paid-until rules of the imports and
// the result file's summary: tables of cases, no database.
#include "receipts/importpaiduntil.h"
#include "receipts/paymentimport.h"
#include "receipts/paymentlines.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using receipts::LineUse;
using receipts::MonthEnd;

// Stands for the import rules in the table below. The half-month rule appears twice, once for each
// way of ending a month.
enum class Rule { TenthDay, HalfMonthFixed, HalfMonthCalendar, FirstDay };

struct PaidUntilCase
{
    Rule rule;
    QDate from;
    QDate to;
};

// Brings the rules under one signature, as the half-month function takes a MonthEnd besides the
// date and the others take the date alone.
QDate apply(Rule rule, const QDate& d)
{
    switch (rule) {
    case Rule::TenthDay:
        return receipts::TenthDayPaidUntil(d);
    case Rule::HalfMonthFixed:
        return receipts::HalfMonthPaidUntil(d, MonthEnd::Fixed);
    case Rule::HalfMonthCalendar:
        return receipts::HalfMonthPaidUntil(d, MonthEnd::Calendar);
    case Rule::FirstDay:
        return receipts::FirstDayPaidUntil(d);
    }
    // Reached only by a value outside the enum. An invalid QDate equals none of the expected
    // dates, so such a case fails instead of passing unseen.
    return {};
}

TEST(ImportPaidUntil, each_rule_moves_to_the_month_end_it_names)
{
    // The cases sit on both sides of each limit. TenthDay keeps days 1 to 10 in their own month,
    // the half-month rules days 1 to 14, FirstDay the 1st alone; later days go to the end of the
    // next month. 31 January still lands in February, so the step is by month and not by a number
    // of days, and December runs into the next year. A fixed February ends on the 28th, a calendar
    // one on the 29th in 2024.
    const PaidUntilCase cases[] = {
        {Rule::TenthDay, {2017, 5, 10}, {2017, 5, 31}},
        {Rule::TenthDay, {2017, 5, 11}, {2017, 6, 30}},
        {Rule::TenthDay, {2017, 12, 20}, {2018, 1, 31}},
        {Rule::TenthDay, {2017, 2, 5}, {2017, 2, 28}},
        {Rule::TenthDay, {2024, 2, 5}, {2024, 2, 28}}, // the fixed end in a leap year too
        {Rule::TenthDay, {2024, 1, 31}, {2024, 2, 28}},
        {Rule::HalfMonthFixed, {2024, 2, 14}, {2024, 2, 28}},
        {Rule::HalfMonthFixed, {2017, 12, 15}, {2018, 1, 31}},
        {Rule::HalfMonthFixed, {2017, 3, 15}, {2017, 4, 30}},
        {Rule::HalfMonthCalendar, {2024, 1, 31}, {2024, 2, 29}},
        {Rule::HalfMonthCalendar, {2024, 2, 14}, {2024, 2, 29}},
        {Rule::HalfMonthCalendar, {2023, 3, 14}, {2023, 3, 31}},
        {Rule::FirstDay, {2017, 3, 1}, {2017, 3, 31}},
        {Rule::FirstDay, {2017, 3, 31}, {2017, 4, 30}},
        {Rule::FirstDay, {2017, 12, 31}, {2018, 1, 31}},
        {Rule::FirstDay, {2024, 1, 2}, {2024, 2, 28}},
    };
    for (const PaidUntilCase& c : cases) {
        // The rule is printed as its place in the enum: 0 is TenthDay and 3 is FirstDay.
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " rule " + std::to_string(int(c.rule)));
        EXPECT_EQ(apply(c.rule, c.from), c.to);
    }
}

// One row of a reader's table. Member and amount have defaults because they are compared for lines
// that are read and can be left out for the others.
struct LineCase
{
    const char* line;
    LineUse use;
    const char* member = "";
    qint64 amount = 0;
};

using Reader = receipts::LineReading<receipts::DeductionFields> (*)(QStringView);

// Runs one reader over its table. The readers share a signature, so pensioner, grant and
// conservation lines can all be checked here.
void expectReadings(Reader read, std::initializer_list<LineCase> cases)
{
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        // Held in a variable because the reader takes a QStringView, which borrows the characters
        // and does not keep them alive.
        const QString line = QString::fromLatin1(c.line);
        const auto r = read(line);
        // An ASSERT leaves this function, so a wrong use ends the table at that case. The fields
        // mean something only for a line that was read.
        ASSERT_EQ(r.use, c.use) << r.reason.toStdString();
        if (c.use == LineUse::Read) {
            EXPECT_EQ(r.fields.member, QString::fromLatin1(c.member));
            EXPECT_EQ(r.fields.amount, c.amount);
        }
        // A reason goes with an unreadable line and with no other. The import prints it in the
        // result file, so it must not be empty there.
        EXPECT_EQ(r.reason.isEmpty(), c.use != LineUse::Unreadable);
    }
}

// Does for stop-order lines what expectReadings does for the others, but calls its reader
// directly. It compares the use, the member and the amount; the reason serves only as the failure
// message.
void expectStopReadings(std::initializer_list<LineCase> cases)
{
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        const auto r = receipts::ReadStopOrderLine(QString::fromLatin1(c.line));
        ASSERT_EQ(r.use, c.use) << r.reason.toStdString();
        if (c.use == LineUse::Read) {
            EXPECT_EQ(r.fields.member, QString::fromLatin1(c.member));
            EXPECT_EQ(r.fields.amount, c.amount);
        }
    }
}

TEST(PaymentLines, pensioner_lines_by_position)
{
    // Counted from 0, the member number fills positions 1 to 8 and the amount starts at 24,
    // whatever characters lie between. A blank after a single digit is dropped, so "5 " is 5. Five
    // characters are too few to be a payment, while seven are taken for one that was cut off and
    // must be reported.
    expectReadings(&receipts::ReadPensionerLine, {
        {"X12345678...............80", LineUse::Read, "12345678", 80},
        {"X00001234xxxxxxxxxxxxxxx85 trailing", LineUse::Read, "00001234", 85},
        {"X12345678               5 ", LineUse::Read, "12345678", 5},
        {"short", LineUse::NotUsed},
        {"", LineUse::NotUsed},
        {"X123456", LineUse::Unreadable},                    // cut short before the amount
        {"X12345678...............8O", LineUse::Unreadable}, // a letter O for a nought
        {"X12345678...............  ", LineUse::Unreadable},
    });
}

TEST(PaymentLines, sassa_lines_by_walking_the_words)
{
    // Three words, then up to the first digit, 12 characters and one more, the
    // member number, blanks, 2 characters and the 6-character amount.
    const char* thirtyOne = "QR A B C 123456789012 77 xx0085";
    // Guards the sample itself. At 31 characters it is the shortest line still read, and the same
    // text without its last digit is passed over below.
    ASSERT_EQ(strlen(thirtyOne), 31u);
    // In the first case "QR01", "PAY" and "GRANT" are the three words, the walk stops at the 8
    // after "ID:", and 12 digits and the "X" lead to 12345678. After the blanks "RA" is skipped
    // and "000100" gives 100. A line that starts with "QR" and is long enough must be read or
    // reported, so one without any digit is unreadable and not passed over.
    expectReadings(&receipts::ReadSassaLine, {
        {"QR01 PAY GRANT ID:800101500908X12345678   RA000100 rest", LineUse::Read, "12345678", 100},
        {"QR01 PAY GRANT ID:800101500908X1234   RA000085", LineUse::Read, "00001234", 85},
        {thirtyOne, LineUse::Read, "00000077", 85},
        {"QR A B C 123456789012 77 xx008", LineUse::NotUsed}, // 30 characters
        {"XR01 PAY GRANT ID:800101500908X12345678   RA000100", LineUse::NotUsed},
        {"QR01 PAY GRANT ID:800101500908X12345678   RA00A100", LineUse::Unreadable},
        {"QR01 PAY GRANT ID:800101500908X12345678     ", LineUse::Unreadable},
        {"QR one two three no digit anywhere in this line", LineUse::Unreadable},
    });
}

TEST(PaymentLines, nature_conservation_lines_by_comma_fields)
{
    // The fourth field is the member number, cut at a slash of either kind and filled to eight
    // digits; a longer one stays whole. The sixth is the amount: digits before the point are
    // joined, so "R1 20.50" gives 120, and ".85" has none. Lines without a capital "NY" in front
    // are passed over, but one that has it and lacks a field is reported.
    expectReadings(&receipts::ReadNatureConservationLine, {
        {"NY,a,b,12345/678,e,85.00", LineUse::Read, "00012345", 85},
        {"NY,a,b,12345\\678,e,85.00,more", LineUse::Read, "00012345", 85},
        {"NY,a,b,00001234,e,R1 20.50", LineUse::Read, "00001234", 120},
        {"NY,a,b,1234567890,e,70", LineUse::Read, "1234567890", 70},
        {"XY,a,b,12345,e,85", LineUse::NotUsed},
        {"ny,a,b,12345,e,85", LineUse::NotUsed},
        {"NY,a,b,12345,e,abc", LineUse::Unreadable},
        {"NY,a,b,12345,e,.85", LineUse::Unreadable},
        {"NY,a,b,12345", LineUse::Unreadable},
        {"NY,a", LineUse::Unreadable},
        {"NY,a,b,12345,e,1234567890", LineUse::Unreadable}, // more than nine digits
    });
}

TEST(PaymentLines, debit_references_lose_the_bank_marks_and_give_the_member_number)
{
    // Two steps are checked in a row. Cleaning takes off leading marks, even repeated ones, but a
    // single one at the end: "SN12345678EG" loses its G and keeps the E. The member number then
    // sheds the letters that are left and is filled to eight, so an empty reference becomes eight
    // noughts and not an empty text.
    const struct
    {
        const char* field;
        const char* cleaned;
        const char* member;
    } cases[] = {
        {"SN12345678EG", "12345678E", "12345678"},
        {"SNSN1234567E", "1234567", "01234567"},
        {"NS1234", "1234", "00001234"},
        {"AB12345678", "AB12345678", "12345678"},
        {"X1234567s", "X1234567s", "01234567"}, // a final "s" is neither a digit nor "S"
        {"1234567s.", "1234567s.", "1234567S"},
        {" 1234 5678 ", "12345678", "12345678"},
        {"GS100", "GS100", "GS100"},
        {"SGS100G", "GS100", "GS100"},
        {"", "", "00000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const QString cleaned = receipts::CleanDebitReference(QString::fromLatin1(c.field));
        EXPECT_EQ(cleaned, QString::fromLatin1(c.cleaned));
        // A reference that starts with "GS" stands for a group and is not turned into a member
        // number, so its third column is not compared.
        if (!cleaned.startsWith("GS")) {
            EXPECT_EQ(receipts::DebitMemberNumber(cleaned), QString::fromLatin1(c.member));
        }
    }
}

TEST(PaymentLines, debit_lines_by_comma_fields_with_the_unpaid_reason_read_as_the_bank_writes_it)
{
    // Debit lines below a certain length are passed over, so the short samples need filling up.
    // The leading comma makes the filling a field of its own and keeps the last field of each
    // sample as written.
    const QString pad = QStringLiteral(",padding of the bank's own line to sixty-six characters");
    const auto read = [&](const QString& line) { return receipts::ReadDebitOrderLine(line + pad); };
    // The digits of "R 1 00" are joined across the blanks into 100. The twelfth field is filled
    // here, yet the reason stays empty because the status is not unpaid.
    auto r = read("SN00001234EG,T MOKOENA,acc,br,R 1 00,d,x,x,x,Successful,x,reason");
    ASSERT_EQ(r.use, LineUse::Read);
    EXPECT_EQ(r.fields.member, "00001234");
    EXPECT_EQ(r.fields.amount, 100);
    EXPECT_EQ(r.fields.amountDigits, "100");
    EXPECT_EQ(r.fields.name, "T MOKOENA");
    EXPECT_EQ(r.fields.status, "Successful");
    EXPECT_EQ(r.fields.reason, "");
    EXPECT_FALSE(r.fields.group);
    // Field 11 filled: the reason is field 12; field 11 empty: the field after 12.
    EXPECT_EQ(read("1,N,a,b,100,d,x,x,x,UNPAID,x,NO FUNDS,later").fields.reason, "NO FUNDS");
    EXPECT_EQ(read("1,N,a,b,100,d,x,x,x,unpaid,,NO FUNDS,later").fields.reason, "later");
    // The filling is added without a comma, so the line is long enough but ends inside field 10,
    // and in the next case inside field 11. With no field left to hold a reason the result is an
    // empty text, and the reader must not look past the end.
    EXPECT_EQ(receipts::ReadDebitOrderLine(QString("1,N,a,b,100,d,x,x,x,UNPAID") + QString(60, 'x')).fields.reason,
              "");
    EXPECT_EQ(receipts::ReadDebitOrderLine(QString("1,N,a,b,100,d,x,x,x,UNPAID,x") + QString(60, 'y')).fields.reason,
              "");
    EXPECT_TRUE(read("GS100,GROUP,a,b,180,d").fields.group);
    EXPECT_EQ(read("1,N,a,b,no amount,d").use, LineUse::Unreadable);
    EXPECT_EQ(receipts::ReadDebitOrderLine(QString("1,N,a,b") + QString(70, 'x')).use, LineUse::Unreadable);
    // These first fields rule a line out before its amount is looked at, so it is passed over
    // although field 5 holds a readable 100.
    for (const char* skipped : {"T,", "C,", "xO,", "xo,"})
        EXPECT_EQ(read(QString::fromLatin1(skipped) + "N,a,b,100").use, LineUse::NotUsed) << skipped;
    EXPECT_EQ(receipts::ReadDebitOrderLine(QStringLiteral("1,N,a,b,100,short")).use, LineUse::NotUsed);
}

TEST(PaymentLines, stop_lines_read_the_number_from_the_fourth_character_and_the_leading_amount_digits)
{
    // The number runs from the fourth character to the first comma, with hyphens left out. Six
    // digits are filled to eight, while "12" and the nine-digit number stay as they are. The
    // amount must begin with a digit: "100abc" gives 100, but "R85" is unreadable, stricter than
    // the conservation lines, which skip the R.
    expectStopReadings({
        {"60X1234567S,a,b,c,d,85.00", LineUse::Read, "1234567S", 85},
        {"60X123456,a,b,c,d,85", LineUse::Read, "00123456", 85},
        {"60X12,a,b,c,d,85", LineUse::Read, "12", 85},
        {"60X123456789,a,b,c,d,85", LineUse::Read, "123456789", 85},
        {"60X12-34-56,a,b,c,d,100abc", LineUse::Read, "00123456", 100},
        {"60X123456,a,b,c,d,R85", LineUse::Unreadable},
        {"60X123456,a,b,c", LineUse::Unreadable},
        {"61X123456,a,b,c,d,85", LineUse::NotUsed},
    });
}

TEST(PaymentLines, staff_lines_read_six_numbers_and_pass_over_a_field_that_starts_at_the_last_character)
{
    auto r = receipts::ReadStaffLine(QStringLiteral("STAFF,x,y,105,1234,5678"));
    ASSERT_EQ(r.use, LineUse::Read);
    EXPECT_EQ(r.fields.total, 105);
    // The list always holds six numbers. Places the line does not fill are eight noughts, so a
    // caller can go through all six without checking the length.
    EXPECT_EQ(r.fields.members, (QStringList{"00001234", "00005678", "00000000", "00000000", "00000000", "00000000"}));
    // The "5" is the last character of the line, so its field is passed over and the place keeps
    // its noughts.
    r = receipts::ReadStaffLine(QStringLiteral("STAFF,x,y,60,1234,5"));
    EXPECT_EQ(r.fields.members.at(1), "00000000");
    // Seven numbers are given and the seventh is ignored. The sixth is read because more text
    // follows it.
    r = receipts::ReadStaffLine(QStringLiteral("S,x,y,60,1,2,3,4,5,6,7"));
    EXPECT_EQ(r.fields.members, (QStringList{"00000001", "00000002", "00000003", "00000004", "00000005", "00000006"}));
    EXPECT_EQ(receipts::ReadStaffLine(QStringLiteral("S,x,y,60,1")).use, LineUse::NotUsed); // 10 characters
    EXPECT_EQ(receipts::ReadStaffLine(QStringLiteral("STAFF,x,y,six,1234")).use, LineUse::Unreadable);
}

TEST(PaymentLines, rejection_lines_take_the_reference_and_the_reason_from_position_105)
{
    const QString filler(120, QLatin1Char('.'));
    // Builds a line of known length: the start is filled with dots to 104 characters, so the
    // reason begins at the 105th, counted from 1.
    const auto line = [&](const QString& start, const QString& reason = {}) {
        return (start + filler).left(104) + reason;
    };
    // The reference follows a single blank. A second blank, or a letter with nothing after it,
    // leaves no number and the line is passed over. Letters behind the digits go, except a final
    // S. In " ABCD1234 " the D is the fourth letter, so it stays and is filled up to "000D1234".
    // The reason keeps its trailing blanks, and a line that ends before position 105 is still
    // read, with an empty reason.
    const struct
    {
        QString line;
        LineUse use;
        const char* member;
        QString reason;
    } cases[] = {
        {line(" A12345678S DEBIT"), LineUse::Read, "12345678S", ""},
        {line(" 1234 DEBIT", "NO FUNDS   "), LineUse::Read, "00001234", "NO FUNDS   "},
        {line(" ABC1234XY "), LineUse::Read, "00001234", ""},
        {line(" ABCD1234 "), LineUse::Read, "000D1234", ""}, // three letters at most are dropped
        {" 00001234 short line", LineUse::Read, "00001234", ""},
        {line("  1234"), LineUse::NotUsed, "", ""},
        {line(" A 1234"), LineUse::NotUsed, "", ""},
        {"", LineUse::NotUsed, "", ""},
        {"X", LineUse::NotUsed, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const auto r = receipts::ReadRejectionLine(c.line);
        ASSERT_EQ(r.use, c.use);
        if (c.use == LineUse::Read) {
            EXPECT_EQ(r.fields.member, QString::fromLatin1(c.member));
            EXPECT_EQ(r.fields.reason, c.reason);
        }
    }
}

TEST(PaymentLines, the_name_check_reads_debit_references_and_walks_stop_lines_to_the_name)
{
    // Long enough that the samples are not passed over for their length; the last debit case
    // leaves it out to show that a short line is.
    const QString pad(100, QLatin1Char('x'));
    auto d = receipts::ReadNameCheckDebitLine("NS12345678GE,T MOKOENA," + pad);
    ASSERT_EQ(d.use, LineUse::Read);
    EXPECT_EQ(d.fields.member, "12345678");
    EXPECT_EQ(d.fields.name, "T MOKOENA");
    EXPECT_EQ(receipts::ReadNameCheckDebitLine("N1234,T MOKOENA," + pad).fields.member, "00001234");
    // Each of these lines has a name in its second field and is long enough, so it is the
    // reference alone that rules it out.
    for (const char* start : {"C1234,N,", "10234,N,", "12n34,N,"})
        EXPECT_EQ(receipts::ReadNameCheckDebitLine(QString::fromLatin1(start) + pad).use, LineUse::NotUsed) << start;
    EXPECT_EQ(receipts::ReadNameCheckDebitLine(QStringLiteral("1234,T MOKOENA,short")).use, LineUse::NotUsed);

    const QString gap(35, QLatin1Char('E')); // 35 characters from the first one past the blanks
    // After "60" and an optional letter comes the number, where seven digits are filled to eight
    // and "12" is left alone. Then the blanks and 35 characters are skipped, and after them digits
    // and blanks, up to the name. The name is the next two words joined by a blank, so a single
    // word comes back with a blank at its end. A "60" line that stops before the name is
    // unreadable.
    const struct
    {
        QString line;
        LineUse use;
        const char* member;
        const char* name;
    } stops[] = {
        {"601234567   " + gap + "123456   MOKOENA T rest", LineUse::Read, "01234567", "MOKOENA T"},
        {"60X12345678 " + gap + "99 MOKOENA THABO", LineUse::Read, "12345678", "MOKOENA THABO"},
        {"6012 " + gap + "MOKOENA", LineUse::Read, "12", "MOKOENA "},
        {"601234567 short", LineUse::Unreadable, "", ""},
        {"61234567 " + gap + "1 A B", LineUse::NotUsed, "", ""},
    };
    for (const auto& c : stops) {
        SCOPED_TRACE(c.line.toStdString());
        const auto r = receipts::ReadNameCheckStopLine(c.line);
        ASSERT_EQ(r.use, c.use);
        if (c.use == LineUse::Read) {
            EXPECT_EQ(r.fields.member, QString::fromLatin1(c.member));
            EXPECT_EQ(r.fields.name, QString::fromLatin1(c.name));
        }
    }
}

TEST(ImportSummaryLines, five_lines_in_order_with_a_whole_percentage)
{
    // The three counts are given in the order success, number not found, details not correct.
    // Their sum is the total, so 4 of 5 makes 80%.
    EXPECT_EQ(receipts::ImportSummary({4, 0, 1}),
              (QStringList{"Success : 4", "Failed, Member number not found : 0",
                           "Failed, Member details not correct : 1", "Total Entries : 5", "80% Imported Correctly"}));
    // Two of three is 66.67%, and the fraction is cut off, not rounded to 67.
    EXPECT_EQ(receipts::ImportSummary({2, 1, 0}).last(), "66% Imported Correctly");
    // All counts are 0 here, so the total cannot be used as a divisor.
    EXPECT_EQ(receipts::ImportSummary({}).last(), "0% Imported Correctly");
    // Month, day, hour, minute and second are joined without leading noughts: 3 July at 09:05:07
    // gives 7_3_9_5_7. The year is not part of the name.
    EXPECT_EQ(receipts::ImportResultName(QDateTime(QDate(2017, 7, 3), QTime(9, 5, 7))), "ImportResult7_3_9_5_7.Txt");
}

} // namespace
