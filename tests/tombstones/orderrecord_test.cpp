// An order on the detail pages against the real server: opening it for
// operators of different branches, a cash sale with the save's stops, the
// update of an open order with its invoice number and claim, every column
// of the pages kept by a save of an unchanged order and none left on a cash
// sale after it, and the no-stock number a new order of a stone not in
// stock spends.

#include "support/mainwindowfixture.h"
#include "tombstones/nostockauth.h"
#include "tombstones/tombstonescreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

const QString Manager = QStringLiteral("Mandla Khumalo");

/** The tombstone screen of a head office operator on 15 March 2024; Mandla Khumalo is a management operator. */
class TombstoneOrder : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    TombstoneOrder() : MainWindow(QStringLiteral("ManagementOperators=") + Manager) {}

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* b : {"Head Office", "Korvash", "Workshop"})
            insert("branch", {{"branchname", b}, {"tombinv", "120"}});
        signIn(params(), QStringLiteral("Ann Smith"), QStringLiteral("Head Office"));
        s.TombStClick();
        ASSERT_TRUE(s.TombPan.visible());
    }

    void as(const char* name, const char* branch)
    {
        form.login.UserName = QString::fromUtf8(name);
        form.login.UserBranch = QString::fromUtf8(branch);
    }

    /** A stored order: claimed and not authorised unless the cells say otherwise. */
    qint64 order(std::initializer_list<testsupport::Cell> cells)
    {
        std::vector<testsupport::Cell> all(cells);
        for (testsupport::Cell d : {testsupport::Cell{"Deceased", "Thandi Mokoena"}, testsupport::Cell{"Branch", "Korvash"},
                                    testsupport::Cell{"StoneNr", "ST003"}, testsupport::Cell{"Claimed", "Sipho Ndlovu"}})
            if (std::none_of(all.begin(), all.end(), [&](const testsupport::Cell& c) { return c.column == d.column; }))
                all.push_back(d);
        return insertAll("tombstone", all);
    }

    /** Opens an order as the register's row 1. */
    void open(qint64 tranid)
    {
        s.StoneGrid.setCell(0, 1, QString::number(tranid));
        s.StoneGridSelectCell(0, 1);
    }

    QString column(qint64 tranid, const char* name)
    {
        data::Query q(db(), QStringLiteral("SELECT `%1` FROM tombstone WHERE tranid = :id").arg(QString::fromLatin1(name)));
        q.bind("id", tranid).open();
        return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    }

    /** The boxes of a cash sale that passes every check of the save. */
    void fillSale()
    {
        s.pageOne.StoneDec.setText(QStringLiteral("Thandi Mokoena"));
        s.pageOne.StoneNr.setText(QStringLiteral("ST003"));
        s.pageOne.StoneBr.setText(QStringLiteral("Korvash"));
        s.pageOne.PurName.setText(QStringLiteral("Lerato Dube"));
        s.pageOne.PurTelW.setText(QStringLiteral("0111111111"));
        s.pageOne.PurTelH.setText(QStringLiteral("0122222222"));
        s.pageOne.PurCell.setText(QStringLiteral("0821234567"));
        s.pageOne.ComboBox114.setText(QStringLiteral("Private"));
        s.pageOne.StoneDest.setText(QStringLiteral("Branch"));
        s.pageOne.Edit505.setText(QStringLiteral("Tar road"));
        s.pageOne.Edit501.setText(QStringLiteral("0"));
        s.pageOne.Edit494.setText(QStringLiteral("4200"));
        s.pageTwo.Edit527.setText(QStringLiteral("Vase and photo frame"));
        s.pageTwo.Edit526.setText(QStringLiteral("300"));
        s.pageOne.Edit489.setText(QStringLiteral("25.7461"));
        s.pageOne.InvAmount.setText(QStringLiteral("4500"));
        s.pageOne.CheckBox377.setChecked(false);
    }

    QDate dateColumn(qint64 tranid, const char* name)
    {
        data::Query q(db(), QStringLiteral("SELECT `%1` FROM tombstone WHERE tranid = :id").arg(QString::fromLatin1(name)));
        q.bind("id", tranid).open();
        return q.field(0).asDate();
    }

    tombstones::TombstoneScreen& s = *form.Tombstones;
};

