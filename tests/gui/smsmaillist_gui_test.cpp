/*
 * Walks one main window through the SMS export, the mailing list and the mailing list's import
 * panel, saving a picture of each and expecting the layout check to name no faults. The fixture
 * signs in, hides the login panel and stores fourteen contacts before the window is made. The
 * panels share that one window, so each step starts from what the step before left on screen.
 */
#include "admin/mailinglist.h"
#include "admin/smsexport.h"
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// The SMS export with its kinds ticked and a run counted, and the mailing
// list with a full grid and its import panel open.
class SmsMailListGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, so without this test
        // the sign-in would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2026, 12, 17), QTime(9, 7, 3)));
        signIn(params(), QStringLiteral("Thandi"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        for (int i = 1; i <= 14; ++i)
            insert("maillist", {{"FirstName", QStringLiteral("Nomvula %1").arg(i)}, {"LastName", "Mokoena-Dlamini"},
                                {"IdNo", "8001015009087"}, {"EMail", "nomvula.mokoena@example.co.za"},
                                {"TelCell", "0821234567"}});
    }

    void operate(const std::function<void()>& action) { form.desktop().dispatcher().operatorInput(action); }
};

TEST_F(SmsMailListGui, both_panels_grab_to_pngs_and_lay_out_cleanly)
{
    gui::MainWindowHost host(form);
    host.show();

    admin::SmsExportScreen& sms = *form.SmsExport;
    operate([&] { form.get<ui::MenuItem>(QStringLiteral("SMS1")).click(); });
    sms.Edit172.setText(QStringLiteral("c:\\reports\\cellnumbers-for-the-march-collection.csv"));
    for (int k : {1, 5, 7, 11})
        sms.kind(k).setChecked(true);
    // No export is run: the caption is set by hand to a long text with a five-digit number, so
    // that the layout is tried at that width.
    sms.LabelSmsCount.setCaption(QStringLiteral("Debit order double deduction ( Pol Nr , Cell Nr , Amount) : 12300"));
    grabTo(host, QStringLiteral("smsexport"));
    EXPECT_EQ(lines(layoutFaults(host, sms.smsexport)), "");

    admin::MailingListScreen& mail = *form.MailingList;
    operate([&] { form.get<ui::MenuItem>(QStringLiteral("MailingList1")).click(); });
    mail.MailColumn1.setText(QStringLiteral("LastName"));
    // The surname is the one that all fourteen contacts share, so the search can fill the grid.
    mail.MailValue1.setText(QStringLiteral("Mokoena-Dlamini"));
    operate([&] { mail.Exec.click(); });
    mail.LabelImportCount.setCaption(QStringLiteral("Imported : 12345"));
    grabTo(host, QStringLiteral("maillist"));
    EXPECT_EQ(lines(layoutFaults(host, mail.maillist)), "");

    operate([&] { mail.Impor.click(); });
    mail.Edit192.setText(QStringLiteral("c:\\reports\\contacts-from-the-branch-open-day.csv"));
    grabTo(host, QStringLiteral("maillist-import"));
    EXPECT_EQ(lines(layoutFaults(host, mail.maillist, {QStringLiteral("Panel21")})), "");
}

} // namespace
