// The pad screens of a branch's new-policy application, with a scripted
// pad and a recording of the page: each step's title, window lines and pad
// text, and the steps that name no screen.
#include "amendments/amendmentscreens.h"
#include "amendments/branchnewscreen.h"
#include "members/memberscreen.h"
#include "print/recordingcanvas.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "signing/launchers.h"
#include "signing/tform3.h"
#include "support/mainwindowfixture.h"
#include "support/scriptedpad.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Pads;

class NewPolicyPages : public testing::Test, protected Pads, protected testsupport::MainWindow
{
protected:
    // The settings text hands in the deduction code and the institution code. Both come back in
    // the remittance line of the stop order authority.
    NewPolicyPages()
        : MainWindow(QStringLiteral("PayrollDeductionCode=4711\nPayrollInstitutionCode=0815"))
    {
        signatureWindow.setPadDriver(pads);
        pads.addDevice(0xA1);
        // The window keeps a pointer to the recorder. That is why page() assigns a new value to
        // this object instead of making another one.
        signatureWindow.pageRecorder = &recorded;
        // Today is in February, the join date in March and the first deduction in April. With
        // three different months, a page that takes the wrong date shows it in its text.
        desktop.fakeClock().set(QDateTime(QDate(2018, 2, 20), QTime(10, 0)));
        form.login.UserBranch = QStringLiteral("Korvash");
        // The company's name as the authority pages print it. It is read from the members screen,
        // not from the signature window's own Label46.
        form.Members->Label46.setCaption(QStringLiteral("VLM Group (Pty) Ltd"));
        form.Welcome->Label2692.setCaption(QStringLiteral("VLM / Brannock"));
        amendments::BranchNewScreen& b = s();
        b.brfirst.setText(QStringLiteral("Thabo"));
        b.BrSur.setText(QStringLiteral("Mokoena"));
        b.brid.setText(QStringLiteral("8001015009087"));
        b.Brcell.setText(QStringLiteral("0821234567"));
        b.brdate.setDate(QDate(2018, 3, 1));
        b.Brpol.setText(QStringLiteral("Economy"));
        b.brPrem.setText(QStringLiteral("120"));
        // The month both authorities deduct from; the join date above appears only on the
        // application pages.
        b.dt302.setDate(QDate(2018, 4, 1));
        // One field with two readings: the department on the stop order and the account holder on
        // the debit order. Edit803 below likewise serves as salary number and as account number.
        b.Edit798.setText(QStringLiteral("Education"));
        b.Edit800.setText(QStringLiteral("First Bank"));
        b.Edit801.setText(QStringLiteral("Lowveld"));
        b.Edit802.setText(QStringLiteral("250655"));
        b.Edit803.setText(QStringLiteral("62001234"));
        b.Edit804.setText(QStringLiteral("15"));
        b.Edit805.setText(QStringLiteral("Cheque"));
        // Rank, pay point and headquarters are printed on the stop order alone.
        b.Edit806.setText(QStringLiteral("Clerk"));
        b.Edit807.setText(QStringLiteral("Nelspruit"));
        b.Edit808.setText(QStringLiteral("Pretoria"));
    }

    amendments::BranchNewScreen& s() { return form.amendmentScreens->BranchNew; }
    void page(const QString& step)
    {
        // Drops the texts of the page before, so padTexts() speaks of this step only.
        recorded = print::RecordingCanvas();
        // The step label decides which page sign_now shows for this sender, so it has to be set
        // before the launch.
        s().Label2796.setCaption(step);
        desktop.dispatcher().fire([&] { form.Launchers->sign_now(s().SaveBrNew); });
    }
    QStringList padTexts() const
    {
        // Place and text go into one string, so a single comparison covers the order, the position
        // and the wording: "50,290 Please sign on the above line".
        QStringList out;
        for (const auto& t : recorded.texts())
            out << QStringLiteral("%1,%2 %3").arg(t.at.left()).arg(t.at.top()).arg(t.text);
        return out;
    }
    // Reads the caption the window holds now, which may stem from an earlier page if the present
    // step did not write it.
    QString line(const char* name) { return signatureWindow.get<ui::Label>(QString::fromLatin1(name)).caption(); }

    print::RecordingCanvas recorded;
};

const QString Underline = QString(36, QLatin1Char('_'));