TEST_F(TombstoneOrder, opening_follows_the_tr_number_the_operators_branch_and_the_lock)
{
    const qint64 noTr = order({});
    const qint64 authorised = order({{"AuthNo", "TR5521"}, {"AuthName", "Ann Smith"}});
    const qint64 unauthorised = order({{"AuthNo", "TR5522"}});

    const struct
    {
        const char* branch;
        qint64 order;
        bool notices, action, locked;
    } cases[] = {
        {"Head Office", noTr, true, true, false},  {"Korvash", noTr, true, false, false},
        {"Korvash", authorised, false, true, true}, {"Korvash", unauthorised, false, true, false},
        {"Workshop", authorised, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.branch) + " " + std::to_string(c.order));
        as("Sipho Ndlovu", c.branch);
        open(c.order);
        EXPECT_TRUE(s.pageOne.StoneDet.visible());
        EXPECT_EQ(s.StoneRow, c.order);
        EXPECT_FALSE(s.StoneNew);
        EXPECT_EQ(s.pageOne.Label2881.visible(), c.notices);
        EXPECT_EQ(s.pageTwo.Label2882.visible(), c.notices);
        EXPECT_EQ(s.pageOne.Button275.enabled(), c.action);
        EXPECT_EQ(s.pageTwo.Button8.enabled(), !c.locked);
        for (ui::Control* box :
             std::initializer_list<ui::Control*>{&s.pageOne.StoneDec, &s.pageOne.PurName, &s.pageOne.ErectDate,
                                                 &s.pageTwo.StoneMess, &s.pageTwo.Edit535})
            EXPECT_EQ(box->enabled(), !c.locked) << box->name().toStdString();
    }
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone opened : Thandi Mokoena")), 5);
    // Page 1 holds its title, undrawn behind its boxes.
    EXPECT_EQ(s.pageOne.StoneDet.caption(), "TombStone Details");
    EXPECT_FALSE(s.pageOne.StoneDet.captionDrawn());
}

TEST_F(TombstoneOrder, the_stock_check_counts_the_authorised_uncut_orders_of_the_stone)
{
    for (int i = 0; i < 2; ++i)
        order({{"AuthName", "Ann Smith"}, {"AuthNo", "TR1"}});
    order({{"AuthName", "Ann Smith"}, {"StoneCut", "Piet Botha"}});
    const qint64 mine = order({{"AuthNo", "TR3"}});
    const qint64 missing = order({{"StoneNr", "ST044"}});

    const qint64 stone = insert("stock", {{"stockcode", "ST003"}, {"description", "Granite"}, {"onhand", "2"}});
    open(mine);
    EXPECT_TRUE(s.pageOne.Label1690.visible());
    EXPECT_EQ(s.pageOne.Label1690.caption(), "Not enough stock for this stone !");

    update("stock", stone, {{"onhand", "3"}});
    open(mine);
    EXPECT_FALSE(s.pageOne.Label1690.visible());

    open(missing);
    EXPECT_TRUE(s.pageOne.Label1690.visible());
    EXPECT_EQ(s.pageOne.Label1690.caption(), "This stone is not in stock !");

    // Branch operators are not told.
    as("Sipho Ndlovu", "Korvash");
    open(missing);
    EXPECT_FALSE(s.pageOne.Label1690.visible());
}

