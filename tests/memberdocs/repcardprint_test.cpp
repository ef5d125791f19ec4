// The representative card panel against the private print server: who may
// open it, the sides printed in order, the FAIS lines read back, a front
// skipped for want of a name, and a photo or background that cannot be read.

#include "memberdocs/repcardprint.h"
#include "members/memberfixture.h"
#include "print/printers.h"
#include "shell/menubar.h"
#include "shell/welcomepanel.h"
#include "support/pdfboxes.h"
#include "support/printserver.h"

namespace {

// Drives the card panel through its own widgets and judges it by the jobs the print server then
// holds. SetUp supplies the pictures, the operator and the captions that the printed text is
// checked against. A test calls open() first, then print(), which sets every box afresh so that
// nothing carries over from an earlier call. Jobs may already be on the server, so the tests take
// counts first and look for the difference afterwards.
class RepCardTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function, so the check after it
        // is needed to keep the lines below from using a fixture that did not come up.
        MemberFixture::SetUp();
        if (HasFatalFailure())
            return;
        writePicture(testsupport::kProgramFolder + "/card1.bmp", Qt::white, QSize(200, 120));
        writePicture("c/photos/lerato.bmp", Qt::gray, QSize(90, 120));
        // With no list of its own set for this panel, the administrators' list decides, which is
        // what lets "boss" open it.
        settings = platform::EditionSettings::parse("AdminOperators=boss\n");
        form.Login->UsersName1.setText("boss");
        form.Members->Label46.setCaption("Tarvik Insurance");
        // The front's text is checked against these captions: the short name ends up in the FAIS
        // line, the other two behind "Tel :" and "Fax :". The name at the top comes from the
        // Members caption above.
        form.Welcome->Label2693.setCaption("Tarvik");
        form.Welcome->Label2694.setCaption("011 555 0100");
        form.Welcome->Label2695.setCaption("011 555 0199");
        ASSERT_TRUE(form.printers->SetPrinter2());
    }

    memberdocs::RepCardScreen& s() { return *form.RepCards; }

    void open()
    {
        // Goes through the menu item, so the operator rule applies here too. A failed ASSERT ends
        // only this helper; the calling test runs on with the failure recorded.
        form.get<ui::MenuItem>("PrintRepCard1").click();
        ASSERT_TRUE(s().printrepcard.visible());
    }

    /** Fills the boxes, ticks the sides given and prints. */
    void print(const QString& name, const QString& id, const QString& photo, bool front, bool back,
               bool supervised = false)
    {
        s().Edit300.setText(name);
        s().Edit301.setText(id);
        s().Edit302.setText(photo);
        s().CheckBox82.setChecked(supervised);
        s().CheckBox80.setChecked(front);
        s().CheckBox81.setChecked(back);
        // The tests count jobs as soon as this returns, so they rely on the click having finished
        // the print.
        s().Button119.click();
    }

    // Callers take back() as the newest job, so the numbers have to come in ascending order.
    std::vector<int> jobs(const char* side)
    {
        return testsupport::jobNumbersByTitle("Report", QStringLiteral("Rep Card %1").arg(side));
    }

    // Printed lines are joined with " / ", so a phrase that wraps on the card is not found by
    // contains(); the long name below is checked word by word for that reason.
    QString printedText(int job)
    {
        return testsupport::slipText(testsupport::pdfLines(testsupport::jobBytes("Report", job))).join(" / ");
    }
};

