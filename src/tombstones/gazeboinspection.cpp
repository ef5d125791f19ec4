/*
 * Takes down a gazebo inspection, stores it as one database row and prints a report for signature.
 * Opening the screen empties the text inputs and sees to the list of gazebo numbers; saving checks
 * the inputs, inserts the row, then copies the same inputs into a plain struct from which the
 * report is made. The report is first laid out as numbered lines, and only the drawing turns those
 * numbers into positions on the page. The layout therefore needs neither the screen nor the
 * database nor a printer.
 */
#include "tombstones/gazeboinspection.h"

#include "data/data.h"
#include "print/canvas.h"
#include "print/pagejobs.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

constexpr int GazeboWidth = 787, GazeboHeight = 495;
constexpr int GazeboRow = ui::layout::RowHeight, GazeboButton = ui::layout::ButtonHeight;

/** A line of the report at x 10 unless said, in size 10 unless said. */
void gazeboLine(std::vector<GazeboReportLine>& out, int line, const QString& text, int x = 10, int size = 10)
{
    out.push_back({line, x, size, text});
}

} // namespace

std::vector<GazeboReportLine> GazeboReportLines(const GazeboReportValues& v)
{
    std::vector<GazeboReportLine> out;
    gazeboLine(out, 1, v.company, 10, 12);
    gazeboLine(out, 3, QStringLiteral(" Gazebo Inspection Report "), 10, 12);
    gazeboLine(out, 5, QStringLiteral("Branch : ") + v.branch);
    gazeboLine(out, 6, QStringLiteral("Date : ") + v.dateTime);
    gazeboLine(out, 7, QStringLiteral("Gazebo Nr : ") + v.gazeboNr);
    gazeboLine(out, 9, QStringLiteral("Inspection on this gazebo was performed"), 5);
    gazeboLine(out, 10, QStringLiteral("and the following damages / defects"), 5);
    gazeboLine(out, 11, QStringLiteral("were noted :"), 5);
    const int k = int(v.gazebo.size()), m = int(v.poles.size());
    for (int i = 0; i < k; ++i)
        gazeboLine(out, 12 + i, v.gazebo[i]);
    gazeboLine(out, 13 + k, QStringLiteral("Furthermore the gazebo poles (18,) "));
    gazeboLine(out, 14 + k, QStringLiteral("canvas, chairs (6) and anchor pegs were"));
    gazeboLine(out, 15 + k, QStringLiteral("inspected and the following damages / "));
    gazeboLine(out, 16 + k, QStringLiteral("defects were noted : "));
    for (int i = 0; i < m; ++i)
        gazeboLine(out, 17 + k + i, v.poles[i]);
    gazeboLine(out, 18 + k + m, QStringLiteral("I declare that the gazebo poles, canvas,"));
    gazeboLine(out, 19 + k + m, QStringLiteral("chairs and anchor pegs are"));
    gazeboLine(out, 20 + k + m, v.ready ? QStringLiteral("ready to be utilized by the company.")
                                        : QStringLiteral("not ready to be utilized by the company."));
    gazeboLine(out, 22 + k + m, QStringLiteral("Inspected by : ") + v.inspector);
    gazeboLine(out, 24 + k + m, QStringLiteral("___________________ "));
    gazeboLine(out, 25 + k + m, QStringLiteral("    Signature."));
    return out;
}

void DrawGazeboReport(print::Canvas& canvas, const GazeboReportValues& v, int spacing)
{
    print::Font font;
    for (const GazeboReportLine& l : GazeboReportLines(v)) {
        font.size = l.size;
        canvas.setFont(font);
        canvas.textOut(l.x, l.line * spacing + 10, l.text);
    }
}

void PrintGazeboReport(print::Printers& printers, const GazeboReportValues& v, int spacing)
{
    // The callback holds `v` and `spacing` by reference, so it has to run before this call
    // returns.
    print::PrintOnCurrentPrinter(printers, QStringLiteral("Gazebo Inspection Report ") + v.gazeboNr, 1,
                                 [&](print::Canvas& canvas) { DrawGazeboReport(canvas, v, spacing); });
}

