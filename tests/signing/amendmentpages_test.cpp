// The amendment pad screens of `connect`, with a scripted pad and a
// recording of the page: each kind's window lines, document line and detail
// line; the dependants line; the authorities after a payment amendment; the
// post hand-over; and the order of the four tests.
#include "amendments/amendmentscreen.h"
#include "amendments/amendmentscreens.h"
#include "members/memberscreen.h"
#include "print/recordingcanvas.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "signing/amendmentpages.h"
#include "signing/launchers.h"
#include "signing/tform3.h"
#include "support/mainwindowfixture.h"
#include "support/scriptedpad.h"

#include <gtest/gtest.h>

namespace {

/** A list box holding the one item it shows, as the screen's lists are filled. */
void listing(ui::ComboBox& box, const QString& item)
{
    // The item goes into the list first, then becomes the text, so the text shown is also an entry
    // of the list.
    box.setItems({item});
    box.setText(item);
}

using testsupport::Pads;

// Compared exactly with the text recorded at 20,260, so its length of 36 characters is part of
// what the tests check.
const QString Underline = QString(36, QLatin1Char('_'));
// Holds the position as well as the words, in the "x,y text" form that padTexts() builds.
const QString Prompt = QStringLiteral("50,290 Please sign on the above line");

// Fills the main window with one member and one set of amendment inputs, then lets a test launch
// the pad through sign(), launch() or mandate(). Results are read from two places: the captions of
// the signature window through line() and body(), and the texts drawn on the pad through
// padTexts(). The inputs are mostly distinct, so a line taken from the wrong control shows up as a
// wrong text.
class AmendmentPages : public testing::Test, protected Pads, protected testsupport::MainWindow
{
protected:
    // The settings text goes to the MainWindow base, which is constructed before this body runs,
    // so the controls filled below already exist.
    AmendmentPages() : MainWindow(QStringLiteral("PayrollDeductionCode=4711\nPayrollInstitutionCode=0815"))
    {
        signatureWindow.setPadDriver(pads);
        pads.addDevice(0xA1);
        // The window keeps a pointer to the member, so launches must refill that same object and
        // not put another in its place.
        signatureWindow.pageRecorder = &recorded;
        // The fixed day is what makes "Date : 2026-6-15" and "on this 15 day of June 2026"
        // repeatable. It lies in another month than the start date below, so the two dates can't
        // be mistaken for each other.
        desktop.fakeClock().set(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        form.login.UserName = QStringLiteral("ann");
        form.login.UserBranch = QStringLiteral("Korvash");
        // The company name occurs in three spellings: this caption heads the amendment page, "VLM
        // Group (Pty) Ltd" below is named in the authorities, and the Brannock caption matches the
        // "Brannock Life" heading of the stop order authority.
        form.Welcome->Label2693.setCaption(QStringLiteral("VLM GROUP"));
        form.Welcome->Label2692.setCaption(QStringLiteral("VLM / Brannock"));
        members::MemberScreen& m = *form.Members;
        m.Label46.setCaption(QStringLiteral("VLM Group (Pty) Ltd"));
        form.member.CurrentMem = QStringLiteral("00006001");
        m.MTitle.setText(QStringLiteral("Mr"));
        m.Ini.setText(QStringLiteral("Thabo"));
        m.Sur.setText(QStringLiteral("Mokoena"));
        m.Id.setText(QStringLiteral("7804125009087"));
        m.Cell.setText(QStringLiteral("0825550303"));
        // Expected back without leading zeros where a month or day has one digit, as "Policy Paid
        // To : 2026-7-31"; the start date further down is expected as 01/08/2026.
        m.PaidTo.setDate(QDate(2026, 7, 31));
        // The premium of the authorities as long as Label1250 is hidden; the stop order test shows
        // that label to get 175 instead.
        m.TotPrem.setText(QStringLiteral("120"));
        // One row is the heading row alone, so the member has no dependants until a test calls
        // dependants().
        m.Depen.setRowCount(1);
        amendments::AmendmentScreen& s = a();
        // These four boxes carry their own numbers because the kinds reuse them: e735 is expected
        // as a member name, a cell number, a care-of line, a beneficiary name and the person who
        // did the amendment.
        s.Edit735.setText(QStringLiteral("e735"));
        s.Edit736.setText(QStringLiteral("e736"));
        s.Edit737.setText(QStringLiteral("e737"));
        s.Edit738.setText(QStringLiteral("e738"));
        listing(s.ComboBox244, QStringLiteral("Mrs"));
        // The boxes from here to Edit743 serve two groups of kinds. "Education" is the account
        // holder for a debit order but the first employer for a stop order, and 62001234 is an
        // account number in one and a salary number in the other.
        s.Edit739.setText(QStringLiteral("Education"));
        s.Edit740.setText(QStringLiteral("First Bank"));
        s.Edit741.setText(QStringLiteral("Lowveld"));
        s.Edit742.setText(QStringLiteral("250655"));
        s.Edit743.setText(QStringLiteral("62001234"));
        s.Edit744.setText(QStringLiteral("15"));
        s.Edit745.setText(QStringLiteral("Cheque"));
        s.Edit746.setText(QStringLiteral("Clerk"));
        s.Edit747.setText(QStringLiteral("Nelspruit"));
        s.Edit748.setText(QStringLiteral("Pretoria"));
        // The start date of the payment kinds. The stop order authority also takes its deduction
        // month from it, giving "August 2026".
        s.dt228.setDate(QDate(2026, 8, 1));
        // Four lists each name a dependant with a different text, so the expected line tells which
        // list was read: this one for proof of disability and rejoining, the next for cancelling,
        // then the move to the express plan, then the update of a dependant.
        listing(s.ComboBox262, QStringLiteral("Sipho Mokoena STUDENT 17"));
        listing(s.ComboBox241, QStringLiteral("Ann Mokoena CHILD 12"));
        listing(s.ComboBox320, QStringLiteral("Grown Mokoena 14"));
        listing(s.ComboBox243, QStringLiteral("Ann Mokoena 12"));
        // The new value for a name, surname or ID change; a relation or gender change takes its
        // value from the list filled next.
        s.Edit734.setText(QStringLiteral("Anna"));
        listing(s.ComboBox246, QStringLiteral("FEMALE"));
        // The new dependant for the two "Add dependent" kinds, down to the premium increase of 0.
        // Name and surname are joined to "Lerato Mokoena" in both the window line and the pad's
        // detail line.
        s.Edit698.setText(QStringLiteral("Lerato"));
        s.Edit699.setText(QStringLiteral("Mokoena"));
        s.Edit700.setText(QStringLiteral("1503035009081"));
        listing(s.ComboBox235, QStringLiteral("CHILD"));
        s.dt250.setDate(QDate(2026, 7, 1));
        s.Edit701.setText(QStringLiteral("0"));
    }

    // Returns a reference to the form's own panel, so whatever a test sets through it is what the
    // launcher and the click handler read.
    amendments::AmendmentScreen& a() { return form.amendmentScreens->Panel123; }
    /** The kind signed from a panel's "Save" (any sender but the new application, the declaration and the mandate). */
    void sign(const QString& kind)
    {
        // The kind is passed by way of the list's text, so it has to be set before the launch. It
        // also stays there afterwards, which is why a later mandate() still shows it as the detail
        // line.
        a().ComboBox234.setText(kind);
        launch(a().Button551);
    }
    void launch(ui::Control& sender)
    {
        // Assigning an empty canvas clears the record in place and keeps its address valid for the
        // window. Without it padTexts() would still contain the drawing of the previous launch.
        recorded = print::RecordingCanvas();
        desktop.dispatcher().fire([&] { form.Launchers->sign_now(sender); });
        // A failed ASSERT leaves this helper only; the calling test goes on, so its later
        // expectations may fail as well.
        ASSERT_TRUE(signatureWindow.visible());
    }
    /** "Sign Mandate": the payment method's authority template shown, then the pad. */
    void mandate()
    {
        // Unlike launch(), this goes through the screen's own click handler. The tests put the
        // authority step, such as "stop done", in Label2569 beforehand, and the kind is still in
        // its list from the earlier sign().
        recorded = print::RecordingCanvas();
        desktop.dispatcher().fire([&] { a().Button555Click(); });
        ASSERT_TRUE(signatureWindow.visible());
    }
    // Turns the recording into strings that hold position and words, in the order of drawing. A
    // text at left 50 and top 370 becomes "50,370 Cancel Policy", so one list comparison checks
    // place, wording, order and the absence of extra texts.
    QStringList padTexts() const
    {
        QStringList out;
        // The text is filled in last: a percent sign with a digit inside it can't be taken for a
        // placeholder by a later arg().
        for (const auto& t : recorded.texts())
            out << QStringLiteral("%1,%2 %3").arg(t.at.left()).arg(t.at.top()).arg(t.text);
        return out;
    }
    // Finds the label by its name, which lets the tests list labels as plain strings.
    QString line(const char* name) { return signatureWindow.get<ui::Label>(QString::fromLatin1(name)).caption(); }
    // The five lines that describe the amendment, from top to bottom. Lines a kind doesn't use are
    // expected to be empty, so text left from an earlier kind is noticed.
    QStringList body()
    {
        return {line("Label11"), line("Label12"), line("Label13"), line("Label14"), line("Label15")};
    }
    // Builds the grid from pairs of relationship and status. Row 0 holds headings, so pair i goes
    // to row i + 1: two pairs give three rows, and an empty list leaves the heading row alone.
    void dependants(const std::vector<std::pair<const char*, const char*>>& rows)
    {
        ui::StringGrid& g = form.Members->Depen;
        g.setRowCount(int(rows.size()) + 1);
        // Columns 4 and 7 are the places of these two headings in the full heading row that the
        // dependants test sets up later.
        g.setCell(4, 0, "Relationship");
        g.setCell(7, 0, "Status");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            g.setCell(4, int(i) + 1, rows[i].first);
            g.setCell(7, int(i) + 1, rows[i].second);
        }
    }

