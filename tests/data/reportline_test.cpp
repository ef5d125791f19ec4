// A report line made value by value from a result's stored bytes writes
// exactly what the line made of the values' text writes.
#include "support/awkwardvalues.h"
#include "support/dbfixture.h"
#include "data/data.h"
#include "data/reportfile.h"

#include <gtest/gtest.h>

namespace {

using ReportLineTest = testsupport::DbTest;

// Each value is bound, read back as a row and joined into a line in two ways, from the fields and
// from their texts. Both must equal the bytes of the texts joined first and then turned into
// Windows-1252 as a whole.
TEST_F(ReportLineTest, a_rows_values_give_the_bytes_of_the_joined_text_for_every_awkward_value)
{
    QStringList values = testsupport::AwkwardValues();
    for (const testsupport::CodePageValue& v : testsupport::CodePageValues())
        values << v.stored;
    values << QString() << QStringLiteral("\"") << QStringLiteral(" \"a\"\" , b\" ")
           << QStringLiteral("Caf\u00e9 \"Ren\u00e9\", \u20ac 5") << QString(3000, QLatin1Char('x')) + QStringLiteral(", y")
           << QStringLiteral("=1+2") << QStringLiteral("=HYPERLINK(\"http://x.example/\",\"Pay\")") << QStringLiteral("-1+2")
           << QStringLiteral("@SUM(1)") << QStringLiteral("\t=1") << QStringLiteral("+27 82 555") << QStringLiteral("-12.50");
    // wrapped sets < and > round the value, so that blanks or quotes at its ends also occur in the
    // middle of a text.
    data::Query q(db(), QStringLiteral("SELECT :v AS v, NULL AS nothing, 12 AS whole, CAST('-3.50' AS DECIMAL(12,2)) "
                                       "AS amount, DATE '2025-03-30' AS day, TIMESTAMP '2025-03-30 02:30:00' AS at, "
                                       "CONCAT('<', :v, '>') AS wrapped"));
    // One line object serves all values and separators, so clear() has to leave nothing of the
    // line before.
    data::ReportLine line;
    for (const QString& v : values) {
        q.bind("v", v).open();
        QStringList texts;
        for (int c = 0; c < q.fieldCount(); ++c)
            texts << q.field(c).asString();
        for (const char* separator : {",", " , ", "  ,"}) {
            SCOPED_TRACE(v.left(40).toStdString() + " / '" + separator + "'");
            const QString sep = QString::fromLatin1(separator);
            const QByteArray want = data::Windows1252(data::FieldBlanksInsideQuotes(data::ReportJoin(texts, sep)));
            line.clear();
            // No separator goes before the first field: for c = 0 the value is added straight to
            // the line.
            for (int c = 0; c < q.fieldCount(); ++c)
                (c ? line.text(QLatin1String(separator)) : line).value(q.field(c));
            EXPECT_EQ(line.bytes().toByteArray(), want) << "from the fields";
            line.clear();
            for (int c = 0; c < texts.size(); ++c)
                (c ? line.text(sep) : line).value(texts[c]);
            EXPECT_EQ(line.bytes().toByteArray(), want) << "from the texts";
        }
    }
    // The query still stands on the row of the last value bound.
    EXPECT_TRUE(q.field("nothing").textBytes().isNull());
    EXPECT_TRUE(q.field("whole").textBytes().isNull()) << "a number's text is made by asString()";
}

} // namespace