// The label is kept by reference and read only when saving, so it has to outlive the screen, and
// so does the form. The click handlers set below hold `this`, so the object must stay where it was
// built.
GazeboInspectionScreen::GazeboInspectionScreen(shell::TForm1& form, const ui::Label& companyLongName)
    : Gazebo(form, QStringLiteral("Gazebo"))
    , m_form(form)
    , m_companyLongName(companyLongName)
{
    Gazebo.setCaptionApart(QStringLiteral("Gazebo Inspection"));
    GazeboTitle.setCaption(QStringLiteral("Gazebo Inspection"));
    GazeboTitle.setBold(true);
    GazeboTitle.setFontSize(12);
    GazeboTitle.setBounds(16, 10, 300, 24);
    GazeboNrCaption.setCaption(QStringLiteral("Gazebo Nr :"));
    GazeboNrCaption.setBounds(16, 47, 90, GazeboRow - 3);
    ComboBox131.setBounds(110, 44, 160, GazeboRow);

    // The same margin on both sides: 787 - 32 = 755, which ends the memos at x 771, level with the
    // right edge of "Close" (671 + 100).
    constexpr int Left = 16, MemoWidth = GazeboWidth - 2 * Left, MemoHeight = 96;
    GazeboCaptions[0].setCaption(QStringLiteral("Inspection on this gazebo was performed and the "));
    GazeboCaptions[1].setCaption(QStringLiteral("following damages / defects were noted :"));
    GazeboCaptions[0].setBounds(Left, 80, 500, GazeboRow - 3);
    GazeboCaptions[1].setBounds(Left, 98, 500, GazeboRow - 3);
    richedit33.setBounds(Left, 120, MemoWidth, MemoHeight);
    PoleCaptions[0].setCaption(QStringLiteral("Furthermore the gazebo poles (18), canvas, chairs (6) and anchor pegs"));
    PoleCaptions[1].setCaption(QStringLiteral("were inspected and the following damages / defects were noted :"));
    PoleCaptions[0].setBounds(Left, 226, 560, GazeboRow - 3);
    PoleCaptions[1].setBounds(Left, 244, 560, GazeboRow - 3);
    richedit34.setBounds(Left, 266, MemoWidth, MemoHeight);
    CheckBox430.setCaption(QStringLiteral("I declare that the gazebo poles, canvas, chairs, and  anchor pegs"));
    CheckBox430.setBounds(Left, 374, 520, GazeboRow);
    // Second half of the check box's sentence, set in a little so that the two read as one
    // declaration.
    DeclarationEnd.setCaption(QStringLiteral("are ready to be utilized by the company."));
    DeclarationEnd.setBounds(Left + 20, 396, 400, GazeboRow - 3);

    const int buttonsTop = GazeboHeight - GazeboButton - 14;
    Button297.setCaption(QStringLiteral("Save"));
    Button296.setCaption(QStringLiteral("Close"));
    Button297.setBounds(GazeboWidth - 2 * 106 - 10, buttonsTop, 100, GazeboButton);
    Button296.setBounds(GazeboWidth - 106 - 10, buttonsTop, 100, GazeboButton);

    Button297.onClick = [this] { Button297Click(); };
    Button296.onClick = [this] { Button296Click(); };
}

void GazeboInspectionScreen::Gazebo1Click()
{
    m_form.login.Nowlogged = 0;
    Gazebo.show();
    Gazebo.bringToFront();
    ComboBox131.setText(QString());
    // The table is read only while the box holds fewer than two numbers; with two or more, a later
    // opening uses the list already loaded.
    if (ComboBox131.count() < 2) {
        data::Query q(m_form.db(), QStringLiteral("SELECT gaznr FROM gazebo ORDER BY tranid"));
        q.open();
        QStringList numbers;
        for (data::Query& r : q.rows())
            numbers << r.field("gaznr").asString();
        // In place of what it held: a single gazebo would be listed again at every opening.
        ComboBox131.setItems(numbers);
    }
    richedit33.clear();
    richedit34.clear();
    m_form.desktop().processMessages();
}

void GazeboInspectionScreen::Button297Click()
{
    // Each of the three texts needs at least 4 characters, otherwise nothing is stored or printed
    // and no message appears: a gazebo number "G12" stops here, "G123" passes.
    if (ComboBox131.text().size() <= 3 || richedit33.text().size() <= 3 || richedit34.text().size() <= 3)
        return;
    const shell::LoginState& login = m_form.login;
    data::Query q(m_form.db(), QStringLiteral("INSERT INTO gazinsp (inspdate, `user`, branch, damage1, damage2, gaznr, "
                                              "rutil) VALUES (CURRENT_TIMESTAMP, :user, :branch, :damage1, :damage2, "
                                              ":gaznr, :rutil)"));
    q.bind("user", login.UserName)
        .bind("branch", login.UserBranch)
        .bind("damage1", richedit33.text())
        .bind("damage2", richedit34.text())
        .bind("gaznr", ComboBox131.text())
        .bind("rutil", CheckBox430.checked() ? QStringLiteral("Y") : QStringLiteral("N"))
        .execSql();

    // The row's `inspdate` comes from the database server and the report's time from the desktop's
    // clock, so the two can differ.
    const QDateTime now = m_form.desktop().clock().now();
    GazeboReportValues v;
    v.company = m_companyLongName.caption();
    v.branch = login.UserBranch;
    v.dateTime = now.date().toString(login.aformat.shortDateFormat) + QLatin1Char(' ')
                 + now.time().toString(QStringLiteral("HH:mm:ss"));
    v.gazeboNr = ComboBox131.text();
    // The row took each memo as one string; the report takes it line by line, because the number
    // of lines decides how far the rest of the report moves down.
    v.gazebo = richedit33.lines();
    v.poles = richedit34.lines();
    v.ready = CheckBox430.checked();
    v.inspector = login.UserName;
    // Printing comes after the insert, so the row is already written when the report starts. The
    // form's `printers` must be set by then, as it is dereferenced here.
    PrintGazeboReport(*m_form.printers, v, login.recSpacing());
}

void GazeboInspectionScreen::Button296Click() { Gazebo.hide(); }

} // namespace tombstones
