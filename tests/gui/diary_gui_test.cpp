// The diary's entry form with its people panel beside it, an entry of the
// operator's opened with invitees of the staff and from outside, the notes
// panel in its place, the settings panel over the day grid and the image
// panel with its upload panel: whole on the screen and grabbed to PNGs
// beside the test program.
#include "diary/diaryscreen.h"
#include "layoutfaults.h"
#include "tasks/taskimages.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Keeps the window host as a member, unlike a test that makes its own, so all four tests start
// with the window already shown and Ann Smith signed in.
class DiaryGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The entries stored by the tests are on this same day, 5 March 2024, so the diary opened
        // from its menu has them on the current day.
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)));
        for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        signIn(params(), "Ann Smith", "Korvash");
        form.get<ui::Panel>("Login").hide();
        host = std::make_unique<gui::MainWindowHost>(form);
        host->show();
    }

    void operate(const std::function<void()>& action) { form.desktop().dispatcher().operatorInput(action); }

    // A fixture's own members are destroyed before its base classes, so the host goes while the
    // form it shows still exists.
    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(DiaryGui, the_entry_form_with_its_people_and_notes_panels_shows_whole)
{
    // The invitees cover different cases: Ben is staff and has accepted, Cara is staff without an
    // answer, and Thabo is from outside with "Maybe". The notes hold a line break, so they take
    // two lines in the notes panel. The returned id is what opens the entry below.
    const qint64 id = insert("diary", {{"user", "Ann Smith"},
                                       {"desc1", "Meet the Dlamini family"},
                                       {"locat", "Chapel"},
                                       {"taskid", "105"},
                                       {"notes", "Bring the brochures\r\nand the price list"},
                                       {"sdate", QDateTime(QDate(2024, 3, 5), QTime(10, 0))},
                                       {"edate", QDateTime(QDate(2024, 3, 5), QTime(11, 30))},
                                       {"user1", "Ben Dube"}, {"user1sys", "Y"}, {"user1ans", "Accepted"},
                                       {"user2", "Cara Nkosi"}, {"user2sys", "Y"},
                                       {"user3", "Thabo Mokoena (florist)"}, {"user3sys", "N"}, {"user3ans", "Maybe"},
                                       {"comm", "~Venue booked~Ann Smith 04/03/2024 16:12:40~______________________~"}});
    diary::DiaryScreen& d = *form.Diary;
    // The diary is shown directly here instead of through its menu item, so the test fills the
    // name box itself. Ann, whose entry this is, is put in the box before the entry is opened.
    operate([&] {
        d.diary.show();
        d.diary.bringToFront();
        d.ComboBox412.setItems({"Ann Smith", "Ben Dube"});
        d.ComboBox412.setText("Ann Smith");
        d.OpenDiaryEntry(id);
    });
    operate([&] { d.Button595.click(); });
    // Both panels are asserted before the grab, because a picture of the entry form without its
    // people panel would not be the state under test.
    ASSERT_TRUE(d.Panel196.visible());
    ASSERT_TRUE(d.Panel195.visible());
    grabTo(*host, "diary-entry-people");
    // The entry panels lie over the day view while they show.
    EXPECT_EQ(lines(layoutFaults(*host, d.diary, {"Panel195", "Panel196", "Panel197"})), "");
    // The check above lets the panels lie over the day view; this one and the next look at each
    // panel's own contents.
    EXPECT_EQ(lines(layoutFaults(*host, d.Panel196)), "");
    EXPECT_EQ(lines(layoutFaults(*host, d.Panel195)), "");

    operate([&] { d.Button619.click(); });
    ASSERT_TRUE(d.Panel197.visible());
    grabTo(*host, "diary-notes");
    EXPECT_EQ(lines(layoutFaults(*host, d.Panel197)), "");

    operate([&] {
        // The name is changed before the button is clicked, so the new entry is begun with Ben in
        // the box while Ann is the one signed in.
        d.ComboBox412.setText("Ben Dube");
        d.Button662.click();
    });
    grabTo(*host, "diary-new-entry");
    EXPECT_EQ(lines(layoutFaults(*host, d.Panel196)), "");
}

