// The product catalogue and a tombstone order's files as the Qt renderer
// shows them: the catalogue with an item's picture, its upload panel, and
// the file list with the upload box over the order's page; every control
// whole and apart, a screenshot of each beside the test program.

#include "layoutfaults.h"
#include "support/mainwindowfixture.h"
#include "tombstones/catalogue.h"
#include "tombstones/stoneimages.h"
#include "tombstones/tombstonescreen.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

/** A catalogue picture of a coffin, 620 by 362, as PNG bytes. */
QByteArray coffinPicture()
{
    // Drawn in code so that the test needs no picture file. The outline has six corners, and the
    // gradient runs from y = 96 to 266, the top and bottom of that outline, so the shading covers
    // the whole lid.
    QImage picture(620, 362, QImage::Format_RGB32);
    picture.fill(QColor(236, 232, 224));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath lid;
    lid.moveTo(90, 181);
    lid.lineTo(190, 96);
    lid.lineTo(540, 116);
    lid.lineTo(560, 181);
    lid.lineTo(540, 246);
    lid.lineTo(190, 266);
    lid.closeSubpath();
    QLinearGradient wood(0, 96, 0, 266);
    wood.setColorAt(0, QColor(176, 122, 72));
    wood.setColorAt(1, QColor(112, 70, 36));
    p.fillPath(lid, wood);
    p.setPen(QPen(QColor(70, 42, 20), 4));
    p.drawPath(lid);
    p.setPen(QPen(QColor(212, 175, 55), 6));
    // The two strokes cross at (360, 181), the middle of both.
    p.drawLine(300, 181, 420, 181);
    p.drawLine(360, 141, 360, 221);
    // Painting has to be finished before the image is encoded below.
    p.end();
    QByteArray bytes;
    // The buffer writes straight into bytes, so the PNG is complete there once save returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

class CatalogueGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The setting names the same operator that SetUp signs in, so the upload panel is opened by
    // someone on the list.
    CatalogueGui() : MainWindow(QStringLiteral("CatalogueUploadOperators=System Administrator")) {}

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The second test inserts no order of its own; the one it opens comes from these seed
        // files.
        loadSeed({"01-shared.sql", "16-stock.sql", "10-tombstones.sql"});
        signIn(params(), QStringLiteral("System Administrator"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
    }
};

TEST_F(CatalogueGui, the_catalogue_shows_an_items_picture_and_its_upload_panel_whole)
{
    insert("stock", {{"stockcode", "CF101"}, {"description", "Pine Coffin Deluxe"}, {"branch", "Head Office"}});
    insert("stock", {{"stockcode", "CF102"}, {"description", "Oak Casket Imperial"}, {"branch", "Head Office"}});
    // The picture's stockcode column holds the item's description, not its code CF101. Only the
    // first coffin has a picture, so the test chooses that one to see it.
    insert("stockpic", {{"stockcode", "Pine Coffin Deluxe"}, {"filname", "pinedeluxe.png"}, {"stpic", coffinPicture()}});
    gui::MainWindowHost host(form);
    host.show();
    tombstones::CatalogueScreen& c = *form.Catalogue;
    c.CoffinCatalogue1Click();
    c.ComboBox171.choose(QStringLiteral("Coffins"));
    c.ComboBox172.choose(QStringLiteral("Pine Coffin Deluxe"));
    // Fatal, because a layout check without the picture would prove little. The desktop's errors
    // are printed to show why it did not load.
    ASSERT_TRUE(c.Image7.hasPicture()) << desktop.errors().join(QLatin1Char('\n')).toStdString();
    grabTo(host, QStringLiteral("catalogue-picture"));
    EXPECT_EQ(lines(layoutFaults(host, c.cofcat)), "");

    c.Button393.click();
    ASSERT_TRUE(c.Panel31.visible());
    c.ComboBox173.choose(QStringLiteral("Oak Casket Imperial"));
    // The names are only put in the boxes to show how long texts fit. The upload is not carried
    // out, so no such file has to exist.
    c.Edit597.setText(QStringLiteral("oakimperial.png"));
    c.Edit598.setText(QStringLiteral("c:\\pictures\\oak casket imperial.png"));
    grabTo(host, QStringLiteral("catalogue-upload"));
    EXPECT_EQ(lines(layoutFaults(host, c.Panel31)), "");
}

TEST_F(CatalogueGui, an_orders_files_and_the_upload_box_show_whole_over_the_page)
{
    tombstones::TombstoneScreen& s = *form.Tombstones;
    gui::MainWindowHost host(form);
    host.show();
    s.TombStClick();
    s.RadioButton3.click();
    s.StoneGrid.selectCell(1, 1);
    ASSERT_TRUE(s.pageOne.StoneDet.visible());
    // The rows take StoneRow, which is read after the order has been selected, so they belong to
    // the open order. They are inserted before Button225 opens the file list.
    for (const char* description : {"Stone photograph", "Signed order form"})
        insert("stoneimage", {{"stoneref", s.StoneRow}, {"user", "System Administrator"}, {"description", description},
                              {"datemod", QDateTime(QDate(2024, 3, 15), QTime(10, 30))}, {"imagetype", "pdf"}});
    s.pageOne.Button225.click();
    ASSERT_TRUE(s.Panel103.visible());
    tombstones::StoneImagesPanel& i = *s.Images;
    // Column 2 of the second file. Both rows have the same time, so the check holds whichever of
    // them is listed first.
    EXPECT_EQ(i.sg33.cell(2, 2), "15/03/2024 10:30:00");
    grabTo(host, QStringLiteral("tombstone-files"));
    EXPECT_EQ(lines(layoutFaults(host, s.Panel103)), "");

    i.Button227.click();
    i.Edit443.setText(QStringLiteral("Erected stone at the grave"));
    i.Edit444.setText(QStringLiteral("c:\\scans\\Mokoena erected stone.jpg"));
    grabTo(host, QStringLiteral("tombstone-files-upload"));
    EXPECT_EQ(lines(layoutFaults(host, i.Panel104)), "");
}

} // namespace
