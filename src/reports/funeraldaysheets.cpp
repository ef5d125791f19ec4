#include "reports/funeraldaysheets.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "platform/workbook.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/workbookfile.h"

#include <array>

namespace reports {

namespace {

constexpr int DaySheetDays = 7;
constexpr int DaySheetSlots = 19;
/** A slot's text longer than this already holds an entry: the next is joined on. */
constexpr int DaySheetEntryShown = 5;
/** A branch text shorter than this names no branch: Korvash is taken. */
constexpr int DaySheetBranchShortest = 5;
constexpr char DaySheetDefaultBranch[] = "Korvash";
/** The cells of an entry's row before a following entry starts the next. */
constexpr int DaySheetCellsBeforeBreak = 13;
constexpr int DaySheetBreakRemaining = 22;
constexpr int DaySheetFirstSlotRow = 5;
/** The column of an entry's estimate: a number on the sheet. */
constexpr int DaySheetDistanceColumn = 12;

const QString DaySheetFieldJoin = QStringLiteral(" , ");
const QString DaySheetEntryJoin = QStringLiteral(" ,  ");

const QStringList DaySheetSheetHeadings = {
    QStringLiteral("Body Nr"), QStringLiteral("Surname"), QStringLiteral("Coffin"),
    QStringLiteral("Actual Time"), QStringLiteral("Vehicle"), QStringLiteral("Driver"),
    QStringLiteral("Assistant"), QStringLiteral("Area"), QStringLiteral("Lowering Machine"),
    QStringLiteral("Shift"), QStringLiteral("Tent"), QStringLiteral("Distance"),
    QStringLiteral("Rec / FFA"), QStringLiteral("RBP No"), QStringLiteral("PR"),
    QStringLiteral("FL"), QStringLiteral("Message")};
const QStringList DaySheetFileHeadings = {
    QStringLiteral("Body No"), QStringLiteral("Surname"), QStringLiteral("Coffin"),
    QStringLiteral("Actual Time"), QStringLiteral("Vehicle"), QStringLiteral("Driver"),
    QStringLiteral("Assistant"), QStringLiteral("Area"), QStringLiteral("Lowering Machine"),
    QStringLiteral("Shift"), QStringLiteral("Tent"), QStringLiteral("Distance"),
    QStringLiteral("Rec / FFA"), QStringLiteral("RBP NO"), QStringLiteral("PR"),
    QStringLiteral("FL"), QStringLiteral("Message")};

/** The ISO days of the week, 1 = Monday, written in English whatever the workstation's language. */
constexpr const char* DaySheetDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                            "Friday", "Saturday", "Sunday"};

/** A transport leg: its moment column and the estimate that decides whether it is listed. */
struct DaySheetLeg
{
    const char* moment;
    const char* estimate;
};
constexpr DaySheetLeg DaySheetLegs[] = {
    {"MortToHome", "tohomeest"}, {"HomeToChurch", "toShuEst"}, {"ChurchToGrave", "toGraEst"}};

/**
 * The branch's arrangements, not cancelled, with a leg of a positive
 * estimate strictly between 00:01 and 23:59 of the day. The two text
 * moments are read as moments; an estimate compares as the number it
 * begins with, so text that is none is selected and refused by the reader.
 */
const QString DaySheetSelect = QStringLiteral(
    "SELECT Branch, MortToHome, HomeToChurch, ChurchToGrave, tohomeest, toShuEst, toGraEst, bodytag, DecName, "
    "Coffin, VehReg, fundrv, funass, travmtoh, LowerPlace, TentChairCost, authno FROM funeral "
    "WHERE Branch = :branch AND authcan IS NULL AND ("
    "(CAST(MortToHome AS DATETIME) > :after AND CAST(MortToHome AS DATETIME) < :before AND tohomeest > 0) "
    "OR (CAST(HomeToChurch AS DATETIME) > :after AND CAST(HomeToChurch AS DATETIME) < :before AND toShuEst > 0) "
    "OR (ChurchToGrave > :after AND ChurchToGrave < :before AND toGraEst > 0)) "
    "ORDER BY tranid");

/**
 * A leg's entry: its 13 fields, the values as the row holds them. Area and
 * Distance are the mortuary-to-home leg's (`travmtoh`, `tohomeest`) on
 * every leg, so that an arrangement's lines agree with one another.
 */
QString DaySheetEntry(const data::Query& row, const QDateTime& at, bool firstLeg)
{
    const QString time = firstLeg ? QStringLiteral("%1:%2").arg(at.time().hour()).arg(at.time().minute())
                                  : ReportTime(at.time());
    const QString tent = row.field("TentChairCost").asString().size() >= 2 ? QStringLiteral("Y") : QString();
    return data::ReportJoin(QStringList{row.field("bodytag").asString(), row.field("DecName").asString(),
                                        row.field("Coffin").asString(), time, row.field("VehReg").asString(),
                                        row.field("fundrv").asString(), row.field("funass").asString(),
                                        row.field("travmtoh").asString(), row.field("LowerPlace").asString(), QString(),
                                        tent, row.field("tohomeest").asString(), row.field("authno").asString()},
                            DaySheetFieldJoin);
}

/** The slot's text with one more entry; an entry that begins quoted takes the join's blanks inside its quotes. */
void DaySheetAppend(QString& slotText, const QString& entry)
{
    if (slotText.size() > DaySheetEntryShown)
        slotText += DaySheetEntryJoin;
    slotText = data::FieldBlanksInsideQuotes(slotText + entry);
}

/**
 * One day: its slots read first, then its file and its worksheet written
 * whole, so that a day that fails leaves neither a file nor a sheet that
 * looks finished.
 */
void DaySheetPass(ReportRun& run, platform::Workbook& book, int sheet, int pass)
{
    ReportScreen& s = run.screen;
    shell::TForm1& form = run.form;
    const QDate day = s.dt77.date();
    // The day in the name: the seven passes of a run, made within a second, keep seven files.
    const QString fileName = data::ReportFileName(
        form.desktop().clock(), QStringLiteral("Funeral_arrang_"), data::Stamp::HourMinuteSecondDash,
        QLatin1Char('_') + data::StampText(QDateTime(day, QTime()), data::Stamp::MonthDay) + QStringLiteral(".csv"));
    if (s.ComboBox158.text().size() < DaySheetBranchShortest)
        s.ComboBox158.setText(QString::fromLatin1(DaySheetDefaultBranch));
    const QString branch = s.ComboBox158.text();
    run.setStep(QStringLiteral("Day %1 of %2").arg(pass).arg(DaySheetDays));
    run.keepAwake();
    run.repaint();

    std::array<QString, DaySheetSlots> slotTexts;
    data::Query rows(form.db(), DaySheetSelect);
    rows.bind("branch", branch);
    rows.bind("after", PeriodBound(day, 0, 1));
    rows.bind("before", PeriodBound(day, 23, 59));
    for (rows.open(); !rows.eof(); rows.next()) {
        bool firstLeg = true;
        for (const DaySheetLeg& leg : DaySheetLegs) {
            // An estimate that is not a whole number ends the run here.
            const int estimate = rows.field(leg.estimate).asInt();
            const QDateTime at = rows.field(leg.moment).asDateTime();
            if (firstLeg) {
                run.keepAwake();
                run.repaint();
            }
            const int slot = FuneralSlotOf(at.time());
            if (estimate > 0 && rows.field("Branch").asString() == branch && at.date() == day && slot >= 0) {
                DaySheetAppend(slotTexts[std::size_t(slot)], DaySheetEntry(rows, at, firstLeg));
                run.countRead();
            }
            firstLeg = false;
        }
    }
    for (int n = 0; n < DaySheetSlots; ++n)
        if (slotTexts[std::size_t(n)].isEmpty())
            slotTexts[std::size_t(n)] =
                QStringLiteral(" , , ,") + FuneralSlotLabels()[n] + QStringLiteral(" , , , , , , , , , , ,");

    const QString date = ReportDate(form.login.aformat, day);
    const QString dayName = QString::fromLatin1(DaySheetDayNames[day.dayOfWeek() - 1]);
    RunFile file(run, fileName);
    file.line(QStringLiteral("Branch : ,") + data::ReportValue(branch));
    file.line(QStringLiteral(" , , "));
    file.line(QStringLiteral("Date , ") + date + QStringLiteral(" , , , , ,") + dayName);
    file.line(DaySheetFileHeadings.join(DaySheetFieldJoin) + QLatin1Char(' '));
    for (const QString& text : slotTexts)
        file.line(text);
    file.close();

    book.setCell(sheet, 1, 1, QStringLiteral("Branch : ") + branch);
    book.setCell(sheet, 2, 1, form.login.UserBranch);
    book.setCell(sheet, 3, 1, QStringLiteral("Date"));
    book.setDate(sheet, 3, 2, day);
    book.setCell(sheet, 3, 6, dayName);
    for (int c = 0; c < DaySheetSheetHeadings.size(); ++c)
        book.setCell(sheet, 4, c + 1, DaySheetSheetHeadings[c]);
    int row = DaySheetFirstSlotRow;
    for (const QString& text : slotTexts)
        for (const QStringList& cells : FuneralSheetRows(text)) {
            for (int c = 0; c < cells.size(); ++c) {
                if (c + 1 == DaySheetDistanceColumn)
                    book.setAmount(sheet, row, c + 1, cells[c]);
                else
                    book.setCell(sheet, row, c + 1, cells[c]);
            }
            ++row;
        }
    s.dt77.setDate(day.addDays(-1));
}

} // namespace

