/*
 * Builds the tab of pensioner tools: it captions the labels and buttons, ties each button to a
 * report function and stacks them in rows. A click goes through RunPensionerTool, which checks the
 * operator, starts a ReportRun under the button's caption and hands it to the function. A normal
 * return ends with the list of written files, a failure with the progress shown and the exception
 * passed on. Captions must be set before layOut, which measures them.
 */
#include "reports/pensionertab.h"

#include "platform/editionsettings.h"
#include "reports/bodyregister.h"
#include "reports/pensiondeduction.h"
#include "reports/pensionertools.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/layout.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace reports {

// Reads the setting at each call, so the answer is not fixed when the tab is built. The case of
// the login name does not matter.
bool PensionerToolOperator(const shell::TForm1& form)
{
    return form.settings().listContains(platform::EditionKey::AdminOperators, form.loginName(),
                                        Qt::CaseInsensitive);
}

namespace {

/** Runs a tool of the tab for an operator of the tab's list, its progress kept in view when it fails. */
void RunPensionerTool(shell::TForm1& form, ReportScreen& screen, const QString& caption,
                      const std::function<void(ReportRun&)>& tool)
{
    // A refused click does nothing and shows no message here; `Nowlogged` also keeps its value.
    if (!PensionerToolOperator(form))
        return;
    form.login.Nowlogged = 0;
    ReportRun run(form, screen);
    // Outside the try block: a failure in `begin` goes straight to the caller, with no progress to
    // show yet.
    run.begin(caption);
    try {
        tool(run);
    } catch (...) {
        run.showProgress(); // how far the run got stays in view
        throw;
    }
    run.showWritten();
}

} // namespace

PensionerTab::PensionerTab(shell::TForm1& form, ReportScreen& screen, ui::TabSheet& tab)
    : Label967(tab, QStringLiteral("Label967"))
    , Label968(tab, QStringLiteral("Label968"))
    , Label969(tab, QStringLiteral("Label969"))
    , Label970(tab, QStringLiteral("Label970"))
    , Label971(tab, QStringLiteral("Label971"))
    , Label972(tab, QStringLiteral("Label972"))
    , Label973(tab, QStringLiteral("Label973"))
    , Label974(tab, QStringLiteral("Label974"))
    , Label975(tab, QStringLiteral("Label975"))
    , Label1386(tab, QStringLiteral("Label1386"))
    , Label1388(tab, QStringLiteral("Label1388"))
    , GetTipe(tab, QStringLiteral("GetTipe"))
    , SendTov(tab, QStringLiteral("SendTov"))
    , Pens_Fail(tab, QStringLiteral("Pens_Fail"))
    , Button63(tab, QStringLiteral("Button63"))
    , Button60(tab, QStringLiteral("Button60"))
    , uplede(tab, QStringLiteral("uplede"))
    , Fail_Cps(tab, QStringLiteral("Fail_Cps"))
    , Button137(tab, QStringLiteral("Button137"))
    , Button716(tab, QStringLiteral("Button716"))
    , m_form(form)
    , m_screen(screen)
{
    Label967.setCaption(QStringLiteral("Creates file c:\\Pens_Out.Txt . This is the e-mail for cps."));
    Label968.setCaption(QStringLiteral("Creates file c:\\reports\\Pens_Check.csv. This is a report of all pensioners."));
    Label969.setCaption(
        QStringLiteral("Updates failed pensioners. Reads file c:\\read_pens_fail.csv, and sets the flag as failed."));
    Label970.setCaption(QStringLiteral("Writes file c:\\fix_pens_now_fail.csv as a result."));
    Label971.setCaption(
        QStringLiteral("Creates report for tovan. Reads file  c:\\temp1\\tovan.csv , in format lidno :9, amount 3"));
    Label972.setCaption(QStringLiteral("Creates file c:\\tov_Out.Csv."));
    Label973.setCaption(QStringLiteral("This is a fix for joindates. Read c:\\temp1\\pens.text, in format lidno 9."));
    Label974.setCaption(QStringLiteral(
        "Creates file for cps that includes member tipe for payments. Reads file c:\\temp1\\pol_tipe.csv"));
    Label975.setCaption(
        QStringLiteral("format lidno :9, amount :5.   Creates file c:\\temp1\\sendme.csv, that is send to cps. "));
    Label1386.setCaption(QStringLiteral("Read file c:\\temp1\\fail_imp.csv, in format lidno : 8 ,  reason . "));
    Label1388.setCaption(QStringLiteral("Inserts 0 amount receipt, whith reason as description."));
    // The button captions are more than labels: each is also passed to `begin` as the caption of
    // its run, so a new text here changes both.
    GetTipe.setCaption(QStringLiteral("GetTipe"));
    SendTov.setCaption(QStringLiteral("SendTov"));
    Pens_Fail.setCaption(QStringLiteral("Pens Failed"));
    Button63.setCaption(QStringLiteral("Export Pensioners"));
    Button60.setCaption(QStringLiteral("No Pens Note"));
    uplede.setCaption(QStringLiteral("UpLede"));
    Fail_Cps.setCaption(QStringLiteral("Fail_Cps"));
    Button137.setCaption(QStringLiteral("Button137"));
    Button716.setCaption(QStringLiteral("all pensioners"));

    // These two share WritePensionFile, which needs the kind of run as a second argument, so they
    // cannot go through the one-argument `tool` below.
    Button63.onClick = [this] { Button63Click(); };
    Button716.onClick = [this] { Button716Click(); };
    const auto tool = [this](ui::Button& button, void (*block)(ReportRun&)) {
        // `button` refers to a member of this tab and outlives the setup call; `block` is a local
        // parameter and has to be copied. The handlers also keep `this`, so the tab must stay at
        // its address while its buttons can be clicked.
        button.onClick = [this, &button, block] { RunPensionerTool(m_form, m_screen, button.caption(), block); };
    };
    tool(Button60, &ListPensionersWithoutNote);
    tool(Pens_Fail, &MarkFailedPensioners);
    tool(GetTipe, &ListPolicyTypes);
    tool(uplede, &FixPensionStartDates);
    tool(SendTov, &ListTovanMembers);
    tool(Fail_Cps, &RecordFailedDeductions);
    tool(Button137, &CheckBodyReceipts);
    layOut();
}

