#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace memberdocs {

class VoiceTab;

/**
 * The audio recorder `Panel92` (Members > "Record Audio"): records from the
 * workstation's sound input through the main window's recorder into a wave
 * file in the reports folder and files it as a recording of the member on
 * the member screen. The panel may be hidden while the recording goes on.
 */
class RecordingPanel
{
public:
    /** A saved recording is listed on the Voice tab. */
    RecordingPanel(shell::TForm1& form, VoiceTab& voice);

    shell::DialogPanel Panel92;
    ui::Label Label1610;                 ///< the status: "Not Recording" or "Recording"
    ui::Label PolicyLabel;               ///< "Upload To Policy :"
    ui::Edit Edit399;                    ///< the member looked up last; display only
    ui::Label DescriptionLabel;          ///< "Description :"
    ui::Edit RecordDescription;
    ui::Label RecordFile;                ///< hidden: the Windows path of the current recording's file
    ui::Button Button195;                ///< "Start Record"
    ui::Button Button196;                ///< "Stop Record"
    ui::Button Button194;                ///< "Save"
    ui::Button Button192;                ///< "Hide"
    ui::Button Button193;                ///< "Close"

    void RecordAudio1Click();
    void Button195Click();
    void Button196Click();
    void Button194Click();
    void Button192Click();
    void Button193Click();

private:
    bool recordingShown() const;
    void stopAndSave();

    shell::TForm1& m_form;
    VoiceTab& m_voice;
};

} // namespace memberdocs
