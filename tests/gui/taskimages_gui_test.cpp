// The task images panel with two files listed and its upload page open over
// the list, whole on the screen and grabbed to a PNG beside the test program.
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskimages.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

class TaskImagesGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)));
        host = std::make_unique<gui::MainWindowHost>(form);
        host->show();
    }

    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(TaskImagesGui, TheListAndTheUploadPageShowWhole)
{
    tasks::StoreTaskImage(db(), "105", "Site photo", ".jpg", "x", "Ben Dube");
    tasks::StoreTaskImage(db(), "105", "Quote from the roofer", "", "x", "Cara Nkosi");
    signIn(params(), "Ann Smith", "Korvash");
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.taskman.show();
    t.taskman.bringToFront();
    t.editor.Label1524.setCaption("105");
    t.editor.Panel79.show();
    t.editor.Panel79.bringToFront();
    t.editor.Button610.click();
    ASSERT_TRUE(t.taskimag.visible());
    grabTo(*host, "taskimages-list");
    EXPECT_EQ(lines(layoutFaults(*host, t.taskimag)), "");
    form.TaskImages->Button612.click();
    ASSERT_TRUE(t.Panel180.visible());
    grabTo(*host, "taskimages-upload");
    EXPECT_EQ(lines(layoutFaults(*host, t.Panel180)), "");
}

} // namespace