TEST_F(TombstoneOrder, opening_fills_the_boxes_the_ticks_and_the_claim_field)
{
    const struct
    {
        const char* osize;
        bool first, second;
    } sizes[] = {{"10", true, false}, {"1", true, false}, {"", false, false}, {"01", false, true}};
    for (const auto& c : sizes) {
        open(order({{"osize", c.osize}, {"layb", "Y"}}));
        EXPECT_EQ(s.pageOne.CheckBox377.checked(), c.first) << c.osize;
        EXPECT_EQ(s.pageOne.CheckBox378.checked(), c.second) << c.osize;
        EXPECT_TRUE(s.pageTwo.CheckBox402.checked());
    }

    open(order({{"stnostauth", "482913"}}));
    EXPECT_TRUE(s.pageOne.Edit438.visible());
    EXPECT_TRUE(s.pageOne.Label1921.visible());
    EXPECT_EQ(s.pageOne.Edit438.text(), "482913");
    open(order({}));
    EXPECT_FALSE(s.pageOne.Edit438.visible());

    // A reset claim: a blank and a date, so the save does not claim it again.
    const qint64 reset = order({{"Claimed", data::Value(data::null)}, {"AuthNo", "TR9"}});
    open(reset);
    EXPECT_TRUE(s.Actions.ClaimUser.text().startsWith(QLatin1Char(' ')));
    EXPECT_GT(s.Actions.ClaimUser.text().size(), 5);
    EXPECT_TRUE(s.Actions.StoneClaimed.checked());
    s.pageOne.ComboBox114.setText(QStringLiteral("Private"));
    s.pageOne.PurName.setText(QStringLiteral("Lerato Dube"));
    s.pageOne.PurCell.setText(QStringLiteral("0821234567"));
    s.pageOne.Edit505.setText(QStringLiteral("Tar road"));
    s.pageTwo.Button8.click();
    EXPECT_FALSE(s.pageOne.StoneDet.visible());
    EXPECT_EQ(column(reset, "Claimed"), "<null>");
}

TEST_F(TombstoneOrder, a_cash_sale_keeps_the_comments_stops_silently_and_inserts_one_claimed_row)
{
    s.pageTwo.TombCom.setText(QStringLiteral("Client phones on Fridays"));
    s.NewStone.click();
    EXPECT_TRUE(s.StoneNew);
    EXPECT_EQ(s.StoneRow, 0);
    EXPECT_EQ(s.pageTwo.TombCom.text(), "Client phones on Fridays");
    EXPECT_FALSE(s.pageOne.ErectDate.visible());
    EXPECT_EQ(s.pageTwo.dt131.date(), QDate(2024, 9, 15));

    // The silent stops: nothing written, the pages stay open.
    const std::function<void()> stops[] = {
        [&] { s.pageOne.PurName.setText(QStringLiteral("Lerat")); },
        [&] { s.pageOne.PurCell.setText(QStringLiteral("082123456")); },
        [&] { s.pageOne.ComboBox114.setText(QStringLiteral("Priv")); },
        [&] {
            s.pageOne.ComboBox114.setText(QStringLiteral("Municipal"));
            s.pageOne.CheckBox377.setChecked(true);
        },
    };
    for (const auto& stop : stops) {
        fillSale();
        stop();
        s.pageTwo.Button8.click();
        EXPECT_EQ(rowCount("tombstone"), 0);
        EXPECT_TRUE(s.pageTwo.Panel127.visible());
    }

    // The required boxes: their captions turn red.
    fillSale();
    s.pageOne.Edit505.setText(QStringLiteral("T"));
    s.pageOne.StoneDest.setText(QStringLiteral("Erection"));
    s.pageTwo.Edit498.setText(QString());
    s.pageTwo.Button8.click();
    EXPECT_EQ(rowCount("tombstone"), 0);
    EXPECT_EQ(s.pageOne.Label1815.fontColour(), ui::colour::Red);
    EXPECT_EQ(s.pageTwo.Label1810.fontColour(), ui::colour::Red);
    s.pageOne.Edit505.setText(QStringLiteral("Tar road"));
    s.pageTwo.Edit498.setText(QStringLiteral("150"));
    s.pageOne.StoneDest.setText(QStringLiteral("Branch"));

    form.member.CurrentMem = QStringLiteral("00001234");
    s.pageTwo.Button8.click();
    EXPECT_EQ(s.pageOne.Label1815.fontColour(), ui::colour::Black);
    ASSERT_EQ(rowCount("tombstone"), 1);
    EXPECT_FALSE(s.pageOne.StoneDet.visible());
    EXPECT_FALSE(s.pageTwo.Panel127.visible());
    data::Query r(db(), "SELECT * FROM tombstone");
    r.open();
    const qint64 id = r.field("tranid").asInt64();
    for (const char* step : {"AuthName", "StoneCut", "StoneErect", "stonedone", "transname"})
        EXPECT_EQ(column(id, step), "None") << step;
    EXPECT_EQ(column(id, "Claimed"), "Ann Smith");
    EXPECT_EQ(column(id, "user"), "Ann Smith");
    EXPECT_EQ(column(id, "balance"), "4500");
    EXPECT_EQ(column(id, "osize"), "00");
    EXPECT_EQ(column(id, "layb"), "N");
    EXPECT_EQ(column(id, "Comment"), "Client phones on Fridays");
    EXPECT_EQ(r.field("DateRec").asDate(), QDate(2024, 3, 15));
    EXPECT_FALSE(r.field("compdate").isNull());
    for (const char* other : {"ClaimDate", "AuthDate", "docrecwho", "retname", "reusewho", "funname", "ismemb", "mancomm",
                              "latefee", "ordnr", "Rec1Nr"})
        EXPECT_EQ(column(id, other), "<null>") << other;
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone new : Thandi Mokoena")), 1);

    // Save again on the hidden pages writes nothing.
    s.pageTwo.Button8.click();
    EXPECT_EQ(rowCount("tombstone"), 1);

    // Reopened, the boxes hold what was typed in them, and the buttons the sale disabled work again.
    EXPECT_FALSE(s.pageOne.Button10.enabled());
    open(id);
    for (ui::Button* b : {&s.pageOne.Button10, &s.pageOne.Button225})
        EXPECT_TRUE(b->enabled()) << b->caption().toStdString();
    EXPECT_EQ(s.pageOne.PurTelW.text(), "0111111111");
    EXPECT_EQ(s.pageOne.PurTelH.text(), "0122222222");
    EXPECT_EQ(s.pageTwo.Edit527.text(), "Vase and photo frame");
    EXPECT_EQ(s.pageTwo.Edit526.text(), "300");
    EXPECT_EQ(s.pageOne.Edit489.text(), "25.7461");

    s.pageOne.Button6.click();
    EXPECT_FALSE(s.pageOne.StoneDet.visible());
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone cancelled new / edit : Thandi Mokoena")), 1);
}

