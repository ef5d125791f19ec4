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

enum class Rule { TenthDay, HalfMonthFixed, HalfMonthCalendar, FirstDay };

struct PaidUntilCase
{
    Rule rule;
    QDate from;
    QDate to;
};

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
    return {};
}

TEST(ImportPaidUntil, each_rule_moves_to_the_month_end_it_names)
{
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
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " rule " + std::to_string(int(c.rule)));
        EXPECT_EQ(apply(c.rule, c.from), c.to);
    }
}

struct LineCase
{
    const char* line;
    LineUse use;
    const char* member = "";
    qint64 amount = 0;
};

using Reader = receipts::LineReading<receipts::DeductionFields> (*)(QStringView);

void expectReadings(Reader read, std::initializer_list<LineCase> cases)
{
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        const QString line = QString::fromLatin1(c.line);
        const auto r = read(line);
        ASSERT_EQ(r.use, c.use) << r.reason.toStdString();
        if (c.use == LineUse::Read) {
            EXPECT_EQ(r.fields.member, QString::fromLatin1(c.member));
            EXPECT_EQ(r.fields.amount, c.amount);
        }
        EXPECT_EQ(r.reason.isEmpty(), c.use != LineUse::Unreadable);
    }
}

TEST(PaymentLines, pensioner_lines_by_position)
{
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
    ASSERT_EQ(strlen(thirtyOne), 31u);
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

TEST(ImportSummaryLines, five_lines_in_order_with_a_whole_percentage)
{
    EXPECT_EQ(receipts::ImportSummary({4, 0, 1}),
              (QStringList{"Success : 4", "Failed, Member number not found : 0",
                           "Failed, Member details not correct : 1", "Total Entries : 5", "80% Imported Correctly"}));
    EXPECT_EQ(receipts::ImportSummary({2, 1, 0}).last(), "66% Imported Correctly");
    EXPECT_EQ(receipts::ImportSummary({}).last(), "0% Imported Correctly");
    EXPECT_EQ(receipts::ImportResultName(QDateTime(QDate(2017, 7, 3), QTime(9, 5, 7))), "ImportResult7_3_9_5_7.Txt");
}

} // namespace
