#pragma once
// The wizard's tests share one start: an operator of Korvash at work for the
// "VLM" firm, whose funeral types are "Cash Funeral" and "VLM Policy", and
// no error box shown by the end of the test.

#include "funerals/arrangementsscreen.h"
#include "shell/welcomepanel.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace funeraltest {

class VlmWizard : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann"), QStringLiteral("Korvash"));
        form.Welcome->Label2693.setCaption(QStringLiteral("VLM"));
        s.pageOne.FunTipe.addItem(QStringLiteral("VLM Policy"));
    }

    void TearDown() override
    {
        EXPECT_EQ(desktop.errors(), QStringList());
        DbTest::TearDown();
    }

    funerals::ArrangementsScreen& s = *form.Arrange;

    /** A new arrangement of the Tarvik edition begun at that moment, its transport page in front. */
    void startOnTransportPage(const QDateTime& now)
    {
        form.edition = shell::Edition::Dorsql6;
        desktop.fakeClock().set(now);
        s.Arrangements1Click();
        s.transportPage.Panel19.show();
        s.transportPage.Panel19.bringToFront();
    }

    /** Where the focus goes when a box is left: a control of the page that does nothing on entry or exit. */
    ui::Control* away = nullptr;

    /** The operator types into the box and leaves it. */
    void typeAndLeave(ui::Edit& box, const QString& text)
    {
        box.focus();
        box.type(text);
        away->focus();
    }
    void leave(ui::Control& box)
    {
        box.focus();
        away->focus();
    }

    /** The page the wizard shows on top: the last shown of its pages. */
    QString front()
    {
        const auto& pages = s.ViewArrange.children();
        for (auto it = pages.rbegin(); it != pages.rend(); ++it)
            if (dynamic_cast<ui::Panel*>(*it) && (*it)->visible())
                return (*it)->name();
        return QStringLiteral("(none)");
    }

    /** The one error box shown since the last look, then forgotten. */
    QString lastError()
    {
        const QStringList errors = desktop.errors();
        desktop.clearMessages();
        return errors.size() == 1 ? errors.front() : QStringLiteral("%1 errors").arg(errors.size());
    }
};

} // namespace funeraltest
