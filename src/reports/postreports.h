#pragma once

namespace reports {

class ReportRun;

/**
 * "Post for day :": the post sent after 06:00 on the `dt3` day and before
 * 23:59 on the `dt4` day, each item with how far it got (delivered, its
 * form back at head office, scanned), into "c:\reports\post_send_<m>_<s>.csv".
 */
void PostOfPeriod(ReportRun& run);

/**
 * "Post At Branch": the items not yet delivered ("Nobody", any case), by
 * reference, of the branch chosen in `ComboBox78` (every branch when it is
 * empty), with the member's latest receipt and policy words, into
 * "c:\reports\Mail_Branch_<h>_<m>_<s>.csv".
 */
void PostAtBranch(ReportRun& run);

/**
 * "Post Not At Branch": the items whose signed form came back to head
 * office, laid out as PostAtBranch with who took the form back and when,
 * into "c:\reports\Mail_Branch_<h>_<m>_<s>_HO.csv" (its own name, so the two
 * branch reports of one run never write the same file).
 */
void PostBackAtHeadOffice(ReportRun& run);

/**
 * "All Post With Rec Issued": the items sent since two calendar months ago
 * and still with "nobody", of members who paid since the day they were sent,
 * with the first three such receipts, into "c:\reports\Post_Except_<h>_<m>_<s>.csv".
 */
void PostWithReceipts(ReportRun& run);

} // namespace reports
