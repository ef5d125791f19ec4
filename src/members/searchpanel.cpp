#include "members/searchpanel.h"

#include "shell/loginstate.h"
#include "shell/currentmember.h"
#include "members/membersearch.h"
#include "ui/layout.h"

#include <utility>

namespace members {

namespace {
constexpr int GridColumns = 6;
constexpr int GridRows = 9; // headings and eight results
} // namespace

SearchPanel::SearchPanel(ui::Control& parent, data::Connection& db, shell::LoginState& login, shell::CurrentMember& member,
                         ui::Edit& editFind, std::function<void(bool)> lookup)
    : SearchPan(parent, QStringLiteral("SearchPan"))
    , m_db(db)
    , m_login(login)
    , m_member(member)
    , m_editFind(editFind)
    , m_lookup(std::move(lookup))
{
    SearchPan.setCaption(QStringLiteral("Search for members"));
    SearchPan.hide();
    SearchIdLabel.setCaption(QStringLiteral("ID Nr :"));
    SearchSurLabel.setCaption(QStringLiteral("Surname :"));
    SearchBankLabel.setCaption(QStringLiteral("Bank Account"));
    SearchSalLabel.setCaption(QStringLiteral("Salary Nr :"));
    SearchMemnoLabel.setCaption(QStringLiteral(" Member Nr :"));
    SearchNow.setCaption(QStringLiteral("Search"));
    CloseSearch.setCaption(QStringLiteral("Close"));
    SearchGrid.setColCount(GridColumns);
    SearchGrid.setRowCount(GridRows);
    SearchGrid.setFixedRows(1);
    place();

    SearchNow.onClick = [this] { SearchNowClick(); };
    CloseSearch.onClick = [this] { CloseSearchClick(); };
    SearchGrid.onSelectCell = [this](int col, int row, bool&) { SearchGridSelectCell(col, row); };
}

void SearchPanel::place()
{
    // In front of the member screen: the boxes in the upper half, the
    // panel's caption across its middle, the results in the lower half.
    namespace layout = ui::layout;
    SearchPan.setBounds(73, 12, 640, 470);
    layout::fields({{&SearchIdLabel, &SearchId}, {&SearchSurLabel, &SearchSur}, {&SearchBankLabel, &SearchBank}}, 16,
                   40, 90, 160);
    SearchIni.setBounds(SearchSur.left() + SearchSur.width() + 6, SearchSur.top(), 50, layout::RowHeight);
    layout::fields({{&SearchSalLabel, &SearchSal}, {&SearchMemnoLabel, &SearchMemno}}, 350, 40, 80, 160);
    layout::buttonRow({&SearchNow, &CloseSearch}, 434, 150);
    SearchGrid.setBounds(8, 250, 624, 212);
    // Room beside the columns for the grid's scroll bar.
    const int widths[GridColumns] = {90, 140, 70, 100, 124, 60};
    for (int c = 0; c < GridColumns; ++c)
        SearchGrid.setColWidth(c, widths[c]);
}

void SearchPanel::touch()
{
    m_login.Nowlogged = 0;
}

void SearchPanel::clearGrid()
{
    SearchGrid.setRowCount(GridRows);
    for (int r = 1; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c)
            SearchGrid.setCell(c, r, QString());
}

void SearchPanel::SearchMemClick()
{
    touch();
    SearchGrid.setRowCells(0, {QStringLiteral("Member No"), QStringLiteral("Surname"), QStringLiteral("Initials"),
                               QStringLiteral("Status"), QStringLiteral("Policy"), QStringLiteral("Id")});
    SearchPan.show();
    SearchPan.bringToFront();
    SearchSur.setText(QString());
    SearchIni.setText(QString());
    SearchId.setText(QString());
    SearchMemno.setText(QString());
    clearGrid();
    SearchSur.setFocus();
}

void SearchPanel::SearchNowClick()
{
    touch();
    clearGrid();
    search::Boxes boxes{SearchId.text(), SearchSur.text(), SearchIni.text(),
                        SearchBank.text(), SearchSal.text(), SearchMemno.text()};
    if (search::chooseQuery(boxes) == search::By::MemberNo) {
        boxes.memberNo = search::padMemberNumber(boxes.memberNo);
        SearchMemno.setText(boxes.memberNo); // the box shows the number searched for
    }
    const auto rows = search::run(m_db, boxes, m_login.UserLock);
    int r = 1;
    for (const search::Row& row : rows) {
        if (r >= SearchGrid.rowCount())
            SearchGrid.setRowCount(r + 1);
        SearchGrid.setRowCells(r, {row.memberNo, row.surname, row.initials, row.status, row.policy, row.rowId});
        ++r;
    }
}

void SearchPanel::SearchGridSelectCell(int col, int row)
{
    touch();
    if (row < 1 || row >= SearchGrid.rowCount())
        return;
    const QString number = SearchGrid.cell(0, row);
    const QString rowId = SearchGrid.cell(5, row);
    if (!rowId.isEmpty()) {
        SearchPan.hide();
        // The box takes the picked number without running the lookup by
        // number: the lookup below loads the picked row itself, and every
        // later reload by the box finds this member again.
        auto change = std::exchange(m_editFind.onChange, nullptr);
        m_editFind.setText(number);
        m_editFind.onChange = std::move(change);
        m_member.cmemb = rowId;
        m_lookup(true);
    } else if (!number.isEmpty()) {
        m_editFind.setText(number); // starts the lookup by number
        SearchPan.hide();
    }
}

void SearchPanel::CloseSearchClick()
{
    touch();
    SearchPan.hide();
}

} // namespace members
