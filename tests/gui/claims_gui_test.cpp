/*
 * Walks claim capture through the Qt renderer: a new claim, repatriation claims and trips,
 * notifications and the claim overview. Each test stores the rows it needs, hosts the main window,
 * finds member 00001001 on the member screen and goes on from there by clicks and choices. The
 * claim panels belong to several screen objects of one form, so a step on one often shows a panel
 * of another. Fatal checks guard the steps that later ones depend on, while layout faults are
 * collected without ending the test. Each picture is taken before the layout check of the same
 * state, so it exists even if that check fails.
 */
#include "claims/claimdetails.h"
#include "claims/claimnotificationlist.h"
#include "claims/claimnotificationscreen.h"
#include "claims/claimoverviewscreen.h"
#include "claims/claimscreens.h"
#include "claims/repatclaimpanel.h"
#include "claims/repattrippanel.h"
#include "fleet/vehiclescreen.h"
#include "gui/mainwindowhost.h"
#include "layoutfaults.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "support/memberscreenfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

/** The buttons are shown and lie inside the member screen, where the operator can press them. */
void expectInMemberScreen(gui::MainWindowHost& host, std::initializer_list<const char*> buttons)
{
    QWidget* window = host.widgetOf(QStringLiteral("Members"));
    for (const char* name : buttons) {
        // The fatal check on this pointer ends only this helper: the remaining buttons are
        // skipped, but the calling test goes on.
        QWidget* button = host.widgetOf(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        // The button's corner is translated into the screen's coordinates, since its own position
        // is relative to its parent. The whole rectangle must fit, so a button cut off at an edge
        // fails.
        EXPECT_TRUE(window->rect().contains(QRect(button->mapTo(window, QPoint()), button->size()))) << name;
    }
}

/** Claim capture on the member screen, shown by the Qt renderer offscreen, over the demonstration data. */
class ClaimsGui : public testsupport::MemberScreenTest
{
protected:
    ClaimsGui() : MemberScreenTest(QStringLiteral("Korvash")) {}
};

TEST_F(ClaimsGui, a_new_dependant_claim_shows_its_details_whole_and_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    claims::ClaimDetails& c = *form.Claims;
    // The member has to be found first, as the claim is made on the member then shown.
    s.EditFind.type(QStringLiteral("00001001"));
    s.Pages.choose(s.ClaimsTab);
    s.NewClaim.click();
    ASSERT_TRUE(c.SelectClaim.visible());
    grabTo(host, QStringLiteral("claims-selectdeceased"));
    EXPECT_EQ(lines(layoutFaults(host, c.SelectClaim)), "");

    // Index 1 is the second person on the list. The first name checked below proves that it was
    // Lerato, a dependant.
    c.DecChoice.choose(1);
    c.StartClaim.click();
    ASSERT_TRUE(s.ClaimDet.visible());
    ASSERT_EQ(c.DecIni.text(), "Lerato");
    c.ClaimStatus.choose(QStringLiteral("Waiting"));
    grabTo(host, QStringLiteral("claims-claimdetails"));
    // The details panel belongs to the member screen, though the boxes in it are reached through
    // the claim details object.
    EXPECT_EQ(lines(layoutFaults(host, s.ClaimDet)), "");
    // Save and Cancel lie inside the window, where the operator can press them.
    expectInMemberScreen(host, {"ClaimSave", "ClaimCancel"});
}

TEST_F(ClaimsGui, a_stored_repatriation_claim_shows_every_box_whole_and_apart)
{
    // The returned id is the key by which the panel reopens the claim. The row fills boxes in many
    // groups, so that the layout is checked with text in them.
    const qint64 id = insert(
        "claimsrepat",
        {{"LidNo", "00001001"}, {"DateReceived", QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))},
         {"ReportBy", "Sipho Dube"}, {"CompName", "Dube Transport"}, {"ContactTel", "0115550101"},
         {"FaxEmail", "sipho@dube.example"}, {"DecName", "Thabo Mokoena"}, {"DecId", "7804125009087"},
         {"Payroll", "P 4411"}, {"DateDeath", QDate(2024, 3, 2)}, {"CauseDeath", "Natural"},
         {"TownDeath", "Dravell"}, {"TownBurial", "Korvash"}, {"ChargeName", "Lerato Mokoena"},
         {"ChargeId", "8006150123084"}, {"ChargeTell", "0821234567"}, {"ChargeRelate", "Wife"},
         {"CurrCity", "Dravell"}, {"CurrProvince", "North"}, {"CurrNameHosp", "Dravell Hospital"},
         {"CurrAddress", "12 Main Road"}, {"NextCity", "Korvash"}, {"NextNameHosp", "Korvash Parlour"},
         {"NextContAH", "Sam 0829990000"}, {"DateFun", QDate(2024, 3, 9)}, {"FamName", "Kagiso Mokoena"},
         {"FamBank", "Quill Bank"}, {"FamAccType", "Savings"}, {"FamVenue", "Fenrock Lodge"},
         {"ClaimStatus", "Accepted"}});
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    claims::RepatClaimPanel& p = *form.Repat;
    s.EditFind.type(QStringLiteral("00001001"));
    s.Pages.choose(s.ClaimsTab);
    // Takes the id as text and reports whether the claim was opened. Without this check the groups
    // below might be examined empty.
    ASSERT_TRUE(p.openStored(QString::number(id)));
    grabTo(host, QStringLiteral("claims-repatriation"));
    // The list's type is spelled out so that pointers to different control classes convert to a
    // common one. The outer panel and its groups are checked one at a time, and the name tells
    // which one failed.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&p.RepatClaimPan, &p.RepatCall, &p.RepatDeceased,
                                                               &p.RepatCharge, &p.RepatDetails, &p.RepatCurrent,
                                                               &p.RepatDestination, &p.RepatFamily, &p.RepatAccom})
        EXPECT_EQ(lines(layoutFaults(host, *c)), "") << c->name().toStdString();
    // The buttons lie inside the window, where the operator can press them.
    expectInMemberScreen(host, {"SaveRepat", "CanRepatClaim", "Button57", "Button55"});
}

