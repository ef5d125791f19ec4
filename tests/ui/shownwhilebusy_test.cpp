// A busy notice is up while its work runs and goes when the work ends,
// however it ends; a label keeps the outcome the work put in it.
#include "support/headlessdesktop.h"
#include "ui/shownwhilebusy.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ShownWhileBusy : public ::testing::Test
{
protected:
    testsupport::HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::Panel PleaseWait{form, "PleaseWait"};
    ui::Label Label1379{form, "Label1379"};

    /** Runs the work as the dispatcher does: a failure ends it with the standard error message. */
    void run(const std::function<void()>& work) { form.desktop().dispatcher().operatorInput(work); }
};

TEST_F(ShownWhileBusy, a_panel_is_up_while_the_work_runs_and_down_however_it_ends)
{
    PleaseWait.hide();
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        bool upDuring = false;
        run([&] {
            const ui::ShownWhileBusy wait(PleaseWait);
            upDuring = PleaseWait.visible();
            if (fails)
                throw std::runtime_error("Data too long");
        });
        EXPECT_TRUE(upDuring);
        EXPECT_FALSE(PleaseWait.visible());
    }
    EXPECT_EQ(desktop.errors().size(), 1);

    // Within work that has it up already, it stays up for the rest of that work.
    PleaseWait.show();
    { const ui::ShownWhileBusy inner(PleaseWait); }
    EXPECT_TRUE(PleaseWait.visible());
}

TEST_F(ShownWhileBusy, a_label_gets_back_what_it_showed_unless_the_work_put_its_outcome_in_it)
{
    Label1379.setCaption(QStringLiteral("Select a period"));
    Label1379.setFontColour(ui::colour::Green);
    const struct
    {
        const char* name;
        std::function<void()> work;
        const char* caption;
        bool green;
    } cases[] = {
        {"failed", [] { throw std::runtime_error("Lost connection"); }, "Select a period", true},
        {"progress, then failed",
         [this] {
             Label1379.setCaption(QStringLiteral("Report running. Please Wait ! 40 %"));
             throw std::runtime_error("Lost connection");
         },
         "Select a period", true},
        {"done", [this] { Label1379.setCaption(QStringLiteral("Done ...")); }, "Done ...", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run([&] {
            const ui::ShownWhileBusy running(Label1379, QStringLiteral("Report running. Please Wait !"),
                                             ui::colour::Red);
            EXPECT_EQ(Label1379.caption(), "Report running. Please Wait !");
            EXPECT_EQ(Label1379.fontColour(), ui::colour::Red);
            c.work();
        });
        EXPECT_EQ(Label1379.caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(Label1379.fontColour() == ui::colour::Green, c.green);
        Label1379.setCaption(QStringLiteral("Select a period"));
        Label1379.setFontColour(ui::colour::Green);
    }
}

} // namespace
