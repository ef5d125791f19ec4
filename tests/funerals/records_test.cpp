// The funeral side's tables hold what their writers give them: an
// arrangement with every column at its longest realistic length, a body of
// the register and a funeral-side receipt, read back as written.

#include "funerals/arrangementcolumns.h"
#include "support/dbfixture.h"

#include <gtest/gtest.h>

namespace {

using funerals::ColumnForm;

/** A value as long as the column's writers make it. */
data::Value longestValue(const funerals::FuneralColumn& c)
{
    // The name tests run before the switch, so a column claimed by name gets its value whatever
    // its form says; the order of the ifs decides which rule wins.
    const QString name = QString::fromLatin1(c.column);
    // These two columns hold a day without a time. The test must stand before the dateColumn one,
    // which would otherwise hand them a QDateTime if they are marked as date columns.
    if (name == QLatin1String("DateRec") || name == QLatin1String("DeathDate"))
        return QDate(2016, 12, 31);
    // The last second of the year gives hour, minute and second non-zero values, so a column that
    // drops a part of the moment fails the comparison.
    if (c.dateColumn)
        return QDateTime(QDate(2016, 12, 31), QTime(23, 59, 59));
    if (name.compare(QLatin1String("DecId"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("8912315800089");
    if (name.compare(QLatin1String("bodytag"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Ko0001234");
    if (name.compare(QLatin1String("Branch"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Brimhollow Funeral Services West");
    // From here on the values are text, dates included: a column whose form is a date or moment
    // but which is not marked dateColumn gets the slashed text and is compared as a string.
    switch (c.form) {
    case ColumnForm::Money: return QStringLiteral("R 1 234 567.89");
    case ColumnForm::FlagYN:
    case ColumnForm::Fixed: return QStringLiteral("Y");
    case ColumnForm::Flag10:
    case ColumnForm::CoffinSize: return QStringLiteral("5");
    case ColumnForm::Date: return QStringLiteral("2016/12/31");
    case ColumnForm::MomentMinutes: return QStringLiteral("2016/12/31 23:59");
    case ColumnForm::MomentSeconds:
    case ColumnForm::ServerTime: return QStringLiteral("2016/12/31 23:59:59");
    // The leading blank is part of the value; a column or reader that trims it makes the
    // comparison fail.
    case ColumnForm::TotalFrom13: return QStringLiteral(" 1234567.89");
    // Sixty lines of 109 characters with 59 line breaks of two characters make 6540 + 118 = 6658
    // characters, far beyond what a 255-character column could take.
    case ColumnForm::Lines:
        return QStringList(60, QStringLiteral("Family asks for the service to start at ten; the choir brings "
                                               "its own hymn books and the tent faces the road."))
            .join(QStringLiteral("\r\n"));
    // The 120 accented letters take two bytes each in UTF-8, so this is 124 characters but 244
    // bytes. A wrong character set changes the letters and a cut value loses its closing " end".
    default:
        // Names, addresses, descriptions and the other screens' notes.
        return QString(120, QChar(0x00E9)) + QStringLiteral(" end");
    }
}

class FuneralRecords : public testsupport::DbTest
{
};

TEST_F(FuneralRecords, an_arrangement_with_every_column_at_its_longest_reads_back_as_written)
{
    // The three lists grow together: entry n of the columns, the placeholders and the values
    // belong to the same column, and the binding below relies on that.
    QStringList columns, params;
    std::vector<data::Value> values;
    for (const funerals::FuneralColumn& c : funerals::funeralColumns()) {
        columns << QStringLiteral("`%1`").arg(QLatin1String(c.column));
        // The number is taken before the value is pushed, so the first column gets :p0 and the
        // value at index 0, the second :p1 and index 1.
        params << QStringLiteral(":p%1").arg(values.size());
        values.push_back(longestValue(c));
    }
    data::Query insert(db(), QStringLiteral("INSERT INTO funeral (%1) VALUES (%2)")
                                 .arg(columns.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
    // The names are bound without the colon that marks them in the statement; index i finds the
    // placeholder made when values held i entries.
    for (size_t i = 0; i < values.size(); ++i)
        insert.bind(QStringLiteral("p%1").arg(i), values[i]);
    insert.execSql();

    data::Query read(db(), QStringLiteral("SELECT * FROM funeral WHERE tranid = :id"));
    read.bind("id", insert.lastInsertId()).open();
    // An ASSERT rather than an EXPECT, since without a row the field reads below would have
    // nothing to compare.
    ASSERT_FALSE(read.eof());
    size_t i = 0;
    // This second walk pairs columns with values by position alone, so funeralColumns() must give
    // the same order as it did while the insert was built.
    for (const funerals::FuneralColumn& c : funerals::funeralColumns()) {
        SCOPED_TRACE(c.column);
        const data::Field f = read.field(QString::fromLatin1(c.column));
        const data::Value& v = values[i++];
        // The kind of value held picks the comparison, so dates are compared as dates and not as
        // the server's text for them. A fourth kind returned by longestValue would make std::get
        // throw here.
        if (const auto* d = std::get_if<QDate>(&v))
            EXPECT_EQ(f.asDate(), *d);
        else if (const auto* t = std::get_if<QDateTime>(&v))
            EXPECT_EQ(f.asDateTime(), *t);
        else
            EXPECT_EQ(f.asString(), std::get<QString>(v));
    }
}

TEST_F(FuneralRecords, a_new_arrangement_row_leaves_unwritten_columns_null)
{
    // The SELECT below has no WHERE and looks at its first row, so the case counts on this being
    // the sole arrangement in the table.
    exec("INSERT INTO funeral (DecName, DecId) VALUES ('Thandi Mokoena', '8001015800081')");
    data::Query q(db(), QStringLiteral("SELECT authcan, authcanwho, membacc, stockdone, ChurchToGrave FROM funeral"));
    q.open();
    // Asking isNull() tells an unwritten column from one defaulting to empty text, which a
    // comparison with "" could miss.
    for (const char* column : {"authcan", "authcanwho", "membacc", "stockdone", "ChurchToGrave"})
        EXPECT_TRUE(q.field(QString::fromLatin1(column)).isNull()) << column;
}

TEST_F(FuneralRecords, date_columns_take_the_statement_texts)
{
    // Months, days, hours and minutes stand without leading zeros, and the moments come with and
    // without seconds; the server has to read '2016/3/5 9:5' as five past nine.
    exec("INSERT INTO funeral (DateRec, DeathDate, LowerDate, ChurchToGrave, authdate) "
         "VALUES ('2016/3/5', '2016/3/1', '2016/3/5 9:5', '2016/3/5 14:30', '2016/3/5 9:5:0')");
    data::Query q(db(), QStringLiteral("SELECT DateRec, LowerDate, ChurchToGrave, authdate FROM funeral"));
    q.open();
    EXPECT_EQ(q.field("DateRec").asDate(), QDate(2016, 3, 5));
    EXPECT_EQ(q.field("LowerDate").asDateTime(), QDateTime(QDate(2016, 3, 5), QTime(9, 5)));
    EXPECT_EQ(q.field("ChurchToGrave").asDateTime(), QDateTime(QDate(2016, 3, 5), QTime(14, 30)));
    EXPECT_EQ(q.field("authdate").asDateTime(), QDateTime(QDate(2016, 3, 5), QTime(9, 5)));
}

TEST_F(FuneralRecords, an_admitted_body_reads_as_its_readers_expect_and_a_full_one_reads_back)
{
    // The columns read next are left out of this insert on purpose, so their values come from the
    // table's defaults: the texts "None" and "N" for three of them, null for scan2.
    insert("body", {{"bodytag", "Ko0001234"}, {"name", "Sipho Dlamini"}, {"idno", "7505055800087"},
                    {"branch", "Korvash"}, {"inmort", "Y"}, {"scan1", QDateTime(QDate(2024, 2, 1), QTime(8, 15))}});
    data::Query q(db(), QStringLiteral("SELECT receiptnr, ismember, havefun, scan2 FROM body"));
    q.open();
    EXPECT_EQ(q.field("receiptnr").asString(), "None");
    EXPECT_EQ(q.field("ismember").asString(), "N");
    EXPECT_EQ(q.field("havefun").asString(), "N");
    EXPECT_TRUE(q.field("scan2").isNull());

    // Seconds other than zero show that the scan columns keep the moment to the second.
    const QDateTime scan(QDate(2024, 2, 3), QTime(16, 40, 5));
    // This is the second body in the table, so it is read back by the key that insert() returns
    // and not as the first row found.
    const qint64 id = insert("body", {{"bodytag", "Brimhollow123"}, {"name", QString(100, QLatin1Char('N'))},
                                      {"idno", "7505055800087"}, {"branch", "Brimhollow"}, {"inmort", "O"},
                                      {"scan1", scan}, {"scan6", scan}, {"receiptnr", "99999"},
                                      {"ismember", "F12345678901"}, {"havefun", "123456"}, {"taskid", "98765"},
                                      {"overs", "Y"}, {"transto", "Sa0004567"}, {"locat", "Saltrey hospital"}});
    data::Query full(db(), QStringLiteral("SELECT * FROM body WHERE tranid = :id"));
    full.bind("id", id).open();
    EXPECT_EQ(full.field("name").asString(), QString(100, QLatin1Char('N')));
    EXPECT_EQ(full.field("scan6").asDateTime(), scan);
    EXPECT_EQ(full.field("ismember").asString(), "F12345678901");
    EXPECT_EQ(full.field("locat").asString(), "Saltrey hospital");
}

TEST_F(FuneralRecords, a_funeral_side_receipt_reads_back_with_its_whole_number_and_dates)
{
    const qint64 id = insert(
        "funrec", {{"RecNr", 104233}, {"what", "Coffin / Flower"}, {"branch", "Korvash"}, {"User", "Ann"},
                   {"RecDate", QDate(2016, 3, 5)}, {"DateMod", QDateTime(QDate(2016, 3, 5), QTime(9, 5, 7))},
                   {"Payer", "Nomsa Dlamini"}, {"Amount", "12500.00"}, {"Comments", "Paid in cash\r\nBalance by EFT"},
                   {"decid", "7505055800087"}, {"MortNo", "Ko0001234"}, {"item", "Casket - Dome"},
                   {"cofname", "Casket - Dome - Polished Pine"}, {"itemnr", "C000123"}});
    data::Query q(db(), QStringLiteral("SELECT * FROM funrec WHERE tranid = :id"));
    q.bind("id", id).open();
    // 104233 is above 65535, so a 16-bit column could not hold it.
    EXPECT_EQ(q.field("RecNr").asInt64(), 104233);
    EXPECT_EQ(q.field("RecDate").asDate(), QDate(2016, 3, 5));
    // Balance is not among the values inserted; the "0" is the table's default, unlike the columns
    // below, which stay null.
    EXPECT_EQ(q.field("Balance").asString(), "0");
    EXPECT_EQ(q.field("Comments").asString(), "Paid in cash\r\nBalance by EFT");
    EXPECT_EQ(q.field("cofname").asString(), "Casket - Dome - Polished Pine");
    // Not authorised yet, no stock moved, and no tombstone columns for this kind.
    for (const char* column : {"authname", "authdate", "stockdone", "stonenr", "jobnr", "deceased"})
        EXPECT_TRUE(q.field(QString::fromLatin1(column)).isNull()) << column;
}

} // namespace
