// The payment import panel driven as head office drives it, on the real main
// window against the real database: the file and its kind chosen, "Start",
// the receipts, paid-until dates and the result file under "c:\reports\".
#include "importfixture.h"

namespace {

using testsupport::PaymentImportTest;

TEST_F(PaymentImportTest, opening_shows_the_panel_on_the_member_screen_and_exit_hides_it)
{
    members::MemberScreen& m = *form.Members;
    // The panel is opened through the main window's menu item rather than by calling the handler,
    // so the link between menu and panel is tested as well.
    form.get<ui::MenuItem>("ImportDebitOrder1").click();
    EXPECT_TRUE(m.Members.visible());
    EXPECT_TRUE(screen().Import.visible());
    EXPECT_TRUE(screen().ImportFile.focused());
    EXPECT_FALSE(screen().Probar1.visible());
    EXPECT_FALSE(screen().Label367.visible());
    EXPECT_FALSE(screen().Label368.visible());
    // The kind starts as an empty text and not as the first kind in the list, so the operator has
    // to choose one before a run can read anything.
    EXPECT_EQ(screen().ImportTipe.text(), "");
    EXPECT_FALSE(screen().UpdateMode.checked());
    // Exit closes the panel alone. The member screen under it stays open, and the audit trail gets
    // a second row that says cancelled instead of completed.
    screen().ExitImport.click();
    EXPECT_FALSE(screen().Import.visible());
    EXPECT_TRUE(m.Members.visible());
    EXPECT_EQ(audits(), (QStringList{"Payment import started.", "Payment import cancelled."}));
}

TEST_F(PaymentImportTest, without_the_receipt_right_nothing_opens_but_the_opening_is_logged)
{
    // Every right but number 8 is granted, so a failure here points at that one right and not at a
    // login without rights.
    form.login.SecureString = testsupport::rightsWithout({8});
    screen().ImportDebitOrder1Click();
    EXPECT_FALSE(screen().Import.visible());
    EXPECT_FALSE(form.Members->Members.visible());
    // The opening is logged although it is refused. No "cancelled" row follows, because there was
    // no open panel to leave.
    EXPECT_EQ(audits(), QStringList{"Payment import started."});
}

TEST_F(PaymentImportTest, the_chooser_starts_in_c_and_puts_the_windows_path_in_the_box)
{
    writeFile("c/imports/x.txt", {"x"});
    // The answer to the file dialog has to be set before lookFile is clicked, since the click
    // opens the dialog and takes its result in one go.
    desktop.chooseFile(local("c/imports/x.txt"));
    screen().ImportDebitOrder1Click();
    screen().lookFile.click();
    // Compared in lower case, so the test fixes the drive, the backslashes and the file name, but
    // not the case the chooser returns them in.
    EXPECT_EQ(screen().ImportFile.text().toLower(), "c:\\imports\\x.txt");
}

TEST_F(PaymentImportTest, pensioner_premium_85_is_deducted_as_80_and_matches_again_next_month)
{
    // The policy is paid to 29 February and holds a premium of 85, for which the import expects a
    // deduction of 80. The file therefore brings both amounts: 85 must fail and 80 must post.
    policy("00001234", QDate(2024, 2, 29), "85");
    run("Pensioners", {"X00001234               85", "X00001234               80"});

    // One line of two succeeds, hence 50%. A wrong amount counts under "details not correct" and
    // leaves the "not found" count at 0.
    EXPECT_EQ(onlyResult(), (QStringList{"00001234  85  Pay amount wrong !", "00001234  80  Success !",
                                         "Success : 1", "Failed, Member number not found : 0",
                                         "Failed, Member details not correct : 1", "Total Entries : 2",
                                         "50% Imported Correctly"}));
    // CONCAT_WS folds the row into one string, so a single comparison covers all the columns.
    // Receipt 500 is the number Head Office had next, and the paid-until date moves from 29
    // February to 31 March. The dates come out as year-month-day because the server turns them
    // into text here.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', LIDNO, KWITNO, DATE(DATUM), BEDRAG, BETMET, InitialPayment, `Operator`, "
                    "Premium, OrgID, GroupID, InsurerContr, Bettot, mac, DESCR) AS v FROM lidkwit"),
              "00001234|500|2024-03-15|80|10|0|ann|80|1|2|0|2024-03-31|AA-BB-CC-DD-EE-FF|Imported Payment");
    // The policy's own premium is rewritten from 85 to the 80 that was paid. The second run below
    // depends on it, as its line of 80 is matched against the stored premium.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', bettot, orgid, betmet, premie, initialpayment) AS v FROM lededata"),
              "2024-03-31|3|10|80|80");
    // The counter moves by one for the one receipt, so the line that failed used up no number. The
    // other branch keeps its 900: numbers come from Head Office alone.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), "501");
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"), "900");
    EXPECT_EQ(audits().last(), "Payment import completed.");
    // The result files write dates as 2024/3/31, while the rest of the program expects day first.
    // After a run the shared format must read as it did before.
    EXPECT_EQ(form.login.aformat.shortDateFormat, "dd/MM/yyyy");
    EXPECT_FALSE(screen().Probar1.visible());
    EXPECT_TRUE(screen().Label367.visible());
    EXPECT_FALSE(screen().Label368.visible());

    // The clock moves on a month and the same policy is paid again: from 31 March the paid-until
    // date goes to 30 April, and a second receipt joins the first.
    today(QDate(2024, 4, 15));
    run("Pensioners", {"X00001234               80"});
    EXPECT_EQ(rowCount("lidkwit"), 2);
    // A bare date column comes back day first, unlike the CONCAT_WS queries above, so the expected
    // texts differ in form though the column is the same.
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "30/04/2024");
}