TEST_F(ClaimsGui, a_notification_opened_from_the_list_shows_the_form_whole_and_apart_in_front)
{
    // BranchClaim is what identifies this row once the form is open: the same "KV 2024/117" is
    // expected in the claim number box.
    insert("claimnotify", {{"LidNo", "00001001"}, {"BranchClaim", "KV 2024/117"}, {"DateDeath", QDate(2024, 3, 10)},
                           {"Deceased", "Lerato Mokoena SPOUSE"}, {"CauseDeath", "UnNatural Causes"},
                           {"CheckList", "001110100100100001"}, {"Notes", "Body at Dravell Hospital."},
                           {"Accepted", "0"}, {"PersonReport", "Sipho Dube"}, {"Claimant", "Kagiso Mokoena"},
                           {"User", "ann"}, {"branch", "Korvash"}, {"telrep", "0821110000"},
                           {"telclaim", "0832220000"}, {"datedone", QDateTime(QDate(2024, 3, 11), QTime(14, 2, 9))},
                           {"claimtype", "Cash"}, {"namecorr", "No"}, {"corrname", "Lerato Naledi Mokoena"},
                           {"idcorr", "No"}, {"corrid", "8006150123085"}, {"id1", "7001015009081"},
                           {"id2", "0310025009082"}, {"rel1", "Child"}, {"authnr", "A-77"}, {"authby", "Ann"}});
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    claims::ClaimNotificationScreen& note = form.claimScreens->ClaimNot;
    claims::ClaimNotificationList& list = form.claimScreens->claimnotif;
    s.EditFind.type(QStringLiteral("00001001"));
    form.get<ui::MenuItem>(QStringLiteral("ClaimNotification1")).click();
    // The menu item leads to the list first, not to the form.
    ASSERT_TRUE(list.claimnotif.visible());
    list.CheckBox521.click();
    grabTo(host, QStringLiteral("claims-notificationlist"));
    EXPECT_EQ(lines(layoutFaults(host, list.claimnotif)), "");

    list.St6.selectCell(0, 1);
    // Being visible is not enough, as the list was open before: the form must be the front panel.
    ASSERT_EQ(form.topPanel(), &note.ClaimNot);
    ASSERT_EQ(note.BClaimNr.text(), "KV 2024/117");
    grabTo(host, QStringLiteral("claims-notification"));
    EXPECT_EQ(lines(layoutFaults(host, note.ClaimNot)), "");
}

