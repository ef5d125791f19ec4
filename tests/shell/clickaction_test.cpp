// A statement that the server refuses inside an operator's click: the action
// ends there with the standard error message, and what it wrote before stays.
#include "support/dbfixture.h"
#include "support/headlessdesktop.h"

#include "data/data.h"
#include "ui/ui.h"

using data::Query;
using testsupport::HeadlessDesktop;

namespace {

class ClickActionTest : public testsupport::DbTest
{
protected:
    HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::Panel panel{form, "Panel1"};
    ui::Button button{panel, "Button1"};

    void writeRow(const QString& description)
    {
        Query q(db(), QStringLiteral("INSERT INTO accesslog (`User`, `Description`) VALUES (:u, :d)"));
        q.bind("u", "ann").bind("d", description).execSql();
    }
};

TEST_F(ClickActionTest, ServerErrorEndsTheActionWithItsMessageAndEarlierRowsStay)
{
    int reachedTheEnd = 0;
    button.onClick = [&] {
        writeRow(QStringLiteral("first"));
        Query bad(db(), QStringLiteral("INSERT INTO accesslog (nosuchcolumn) VALUES (:v)"));
        bad.bind("v", "x").execSql();
        writeRow(QStringLiteral("never"));
        ++reachedTheEnd;
    };
    button.click();

    EXPECT_EQ(reachedTheEnd, 0);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(desktop.messages()[0].caption, desktop.title());
    EXPECT_THAT(desktop.messages()[0].text.toStdString(), ::testing::HasSubstr("nosuchcolumn"));
    EXPECT_EQ(rowCount(QStringLiteral("accesslog")), 1);
    EXPECT_EQ(auditCount(QStringLiteral("first")), 1);
    EXPECT_EQ(auditCount(QStringLiteral("never")), 0);

    // The connection and the program carry on: the next click writes again.
    button.onClick = [&] { writeRow(QStringLiteral("again")); };
    button.click();
    EXPECT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(auditCount(QStringLiteral("again")), 1);
}

} // namespace
