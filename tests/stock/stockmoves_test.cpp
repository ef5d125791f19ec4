// The one on-hand move: every take and return counted, however many
// workstations move one row at once, and a journal row for each.

#include "data/data.h"
#include "stock/stockmoves.h"
#include "support/atonce.h"
#include "support/dbfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

// Fixture that reads back both sides of a move: the figures left in the stock rows and the chain
// of figures in the journal.
class StockMoves : public testsupport::DbTest
{
protected:
    // Returns the stored text unconverted, in tranid order, so that an empty or unreadable figure
    // can be compared as it stands and a test can tell the first row of a code from later ones.
    QStringList onHand(const QString& code)
    {
        data::Query q(db(), QStringLiteral("SELECT onhand FROM stock WHERE stockcode = :c ORDER BY tranid"));
        q.bind("c", code).open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field("onhand").asString();
        return out;
    }

    /** The journal's figures sorted, each checked against its own move: one link per move, none missing. */
    void expectUnbrokenChain(const QString& code, qint64 start, int moves)
    {
        // Reads all journal rows of the code, so the caller must have made no other moves of it.
        data::Query q(db(), QStringLiteral("SELECT moveamount, stockonhand FROM stockmove WHERE stockcode = :c"));
        q.bind("c", code).open();
        std::vector<qint64> figures;
        qint64 sum = 0;
        for (data::Query& r : q.rows()) {
            figures.push_back(r.field("stockonhand").asInt64());
            sum += r.field("moveamount").asInt64();
        }
        // The loop below indexes the vector by move number, so a wrong count has to end the helper
        // here.
        ASSERT_EQ(int(figures.size()), moves);
        // Workstations write in no fixed order, so the figures are sorted instead of trusting the
        // order in which the rows arrive.
        std::sort(figures.begin(), figures.end());
        // The direction comes from the sum of the amounts. With start 200 and 100 takes the sorted
        // figures run from 100 to 199, so they are read from the back: i = 0 looks at index 99 and
        // expects 199. Two moves that had both read the same figure would leave a duplicate and a
        // gap.
        const qint64 step = sum < 0 ? -1 : 1;
        // Moves of one unit each: the figures left are every one from start + step to start + sum.
        for (int i = 0; i < moves; ++i)
            EXPECT_EQ(figures[std::size_t(step < 0 ? moves - 1 - i : i)], start + step * (i + 1)) << i;
    }
};

TEST_F(StockMoves, cuts_from_two_workstations_at_once_are_each_counted_on_every_row_of_the_code)
{
    // One code with a row at each of two branches, as this move goes by the code alone and must
    // change both rows.
    insert("stock", {{"stockcode", "ST012"}, {"branch", "Head Office"}, {"onhand", "200"}});
    insert("stock", {{"stockcode", "ST012"}, {"branch", "Korvash"}, {"onhand", "200"}});
    constexpr int Each = 50;
    // Gives up at the first failed move. A workstation counts towards the result when its function
    // returns true, so 2 means that all 100 moves succeeded.
    EXPECT_EQ(testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int w) {
                  for (int i = 0; i < Each; ++i)
                      if (!stock::MoveOneOut(own, "ST012",
                                             {"Funeral Ann", QDate(2026, 3, 4), "Korvash", QString::number(w)}))
                          return false;
                  return true;
              }),
              2);
    // 200 less 2 times 50 is 100, and the Head Office row falls with Korvash's although the moves
    // name Korvash.
    EXPECT_EQ(onHand("ST012"), (QStringList{"100", "100"}));
    expectUnbrokenChain("ST012", 200, 2 * Each);

    // The same number of returns brings both rows back to 200, again with two connections
    // competing for them.
    EXPECT_EQ(testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int) {
                  for (int i = 0; i < Each; ++i)
                      if (!stock::PutOneBack(own, "ST012"))
                          return false;
                  return true;
              }),
              2);
    EXPECT_EQ(onHand("ST012"), (QStringList{"200", "200"}));
    // Still the 100 rows of the takes.
    EXPECT_EQ(rowCount("stockmove"), 2 * Each) << "a return writes no journal row";
}

