// The whole funeral wizard as the demo of scripts/run offers it: the Tarvik
// edition on the demonstration seed, driven by control names only, from
// Funerals > "New Arrangements" through page 1, the transport page, pages 2
// and 3 to the saved and authorised arrangement, and its funeral receipt for
// the body the register holds.

#include "data/query.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

namespace {

class DemoWizard : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "03-members.sql", "09-funerals.sql", "10-bodies.sql", "16-stock.sql"});
        signIn(params(), QStringLiteral("System Administrator"), QStringLiteral("Korvash"));
        form.edition = shell::Edition::Dorsql6;
        // The seed dates its rows from the server's day.
        data::Query q(db(), QStringLiteral("SELECT NOW() AS n"));
        q.open();
        desktop.fakeClock().set(q.field("n").asDateTime());
    }

    void TearDown() override
    {
        EXPECT_EQ(desktop.errors(), QStringList());
        DbTest::TearDown();
    }

    template <class T>
    T& get(const char* name)
    {
        return form.get<T>(QString::fromLatin1(name));
    }
    ui::Button& button(const char* name) { return get<ui::Button>(name); }
    ui::Edit& edit(const char* name) { return get<ui::Edit>(name); }

    /** The page of the wizard in front: the last shown panel of the arrangements screen. */
    QString front()
    {
        const auto& pages = get<ui::Panel>("ViewArrange").children();
        for (auto it = pages.rbegin(); it != pages.rend(); ++it)
            if (dynamic_cast<ui::Panel*>(*it) && (*it)->visible())
                return (*it)->name();
        return QStringLiteral("(none)");
    }

    QString stored(const char* column)
    {
        data::Query q(db(), QStringLiteral("SELECT `%1` AS v FROM funeral WHERE DecId = '8204150800084'")
                                .arg(QLatin1String(column)));
        q.open();
        return q.eof() ? QStringLiteral("(no row)") : q.field("v").asString();
    }
};

TEST_F(DemoWizard, a_new_arrangement_goes_through_every_page_and_is_saved_and_authorised)
{
    get<ui::MenuItem>("Arrangements1").onClick();
    ASSERT_EQ(front(), "FunArr");

    // Page 1: the body admitted yesterday that has no arrangement yet.
    edit("FunName").type(QStringLiteral("Lerato Sithole"));
    edit("FunId").type(QStringLiteral("8204150800084"));
    get<ui::ComboBox>("FunTipe").setText(QStringLiteral("Cash Funeral"));
    get<ui::ComboBox>("ComboBox34").setText(QStringLiteral("Funeral"));
    edit("Edit338").type(QStringLiteral("104"));
    edit("ReportName").type(QStringLiteral("Mpho Sithole"));
    edit("ReportPhone").type(QStringLiteral("0821234567"));
    get<ui::CheckBox>("CheckBox2").toggle();
    button("NextP1").click();
    ASSERT_EQ(front(), "Panel19") << "page 1's Next leads to the transport page";
    EXPECT_EQ(edit("Edit338").text(), "Ko0000104");
    EXPECT_EQ(edit("Edit338").fontColour(), ui::colour::Black) << "the body is in the register";

    // The transport page, page 2 with its coffin, page 3.
    button("nextpag2").click();
    ASSERT_EQ(front(), "FunArrP2");
    ui::ComboBox& coffin = get<ui::ComboBox>("Coffin");
    ASSERT_TRUE(coffin.items().contains(QStringLiteral("Coffin Pine Standard"))) << coffin.items().join(", ").toStdString();
    coffin.choose(QStringLiteral("Coffin Pine Standard"));
    button("NextP2").click();
    ASSERT_EQ(front(), "FunArrP3");

    // Saved with one of the numbered coffins on hand: back to the list.
    ui::ComboBox& unit = get<ui::ComboBox>("ComboBox236");
    ASSERT_FALSE(unit.items().isEmpty()) << "no numbered coffin to authorise";
    unit.choose(unit.items().front());
    button("SaveFunArr").click();
    EXPECT_EQ(stored("DecName"), "Lerato Sithole");
    EXPECT_EQ(stored("bodytag"), "Ko0000104");
    EXPECT_EQ(stored("Branch"), "Korvash");
    EXPECT_EQ(stored("authno"), "");
    ASSERT_TRUE(get<ui::Panel>("ViewArrange").visible());
    EXPECT_FALSE(get<ui::Panel>("FunArrP3").visible());

    // Opened again from the list, through its pages to page 3, authorised and saved.
    ui::StringGrid& list = get<ui::StringGrid>("FunGrid");
    int row = 1;
    while (row < list.rowCount() && list.cell(0, row) != QLatin1String("Lerato Sithole"))
        ++row;
    ASSERT_LT(row, list.rowCount()) << "the new arrangement is listed";
    list.selectCell(7, row);
    for (const char* next : {"NextP1", "nextpag2", "NextP2"})
        if (front() != QLatin1String("FunArrP3") && button(next).showing())
            button(next).click();
    ASSERT_EQ(front(), "FunArrP3");
    button("Button591").click();
    const QString number = edit("AuthNo").text();
    ASSERT_FALSE(number.isEmpty()) << "Authorize gives the number";
    button("SaveFunArr").click();
    EXPECT_EQ(stored("authno"), number);
    data::Query taken(db(), QStringLiteral("SELECT used FROM stockitem WHERE itemnr = :unit"));
    taken.bind("unit", stored("cofitem")).open();
    ASSERT_FALSE(taken.eof());
    EXPECT_FALSE(taken.field("used").asString().isEmpty()) << "the authorised coffin is taken from stock";
}

TEST_F(DemoWizard, a_funeral_receipt_finds_a_seeded_arrangements_body)
{
    get<ui::MenuItem>("PrintReceipt1").onClick();
    get<ui::ComboBox>("ComboBox46").choose(QStringLiteral("Funeral"));
    edit("Edit245").type(QStringLiteral("Pieter van Wyk"));
    edit("Edit246").type(QStringLiteral("6511025800087"));
    edit("Edit247").type(QStringLiteral("102"));
    edit("Edit248").type(QStringLiteral("Elsa van Wyk"));
    edit("Edit249").type(QStringLiteral("500"));
    button("PrintFunRec").click();
    EXPECT_FALSE(get<ui::Label>("Label1687").visible()) << "not \"No such Body !\"";
    data::Query q(db(), QStringLiteral("SELECT MortNo, Amount FROM funrec"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("MortNo").asString(), "KO0000102");
    EXPECT_EQ(q.field("Amount").asString(), "500");
}

} // namespace