TEST_F(PaymentImportTest, two_policies_in_force_under_one_number_are_not_posted)
{
    policy("00001234", QDate(2024, 2, 29), "80");
    // The last argument is the policy's status. This second row shares its number with the first
    // and is also in force, so the import cannot tell which of the two was paid and posts to
    // neither.
    policy("00001234", QDate(2024, 2, 29), "80", "8");
    policy("00005555", QDate(2024, 2, 29), "80", "6"); // cancelled: as if not there
    // "tiny" is too short to be a payment line. It adds no result line and is not counted, which
    // is why the summary starts directly after the two reports.
    run("Brannock Pensioners", {"X00001234               80", "X00005555               80", "tiny"});
    EXPECT_EQ(onlyResult().mid(0, 2), (QStringList{"00001234  80  More then one policy with this id !",
                                                   "00005555  80  Member Not Found !"}));
    EXPECT_EQ(rowCount("lidkwit"), 0);
    // The result holds two reports and then the summary, so index 3 is its second line. The
    // doubled number is counted there together with the one not found, which makes 2.
    EXPECT_EQ(onlyResult().at(3), "Failed, Member number not found : 2");
}

TEST_F(PaymentImportTest, an_unreadable_amount_is_reported_with_its_line_and_the_run_goes_on)
{
    // All five policies are paid to 14 March, the last day that still moves to the end of its own
    // month, so the receipts show 2024/3/31 and not 30 April.
    for (const char* m : {"00000011", "00000012", "00000013", "00000014", "00000015"})
        policy(m, QDate(2024, 3, 14), "70");
    // Six lines go in but five are counted, as the heading does not start with "NY". In "12/9" the
    // slash ends the member number, so the line belongs to 00000012.
    run("Nature Conservation", {"NY,a,b,11,e,70.00", "NY,a,b,12/9,e,70", "NY,a,b,13,e,seventy", "HEADING,x",
                                "NY,a,b,14,e,70", "NY,a,b,15,e,70"});
    // The receipt numbers run on from 501 to 502 across the unreadable line, so it takes no
    // number. It counts as "details not correct", and 4 of 5 gives 80%.
    EXPECT_EQ(onlyResult(), (QStringList{
                                "Receipt issued : 00000011 500 70 2024/3/31",
                                "Receipt issued : 00000012 501 70 2024/3/31",
                                "Line 3 not read, the amount holds no digit : NY,a,b,13,e,seventy",
                                "Receipt issued : 00000014 502 70 2024/3/31",
                                "Receipt issued : 00000015 503 70 2024/3/31",
                                "Success : 4",
                                "Failed, Member number not found : 0",
                                "Failed, Member details not correct : 1",
                                "Total Entries : 5",
                                "80% Imported Correctly",
                            }));
    EXPECT_EQ(column("SELECT CONCAT_WS('|', LIDNO, BETMET, BEDRAG) AS v FROM lidkwit ORDER BY tranid"),
              (QStringList{"00000011|6|70", "00000012|6|70", "00000014|6|70", "00000015|6|70"}));
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata WHERE lidno = '00000013'"), "14/03/2024");
    // An unreadable line is reported in the result file alone. No error box may appear, or the run
    // would wait for the operator in the middle of the file.
    EXPECT_EQ(desktop.errors(), QStringList());
}

