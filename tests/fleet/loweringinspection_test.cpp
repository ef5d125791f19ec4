// The lowering machine inspection against the real server: the short entries
// it refuses, the row it stores, the form printed on the test print server's
// "Report" queue and read back, and a missing picture that leaves the row.

#include "fleet/fleetscreens.h"
#include "fleet/inspectionscreens.h"
#include "fleet/loweringinspection.h"
#include "members/memberscreen.h"
#include "print/printers.h"
#include "shell/tform1.h"
#include "support/printserver.h"
#include "fleetscreentest.h"

#include <QFile>

namespace loweringinspection {

// The screen's fixed clock. It prints as "09/07/2024 08:05:30", day first, and since the day and
// the month differ a swap of the two would show. The stored insdate does not come from it: that is
// compared with the server's own NOW().
const QDateTime Now(QDate(2024, 7, 9), QTime(8, 5, 30));
const QString Company = QStringLiteral("Brannock Funeral Services");

// Opens the screen from the fleet menu with a picture in place and the "Report" queue selected, so
// that a test only types, clicks and reads back the table and the print job.
class LoweringInspection : public testsupport::FleetScreenTest
{
protected:
    // The operator and branch named here return in the user and branch columns of the row and in
    // the lines "Korvash Branch ..." and "Completed by : ...", so a change here must be made there
    // too.
    LoweringInspection()
        : FleetScreenTest(Now, {1}, QStringLiteral("Sipho Dlamini"), QStringLiteral("Korvash"))
    {
    }

    void SetUp() override
    {
        FleetScreenTest::SetUp();
        // A fatal assertion in the base set-up returns from that function only, so it has to be
        // asked about before the form is touched.
        if (HasFatalFailure())
            return;
        form.Members->Label46.setCaption(Company);
        form.login.PrintSpaceRec = 100;
        // Saving needs this picture for the printed form; the missing-picture test removes it
        // again under the same name.
        writePicture(testsupport::kProgramFolder + "/lower.BMP", Qt::white, QSize(120, 60));
        ASSERT_TRUE(form.printers->SelectNamedPrinter(QStringLiteral("Report")));
    }

    // Bound after the base constructor has run, so form and its fleet screens must already exist
    // by then.
    fleet::LoweringInspectionScreen& s = form.fleetScreens->lowerinsp;

    /** The screen opened and every item typed ("Yes", the fourth "No, one torn"), the machine as given. */
    void typeInspection(const QString& machine)
    {
        form.get<ui::MenuItem>(QStringLiteral("LoweringMachines1")).click();
        s.ComboBox130.setText(machine);
        for (ui::Edit& e : s.Counts)
            e.setText(QStringLiteral("Yes"));
        // One differing answer among equal ones shows whether a value lands in the wrong column or
        // on the wrong line: index 3 is hsta in the table and "4 High Stands" on the form.
        s.Counts[3].setText(QStringLiteral("No, one torn"));
    }

    /** The printed lines of the newest job for the machine on "Report"; none when there is none. */
    static QStringList printed(const QString& machine)
    {
        // The job is found by its title, which ends with the machine. That is why the machine must
        // be new for each run: an old job of the same name would be read instead.
        const int job = testsupport::jobNumberByTitle(QStringLiteral("Report"),
                                                      QStringLiteral("Lowering Machine Inspection : ") + machine);
        if (job == 0)
            return {};
        return testsupport::slipText(testsupport::pdfLines(testsupport::jobBytes(QStringLiteral("Report"), job)));
    }