TEST_F(ClaimsGui, a_refused_notification_shows_its_check_message_whole_on_the_form)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    claims::ClaimNotificationScreen& note = form.claimScreens->ClaimNot;
    s.EditFind.type(QStringLiteral("00001001"));
    form.get<ui::MenuItem>(QStringLiteral("ClaimNotification1")).click();
    // No notification is selected here; the list is closed and the form behind it is filled in as
    // a new one.
    form.claimScreens->claimnotif.CloseClNote.click();
    note.BClaimNr.type(QStringLiteral("KV 2024/118"));
    note.DecName.choose(QStringLiteral("Stillborn Stillborn"));
    note.ClaimType.choose(QStringLiteral("Funeral"));
    // The cause of death is left unchosen on purpose, so the save must be refused with the message
    // for that box.
    note.SaveNot.click();
    ASSERT_EQ(note.ErrorMess.caption(), "Select Cause Of Death");
    // The refusal must leave the form in front, where the operator can correct it.
    ASSERT_EQ(form.topPanel(), &note.ClaimNot);
    grabTo(host, QStringLiteral("claims-notification-check"));
    EXPECT_EQ(lines(layoutFaults(host, note.ClaimNot)), "");
}

TEST_F(ClaimsGui, a_claims_overview_shows_its_checklist_and_pickers_whole_and_apart)
{
    // The number 7 ties the rows together: tranid here, summid in the claim and claimsumm in each
    // document.
    insert("claimsumm", {{"tranid", 7}, {"lidno", "00001001"}, {"deceased", "Lerato Mokoena"},
                         {"decid", "8006150123084"}, {"relate", "SPOUSE"}, {"taskenq", "1041"},
                         {"taskclaim", "1042"}, {"taskpay", "1043"}});
    const qint64 claim = insert("claims", {{"LidNo", "00001001"}, {"ClaimNr", "H 501"}, {"ClaimStatus", "Waiting"},
                                           {"ClaimDate", QDate(2024, 3, 11)}, {"DeceasedIni", "Lerato"},
                                           {"DeceasedSur", "Mokoena"}, {"summid", 7}});
    // The six documents cover the three kinds of task: signing, printing and uploading. An empty
    // user stands for a task not yet done, and "Y" marks a document as not needed.
    const struct
    {
        const char* doc;
        const char* whatdoc;
        const char* user;
        const char* notneeded;
    } docs[] = {{"Funeral Death Claim", "Claim Docs Sign", "", ""},
                {"Claim Notification", "Claim Docs Print", "ann", ""},
                {"ID Deceased", "Claim Docs Upload", "", ""},
                {"Death Certificate", "Claim Docs Upload", "ann", ""},
                {"Notice Of Death DHA1663", "Claim Docs Upload", "ben", "Y"},
                {"Management Comments", "Claim Docs Sign", "", ""}};
    for (const auto& d : docs) {
        const qint64 id = insert("claimdoc", {{"lidno", "00001001"}, {"claimsumm", "7"}, {"doc1", d.doc},
                                              {"whatdoc", d.whatdoc}, {"notneeded", d.notneeded}});
        // The user and date are stored only for documents that name a user. The others never get
        // those two columns set, so they do not pass for done.
        if (*d.user)
            update("claimdoc", id, {{"doc1user", d.user}, {"doc1date", QDateTime(QDate(2024, 3, 12), QTime(9, 41, 5))}});
    }
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    claims::ClaimOverviewScreen& o = form.claimScreens->ClaimOver;
    s.EditFind.type(QStringLiteral("00001001"));
    s.Pages.choose(s.ClaimsTab);
    // Row 0 is the heading, so the search starts at 1. Column 6 holds the claim's id, and matching
    // on it makes the claim's place in the grid unimportant. If no row matches, the check of the
    // front panel below fails.
    for (int r = 1; r < s.ClaimGrid.rowCount(); ++r)
        if (s.ClaimGrid.cell(6, r) == QString::number(claim))
            s.ClaimGrid.selectCell(0, r);
    ASSERT_EQ(form.topPanel(), &o.ClaimOver);
    ASSERT_EQ(o.StringGrid20.cell(0, 1), "Funeral Death Claim");
    grabTo(host, QStringLiteral("claims-overview"));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&o.ClaimOver, &o.GroupBox51})
        EXPECT_EQ(lines(layoutFaults(host, *c)), "") << c->name().toStdString();

    // Each entry pairs a button with the picker it opens and the name of its picture.
    const struct
    {
        ui::Button* open;
        ui::Panel* picker;
        const char* shot;
    } pickers[] = {{&o.Button692, &o.Panel204, "claims-overview-sign"},
                   {&o.Button691, &o.Panel205, "claims-overview-upload"},
                   {&o.Button690, &o.Panel206, "claims-overview-print"}};
    for (const auto& p : pickers) {
        p.open->click();
        grabTo(host, QString::fromLatin1(p.shot));
        EXPECT_EQ(lines(layoutFaults(host, *p.picker)), "") << p.picker->name().toStdString();
        // Hidden again so that it does not lie over the next picker.
        p.picker->hide();
    }
    // Counting in the order of docs, row 3 is "ID Deceased", which has no user and is not marked
    // as not needed.
    o.StringGrid20.selectCell(4, 3);
    ASSERT_TRUE(o.Panel210.visible());
    grabTo(host, QStringLiteral("claims-overview-notneeded"));
    EXPECT_EQ(lines(layoutFaults(host, o.Panel210)), "");
    o.Button708.click();
    // In the same count, row 4 is "Death Certificate", which ann has already done. Selecting it in
    // column 3 brings another panel, Panel208.
    o.StringGrid20.selectCell(3, 4);
    ASSERT_TRUE(o.Panel208.visible());
    EXPECT_EQ(lines(layoutFaults(host, o.Panel208)), "");
    o.Button703.click();

    // The signing forms over the overview, the comments needed again.
    insert("claimdoc", {{"lidno", "00001001"}, {"claimsumm", "7"}, {"doc1", "Tarvik Claim Form"},
                        {"whatdoc", "Claim Docs Sign"}});
    // Matches on the document's name alone, so it clears such rows of any claim in the test
    // database.
    form.db().exec(QStringLiteral("UPDATE claimdoc SET doc1user = NULL, doc1date = NULL, notneeded = NULL "
                                  "WHERE doc1 = 'Management Comments'"));
    // The rows were changed directly in the database, so the screen has to read them again before
    // the picker can offer the new form.
    o.reloadclaimdoc();
    const struct
    {
        const char* document;
        ui::Panel* panel;
        const char* shot;
    } forms[] = {{"Funeral Death Claim", &o.Panel209, "claims-overview-death-claim"},
                 {"Management Comments", &o.Panel207, "claims-overview-comments"},
                 {"Tarvik Claim Form", &o.Panel212, "claims-overview-insurer"}};
    // All three go the same way: open the signing picker, choose the document, confirm. Only the
    // document decides which panel appears.
    for (const auto& f : forms) {
        o.Button692.click();
        o.ComboBox426.choose(QString::fromLatin1(f.document));
        o.Button695.click();
        ASSERT_TRUE(f.panel->visible()) << f.document;
        grabTo(host, QString::fromLatin1(f.shot));
        EXPECT_EQ(lines(layoutFaults(host, *f.panel)), "") << f.document;
        // The form leaves the "Tasks" group, its caption included, in sight.
        const QWidget* tasks = host.widgetOf(QStringLiteral("GroupBox51"));
        const QWidget* shown = host.widgetOf(f.panel->name());
        // Both pointers are used on the next lines, so the test must stop here if either widget is
        // missing.
        ASSERT_TRUE(tasks && shown);
        // Both rectangles are put in screen coordinates, because positions relative to different
        // parents could not be compared.
        const QRect tasksOnScreen(tasks->mapToGlobal(QPoint()), tasks->size());
        const QRect formOnScreen(shown->mapToGlobal(QPoint()), shown->size());
        EXPECT_FALSE(formOnScreen.intersects(tasksOnScreen)) << f.document;
    }
}

