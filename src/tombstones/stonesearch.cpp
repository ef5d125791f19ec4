// "Search": the order of a deceased found by identity number, made first
// from an accepted cash-funeral claim when there is none, and opened on the
// detail page with the search's late fee, member balance and stock check.

#include "tombstones/stonesearch.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "data/uniquekey.h"
#include "funerals/statementdates.h"
#include "shell/tform1.h"
#include "tombstones/orderfields.h"
#include "tombstones/tombstonescreen.h"
#include "ui/wholenumber.h"

namespace tombstones {

namespace {

// Days in a month as WholeMonthsUntil counts them: twelve of these make 365.25 days, so 365 days
// hold eleven whole months and 366 hold twelve.
constexpr double SearchMonthDays = 30.4375;
// The fee limit is itself still free of the fee, as LateFeeDue asks for more than 366 days. The
// second figure sets how many days ahead the unveiling, erection and collection boxes start.
constexpr int SearchLateFeeDays = 366, SearchDateAhead = 31;

/** A date of the claim as the order's statements write it; an empty date stays empty. */
data::Value claimDate(const data::Field& f)
{
    // A null and the zero date are both bound as NULL, so neither reaches the order as a date
    // text.
    if (f.isNull() || f.asDate() == data::Field::zeroDate())
        return data::Value(data::null);
    return data::Value(funerals::statementDate(f.asDate()));
}

} // namespace

QString BirthDateFromId(const QString& id, const QDate& today)
{
    // The parts are cut out by position and not checked here. A part that is no number counts as 0
    // in the century test, and CreateOrderFromClaim tests the finished text as a date.
    const QString yy = id.mid(0, 2);
    // In 2017 the left side is 17: "56" gives 1956, "10" gives 2010, and "17" itself gives 2017
    // because the test is strict.
    const QString century = today.year() - 2000 < yy.toInt() ? QStringLiteral("19") : QStringLiteral("20");
    return century + yy + QLatin1Char('/') + id.mid(2, 2) + QLatin1Char('/') + id.mid(4, 2);
}

bool CreateOrderFromClaim(data::Connection& db, const QString& id, const QDate& today)
{
    // Where several accepted claims carry the number, the one with the lowest `tranid` makes the
    // order.
    data::Query claim(db, QStringLiteral("SELECT tranid, DeceasedId, DateOfDeath, DeceasedIni, DeceasedSur, tombnr, "
                                         "ClaimSur, claimtel, LidNo FROM claims WHERE DeceasedId = :id "
                                         "AND cashfuneral = 1 AND ClaimStatus = 'Accepted' ORDER BY tranid LIMIT 1"));
    claim.bind("id", id).open();
    if (claim.eof())
        return false;
    const auto str = [&claim](const char* column) { return claim.field(column).asString(); };
    const QString deceased = str("DeceasedIni") + QLatin1Char(' ') + str("DeceasedSur");
    // This one date fills `datedeath`, `datefun` and `stonedate2`, so the order's funeral date
    // starts out equal to its date of death.
    const data::Value death = claimDate(claim.field("DateOfDeath"));
    // The number's digits are not always a real date: the birth date is then typed on the page.
    const QString birth = BirthDateFromId(str("DeceasedId"), today);
    // "560231" becomes "1956/02/31", which QDate refuses, so the birth date is bound as NULL.
    const bool realBirth = QDate::fromString(birth, QStringLiteral("yyyy/MM/dd")).isValid();

    // The 'None' texts are needed: the register's queries compare `stonecut`, `stonedone` and
    // `authname` with 'None', and a NULL would meet none of those tests. The claim's stone number
    // goes into both `stonenr` and `membstone`.
    data::Query q(db, QStringLiteral(
                          "INSERT INTO tombstone (deceased, stonenr, datedeath, datefun, stonename, stonedate1, "
                          "stonedate2, arrangename, arrangecontact, authname, stonecut, stoneerect, invamount, "
                          "stonedone, decid, ismemb, membstone, layb, transname, docrecwho, funname, retname, "
                          "reusewho, fromclaim) VALUES (:deceased, :stone, :death, :death, :deceased, :birth, "
                          ":death, :claimant, :tel, 'None', 'None', 'None', '0', 'None', :decid, :lidno, :stone, "
                          "'N', 'None', 'None', 'None', 'None', 'None', :claim)"));
    q.bind("deceased", deceased)
        .bind("stone", str("tombnr"))
        .bind("death", death)
        .bind("birth", realBirth ? data::Value(birth) : data::Value(data::null))
        .bind("claimant", str("ClaimSur"))
        .bind("tel", str("claimtel"))
        .bind("decid", str("DeceasedId"))
        .bind("lidno", str("LidNo"))
        .bind("claim", claim.field("tranid").asInt64());
    // Refused by `fromclaim`: another workstation's search made the claim's order a moment ago, and that is the order.
    data::ExecUnlessKeyTaken(q);
    // True also when the key was already taken, since an order for the claim then exists and the
    // caller's second select can find it.
    return true;
}

bool LateFeeDue(const QDate& funeral, const QDate& today)
{
    // A funeral on 1 March 2016 is 366 days back on 2 March 2017 and not yet due; on 3 March it is
    // 367 days back and due. A funeral still to come gives a negative count and is not due.
    return funeral.isValid() && funeral != data::Field::zeroDate() && funeral.daysTo(today) > SearchLateFeeDays;
}

std::optional<QString> LateFeeCode(const QString& stoneNr)
{
    // The comparison heeds case, so a stone number typed as "st003" has no fee code.
    if (stoneNr == QLatin1String("ST003"))
        return QStringLiteral("st003");
    if (stoneNr == QLatin1String("ST046"))
        return QStringLiteral("st046");
    return std::nullopt;
}

QString LateFee(data::Connection& db, const QString& code)
{
    data::Query q(db, QStringLiteral("SELECT BranchDesc FROM generics WHERE GenGroupID = 46 "
                                     "AND GenericDescriptionENG = :code ORDER BY tranid LIMIT 1"));
    q.bind("code", code).open();
    return q.eof() ? QString() : q.field("BranchDesc").asString();
}

int WholeMonthsUntil(const QDate& today, const QDate& until)
{
    // 100 days / 30.4375 is 3.28 and gives 3; 30 days give 0.98 and so 0. A date of today or
    // earlier stops before the division.
    const qint64 days = today.daysTo(until);
    return days <= 0 ? 0 : int(double(days) / SearchMonthDays);
}

QString MemberBalance(int months, qint64 sellPrice)
{
    // The price is 64 bits wide, so the product is too. 4 months at 2500 make 10000, written
    // "1000.0": the last digit goes behind the point.
    const qint64 product = months * sellPrice;
    return QString::number(product / 10) + QLatin1Char('.') + QString::number(product % 10);
}

// Clears the boxes, finds or makes the order, opens it, and then works out the fee, balance and
// stock check from the filled page. The closing lines on the date boxes and the balance button run
// after a failed search too.
void TombstoneScreen::Button224Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    data::Connection& db = m_form.db();
    const QDate now = today();
    const QString id = Edit441.text();
    const auto audit = [&](const QString& description) {
        data::WriteAuditRow(db, {login.UserName, login.mymac, m_form.member.CurrentMem}, description + id);
    };