// Changes data as well as writing files: a missing start date is stored with the member. Its
// output has the same file name as that of Button716Click.
void PensionerTab::Button63Click()
{
    RunPensionerTool(m_form, m_screen, Button63.caption(), [](ReportRun& run) { WritePensionFile(run, PensionRun::Export); });
}

// Here a missing start date is formed for the lists only, and the member's row is left as it is.
void PensionerTab::Button716Click()
{
    RunPensionerTool(m_form, m_screen, Button716.caption(),
                     [](ReportRun& run) { WritePensionFile(run, PensionRun::AllPensioners); });
}

void PensionerTab::layOut()
{
    using ui::layout::ButtonHeight;
    using ui::layout::Gap;
    using ui::layout::Margin;
    // Each tool's button at the left, the labels that tell of it beside it.
    constexpr int ButtonWidth = 110, LabelLeft = Margin + ButtonWidth + 2 * Gap, LabelWidth = 636, LineHeight = 16;
    struct Tool
    {
        ui::Button* button;
        std::vector<ui::Label*> labels;
    };
    // The order of this table is the order on the screen, whatever order the handlers were set in.
    // A button or label left out of it gets no position here.
    const Tool tools[] = {
        {&Button63, {&Label967}},
        {&Button716, {}},
        {&Button60, {&Label968}},
        {&Pens_Fail, {&Label969, &Label970}},
        {&SendTov, {&Label971, &Label972}},
        {&uplede, {&Label973}},
        {&GetTipe, {&Label974, &Label975}},
        {&Fail_Cps, {&Label1386, &Label1388}},
        {&Button137, {}},
    };
    int top = Margin;
    for (const Tool& tool : tools) {
        tool.button->setBounds(Margin, top, ButtonWidth, ButtonHeight);
        int labelTop = top + 4;
        for (ui::Label* label : tool.labels) {
            // A label longer than its column wraps onto a second line.
            const int lines = ui::layout::textWidth(label->caption()) > LabelWidth ? 2 : 1;
            label->setWordWrap(lines > 1);
            // Room is kept for two lines at most, so a caption wider than about twice the column
            // would not fit.
            label->setBounds(LabelLeft, labelTop, LabelWidth, lines * LineHeight);
            labelTop += lines * LineHeight;
        }
        // The taller side sets the row. Two one-line labels end at top + 4 + 2 * 16 = top + 36, so
        // the next row starts a margin below that or below the button, whichever is lower; without
        // labels the bound is only top + 4.
        top = std::max(top + ButtonHeight, labelTop) + Margin;
    }
}

} // namespace reports
