#pragma once

// Export > Mailing List: contact people kept apart from the members in the
// table `maillist`, filled from comma-separated files and looked up under
// column-equals-value conditions into a grid of twelve rows.

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace data {
class PaymentFile;
class Connection;
}
namespace shell {
class TForm1;
}

namespace admin {

/** The columns of `maillist` in the order of an import line: the only column names a condition may name. */
inline constexpr std::array<const char*, 11> MailListColumns{
    "FirstName", "LastName", "TelHome", "TelWork", "TelCell", "Address1",
    "Address2",  "City",     "Zip",     "EMail",   "IdNo"};

/** The rows the grid shows at most. */
inline constexpr int MailListRows = 12;

/** One condition: the column chosen from MailListColumns and the value it must equal. */
struct MailCondition
{
    QString column;
    QString value;
};

/**
 * The eleven fields of an import line: each field ended by a comma, text
 * after the eleventh comma dropped, nothing trimmed. A shorter line keeps
 * what it holds: the text after its last comma is its last field, the
 * fields it lacks are empty.
 */
std::array<QString, 11> ReadMailLine(const QString& line);

/**
 * The first `limit` rows, in the server's order, whose chosen columns equal
 * their values (values bound), as FirstName, LastName, IdNo, EMail, TelCell.
 * A condition with an empty value adds nothing; no condition: every row.
 * Throws std::invalid_argument, before anything is read, for a column not
 * among MailListColumns (compared exactly) and for a value without a column.
 */
std::vector<QStringList> FindMailRows(data::Connection& db, const std::vector<MailCondition>& conditions,
                                      int limit = MailListRows);

/**
 * Inserts one `maillist` row per line of the file, in one prepared insert,
 * each row committed as it is inserted; `afterLine(count)` after each line.
 * Returns the rows inserted. A failing insert ends the import, the rows
 * before it kept.
 */
int ImportMailList(data::Connection& db, data::PaymentFile& file, const std::function<void(int)>& afterLine = {});

/**
 * The panel `maillist` (Export > "Mailing List", right 73 "Mailing List"):
 * three conditions, "Execute", "Import", "Close" and the grid `StringGrid4`;
 * the import panel `Panel21` on top of it.
 */
class MailingListScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit MailingListScreen(shell::TForm1& form);

    shell::ScreenPanel maillist;
    ui::Label Heading{maillist, QString()};            ///< "Mailing List"
    ui::Label ConditionsCaption{maillist, QString()};  ///< "Conditions :"
    ui::ComboBox MailColumn1{maillist, "MailColumn1"}, MailColumn2{maillist, "MailColumn2"},
        MailColumn3{maillist, "MailColumn3"};
    ui::Label Equals1{maillist, QString()}, Equals2{maillist, QString()}, Equals3{maillist, QString()};
    ui::Edit MailValue1{maillist, "MailValue1"}, MailValue2{maillist, "MailValue2"}, MailValue3{maillist, "MailValue3"};
    ui::StringGrid StringGrid4{maillist, "StringGrid4"};
    ui::Button Exec{maillist, "Exec"};                 ///< "Execute"
    ui::Label LabelImportCount{maillist, "LabelImportCount"}; ///< the lines imported so far
    ui::Button Impor{maillist, "Impor"};               ///< "Import"
    ui::Button CloseMail{maillist, "CloseMail"};       ///< "Close"

    // "Import List"
    ui::Panel Panel21{maillist, "Panel21"};
    ui::Label ImportHeading{Panel21, QString()};
    ui::Edit Edit192{Panel21, "Edit192"};
    ui::Button GetFileName{Panel21, "GetFileName"};    ///< "?"
    ui::Button beginimport{Panel21, "beginimport"};    ///< "Import"
    ui::Button CancelImport{Panel21, "CancelImport"};  ///< "Cancel"

    void MailingList1Click();
    void ExecClick();
    void ImporClick();
    void GetFileNameClick();
    void beginimportClick();
    void CancelImportClick();
    void CloseMailClick();

private:
    bool allowed() const;
};

} // namespace admin
