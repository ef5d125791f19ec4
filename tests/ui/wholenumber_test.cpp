/*
 * Checks the whole number readers, wholeNumber and wholeNumber64, against one table of texts, and
 * that a refusal throws NotWholeNumber quoting the text as typed. Each text goes through three
 * readings: default blanks, ASCII blanks only, and 64 bits. A helper turns a refusal into an empty
 * optional, so numbers and refusals are compared alike. The last test follows a refusal through a
 * button's click to the desktop's list of errors.
 */
#include "support/headlessdesktop.h"
#include "ui/ui.h"
#include "ui/wholenumber.h"

#include <limits>
#include <optional>

namespace {

// Empty, so it equals only another refusal and is never confused with a reading of 0.
const std::optional<qint64> Refused;

QString refusal(const QString& text)
{
    // A single arg() call does not search the text it puts in, so a text of "%1" is quoted
    // unchanged.
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

/** The reading of text, or nothing when it throws the standard message quoting text as given. */
template <typename Read>
std::optional<qint64> readOrRefused(Read read, const QString& text)
{
    try {
        return read(text);
    } catch (const ui::NotWholeNumber& e) {
        // Every refused row therefore checks the message as well as the refusal.
        EXPECT_EQ(QString::fromUtf8(e.what()), refusal(text));
        return std::nullopt;
    }
}

TEST(WholeNumber, ReadsWhatAnOperatorTypesAndRefusesTheRestWithTheTextAsTyped)
{
    struct Case {
        const char16_t* text;
        // In the order of the three calls below; wide trims the same blanks as anyBlanks.
        std::optional<qint64> anyBlanks, asciiBlanks, wide;
    };
    // The first two readings stop at the 32-bit range: 2147483648 is refused there and read by the
    // third. One past the 64-bit maximum is refused by all three, not wrapped round.
    const Case cases[] = {
        {u"150", 150, 150, 150},
        {u"0", 0, 0, 0},
        {u"007", 7, 7, 7},
        {u"+35", 35, 35, 35},
        {u"-780", -780, -780, -780},
        {u"  12  ", 12, 12, 12},
        {u"\t12\r\n", 12, 12, 12},
        // A no-break space (Latin-1 0xA0 of an old workstation's file) is trimmed from a box, not from a line.
        {u"\u00a012", 12, Refused, 12},
        {u"12\u00a0", 12, Refused, 12},
        {u"\u200312", 12, Refused, 12},
        {u"", Refused, Refused, Refused},
        {u"   ", Refused, Refused, Refused},
        {u"12.5", Refused, Refused, Refused},
        {u"350.00", Refused, Refused, Refused},
        {u"1 000", Refused, Refused, Refused},
        {u"1,000", Refused, Refused, Refused},
        {u"1'000", Refused, Refused, Refused},
        {u"12a", Refused, Refused, Refused},
        {u"1o0", Refused, Refused, Refused},
        {u"R150", Refused, Refused, Refused},
        {u"0x10", Refused, Refused, Refused},
        {u"1e3", Refused, Refused, Refused},
        {u"- 12", Refused, Refused, Refused},
        {u"+-1", Refused, Refused, Refused},
        {u"--1", Refused, Refused, Refused},
        {u"sixty", Refused, Refused, Refused},
        {u"Zoë", Refused, Refused, Refused},
        {u"\u0661\u0662", Refused, Refused, Refused},  // Arabic-Indic digits are no digits here
        {u"\uff11\uff12", Refused, Refused, Refused},  // nor full-width ones
        {u"2147483647", 2147483647, 2147483647, 2147483647},
        {u"-2147483648", -2147483648LL, -2147483648LL, -2147483648LL},
        {u"2147483648", Refused, Refused, 2147483648LL},
        {u"-2147483649", Refused, Refused, -2147483649LL},
        {u"9223372036854775807", Refused, Refused, 9223372036854775807LL},
        {u"-9223372036854775808", Refused, Refused, std::numeric_limits<qint64>::min()},
        {u"9223372036854775808", Refused, Refused, Refused},
        {u"99999999999999999.00", Refused, Refused, Refused},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const std::string shown = text.toStdString();
        EXPECT_EQ(readOrRefused([](const QString& t) { return ui::wholeNumber(t); }, text), c.anyBlanks) << shown;
        EXPECT_EQ(readOrRefused([](const QString& t) { return ui::wholeNumber(t, ui::Blanks::Ascii); }, text),
                  c.asciiBlanks)
            << shown;
        EXPECT_EQ(readOrRefused([](const QString& t) { return ui::wholeNumber64(t); }, text), c.wide) << shown;
    }
}

TEST(WholeNumber, RefusalQuotesTheTextUntrimmedWithItsQuotesAndAccents)
{
    for (const QString& text : {QStringLiteral(" 12a "), QStringLiteral("O'Brien's 12"), QStringLiteral("douze é"),
                                QStringLiteral("12\n13"), QStringLiteral("%1")}) {
        try {
            ui::wholeNumber(text);
            ADD_FAILURE() << text.toStdString();
        } catch (const ui::NotWholeNumber& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), refusal(text));
        }
    }
}

TEST(WholeNumber, BoxThatHoldsNoWholeNumberEndsTheClickWithTheStandardMessage)
{
    testsupport::HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::Edit quantity{form, "Edit1"};
    ui::Button ok{form, "Button1"};
    ui::Label total{form, "Label1"};
    // A refusal leaves the handler before setCaption, so the label keeps what it had.
    ok.onClick = [&] { total.setCaption(QString::number(ui::wholeNumber(quantity.text()) * 2)); };
    quantity.setText(QStringLiteral("2 boxes"));
    ok.click();
    EXPECT_EQ(desktop.errors(), QStringList{QStringLiteral("'2 boxes' is not a valid integer value")});
    EXPECT_EQ(total.caption(), QString());
    quantity.setText(QStringLiteral(" 21 "));
    ok.click();
    EXPECT_EQ(total.caption(), QStringLiteral("42"));
    // Still the one error from the first click; the second reads 21 despite its blanks and shows
    // 42.
    EXPECT_EQ(desktop.errors().size(), 1);
}

} // namespace