TEST_F(StockMoves, takes_and_returns_at_once_on_one_branch_row_leave_the_start_plus_every_move)
{
    // Code and description are the same at both branches, so the branch alone tells the rows
    // apart.
    insert("stock", {{"stockcode", "CF001"}, {"description", "Pine Coffin"}, {"branch", "Korvash"}, {"onhand", "40"}});
    insert("stock", {{"stockcode", "CF001"}, {"description", "Pine Coffin"}, {"branch", "Dravell"}, {"onhand", "7"}});
    constexpr int Each = 40;
    EXPECT_EQ(testsupport::CountAtOnce(params(), 4, [](data::Connection& own, int w) {
                  // Workers 0 and 2 take while 1 and 3 put back, which makes 80 moves each way on
                  // one row.
                  for (int i = 0; i < Each; ++i) {
                      const stock::StockTake move{"Funeral : Ann 123", "Sipho"};
                      // The take finds its row by description and the return by code; both must
                      // arrive at the same row and still not overwrite each other's figure.
                      const bool took = w % 2 == 0
                                            ? stock::TakeOut(own, stock::StockBy::Description, "Pine Coffin", "Korvash",
                                                             1, move)
                                                  .has_value()
                                            : stock::PutBack(own, stock::StockBy::Code, "CF001", "Korvash", 1, move)
                                                  .has_value();
                      if (!took)
                          return false;
                  }
                  return true;
              }),
              4);
    // 40 less 80 plus 80 is 40 again. A single lost move would leave another figure.
    EXPECT_EQ(onHand("CF001"), (QStringList{"40", "7"})) << "the other branch's row is not moved";
    EXPECT_EQ(rowCount("stockmove"), 4 * Each);
    // The comparison yields 1 or 0 per row, so its sum counts the takes.
    data::Query sum(db(), QStringLiteral("SELECT SUM(CAST(moveamount AS SIGNED)) AS s, "
                                         "SUM(moveamount = '-1') AS outs FROM stockmove"));
    sum.open();
    // 80 amounts of -1 and 80 of 1 cancel out.
    EXPECT_EQ(sum.field("s").asInt64(), 0);
    EXPECT_EQ(sum.field("outs").asInt64(), 2 * Each) << "a take is journalled with its minus";
}

TEST_F(StockMoves, a_move_that_finds_no_row_or_no_whole_number_writes_nothing)
{
    // Two rows of one code at one branch, the first empty, show later which of them a move reads
    // and which it writes. The shroud's figure cannot be read as a number.
    insert("stock", {{"stockcode", "PR001"}, {"description", "Programmes"}, {"branch", "Korvash"}, {"onhand", ""}});
    insert("stock", {{"stockcode", "PR001"}, {"description", "Programmes"}, {"branch", "Korvash"}, {"onhand", "9"}});
    insert("stock", {{"stockcode", "SH001"}, {"description", "Shroud"}, {"branch", "Korvash"}, {"onhand", "a few"}});

    // No matching row is an ordinary outcome, reported by an empty result. That covers a branch
    // without the item as well as an unknown code.
    EXPECT_FALSE(stock::TakeOut(db(), stock::StockBy::Description, "Programmes", "Dravell", 1, {"x", "Sipho"}));
    EXPECT_FALSE(stock::PutOneBack(db(), "XX404"));
    EXPECT_FALSE(stock::MoveOneOut(db(), "XX404", {"Funeral Ann", QDate(2026, 3, 4), "Korvash", "Sipho"}));
    // An unreadable figure is an error instead: it throws, and the stored text has to survive as
    // it was.
    EXPECT_THROW(stock::TakeOut(db(), stock::StockBy::Code, "SH001", "Korvash", 1, {"x", "Sipho"}),
                 data::DatabaseError);
    EXPECT_EQ(rowCount("stockmove"), 0);
    EXPECT_EQ(onHand("SH001"), QStringList{"a few"});

    // The first row, empty, counts as 0; its 50 taken leave -50 there alone.
    const stock::StockTake take{"Funeral : Ann", "Sipho"};
    // Nothing stops the figure at zero; taking more than is there leaves a negative on hand.
    EXPECT_EQ(stock::TakeOut(db(), stock::StockBy::Description, "Programmes", "Korvash", 50, take), -50);
    EXPECT_EQ(onHand("PR001"), (QStringList{"-50", "9"}));
    // Every row of the code takes the first row's figure.
    EXPECT_EQ(stock::MoveOneOut(db(), "PR001", {"Funeral Ann", QDate(2026, 3, 4), "Korvash", "Sipho"}), -51);
    EXPECT_EQ(onHand("PR001"), (QStringList{"-51", "-51"}));
    // The last part tells where the date came from: 'day' if it is the day passed in, otherwise 1
    // if some date was written and 0 if none was. TakeOut is given no day here, so its row ends in
    // 1, while MoveOneOut's row ends in "day".
    data::Query j(db(), QStringLiteral("SELECT CONCAT_WS('|', moveamount, description, branch, stockonhand, `user`, "
                                       "IF(DATE(movedate) = '2026-03-04', 'day', movedate IS NOT NULL)) AS v "
                                       "FROM stockmove ORDER BY tranid"));
    j.open();
    EXPECT_EQ(j.field("v").asString(), "-50|Funeral : Ann|Korvash|-50|Sipho|1");
    j.next();
    EXPECT_EQ(j.field("v").asString(), "-1|Funeral Ann|Korvash|-51|Sipho|day");
}

