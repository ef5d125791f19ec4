#pragma once

#include "app/programversion.h"
#include "app/updaterows.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace shell {
class TForm1;
}

namespace app {

/**
 * The program's update from the database: Settings > "Check for Updates"
 * writes the system files into the program folder and says whether a newer
 * program is stored; its panel's "Update" logs the operator off, saves the
 * new program as "new1.exe" beside the settings files, starts the updater
 * "update1.exe" and ends the client. The Welcome panel's "Exit" uses the
 * same rules (see LogOff).
 *
 * Nothing downloaded is written or started unchecked: every update row must
 * carry a valid signature of the publisher (the edition setting
 * `UpdatePublicKey`), and a system file's name must be a plain file name.
 * A row that fails is refused with a message and an audit row.
 *
 * Versions compare as dotted numbers: the window caption's "Ver : 1.8.1.10"
 * against the row's "Ver 1.8.1.10".
 */
class ProgramUpdate
{
public:
    /** Makes the panels `Panel2` and `UpdateProg` and binds Settings > "Check for Updates". */
    explicit ProgramUpdate(shell::TForm1& form);

    shell::DialogPanel Panel2;          ///< "Receive Files"
    ui::Label receiveTitle{Panel2, {}}; ///< "Receive Files"
    ui::Label checkingLine{Panel2, {}}; ///< "Checking database for file updates."
    ui::Label waitLine{Panel2, {}};     ///< "Please wait ..."
    ui::Label doneLine{Panel2, {}};     ///< "File download done ..."
    ui::Button okButton{Panel2, {}};    ///< "OK", no action
    ui::Button Button69{Panel2, "Button69"}; ///< "Cancel"

    shell::DialogPanel UpdateProg;      ///< "Program Updates"
    ui::Label updateTitle{UpdateProg, {}}; ///< "Program Updates"
    ui::Label messageLine{UpdateProg, {}}; ///< "No updates are available." or what is
    ui::Button Button66{UpdateProg, "Button66"}; ///< "Update"
    ui::Button Button65{UpdateProg, "Button65"}; ///< "Cancel"

    /** Settings > "Check for Updates". */
    void CheckforUpdates1Click();
    /** "Cancel" on `UpdateProg`. */
    void Button65Click();
    /** "Update" on `UpdateProg`. */
    void Button66Click();
    /** "Cancel" on `Panel2`. */
    void Button69Click();

    // What "Exit" shares.

    /** The workstation takes no update: `NoUpdatePcPrefix` is not empty and `pcname` begins with it. */
    bool excluded() const;

    /**
     * Reads `pcname` once login's placeholder (under 3 characters) stands:
     * the computer name when the workstation gives one; a name still under 4
     * characters becomes `NoUpdatePcPrefix`, so the workstation counts as
     * excluded. Exit and the two-minute tick both do this.
     */
    void renewPcName();

    /** The program's version, read from the window caption. */
    ProgramVersion programVersion() const;

    /** The update row and whether it is newer than the program; nullopt when there is none. */
    struct Offer
    {
        updaterows::Row row;
        ProgramVersion version;
        bool newer = false;
    };
    std::optional<Offer> readOffer();

    /**
     * Loads the row's bytes and checks its name, its signature for the file
     * name it will be written as (fileName) and its version: a row published
     * for a program older than this one is refused. A refused row is
     * announced to the operator and audited (with the current member when
     * withMember) and gives false.
     */
    bool loadVerified(updaterows::Row& row, const QString& fileName, bool withMember);

    /** Every system file written afresh, in the table's order; no audit row. */
    void writeAllSystemFiles();

    /** The system files not in the program folder written there, each with its audit row. */
    void writeMissingSystemFiles();

    /** Deletes a "new1.exe" left in the program folder, then pauses; nothing when there is none. */
    void removeNewProgram(int pauseMs);

    /** Writes a verified file into the program folder under the name, replacing the old one only once written. */
    void writeFile(const QString& name, const QByteArray& bytes);

    /** Writes the verified new program as "new1.exe". */
    void writeNewProgram(const updaterows::Row& row);

    /**
     * Starts the updater of that name ("update1.exe" or "u1.exe"): the one in
     * the program folder, else the one beside the running program. It is told
     * which process to wait for and which program file "new1.exe" replaces.
     * Throws FileError when there is none or it does not start.
     */
    void startUpdater(const QString& name);

    /** Records the operator's log-off in `users`; with lastlog also the time. */
    void markLoggedOff(bool withLastlog);

    /** Starts a program detached (program, arguments, working folder); false when it did not start. Tests replace it. */
    std::function<bool(const QString&, const QStringList&, const QString&)> startDetached;

private:
    void audit(const QString& description, bool withMember);
    void refuse(const updaterows::Row& row, const QString& reason, bool withMember);
    shell::TForm1& m_form;
};

} // namespace app