TEST_F(PaymentImportTest, an_amount_too_long_or_a_month_past_the_last_date_stores_nothing_of_its_line)
{
    policy("00000021", QDate(2024, 3, 14), "70");
    policy("00000022", QDate(9999, 12, 20), "70"); // paid to the last month a date holds
    // The first two lines are for the same member. The first has a 20-digit amount, over the limit
    // of 9, and the second is good, so receipt 500 on the second shows that the first took neither
    // a number nor a payment.
    run("Nature Conservation", {"NY,a,b,21,e,12345678901234567890", "NY,a,b,21,e,70", "NY,a,b,22,e,70"});
    const QStringList result = onlyResult();
    // Stops here with the whole result in the message when lines are missing, because the at()
    // calls below need an index that exists.
    ASSERT_GE(result.size(), 2) << result.join(" / ").toStdString();
    EXPECT_EQ(result.at(0), "Line 1 not read, the amount has more than 9 digits : NY,a,b,21,e,12345678901234567890");
    EXPECT_EQ(result.at(1), "Receipt issued : 00000021 500 70 2024/3/31");
    // No row for 00000022: its next paid-until date would fall in January 10000, past the range of
    // a date. The receipt must not remain when the policy cannot be moved, and the next check
    // shows the policy unchanged.
    EXPECT_EQ(column("SELECT CONCAT_WS('|', LIDNO, BEDRAG, DATE_FORMAT(Bettot, '%Y-%m-%d')) AS v FROM lidkwit"),
              QStringList{"00000021|70|2024-03-31"});
    EXPECT_EQ(value("SELECT DATE_FORMAT(bettot, '%Y-%m-%d') AS v FROM lededata WHERE lidno = '00000022'"),
              "9999-12-20");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains("31/12/9999")) << desktop.errors().front().toStdString();
}

TEST_F(PaymentImportTest, a_line_of_the_code_page_is_reported_with_its_curly_apostrophe_and_euro_sign)
{
    policy("00000011", QDate(2024, 3, 14), "70");
    // As a workstation writes it: Windows-1252, "’" the byte 0x92 and "€" 0x80.
    QDir().mkpath(local("c/imports"));
    // The bytes are written directly and not through writeFile, so the test itself fixes the
    // encoding of the input.
    QFile input(local("c/imports/pay.txt"));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    // A hex escape in a C++ string runs on for as long as hex digits follow. Here an "s" and a
    // blank end the two escapes, but a letter from a to f in their place would be drawn into the
    // byte.
    input.write("NY,Ntombi\x92s Trust,b,11,e,\x80 seventy\r\n");
    input.close();
    screen().ImportDebitOrder1Click();
    screen().ImportFile.setText("c:\\imports\\pay.txt");
    screen().ImportTipe.choose("Nature Conservation");
    screen().StartImport.click();
    ASSERT_EQ(resultFiles().size(), 1);
    QFile result(local("c/reports/" + resultFiles().first()));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    // Compared as raw bytes, since decoding the file first could hide a character that was changed
    // on the way. Opened without text mode, the file also shows its "\r\n" line end as it stands.
    const QByteArray bytes = result.readAll();
    EXPECT_TRUE(bytes.startsWith("Line 1 not read, the amount holds no digit : NY,Ntombi\x92s Trust,b,11,e,\x80 seventy\r\n"))
        << bytes.toStdString();
}