// One line of the table below: the move as typed, and the three places where its effect must show.
struct BranchMoveCase
{
    const char* name;
    // Kept as text because the move takes what was typed; that lets the table hold entries such as
    // "2x".
    const char* quantity;
    stock::StockDirection direction;
    const char* branch;
    /** The figures, "before>after", or "refused" (no row) or "throws" (no whole number). */
    const char* outcome;
    /** Every row's on hand afterwards, in key order: Korvash, Dravell, Korvash, Muddle. */
    QStringList onhands;
    /** The journal row written, "amount|branch|onhand", or empty for none. */
    const char* journal;
};

TEST_F(StockMoves, a_stock_screen_move_changes_the_rows_of_its_code_at_its_branch_and_journals_what_was_typed)
{
    using D = stock::StockDirection;
    // The direction sets the sign: 5 out is journalled as -5, and a typed -2 going in stays -2 and
    // lowers 2 to 0. At Korvash the first row's 2 is the base for both rows, so 5 in makes both 7
    // and the second row's 8 is overwritten, not raised to 13.
    const BranchMoveCase cases[] = {
        {"in", "5", D::In, "Korvash", "2>7", {"7", "9", "7", "abc"}, "5|Korvash|7"},
        {"out past zero", "5", D::Out, "Korvash", "2>-3", {"-3", "9", "-3", "abc"}, "-5|Korvash|-3"},
        {"the other branch alone", "4", D::Out, "Dravell", "9>5", {"2", "5", "8", "abc"}, "-4|Dravell|5"},
        {"an empty on hand counts as 0", "3", D::In, "Empty", "0>3", {"3"}, "3|Empty|3"},
        {"a negative quantity in", "-2", D::In, "Korvash", "2>0", {"0", "9", "0", "abc"}, "-2|Korvash|0"},
        {"a quantity that is no whole number", "2x", D::In, "Korvash", "throws", {"2", "9", "8", "abc"}, ""},
        {"a decimal quantity", "1.5", D::Out, "Korvash", "throws", {"2", "9", "8", "abc"}, ""},
        {"a stored figure that is no whole number", "1", D::In, "Muddle", "throws", {"2", "9", "8", "abc"}, ""},
        {"no row at the branch", "1", D::In, "Quellmar", "refused", {"2", "9", "8", "abc"}, ""},
    };
    for (const BranchMoveCase& c : cases) {
        // Adds the case's name to a failure, which would otherwise show just the shared lines of
        // the loop.
        SCOPED_TRACE(c.name);
        // Both tables are emptied so that each case starts from the same figures and finds no
        // journal row but its own.
        db().exec("DELETE FROM stock");
        db().exec("DELETE FROM stockmove");
        // This case gets a table of its own, because onHand lists the rows of all branches and the
        // case expects a single one.
        const bool empty = std::string_view(c.branch) == "Empty";
        if (empty) {
            insert("stock", {{"stockcode", "SH001"}, {"branch", "Empty"}, {"onhand", ""}});
        } else {
            // Two rows at one branch (the first's figure moves both), one at another, and a muddled one.
            insert("stock", {{"stockcode", "SH001"}, {"branch", "Korvash"}, {"onhand", "2"}});
            insert("stock", {{"stockcode", "SH001"}, {"branch", "Dravell"}, {"onhand", "9"}});
            insert("stock", {{"stockcode", "SH001"}, {"branch", "Korvash"}, {"onhand", "8"}});
            insert("stock", {{"stockcode", "SH001"}, {"branch", "Muddle"}, {"onhand", "abc"}});
        }
        // A fixed day in the past, so the journal's date can be told from the moment of writing.
        const stock::BranchMove move{"SH001", c.branch, c.quantity, c.direction, "Counted", QDate(2018, 3, 15),
                                     "Sipho"};
        const std::string outcome = c.outcome;
        // Any exception passes, since this outcome covers both a typed quantity and a stored
        // figure that are no whole number.
        if (outcome == "throws") {
            EXPECT_ANY_THROW(stock::MoveStock(db(), move));
        } else {
            const std::optional<stock::OnHandFigures> figures = stock::MoveStock(db(), move);
            // The three branches keep apart a refusal that was expected, one that was not, and
            // figures to compare. The middle one also protects the dereferences in the last.
            if (outcome == "refused")
                EXPECT_FALSE(figures);
            else if (!figures)
                ADD_FAILURE() << "refused";
            else
                EXPECT_EQ(QStringLiteral("%1>%2").arg(figures->before).arg(figures->after).toStdString(), outcome);
        }
        // Runs after every outcome, so a move that was refused or threw must also have left all
        // rows as they were.
        EXPECT_EQ(onHand("SH001"), c.onhands);
        data::Query j(db(), QStringLiteral("SELECT CONCAT_WS('|', moveamount, branch, stockonhand) AS v, "
                                           "movedate, description FROM stockmove"));
        j.open();
        if (std::string_view(c.journal).empty()) {
            EXPECT_TRUE(j.eof()) << "nothing written";
        } else {
            ASSERT_FALSE(j.eof());
            EXPECT_EQ(j.field("v").asString(), c.journal);
            // The day is stored with midnight as its time.
            EXPECT_EQ(j.field("movedate").asDateTime(), QDateTime(QDate(2018, 3, 15), QTime(0, 0)));
            EXPECT_EQ(j.field("description").asString(), "Counted");
        }
    }
}

