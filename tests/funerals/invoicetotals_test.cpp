// The wizard's amounts: the reader and writer, the itemised invoice with
// its VAT and balance, the member upgrade, package deals and trace lines.

#include "funerals/amounts.h"
#include "funerals/invoicetotals.h"
#include "funerals/packagedeals.h"
#include "platform/editionsettings.h"
#include "ui/wholenumber.h"

#include <gtest/gtest.h>

namespace {

using namespace funerals;

// readAmount works in whole cents held in 64 bits, so no floating-point rounding enters the sums.
// One decimal counts as tens of cents: "150.5" gives 15050. A leading R, inner blanks and a bare
// trailing point are accepted.
TEST(Amounts, are_read_as_whole_cents_from_the_text_as_typed)
{
    struct Case
    {
        const char* text;
        // Empty text gives no value at all, which is distinct from zero cents.
        std::optional<qint64> cents;
    };
    for (const Case& c : {Case{"1500", 150000}, Case{"1500.00", 150000}, Case{"R 1500.00", 150000},
                          Case{"R 1 500.00", 150000}, Case{"", std::nullopt}, Case{"150.5", 15050},
                          Case{"1500.", 150000}, Case{"0.07", 7}, Case{"99999999999.99", 9999999999999}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readAmount(QString::fromLatin1(c.text)), c.cents);
    }
    // Each of these must throw rather than be rounded or cut: a third decimal, letters, and a
    // point or an R without digits, although wholly empty text is accepted. The twenty nines don't
    // fit a qint64 even before scaling to cents.
    for (const char* bad : {"150.555", "abc", ".", "R", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(readAmount(QString::fromLatin1(bad)), ui::NotWholeNumber);
    }
    // The loop above already requires "abc" to throw, so this block only pins the wording, which
    // quotes the text as it was typed.
    try {
        readAmount(QStringLiteral("abc"));
    } catch (const ui::NotWholeNumber& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
}

TEST(Amounts, are_shown_with_two_decimals_and_their_sign)
{
    EXPECT_EQ(showAmount(150000), "1500.00");
    EXPECT_EQ(showAmount(-78000), "-780.00");
    EXPECT_EQ(showAmount(7), "0.07");
    // The whole part is zero here, and a zero carries no sign, so the minus has to be taken from
    // the cents and not from the result of dividing by 100.
    EXPECT_EQ(showAmount(-5), "-0.05");
    EXPECT_EQ(showAmount(0), "0.00");
    EXPECT_EQ(showAmount(123456789012345), "1234567890123.45");
}

/** An itemised invoice of the Tarvik edition with these amount boxes. */
InvoiceInput invoice(std::initializer_list<std::pair<const char*, const char*>> fields, const char* value = "")
{
    // Flags not set here keep their defaults: upgrade() turns the upgrade block on, and tests that
    // need another edition, a waiver or the trace change the returned struct.
    InvoiceInput in;
    in.edition = InvoiceEdition::Tarvik;
    in.plan = QStringLiteral("Economy");
    in.policyValue = QString::fromLatin1(value);
    for (auto [name, text] : fields)
        in.fields.insert(QString::fromLatin1(name), QString::fromLatin1(text));
    return in;
}

TEST(InvoiceTotals, round_the_vat_half_up_on_the_cent)
{
    struct Case
    {
        const char* coffin;
        const char* sub;
        const char* vat;
        const char* total;
    };
    // VAT is 14 % of the subtotal, rounded to the cent: 12.51 gives 1.7514, shown as 1.75, while
    // 12.54 gives 1.7556, shown as 1.76. The total adds the rounded VAT, so 12.54 + 1.76 = 14.30.
    // An empty box counts as zero and is not an error.
    for (const Case& c : {Case{"12.50", "12.50", "1.75", "14.25"}, Case{"12.51", "12.51", "1.75", "14.26"},
                          Case{"12.54", "12.54", "1.76", "14.30"}, Case{"", "0.00", "0.00", "0.00"},
                          Case{"1000", "1000.00", "140.00", "1140.00"}}) {
        SCOPED_TRACE(c.coffin);
        const InvoiceTotals t = invoiceTotals(invoice({{"CoffinAm", c.coffin}}));
        ASSERT_FALSE(t.error);
        EXPECT_EQ(t.sub, c.sub);
        EXPECT_EQ(t.vat, c.vat);
        EXPECT_EQ(t.total, QStringLiteral("Total      R ") + QLatin1String(c.total));
    }
}

TEST(InvoiceTotals, add_every_item_field_in_order_and_the_extra_for_a_value_of_17000)
{
    const InvoiceTotals t = invoiceTotals(invoice(
        {{"VehCost", "1000.00"}, {"KmInTot", "10"}, {"CoffinAm", "R 1 500.00"}, {"Edit194", "850"}, {"Edit204", "5"},
         {"GraveTentAm", "0"}, {"Edit169", "999"}},
        "17000"));
    ASSERT_FALSE(t.error);
    // The calculation hands back the boxes it rewrites in changed, keyed by box name. If the typed
    // 999 were added instead of the replacement, the subtotal would be 4763.97 rather than 7750.97
    // less the other items.
    EXPECT_EQ(t.changed.value(QStringLiteral("Edit169")), "4385.97");
    // 1000 + 10 + 1500 + 850 + 5 + 4385.97 (the value's extra replaces what the plan put there).
    EXPECT_EQ(t.sub, "7750.97");

    // Another value: the Tarvik edition empties the extra, the others keep it.
    InvoiceInput in = invoice({{"Edit169", "100"}}, "15000");
    EXPECT_EQ(invoiceTotals(in).sub, "0.00");
    in.edition = InvoiceEdition::Harwick;
    EXPECT_EQ(invoiceTotals(in).sub, "100.00");
}

TEST(InvoiceTotals, show_the_balance_against_the_policy_value_by_the_normal_rule)
{
    // The balance is the total with VAT less the policy value: 1140 - 1140, 1140 - 1000 and 1140 -
    // 2000. Positive means the policy falls short, negative that value is left over.
    EXPECT_EQ(invoiceTotals(invoice({{"CoffinAm", "1000"}}, "1140")).balance, "0.00");
    EXPECT_EQ(invoiceTotals(invoice({{"CoffinAm", "1000"}}, "1000")).balance, "140.00");
    EXPECT_EQ(invoiceTotals(invoice({{"CoffinAm", "1000"}}, "2000")).balance, "-860.00");
    // Small balances as they are (not "0.00").
    EXPECT_EQ(invoiceTotals(invoice({{"CoffinAm", "100.44"}}, "114")).balance, "0.50");
    // 100.44 carries 14.06 VAT, so the total is 114.50, fifty cents under 115.
    EXPECT_EQ(invoiceTotals(invoice({{"CoffinAm", "100.44"}}, "115")).balance, "-0.50");
}

TEST(InvoiceTotals, end_at_a_conversion_error_with_what_was_reached_set)
{
    // An unreadable item stops the run before the subtotal is set, so the sums stay unset instead
    // of showing a partial figure for VehCost alone.
    const InvoiceTotals bad = invoiceTotals(invoice({{"VehCost", "100"}, {"TentAm", "eight hundred"}}));
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(*bad.error, "'eight hundred' is not a valid integer value");
    EXPECT_FALSE(bad.sub);
    EXPECT_FALSE(bad.total);

    // The policy value is stricter than the amount boxes: cents are refused here. It is read after
    // the subtotal and total are set, so those survive while the balance and the upgrade figures
    // stay unset.
    const InvoiceTotals value = invoiceTotals(invoice({{"CoffinAm", "1000"}}, "17000.50"));
    ASSERT_TRUE(value.error);
    EXPECT_EQ(value.sub, "1000.00");
    EXPECT_TRUE(value.total);
    EXPECT_FALSE(value.balance);
    EXPECT_FALSE(value.upgradeTotal);
}

TEST(InvoiceTotals, put_cents_after_the_harwick_transport_amount)
{
    InvoiceInput in = invoice({{"Edit194", "850"}});
    in.edition = InvoiceEdition::Harwick;
    const InvoiceTotals t = invoiceTotals(in);
    EXPECT_EQ(t.changed.value(QStringLiteral("Edit194")), "850.00");
    EXPECT_EQ(t.sub, "850.00");
    // The Tarvik edition leaves the same box as typed, so it is not reported as changed.
    EXPECT_FALSE(invoiceTotals(invoice({{"Edit194", "850"}})).changed.contains(QStringLiteral("Edit194")));
}

/** An invoice with the member-upgrade block shown. */
InvoiceInput upgrade(const char* plan, std::initializer_list<std::pair<const char*, const char*>> fields)
{
    InvoiceInput in = invoice(fields, "5000");
    in.plan = QString::fromLatin1(plan);
    // Without this flag the upgrade boxes would not be reckoned and the balance would stay the
    // invoice's own.
    in.upgradeShown = true;
    return in;
}

TEST(MemberUpgrade, credits_the_policy_coffin_by_plan_and_coffin_price)
{
    struct Case
    {
        const char* plan;
        const char* coffin;
        const char* total;
        const char* vat;
        const char* balance;
    };
    // The credit comes off Edit406: Economy with a 2500 coffin gets 1200 (3000 - 1200 = 1800),
    // while the other rows get 780 (3000 - 780 = 2220). The balance becomes the upgrade total plus
    // its VAT, 1800 + 252 = 2052, in place of the invoice's 2850 - 5000 = -2150.
    for (const Case& c : {Case{"Economy", "2500.00", "1800.00", "252.00", "2052.00"},
                          Case{"Economy", "2000.00", "2220.00", "310.80", "2530.80"},
                          Case{"Executive", "2500.00", "2220.00", "310.80", "2530.80"},
                          Case{"executive", "3000", "2220.00", "310.80", "2530.80"}}) {
        SCOPED_TRACE(std::string(c.plan) + " " + c.coffin);
        const InvoiceTotals t = invoiceTotals(upgrade(c.plan, {{"CoffinAm", c.coffin}, {"Edit406", "3000.00"}}));
        ASSERT_FALSE(t.error);
        EXPECT_EQ(t.upgradeTotal, c.total);
        EXPECT_EQ(t.upgradeVat, c.vat);
        EXPECT_EQ(t.balance, c.balance);
        EXPECT_FALSE(t.tombstoneToCoffin);
    }
}

TEST(MemberUpgrade, takes_the_tombstone_tent_and_groceries_given_up_off_the_upgrade)
{
    InvoiceInput in = upgrade("Economy", {{"CoffinAm", "2500.00"}, {"Edit406", "3000.00"}, {"StoneAm", "250"},
                                          {"Edit407", "100"}, {"Edit409", "50.50"}, {"Edit410", "20"},
                                          {"TentAm", "800"}, {"GrocMonAm", "1500"}});
    // These two flags make the tent and grocery amounts count against the upgrade; the boxes
    // themselves are still filled.
    in.noTent = true;
    in.noGroceries = true;
    const InvoiceTotals t = invoiceTotals(in);
    ASSERT_FALSE(t.error);
    EXPECT_TRUE(t.tombstoneToCoffin);
    EXPECT_EQ(t.changed.value(QStringLiteral("TentAm")), "800.00");
    EXPECT_EQ(t.changed.value(QStringLiteral("GrocMonAm")), "1500.00");
    // 3000 - 250 - 1200 + 100 + 50.50 + 20 - 800 - 1500 = -579.50: a credit keeps its sign.
    EXPECT_EQ(t.upgradeTotal, "-579.50");
    // VAT follows the sign of the upgrade total: 14 % of -579.50 is -81.13, and both together make
    // the balance of -660.63.
    EXPECT_EQ(t.upgradeVat, "-81.13");
    EXPECT_EQ(t.balance, "-660.63");
}

TEST(MemberUpgrade, shows_nothing_owed_while_no_upgrade_field_is_filled)
{
    InvoiceInput in = upgrade("Economy", {{"CoffinAm", "1000"}, {"TentAm", "800.00"}});
    // Giving up the tent earns no credit on its own: with no upgrade box filled the total stays
    // zero instead of falling to -800, and the tent's 800 remains in the invoice's subtotal.
    in.noTent = true;
    const InvoiceTotals t = invoiceTotals(in);
    EXPECT_EQ(t.upgradeTotal, "0.00");
    EXPECT_EQ(t.upgradeVat, "0.00");
    EXPECT_EQ(t.balance, "-2948.00"); // the invoice's balance stands: 1800.00 + 14 % - 5000
    // With the block hidden the upgrade total is still set, to zero; it is left unset only when
    // the run ends early, as with the unreadable policy value above.
    EXPECT_EQ(invoiceTotals(invoice({{"CoffinAm", "1000"}})).upgradeTotal, "0.00");
}

TEST(PackageDeals, price_the_transport_the_package_and_its_options)
{
    struct Case
    {
        const char* package;
        const char* transport;
        bool lowering, executive;
        const char* total;
        const char* transportAfter;
    };
    // The total is package price plus transport plus options, with no VAT added. Plain Deal shows
    // the parts: 1500 alone, 1500 + 850 + 5000 for lowering = 7350, and 1500 + 5000 + 3000 for
    // executive = 9500. A transport of "85" is charged and given its cents, but the single
    // character "5" is neither charged nor rewritten.
    for (const Case& c : {Case{"Adult Foil 3 Tier", "850.00", true, false, "9650.00", "850.00"},
                          Case{"Adult Plain Deal Coffin", "", false, false, "1500.00", ""},
                          Case{"Adult Plain Deal Coffin", "850", true, false, "7350.00", "850.00"},
                          Case{"Adult Plain Deal Coffin", "", true, true, "9500.00", ""},
                          Case{"Adult Super Dome", "1200.00", true, true, "23200.00", "1200.00"},
                          Case{"Dome Casket Tranquility", "", false, false, "18000.00", ""},
                          Case{"Pine Quatro Coffin", "", false, true, "10900.00", ""},
                          Case{"Child Plain Deal 1,6ft", "85", false, false, "1185.00", "85.00"},
                          Case{"Child Plain Deal 1,6ft", "5", false, false, "1100.00", "5"}}) {
        SCOPED_TRACE(std::string(c.package) + " " + c.transport);
        const PackageTotal t =
            packageTotal(QString::fromLatin1(c.package), QString::fromLatin1(c.transport), c.lowering, c.executive);
        EXPECT_EQ(t.total, QStringLiteral("Total      R ") + QLatin1String(c.total));
        EXPECT_EQ(t.transport, c.transportAfter);
    }
    EXPECT_EQ(packageDeals().size(), 21u);
    // Without a known package there is no total, even with transport and lowering given. Names
    // match by exact case, so the lower-case spelling finds nothing.
    EXPECT_FALSE(packageTotal(kNoPackage, QStringLiteral("850"), true, false).total);
    EXPECT_FALSE(packageTotal(QStringLiteral("adult foil 3 tier"), QString(), false, false).total);
}

TEST(TraceLines, are_written_only_for_an_operator_listed_exactly)
{
    const platform::EditionSettings settings =
        platform::EditionSettings::parse(QStringLiteral("CalcTraceOperators=Ann Smith, Ben\n"));
    EXPECT_TRUE(tracesCalculation(settings, QStringLiteral("Ann Smith")));
    EXPECT_FALSE(tracesCalculation(settings, QStringLiteral("ann smith")));
    EXPECT_FALSE(tracesCalculation(settings, QStringLiteral("Carl")));

    // The calculation looks only at the trace flag, not at the operator; tracesCalculation answers
    // that question separately.
    InvoiceInput in = invoice({{"CoffinAm", "1500.00"}, {"MortAm", "200"}});
    EXPECT_TRUE(invoiceTotals(in).trace.isEmpty());
    in.trace = true;
    const QStringList lines = invoiceTotals(in).trace;
    ASSERT_GE(lines.size(), 2);
    // A line holds the running sum in cents, the mark of the step and the amount just read: 150000
    // for the coffin, then 150000 + 20000 = 170000.
    EXPECT_EQ(lines[0], "150000 3 150000");
    EXPECT_EQ(lines[1], "170000 5 20000");

    InvoiceInput up = upgrade("Economy", {{"CoffinAm", "2500.00"}, {"Edit406", "3000.00"}});
    up.trace = true;
    const QStringList upLines = invoiceTotals(up).trace;
    // The upgrade's lines follow the same pattern with its own running sum. At 37a the 1200 credit
    // has brought 300000 down to 180000, while the last figure still shows the amount read from
    // Edit406.
    EXPECT_TRUE(upLines.contains("300000 37 300000"));
    EXPECT_TRUE(upLines.contains("180000 37a 300000"));
    EXPECT_TRUE(upLines.contains("180000 64 300000"));
}

} // namespace
