// The body tag panel against the private print server: the tag number by
// branch, the back's bar code read back from the printed page, the front's
// branch, the pauses, what makes "Print" do nothing, a missing picture, and
// who may open the panel.

#include "memberdocs/tagprint.h"
#include "members/memberfixture.h"
#include "print/printers.h"
#include "shell/menubar.h"
#include "support/barcodereader.h"
#include "support/printserver.h"

namespace {

// The number is filled with zeros to seven digits, so "1234" becomes PSA0001234, but a longer one
// is kept whole: "12345678" gives PSA12345678. The branch must match to the letter, so "korvash"
// has no tag. This function is tested alone; the tests after it go through the panel, whose
// printed bar code must carry the same number.
TEST(BodyTagNumber, ThePrefixOfTheBranchBeforeTheNumberInSevenDigits)
{
    const struct
    {
        const char* branch;
        const char* cardNr;
        std::optional<QString> tag;
    } cases[] = {
        {"Korvash", "1234", "PKO0001234"},     {"Dravell", "1", "PDR0000001"},
        {"Brimhollow", "1234", "PBR0001234"},  {"Saltrey", "1234", "PSA0001234"},
        {"Fenrock", "0012345", "PFE0012345"},  {"Saltrey", "12345678", "PSA12345678"},
        {"Head Office", "1234", std::nullopt}, {"korvash", "1234", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memberdocs::BodyTagNumber(c.branch, c.cardNr), c.tag) << c.branch << " " << c.cardNr;
}

// Opens the panel as a Head Office user and counts the jobs whose titles carry the side and the
// card number. The tests use different numbers, 1234, 55 and 56, which keeps their jobs apart, and
// they still compare against a count taken beforehand.
class TagPrintTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        if (HasFatalFailure())
            return;
        writePicture(testsupport::kProgramFolder + "/body.BMP", Qt::white, QSize(400, 300));
        form.login.UserBranch = "Head Office";
        ASSERT_TRUE(form.printers->SetPrinter2());
    }

    memberdocs::TagPrintScreen& s() { return *form.BodyTags; }

    void open()
    {
        form.get<ui::MenuItem>("Print2").click();
        ASSERT_TRUE(s().tagprint.visible());
    }

    /** Chooses the branch (none for nullptr), types the card number, ticks the side (none for nullptr) and prints. */
    void print(const char* branch, const QString& cardNr, ui::CheckBox* side)
    {
        // With nullptr the box is left alone rather than emptied, so it means "no branch" only
        // while none has been chosen since the panel was opened.
        if (branch)
            s().ComboBox39.choose(QString::fromLatin1(branch));
        s().Edit232.setText(cardNr);
        // Both are cleared first, or a side ticked by an earlier call would still be set when no
        // side is asked for.
        s().CheckBox53.setChecked(false);
        s().CheckBox54.setChecked(false);
        if (side)
            side->setChecked(true);
        s().PrintTag.click();
    }

    int jobs(const char* side, const QString& cardNr)
    {
        return int(testsupport::jobNumbersByTitle("Report", QStringLiteral("Body Tag %1 %2").arg(side, cardNr)).size());
    }
};

TEST_F(TagPrintTest, OpeningEmptiesTheBranchAndTheNumberAndTheSidesTickOneAnother)
{
    open();
    EXPECT_EQ(s().ComboBox39.items(), QStringList({"Korvash", "Dravell", "Brimhollow", "Saltrey", "Fenrock"}));
    s().ComboBox39.choose("Dravell");
    s().Edit232.setText("77");
    s().CheckBox53.setChecked(true);
    // Ticking one side clears the other, in both directions, so a single print never covers both.
    s().CheckBox54.setChecked(true);
    EXPECT_FALSE(s().CheckBox53.checked());
    s().CheckBox53.setChecked(true);
    EXPECT_FALSE(s().CheckBox54.checked());

    s().CloseTag.click();
    EXPECT_FALSE(s().tagprint.visible());
    open();
    EXPECT_EQ(s().ComboBox39.itemIndex(), -1);
    EXPECT_EQ(s().ComboBox39.text(), "");
    EXPECT_EQ(s().Edit232.text(), "");
}

TEST_F(TagPrintTest, ThePanelOpensOnlyForWhomTheMenuShowsIt)
{
    const struct
    {
        // Here the case of the branch does not matter, unlike in the tag number's prefix.
        const char* branch;
        bool opens;
    } cases[] = {{"Head Office", true}, {"HEAD OFFICE", true}, {"Korvash", false}, {"Workshop", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branch);
        form.login.UserBranch = c.branch;
        s().tagprint.hide();
        form.get<ui::MenuItem>("Print2").click();
        EXPECT_EQ(s().tagprint.visible(), c.opens);
        // Asks the menu's own rule as well, so that the menu and the panel cannot drift apart.
        EXPECT_EQ(form.Menu->shows("Print2", shell::LoggedInContext(form)), c.opens);
    }
}

