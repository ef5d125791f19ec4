#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Paths;
}
namespace print {
class Printers;
}
namespace shell {
class TForm1;
}
namespace ui {
class Desktop;
}

namespace receipts {

/** A slip of plain lines for PrintPlainSlip. */
struct PlainSlip
{
    QString title;            ///< the print job's name
    QStringList lines;        ///< laid out by DrawPlainSlip
    QString turned{};         ///< the line printed down the slip; none when empty
    bool openDrawer = false;  ///< the cash drawer opened after the slip
    QString noPrinter{};      ///< the warning when no printer "Receipt" is installed
};

/**
 * Prints the slip on the slip printer with the program folder's logo and the
 * given line spacing. With no printer "Receipt" it shows slip.noPrinter and
 * returns false: nothing was printed and the drawer stayed shut. Throws what
 * ReadSlipLogo and PrintOnSlipPrinter throw.
 */
bool PrintPlainSlip(print::Printers& printers, const platform::Paths& paths, ui::Desktop& desktop, int spacing,
                    const PlainSlip& slip);

struct StoredSlip;

/**
 * The slip of a receipt just stored (stored: what the desk notes of it): as
 * PrintPlainSlip, through PrintStoredSlip, so that the note is kept while it
 * prints and the cashier is told, however it does not print, that the
 * receipt is stored and how its slip is printed again. Whether it printed.
 */
bool PrintStoredPlainSlip(shell::TForm1& form, const StoredSlip& stored, int spacing, const PlainSlip& slip);

} // namespace receipts