TEST_F(RepCardTest, WhoOpensItTheOwnListOnceSetElseTheAdministrators)
{
    // With the panel's own list empty, the administrators' list decides and "BOSS" matches "boss".
    // Once the own list is "ann, cas" it replaces the other one: "Cas" gets in despite the space
    // and the capital, and "boss" no longer does. With both lists empty nobody gets in.
    const struct
    {
        const char* repCard;
        const char* admin;
        const char* login;
        bool opens;
    } cases[] = {
        {"", "boss", "boss", true},         {"", "boss", "BOSS", true},        {"", "boss", "ann", false},
        {"ann, cas", "boss", "ann", true},  {"ann, cas", "boss", "Cas", true}, {"ann, cas", "boss", "boss", false},
        {"", "", "boss", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 | %2 | %3").arg(c.repCard, c.admin, c.login).toStdString());
        settings = platform::EditionSettings::parse(
            QStringLiteral("RepCardOperators=%1\nAdminOperators=%2\n").arg(c.repCard, c.admin));
        form.Login->UsersName1.setText(c.login);
        // Works from the settings and the user name set just above, so it has to come after both.
        form.Menu->applyLoginRules(shell::LoggedInContext(form));
        EXPECT_EQ(form.get<ui::MenuItem>("PrintRepCard1").visible(), c.opens);
        // The panel tests the same rule, whatever the menu shows.
        form.get<ui::MenuItem>("PrintRepCard1").show();
        // Hidden first, or a panel left open by an earlier row would pass for one opened by this
        // click.
        s().printrepcard.hide();
        form.get<ui::MenuItem>("PrintRepCard1").click();
        EXPECT_EQ(s().printrepcard.visible(), c.opens);
    }
}

TEST_F(RepCardTest, OpeningEmptiesTheBoxesAndTheChooserFillsThePhoto)
{
    open();
    // Typed in so that the empty boxes after reopening prove a clearing, not merely that nothing
    // was ever entered.
    s().Edit300.setText("x");
    s().Edit301.setText("y");
    s().Edit302.setText("z");
    s().Button118.click();
    EXPECT_FALSE(s().printrepcard.visible());
    open();
    EXPECT_EQ(s().Edit300.text(), "");
    EXPECT_EQ(s().Edit301.text(), "");
    EXPECT_EQ(s().Edit302.text(), "");

    desktop.chooseFile(local("c/photos/lerato.bmp"));
    s().Button117.click();
    EXPECT_EQ(s().Edit302.text().toLower(), "c:\\photos\\lerato.bmp");
    // No file chosen stands for a cancelled chooser: the path already in the box must stay.
    desktop.chooseFile(std::nullopt);
    s().Button117.click();
    EXPECT_EQ(s().Edit302.text().toLower(), "c:\\photos\\lerato.bmp");
}

TEST_F(RepCardTest, BothSidesAreTwoJobsFrontFirstAndTheFaisLineFollowsSupervision)
{
    open();
    const std::size_t fronts = jobs("Front").size(), backs = jobs("Back").size();
    print("Lerato Dube", "8001015009087", "c:\\photos\\lerato.bmp", true, true);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    ASSERT_EQ(jobs("Front").size(), fronts + 1);
    ASSERT_EQ(jobs("Back").size(), backs + 1);
    // Relies on job numbers rising in the order the jobs are sent.
    EXPECT_LT(jobs("Front").back(), jobs("Back").back());
    const QString front = printedText(jobs("Front").back());
    for (const char* text : {"Tarvik Insurance", "Tel : 011 555 0100", "Fax : 011 555 0199", "Name : Lerato Dube",
                             "Id No : 8001015009087", "Qualified FAIS Representetive for Tarvik Group"})
        EXPECT_TRUE(front.contains(text)) << text << " in " << front.toStdString();
    EXPECT_EQ(printedText(jobs("Back").back()), "Authorized Financial Service Provider");

    // An empty photo path is allowed: the front still prints, one more than before, while the
    // back's count stays where it was.
    print("Lerato Dube", "8001015009087", "", true, false, true);
    ASSERT_EQ(jobs("Front").size(), fronts + 2);
    EXPECT_EQ(jobs("Back").size(), backs + 1);
    EXPECT_TRUE(printedText(jobs("Front").back()).contains("FAIS Representative Under Supervision for Tarvik"))
        << printedText(jobs("Front").back()).toStdString();

    // The longest company name a card carries: every word on the card, none over another.
    form.Welcome->Label2693.setCaption("Tarvik Developing Markets Funeral Insurance");
    print("Lerato Dube", "8001015009087", "c:\\photos\\lerato.bmp", true, false);
    const std::vector<testsupport::PdfPageBoxes> card =
        testsupport::pdfPageBoxes(testsupport::jobBytes("Report", jobs("Front").back()));
    ASSERT_EQ(card.size(), 1u);
    EXPECT_EQ(testsupport::pdfLayoutFaults(card).join('\n').toStdString(), "");
    // The line goes on under itself: its words in order over the lines.
    const QString longFront = printedText(jobs("Front").back());
    // indexOf gives -1 for a missing word. The test for fais >= 0 and the two strict comparisons
    // together therefore prove that all three words were found, and in this order.
    const qsizetype fais = longFront.indexOf("Qualified FAIS"), funeral = longFront.indexOf("Funeral"),
                    group = longFront.lastIndexOf("Group");
    EXPECT_TRUE(fais >= 0 && fais < funeral && funeral < group) << longFront.toStdString();
    EXPECT_EQ(rowCount("accesslog"), 0);
}

TEST_F(RepCardTest, WhatIsSkippedAndWhatStopsThePrint)
{
    open();
    const std::size_t fronts = jobs("Front").size(), backs = jobs("Back").size();

    // Neither side ticked: nothing.
    print("Lerato Dube", "8001015009087", "", false, false);
    // An empty name or number skips the front without a word; the back still prints.
    print("", "8001015009087", "", true, true);
    // Only the front is ticked here, so the one new back job counted below must come from the call
    // before.
    print("Lerato Dube", "", "", true, false);
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(jobs("Front").size(), fronts);
    EXPECT_EQ(jobs("Back").size(), backs + 1);

    // A photo that is no bitmap, or none at all, and a missing background: the standard error, nothing printed.
    writeFile("c/photos/notes.bmp", {"not a picture"});
    // A sound picture in the wrong format: being readable as an image is not enough for the photo.
    const QImage jpeg(40, 40, QImage::Format_RGB32);
    ASSERT_TRUE(jpeg.save(local("c/photos/face.jpg"), "JPG"));
    for (const char* photo : {"c:\\photos\\notes.bmp", "c:\\photos\\face.jpg", "c:\\photos\\none.bmp"}) {
        SCOPED_TRACE(photo);
        // Errors pile up over the calls, so they are cleared to count exactly one for this photo.
        desktop.clearMessages();
        print("Lerato Dube", "8001015009087", photo, true, true);
        EXPECT_EQ(desktop.errors().size(), 1);
    }
    desktop.clearMessages();
    QFile::remove(local(testsupport::kProgramFolder + "/card1.bmp"));
    // The photo box is empty, which leaves the removed background as the only cause of the error.
    print("Lerato Dube", "8001015009087", "", true, true);
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(jobs("Front").size(), fronts);
    // Both sides were ticked in the failing calls, so an unchanged count shows that an error over
    // the front keeps the back from printing as well.
    EXPECT_EQ(jobs("Back").size(), backs + 1);
}

} // namespace
