#include "members/newmemberform.h"

#include "app/loginstate.h"
#include "members/towncodes.h"

namespace members {

NewMemberForm::NewMemberForm(ui::Control& parent, data::Connection& db, app::LoginState& login,
                             platform::Clock& clock, const platform::EditionSettings& settings)
    : PanNewMem(parent, QStringLiteral("PanNewMem"))
    , IdCheck(PanNewMem, db, login, clock, NewMemberIdControls{NId, DOB, NewMemAge, NMemNo, Label2753})
    , m_login(login)
    , m_settings(settings)
{
    Label2753.setCaption(QStringLiteral("New Member"));
    NMemNo.setText(QStringLiteral("Auto Allocate"));
    NId.setMaxLength(13);
    MemNrWrong.setCaption(QStringLiteral("Member Nr Allready in use ?"));
    JoinDateWrong.setCaption(QStringLiteral("Join Date is not correct ?"));
    place();

    for (ui::Panel* p : {&PanNewMem, &MemNrWrong, &JoinDateWrong})
        p->hide();
    NId.onExit = [this] { IdCheck.NIdExit(); };
    npadd3.onChange = [this] { npadd3Change(); };
}

void NewMemberForm::npadd3Change()
{
    m_login.Nowlogged = 0;
    if (const std::optional<QString> zip = PostalCodeOfTown(m_settings, npadd3.text()))
        NPAddCode.setText(*zip);
}

void NewMemberForm::place()
{
    // Below the member number row of the screen, over the header and the
    // tabs; three columns of caption and box in rows of 21 pixels.
    constexpr int Row = 21, Pitch = 23, ColumnWidth = 258;
    PanNewMem.setBounds(2, 32, 783, 461);
    Label2753.setBounds(8, 8, 150, Row);
    NMemNo.setBounds(162, 8, 110, Row);
    const std::pair<const char*, ui::Control*> columns[3][4] = {
        {{"ID Number", &NId}, {"Date Of Birth", &DOB}, {"Age", &NewMemAge}, {nullptr, nullptr}},
        {{"Company Name", &NComp}, {"Policy Type", &NPol}, {"Marriage Status", &NMarried}, {"Language", &NLang}},
        {{"Recruiter", &Recrui}, {"Branch", &NewBranch}, {"Payment Method", &NBetmet}, {nullptr, nullptr}},
    };
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 4; ++r) {
            const auto& [text, box] = columns[c][r];
            if (!box)
                continue;
            const int x = 8 + c * ColumnWidth, y = 40 + r * Pitch;
            box->setBounds(x + 98, y, 150, Row);
            caption(text, *box);
        }
    }

    // The postal address's town and code, under the first two columns.
    npadd3.setBounds(8 + 98, 40 + 4 * Pitch, 150, Row);
    caption("Town", npadd3);
    NPAddCode.setBounds(8 + ColumnWidth + 98, 40 + 4 * Pitch, 60, Row);
    caption("Code", NPAddCode);

    // The messages open one at a time in the middle of the form.
    const int left = (783 - 400) / 2, top = 160;
    for (ui::Panel* p : {&MemNrWrong, &JoinDateWrong})
        p->setBounds(left, top, 400, 120);
    NewMemberIdCheck& c = IdCheck;
    c.NewMemIdErr.setBounds(left, top, 400, 150);
    c.NewMemIdErrLabel1.setBounds(10, 10, 380, Row);
    c.NewMemIdErrLabel2.setBounds(10, 34, 380, Row);
    c.NewMemIdErrLabel3.setBounds(10, 58, 380, Row);
    c.NewMemIdErrOk.setBounds(160, 110, 80, 24);
    c.IDUsed.setBounds(left, top, 400, 150);
    c.IDUsedLabel1.setBounds(10, 10, 380, Row);
    c.IDUsedLabel2.setBounds(10, 32, 380, Row);
    c.IDUsedLabel3.setBounds(10, 54, 380, Row);
    c.Label2907.setBounds(10, 76, 380, Row);
    c.IdUsedOk.setBounds(160, 110, 80, 24);
}

void NewMemberForm::caption(const char* text, ui::Control& box)
{
    auto label = std::make_unique<ui::Label>(PanNewMem, QString());
    label->setCaption(QString::fromUtf8(text));
    label->setBounds(box.left() - 98, box.top(), 96, box.height());
    m_captions.push_back(std::move(label));
}

} // namespace members