TEST_F(ClaimsGui, a_stored_repatriation_trip_shows_its_transport_panel_whole_and_apart)
{
    const qint64 claim = insert("claimsrepat", {{"LidNo", "00001001"}, {"DecName", "Thabo Mokoena"},
                                                {"CurrCity", "Dravell"}, {"ClaimStatus", "Accepted"}});
    // The trip refers to its claim through ClaimNr, the claim's id as text. The four Km values
    // rise from dispatch to the return home.
    insert("repattrip",
           {{"ClaimNr", QString::number(claim)}, {"RegNr", "MFU 101"}, {"EstDist", "640"},
            {"CollDate", QDateTime(QDate(2024, 3, 12), QTime(14, 30))}, {"RouteToColl", "Korvash, Dravell"},
            {"RouteToDest", "Dravell, Brimhollow, Fenrock"}, {"RouteToRet", "Fenrock, Korvash"},
            {"Driver", "Sam Nkosi"}, {"Accom2Date", QDate(2024, 3, 12)}, {"Accom2Town", "Brimhollow"},
            {"Accom2Name", "Brimhollow Lodge"}, {"Accom2Address", "3 Lodge Lane"},
            {"Accom2Cont", "Mary 0825550101"}, {"Accom2Cost", "R450"}, {"KmDisp", "88000"},
            {"KmColl", "88210"}, {"KmDest", "88600"}, {"KmHome", "88840"}, {"Status", "Busy"},
            {"CollTown", "Dravell"}, {"Deceased", "Thabo Mokoena"}});
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    s.EditFind.type(QStringLiteral("00001001"));
    s.Pages.choose(s.ClaimsTab);
    ASSERT_TRUE(form.Repat->openStored(QString::number(claim)));
    // The button is on the repatriation panel, but the panel it opens belongs to the vehicle
    // screen.
    form.Repat->Button55.click();
    claims::RepatTrips& t = *form.Trips;
    fleet::VehicleScreen& v = *form.Vehicles;
    ASSERT_TRUE(v.NewRepatTrip.visible());
    // The total is KmHome less KmDisp: 88840 - 88000 = 840. The estimate of 640 plays no part in
    // it.
    ASSERT_EQ(t.KmTotal.caption(), "840");
    // Clicked before the picture, as Accom2Pan is to be checked along with the panel around it.
    t.CheckBox13.click();
    grabTo(host, QStringLiteral("claims-repattrip"));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&v.NewRepatTrip, &t.Accom2Pan})
        EXPECT_EQ(lines(layoutFaults(host, *c)), "") << c->name().toStdString();
    // The buttons are measured against the trip panel, not the member screen, so
    // expectInMemberScreen does not serve here.
    QWidget* panel = host.widgetOf(QStringLiteral("NewRepatTrip"));
    for (const char* name : {"OkTransport", "CanTransport", "Button58", "Button59"}) {
        QWidget* button = host.widgetOf(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_TRUE(panel->rect().contains(QRect(button->mapTo(panel, QPoint()), button->size()))) << name;
    }

    // The trip list of the vehicle panel, beside the group "Repatriation".
    t.CanTransport.click();
    v.Rad2.click();
    v.Button54.click();
    grabTo(host, QStringLiteral("claims-repattriplist"));
    // ScGrid is named as an exception, so overlaps it takes part in are not held against the
    // vehicle panel.
    EXPECT_EQ(lines(layoutFaults(host, v.Vehicle, {QStringLiteral("ScGrid")})), "");
}

} // namespace
