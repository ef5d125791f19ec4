#pragma once

#include "fleet/generatorpart.h"
#include "fleet/generatorrecord.h"
#include "ui/controls.h"

#include <QStringList>

namespace fleet {

/**
 * "Services and Repairs" `Panel156`, opened by the details' "Service" and
 * "Repair": the generator's services and repairs `sg51` (`genserv`), and
 * the entry `Panel155` of one with its parts.
 */
class GeneratorServicesPanel : private GeneratorPart
{
public:
    /** `runTotal` is the details' total run time, which a new record keeps. */
    GeneratorServicesPanel(shell::TForm1& form, ui::Control& screen, const ui::Label& generatorKey,
                           const ui::Label& runTotal);

    ui::Panel Panel156;                                ///< "Services and Repairs"
    ui::Label Panel156Title{Panel156, QString()};
    /** The hidden "id", then "Date", "Who", "Return", "What". */
    ui::StringGrid sg51{Panel156, "sg51"};
    ui::Button Button495{Panel156, "Button495"};      ///< "Service"
    ui::Button Button496{Panel156, "Button496"};      ///< "Repair"
    ui::Button Button494{Panel156, "Button494"};      ///< "Close"

    ui::Panel Panel155;                                ///< the service or repair entry
    ui::Label Label2337{Panel155, "Label2337"};       ///< "Generator Service" or "Generator Repair"
    ui::Label Label2343{Panel155, "Label2343"};       ///< the edited record's `tranid`, hidden; empty for a new one
    ui::Label ServiceDateCaption{Panel155, QString()}; ///< "Service Date"
    ui::DateTimePicker dt221{Panel155, "dt221"};
    ui::Label ServicedByCaption{Panel155, QString()}; ///< "Serviced By"
    ui::Edit Edit656{Panel155, "Edit656"};
    ui::Label LoanCaption{Panel155, QString()};       ///< "Loan Generator"
    ui::ComboBox ComboBox207{Panel155, "ComboBox207"};
    ui::Label ReturnCaption{Panel155, QString()};     ///< "Return Date"
    ui::DateTimePicker dt222{Panel155, "dt222"};
    ui::Label PartCaption{Panel155, QString()};       ///< "Parts Used"
    ui::ComboBox ComboBox208{Panel155, "ComboBox208"};
    ui::Label AmountCaption{Panel155, QString()};     ///< "Amount"
    ui::Edit Edit657{Panel155, "Edit657"};
    ui::Button Button492{Panel155, "Button492"};      ///< "Add"
    ui::StringGrid sg48{Panel155, "sg48"};            ///< "Part", "Amount"
    ui::Button Button493{Panel155, "Button493"};      ///< "Save"
    ui::Button Button491{Panel155, "Button491"};      ///< "Cancel"

    static const QStringList ServiceHeadings;
    static const QStringList PartHeadings;
    /** The parts a service or repair holds. */
    static constexpr int MaxParts = GeneratorServiceParts;

    /** "Service" or "Repair" on the details: the generator's services and repairs listed. */
    void Button489Click();
    /** "Service" on the list: an empty service entry. */
    void Button495Click();
    /** "Repair" on the list: an empty repair entry. */
    void Button496Click();
    /** "Add": the part and its amount into the parts grid; an eleventh part is refused, the boxes keeping it. */
    void Button492Click();
    /**
     * "Save": the record shown updated, only the columns changed since it was
     * opened and the operator (its kind, creation time and run minutes kept),
     * or a new one.
     */
    void Button493Click();
    /** "Cancel" of the entry. */
    void Button491Click();
    /** "Close" of the list. */
    void Button494Click();
    /** A service or repair chosen in the list: the entry showing it. */
    void sg51SelectCell(int col, int row);
    /** A part line chosen in the parts grid: removed, the lines below moving up. */
    void sg48SelectCell(int col, int row);

private:
    void layOut();
    /** An empty entry for a new record with this title. */
    void openServiceEntry(const QString& title);
    /** The loan generator and part lists, loaded while they hold fewer than three items. */
    void loadServiceLists();
    void fillServiceList();
    /** The entry's boxes into a record of the opened one's key. */
    GeneratorServiceRecord edited() const;

    const ui::Label& m_runTotal;
    /** The service or repair as it was opened from the list, which its Save compares the boxes with. */
    GeneratorServiceRecord m_opened;
};

} // namespace fleet