/**
 * An order with a value of its own in every column the pages and the
 * additional wording show: awkward text (commas, quotes, accents) and a
 * date of its own each, with the few values the save and the opening's
 * handlers need (a purchaser, a cell number, a private graveyard, road
 * access, collection at the branch, no layby).
 */
struct EveryPageColumn
{
    std::vector<testsupport::Cell> cells;
    std::map<QString, QString> text;
    std::map<QString, QDate> dates;

    EveryPageColumn()
    {
        const std::map<QString, QString> needed = {
            {"Destination", "Branch"}, {"yard", "Private"},  {"osize", "10"},
            {"layb", "N"},             {"PurTelC", "082 123 4567"}, {"StoneNr", "ST0, 12"},
        };
        int i = 0;
        for (const tombstones::TombstoneOrderColumn& c : tombstones::TombstoneOrderColumns()) {
            const QString name = QString::fromLatin1(c.name);
            ++i;
            if (c.date) {
                dates[name] = QDate(2023, 1, 1).addDays(3 * i);
                cells.emplace_back(name, dates[name]);
            } else {
                const auto fixed = needed.find(name);
                text[name] = fixed != needed.end() ? fixed->second : QStringLiteral("Zo\u00eb, \"%1\"").arg(i);
                cells.emplace_back(name, text[name]);
            }
        }
    }
};

TEST_F(TombstoneOrder, an_opened_order_saved_unchanged_keeps_every_column_of_its_pages)
{
    const EveryPageColumn stored;
    const qint64 id = insertAll("tombstone", stored.cells);
    open(id);
    s.pageTwo.Button8.click();
    EXPECT_FALSE(s.pageOne.StoneDet.visible()) << "the save stopped";
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone updated : ") + stored.text.at("Deceased")), 1);
    for (const auto& [name, value] : stored.text)
        EXPECT_EQ(column(id, name.toLatin1().constData()), value) << name.toStdString();
    for (const auto& [name, value] : stored.dates)
        EXPECT_EQ(dateColumn(id, name.toLatin1().constData()), value) << name.toStdString();
}

