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
        s.FunTipe.addItem(QStringLiteral("VLM Policy"));
    }

    void TearDown() override
    {
        EXPECT_EQ(desktop.errors(), QStringList());
        DbTest::TearDown();
    }

    funerals::ArrangementsScreen& s = *form.Arrange;
};

} // namespace funeraltest
