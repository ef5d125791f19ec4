#pragma once

namespace shell {
class TForm1;
}

namespace amendments {

class BranchNewCapture;
class BranchNewScreen;

/** The payment-details panel's captions and fields for a stop order or a debit order; the fields emptied. */
void ShowPaymentFields(BranchNewScreen& s, bool stopOrder);

/**
 * The advice flow of the branch application screen: the record of advice
 * and the client declaration, the plan boxes, the age and plan check with
 * its override number, the payment details of an authority, the hand-over
 * to the pad and the upload of one further document.
 */
class AdviceFlow
{
public:
    AdviceFlow(shell::TForm1& form, BranchNewScreen& screen, BranchNewCapture& capture);

    void Button643Click();
    void Button641Click();
    void Button645Click();
    void Button644Click();
    /** A plan box ticked: `CheckBox560Click` ... `CheckBox564Click`, n 0 to 4. */
    void PlanBoxClick(int n);
    /** The save of the advice flow, after the common checks: `inForce` is the applicant's number on a policy in force. */
    void ContinueSave(bool inForce);
    void Button649Click();
    void Panel188Click() {}
    void Button67Click();
    void Button436Click();
    void Button298Click();
    void Button213Click();

    /**
     * A new application: in the advice flow the record of advice in front,
     * every answer and statement cleared; elsewhere both pages hidden, the
     * capture form itself in view.
     */
    void startAfresh(bool recordOfAdvice);

private:
    /** Whether the ages and the plan let the application through. */
    bool needsOverride(bool inForce);
    /** Spends the typed override number; false (and the prompt) when there is none to spend. */
    bool spendOverride();
    void showPaymentDetails();
    void cancel();

    shell::TForm1& m_form;
    BranchNewScreen& m_screen;
    BranchNewCapture& m_capture;
};

} // namespace amendments