TEST_F(TombstoneOrder, a_save_writes_only_what_its_operator_changed_and_keeps_what_another_desk_stored_meanwhile)
{
    const EveryPageColumn stored;
    const qint64 id = insertAll("tombstone", stored.cells);
    open(id);

    // Another workstation stores three columns of the open order: one this
    // operator leaves alone on each page, and one both change.
    data::Connection otherDesk(params());
    data::Query(otherDesk, QStringLiteral("UPDATE tombstone SET PurTelW = '011 555 0199', "
                                          "Comment = 'Call before, \"not\" after 17:00', "
                                          "ArrangeName = 'Thabo Nkosi' WHERE tranid = :id"))
        .bind("id", id)
        .execSql();

    s.pageOne.PurTelH.setText(QStringLiteral("012 444 0101"));
    s.pageOne.ArrangeName.setText(QStringLiteral("Nomsa M\u00e9ndez, \"aunt\""));
    s.pageTwo.Button8.click();
    ASSERT_FALSE(s.pageOne.StoneDet.visible()) << "the save stopped";

    EXPECT_EQ(column(id, "PurTelH"), QStringLiteral("012 444 0101")) << "this operator's change";
    EXPECT_EQ(column(id, "ArrangeName"), QStringLiteral("Nomsa M\u00e9ndez, \"aunt\"")) << "changed by both: the later save";
    EXPECT_EQ(column(id, "PurTelW"), QStringLiteral("011 555 0199")) << "the other desk's, on page 1";
    EXPECT_EQ(column(id, "Comment"), QStringLiteral("Call before, \"not\" after 17:00")) << "the other desk's, on page 2";
    for (const auto& [name, value] : stored.text)
        if (!QStringList{"PurTelH", "ArrangeName", "PurTelW", "Comment"}.contains(name))
            EXPECT_EQ(column(id, name.toLatin1().constData()), value) << name.toStdString();
}

TEST_F(TombstoneOrder, a_cash_sale_after_an_opened_order_shows_none_of_its_columns)
{
    const EveryPageColumn stored;
    open(insertAll("tombstone", stored.cells));
    s.NewStone.click();
    tombstones::TombstoneOrder shown;
    s.pageOne.store(shown);
    s.pageTwo.store(shown);
    const QDate today(2024, 3, 15);
    // Shown on labels or on the screen's additional wording, not in a page's boxes.
    const QStringList notOnPages = {"ismemb", "membstone", "funname", "wordbase", "wordpill", "wordledg", "Comment"};
    for (const tombstones::TombstoneOrderColumn& c : tombstones::TombstoneOrderColumns()) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(c.name);
        if (notOnPages.contains(name))
            continue;
        if (c.date) {
            EXPECT_EQ((shown.*c.date), name == QLatin1String("laybdate2") ? today.addMonths(6) : today);
            continue;
        }
        const QString expected = name == QLatin1String("osize") ? QStringLiteral("00")
                                 : name == QLatin1String("layb") ? QStringLiteral("N")
                                                                 : QString();
        EXPECT_EQ((shown.*c.text), expected);
    }
    // Not a member's order; the policy's stone it keeps is read only for an opened order.
    EXPECT_EQ(s.pageOne.Label1707.caption(), "N");
    for (const ui::Label* l : {&s.pageOne.Label1812, &s.pageOne.Label1688})
        EXPECT_TRUE(l->caption().isEmpty()) << l->name().toStdString();
    for (const ui::Edit* e : {&s.Edit555, &s.Edit556, &s.Edit557})
        EXPECT_TRUE(e->text().isEmpty()) << e->name().toStdString();
    // The comments stay for the sale, as the operator may have typed them first.
    EXPECT_EQ(s.pageTwo.TombCom.text(), stored.text.at("Comment"));
}

