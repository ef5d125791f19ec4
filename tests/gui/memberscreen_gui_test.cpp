#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "members/memberscreen.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "shell/tform1.h"
#include "support/dbfixture.h"
#include "support/fakeworkstation.h"
#include "support/headlessdesktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

/** The member screen on the main window, shown by the Qt renderer offscreen, over the demonstration data. */
class MemberScreenGui : public testsupport::DbTest
{
protected:
    MemberScreenGui()
        : paths(root.path(), root.path() + QStringLiteral("/prog"))
        , form(shell::Services{desktop, paths, settings, workstation})
    {
    }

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
        QDir().mkpath(paths.programDir());
        for (const auto& [file, colour] : {std::pair{"DECEASED.BMP", Qt::black}, std::pair{"cANCELLED.BMP", Qt::red}}) {
            QImage img(32, 16, QImage::Format_RGB32);
            img.fill(colour);
            ASSERT_TRUE(img.save(paths.programDir() + QLatin1Char('/') + QLatin1String(file), "BMP"));
        }

        form.db().open(params());
        form.login.UserName = QStringLiteral("ann");
        form.login.UserBranch = QStringLiteral("Head Office");
        form.login.UserLock = QStringLiteral("1");
        form.login.SecureString = QString(150, QLatin1Char('1'));
        form.Members->loadCodeLists(form.db());
        form.get<ui::Panel>("Login").hide();
        form.Members->Members.show();
        form.Members->Members.bringToFront();
    }

    QTemporaryDir root;
    testsupport::HeadlessDesktop desktop;
    platform::EditionSettings settings;
    testsupport::FakeWorkstation workstation;
    platform::Paths paths;
    shell::TForm1 form;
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
