#pragma once

namespace reports {

class ReportRun;

/**
 * "Branch Alerts": for each of the seven member alerts in turn, the members
 * with it switched on (its date after 2010/01/01) and the alert's text, into
 * "c:\reports\alerts_<m>_<s>.csv".
 */
void BranchAlerts(ReportRun& run);

/**
 * "Images scanned by :": the documents of the hundred member document tables
 * filed from 00:00 on the `dt41` day through 23:59 on the `dt42` day by an
 * operator whose name begins with the text of `Edit326` (taken literally;
 * empty: every operator), into "c:\reports\Images_Scanned_<h>_<m>_<s>.csv".
 */
void DocumentsFiledBy(ReportRun& run);

/**
 * "Policy Alerts Updated": the alerts acknowledged after 00:00 on the `dt115`
 * day and before 23:59 on the `dt111` day, into
 * "c:\reports\alert_<y>-<m>-<d>_<h>-<m>-<s>.csv".
 */
void AlertsAcknowledged(ReportRun& run);

} // namespace reports