TEST_F(PaymentImportTest, grant_lines_post_in_any_status_and_report_wrong_amounts_and_unknown_numbers)
{
    // Status 6 is the cancelled one, which a pensioner run treats as not found. A grant run posts
    // to it all the same.
    policy("00012345", QDate(2023, 12, 15), "100", "6");
    policy("00022222", QDate(2024, 1, 10), "90");
    run("Sassa", {"QR01 PAY GRANT ID:800101500908X12345   RA000100", "QR01 PAY GRANT ID:800101500908X22222   RA000100",
                  "QR01 PAY GRANT ID:800101500908X99999   RA000100"});
    // The five digits of the file are filled up to eight before the search. In the wrong-amount
    // line the amount paid comes first and the policy's premium second: 100 against 90.
    EXPECT_EQ(onlyResult().mid(0, 3), (QStringList{"Receipt issued : 00012345 500 100 2024/1/31",
                                                   "Pay amount wrong : 00022222 100 90",
                                                   "Pol not found : 00099999 100"}));
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata WHERE lidno = '00012345'"), "31/01/2024");
}

TEST_F(PaymentImportTest, a_premium_stored_with_a_line_break_stays_on_its_result_line)
{
    policy("00012345", QDate(2023, 12, 15), "70");
    // The pair "\r\n" must become one blank, giving "7 0", and the lone "\n" and "\r" of the next
    // policy one blank each, giving "7 0 5".
    policy("00022222", QDate(2024, 1, 10), "7\r\n0"); // typed on two lines
    policy("00033333", QDate(2024, 1, 10), "7\n0\r5");
    run("Sassa", {"QR01 PAY GRANT ID:800101500908X12345   RA000070", "QR01 PAY GRANT ID:800101500908X22222   RA000070",
                  "QR01 PAY GRANT ID:800101500908X33333   RA000070"});
    // Python's text mode takes "\r", "\n" and "\r\n" all as line ends, so any break left in the
    // premium would show up here as an extra line. One success in three gives 33%, cut and not
    // rounded.
    EXPECT_EQ(resultAsPythonReadsIt(),
              (QStringList{"Receipt issued : 00012345 500 70 2024/1/31", "Pay amount wrong : 00022222 70 7 0",
                           "Pay amount wrong : 00033333 70 7 0 5", "Success : 1", "Failed, Member number not found : 0",
                           "Failed, Member details not correct : 2", "Total Entries : 3", "33% Imported Correctly"}));
}

TEST_F(PaymentImportTest, a_missing_file_writes_the_summary_alone_and_the_audit_row)
{
    screen().ImportDebitOrder1Click();
    screen().ImportFile.setText("c:\\imports\\none.txt");
    screen().ImportTipe.choose("Pensioners");
    screen().StartImport.click();
    // With no entries the percentage is 0, so the summary has to avoid dividing by the total.
    EXPECT_EQ(onlyResult(), (QStringList{"Success : 0", "Failed, Member number not found : 0",
                                         "Failed, Member details not correct : 0", "Total Entries : 0",
                                         "0% Imported Correctly"}));
    EXPECT_EQ(audits(), (QStringList{"Payment import started.", "Payment import completed."}));
    EXPECT_EQ(desktop.errors(), QStringList());
}

TEST_F(PaymentImportTest, without_a_head_office_row_the_run_is_refused_before_the_first_line)
{
    // The receipt numbers are drawn from this row. Without it no receipt could be numbered, so the
    // run has to stop before it touches a policy.
    exec("DELETE FROM branch WHERE branchname = 'Head Office'");
    policy("00001234", QDate(2024, 2, 29), "80");
    run("Pensioners", {"X00001234               80"});
    EXPECT_EQ(rowCount("lidkwit"), 0);
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "29/02/2024");
    ASSERT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u);
    EXPECT_TRUE(desktop.messagesOf(ui::MessageKind::Warning)[0].text.contains("\"Head Office\""));
    // The refusal leaves no result file and no "completed" row. The date format is still as
    // before, so this early way out must keep it too.
    EXPECT_EQ(resultFiles(), QStringList());
    EXPECT_EQ(audits(), QStringList{"Payment import started."});
    EXPECT_EQ(form.login.aformat.shortDateFormat, "dd/MM/yyyy");
}

