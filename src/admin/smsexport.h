#pragma once

// Export > SMS: a file of policy and cell numbers turned, per ticked kind of
// message, into a file of ready-worded texts (cell number, separator,
// message) and a file of the records whose cell number is no international
// number. Nothing is sent from here: a run writes its files and ends.

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace shell {
class TForm1;
}

namespace admin {

class SmsLookup;

/** How a kind reads an input line. */
enum class SmsLayout {
    TwoFields,   ///< policy, then every digit after the first comma
    FourFields,  ///< member, cell, amount, date: the texts between commas as they stand
    ThreeFields, ///< policy, the digits of the second field, the digits of the third
};

/** Where a kind's brand word comes from. */
enum class SmsBrand {
    None,   ///< the kind names no brand and looks no member up
    ByCode, ///< "QUOREL" for organisation 2, else "VLM"
    ByName, ///< the organisation's name (code group 32), "VORNIDAL" as "VLM"
};

/** One input line as a layout reads it. */
struct SmsRecord
{
    QString policy; ///< as read
    QString cell;   ///< before normalisation
    QString amount;
    QString date;   ///< the four-field layout only
};

/** The line read in the layout; a line without a comma is all policy number and no cell number. */
SmsRecord ReadSmsRecord(const QString& line, SmsLayout layout);

/** Ten characters lose the first (the local 0), then nine get "27" in front; anything else stays. */
QString NormaliseCellNumber(const QString& cell);

/** Only a normalised number of exactly eleven characters is sent to. */
inline bool UsableCellNumber(const QString& normalised)
{
    return normalised.size() == 11;
}

/** The policy number padded on the left with "0" to eight characters: the member looked up, and shown by most kinds. */
QString PaddedPolicy(const QString& policy);

/** The brand by code: "QUOREL" when the member's `orgid` is 2, otherwise (no member among them) "VLM". */
QString BrandByCode(const std::optional<QString>& orgid);

/** The brand by name: the organisation's English name, "VORNIDAL" and no name (no member, no such code) as "VLM". */
QString BrandByName(const std::optional<QString>& organisationName);

/** The dates the kinds quote, as the pickers hold them. */
struct SmsDates
{
    QDate arrears;                              ///< `DateTimePicker34`
    QDate weekendWas, weekendWillBe, weekendNext; ///< `dt58`, `dt59`, `dt60`
    QDate holidayOn, holidayWillBe, holidayNext;  ///< `SMS2`, `SmS3`, `sms4`
    QDate cancelled;                            ///< `sms5`
    QDate doubleDeduction;                      ///< `dt306`
    /** The workstation's short date, in which `dt306` is quoted (Qt's spelling). */
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
};

/** The number of kinds, in run order. */
inline constexpr int SmsKindCount = 12;

/** A kind of message: its box, how it reads its lines and what it writes. */
struct SmsKind
{
    const char* box;     ///< the check box's name
    const char* caption; ///< the check box's caption
    SmsLayout layout;
    bool padded;         ///< the message shows the padded policy number (else the number as read)
    SmsBrand brand;
    const char* audit;   ///< the audit row's description; null: none
};

/** The kinds in run order. */
const std::array<SmsKind, SmsKindCount>& SmsKinds();

/**
 * The export line of kind (0 to 11) for a usable record: the normalised
 * number, the kind's separator and its message.
 */
QString SmsExportLine(int kind, const QString& number, const SmsRecord& record, const QString& brand,
                      const SmsDates& dates, const QString& contactNumber);

/** The error line: the policy number as read, " , ", the cell number as far as it was normalised. */
QString SmsErrorLine(const QString& policy, const QString& normalised);

/** Kind 3 spares the server: a pause before its 31st line, its 62nd, ... (lines counted from 1). */
inline bool SmsPauseBefore(int line)
{
    return line % 31 == 0;
}

/** The lines between two repaints of the count. */
inline constexpr int SmsRepaintLines = 100;

/**
 * The panel `smsexport` (Export > "SMS", right 74 "Export SMS"): the input
 * file, the twelve kinds with their dates, "Run" and "Close".
 */
class SmsExportScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit SmsExportScreen(shell::TForm1& form);

