// The wizard's cremation page: its boxes, their part of an opened
// arrangement's load, the urn list and its buttons.

#include "funerals/cremationpage.h"

#include "data/data.h"
#include "funerals/arrangementcolumns.h"
#include "funerals/arrangementsscreen.h"
#include "shell/tform1.h"

namespace funerals {

namespace {

/** The urn list is filled from the stock until it holds this many. */
constexpr int FilledUrnList = 3;

} // namespace

CremationPage::CremationPage(shell::TForm1& form, ui::Control& parent, Moves moves)
    : Panel23(parent, QStringLiteral("Panel23"))
    , m_form(form)
    , m_moves(std::move(moves))
{
    Funback21.onClick = [this] { Funback21Click(); };
    FunNext23.onClick = [this] { FunNext23Click(); };
    Button82.onClick = [this] { Button82Click(); };
}

void CremationPage::load(data::Query& row)
{
    LoadColumns(Panel23.form(), row,
                {"CremDoc1", "CremDoc2", "CremDoc3", "CremFee", "chapel", "pianist", "Attend", "urn", "urndesc"});
}

void CremationPage::showWithUrns()
{
    showInFront(Panel23);
    if (ComboBox174.count() >= FilledUrnList)
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT description FROM stock WHERE stockcode LIKE 'UR%'"));
    q.open();
    QStringList urns;
    for (data::Query& r : q.rows())
        urns << r.field("description").asString();
    ComboBox174.setItems(urns);
}

void CremationPage::clearFees()
{
    for (ui::Edit* fee : {&Edit197, &Edit198, &Edit199, &Edit200, &Edit201, &Edit202, &Edit203, &Edit204})
        fee->setText(QString());
}

void CremationPage::Funback21Click()
{
    m_form.login.Nowlogged = 0;
    m_moves.back();
}

void CremationPage::FunNext23Click()
{
    m_form.login.Nowlogged = 0;
    m_moves.next();
}

void CremationPage::Button82Click()
{
    m_form.login.Nowlogged = 0;
    m_moves.cancel();
}

} // namespace funerals