TEST_F(PaymentImportTest, a_second_run_in_the_same_second_keeps_the_first_result_file)
{
    // The file name is built from month, day, hour, minute and second, so a clock that stands
    // still gives both runs the same name.
    desktop.fakeClock().set(QDateTime(QDate(2017, 7, 3), QTime(9, 5, 7)));
    run("Pensioners", {"X00001234               80"});
    run("Pensioners", {"X00001234               80"});
    // The later file gets "-2" before its extension. It stands first in the list because "-" sorts
    // before ".".
    EXPECT_EQ(resultFiles(), (QStringList{"ImportResult7_3_9_5_7-2.Txt", "ImportResult7_3_9_5_7.Txt"}));
    EXPECT_EQ(resultLines("ImportResult7_3_9_5_7.Txt").first(), "00001234  80  Member Not Found !");
}

TEST_F(PaymentImportTest, a_kind_that_is_no_kind_reads_nothing_and_a_second_start_inside_a_run_does_nothing)
{
    policy("00001234", QDate(2024, 2, 29), "80");
    writeFile("c/imports/pay.txt", {"X00001234               80"});
    screen().ImportDebitOrder1Click();
    // Starts as false, so the check further down also fails if the repaint never comes and the
    // second start is never tried.
    bool refused = false;
    desktop.duringRepaint(
        [&] { refused = !desktop.dispatcher().operatorInput([&] { screen().StartImportClick(); }); });
    screen().ImportFile.setText("c:\\imports\\pay.txt");
    screen().ImportTipe.type("pensioners"); // the text is compared with its case
    screen().StartImport.click();
    EXPECT_TRUE(refused);
    EXPECT_EQ(rowCount("lidkwit"), 0);
    // With no lines reported the summary begins at index 0, which puts the total at index 3. An
    // unknown kind still writes its summary.
    EXPECT_EQ(onlyResult().at(3), "Total Entries : 0");
}

TEST_F(PaymentImportTest, a_pensioner_run_pauses_first_before_its_eighteenth_line)
{
    QStringList lines;
    for (int i = 1; i <= 40; ++i) {
        const QString member = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        // Each line needs a policy that it can pay, because the test counts receipts to tell how
        // far the run has come.
        policy(member, QDate(2024, 2, 29), "80");
        lines << "X" + member + "               80";
    }
    writeFile("c/imports/pay.txt", lines);
    screen().ImportDebitOrder1Click();
    screen().ImportFile.setText("c:\\imports\\pay.txt");
    screen().ImportTipe.choose("Pensioners");

    // A tick inside the first pause counts what was posted before it. Called
    // as code, outside an action, so the tick runs as soon as it falls due.
    ui::Timer probe(form, QString());
    probe.setInterval(400);
    // Stays at -1 if the tick never runs, which keeps that apart from a pause before the first
    // receipt, where the count would be 0.
    qint64 postedAtFirstPause = -1;
    probe.onTimer = [&] {
        postedAtFirstPause = rowCount("lidkwit");
        // Switched off after one tick. A later tick would replace the figure from the first pause
        // with a higher one.
        probe.setEnabled(false);
    };
    const QDateTime start = desktop.clock().now();
    screen().StartImportClick();
    EXPECT_EQ(postedAtFirstPause, 17);
    EXPECT_EQ(start.msecsTo(desktop.clock().now()), 1000); // at the 19th and the 38th count
    EXPECT_EQ(rowCount("lidkwit"), 40);
    EXPECT_EQ(screen().Probar1.position(), 100);
}

} // namespace
