// The audio recorder over the member screen's Voice tab while a recording
// runs, on the demonstration data, grabbed to a PNG beside the test program.
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "memberdocs/memberdocscreens.h"
#include "memberdocs/recordingpanel.h"
#include "memberdocs/voicetab.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "support/memberscreenfixture.h"
#include "support/scriptedrecorder.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

class RecorderPanelGui : public testsupport::MemberScreenTest
{
protected:
    void beforeSignIn() override
    {
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
        form.setRecorder(recorder);
    }

    testsupport::ScriptedRecorder recorder;
};

TEST_F(RecorderPanelGui, recording_over_the_voice_tab_grabs_to_a_png)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    memberdocs::RecordingPanel& p = form.memberDocScreens->Panel92;
    form.get<ui::MenuItem>("RecordAudio1").click();
    ASSERT_TRUE(p.Panel92.visible());
    // The lookup writes the member into the open panel.
    s.EditFind.type(QStringLiteral("00001002"));
    s.Pages.choose(s.TabSheet12);
    ASSERT_EQ(p.Edit399.text(), "00001002");
    p.RecordDescription.type(QStringLiteral("Statement of the member"));
    p.Button195.click();
    ASSERT_EQ(p.Label1610.caption(), "Recording");
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(lines(layoutFaults(host, p.Panel92)), "");
    EXPECT_EQ(lines(layoutFaults(host, s.TabSheet12)), "");
    grabTo(host, QStringLiteral("recorderpanel"));
}

} // namespace
