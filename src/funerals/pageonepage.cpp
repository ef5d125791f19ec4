// The wizard's page 1: its boxes, made in the order the window shows them,
// its load, and the body tag box it completes by itself.

#include "funerals/pageonepage.h"

#include "funerals/arrangementcolumns.h"
#include "funerals/bodytag.h"
#include "shell/tform1.h"

namespace funerals {

PageOne::PageOne(shell::TForm1& form, ui::Control& parent)
    : FunArr(parent, QStringLiteral("FunArr"))
    , m_form(form)
{
    Edit338.onExit = [this] { Edit338Exit(); };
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

void PageOne::Edit338Exit()
{
    m_form.login.Nowlogged = 0;
    if (m_form.edition != shell::Edition::Dorsql6)
        return;
    Edit338.setText(formatBodyTag(Edit338.text(), FunBranch.text(), m_form.login.UserBranch));
    Edit338.setFontColour(inBodyRegister(m_form.db(), Edit338.text()) ? ui::colour::Black : ui::colour::Red);
}

} // namespace funerals
