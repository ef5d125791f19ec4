// The README's walk-throughs of the demo, done as it tells them: the whole
// demonstration seed loaded as scripts/run makes the database, the Tarvik
// edition's program folder, the operators scripts/run gives a password, the
// login typed into the login panel, and every step typed or clicked on the
// screen's widgets at 1024 x 768. Each ends with a screenshot of its last
// screen beside the test program.

#include "data/query.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "members/idnumber.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "support/csvreadback.h"
#include "support/printserver.h"
#include "ui/ui.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::rightsWithout;

const QString kSysadminPassword = QStringLiteral("Kestrel42x");
const QString kClerkPassword = QStringLiteral("Weaver-58q");

class ReadmeWalkthrough : public testsupport::LoginDbTest
{
protected:
    /** The display the walk-through runs on. */
    virtual QSize display() const { return {1024, 768}; }

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadWholeSeed();
        if (HasFatalFailure())
            return;
        // The seed dates its rows from the server's day: the walk-throughs run on it.
        data::Query q(db(), QStringLiteral("SELECT NOW() AS n"));
        q.open();
        const QDateTime now = q.field("n").asDateTime();
        // The demo's edition settings that the walk-throughs read (scripts/run writes them).
        settings = platform::EditionSettings::parse(serverSettings(QStringLiteral(
            "AdminOperators=sysadmin\n"
            "TownPostalCodes=BRIMHOLLOW:1350, DRAVELL:1500, FENROCK:1420, KORVASH:1200, SALTREY:1380\n")));
        desktop.setDisplaySize(display());
        // The program folder's pictures that scripts/run writes beside the glyphs (brannock-glyphs).
        for (const char* picture : {"DECEASED.BMP", "KDV.bmp", "body.BMP", "cANCELLED.BMP", "canrec.BMP", "card1.BMP",
                                    "card2.BMP", "logo.bmp", "logo1.bmp", "lower.BMP", "m.bmp", "quorel1.bmp",
                                    "tarvik-hands.bmp", "tarvik.BMP", "test15.BMP", "tarvik-blue.bmp"})
            writePicture(QStringLiteral("c/dorsql6/") + QLatin1String(picture), QColor(0, 70, 140));
        // The database and print spacing file as scripts/run writes it.
        writeFile(QStringLiteral("c/dorsql6/DataSet.Ini"), {QStringLiteral("demo"), QString(), QStringLiteral("45"),
                                                            QStringLiteral("45")});
        startOnTestDatabase(QStringLiteral("c/dorsql6"), now, QStringLiteral("0A-1B-2C-3D-4E-5F"),
                            QStringLiteral("N"));

