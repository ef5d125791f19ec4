#pragma once

namespace shell {

class TForm1;

/**
 * The busy notice `PleaseWait` ("Please Wait !") shown in front for the
 * scope of a transfer, the window repainted; hidden again however the
 * scope ends, so a failed transfer leaves no notice behind.
 */
class BusyNotice
{
public:
    explicit BusyNotice(TForm1& form);
    ~BusyNotice();
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;

private:
    TForm1& m_form;
    bool m_updatingShown; ///< the program update's "Updating Account :" line, put back as it was
};

} // namespace shell