    // A machine no other run of the program has printed for.
    const QString machine = QStringLiteral("LM%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000000);
};

TEST_F(LoweringInspection, a_short_machine_id_or_an_empty_belts_or_spanner_saves_nothing)
{
    // "LM" and the empty text fail on the machine alone. "LM-1" is long enough, so its two cases
    // fail only on item 0 (belts) or item 1 (spanner).
    const struct
    {
        const char* machine;
        int emptied; ///< the item left empty, -1 none
    } cases[] = {{"LM", -1}, {"", -1}, {"LM-1", 0}, {"LM-1", 1}};
    for (const auto& c : cases) {
        typeInspection(QString::fromUtf8(c.machine));
        if (c.emptied >= 0)
            s.Counts[c.emptied].setText(QString());
        s.Button294.click();
        // A refusal is seen by the screen staying open, which a successful save closes.
        EXPECT_TRUE(s.lowerinsp.visible()) << c.machine << " " << c.emptied;
    }
    EXPECT_EQ(one("SELECT COUNT(*) FROM lowercheck"), "0");
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(LoweringInspection, a_saved_inspection_is_stored_and_prints_its_form_line_by_line)
{
    typeInspection(machine);
    s.Counts[10].setText(QString()); // only belts and spanner must be filled
    s.Button294.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_FALSE(s.lowerinsp.visible());
    // The columns are joined with bars, so the item left empty, wctb, shows as two bars in a row
    // before the operator's name.
    EXPECT_EQ(all("SELECT macnr, belt, span, gree, hsta, stan, curt, curu, chur, wpla, wlmb, wctb, `user`, branch "
                  "FROM lowercheck"),
              QStringList{machine + "|Yes|Yes|Yes|No, one torn|Yes|Yes|Yes|Yes|Yes|Yes||Sipho Dlamini|Korvash"});
    EXPECT_EQ(one("SELECT TIMESTAMPDIFF(SECOND, insdate, NOW()) < 60 FROM lowercheck"), "1");

    // Runs of blanks arrive as one in the text read back: the planks' row is built with two blanks
    // before the colon but is expected here with one. The exact spacing is therefore checked on
    // the rows themselves in the next test.
    const QStringList expected = {Company,
                                  "Lowering Machine Inspection : " + machine,
                                  "Korvash Branch 09/07/2024 08:05:30",
                                  "Faults as per drawing.",
                                  "Mark equipment Yes / No",
                                  "2 Belts : Yes",
                                  "1 Spanner : Yes",
                                  "4 Green Carpets : Yes",
                                  "4 High Stands : No, one torn",
                                  "2 Stands : Yes",
                                  "6 Curtain Rails : Yes",
                                  "4 Curtains : Yes",
                                  "1 Church Trolley : Yes",
                                  "2 Wooden Planks : Yes",
                                  "1 Wooden L/M Box : Yes",
                                  "1 Wooden C/T Box :",
                                  "I, the under signed confirm that",
                                  "the lowering machine and equipment",
                                  "is in good working order.",
                                  "Damages to this machine is noted",
                                  "and marked on the above picture.",
                                  "______________________",
                                  "Employee Name",
                                  "______________________",
                                  "Signature",
                                  "______________________",
                                  "Mortuary Assistant / Driver name",
                                  "______________________",
                                  "Signature",
                                  "______________________",
                                  "Workshop Official name",
                                  "______________________",
                                  "Signature",
                                  "Completed by : Sipho Dlamini"};
    EXPECT_EQ(printed(machine), expected);
}

TEST(LoweringInspectionRows, every_row_sits_on_its_line_at_its_size)
{
    // The answers stay empty, so an item's row ends right after its colon.
    fleet::LoweringInspectionValues v;
    v.company = Company;
    v.machine = "LM-7";
    const std::vector<print::PageRow> head = fleet::LoweringInspectionHeadRows(v);
    const std::vector<print::PageRow> body = fleet::LoweringInspectionBodyRows(v);
    std::vector<std::pair<int, double>> lines;
    for (const auto* rows : {&head, &body})
        for (const print::PageRow& r : *rows)
            lines.emplace_back(r.row, r.size);
    // The row numbers carry the gaps of the form: 4, 15, 28, 34, 35 and 48 stay free. Rows 16 to
    // 27 are the instruction and the eleven items, 29 to 33 the declaration, 36 to 47 six pairs of
    // a rule and its caption.
    std::vector<std::pair<int, double>> expected = {{1, 12}, {2, 10}, {3, 10}, {5, 10}};
    for (int k = 16; k <= 27; ++k)
        expected.emplace_back(k, 8);
    for (int k = 29; k <= 33; ++k)
        expected.emplace_back(k, 8);
    for (int k = 36; k <= 47; ++k)
        expected.emplace_back(k, 8);
    expected.emplace_back(49, 8);
    EXPECT_EQ(lines, expected);
    // The planks' line keeps its two blanks before the colon.
    EXPECT_EQ(body[9].text, "2 Wooden Planks  : ");
}

TEST_F(LoweringInspection, a_missing_picture_shows_the_error_and_keeps_the_row_without_a_form)
{
    QFile::remove(local(testsupport::kProgramFolder + "/lower.BMP"));
    typeInspection(machine);
    s.Button294.click();
    // Fatal, because the next line reads the first error.
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(desktop.errors()[0].contains("lower.BMP")) << desktop.errors()[0].toStdString();
    // The row is written although printing fails, so the save does not depend on the form. The
    // screen stays open in this case.
    EXPECT_EQ(one("SELECT macnr FROM lowercheck"), machine);
    EXPECT_TRUE(printed(machine).isEmpty());
    EXPECT_TRUE(s.lowerinsp.visible());
}

TEST_F(LoweringInspection, cancel_hides_the_screen)
{
    typeInspection(machine);
    s.Button295.click();
    EXPECT_FALSE(s.lowerinsp.visible());
    EXPECT_EQ(one("SELECT COUNT(*) FROM lowercheck"), "0");
}

} // namespace loweringinspection
