// The help index against the real server: the list, the page view of an
// entry's picture, the edit panel of new entries and of the help editors,
// and the audit rows of opening and closing an entry.

#include "data/data.h"
#include "office/helpindex.h"
#include "shell/welcomepanel.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <QBuffer>
#include <QImage>

#include <functional>

#include <gtest/gtest.h>

namespace {

/** A JPEG of one colour and this size. */
QByteArray jpeg(QColor colour, int width = 40, int height = 30)
{
    // The size matters to the page view test, which compares the stored picture's width and height
    // with the image control's.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes through its pointer straight into bytes, so the encoded picture is
    // complete once save returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and will not compile in a
    // function that returns one.
    EXPECT_TRUE(image.save(&buffer, "JPEG"));
    return bytes;
}

// Starts every case at the main window with Nomsa signed in and the login panel hidden. Nomsa is
// not among the help editors, so a case that needs an editor changes the login's user name itself.
class HelpIndexTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only. Without this test the
        // sign-in would go on with a setup that has already failed.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        form.member.CurrentMem = QStringLiteral("00012345");
        // The space after the comma and the capitals are part of the setup: the cases below expect
        // "sipho" and "EDITOR" to match this list.
        settings = platform::EditionSettings::parse(QStringLiteral("HelpEditors=Editor, Sipho\n"));
    }

    // Returns the new row's tranid, the key by which column() and the save tests find the entry
    // again.
    qint64 entry(const char* name, const char* desc, int pages, int width, const QByteArray& picture)
    {
        return insert("systemhelp", {{"helpname", name}, {"helpdesc", desc}, {"nrpages", pages}, {"pagesw", width},
                                     {"helptext", picture}});
    }
    void open() { form.get<ui::MenuItem>("Index1").click(); }
    // Column 0 holds the name and column 1 the description; entries start at row 1, below the
    // header. The handler is called directly, inside operatorInput as an operator's action, and
    // what it leaves in can is not looked at.
    void select(int col, int row)
    {
        bool can = true;
        desktop.dispatcher().operatorInput([&] { help.sg78.onSelectCell(col, row, can); });
    }
    // Gives one string a row, with the two columns joined by "|". An empty row therefore reads
    // "|".
    QStringList listed() const { return testsupport::GridRows(help.sg78, {0, 1}); }
    QString column(const char* col, qint64 id)
    {
        // A column name cannot be a bound parameter, so it is pasted into the text, while the key
        // is bound. A missing row gives the same empty string as an empty value.
        data::Query q(db(), QStringLiteral("SELECT %1 AS v FROM systemhelp WHERE tranid = :id").arg(col));
        q.bind("id", id).open();
        return q.eof() ? QString() : q.field("v").asString();
    }

    // Counts the opened and closed rows together, since both descriptions begin with "Help".
    qint64 helpAudits()
    {
        data::Query q(db(), QStringLiteral("SELECT COUNT(*) AS n FROM accesslog WHERE Description LIKE 'Help%'"));
        q.open();
        return q.field("n").asInt64();
    }

    office::HelpIndexScreen& help = *form.HelpIndex;
};

TEST_F(HelpIndexTest, an_empty_index_shows_one_empty_row_that_does_nothing)
{
    // The index can be opened from the menu and from the welcome panel, and both ways must give
    // the same result.
    const std::function<void()> openers[] = {[&] { form.get<ui::MenuItem>("Index1").click(); },
                                             [&] { form.Welcome->BitBtn20.click(); }};
    for (const auto& opener : openers) {
        opener();
        EXPECT_EQ(form.topPanel(), &help.ghelp);
        // Two rows are the header and the one empty row.
        EXPECT_EQ(help.sg78.rowCount(), 2);
        EXPECT_EQ(listed(), QStringList{"|"});
        for (int col : {0, 1})
            select(col, 1);
        EXPECT_FALSE(help.Panel88.visible());
        EXPECT_FALSE(help.Panel87.visible());
        // Closes the index, so that the second opener has to show the panel again by itself.
        help.Button146.click();
        EXPECT_FALSE(help.ghelp.visible());
    }
    // After two openings and four selections of the empty row there is still no audit row, because
    // no entry was opened.
    EXPECT_EQ(helpAudits(), 0);
    EXPECT_EQ(help.sg78.colWidth(0), 171);
    EXPECT_EQ(help.sg78.colWidth(1), 320);
    EXPECT_EQ(help.sg78.defaultRowHeight(), 18);
}