TEST_F(StockMoves, moves_of_two_workstations_on_one_row_are_each_counted_with_their_figures_before_and_after)
{
    insert("stock", {{"stockcode", "WR001"}, {"branch", "Korvash"}, {"onhand", "10"}});
    constexpr int Each = 200;
    // Each workstation fills the vector with its own index, so the two never share one and no lock
    // is needed.
    std::vector<stock::OnHandFigures> seen[2];
    EXPECT_EQ(testsupport::CountAtOnce(params(), 2, [&seen](data::Connection& own, int w) {
                  for (int i = 0; i < Each; ++i) {
                      // Keeps the figures reported to the caller, because they must be those of
                      // this very move and not a later reading that includes the other
                      // workstation's moves.
                      const std::optional<stock::OnHandFigures> f = stock::MoveStock(
                          own, {"WR001", "Korvash", "1", stock::StockDirection::In, "Incoming", QDate(2018, 3, 15),
                                QString::number(w)});
                      if (!f)
                          return false;
                      seen[w].push_back(*f);
                  }
                  return true;
              }),
              2);
    // 10 plus 2 times 200 makes 410.
    EXPECT_EQ(onHand("WR001"), QStringList{QString::number(10 + 2 * Each)});
    expectUnbrokenChain("WR001", 10, 2 * Each);
    std::vector<qint64> befores;
    for (const auto& one : seen)
        for (const stock::OnHandFigures& f : one) {
            EXPECT_EQ(f.after, f.before + 1);
            befores.push_back(f.before);
        }
    // Sorting puts equal figures side by side for adjacent_find. Two moves that started from the
    // same figure would show up here as a pair.
    std::sort(befores.begin(), befores.end());
    EXPECT_EQ(std::adjacent_find(befores.begin(), befores.end()), befores.end()) << "no figure seen twice";
}