/** The names of a page's boxes, those that lock once the order is authorised when `locking`. */
QStringList boxNames(const tombstones::PageBoxes& boxes, bool locking = false)
{
    QStringList names;
    const auto add = [&](const auto& list) {
        for (const auto& b : list)
            if (!locking || b.lock == tombstones::Lock::OnceAuthorised)
                names << b.box->name();
    };
    add(boxes.edits);
    add(boxes.lists);
    add(boxes.dates);
    return names;
}

/** The edits, lists and date boxes on a page, at any depth, that its boxes() leaves out. */
QStringList boxesLeftOut(const ui::Control& page, const tombstones::PageBoxes& boxes)
{
    const QStringList listed = boxNames(boxes);
    QStringList out;
    std::function<void(const ui::Control&)> walk = [&](const ui::Control& c) {
        for (const ui::Control* child : c.children()) {
            const bool box = dynamic_cast<const ui::Edit*>(child) || dynamic_cast<const ui::ComboBox*>(child)
                             || dynamic_cast<const ui::DateTimePicker*>(child);
            if (box && !listed.contains(child->name()))
                out << child->name();
            walk(*child);
        }
    };
    walk(page);
    return out;
}

// The opening, the save, a new order's emptying and the lock of an
// authorised order all reach a box through its page's boxes(): a box of a
// page left out of it is found by walking the page.
TEST_F(TombstoneOrder, every_box_of_the_two_pages_is_in_its_pages_boxes)
{
    // The no-stock number shows only for an order that spent one, and is stored with it.
    EXPECT_EQ(boxesLeftOut(s.pageOne.StoneDet, s.pageOne.boxes()), QStringList{"Edit438"});
    EXPECT_EQ(boxesLeftOut(s.pageTwo.Panel127, s.pageTwo.boxes()), QStringList{});

    // A box added to page 1 without its entry is found.
    ui::Edit added{s.pageOne.Purchaser, "PurEmail"};
    EXPECT_EQ(boxesLeftOut(s.pageOne.StoneDet, s.pageOne.boxes()), (QStringList{"PurEmail", "Edit438"}));
}

TEST_F(TombstoneOrder, an_authorised_order_locks_at_a_branch_town_the_boxes_that_say_so_and_save)
{
    QStringList locking = boxNames(s.pageOne.boxes(), true) + boxNames(s.pageTwo.boxes(), true);
    locking.sort();
    QStringList expected = {"StoneDec",  "StoneNr",   "StoneClaim", "BranchRef", "StoneDeath", "StoneBr",
                            "StoneDest", "PurName",   "PurTelW",    "PurTelH",   "PurCell",    "StoneFun",
                            "StoneRec",  "ErectAdd",  "ErectDate",  "GraveClean", "GraveCover", "Unveil",
                            "StoneName", "StoneDat1", "StoneDat2",  "StoneMess", "Edit535"};
    expected.sort();
    EXPECT_EQ(locking, expected);

    const qint64 authorised = order({{"AuthNo", "TR5521"}, {"AuthName", "Ann Smith"}});
    const qint64 unauthorised = order({{"AuthNo", "TR5522"}});
    as("Sipho Ndlovu", "Korvash");
    // Locked, unlocked and locked again: each opening sets every box that locks.
    for (const auto& [id, locked] :
         {std::pair{authorised, true}, std::pair{unauthorised, false}, std::pair{authorised, true}}) {
        SCOPED_TRACE(locked ? "authorised" : "not authorised");
        open(id);
        for (const tombstones::PageBoxes& page : {s.pageOne.boxes(), s.pageTwo.boxes()}) {
            const auto check = [&](const auto& list) {
                for (const auto& b : list)
                    if (b.lock == tombstones::Lock::OnceAuthorised)
                        EXPECT_EQ(b.box->enabled(), !locked) << b.box->name().toStdString();
            };
            check(page.edits);
            check(page.lists);
            check(page.dates);
        }
        EXPECT_EQ(s.pageTwo.Button8.enabled(), !locked) << "Save";
        for (const ui::Control* box : std::initializer_list<const ui::Control*>{
                 &s.pageOne.ArrangeName, &s.pageOne.Edit494, &s.pageOne.ComboBox114, &s.pageOne.dt74,
                 &s.pageTwo.Edit491})
            EXPECT_TRUE(box->enabled()) << box->name().toStdString() << " does not lock";
    }
}