    // The page as the search starts it, before an order is found.
    for (ui::Edit* e :
         {&pageOne.Edit494,   &pageTwo.Edit491,      &pageTwo.Edit492,      &pageTwo.Edit493, &pageTwo.Edit495,
          &pageTwo.Edit497,   &pageTwo.Edit498,      &pageTwo.Edit499,      &pageOne.Edit501, &pageTwo.Edit330,
          &pageTwo.Edit524,   &pageTwo.Edit525,      &pageTwo.Edit526,      &pageTwo.Edit527, &pageTwo.Edit623,
          &pageTwo.StoneName, &pageTwo.StoneMess,    &pageTwo.Edit535,      &Edit555,         &Edit556,
          &Edit557,           &OrderRequest.Edit560, &OrderRequest.Edit708, &Actions.Edit500, &Actions.Edit496,
          &Actions.Edit506})
        e->setText(QString());
    for (ui::ComboBox* c :
         {&pageOne.ComboBox114, &pageTwo.ComboBox115, &pageTwo.ComboBox116, &pageTwo.ComboBox117, &pageTwo.ComboBox132,
          &pageTwo.ComboBox133, &pageTwo.ComboBox134, &OrderRequest.ComboBox238})
        c->setText(QString());
    // These dates stand when the search opens no order.
    for (ui::DateTimePicker* d : {&pageOne.Unveil, &pageOne.ErectDate, &pageOne.dt74})
        d->setDate(now.addDays(SearchDateAhead));
    pageOne.StoneRec.setDate(now);

