#pragma once

#include "signing/tform3.h"

namespace shell {
class TForm1;
}

namespace ui {
class StringGrid;
}

namespace signing {

/** The amendment page operation's title when no screen names another. */
inline constexpr char AmendmentPageTitle[] = "VLM GROUP Policy Amendment";

/** What `connect` shows: the window's final title and the pad's own lines. */
struct AmendmentPage
{
    QString title = QString::fromLatin1(AmendmentPageTitle);
    PageText pad;
};

/**
 * The screens of `connect`, by its four tests in their order, each writing
 * its window lines and pad lines over what an earlier one wrote: the
 * move-child screen (`ComboBox234` "Move child to express plan"); the post
 * confirmation while the member screen's `Panel12` is shown; the authority
 * after a payment amendment while `Label2569` reads "stop done", "debit
 * done" or "pens done"; the screen of the kind in `ComboBox234` while none
 * of the authority templates `Panel1` to `Panel3` is shown. Kind texts
 * compare exactly; a kind without a screen writes nothing. The payment
 * kinds set the amendment payment step `Label2569` ("debit", "stop",
 * "pens"; the cash kind leaves it); nothing else on the main window is
 * changed and no record is written.
 */
AmendmentPage PrepareAmendmentPage(TForm3& window, shell::TForm1& main);

/**
 * The dependants line of the add and cancel kinds, counted over the
 * dependants grid as the member screen shows it (rows 1 to the last; the
 * status in column 7 and the relationship in column 4, any case): only
 * "ACTIVE" dependants count; spouses are "SPOUSE", "HUSBAND" and "WIFE",
 * children "CHILD", extra children "CHILD - EXTRA"; other relationships
 * count in the total only.
 */
QString DependantsLine(const ui::StringGrid& depen);

} // namespace signing