TEST_F(NewPolicyPages, EachApplicationPageHasItsTitleLinesAndPadText)
{
    const struct
    {
        // The step label's text that selects the page; the other fields are captions expected
        // after it.
        const char* step;
        const char* title;
        // Not a caption of the window but the pad's third text, drawn at 50,330 under the request
        // to sign.
        const char* documentLine;
        const char* label6;
        const char* label11;
        const char* label97;
    } cases[] = {
        {"1", "VLM GROUP Application for membership", "New Member", "Declaration",
         "I declare that my family and I are in good health and that none of us,", ""},
        {"2", "VLM GROUP Important Information", "VLM GROUP Compliance", "", "Premiums",
         "receipt for any payment made at branch level."},
        {"3", "VLM GROUP Client Declaration", "New Member", "",
         "I confirm that a contact stage letter, setting out the representatives ", ""},
        {"4", "VLM GROUP Compliance", "VLM GROUP Compliance", "",
         "Client objective : Take out funeral cover in order to cover burial costs.", "Cashier sign"},
        {"5", "VLM GROUP Compliance", "VLM GROUP Compliance", "", "Cashier sign compliance",
         "Cashier sign compliance"},
    };
    // The five pages run one after the other in the same window, so a page must also empty what it
    // does not use: Label6 is "Declaration" after step 1 and has to be blank after step 2.
    for (const auto& c : cases) {
        page(QString::fromLatin1(c.step));
        EXPECT_EQ(line("Label7"), c.title) << c.step;
        EXPECT_EQ(line("Label8"), "New Policy") << c.step;
        // Month and day without leading zeros: 1 March 2018 is written 2018-3-1.
        EXPECT_EQ(line("Label9"), "Join Date: 2018-3-1") << c.step;
        EXPECT_EQ(line("Label10"), "Policy Plan : Economy") << c.step;
        EXPECT_EQ(line("Label5"), "Premium : 120") << c.step;
        EXPECT_EQ(line("Label6"), c.label6) << c.step;
        EXPECT_EQ(line("Label11"), c.label11) << c.step;
        EXPECT_EQ(line("Label97"), c.label97) << c.step;
        EXPECT_EQ(line("Label1"), "Member : New");
        EXPECT_EQ(line("Label2"), "Name : Thabo Mokoena");
        EXPECT_EQ(line("Label3"), "ID Nr : 8001015009087");
        EXPECT_EQ(line("Label4"), "Contact : 0821234567");
        // The application pages end with the member's name under the line. The two authority pages
        // further down have only the first three texts.
        EXPECT_EQ(padTexts(), (QStringList{"20,260 " + Underline, "50,290 Please sign on the above line",
                                           QStringLiteral("50,330 ") + c.documentLine, "40,370 Thabo Mokoena"}))
            << c.step;
        EXPECT_TRUE(signatureWindow.visible());
    }
}

TEST_F(NewPolicyPages, PageFourTakesOnlyAnExactNoAsNoOtherCover)
{
    // The second answer tried below, "no", is not in this list. It can only be in the box as free
    // text, and then it counts as other cover.
    s().ComboBox319.setItems({"Yes", "No"});
    s().Edit789.setText("Funeral Plan X");
    const struct
    {
        const char* answer;
        const char* line;
    } cases[] = {{"No", "Current product experience : None"},
                 {"no", "Current product experience : Funeral Plan X"},
                 {"Yes", "Current product experience : Funeral Plan X"}};
    for (const auto& c : cases) {
        // Any answer but the exact "No" prints the product named in Edit789, so the lower case
        // "no" gives "Funeral Plan X".
        s().ComboBox319.setText(c.answer);
        page("4");
        EXPECT_EQ(line("Label13"), c.line) << c.answer;
    }
}

TEST_F(NewPolicyPages, AStepWithoutAScreenKeepsTheLinesAndShowsTheButtonsOnly)
{
    // Fills the lines with a known page first, so that lines left alone can be told from lines
    // emptied.
    page("3");
    // "Stop" differs from the real step "stop" by its capital only, which shows that the step is
    // compared exactly.
    for (const char* step : {"0", "done", "Stop"}) {
        page(step);
        EXPECT_EQ(line("Label7"), "VLM GROUP New Policy") << step;
        EXPECT_EQ(line("Label11"), "I confirm that a contact stage letter, setting out the representatives ") << step;
        // The page is still shown with its buttons, but no text line is drawn, and the recorder
        // does not see the button captions.
        EXPECT_TRUE(padTexts().isEmpty()) << step;
    }
}