    // Stays false for a number of the wrong length, for a number without an order, and when
    // openOrder fails. In that last case this method writes neither the "found" nor the "not
    // found" audit row.
    bool found = false;
    if (id.size() != SearchIdLength) {
        Label1694.show();
        audit(QStringLiteral("Tombstone search not found : "));
    } else {
        pageTwo.fillPartLists();
        StoneNew = false;
        pageOne.RecAmount.setEnabled(false);
        pageOne.Label1690.hide();

        // With several orders for one number, the lowest `tranid` is opened.
        data::Query order(db, QStringLiteral("SELECT tranid FROM tombstone WHERE decid = :id ORDER BY tranid LIMIT 1"));
        order.bind("id", id).open();
        // The claim is looked for only when there is no order yet. The same query, its number
        // still bound, is then run again, so it finds the order whether this workstation or
        // another inserted it.
        if (order.eof() && CreateOrderFromClaim(db, id, now))
            order.open();
        if (order.eof()) {
            Label1694.show();
            audit(QStringLiteral("Tombstone search not found : "));
        } else {
            // As a register row's opening begins.
            for (ui::Control* c : std::initializer_list<ui::Control*>{&pageOne.Label1706, &pageOne.CheckBox377,
                                                                      &pageOne.CheckBox378, &SidePanels.Panel125})
                c->hide();
            Actions.PrintTomb.setEnabled(true);
            // Set before the opening and needed after it: searchMemberBalance updates the row with
            // this number.
            StoneRow = order.field("tranid").asInt();
            found = openOrder(StoneRow, Opening::Search);
        }
    }

    if (found) {
        Label1694.hide();
        // Both steps read boxes of page 1, such as the funeral date and stone number, so they must
        // follow openOrder.
        searchLateFee();
        searchMemberBalance();
        if (worksForEveryBranch(login.UserBranch))
            stoneStockCheck(Opening::Search);
        audit(QStringLiteral("Tombstone search found : "));
    }

    for (ui::Control* c : std::initializer_list<ui::Control*>{&pageOne.Label1921, &pageOne.Label1922, &pageOne.Edit438})
        c->hide();
    pageOne.Edit438.setText(QString());
    // The date boxes follow the destination as on any opening of the order.
    const bool collected = pageOne.StoneDest.text().toUpper() == QLatin1String("BRANCH");
    pageOne.Label312.setVisible(!collected);
    pageOne.ErectDate.setVisible(!collected);
    pageOne.Label1856.setVisible(collected);
    pageOne.dt74.setVisible(collected);
    // Must come after searchMemberBalance, which may change the balance. The test is on the text:
    // "899.7" shows the button, while an empty box or "0" hides it.
    pageOne.Button616.setVisible(!pageOne.RecAmount.text().isEmpty() && pageOne.RecAmount.text() != QLatin1String("0"));
}

// Empties the fee box first, so that a funeral too recent or a stone number without a fee code
// leaves no earlier fee standing.
void TombstoneScreen::searchLateFee()
{
    pageTwo.Edit623.setText(QString());
    if (!LateFeeDue(pageOne.StoneFun.date(), today()))
        return;
    if (const std::optional<QString> code = LateFeeCode(pageOne.StoneNr.text()))
        pageTwo.Edit623.setText(LateFee(m_form.db(), *code));
}

void TombstoneScreen::searchMemberBalance()
{
    // The anniversary must lie after today. A death on 29 February 2016 has its anniversary on 28
    // February 2017, as addYears falls back to the last valid day.
    const QDate anniversary = pageOne.StoneDeath.date().addYears(1);
    if (pageOne.Label1707.caption() != QLatin1String("Y") || anniversary <= today())
        return;
    // Less than one counted month ahead gives 0, and the balance the order came with is kept. The
    // same holds below when the stone has no stock record.
    const int months = WholeMonthsUntil(today(), anniversary);
    if (months <= 0)
        return;
    const std::optional<StoneStock> stone = StockOfCode(m_form.db(), pageOne.StoneNr.text());
    if (!stone)
        return;
    const QString balance = MemberBalance(months, ui::wholeNumber(stone->sellPrice));
    // The page and the row get the same text at once. Save's update leaves `balance` out
    // (Written::OnInsert), so the figure has to be stored here.
    pageOne.RecAmount.setText(balance);
    data::Query q(m_form.db(), QStringLiteral("UPDATE tombstone SET balance = :balance WHERE tranid = :id"));
    q.bind("balance", balance).bind("id", StoneRow).execSql();
}

} // namespace tombstones