TEST_F(HelpIndexTest, an_entry_of_three_pages_is_shown_unscaled_from_the_top_left)
{
    // The picture is exactly as wide as the entry's page width, 1000, and 2211 high. The image
    // control must take both sizes unchanged.
    entry("Receipts", "Taking a receipt", 3, 1000, jpeg(Qt::blue, 1000, 2211));
    entry("Members", "Finding a member", 1, 600, jpeg(Qt::green));
    open();
    // The list is in order of name, not of insertion: Members was stored second but comes first,
    // which puts Receipts in row 2.
    EXPECT_EQ(listed(), (QStringList{"Members|Finding a member", "Receipts|Taking a receipt"}));
    // Scrolled away beforehand, so that the two zero positions checked below must come from
    // showing the entry and not from a box that had not moved.
    help.ScrollBox3.scrollTo(300, 900);
    select(0, 2);
    EXPECT_EQ(form.topPanel(), &help.ghelp);
    EXPECT_TRUE(help.Panel88.visible());
    EXPECT_EQ(help.Image4.width(), 1000);
    EXPECT_EQ(help.Image4.height(), 2211);
    EXPECT_EQ(help.Image4.left(), 0);
    EXPECT_EQ(help.Image4.top(), 0);
    EXPECT_FALSE(help.Image4.stretch());
    EXPECT_EQ(help.ScrollBox3.horzPosition(), 0);
    EXPECT_EQ(help.ScrollBox3.vertPosition(), 0);
    EXPECT_EQ(help.Label1563.caption(), "Taking a receipt");
    EXPECT_FALSE(QImage::fromData(help.Image4.pictureData()).isNull());
    // The description ends with a space, and that space is part of the text compared here and in
    // the closing row.
    EXPECT_EQ(auditCount("Help opened : Taking a receipt "), 1);

    help.Button154.click();
    EXPECT_FALSE(help.Panel88.visible());
    EXPECT_EQ(auditCount("Help closed : Taking a receipt "), 1);
    data::Query q(db(), QStringLiteral("SELECT Member, `User` FROM accesslog WHERE Description LIKE 'Help%'"));
    // The two counts above have already shown that there is an opening and a closing row, so this
    // loop checks the member and user of both.
    for (q.open(); !q.eof(); q.next()) {
        EXPECT_EQ(q.field("Member").asString(), "00012345");
        EXPECT_EQ(q.field("User").asString(), "Nomsa");
    }
}

