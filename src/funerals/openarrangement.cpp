// Opening a stored arrangement from the list, or from the body register
// through the list's first row: the wizard made ready, the row loaded
// (arrangementload.cpp), the authorisation box by right and payment, the
// travel charges recomputed and page 1 in front.

#include "funerals/arrangementsscreen.h"

#include "data/asloaded.h"
#include "data/query.h"
#include "funerals/packagedeals.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"

namespace funerals {

namespace {

constexpr int kOpenAuthorizeRight = 25;

} // namespace

void ArrangementsScreen::FunGridSelectCell(int col, int row, Caller caller)
{
    (void)col;
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;

    // The plans, the estimates and the coffin lists start empty.
    pageOne.replacePlansOutsideVlm();
    for (ui::Edit* estimate :
         {&transportPage.Edit191, &transportPage.Edit190, &transportPage.Edit189, &transportPage.Edit188})
        estimate->setText(QString());
    for (ui::ComboBox* list : {&pageTwo.Coffin, &pageThree.ComboBox105, &pageTwo.ComboBox189})
        list->setItemIndex(-1);
    list.FunGrid.setEnabled(false);
    transportPage.Label1500.hide();
    pageThree.FunBal.setText(QString());
    pageOne.Edit169.setText(QString());
    m_wizard.NewFun = false;

    // The authorisation boxes by the operator.
    pageThree.Edit206.setEnabled(login.UserBranch == QLatin1String("Finance") ||
                       m_form.settings().listContains(platform::EditionKey::FinAuthOperators, login.UserName,
                                                      Qt::CaseInsensitive));
    pageThree.AuthNo.setEnabled(hasRight(kOpenAuthorizeRight));

    // Page 3's notices hidden, its prints offered.
    deviceWarning.DevProb.hide();
    pageThree.ViewRec.setEnabled(true);
    pageThree.Button62.show();
    pageTwo.Label889.setCaption(QString());
    pageTwo.Label890.setCaption(QString());

    // An empty row of the list opens nothing; the body register's row always names its arrangement.
    bool isKey = false;
    const int tranid = list.FunGrid.cell(7, row).toInt(&isKey);
    if (isKey && (caller == Caller::BodyRegister || !list.FunGrid.cell(0, row).isEmpty())) {
        fillPickLists();
        pageThree.CheckBox61.setChecked(false);
        m_wizard.FunSel = tranid;
        data::Query q(m_form.db(), QStringLiteral("SELECT *, %1 AS asloaded FROM funeral WHERE tranid = :tranid")
                                       .arg(data::RowFingerprint(savedColumns())));
        q.bind("tranid", tranid).open();
        if (!q.eof())
            loadArrangement(q, Opening::List);
        // A cash funeral on credit is authorised only after Finance has.
        if (pageThree.AuthNo.enabled() && pageOne.FunTipe.text().toUpper() == QLatin1String("CASH FUNERAL") &&
            pageOne.ComboBox35.text().toUpper() == QLatin1String("CREDIT") && pageThree.Edit206.text().isEmpty())
            pageThree.AuthNo.setEnabled(false);
    }

    // The travel kilometres of the legs shown.
    transportPage.KmIn1Exit();
    transportPage.KmOut1Exit();
    list.FunGrid.setEnabled(true);

    // A stored package deal keeps its coffin; the stock coffin is chosen instead.
    const QString package = pageOne.ComboBox259.text();
    if (pageOne.ComboBox259.visible() && package.size() > 5 && package != kNoPackage) {
        pageTwo.ComboBox189.show();
        pageTwo.Coffin.setEnabled(false);
    }
}

} // namespace funerals