TEST_F(TagPrintTest, TheBackCarriesTheTagNumbersBarCodeAndTheFrontTheBranch)
{
    open();
    const int backs = jobs("Back", "1234");
    print("Saltrey", "1234", &s().CheckBox54);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    const std::vector<int> printed = testsupport::jobNumbersByTitle("Report", "Body Tag Back 1234");
    ASSERT_EQ(int(printed.size()), backs + 1);
    const QByteArray pdf = testsupport::jobBytes("Report", printed.back());
    // At this resolution the page's pixels match the units the tag is laid out in, so the
    // positions below can be compared directly.
    const QImage page = testsupport::renderPdfPage(pdf, 300);
    // A4 at 300 dots an inch.
    EXPECT_NEAR(page.width(), 2480, 3);
    EXPECT_NEAR(page.height(), 3508, 3);
    EXPECT_EQ(testsupport::readBarCodes(page).join(" "), "CODE-39:PSA0001234");
    // The image's white lies over the page from (40, 460); its bars start 40 of its 702 pixels in.
    int x = 0;
    // Row 550 lies 90 below the image's top edge, within the bars. The scan stops at the first
    // dark pixel, or at the page's edge if there is none, and then the next check fails.
    while (x < page.width() && qGray(page.pixel(x, 550)) > 128)
        ++x;
    // The 702 pixels are drawn 2160 wide, so 40 of them take 123 in whole numbers and the first
    // bar is expected at 163.
    EXPECT_NEAR(x, 40 + 40 * 2160 / 702, 3);
    // Same column, but 5 above the image's top edge: still white, so the bar does not begin too
    // high.
    EXPECT_GT(qGray(page.pixel(x, 455)), 128);
    // The only text on the back is the card number as typed; the prefix and the zeros appear in
    // the bars alone.
    EXPECT_EQ(testsupport::slipText(testsupport::pdfLines(pdf)), QStringList({"1234"}));

    const int fronts = jobs("Front", "1234");
    print("Saltrey", "1234", &s().CheckBox53);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    ASSERT_EQ(jobs("Front", "1234"), fronts + 1);
    const QByteArray front =
        testsupport::jobBytes("Report", testsupport::jobNumberByTitle("Report", "Body Tag Front 1234"));
    const QString text = testsupport::slipText(testsupport::pdfLines(front)).join(" ");
    EXPECT_TRUE(text.contains("Saltrey")) << text.toStdString();
    EXPECT_TRUE(text.contains("1234")) << text.toStdString();
    EXPECT_TRUE(testsupport::readBarCodes(testsupport::renderPdfPage(front, 150)).isEmpty());
    EXPECT_EQ(rowCount("accesslog"), 0);
}

TEST_F(TagPrintTest, WhatMakesPrintDoNothingAndWhatOnlyPauses)
{
    open();
    // Pauses show as movement of the desktop's clock, so an unchanged time proves that none took
    // place.
    const QDateTime start = desktop.clock().now();
    const int fronts = jobs("Front", "55"), backs = jobs("Back", "55");

    // No branch or no number: nothing at all, not even the pauses.
    print(nullptr, "55", &s().CheckBox53);
    // Must follow the call without a branch, because it leaves Korvash chosen.
    print("Korvash", "", &s().CheckBox54);
    EXPECT_EQ(desktop.clock().now(), start);

    // Neither side: only the two pauses.
    print("Korvash", "55", nullptr);
    // Two seconds for both pauses together: they run even when there is no side to print.
    EXPECT_EQ(desktop.clock().now(), start.addSecs(2));
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(jobs("Front", "55"), fronts);
    EXPECT_EQ(jobs("Back", "55"), backs);
}

TEST_F(TagPrintTest, AMissingPictureEndsTheFrontWithTheStandardError)
{
    QFile::remove(local(testsupport::kProgramFolder + "/body.BMP"));
    open();
    // Counted after the picture is gone, so the equal count at the end shows that the failed front
    // sent no job.
    const int fronts = jobs("Front", "56");
    print("Fenrock", "56", &s().CheckBox53);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains("body.BMP")) << desktop.errors().front().toStdString();
    EXPECT_EQ(jobs("Front", "56"), fronts);
}

} // namespace