TEST_F(StockMoves, a_change_without_journal_gives_its_figures_and_the_journal_row_keeps_every_column)
{
    insert("stock", {{"stockcode", "ve001"}, {"description", "Oil 5l"}, {"branch", "Workshop"}, {"onhand", "4"}});
    // The row is looked up by description, so the result also carries the stock code, which the
    // caller did not have.
    const std::optional<stock::OnHandFigures> f =
        stock::ChangeOnHand(db(), stock::StockRows::FirstIn(stock::StockBy::Description, "Oil 5l", "Workshop"), -1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->before, 4);
    EXPECT_EQ(f->after, 3);
    EXPECT_EQ(f->stockcode, "ve001");
    // ChangeOnHand leaves the journal alone; a caller that wants a row there writes it with
    // WriteStockJournal.
    EXPECT_EQ(rowCount("stockmove"), 0);

    // A caller that has claimed its sale moves an unreadable figure from 0 rather than stopping.
    insert("stock", {{"stockcode", "CF009"}, {"description", "Casket"}, {"branch", "Korvash"}, {"onhand", "abc"}});
    stock::StockRows sale = stock::StockRows::FirstIn(stock::StockBy::Description, "Casket", "Korvash");
    // Without the flag the same rows make the call throw, which shows that starting from 0 has to
    // be asked for.
    EXPECT_THROW(stock::ChangeOnHand(db(), sale, -1), data::DatabaseError);
    sale.unreadableAsZero = true;
    const std::optional<stock::OnHandFigures> sold = stock::ChangeOnHand(db(), sale, -1);
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->before, 0);
    // Counted from 0, one sold leaves -1 in place of the unreadable text.
    EXPECT_EQ(onHand("CF009"), QStringList{"-1"});

    // The fields are given by position, so nearly all the values differ; two columns swapped would
    // change the text read back below.
    stock::WriteStockJournal(db(), {"ve001", "-1", "Oil for CA 123", QDate(2018, 3, 15), "", "", "Sipho", "999",
                                    "CT7", "PO8", "P9", "4", "3", "CA 123", "52000"});
    // A {} text must be stored as NULL and an empty string as an empty string: the receipt number
    // comes back empty, the seven columns after it as null.
    stock::WriteStockJournal(db(), {"PR001", "2", "Incoming", {}, "Korvash", "2", "Sipho", "", {}, {}, {}, {}, {}, {}, {}});
    // CONCAT_WS leaves out NULL arguments together with their separator, so the optional columns
    // go through IFNULL to keep their places and to tell NULL from empty.
    data::Query j(db(), QStringLiteral("SELECT CONCAT_WS('|', stockcode, moveamount, description, branch, stockonhand, "
                                       "`user`, receiptnr, IFNULL(ctnr, 'null'), IFNULL(purord, 'null'), "
                                       "IFNULL(pastnr, 'null'), IFNULL(stockbef, 'null'), IFNULL(stockaft, 'null'), "
                                       "IFNULL(vehreg, 'null'), IFNULL(vehkm, 'null')) "
                                       "AS v, movedate FROM stockmove ORDER BY tranid"));
    j.open();
    EXPECT_EQ(j.field("v").asString(), "ve001|-1|Oil for CA 123|||Sipho|999|CT7|PO8|P9|4|3|CA 123|52000");
    EXPECT_EQ(j.field("movedate").asDateTime(), QDateTime(QDate(2018, 3, 15), QTime(0, 0)));
    j.next();
    EXPECT_EQ(j.field("v").asString(), "PR001|2|Incoming|Korvash|2|Sipho||null|null|null|null|null|null|null");
    EXPECT_FALSE(j.field("movedate").isNull()) << "no day: the server's moment";
}

} // namespace