const QStringList& FuneralSlotLabels()
{
    static const QStringList labels = [] {
        QStringList out;
        for (int n = 0; n < DaySheetSlots; ++n)
            out << QTime(8, 0).addSecs(n * 30 * 60).toString(QStringLiteral("hh:mm"));
        return out;
    }();
    return labels;
}

int FuneralSlotOf(const QTime& time)
{
    if (time.hour() < 8)
        return -1;
    if (time.hour() >= 17)
        return DaySheetSlots - 1;
    return (time.hour() - 8) * 2 + (time.minute() >= 30 ? 1 : 0);
}

namespace {

/** The comma that ends the piece starting at `from`, passing over the commas of a quoted piece; -1 for none. */
qsizetype DaySheetPieceEnd(const QString& slotText, qsizetype from)
{
    bool quoted = false;
    for (qsizetype i = from; i < slotText.size(); ++i) {
        if (slotText[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (slotText[i] == QLatin1Char(',') && !quoted)
            return i;
    }
    return -1;
}

/** A piece as its cell shows it: a quoted one without its quotes, its doubled quotes single. */
QString DaySheetCell(const QString& piece)
{
    if (piece.size() < 2 || !piece.startsWith(QLatin1Char('"')) || !piece.endsWith(QLatin1Char('"')))
        return piece;
    return piece.mid(1, piece.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

} // namespace

std::vector<QStringList> FuneralSheetRows(const QString& slotText)
{
    std::vector<QStringList> rows(1);
    qsizetype at = 0;
    for (;;) {
        const qsizetype comma = DaySheetPieceEnd(slotText, at);
        if (comma < 0) {
            const QString last = slotText.mid(at);
            if (last.size() > 1)
                rows.back() << DaySheetCell(last);
            return rows;
        }
        rows.back() << DaySheetCell(slotText.mid(at, comma - at));
        at = comma + 1;
        if (rows.back().size() == DaySheetCellsBeforeBreak && slotText.size() - at >= DaySheetBreakRemaining)
            rows.emplace_back();
    }
}

void FuneralArrangements(ReportRun& run)
{
    shell::TForm1& form = run.form;
    platform::Workbook book(DaySheetDays);
    for (int sheet = 1; sheet <= DaySheetDays; ++sheet)
        book.setLandscape(sheet);
    const auto name = [&] {
        return data::ReportFileName(form.desktop().clock(), QStringLiteral("Funeral_arrang_"),
                                    data::Stamp::MonthDayHourMinuteSecond, QStringLiteral(".xlsx"));
    };
    // The operator keeps the days done: after a failure, the workbook as far as it got.
    ui::FillSaveAndOpenWorkbook(form.desktop(), form.paths(), book, name, [&] {
        for (int pass = 1; pass <= DaySheetDays; ++pass)
            DaySheetPass(run, book, DaySheetDays + 1 - pass, pass);
    });
    run.audit(QStringLiteral("Report, Branch : Funeral arrangements."));
}

} // namespace reports