    // Filled by the window through pageRecorder and emptied before each launch, so it describes
    // the latest page.
    print::RecordingCanvas recorded;
};

// Signs the kinds one after another in the same window. Since nothing is reset between them apart
// from the three seeded labels, each kind must also clear what the previous one wrote.
TEST_F(AmendmentPages, EachKindShowsItsLinesOverTheAmendmentFrame)
{
    // One active spouse and one active child produce the count line below: 2 in total, 1 spouse, 1
    // child and no extra child.
    dependants({{"SPOUSE", "ACTIVE"}, {"CHILD", "ACTIVE"}});
    const QString deps = "Total Dependents : 2    Spouse : 1  Child : 1  Extra Child : 0";
    const QString start = "Start Date : 01/08/2026";
    // Window lines and pad lines are listed together per kind. The detail carries its own position
    // because it isn't the same throughout: moving a child, proof of disability and rejoining draw
    // at x 40, the rest at x 50.
    const struct
    {
        const char* kind;
        const char* document; ///< nullptr: no document line
        const char* detail;   ///< "x,y text"
        QStringList body;
    } cases[] = {
        {"Move child to express plan", "Update dependent", "40,370 Move child to express plan",
         {"Move child to express plan", "Grown Mokoena 14", "I hereby confirm that i am the main member",
          "and that all relevant information supplied by me is correct.", ""}},
        {"Change main member name", "Policy Amendment : Update Main Member", "50,370 Change main member name",
         {"Change main member name", "Member name : e735", "", "", ""}},
        {"Change main member surname", "Policy Amendment : Update Main Member", "50,370 Change main member surname",
         {"Change main member surname", "Member surname : e736", "", "", ""}},
        {"Change main member title", "Policy Amendment : Update Main Member", "50,370 Change main member title",
         {"Change main member title", "Member title : Mrs", "", "", ""}},
        {"Change main member cell nr", "Policy Amendment : Update Main Member", "50,370 Change main member cell nr",
         {"Change main member cell nr", "Cell nr : e735", "Home Nre736", "Work Nre737", ""}},
        {"Change main member postal address", "Policy Amendment : Update Main Member",
         "50,370 Change main member postal address",
         {"Change main member postal address", "Care off : e735", "Box Nr : e736", "Town : e737",
          "Post code : e738"}},
        {"Change main member beneficiary", "Policy Amendment : Update Main Member",
         "50,370 Change main member beneficiary",
         {"Change main member beneficiary", "Beneficiary name : e735 e736", "Beneficiary id : e737",
          "Beneficiary relation : e738", ""}},
        {"Main member deceased", "Policy Status Deceased", "50,370 Main member deceased",
         {"Main member deceased , policy cancelled", "Amendmend done by : e735", "Relation : e736", "Id No : e737",
          "Cell Nr : e738"}},
        {"Cancel Policy", "Cancel Policy", "50,370 Cancel Policy",
         {"Cancel Policy", "Amendmend done by : e735", "Relation : e736", "Id No : e737", "Cell Nr : e738"}},
        {"Change payment method to cash", "Policy Amendment : Cash Payments", "50,370 Change payment method to cash",
         {"Change payment method to cash", "", "", "", ""}},
        {"Change payment method to debit order", "Policy Amendment : Debit Order",
         "50,370 Change payment method to debit order",
         {"Change payment method to debit order", "Acc Holder : Education / Bank : First Bank",
          "Branch : Lowveld / Acc Nr : 62001234", "Acc Type : Cheque / Deduction day : 15", start}},
        {"Change bank details", "Policy Amendment : Bank details", "50,370 Change bank details",
         {"Change bank details", "Acc Holder : Education / Bank : First Bank", "Branch : Lowveld / Acc Nr : 62001234",
          "Acc Type : Cheque / Deduction day : 15", start}},
        {"Change stop order details", "Policy Amendment : Stop Order", "50,370 Change stop order details",
         {"Change stop order details", "Employer name 1 : Education / Employer name 2 : First Bank",
          "Payer name : Lowveld / Payer id : 250655", "Salary nr : 62001234", start}},
        {"Change payment method to pensioners", nullptr, "50,370 Change payment method to pensioners",
         {"Change payment method to pensioners", start, "", "", ""}},
        {"Receive proof of disability, over 21", "Update dependent", "40,370 Receive proof of disability, over 21",
         {"Receive proof of disability, over 21", "Sipho Mokoena STUDENT 17", "", "", ""}},
        {"Rejoin dependent", "Update dependent", "40,370 Rejoin dependent",
         {"Rejoin dependent", "Sipho Mokoena STUDENT 17", "", "", ""}},
        {"Change plan to luxury", "Policy Amendment : Change Plan.", "50,370 Change plan to luxury",
         {"Change plan to luxury", "", "", "", ""}},
        {"Cancel spouse", "Policy Amendment : Cancel dependent.", "50,370 Name : Ann Mokoena CHILD 12",
         {"Cancel Dependent : Ann Mokoena CHILD 12", "", deps, "", ""}},
        {"Cancel dependent over 21", "Policy Amendment : Cancel dependent.", "50,370 Name : Ann Mokoena CHILD 12",
         {"Cancel Dependent : Ann Mokoena CHILD 12", "", deps, "", ""}},
        {"Add dependent", "Policy Amendment : Add Dependent.", "50,370 Name : Lerato Mokoena",
         {"Add Dependent : Lerato Mokoena  Id Nr : 1503035009081",
          "Relation : CHILD  Join Date : 2026-7-1  Premium Increase : 0", deps, "", ""}},
        {"Add dependent with no waiting period", "Policy Amendment : Add Dependent.", "50,370 Name : Lerato Mokoena",
         {"Add Dependent : Lerato Mokoena  Id Nr : 1503035009081",
          "Relation : CHILD  Join Date : 2026-7-1  Premium Increase : 0", deps, "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Seeds text that no kind writes, so the checks below prove that Label8 is rewritten and
        // that Label91 and Label97 are emptied, not merely empty from the start.
        for (ui::Label* l : {&signatureWindow.Label8, &signatureWindow.Label91, &signatureWindow.Label97})
            l->setCaption("left over");
        sign(c.kind);
        // From here to Label4 the expected frame is the same for every kind in the table; it comes
        // from the user, the member and the clock set in the constructor.
        EXPECT_EQ(line("Label7"), "VLM GROUP Policy Amendment");
        EXPECT_EQ(line("Label8"), "Amendment Nr : ");
        EXPECT_EQ(line("Label9"), "Date : 2026-6-15");
        EXPECT_EQ(line("Label10"), "Policy Paid To : 2026-7-31");
        EXPECT_EQ(line("Label5"), "Amendment done by : ann");
        EXPECT_EQ(line("Label6"), "Please amend my policy as follows : ");
        EXPECT_EQ(line("Label1"), "Member : 00006001");
        EXPECT_EQ(line("Label2"), "Name : Mr Thabo Mokoena");
        EXPECT_EQ(line("Label3"), "ID Nr : 7804125009087");
        EXPECT_EQ(line("Label4"), "Contact : 0825550303");
        EXPECT_EQ(line("Label91"), "");
        EXPECT_EQ(line("Label97"), "");
        EXPECT_EQ(body(), c.body);
        // Built in drawing order: the signature line, its prompt, the document line if there is
        // one, then the detail. A kind with nullptr is therefore expected to draw three texts and
        // not four.
        QStringList pad{"20,260 " + Underline, Prompt};
        if (c.document)
            pad << QStringLiteral("50,330 ") + c.document;
        pad << c.detail;
        EXPECT_EQ(padTexts(), pad);
    }
}

// The choice in ComboBox245 decides both the wording and the source of the new value: "Surname"
// gives "new surname : Anna" from the edit box, while "Gender" gives "new gender : FEMALE" from
// the list.
TEST_F(AmendmentPages, UpdateDependentNamesWhatChangesAndKeepsTheLinesForAnotherChoice)
{
    const struct
    {
        const char* choice;
        const char* label11;
        const char* label12;
    } cases[] = {
        {"Name", "Update dependent Ann Mokoena 12 name to", "new name : Anna"},
        {"Surname", "Update dependent Ann Mokoena 12 surname to", "new surname : Anna"},
        {"ID No", "Update dependent Ann Mokoena 12 ID No to", "new ID No : Anna"},
        {"Relation", "Update dependent Ann Mokoena 12 relation to", "new relation : FEMALE"},
        {"Gender", "Update dependent Ann Mokoena 12 gender to", "new gender : FEMALE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        // Stands in for a line of an earlier kind; the empty third line expected below shows that
        // it gets cleared.
        signatureWindow.Label13.setCaption("left over");
        a().ComboBox245.setText(c.choice);
        sign("Update dependent");
        EXPECT_EQ(body(), (QStringList{c.label11, c.label12, "", "", ""}));
        EXPECT_EQ(padTexts(), (QStringList{"20,260 " + Underline, Prompt, "50,330 Policy Amendment : Update dependent",
                                           "50,370 Update dependent"}));
    }
    // Without one of the five choices the lines stay as they were.
    a().ComboBox245.setText(QString());
    // The loop ended with "Gender", so those are the words that must still stand in Label11. The
    // frame and the pad's detail line are drawn all the same.
    sign("Update dependent");
    EXPECT_EQ(line("Label11"), "Update dependent Ann Mokoena 12 gender to");
    EXPECT_EQ(line("Label8"), "Amendment Nr : ");
    EXPECT_EQ(padTexts().last(), "50,370 Update dependent");
}

// Kinds are matched exactly: a different case or one trailing blank is enough for "Cancel Policy"
// not to be recognised.
TEST_F(AmendmentPages, AKindWithoutAScreenKeepsTheLinesAndShowsTheButtonsOnly)
{
    // Signed first to put known text in the window; without it there would be nothing to show that
    // the lines are kept.
    sign("Cancel Policy");
    for (const char* kind : {"cancel policy", "Cancel Policy ", "", "Select Amendment"}) {
        SCOPED_TRACE(kind);
        sign(kind);
        EXPECT_EQ(line("Label7"), "VLM GROUP Policy Amendment");
        EXPECT_EQ(line("Label11"), "Cancel Policy");
        EXPECT_EQ(line("Label12"), "Amendmend done by : e735");
        // Not even the signature line and its prompt are drawn for such a kind.
        EXPECT_TRUE(padTexts().isEmpty());
    }
}

// Label2569 holds the payment step. Both debit kinds set "debit", both stop order kinds set "stop"
// and the pensioner kind sets "pens", while the last two kinds leave "cash" standing.
TEST_F(AmendmentPages, ThePaymentKindsSetThePaymentStepAndCashLeavesIt)
{
    const struct
    {
        const char* kind;
        const char* step;
    } cases[] = {{"Change payment method to debit order", "debit"}, {"Change bank details", "debit"},
                 {"Change payment method to stop order", "stop"},   {"Change stop order details", "stop"},
                 {"Change payment method to pensioners", "pens"},   {"Change payment method to cash", "cash"},
                 {"Change plan to economy", "cash"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Reset before each kind, since the step of the previous one would otherwise remain and
        // hide a kind that failed to set its own.
        a().Label2569.setCaption("cash");
        sign(c.kind);
        EXPECT_EQ(a().Label2569.caption(), c.step);
    }
}

// Status and relationship are compared without regard to case. The total counts each active row,
// but the three parts count just their own relationships, so the parts needn't add up to it: a
// disabled child, a student and a parent give a total of 3 with 0, 0 and 0.
TEST_F(AmendmentPages, TheDependantsLineCountsOnlyActiveDependantsByRelationship)
{
    const struct
    {
        std::vector<std::pair<const char*, const char*>> rows;
        const char* line;
    } cases[] = {
        {{}, "Total Dependents : 0    Spouse : 0  Child : 0  Extra Child : 0"},
        {{{"wife", "active"}, {"HUSBAND", "Active"}, {"CHILD", "ACTIVE"}, {"child - extra", "ACTIVE"}},
         "Total Dependents : 4    Spouse : 2  Child : 1  Extra Child : 1"},
        {{{"CHILD", "RE-JOINED"}, {"SPOUSE", "CANCELLED"}, {"CHILD", "SUSPENDED"}, {"CHILD", ""}},
         "Total Dependents : 0    Spouse : 0  Child : 0  Extra Child : 0"},
        {{{"CHILD - DISABLED", "ACTIVE"}, {"STUDENT", "ACTIVE"}, {"PARENT", "ACTIVE"}},
         "Total Dependents : 3    Spouse : 0  Child : 0  Extra Child : 0"},
    };
    for (const auto& c : cases) {
        dependants(c.rows);
        SCOPED_TRACE(c.line);
        // The function is checked directly on the grid first, then through the window, so a
        // failure shows whether the count or its display is wrong.
        EXPECT_EQ(signing::DependantsLine(form.Members->Depen), c.line);
        // Cancelling a dependant is one of the kinds that put the count in their third line,
        // Label13.
        sign("Cancel dependent");
        EXPECT_EQ(line("Label13"), c.line);
    }
    // The grid as the member screen leaves it: the headings and empty spare rows.
    form.Members->Depen.setRowCount(7);
    // Leaves six rows without a status below the headings. They must not count, as a row counts by
    // being active and not by being there.
    form.Members->Depen.clearCells();
    form.Members->Depen.setRowCells(0, {"Initials", "Surname", "BirthDay", "Gender", "Relationship", "Age", "Premie",
                                        "Status", "Status Date", "?"});
    EXPECT_EQ(signing::DependantsLine(form.Members->Depen), "Total Dependents : 0    Spouse : 0  Child : 0  Extra Child : 0");
}

TEST_F(AmendmentPages, TheStopOrderAuthorityFollowsTheAmendmentAndKeepsItsMemberBox)
{
    // The amendment comes first because it fills the member box, Label1 and Label2, which the
    // authority is then expected to leave alone.
    sign("Change payment method to stop order");
    form.member.CurrentMem = QStringLiteral("00009999"); // what the box shows stays the amendment's
    // Selects the stop order authority for mandate(). The step is checked again at the end of each
    // pass and is unchanged, which lets the second pass launch the same authority without setting
    // it anew.
    a().Label2569.setCaption("stop done");
    const struct
    {
        bool extraPolicies;
        const char* premium;
    } cases[] = {{false, "120"}, {true, "175"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.premium);
        // The caption is 175 in both passes, so visibility alone decides: hidden gives the 120 of
        // TotPrem, visible gives 175.
        form.Members->Label1250.setCaption("175");
        form.Members->Label1250.setVisible(c.extraPolicies);
        mandate();
        // The leading blanks belong to the caption and are compared too.
        EXPECT_EQ(line("Label7"), QString(35, ' ') + "Brannock Life");
        EXPECT_EQ(line("Label8"), QString(23, ' ') + "Administered by VLM Group (Pty) Ltd");
        EXPECT_EQ(line("Label5"), "(a) Full name      Thabo Mokoena");
        EXPECT_EQ(line("Label6"), "(b) Rank           Clerk" + QString(14, ' ') + "(c) Salary Nr         62001234");
        EXPECT_EQ(line("Label11"), "(d) Headquarters  Pretoria" + QString(15, ' ') + "(e) Pay point       Nelspruit");
        EXPECT_EQ(line("Label12"), "(f) Identity No   7804125009087");
        EXPECT_EQ(line("Label13"), "hereby authorize the accountant of the department of Education");
        // The month follows the start date of 1 August 2026, although the clock stands in June.
        EXPECT_EQ(line("Label14"), QString("to deduct R %1 (premium and stamp duty) for the month of August 2026")
                                       .arg(c.premium));
        // Takes the current member number, 00009999, while Label1 below still shows 00006001 from
        // the amendment.
        EXPECT_EQ(line("Label92"),
                  "reference number (policy number) 00009999 from whom i have obtained a funeral insurance policy.");
        // Place and day come from the user's branch and the clock, not from the amendment's
        // inputs.
        EXPECT_EQ(line("Label96"), "Signed at Korvash on this 15 day of June 2026");
        EXPECT_EQ(line("Label1"), "Member : 00006001");
        EXPECT_EQ(line("Label2"), "Name : Mr Thabo Mokoena");
        // The template's fields.
        EXPECT_EQ(signatureWindow.Label34.caption(), "Education");
        // Premium and month each appear in two fields of the template, and both copies must follow
        // the same source.
        EXPECT_EQ(signatureWindow.Label36.caption(), c.premium);
        EXPECT_EQ(signatureWindow.Label42.caption(), c.premium);
        EXPECT_EQ(signatureWindow.Label38.caption(), "August 2026");
        EXPECT_EQ(signatureWindow.Label40.caption(), "August 2026");
        EXPECT_EQ(signatureWindow.Label46.caption(), "00009999");
        EXPECT_TRUE(signatureWindow.Panel1.visible());
        // The title is that of the authority, but the detail is still the kind that was signed
        // before it.
        EXPECT_EQ(padTexts(), (QStringList{"20,260 " + Underline, Prompt, "50,330 Stop Order Authority",
                                           "50,370 Change payment method to stop order"}));
        EXPECT_EQ(a().Label2569.caption(), "stop done");
    }
}

// Any debit kind can precede this authority; here it is the change of bank details, and the pad's
// detail line names that kind.
TEST_F(AmendmentPages, TheDebitOrderAuthorityFillsItsTemplate)
{
    sign("Change bank details");
    a().Label2569.setCaption("debit done");
    mandate();
    EXPECT_EQ(line("Label7"), QString(16, ' ') + "VLM Group (Pty) Ltd");
    EXPECT_EQ(line("Label8"), "Debit Order Authority");
    EXPECT_EQ(line("Label9"), "I, Thabo Mokoena    Id 7804125009087");
    // Label1250 isn't shown in this test, so the amount is the 120 of TotPrem.
    EXPECT_EQ(line("Label10"), "hereby authorize VLM Group (Pty) Ltd to deduct an insurance premium of R 120");
    EXPECT_EQ(line("Label5"), "from my bank account in respect of policy number 00006001");
    EXPECT_EQ(line("Label6"), "Bank : First Bank       Branch : Lowveld");
    EXPECT_EQ(line("Label12"), "Branch code : 250655     Account Holder : Education");
    EXPECT_EQ(line("Label13"), "Deductions will be done on day 15 of each and every month commencing on 01/08/2026");
    EXPECT_EQ(line("Label1"), "Member : 00006001");
    // Pairs each template field with its expected text. Pointers are used so that the loop can
    // also print the label's name when a caption differs.
    const std::pair<ui::Label*, const char*> fields[] = {
        {&signatureWindow.Label60, "Thabo Mokoena"}, {&signatureWindow.Label62, "7804125009087"},
        {&signatureWindow.Label66, "00006001"},      {&signatureWindow.Label84, "First Bank"},
        {&signatureWindow.Label87, "Lowveld"},       {&signatureWindow.Label85, "62001234"},
        {&signatureWindow.Label88, "Cheque"},        {&signatureWindow.Label86, "250655"},
        {&signatureWindow.Label90, "Education"},     {&signatureWindow.Label73, "15"},
        {&signatureWindow.Label75, "01/08/2026"}};
    for (const auto& [label, text] : fields)
        EXPECT_EQ(label->caption(), text) << label->name().toStdString();
    // The debit order template is on Panel2, the stop order template on Panel1.
    EXPECT_TRUE(signatureWindow.Panel2.visible());
    EXPECT_EQ(padTexts(), (QStringList{"20,260 " + Underline, Prompt, "50,330 Debit Order Authority",
                                       "50,370 Change bank details"}));
}

TEST_F(AmendmentPages, ThePensionerAuthorityDrawsOnlyItsPadLines)
{
    sign("Change payment method to pensioners");
    // Copied before the authority is launched, so the comparison below shows that the window's
    // lines aren't touched.
    const QStringList before = body();
    a().Label2569.setCaption("pens done");
    mandate();
    EXPECT_EQ(line("Label7"), "VLM GROUP Policy Amendment");
    EXPECT_EQ(line("Label8"), "Amendment Nr : ");
    EXPECT_EQ(body(), before);
    // The pad still gets a title of its own, which is how this authority differs from the
    // amendment whose lines remain in the window.
    EXPECT_EQ(padTexts(), (QStringList{"20,260 " + Underline, Prompt, "50,330 Pensioner Deduction Authority",
                                       "50,370 Change payment method to pensioners"}));
}

TEST_F(AmendmentPages, AnAuthorityStepLeftOverGivesWayToTheKindSignedFromItsPanel)
{
    // The mandate was never signed: the next amendment signed from its panel shows its own screen.
    a().Label2569.setCaption("stop done");
    // Launched from the panel's button and not through mandate(), so the kind in the list decides
    // and the waiting "stop done" step doesn't bring up the stop order authority.
    sign("Change plan to economy");
    EXPECT_EQ(line("Label7"), "VLM GROUP Policy Amendment");
    EXPECT_EQ(line("Label11"), "Change plan to economy");
    EXPECT_EQ(padTexts().last(), "50,370 Change plan to economy");
}

TEST_F(AmendmentPages, ThePostHandOverIsSignedUnderAnEmptyTitle)
{
    members::MemberScreen& m = *form.Members;
    // Leaves a full amendment page in the window, so the empty title and empty lines expected
    // below must have been cleared by the hand-over.
    sign("Change plan to economy");
    // The item handed over: it becomes the first body line and the detail line on the pad.
    m.Label2019.setCaption("412 Membership card");
    // An empty kind by itself draws nothing, as an earlier test shows. With this panel open and
    // the item named, the same launch gives the post page.
    m.Panel12.show();
    a().ComboBox234.setText(QString()); // "Yes" empties the kind before it launches the pad
    launch(a().Button551);
    EXPECT_EQ(line("Label7"), "");
    EXPECT_EQ(line("Label8"), "Post Received");
    EXPECT_EQ(line("Label9"), "Date : 2026-6-15");
    EXPECT_EQ(line("Label10"), "Policy Paid To : 2026-7-31");
    EXPECT_EQ(line("Label5"), "Post given by : ann");
    EXPECT_EQ(line("Label6"), "Post received : ");
    EXPECT_EQ(line("Label1"), "Member : 00006001");
    EXPECT_EQ(line("Label4"), "Contact : 0825550303");
    EXPECT_EQ(body(), (QStringList{"412 Membership card", "", "", "", ""}));
    EXPECT_EQ(line("Label91"), "");
    // The detail is drawn at x 40 here, not at the x 50 used by "Change plan to economy" before
    // it.
    EXPECT_EQ(padTexts(), (QStringList{"20,260 " + Underline, Prompt, "50,330 Receive Post",
                                       "40,370 412 Membership card"}));
}

} // namespace