// "New" empties every box of both pages from their boxes(), the charges
// after the message lines: a second line long enough to charge for its
// letters leaves no charge on the new order.
TEST_F(TombstoneOrder, a_new_order_starts_every_box_of_its_boxes_empty_and_charges_no_letters)
{
    std::vector<testsupport::Cell> cells = EveryPageColumn().cells;
    for (testsupport::Cell& c : cells) {
        if (c.column == "StoneMess")
            c = {"StoneMess", "Rust in vrede, \"Ouma\""};
        if (c.column == "stonemess2")
            c = {"stonemess2", QString(70, QChar(u'\u00e9'))};
    }
    open(insertAll("tombstone", cells));
    ASSERT_FALSE(s.pageTwo.StoneMess.text().isEmpty());
    s.NewStone.click();
    const QDate today(2024, 3, 15);
    for (const tombstones::PageBoxes& page : {s.pageOne.boxes(), s.pageTwo.boxes()}) {
        for (const auto& e : page.edits)
            EXPECT_EQ(e.box->text(), QString()) << e.box->name().toStdString();
        for (const auto& l : page.lists)
            EXPECT_EQ(l.box->text(), QString()) << l.box->name().toStdString();
        for (const auto& d : page.dates)
            EXPECT_EQ(d.box->date(), d.box == &s.pageTwo.dt131 ? today.addMonths(6) : today)
                << d.box->name().toStdString();
    }
    EXPECT_EQ(s.pageTwo.Edit495.text(), QString()) << "no extra-letter charge";
    EXPECT_EQ(s.pageTwo.MessLen.caption(), "Message Length : 20");
}

TEST_F(TombstoneOrder, an_update_keeps_the_stored_amounts_takes_one_invoice_number_and_claims)
{
    const qint64 id = order({{"AuthNo", "TR77"}, {"AuthName", "Ann Smith"}, {"baseam", "700"},
                             {"laybdate1", QDate(2024, 1, 2)}, {"laybdate2", QDate(2024, 6, 2)},
                             {"balance", "3000"}, {"stnostauth", "123456"}, {"Claimed", "None"}});
    const auto save = [&] {
        open(id);
        s.pageOne.PurName.setText(QStringLiteral("Lerato Dube"));
        s.pageOne.PurCell.setText(QStringLiteral("0821234567"));
        s.pageOne.ComboBox114.setText(QStringLiteral("Private"));
        s.pageOne.Edit505.setText(QStringLiteral("Gravel"));
        s.pageOne.StoneDest.setText(QStringLiteral("Branch"));
        s.pageOne.Edit501.setText(QStringLiteral("0"));
        s.pageTwo.dt130.setDate(QDate(2024, 3, 1));
        s.pageOne.RecAmount.setText(QStringLiteral("9"));
        s.pageTwo.Edit623.setText(QStringLiteral("50"));
        s.pageTwo.Button8.click();
    };
    save();
    EXPECT_FALSE(s.pageOne.StoneDet.visible());
    EXPECT_EQ(column(id, "Purchaser"), "Lerato Dube");
    EXPECT_EQ(column(id, "latefee"), "50");
    EXPECT_EQ(column(id, "baseam"), "700");
    EXPECT_EQ(dateColumn(id, "laybdate1"), QDate(2024, 1, 2));
    EXPECT_EQ(dateColumn(id, "laybdate2"), QDate(2024, 6, 2));
    EXPECT_EQ(column(id, "balance"), "3000");
    EXPECT_EQ(column(id, "stnostauth"), "123456");
    EXPECT_EQ(column(id, "InvNr"), "120");
    EXPECT_EQ(column(id, "Claimed"), "Ann Smith");
    EXPECT_NE(column(id, "ClaimDate"), "<null>");
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone updated : Thandi Mokoena")), 1);

    save();
    EXPECT_EQ(column(id, "InvNr"), "120");
    data::Query counter(db(), "SELECT branchname, tombinv FROM branch ORDER BY branchname");
    counter.open();
    for (data::Query& b : counter.rows())
        EXPECT_EQ(b.field("tombinv").asString(), b.field("branchname").asString() == "Head Office" ? "121" : "120");

    // An unauthorised order takes no number.
    const qint64 other = order({{"AuthNo", "TR78"}});
    open(other);
    s.pageOne.PurName.setText(QStringLiteral("Lerato Dube"));
    s.pageOne.PurCell.setText(QStringLiteral("0821234567"));
    s.pageOne.ComboBox114.setText(QStringLiteral("Private"));
    s.pageOne.Edit505.setText(QStringLiteral("Gravel"));
    s.pageTwo.Button8.click();
    EXPECT_FALSE(s.pageOne.StoneDet.visible()) << "the save stopped";
    // No number, and the save leaves the column its operator did not change as it was.
    EXPECT_EQ(column(other, "InvNr"), "<null>");
}

