#pragma once

namespace shell {
class TForm1;
}

namespace app {

class ProgramUpdate;

/**
 * Logging off: the Welcome panel's "Exit". One operator works per run of the
 * program, so logging off ends it. On the way out it records the log-off,
 * fetches the system files missing from the program folder and, when the
 * database holds a newer program, saves it and hands over to the updater
 * "u1.exe" (rows, versions and checks as ProgramUpdate has them).
 */
class LogOff
{
public:
    /** Binds the Welcome panel's "Exit" (`BitBtn11`). */
    LogOff(shell::TForm1& form, ProgramUpdate& update);

    /** "Exit" on the Welcome panel. */
    void BitBtn11Click();

private:
    shell::TForm1& m_form;
    ProgramUpdate& m_update;
};

} // namespace app
