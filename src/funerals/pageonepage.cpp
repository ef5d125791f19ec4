// The wizard's page 1: its boxes, made in the order the window shows them.

#include "funerals/pageonepage.h"

#include "funerals/arrangementcolumns.h"

namespace funerals {

PageOne::PageOne(ui::Control& parent)
    : FunArr(parent, QStringLiteral("FunArr"))
{
}

void PageOne::load(data::Query& row)
{
    const ui::Form& form = FunArr.form();
    // The particulars; the area and town stay as the deceased's.
    LoadColumns(form, row,
                {"LidNo", "MortNo", "Branch", "DateRec", "DecName", "DecId", "addarea", "addtown", "decarea", "dectown",
                 "DecGend", "DeathCause", "DeathDate", "DeathAddress", "FunType"});
    LoadColumns(form, row, {"membpack"});
    // The package boxes belong to the funerals other than the firm's policy funeral.
    const bool policy = FunTipe.text() == QLatin1String("VLM Policy");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2617, &ComboBox259, &Label2618, &Edit755})
        c->setVisible(!policy);
    LoadColumns(form, row, {"MemType", "Value"});
    Edit169.setText(QString());
    LoadColumns(form, row,
                {"ReportName", "ReportId", "ReportRel", "ReportPhone", "quote", "credit", "bodytag", "cremate", "depen"});
}

} // namespace funerals