TEST_F(HelpIndexTest, the_description_column_shows_the_page_view_or_the_edit_panel_by_operator)
{
    const QByteArray picture = jpeg(Qt::red);
    const qint64 id = entry("Stock", "Ordering stock", 2, 800, picture);
    // The user names differ from the HelpEditors setting in case only, so the match has to ignore
    // case.
    const struct
    {
        const char* user;
        bool editor;
    } cases[] = {{"Nomsa", false}, {"sipho", true}, {"EDITOR", true}};
    for (const auto& c : cases) {
        // The name is changed without signing in again, so the choice of panel must follow the
        // login's present user name.
        form.login.UserName = QString::fromLatin1(c.user);
        open();
        select(1, 1);
        EXPECT_EQ(help.Panel88.visible(), !c.editor) << c.user;
        EXPECT_EQ(help.Panel87.visible(), c.editor) << c.user;
        if (c.editor) {
            EXPECT_EQ(help.Label1566.caption(), QString::number(id));
            EXPECT_EQ(help.HelpName.text(), "Stock");
            EXPECT_EQ(help.HelpDesc.text(), "Ordering stock");
            // The file box starts empty although the entry has a picture.
            EXPECT_EQ(help.HelpFile.text(), "");
            EXPECT_EQ(help.HelpPages.text(), "2");
            EXPECT_EQ(help.HelpWidth.text(), "800");
        }
        // The name column shows the pages to everyone.
        help.Button153.click();
        select(0, 1);
        EXPECT_TRUE(help.Panel88.visible()) << c.user;
        help.Button154.click();
    }

    // OK changes the figures by the entry's key and keeps its picture, whatever "File :" holds.
    form.login.UserName = QStringLiteral("Sipho");
    open();
    select(1, 1);
    help.HelpName.setText("Stock orders");
    help.HelpPages.setText("4");
    help.HelpWidth.setText("900");
    // No such file is created here. The save must still succeed, and the picture read back below
    // must be the first one.
    help.HelpFile.setText("c:\\nothing.jpg");
    help.Button152.click();
    EXPECT_FALSE(help.Panel87.visible());
    EXPECT_EQ(column("helpname", id), "Stock orders");
    EXPECT_EQ(column("nrpages", id), "4");
    EXPECT_EQ(column("pagesw", id), "900");
    data::Query q(db(), QStringLiteral("SELECT helptext FROM systemhelp WHERE tranid = :id"));
    q.bind("id", id).open();
    EXPECT_EQ(q.field("helptext").asBytes(), picture);
    EXPECT_EQ(listed(), QStringList{"Stock|Ordering stock"}) << "the list waits for the next opening";
    // Opening the index again reads the table anew, and only then does the changed name appear.
    open();
    EXPECT_EQ(listed(), QStringList{"Stock orders|Ordering stock"});
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

// The texts cannot tell these two rows apart, so each grid row has to lead to its own entry in
// some other way than by name and description.
TEST_F(HelpIndexTest, two_entries_of_one_name_and_description_each_show_their_own_picture)
{
    const QByteArray first = jpeg(Qt::red), second = jpeg(Qt::blue);
    entry("Claims", "Claim forms", 1, 40, first);
    entry("Claims", "Claim forms", 1, 40, second);
    open();
    ASSERT_EQ(listed(), (QStringList{"Claims|Claim forms", "Claims|Claim forms"}));
    select(0, 1);
    // The bytes are compared rather than the pixels, so the control must hold the stored picture
    // as it is.
    EXPECT_EQ(help.Image4.pictureData(), first);
    help.Button154.click();
    select(0, 2);
    EXPECT_EQ(help.Image4.pictureData(), second);
}

TEST_F(HelpIndexTest, a_new_entry_is_stored_with_its_picture_or_not_at_all)
{
    const QByteArray picture = jpeg(Qt::darkGreen);
    writeFile("c/help/page.jpg", {});
    {
        QFile f(local("c/help/page.jpg"));
        // Opened without the Text flag, so the JPEG bytes are written with no line end conversion
        // and can be compared with the stored blob.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(picture);
    }
    open();
    // An empty name or file is refused without label or error, a wrong figure shows the label, and
    // a file that is not there gives one error. The one good case stands last, because the earlier
    // ones expect the table to be empty.
    const struct
    {
        const char *name, *desc, *file, *pages, *width;
        bool stored;
        bool figuresLabel;
        bool panelStays;
        int errors;
    } cases[] = {
        {"", "Desc", "c:\\help\\page.jpg", "1", "40", false, false, true, 0},
        {"Name", "Desc", "", "1", "40", false, false, true, 0},
        {"Name", "Desc", "c:\\help\\page.jpg", "0", "40", false, true, true, 0},
        {"Name", "Desc", "c:\\help\\page.jpg", "1", "wide", false, true, true, 0},
        {"Name", "Desc", "c:\\help\\page.jpg", "1.5", "40", false, true, true, 0},
        {"Name", "Desc", "c:\\help\\missing.jpg", "1", "40", false, false, true, 1},
        {"Banking", "Daily banking", "c:\\help\\page.jpg", "1", "40", true, false, false, 0},
    };
    for (const auto& c : cases) {
        desktop.clearMessages();
        // The panel is still open from the refused case before. Starting a new entry must also
        // clear the label: the missing file case follows three wrong figures and expects it
        // hidden.
        help.Button148.click();
        // "0" stands for an entry that has no key yet; for an existing entry the same label shows
        // its tranid.
        EXPECT_EQ(help.Label1566.caption(), "0");
        help.HelpName.setText(c.name);
        help.HelpDesc.setText(c.desc);
        help.HelpFile.setText(c.file);
        help.HelpPages.setText(c.pages);
        help.HelpWidth.setText(c.width);
        desktop.dispatcher().operatorInput([&] { help.Button152.click(); });
        EXPECT_EQ(rowCount("systemhelp"), c.stored ? 1 : 0) << c.name << c.file << c.pages;
        EXPECT_EQ(help.FiguresLabel.visible(), c.figuresLabel) << c.pages << c.width;
        EXPECT_EQ(help.Panel87.visible(), c.panelStays) << c.name << c.file;
        EXPECT_EQ(desktop.errors().size(), c.errors) << c.file;
    }
    EXPECT_EQ(help.FiguresLabel.caption(), "Pages and width are numbers !");
    data::Query q(db(), QStringLiteral("SELECT helptext, nrpages, pagesw FROM systemhelp"));
    q.open();
    EXPECT_EQ(q.field("helptext").asBytes(), picture);
    EXPECT_EQ(q.field("nrpages").asInt(), 1);
    EXPECT_EQ(q.field("pagesw").asInt(), 40);
}

TEST_F(HelpIndexTest, a_picture_that_is_not_a_jpeg_ends_with_the_message_and_no_audit_row)
{
    entry("Broken", "A broken page", 1, 40, QByteArray("not a picture"));
    open();
    // The page view opens all the same, but the failed picture gives one error, and the audit row
    // for opening is not written.
    select(0, 1);
    EXPECT_TRUE(help.Panel88.visible());
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(helpAudits(), 0);
}

TEST_F(HelpIndexTest, the_file_button_puts_the_chosen_file_into_the_box)
{
    open();
    help.Button148.click();
    // Sets the answer of the next file dialog. It is a local path, while the box must show the
    // program's own "c:\" form; case is ignored in the comparison.
    desktop.chooseFile(local("c/help/a.jpg"));
    help.Button149.click();
    EXPECT_EQ(help.HelpFile.text().toLower(), "c:\\help\\a.jpg");
    // No value means the dialog was cancelled, which must leave the earlier choice in the box.
    desktop.chooseFile(std::nullopt);
    help.Button149.click();
    EXPECT_EQ(help.HelpFile.text().toLower(), "c:\\help\\a.jpg");
}

TEST_F(HelpIndexTest, two_editors_saving_one_entry_leave_one_whole_save_and_the_picture)
{
    const QByteArray picture = jpeg(Qt::cyan);
    const qint64 id = entry("Fleet", "Vehicle log", 1, 500, picture);
    const office::HelpEntry saves[] = {{"Fleet A", "Vehicle log A", 2, 600}, {"Fleet B", "Vehicle log B", 3, 700}};
    // Both desks save the same entry at once, each on its own connection, and saved counts the
    // saves that returned true.
    const int saved = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int desk) {
        return office::SaveHelpEntry(own, id, saves[desk]);
    });
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(rowCount("systemhelp"), 1);
    const QString stored = column("helpname", id) + "|" + column("helpdesc", id) + "|" + column("nrpages", id) + "|"
                           + column("pagesw", id);
    // Either desk may be the last. A mixture, such as the name of A with the 3 pages of B, would
    // mean that a save was not written as one whole.
    EXPECT_TRUE(stored == "Fleet A|Vehicle log A|2|600" || stored == "Fleet B|Vehicle log B|3|700")
        << stored.toStdString();
    data::Query q(db(), QStringLiteral("SELECT helptext FROM systemhelp WHERE tranid = :id"));
    q.bind("id", id).open();
    EXPECT_EQ(q.field("helptext").asBytes(), picture);
    // The table holds one row, so id + 1 belongs to no entry and the save must return false.
    EXPECT_FALSE(office::SaveHelpEntry(db(), id + 1, saves[0])) << "an entry gone meanwhile";
}

TEST(HelpFigure, whole_numbers_from_one)
{
    // Blanks around the digits are dropped, so " 12 " gives 12. Zero, signs, decimals and trailing
    // words give no figure, and neither does 99999999999, which is beyond a 32-bit int's
    // 2147483647.
    const struct
    {
        const char* typed;
        std::optional<int> figure;
    } cases[] = {{"1", 1}, {" 12 ", 12}, {"0", std::nullopt}, {"-3", std::nullopt}, {"", std::nullopt},
                 {"2.0", std::nullopt}, {"3 pages", std::nullopt}, {"99999999999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(office::HelpFigure(QString::fromLatin1(c.typed)), c.figure) << c.typed;
}

} // namespace
