#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "members/memberscreen.h"
#include "support/mainwindowfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

/** The member screen on the main window, shown by the Qt renderer offscreen, over the demonstration data. */
class MemberScreenGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        data::ConnectionParams p = params();
        p.multiStatements = true;
        data::Connection loader(p);
        for (const char* file : {"01-shared.sql", "03-members.sql"}) {
            QFile f(QStringLiteral(BRANNOCK_SCHEMA_DIR "/seed/") + QLatin1String(file));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
            loader.execScript(QString::fromUtf8(f.readAll()));
        }
        // The pictures of the program folder, named as the installation names them.
        writePicture(testsupport::kProgramFolder + QStringLiteral("/DECEASED.BMP"), Qt::black);
        writePicture(testsupport::kProgramFolder + QStringLiteral("/cANCELLED.BMP"), Qt::red);

        signIn(params(), QStringLiteral("ann"), QStringLiteral("Head Office"));
        form.Members->loadCodeLists(form.db());
        form.get<ui::Panel>("Login").hide();
        form.Members->Members.show();
        form.Members->Members.bringToFront();
    }
};

TEST_F(MemberScreenGui, seeded_member_with_deceased_and_cancelled_dependants_grabs_to_a_png)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    s.EditFind.type(QStringLiteral("00001002"));
    ASSERT_EQ(s.Ini.text(), "Anna");
    s.Pages.choose(s.DependantsTab);
    host.renderer().flush();
    QCoreApplication::processEvents();

    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("Depen")));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->item(1, 0)->text(), "Pieter");
    EXPECT_EQ(grid->item(2, 7)->text(), "CANCELLED");
    // The status cells of the deceased and the cancelled dependant carry their pictures; others do not.
    EXPECT_FALSE(grid->item(1, 7)->background().texture().isNull());
    EXPECT_FALSE(grid->item(2, 7)->background().texture().isNull());
    EXPECT_TRUE(grid->item(1, 6)->background().texture().isNull());

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/memberscreen.png");
    const QPixmap px = host.grab();
    EXPECT_GE(px.width(), 787);
    EXPECT_TRUE(px.save(file)) << file.toStdString();
}

} // namespace