        // The first operator as brannock-seed-operator makes him (every right
        // but 83, head office), and the seeded branch clerk, each after the
        // first login's password change.
        addOperator("sysadmin", "System Administrator", kSysadminPassword, rightsWithout({83}), "Head Office",
                    now.addMonths(3), {{"BirthDay", QDate(1974, 5, 17)}, {"UserLock", "1"}});
        data::Query clerk(db(), QStringLiteral("UPDATE users SET PassW = :hash, Expire = :expire WHERE Code = 'nmokoena'"));
        clerk.bind("hash", testsupport::passwordHash(kClerkPassword)).bind("expire", now.addMonths(3));
        ASSERT_EQ(clerk.execSql(), 1);
        host = std::make_unique<gui::MainWindowHost>(form());
        host->show();
        host->activateWindow();
    }

    void TearDown() override
    {
        EXPECT_EQ(desktop.errors().join('\n').toStdString(), "");
        host.reset();
        DbTest::TearDown();
    }

    void settle()
    {
        host->renderer().flush();
        QCoreApplication::processEvents();
    }

    template <class W = QWidget>
    W* widget(const char* name)
    {
        settle();
        return qobject_cast<W*>(host->widgetOf(QString::fromLatin1(name)));
    }

    /** The operator clicks the middle of a control's widget. */
    void click(const char* name)
    {
        QWidget* w = widget(name);
        ASSERT_NE(w, nullptr) << name;
        ASSERT_TRUE(w->isVisible()) << name << " is not shown";
        // A check box on its box, anything else in its middle.
        const QPoint at = qobject_cast<QCheckBox*>(w) ? QPoint(7, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        settle();
    }

    /** Clicks into a box and types the text, as an operator does. */
    void type(const char* name, const QString& text)
    {
        click(name);
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << name;
        QTest::keyClicks(w, text);
        settle();
    }

    /** Opens the list of a combo box and clicks the item of that text. */
    void pick(const char* name, const QString& item)
    {
        auto* box = widget<QComboBox>(name);
        ASSERT_NE(box, nullptr) << name;
        const int index = box->findText(item);
        ASSERT_GE(index, 0) << name << " offers no " << item.toStdString();
        box->showPopup();
        QAbstractItemView* view = box->view();
        QCoreApplication::processEvents();
        const QRect at = view->visualRect(view->model()->index(index, box->modelColumn()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
        settle();
    }

    /** Clicks a cell of a grid. */
    void clickCell(const char* name, int row, int column)
    {
        auto* grid = widget<QTableWidget>(name);
        ASSERT_NE(grid, nullptr) << name;
        QTableWidgetItem* item = grid->item(row, column);
        ASSERT_NE(item, nullptr) << name << " has no cell " << row << "," << column;
        grid->scrollToItem(item);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
        settle();
    }

    /** Chooses an entry of the main window's menu (its action, as a click on it triggers it). */
    void menu(const char* item)
    {
        QAction* a = host->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled() && a->isVisible()) << item;
        a->trigger();
        settle();
    }

    /** The login panel as the README tells it: login name, password, "Enter". */
    void logIn(const QString& name, const QString& password)
    {
        type("UsersName1", name);
        type("Password", password);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        ASSERT_EQ(desktop.errors().join('\n').toStdString(), "");
        ASSERT_EQ(top(), "Welcome") << "after logging in as " << name.toStdString();
    }

    QString text(const char* name)
    {
        auto* e = widget<QLineEdit>(name);
        return e ? e->text() : QStringLiteral("(no box)");
    }

    void screenshot(const QByteArray& name) { guitest::grabTo(*host, QString::fromLatin1(name)); }

    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(ReadmeWalkthrough, members_the_box_holds_000_and_01001_typed_after_it_opens_the_first_member)
{
    logIn("sysadmin", kSysadminPassword);
    click("BitBtn1"); // "Members"
    ASSERT_EQ(top(), "Members");
    EXPECT_EQ(text("EditFind"), "000");
    QTest::keyClicks(widget("EditFind"), QStringLiteral("01001"));
    settle();
    EXPECT_EQ(text("EditFind"), "00001001");
    EXPECT_EQ(text("Sur"), "Mokoena");
    EXPECT_FALSE(form().get<ui::Panel>(QStringLiteral("IdErr")).visible()) << "\"This ID Nr is not valid.\"";
    screenshot("readme-members");
    click("Button9"); // "Close"
    EXPECT_EQ(top(), "Welcome");
}

TEST_F(ReadmeWalkthrough, a_funeral_receipt_is_saved_authorised_and_printed_twice_by_re_print)
{
    logIn("nmokoena", kClerkPassword);
    menu("PrintReceipt1");
    pick("ComboBox46", QStringLiteral("Funeral"));
    type("Edit245", QStringLiteral("Pieter van Wyk"));
    type("Edit246", QStringLiteral("6511025800087"));
    type("Edit247", QStringLiteral("102"));
    type("Edit248", QStringLiteral("Elsa van Wyk"));
    type("Edit249", QStringLiteral("500"));
    type("Edit250", QStringLiteral("082 555 0102"));
    click("PrintFunRec"); // "Save"
    data::Query saved(db(), QStringLiteral("SELECT tranid, RecNr, MortNo, authname FROM funrec WHERE Payer = 'Elsa van Wyk'"));
    saved.open();
    ASSERT_FALSE(saved.eof()) << "the receipt is stored";
    EXPECT_EQ(saved.field("MortNo").asString(), "KO0000102");
    EXPECT_TRUE(saved.field("authname").asString().isEmpty());
    const QString number = saved.field("RecNr").asString();

    // "Authorize": the receipt in the list, and its own "Authorize".
    click("Button533");
    clickCell("sg204", 1, 1);
    click("Button548");
    data::Query authorised(db(), QStringLiteral("SELECT authname FROM funrec WHERE RecNr = :n AND branch = 'Korvash'"));
    authorised.bind("n", number).open();
    EXPECT_EQ(authorised.field("authname").asString(), "Nomvula Mokoena-Khumalo");

    // An authoriser prints with "Re-Print": two copies, each followed by the cash drawer's job.
    const int before = testsupport::jobNumberByTitle(QStringLiteral("Receipt"), QStringLiteral("Cash drawer"));
    click("Reprintfun");
    pick("ComboBox47", number + QStringLiteral(" Elsa van Wyk"));
    screenshot("readme-funeral-receipt");
    click("Printfunrecre"); // "Print"
    const std::vector<int> slips = testsupport::jobNumbersByTitle(
        QStringLiteral("Receipt"), QStringLiteral("Funeral Receipt Re-Print ") + number);
    ASSERT_EQ(slips.size(), 2u);
    EXPECT_EQ(top(), "Welcome") << "the printed receipt's screen closes";
    const QStringList slip = form().get<ui::RichEdit>(QStringLiteral("RichEdit1")).lines();
    EXPECT_TRUE(slip.join('\n').contains(QStringLiteral("Elsa van Wyk"))) << slip.join('\n').toStdString();
    for (int job : slips) {
        QStringList printed = testsupport::pdfLines(testsupport::jobBytes(QStringLiteral("Receipt"), job));
        printed.removeAll(QStringLiteral("Insurance Services")); // the company's long name, drawn beside the lines
        EXPECT_EQ(testsupport::slipText(printed).join('\n').toStdString(),
                  testsupport::slipText(slip).join('\n').toStdString());
    }
    int drawers = 0;
    for (int job : testsupport::jobNumbersByTitle(QStringLiteral("Receipt"), QStringLiteral("Cash drawer")))
        if (job > before && job > slips.front() && testsupport::jobBytes(QStringLiteral("Receipt"), job).size() == 5)
            ++drawers;
    EXPECT_GE(drawers, 2) << "a 5-byte cash drawer job after each copy";
}

TEST_F(ReadmeWalkthrough, a_new_arrangement_for_the_waiting_body_is_saved_then_authorised_and_takes_its_coffin)
{
    logIn("nmokoena", kClerkPassword);
    menu("Arrangements1"); // Funerals > "New Arrangements"
    const auto stored = [this](const char* column) {
        data::Query q(db(), QStringLiteral("SELECT `%1` AS v FROM funeral WHERE DecId = '8204150800084'")
                                .arg(QLatin1String(column)));
        q.open();
        return q.eof() ? QStringLiteral("(no row)") : q.field("v").asString();
    };
    const auto shown = [this](const char* panel) { return form().get<ui::Panel>(QString::fromLatin1(panel)).showing(); };

    // Page 1: the body waiting in the Korvash mortuary.
    type("FunName", QStringLiteral("Lerato Sithole"));
    type("FunId", QStringLiteral("8204150800084"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    pick("FunTipe", QStringLiteral("Cash Funeral"));
    pick("ComboBox34", QStringLiteral("Funeral"));
    EXPECT_EQ(widget<QComboBox>("FunBranch")->currentText(), "Korvash");
    EXPECT_EQ(text("Edit338"), "KO0000104") << "the identity number finds the body in the register";
    type("ReportName", QStringLiteral("Mpho Sithole"));
    type("ReportPhone", QStringLiteral("082 123 4567"));
    click("CheckBox2"); // "Adult"
    click("NextP1");
    ASSERT_TRUE(shown("Panel19")) << "page 1's Next leads to the transport page";
    EXPECT_EQ(text("Edit338"), "KO0000104");
    click("nextpag2");
    ASSERT_TRUE(shown("FunArrP2"));
    pick("Coffin", QStringLiteral("Coffin Pine Standard"));
    click("NextP2");
    ASSERT_TRUE(shown("FunArrP3")) << desktop.errors().join('\n').toStdString();
    auto* unit = widget<QComboBox>("ComboBox236");
    ASSERT_NE(unit, nullptr);
    ASSERT_GT(unit->count(), 0) << "no numbered coffin on hand";
    pick("ComboBox236", unit->itemText(0));
    click("SaveFunArr"); // "Save >>"
    EXPECT_EQ(stored("DecName"), "Lerato Sithole");
    EXPECT_EQ(stored("bodytag"), "KO0000104");
    EXPECT_EQ(stored("Branch"), "Korvash");
    EXPECT_EQ(stored("authno"), "");

    // Opened again from the list, Next to page 3, "Authorize" and "Save >>".
    auto* list = widget<QTableWidget>("FunGrid");
    ASSERT_NE(list, nullptr);
    int row = 1;
    while (row < list->rowCount() && !(list->item(row, 0) && list->item(row, 0)->text() == "Lerato Sithole"))
        ++row;
    ASSERT_LT(row, list->rowCount()) << "the new arrangement is listed";
    clickCell("FunGrid", row, 7);
    for (const char* next : {"NextP1", "nextpag2", "NextP2"})
        if (!shown("FunArrP3") && form().get<ui::Button>(QString::fromLatin1(next)).showing())
            click(next);
    ASSERT_TRUE(shown("FunArrP3"));
    click("Button591"); // "Authorize"
    const QString number = text("AuthNo");
    ASSERT_FALSE(number.isEmpty()) << "Authorize gives the number";
    screenshot("readme-funeral-authorised");
    click("SaveFunArr");
    EXPECT_EQ(stored("authno"), number);
    data::Query taken(db(), QStringLiteral("SELECT used FROM stockitem WHERE itemnr = :unit"));
    taken.bind("unit", stored("cofitem")).open();
    ASSERT_FALSE(taken.eof());
    EXPECT_FALSE(taken.field("used").asString().isEmpty()) << "the authorised coffin is taken from stock";
}

/** The report walk-through at each display class: the line naming the files is seen whole at each. */
class ReportWalkthrough : public ReadmeWalkthrough, public testing::WithParamInterface<QSize>
{
protected:
    QSize display() const override { return GetParam(); }
};

TEST_P(ReportWalkthrough, a_report_run_names_its_file_under_the_reports_folder_and_the_file_has_the_seeded_lines)
{
    logIn("sysadmin", kSysadminPassword);
    click("GoRepo"); // "Reports"
    ASSERT_EQ(top(), "Report");
    auto* tabs = widget<QTabWidget>("PageControl1");
    ASSERT_NE(tabs, nullptr);
    int other = 0;
    while (other < tabs->count() && tabs->tabText(other) != QLatin1String("Other"))
        ++other;
    ASSERT_LT(other, tabs->count());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(other).center());
    settle();
    click("FunNotAuth"); // "Funerals not yet authorized"
    click("Button197"); // "Run"
    const QDate today = desktop.fakeClock().now().date();
    const QString name = QStringLiteral("FuneralNoAuth_%1_%2.csv").arg(today.month()).arg(today.day());
    EXPECT_EQ(form().get<ui::Label>(QStringLiteral("Label364")).caption(), "Done ...");
    EXPECT_EQ(form().get<ui::Label>(QStringLiteral("RepProgress")).caption(),
              QStringLiteral("Written in c:\\reports\\: ") + name);
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(*host, form().get<ui::Panel>(QStringLiteral("Report")))), "");
    QLabel* line = widget<QLabel>("RepProgress");
    ASSERT_NE(line, nullptr);
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width()) << "the line is cut off";
    screenshot(QStringLiteral("readme-report-run-%1x%2").arg(GetParam().width()).arg(GetParam().height()).toLatin1());

    // The four coming funerals wait for their number; the two past ones have theirs.
    const std::vector<testsupport::CalcRows> files =
        testsupport::readBackWithPythonCsv({local(QStringLiteral("c/reports/") + name)});
    ASSERT_EQ(files.size(), 1u);
    QStringList deceased;
    for (const QStringList& row : files[0])
        if (row.size() > 2)
            deceased << row[2].trimmed();
    EXPECT_EQ(deceased, (QStringList{"Pieter van Wyk", "Baby Khumalo", "Anna Mokoena", "Sipho Dlamini"}));
}

INSTANTIATE_TEST_SUITE_P(Displays, ReportWalkthrough,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)),
                         [](const testing::TestParamInfo<QSize>& i) {
                             return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

TEST_F(ReadmeWalkthrough, every_seeded_identity_number_passes_the_check_digit)
{
    for (const char* sql : {"SELECT idno AS n FROM lededata", "SELECT idno AS n FROM afhank",
                            "SELECT benefid AS n FROM lededata WHERE benefid <> ''",
                            "SELECT idno AS n FROM body WHERE idno <> ''", "SELECT DecId AS n FROM funeral WHERE DecId <> ''"}) {
        data::Query q(db(), QString::fromLatin1(sql));
        q.open();
        for (; !q.eof(); q.next())
            EXPECT_TRUE(members::idnumber::checkDigitValid(q.field("n").asString())) << sql << ": " << q.field("n").asString().toStdString();
    }
}

} // namespace
