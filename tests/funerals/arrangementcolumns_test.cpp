// The one map of the arrangement's columns: it names every column of the
// table once, each control it names is on the screen with the map's kind
// and panel, and its statement labels are the save's. The date writer gives
// the statements' texts.

#include "funerals/arrangementcolumns.h"
#include "funerals/statementdates.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

class ArrangementColumns : public testsupport::DbTest, protected testsupport::MainWindow
{
};

TEST_F(ArrangementColumns, name_every_column_of_the_table_but_its_key_once)
{
    data::Query q(db(), QStringLiteral("SELECT column_name AS c FROM information_schema.columns "
                                       "WHERE table_schema = DATABASE() AND table_name = 'funeral'"));
    q.open();
    QStringList table;
    for (data::Query& r : q.rows())
        table << r.field("c").asString().toLower();
    ASSERT_GT(table.size(), 270);
    table.removeAll(QStringLiteral("tranid"));

    QStringList mapped;
    for (const funerals::FuneralColumn& c : funerals::funeralColumns())
        mapped << QString::fromLatin1(c.column).toLower();
    EXPECT_EQ(mapped.removeDuplicates(), 0);
    mapped.sort();
    table.sort();
    EXPECT_EQ(mapped, table);
}

TEST_F(ArrangementColumns, name_controls_that_are_on_the_screen_with_their_kind_and_panel)
{
    int named = 0;
    for (const funerals::FuneralColumn& c : funerals::funeralColumns()) {
        SCOPED_TRACE(c.column);
        for (const QString& name : c.controlNames()) {
            const ui::Control* control = form.findControl(name);
            ASSERT_NE(control, nullptr) << name.toStdString();
            EXPECT_STREQ(control->kind(), c.kind) << name.toStdString();
            bool onPanel = false;
            for (const ui::Control* p = control->parent(); p; p = p->parent())
                onPanel = onPanel || p->name() == QLatin1String(c.panel);
            EXPECT_TRUE(onPanel) << name.toStdString() << " is not on " << c.panel;
            ++named;
        }
        if (c.controlNames().isEmpty()) {
            EXPECT_STREQ(c.kind, "");
        }
    }
    EXPECT_GT(named, 180);
}

TEST_F(ArrangementColumns, label_their_writing_statements_as_the_save_does)
{
    static const QRegularExpression label(QStringLiteral("^(I|N[1-7]|E[1-8])$"));
    QStringList seen;
    for (const funerals::FuneralColumn& c : funerals::funeralColumns()) {
        for (const QString& s : c.statementLabels()) {
            EXPECT_TRUE(label.match(s).hasMatch()) << c.column << ": " << s.toStdString();
            seen << s;
        }
        // The other screens' columns have no statement of the save; the save's columns have one.
        EXPECT_EQ(c.form == funerals::ColumnForm::Other, c.statementLabels().isEmpty()) << c.column;
    }
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 16); // I, N1 to N7, E1 to E8: each writes something
    // A few statements, as the save lists them.
    EXPECT_EQ(funerals::columnsWrittenBy(QStringLiteral("N7")), QStringList{"lowerfin"});
    EXPECT_EQ(funerals::columnsWrittenBy(QStringLiteral("E8")), QStringList{"lowerfin"});
    EXPECT_EQ(funerals::columnsWrittenBy(QStringLiteral("N6")).size(), 10);
    EXPECT_EQ(funerals::columnsWrittenBy(QStringLiteral("E1")).size(), 40);
    EXPECT_TRUE(funerals::columnsWrittenBy(QStringLiteral("I")).contains(QStringLiteral("user")));
    // Kept from the first save: no update of an opened arrangement writes these.
    for (const char* kept : {"bodytag", "funcomm", "decarea", "dectown", "user", "datedone"})
        for (const QString& s : funerals::funeralColumn(QString::fromLatin1(kept))->statementLabels())
            EXPECT_FALSE(s.startsWith(QLatin1Char('E'))) << kept;
}

TEST(StatementDates, are_written_without_leading_zeros)
{
    const QDate march5(2016, 3, 5);
    struct Case
    {
        QString text, expected;
    };
    const Case cases[] = {
        {funerals::statementDate(march5), "2016/3/5"},
        {funerals::statementDate(QDate(2016, 12, 31)), "2016/12/31"},
        {funerals::statementMoment(QDateTime(march5, QTime(9, 5, 7))), "2016/3/5 9:5"},
        {funerals::statementMomentWithSeconds(QDateTime(march5, QTime(9, 5, 7))), "2016/3/5 9:5:7"},
        {funerals::statementMoment(QDateTime(march5, QTime(0, 0))), "2016/3/5 0:0"},
        {funerals::statementMomentWithSeconds(QDateTime(march5, QTime(0, 0))), "2016/3/5 0:0:0"},
        {funerals::statementMomentWithSeconds(QDateTime(march5, QTime(23, 59, 59))), "2016/3/5 23:59:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

} // namespace