TEST_F(NewPolicyPages, TheStopOrderAuthorityDeductsFromItsOwnMonthAndIsSignedToday)
{
    // Runs an application page first because the stop order does not write the member box; the
    // check of Label2 below depends on it.
    page("1");
    page("stop");
    // The leading blanks are part of the caption and count in the comparison, here and on the
    // other authority page.
    EXPECT_EQ(line("Label7"), QString(35, ' ') + "Brannock Life");
    EXPECT_EQ(line("Label8"), QString(23, ' ') + "Administered by VLM Group (Pty) Ltd");
    EXPECT_EQ(line("Label5"), "(a) Full name      Thabo Mokoena");
    EXPECT_EQ(line("Label6"), "(b) Rank           Clerk" + QString(14, ' ') + "(c) Salary Nr         62001234");
    EXPECT_EQ(line("Label11"), "(d) Headquarters  Pretoria" + QString(15, ' ') + "(e) Pay point       Nelspruit");
    EXPECT_EQ(line("Label12"), "(f) Identity No   8001015009087");
    EXPECT_EQ(line("Label13"), "hereby authorize the accountant of the department of Education");
    // April comes from dt302. The join date would have given March and the clock February.
    EXPECT_EQ(line("Label14"), "to deduct R 120 (premium and stamp duty) for the month of April 2018");
    EXPECT_EQ(line("Label15"), "and monthly with effect from April 2018 the premium of R 120 from my");
    EXPECT_EQ(line("Label91"),
              "salary and to remit it to brannock life / quorel (deduction code 4711)(institution code 0815)");
    EXPECT_EQ(line("Label92"),
              "reference number (policy number) 8001015009087 from whom i have obtained a funeral insurance policy.");
    // Built from the operator's branch and the desktop's clock, 20 February 2018, not from a date
    // on the application.
    EXPECT_EQ(line("Label96"), "Signed at Korvash on this 20 day of February 2018");
    EXPECT_EQ(line("Label97"), "");
    // The member box keeps the last page's lines.
    EXPECT_EQ(line("Label2"), "Name : Thabo Mokoena");
    EXPECT_EQ(padTexts(), (QStringList{"20,260 " + Underline, "50,290 Please sign on the above line",
                                       "50,330 Stop Order Authority"}));
}

TEST_F(NewPolicyPages, TheDebitOrderAuthorityNamesTheIdentityNumberAsThePolicy)
{
    page("debit");
    EXPECT_EQ(line("Label7"), QString(16, ' ') + "VLM Group (Pty) Ltd");
    EXPECT_EQ(line("Label8"), "Debit Order Authority");
    EXPECT_EQ(line("Label9"), "I, Thabo Mokoena    Id 8001015009087");
    EXPECT_EQ(line("Label10"), "hereby authorize VLM Group (Pty) Ltd to deduct an insurance premium of R 120");
    // The application has no policy number yet, so the identity number from brid stands in both
    // places.
    EXPECT_EQ(line("Label5"), "from my bank account in respect of policy number 8001015009087");
    EXPECT_EQ(line("Label6"), "Bank : First Bank       Branch : Lowveld");
    EXPECT_EQ(line("Label11"), "Account nr : 62001234     Account type : Cheque");
    EXPECT_EQ(line("Label12"), "Branch code : 250655     Account Holder : Education");
    // This date has leading zeros, unlike the join date on the application pages: 1 April 2018 is
    // written 01/04/2018. The day 15 comes from Edit804 and is independent of it.
    EXPECT_EQ(line("Label13"), "Deductions will be done on day 15 of each and every month commencing on 01/04/2018");
    EXPECT_EQ(line("Label92"), "I understand that banking fees incurred by VLM / Brannock may be recovered");
    EXPECT_EQ(line("Label97"), "Signed at Korvash on this 20 day of February 2018");
    EXPECT_EQ(padTexts(), (QStringList{"20,260 " + Underline, "50,290 Please sign on the above line",
                                       "50,330 Debit Order Authority"}));
}

} // namespace
