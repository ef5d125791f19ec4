// The report file and its name, and the values the reports write alike.

#include "shell/loginstate.h"
#include "data/reportfile.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "reports/reportformats.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/fakeclock.h"
#include "support/testhelpers.h"
#include "support/xlsxreadback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

/** A drive root with the folder "c:\reports" made, as login leaves it. */
class ReportFileTest : public testing::Test
{
protected:
    // Report files do not make missing folders, so a test that writes into c:\reports depends on
    // this step.
    void SetUp() override
    {
        // If the temporary folder could not be made, this ends SetUp and googletest skips the test
        // body, so nothing is written to a wrong place.
        ASSERT_TRUE(root.isValid());
        paths.makeFolder(QStringLiteral("c:\\reports"));
    }
    // Reads the raw bytes through the local path, without text mode, so that code page bytes and
    // CR LF endings can be compared exactly. A file that cannot be opened gives the word "missing"
    // and so cannot pass for an empty file.
    QByteArray bytesOf(const QString& windowsName) const
    {
        QFile f(paths.toLocal(windowsName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }

    // Must stay declared before paths, which is initialised from it. Members are destroyed in
    // reverse order, so the folder is also removed last.
    QTemporaryDir root;
    platform::Paths paths{root.path(), root.filePath(QStringLiteral("c/brannock"))};
};

TEST(ReportFileName, stamps_each_value_without_leading_zeros)
{
    // The month, day, hour, minute and second all have one digit here, so a leading zero in any
    // stamp would show up in the names below.
    testsupport::FakeClock clock(QDateTime(QDate(2024, 3, 3), QTime(9, 5, 7)));
    using data::Stamp;
    const struct
    {
        Stamp stamp;
        const char* name;
    } cases[] = {
        {Stamp::HourMinuteSecondDash, "c:\\reports\\memb-hist-9-5-7.csv"},
        {Stamp::HourMinuteSecond, "c:\\reports\\memb-hist-9_5_7.csv"},
        {Stamp::MinuteSecond, "c:\\reports\\memb-hist-5_7.csv"},
        {Stamp::MonthDay, "c:\\reports\\memb-hist-3_3.csv"},
        {Stamp::MonthDayHourMinuteSecond, "c:\\reports\\memb-hist-3_3_9-5-7.csv"},
        {Stamp::MonthDayHourMinute, "c:\\reports\\memb-hist-3_3_9_5.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::ReportFileName(clock, QStringLiteral("memb-hist-"), c.stamp), QString::fromLatin1(c.name));
    // A branch folder in the prefix, another ending, and the clock read at each naming.
    clock.set(QDateTime(QDate(2024, 12, 25), QTime(23, 59, 58)));
    // The prefix goes in as it stands, with its own backslash, and the given ending takes the
    // place of the .csv seen in the cases above.
    EXPECT_EQ(data::ReportFileName(clock, QStringLiteral("Korvash\\Cashier_"), Stamp::MonthDay, QStringLiteral(".txt")),
              "c:\\reports\\Korvash\\Cashier_12_25.txt");
}

TEST(ReportFileName, typed_text_cannot_lead_out_of_the_folder)
{
    // Each character that is not allowed becomes one underscore, so the seven characters between y
    // and 2, the tab among them, give seven underscores. The dots stay, but with no slash,
    // backslash or colon left they cannot act as a step up in a path.
    EXPECT_EQ(data::TypedNamePart(QStringLiteral("..\\..\\windows/x:y*?\"<>|\t2")), ".._.._windows_x_y_______2");
    EXPECT_EQ(data::TypedNamePart(QStringLiteral("Q1 2024-a")), "Q1 2024-a");
}

TEST_F(ReportFileTest, writes_windows_1252_lines_ended_by_cr_lf_as_given)
{
    data::ReportFile file(paths, QStringLiteral("c:\\reports\\x.csv"));
    file.line(QStringLiteral("Name , Amount"));
    // The euro sign and the accented e have single bytes in Windows-1252, 0x80 and 0xE9. The
    // Polish L has none and becomes a question mark. The quotes and commas pass through untouched,
    // because line() does not quote a text; that is the work of ReportValue and ReportJoin.
    file.line(QStringLiteral("Jos\u00e9,\u20ac 5,\u0141ukasz, a \"b\""));
    // A call without text writes a bare CR LF, which counts as a line too.
    file.line();
    EXPECT_EQ(file.lineCount(), 3);
    // Each line is on the disk as soon as it is written.
    EXPECT_EQ(bytesOf(QStringLiteral("c:\\reports\\x.csv")),
              QByteArray("Name , Amount\r\nJos\xe9,\x80 5,?ukasz, a \"b\"\r\n\r\n"));
    // Closing comes after the bytes are compared on purpose: closing earlier would hide a line
    // that was still waiting in memory.
    file.close();
}

TEST_F(ReportFileTest, buffered_lines_reach_the_disk_at_close_and_when_a_failure_drops_the_file)
{
    {
        data::ReportFile file(paths, QStringLiteral("c:\\reports\\AllActive_3_3_9-5-7.csv"));
        // Comes before the first line, so that the whole report goes through the buffer.
        file.bufferLines();
        file.line(QStringLiteral("Policy Number, Principal surname"));
        file.line(QStringLiteral("00012345,M\u00fcller-O'Brien,Jr"));
        file.close();
    }
    EXPECT_EQ(bytesOf(QStringLiteral("c:\\reports\\AllActive_3_3_9-5-7.csv")),
              QByteArray("Policy Number, Principal surname\r\n00012345,M\xfcller-O'Brien,Jr\r\n"));
    // The exception leaves the block without close(), so unwinding destroys the file before the
    // handler runs. The destructor therefore has to write out the buffered lines, and the bytes
    // can be read right after the catch.
    try {
        data::ReportFile file(paths, QStringLiteral("c:\\reports\\AllActive_3_3_9-5-8.csv"));
        file.bufferLines();
        file.line(QStringLiteral("Policy Number, Principal surname"));
        file.line(QStringLiteral("00012346,Nkosi"));
        throw std::runtime_error("the server has gone away");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(bytesOf(QStringLiteral("c:\\reports\\AllActive_3_3_9-5-8.csv")),
              QByteArray("Policy Number, Principal surname\r\n00012346,Nkosi\r\n"))
        << "the lines before the failure are kept";

    // Lines of several of the file's chunks, given as text and made value by value, in order, on close and on a failure.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a failure" : "closed");
        // The flag is formatted as 0 or 1, so the two passes write Long_0.csv and Long_1.csv and
        // neither can read the other's result.
        const QString name = QStringLiteral("c:\\reports\\Long_%1.csv").arg(fails);
        // Declared outside the try so that it outlives the exception. It is built by hand, without
        // ReportJoin or ReportLine, so a quoting mistake in those cannot repeat itself in the
        // expected bytes.
        QByteArray want;
        try {
            data::ReportFile file(paths, name);
            file.bufferLines();
            data::ReportLine line;
            for (int i = 0; i < 20000; ++i) {
                // This name hides the file name declared outside the loop. The comparison after
                // the catch uses the outer one.
                const QString number = QString::number(i), name = QStringLiteral("Dube, \"TJ\" %1").arg(i);
                // Odd rows go in as finished text and even rows as a ReportLine, so the two kinds
                // of write alternate and any change of their order in the buffer would be seen.
                if (i % 2) {
                    file.line(data::ReportJoin({number, name}));
                } else {
                    // The one ReportLine is used again for each even row; without clearing, it
                    // would still hold the earlier row. Then value() quotes where needed, while
                    // text() adds the separator as it is.
                    line.clear();
                    file.line(line.value(number).text(QLatin1String(",")).value(name));
                }
                // Row 3 is expected as 3,"Dube, ""TJ"" 3" with CR LF: the comma in the name calls
                // for the outer quotes and each inner quote is doubled.
                want += number.toLatin1() + ",\"Dube, \"\"TJ\"\" " + number.toLatin1() + "\"\r\n";
            }
            EXPECT_EQ(file.lineCount(), 20000);
            if (fails)
                throw std::runtime_error("the server has gone away");
            file.close();
        } catch (const std::runtime_error&) {
        }
        // Makes sure that the data is long enough to test the chunks. The limit is 524288 bytes
        // and the 20000 rows come to 537780, so even one character less in each row would fall
        // below it.
        EXPECT_GT(want.size(), 8 * 64 * 1024);
        EXPECT_EQ(bytesOf(name), want);
    }
}

TEST_F(ReportFileTest, replaces_a_file_of_the_same_name_and_finds_the_folder_in_any_case)
{
    {
        // Ends with its scope, without close(), so the name is free again before the second file
        // opens it.
        data::ReportFile first(paths, QStringLiteral("c:\\reports\\same.csv"));
        first.line(QStringLiteral("a much longer first report"));
    }
    // The second report is shorter than the first, so old text left behind in the file would show
    // after the b.
    data::ReportFile second(paths, QStringLiteral("C:\\REPORTS\\same.csv"));
    second.line(QStringLiteral("b"));
    second.close();
    EXPECT_EQ(bytesOf(QStringLiteral("c:\\reports\\same.csv")), QByteArray("b\r\n"));
    // One name in the list shows that the upper case path led to the same folder and file, not to
    // a second one beside it.
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{"same.csv"});
}

TEST_F(ReportFileTest, the_new_name_mode_gives_a_taken_name_a_number)
{
    const QString name = QStringLiteral("c:\\reports\\bord_3_3.csv");
    // All three are open together and nothing has been written yet, so a name has to be taken on
    // disk when the file is constructed. Were it taken at the first line, b and c would get the
    // same name as a.
    data::ReportFile a(paths, name, data::ReportFile::New);
    data::ReportFile b(paths, name, data::ReportFile::New);
    data::ReportFile c(paths, name, data::ReportFile::New);
    EXPECT_EQ(a.windowsName(), name);
    // The number goes before the ending and starts at 2, since the file with the plain name counts
    // as the first.
    EXPECT_EQ(b.windowsName(), "c:\\reports\\bord_3_3-2.csv");
    EXPECT_EQ(c.windowsName(), "c:\\reports\\bord_3_3-3.csv");
    a.line(QStringLiteral("first"));
    b.line(QStringLiteral("second"));
    EXPECT_EQ(bytesOf(name), QByteArray("first\r\n"));
    // The third file is listed although no line was written to it.
    EXPECT_EQ(testsupport::ReportFiles(paths), (QStringList{"bord_3_3-2.csv", "bord_3_3-3.csv", "bord_3_3.csv"}));
}

TEST_F(ReportFileTest, a_missing_branch_folder_fails_naming_the_file_and_is_not_made)
{
    // Both modes have to fail alike: a missing folder must not be taken for a free name in New,
    // nor be made in Replace.
    for (data::ReportFile::Mode mode : {data::ReportFile::Replace, data::ReportFile::New}) {
        try {
            data::ReportFile file(paths, QStringLiteral("c:\\reports\\Korvash\\Cashier_3_3.csv"), mode);
            // Reached only if the constructor did not throw. It records a failure without ending
            // the test, so the other mode is still tried.
            ADD_FAILURE() << "a file was made in a missing folder";
        } catch (const platform::FileError& e) {
            // The error carries the Windows name that the caller gave, not the local path below
            // the temporary root.
            EXPECT_EQ(e.fileName(), "c:\\reports\\Korvash\\Cashier_3_3.csv");
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("c:\\reports\\Korvash\\Cashier_3_3.csv")));
        }
    }
    EXPECT_FALSE(paths.exists(QStringLiteral("c:\\reports\\Korvash")));
}

TEST_F(ReportFileTest, calc_reads_the_fields_back_blanks_and_accents_kept)
{
    data::ReportFile file(paths, QStringLiteral("c:\\reports\\calc.csv"));
    file.line(QStringLiteral("Name , Place,Code"));
    // The blanks around the fields and the leading zeros of 007 are part of the values; a reader
    // that trims or converts to numbers would lose them.
    file.line(QStringLiteral(" Jos\u00e9 , Durban ,007"));
    // One field more than the heading, which must not be dropped or shift the others.
    file.line(QStringLiteral("Thabo,Cape Town, 12,extra"));
    file.close();
    const std::vector<testsupport::CalcRows> back =
        testsupport::readBackWithCalc({paths.toLocal(QStringLiteral("c:\\reports\\calc.csv"))});
    ASSERT_EQ(back.size(), 1u);
    const testsupport::CalcRows expected{
        {"Name ", " Place", "Code", ""},
        {" Jos\u00e9 ", " Durban ", "007", ""},
        {"Thabo", "Cape Town", " 12", "extra"},
    };
    ASSERT_EQ(back[0].size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        QStringList row = back[0][r];
        // Rows may come back without their empty last fields, so they are filled up to the
        // expected width. A row that is too long is left alone and still fails the comparison.
        while (row.size() < expected[r].size())
            row << QString();
        EXPECT_EQ(row, expected[r]) << "row " << r;
    }
}

TEST(ReportFormats, age_text_takes_four_digits_of_the_exponent_form_cut_not_rounded)
{
    const QDate today(2024, 3, 3);
    // Years are days over 365.25, so 7853 days give 21.5003. The first four significant digits are
    // kept and the point always goes after the second: 9.5003 has the digits 9500 and reads 95.00,
    // and 105.002 has 1050 and reads 10.50. The blank in front is part of the text.
    const struct
    {
        int days;
        const char* text;
    } cases[] = {
        {7853, " 21.50"},  // 21.5003 years
        {3470, " 95.00"},  // 9.5003: outside 10 to 100 the same characters
        {38352, " 10.50"}, // 105.002
        {36524, " 99.99"}, // 99.9973: cut, not rounded
        {3653, " 10.00"},  // 10.0014
        {0, " 00.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reports::AgeText(today.addDays(-c.days), today), QString::fromLatin1(c.text)) << c.days;
        // A birth date after today counts its days the same.
        EXPECT_EQ(reports::AgeText(today.addDays(c.days), today), QString::fromLatin1(c.text)) << c.days;
    }
}

TEST(ReportFormats, months_back_end_on_the_shorter_months_last_day)
{
    EXPECT_EQ(reports::MonthsBefore(QDate(2023, 5, 31), 1), QDate(2023, 4, 30));
    // 2024 is a leap year, so 31 March goes back to the 29th, while in 2023 it goes back to the
    // 28th.
    EXPECT_EQ(reports::MonthsBefore(QDate(2024, 3, 31), 1), QDate(2024, 2, 29));
    EXPECT_EQ(reports::MonthsBefore(QDate(2023, 3, 31), 1), QDate(2023, 2, 28));
    // Going back past January changes the year as well, and a day that the target month has is
    // kept.
    EXPECT_EQ(reports::MonthsBefore(QDate(2024, 1, 15), 2), QDate(2023, 11, 15));
}

TEST(ReportFormats, dates_times_and_period_bounds)
{
    const shell::FormatSettings format;
    EXPECT_EQ(reports::ReportDate(format, QDate(2024, 3, 5)), "05/03/2024");
    // A null date is not left blank: it is written as 30 December 1899, so that text in a report
    // can stand for no date at all.
    EXPECT_EQ(reports::ReportDate(format, QDate()), "30/12/1899");
    EXPECT_EQ(reports::ReportTime(QTime(9, 5, 7)), "09:05:07");
    // The seconds are zero, so a bound of 23, 59 is 23:59:00 and not the last second of the day.
    EXPECT_EQ(reports::PeriodBound(QDate(2024, 3, 5), 23, 59), QDateTime(QDate(2024, 3, 5), QTime(23, 59)));
}

} // namespace

// ---------------------------------------------------------------- values that hold a separator

TEST(ReportValues, quotes_only_what_holds_a_comma_a_quote_or_a_line_break)
{
    // Blanks, apostrophes and accents need no quotes. A quote inside is doubled and the whole
    // value is then quoted, which puts three quotes in front of TJ. A lone CR or a lone LF is
    // enough to call for quotes.
    const struct
    {
        const char* value;
        const char* written;
    } cases[] = {
        {"Dube", "Dube"},
        {"Zo\u00eb O'Brien", "Zo\u00eb O'Brien"},
        {" 12 ", " 12 "},
        {"", ""},
        {"Mkhize, Nomsa", "\"Mkhize, Nomsa\""},
        {"\"TJ\" Dube", "\"\"\"TJ\"\" Dube\""},
        {"Sipho\nNdlovu", "\"Sipho\nNdlovu\""},
        {"a\rb", "\"a\rb\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::ReportValue(QString::fromUtf8(c.value)), QString::fromUtf8(c.written)) << c.value;
    // A separator with blanks: the quoted value takes the blanks beside it inside its quotes.
    EXPECT_EQ(data::ReportJoin({"a", "b, c", "d"}, u" , "), "a ,\" b, c \", d");
    // CSV readers commonly see a quote as opening a field only when it is the field's first
    // character, so a blank left before it would let the comma inside split the value. The first
    // value has no separator before it and so takes in only the blank that follows.
    EXPECT_EQ(data::ReportJoin({"b, c", "d"}, u" , "), "\"b, c \", d");
    EXPECT_EQ(data::ReportJoin({"a", "b, c"}, u" , "), "a ,\" b, c\"");
    EXPECT_EQ(data::ReportJoin({"a", "b, c", "d"}), "a,\"b, c\",d");
}

TEST(ReportValues, a_value_a_spreadsheet_would_take_for_a_formula_gets_an_apostrophe_and_a_figure_stays_a_figure)
{
    // The apostrophe is put on first and the quotes go around the result, as the CR and HYPERLINK
    // cases show. A sign in front is left alone when the rest is a figure, so -12.50 stays and
    // +1,250.00 is only quoted for its comma, while a phone number such as +27 82 555 0101 is
    // guarded. A formula sign after a blank or inside the value does not count.
    const struct
    {
        const char* value;
        const char* written;
    } cases[] = {
        {"=1+2", "'=1+2"},
        {"+1+2", "'+1+2"},
        {"-1+2", "'-1+2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"=HYPERLINK(\"http://x.example/\",\"Pay\")", "\"'=HYPERLINK(\"\"http://x.example/\"\",\"\"Pay\"\")\""},
        {"-", "-"},
        {"--", "'--"},
        {"+27 82 555 0101", "'+27 82 555 0101"},
        {"-12.50", "-12.50"},
        {"-5", "-5"},
        {"+1,250.00", "\"+1,250.00\""},
        {"a=b", "a=b"},
        {" =1+2", " =1+2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::ReportValue(QString::fromUtf8(c.value)), QString::fromUtf8(c.written)) << c.value;
}

TEST(ReportValues, ordinary_values_are_joined_exactly_as_before)
{
    // None of these holds a comma, a quote or a line break, or starts like a formula, so
    // ReportJoin has nothing to add and must equal a plain join, empty value and outer blanks
    // included.
    const QStringList values = {"00012345", " Dube ", "Zo\u00eb O'Brien", "", "12000.00", "01/03/2025"};
    for (const QString& sep : {QStringLiteral(","), QStringLiteral(" , "), QStringLiteral(", "), QStringLiteral(" ,  "),
                              QStringLiteral(";")})
        EXPECT_EQ(data::ReportJoin(values, sep), values.join(sep)) << sep.toStdString();
}

TEST(PeerValues, a_value_for_another_system_never_carries_a_separator_or_a_line_break)
{
    // Characters are exchanged one for one and never quoted or removed. A comma, a CR and an LF
    // each become a blank, so the comma and blank in "Mkhize, Nomsa" give two blanks, and a double
    // quote becomes an apostrophe.
    const struct
    {
        const char* value;
        const char* written;
    } cases[] = {
        {"Dube", "Dube"},
        {"Mkhize, Nomsa", "Mkhize  Nomsa"},
        {"\"TJ\" Dube", "'TJ' Dube"},
        {"Nomvula\r\nDlamini", "Nomvula  Dlamini"},
        {"Zo\u00eb O'Brien", "Zo\u00eb O'Brien"},
    };
    for (const auto& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(data::PeerValue(value), QString::fromUtf8(c.written)) << c.value;
        EXPECT_EQ(data::PeerValue(value).size(), value.size()) << "a fixed-width field keeps its width";
    }
    EXPECT_EQ(data::PeerJoin({"a,b", "c"}), "a b,c");
}

TEST(PeerValues, a_line_written_value_by_value_is_the_joined_line_however_long_it_grows)
{
    QStringList values = testsupport::AwkwardValues();
    // The 300 characters are more than the rooms of 0 and 8 can hold, so the line has to grow in
    // the middle of its values. The empty value must still get its separator.
    values << QString() << QString(300, QLatin1Char('x')) << QStringLiteral("\"Q\",\r\n");
    for (const QString& sep : {QStringLiteral(","), QStringLiteral(" ; ")}) {
        for (const qsizetype room : {0, 8, 4096}) {
            data::PeerLine line(room, sep);
            for (const QString& v : values)
                line << v;
            const QString text = line.take();
            EXPECT_EQ(text, data::PeerJoin(values, sep)) << room;
            EXPECT_FALSE(text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('"')));
            // After take() the same line starts afresh: no separator stands before the first value
            // and nothing of the old text remains. The comma in a,b is replaced even when the
            // separator is a semicolon.
            line << QStringLiteral("again") << QStringLiteral("a,b");
            EXPECT_EQ(line.take(), QStringLiteral("again") + sep + QStringLiteral("a b")) << "taken: a new line";
        }
    }
    EXPECT_EQ(data::PeerLine().take(), QString());
}

TEST_F(ReportFileTest, awkward_values_read_back_one_field_each_by_python_and_calc_for_both_separators)
{
    const QStringList awkward = testsupport::AwkwardValues();
    const struct
    {
        const char* name;
        const char* separator;
    } files[] = {{"c:\\reports\\comma.csv", ","}, {"c:\\reports\\spaced.csv", " , "}};
    // Collects the local paths in the order of files, so that back[f] below belongs to files[f].
    QStringList local;
    for (const auto& f : files) {
        data::ReportFile file(paths, QString::fromLatin1(f.name));
        const QString sep = QString::fromLatin1(f.separator);
        file.line(QStringList{"Member Nr", "Name", "Place"}.join(sep));
        for (const QString& v : awkward)
            file.line(data::ReportJoin({"00012345", v, "Soweto"}, sep));
        file.close();
        local << paths.toLocal(QString::fromLatin1(f.name));
    }
    const auto back = testsupport::readBackWithBoth(local);
    ASSERT_EQ(back.size(), 2u);
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(files[f].name);
        const bool spaced = f == 1;
        for (const testsupport::ReaderRows& read : back[std::size_t(f)]) {
            SCOPED_TRACE(read.reader.toStdString());
            // One record for each value and one for the heading. Some values may hold line breaks,
            // and a reader that ended a record there would return more rows.
            ASSERT_EQ(read.rows.size(), std::size_t(awkward.size() + 1)) << "a line break ends no record";
            for (std::size_t r = 0; r < read.rows.size(); ++r)
                EXPECT_EQ(read.rows[r].size(), 3) << "line " << r << " has the header's fields";
            for (qsizetype i = 0; i < awkward.size(); ++i) {
                const QString want = read.value(awkward[i]);
                // Between two separators of blank, comma, blank the middle field gains a blank on
                // both sides, quoted or not. The last field follows a separator but has none after
                // it, so it gains only the one in front.
                EXPECT_EQ(read.rows[std::size_t(i + 1)].value(1), spaced ? ' ' + want + ' ' : want) << i;
                EXPECT_EQ(read.rows[std::size_t(i + 1)].value(2), spaced ? " Soweto" : "Soweto");
            }
        }
    }
}


TEST_F(ReportFileTest, calc_runs_no_stored_value_as_a_formula_and_keeps_the_programs_figures_numbers)
{
    // The two lists run in parallel: values holds what is handed to the writer and inFile what
    // should be read back from the file. They must grow together, since the checks below use one
    // index for both.
    QStringList values = testsupport::FormulaValues(), inFile = values;
    for (const testsupport::CodePageValue& v : testsupport::FileValues()) {
        values << v.stored;
        inFile << v.inFile;
    }
    const QString name = QStringLiteral("c:\\reports\\formulas.csv");
    data::ReportFile file(paths, name);
    file.line(QStringLiteral("Member Nr,Name,Amount,Line"));
    data::ReportLine line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Half the lines joined as text, half made value by value: both writers guard alike.
        if (i % 2 == 0) {
            // The amount and the negative row number pass through the same guard as the stored
            // value, so a guard that was too eager would turn these figures into text.
            file.line(data::ReportJoin({QStringLiteral("00012345"), values[i], QStringLiteral("-12.50"), QString::number(-i)}));
        } else {
            line.clear();
            line.value(QStringLiteral("00012345")).text(QLatin1String(",")).value(values[i]).text(QLatin1String(","));
            line.value(QStringLiteral("-12.50")).text(QLatin1String(",")).value(QString::number(-i));
            file.line(line);
        }
    }
    file.close();
    const QString local = paths.toLocal(name);
    const std::vector<testsupport::CalcRows> python = testsupport::readBackWithPythonCsv({local});
    // Calc opens the CSV itself here and the resulting workbook is read afterwards, so the cell
    // types checked below are those Calc chose.
    const QStringList books = testsupport::openAsAPersonDoesWithCalc({local});
    ASSERT_EQ(books.size(), 1);
    const std::vector<testsupport::ReadSheet> sheets = testsupport::readBackWorkbook(books[0]);
    ASSERT_EQ(sheets.size(), 1u);
    const testsupport::ReadSheet& sheet = sheets[0];
    EXPECT_EQ(sheet.formulas(), QStringList()) << "no stored value became a formula";
    ASSERT_EQ(python[0].size(), std::size_t(values.size() + 1));
    for (qsizetype i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i].left(40).toStdString());
        // Sheet rows and columns count from 1 and the heading takes row 1, while the Python lists
        // count from 0. Value 0 is thus in sheet row 2, column 2, and in python[0][1], field 1.
        const int row = int(i) + 2;
        const QStringList& fields = python[0][std::size_t(row - 1)];
        ASSERT_EQ(fields.size(), 4) << "the heading's fields";
        // Python reads the stored text, behind an apostrophe where a spreadsheet would run it; Calc reads what Python reads.
        const bool guarded = data::TakenAsFormula(values[i]);
        // Whether a guard is expected depends on the stored value, but the text after the
        // apostrophe is compared in the form that the file holds.
        EXPECT_EQ(fields[1], guarded ? QLatin1Char('\'') + inFile[i] : inFile[i]);
        QString calcText = sheet.cell(row, 2);
        QString pythonText = fields[1];
        // Both sides get plain LF line ends, so a reader that changes CR LF inside a cell does not
        // count as a difference.
        pythonText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        calcText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(calcText, pythonText);
        EXPECT_EQ(sheet.type(row, 2), QStringLiteral("text"));
        EXPECT_EQ(sheet.type(row, 3), QStringLiteral("number")) << "a negative amount stays a number";
        // The last zero of -12.50 is gone because the cell holds a number and no longer the
        // written text.
        EXPECT_EQ(sheet.cell(row, 3), QStringLiteral("-12.5"));
        // Value 0 has the figure 0, with no minus sign to test; from the second value on the
        // column holds -1, -2 and so on.
        if (i > 0) {
            EXPECT_EQ(sheet.type(row, 4), QStringLiteral("number"));
            EXPECT_EQ(sheet.cell(row, 4), QString::number(-i));
        }
    }
}
