#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace reports {

class ReportScreen;

/**
 * Whether the operator may use the Pensioners tab and its tools: the login
 * name is one of the edition's `AdminOperators`, without regard to case,
 * the list the report screen's opener shows the tab by.
 */
bool PensionerToolOperator(const shell::TForm1& form);

/**
 * The Pensioners tab `TabSheet6` of the report screen: head office's tools
 * for the members whose premiums the pension paymaster deducts. Its labels
 * are shown as they stand (some name other files than their buttons use).
 * "Export Pensioners" and "all pensioners" write the deduction file
 * (pensiondeduction.h); every handler first tests PensionerToolOperator and
 * does nothing for anyone else.
 */
class PensionerTab
{
public:
    PensionerTab(shell::TForm1& form, ReportScreen& screen, ui::TabSheet& tab);

    ui::Label Label967;
    ui::Label Label968;
    ui::Label Label969;
    ui::Label Label970;
    ui::Label Label971;
    ui::Label Label972;
    ui::Label Label973;
    ui::Label Label974;
    ui::Label Label975;
    ui::Label Label1386;
    ui::Label Label1388;
    ui::Button GetTipe;
    ui::Button SendTov;
    ui::Button Pens_Fail;
    ui::Button Button63;
    ui::Button Button60;
    ui::Button uplede;
    ui::Button Fail_Cps;
    ui::Button Button137;
    ui::Button Button716;

    /** "Export Pensioners": the deduction file, storing missing start dates. */
    void Button63Click();
    /** "all pensioners": the same pensioners as a list, nothing stored. */
    void Button716Click();

private:
    void layOut();
    shell::TForm1& m_form;
    ReportScreen& m_screen;
};

} // namespace reports