    shell::ScreenPanel smsexport;
    ui::Label Heading{smsexport, QString()};            ///< "SMS Export"
    ui::Label FileCaption{smsexport, QString()};        ///< "File To Export :"
    ui::Edit Edit172{smsexport, "Edit172"};
    ui::Button Button80{smsexport, "Button80"};         ///< "?"
    ui::Label FormatNote{smsexport, QString()};         ///< "CSV File Format : Policy Nr , Cell Nr"
    ui::CheckBox SmsDoublePremium2{smsexport, "SmsDoublePremium2"};
    ui::CheckBox SmsArrears2{smsexport, "SmsArrears2"};
    ui::CheckBox SmsWeekend{smsexport, "SmsWeekend"};
    ui::CheckBox SmsMissedDate{smsexport, "SmsMissedDate"};
    ui::CheckBox SmsNewDebitOrder{smsexport, "SmsNewDebitOrder"};
    ui::CheckBox SmsCollectionWeekend{smsexport, "SmsCollectionWeekend"};
    ui::CheckBox SmsChildOver21{smsexport, "SmsChildOver21"};
    ui::CheckBox SmsCollectionDate{smsexport, "SmsCollectionDate"};
    ui::CheckBox SmsCancelledPol{smsexport, "SmsCancelledPol"};
    ui::CheckBox SmsArrears{smsexport, "SmsArrears"};
    ui::CheckBox SmsCancellation{smsexport, "SmsCancellation"};
    ui::CheckBox SmsDoubleDeduction{smsexport, "SmsDoubleDeduction"};
    ui::DateTimePicker DateTimePicker34{smsexport, "DateTimePicker34"};
    ui::Label WeekendCaption{smsexport, QString()};     ///< "Collection On :"
    ui::DateTimePicker dt58{smsexport, "dt58"};
    ui::DateTimePicker dt59{smsexport, "dt59"};
    ui::Label WeekendNextCaption{smsexport, QString()}; ///< "Next Collection :"
    ui::DateTimePicker dt60{smsexport, "dt60"};
    ui::Label HolidayCaption{smsexport, QString()};     ///< "Collection On :"
    ui::DateTimePicker SMS2{smsexport, "SMS2"};
    ui::DateTimePicker SmS3{smsexport, "SmS3"};
    ui::Label HolidayNextCaption{smsexport, QString()}; ///< "Next Collection :"
    ui::DateTimePicker sms4{smsexport, "sms4"};
    ui::DateTimePicker sms5{smsexport, "sms5"};
    ui::Label TarvikCaption{smsexport, QString()};      ///< "Tarvik"
    ui::DateTimePicker dt306{smsexport, "dt306"};
    ui::Button RunSms{smsexport, "RunSms"};             ///< "Run"
    ui::Label LabelSmsCount{smsexport, "LabelSmsCount"}; ///< the running kind and its lines so far
    ui::Button CloseSMS{smsexport, "CloseSMS"};         ///< "Close"

    /** The box of a kind (0 to 11). */
    ui::CheckBox& kind(int k) { return *m_kinds[std::size_t(k)]; }

    /** Opens the panel: the file emptied, the dates but those of "Arrears 2" and the double deduction today. */
    void SMS1Click();
    /** The chooser, starting in "c:\". */
    void Button80Click();
    /** Every ticked kind in order, each over the whole file. */
    void RunSmsClick();
    void CloseSMSClick();

private:
    bool allowed() const;
    SmsDates dates() const;
    /** Runs kind k over the file; its count shown in `LabelSmsCount`. */
    void runKind(int k, const QString& input, const SmsDates& dates, const QString& contact, SmsLookup& lookup);
    std::array<ui::CheckBox*, SmsKindCount> m_kinds;
};

} // namespace admin