TEST_F(TombstoneOrder, clear_amounts_and_reset_not_paid_are_for_the_management_operators_only)
{
    const qint64 id = order({{"InvAmount", "4500"}, {"balance", "4500"}, {"coldate", QDate(2024, 3, 20)}});
    for (const char* name : {"Ann Smith", "MANDLA KHUMALO"}) {
        SCOPED_TRACE(name);
        const bool manager = QString::fromUtf8(name) != QLatin1String("Ann Smith");
        as(name, "Head Office");
        open(id);
        EXPECT_EQ(s.pageOne.Button580.visible(), manager);
        EXPECT_EQ(s.pageOne.Button617.visible(), manager);
        EXPECT_TRUE(s.pageOne.Button616.visible());
        // Reached while shown to another operator, the handlers still refuse.
        s.Button580Click();
        s.Button617Click();
        EXPECT_EQ(column(id, "balance"), manager ? "0" : "4500");
        EXPECT_EQ(column(id, "InvAmount"), manager ? "0" : "4500");
        EXPECT_EQ(column(id, "Claimed"), manager ? "<null>" : "Sipho Ndlovu");
    }
}

TEST_F(TombstoneOrder, a_new_order_of_a_stone_not_in_stock_spends_one_issued_number)
{
    const QString number = tombstones::IssueNoStockNumber(db(), QStringLiteral("Ann Smith"), QStringLiteral("urgent"));
    const auto sale = [&](const QString& typed) {
        s.NewStone.click();
        fillSale();
        // The stone code's exit shows the box for a stone not in stock.
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{&s.pageOne.Label1921, &s.pageOne.Label1922, &s.pageOne.Edit438})
            c->show();
        s.pageOne.Edit438.setText(typed);
        s.pageTwo.Button8.click();
    };
    sale(number);
    ASSERT_EQ(rowCount("tombstone"), 1);
    data::Query r(db(), "SELECT stnostauth FROM tombstone");
    r.open();
    EXPECT_EQ(r.field(0).asString(), number);

    for (const QString& typed : {number, QString()}) {
        sale(typed);
        EXPECT_EQ(rowCount("tombstone"), 1);
        EXPECT_TRUE(s.pageTwo.Panel127.visible());
        EXPECT_EQ(s.pageOne.Label1922.caption(), "Auth nr not valid or already used !");
        EXPECT_EQ(s.pageOne.Label1922.fontColour(), ui::colour::Red);
    }

    // A save stopped by its required boxes leaves a spare number unspent.
    const QString spare = tombstones::IssueNoStockNumber(db(), QStringLiteral("Ann Smith"), QStringLiteral("urgent"));
    s.NewStone.click();
    fillSale();
    s.pageOne.Edit438.show();
    s.pageOne.Edit438.setText(spare);
    s.pageOne.Edit505.setText(QString());
    s.pageTwo.Button8.click();
    data::Query u(db(), "SELECT used FROM tombauth WHERE authno = :n");
    u.bind("n", spare).open();
    EXPECT_EQ(u.field(0).asString(), "N");
}

} // namespace