TEST_F(DiaryGui, the_day_view_with_a_holiday_and_entries_shows_whole)
{
    insert("holiday", {{"holiday", QDate(2024, 3, 5)}, {"description", "Founders Day"}});
    // Each entry lasts an hour, so 9:00 to 10:00 and 9:15 to 10:15 overlap and the day view has to
    // fit both. The 7:30 entry is the only one marked complete.
    const struct
    {
        QTime start;
        const char* summary;
        const char* complete;
    } entries[] = {{QTime(7, 30), "Open the chapel", "Y"},
                   {QTime(9, 0), "Meet the Dlamini family", ""},
                   {QTime(9, 15), "Call the florist", ""},
                   {QTime(14, 30), "Graveside service, Westpark", ""},
                   {QTime(18, 0), "Staff meeting", ""}};
    // QTime wraps at midnight, and the end is put on the same date as the start. A start of 23:00
    // would therefore end at 00:00 that day, before it began; the latest here, 18:00, ends at
    // 19:00.
    for (const auto& e : entries)
        insert("diary", {{"user", "Ann Smith"}, {"desc1", e.summary}, {"complete", e.complete},
                         {"sdate", QDateTime(QDate(2024, 3, 5), e.start)},
                         {"edate", QDateTime(QDate(2024, 3, 5), e.start.addSecs(3600))}});
    diary::DiaryScreen& d = *form.Diary;
    form.get<ui::MenuItem>("Diary1").click();
    ASSERT_TRUE(d.diary.visible());
    // Makes sure the stored holiday has reached the grid's first cell before the picture is taken.
    ASSERT_EQ(d.StringGrid17.cell(0, 0), "Holiday");
    grabTo(*host, "diary-day");
    EXPECT_EQ(lines(layoutFaults(*host, d.diary)), "");
}

TEST_F(DiaryGui, the_settings_panel_lies_over_the_day_grid_whole)
{
    // One long and one very short name go through the layout check together with the three from
    // SetUp.
    for (const char* name : {"Dineo Khumalo-Pretorius", "Ed"})
        insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
    // Runs after the inserts, as an UPDATE passes over names that have no row yet. Ben and Dineo
    // both get Ann in diary1, and peopleBox(2) is expected below to have Dineo selected.
    exec("UPDATE users SET diary1 = 'Ann Smith' WHERE `Name` IN ('Ben Dube', 'Dineo Khumalo-Pretorius')");
    insertCodes(44, 1, {"Chapel", "Westpark Cemetery, Gate 3"});
    insertCodes(45, 1, {"Accepted", "Declined"});
    diary::DiaryScreen& d = *form.Diary;
    form.get<ui::MenuItem>("Diary1").click();
    d.Button669.click();
    ASSERT_TRUE(d.Settings.Panel198.visible());
    ASSERT_EQ(d.Settings.peopleBox(2).selectedItem(), "Dineo Khumalo-Pretorius");
    grabTo(*host, "diary-settings");
    // The whole diary is checked with the settings panel allowed over the day grid, then the panel
    // is checked by itself.
    EXPECT_EQ(lines(layoutFaults(*host, d.diary, {"Panel198"})), "");
    EXPECT_EQ(lines(layoutFaults(*host, d.Settings.Panel198)), "");
}

TEST_F(DiaryGui, the_image_panel_and_its_upload_panel_show_whole_beside_the_entry)
{
    const qint64 id = insert("diary", {{"user", "Ann Smith"},
                                       {"desc1", "Meet the Dlamini family"},
                                       {"sdate", QDateTime(QDate(2024, 3, 5), QTime(10, 0))},
                                       {"edate", QDateTime(QDate(2024, 3, 5), QTime(11, 30))}});
    // The files are stored under the entry's id, so the entry has to be inserted first. Their
    // names differ in length, which gives the image list both short and long lines to fit.
    for (const char* file : {"Signed quotation", "Photo of the chapel flowers, east side", "Minutes"})
        tasks::StoreAttachment(db(), diary::DiaryFiles, QString::number(id), file, ".jpg", "x", "Cara Nkosi");
    diary::DiaryScreen& d = *form.Diary;
    form.get<ui::MenuItem>("Diary1").click();
    // The entry is opened before the image button is clicked, since the files stored above belong
    // to that entry.
    operate([&] { d.OpenDiaryEntry(id); });
    d.Button676.click();
    ASSERT_TRUE(d.Images.Panel199.visible());
    grabTo(*host, "diary-images");
    // Both the entry panel and the image panel are open at this point, so both are named as lying
    // over the day view.
    EXPECT_EQ(lines(layoutFaults(*host, d.diary, {"Panel196", "Panel199"})), "");
    EXPECT_EQ(lines(layoutFaults(*host, d.Images.Panel199)), "");

    d.Images.Button678.click();
    ASSERT_TRUE(d.Images.Panel200.visible());
    grabTo(*host, "diary-images-upload");
    EXPECT_EQ(lines(layoutFaults(*host, d.Images.Panel199, {"Panel200"})), "") << "the upload panel lies over the list and its buttons";
    EXPECT_EQ(lines(layoutFaults(*host, d.Images.Panel200)), "");
}

} // namespace
