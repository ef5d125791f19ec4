/*
 * Stores a lowering machine inspection as one lowercheck row and then prints its form.
 * Button294Click checks the entries, inserts the row, gathers the same entries into
 * LoweringInspectionValues and draws heading, picture and body on one canvas. The two row
 * functions only turn values into numbered print rows and touch neither database nor printer.
 * Counts, InspectionKitLines, InspectionKitColumns and the items array share one index, so an item
 * has to sit at the same place in all four.
 */
#include "fleet/loweringinspection.h"

#include "shell/loginstate.h"
#include "data/data.h"
#include "fleet/inspectionscreens.h"
#include "members/memberscreen.h"
#include "memberdocs/cardprint.h"
#include "platform/clock.h"
#include "print/canvas.h"
#include "print/pagejobs.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace fleet {

namespace {

/** Each item's printed line, before the typed text: the count of that item in a complete kit. */
constexpr const char* InspectionKitLines[LoweringKitItems] = {
    "2 Belts : ",         "1 Spanner : ",         "4 Green Carpets : ",  "4 High Stands : ",
    "2 Stands : ",        "6 Curtain Rails : ",   "4 Curtains : ",       "1 Church Trolley : ",
    "2 Wooden Planks  : ", "1 Wooden L/M Box : ", "1 Wooden C/T Box : "};

/** The `lowercheck` column of each item, in the kit's order. */
constexpr const char* InspectionKitColumns[LoweringKitItems] = {"belt", "span", "gree", "hsta", "stan", "curt",
                                                      "curu", "chur", "wpla", "wlmb", "wctb"};

constexpr double InspectionHeadSize = 10, InspectionBodySize = 8;
constexpr int InspectionHeadLeft = 5, InspectionBodyLeft = 10;
constexpr char SignatureLine[] = "______________________";

} // namespace

std::vector<print::PageRow> LoweringInspectionHeadRows(const LoweringInspectionValues& v)
{
    // Row 4 stays blank. Rows 6 to 15 are used by neither row function, which leaves the space for
    // the picture.
    return {{1, 12, v.company},
            {2, InspectionHeadSize, QStringLiteral("Lowering Machine Inspection : ") + v.machine},
            {3, InspectionHeadSize, v.branch + QStringLiteral(" Branch ") + v.today + QLatin1Char(' ') + v.now},
            {5, InspectionHeadSize, QStringLiteral("Faults as per drawing.")}};
}

std::vector<print::PageRow> LoweringInspectionBodyRows(const LoweringInspectionValues& v)
{
    std::vector<print::PageRow> rows{{16, InspectionBodySize, QStringLiteral("Mark equipment   Yes / No")}};
    // The 11 items take rows 17 to 27, and row 28 stays blank before the confirmation. A twelfth
    // item would fill that gap, a thirteenth would print over row 29.
    for (int i = 0; i < LoweringKitItems; ++i)
        rows.push_back({17 + i, InspectionBodySize, QString::fromLatin1(InspectionKitLines[i]) + v.items[std::size_t(i)]});
    int row = 29;
    for (const char* line : {"I, the under signed confirm that", "the lowering machine and equipment",
                             "is in good working order.", "Damages to this machine is noted",
                             "and marked on the above picture."})
        rows.push_back({row++, InspectionBodySize, QString::fromLatin1(line)});
    // Three blocks of four rows fill 36 to 47, two rows after the confirmation's last line on 33.
    // Row 48 stays blank above the closing line, so a fourth block would run over row 49.
    row = 36;
    for (const char* caption : {"Employee Name", "Mortuary Assistant / Driver name", "Workshop Official name"})
        for (const char* line : {SignatureLine, caption, SignatureLine, "Signature"})
            rows.push_back({row++, InspectionBodySize, QString::fromLatin1(line)});
    rows.push_back({49, InspectionBodySize, QStringLiteral("Completed by : ") + v.doneBy});
    return rows;
}

void LoweringInspectionScreen::Button294Click()
{
    const shell::LoginState& login = m_form.login;
    const QString machine = ComboBox130.text();
    // Of the kit only the first two counts, belts and spanner, must be filled; the other nine may
    // be empty and are stored that way. The machine needs at least three characters: "M1" is
    // dropped without a message, "M12" goes on.
    if (Counts[0].text().isEmpty() || Counts[1].text().isEmpty() || machine.size() <= 2)
        return;
    QString columns = QStringLiteral("macnr, `user`, insdate, branch");
    QString values = QStringLiteral(":macnr, :user, NOW(), :branch");
    // Names and placeholders grow in the same pass, so their order always agrees: 4 fixed columns
    // and 11 items give 15 of each. Only the constant column names enter the statement text; what
    // was typed is bound below under the column's name.
    for (const char* c : InspectionKitColumns) {
        columns += QStringLiteral(", ") + QLatin1String(c);
        values += QStringLiteral(", :") + QLatin1String(c);
    }
    data::Query q(m_form.db(), QStringLiteral("INSERT INTO lowercheck (%1) VALUES (%2)").arg(columns, values));
    q.bind("macnr", machine).bind("user", login.UserName).bind("branch", login.UserBranch);
    for (int i = 0; i < LoweringKitItems; ++i)
        q.bind(InspectionKitColumns[i], Counts[i].text());
    q.execSql();

    // The row stays when the picture or the printer fails: the inspection
    // was done, only its form is missing.
    const QImage picture = memberdocs::ProgramPicture(m_form.paths(), QStringLiteral("lower.BMP"));
    // One reading of the clock serves both the printed date and time, so they cannot fall on
    // different sides of midnight. The stored insdate is the database server's own NOW().
    const QDateTime now = m_form.desktop().clock().now();
    LoweringInspectionValues v;
    v.company = m_companyLongName.caption();
    v.machine = machine;
    v.branch = login.UserBranch;
    v.today = login.aformat.dateText(now.date());
    v.now = now.time().toString(QStringLiteral("hh:mm:ss"));
    for (int i = 0; i < LoweringKitItems; ++i)
        v.items[std::size_t(i)] = Counts[i].text();
    v.doneBy = login.UserName;
    const int spacing = login.recSpacing();
    // The drawing function captures the local values by reference, so it has to run before this
    // method returns.
    print::PrintOnCurrentPrinter(*m_form.printers, QStringLiteral("Lowering Machine Inspection : ") + machine, 1,
                                 [&](print::Canvas& canvas) {
                                     print::DrawPageRows(canvas, LoweringInspectionHeadRows(v), 0, spacing, InspectionHeadLeft);
                                     // The picture has a fixed position, while the rows around it
                                     // move with the spacing from the login. A different spacing
                                     // therefore shifts the text against the picture.
                                     canvas.draw(LoweringPictureLeft, LoweringPictureTop, picture);
                                     print::DrawPageRows(canvas, LoweringInspectionBodyRows(v), 0, spacing, InspectionBodyLeft);
                                     // The canvas is left on arial at the body size, whatever font
                                     // the rows set last.
                                     print::Font reset;
                                     reset.name = QStringLiteral("arial");
                                     reset.size = InspectionBodySize;
                                     canvas.setFont(reset);
                                 });
    lowerinsp.hide();
}

void LoweringInspectionScreen::Button295Click()
{
    // Closing this way stores and prints nothing; the typed entries are not cleared here.
    lowerinsp.hide();
    m_form.desktop().processMessages();
}

} // namespace fleet
