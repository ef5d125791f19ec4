#!/usr/bin/env python3
"""scripts/moneytables on a copy of src/ and tools/: the tree passes, every
money table's statements made through the receipts layer's one place; a
statement added on purpose outside it fails, named by file and line, in every
form a statement takes (any letter case, split over literals and lines, in
backquotes, after a database name, an UPDATE or DELETE of joined tables),
in a source and in a tool; a statement of another table that names a money
table's name as a column, a comment and a read pass."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))


class MoneyTablesCheck(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="moneytables-")
        keep = lambda d, names: [n for n in names if not os.path.isdir(os.path.join(d, n))
                                 and not n.endswith((".h", ".cpp"))]
        for part in ("src", "tools"):
            shutil.copytree(os.path.join(ROOT, part), os.path.join(self.tree, part), ignore=keep)

    def tearDown(self):
        shutil.rmtree(self.tree)

    def run_check(self):
        done = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "moneytables"), "--root", self.tree],
                              capture_output=True, text=True)
        return done.returncode, done.stdout, done.stderr

    def write(self, path, body):
        full = os.path.join(self.tree, path)
        with open(full, "w", encoding="utf-8") as f:
            f.write('#include "data/query.h"\n\nvoid scratch(data::Connection& db, const QString& x)\n{\n'
                    + body + "\n}\n")

    def test_the_tree_passes_and_finds_the_money_statements(self):
        code, out, err = self.run_check()
        self.assertEqual(code, 0, err)
        self.assertIn("0 outside the one place", out)
        found = int(out.split("moneytables: ")[1].split(" ")[0])
        self.assertGreaterEqual(found, 30, out)

    def test_a_statement_outside_the_one_place_fails_in_every_form(self):
        cases = [
            ("a plain insert", 'data::Query q(db, QStringLiteral("INSERT INTO lidkwit (LIDNO) VALUES (:l)"));'),
            ("small letters, backquotes, split over lines",
             'data::Query q(db, QStringLiteral("insert\\n"\n        "  into `otherkwit` (RecNr) "\n'
             '        "VALUES (:n)"));'),
            ("a database name", 'db.exec("REPLACE INTO pkr.`cardreceipt` (receiptnr) VALUES (1)");'),
            ("joined with +", 'data::Query q(db, QStringLiteral("UPDATE funrec SET ") + x + '
                              'QStringLiteral(" WHERE tranid = 1"));'),
            ("an update of joined tables",
             'data::Query q(db, "UPDATE lededata l JOIN lidkwit k ON k.LIDNO = l.lidno SET k.Bettot = l.bettot");'),
            ("a delete", 'data::Query q(db, "DELETE k FROM lidkwit k WHERE k.KWITNO = \'0\'");'),
            ("a text set later", 'data::Query q(db);\n    q.setSql(QStringLiteral("DeLeTe FROM branchmember WHERE tranid = 1"));'),
            ("a text made first", 'const QString sql = QStringLiteral("INSERT INTO funrec (RecNr) VALUES (1)");\n'
                                  '    receipts::PaymentStatement(db, sql);'),
            ("a raw literal", 'data::Query q(db, R"(INSERT INTO lidkwit (LIDNO) VALUES (:l))");'),
            ("truncate", 'db.exec("TRUNCATE TABLE cardreceipt");'),
        ]
        # One scratch file a form, all in one run: each is named by its own file and line.
        for k, (what, body) in enumerate(cases):
            self.write(f"src/receipts/scratchpayment{k}.cpp", body)
        code, out, err = self.run_check()
        self.assertEqual(code, 1, out + err)
        for k, (what, _) in enumerate(cases):
            with self.subTest(what):
                self.assertIn(f"src/receipts/scratchpayment{k}.cpp:", err)
        self.assertIn(f"{len(cases)} outside the one place", out)

    def test_a_statement_in_a_tool_is_found_too(self):
        self.write("tools/scratchtool.cpp", 'db.exec("insert into lidkwit (LIDNO) values (1)");')
        code, out, err = self.run_check()
        self.assertEqual(code, 1, out + err)
        self.assertIn("tools/scratchtool.cpp:5:", err)

    def test_the_one_place_and_what_writes_no_money_table_pass(self):
        self.write("src/receipts/scratchpayment.cpp", "\n    ".join([
            'data::Query a = receipts::PaymentStatement(db, QStringLiteral("INSERT INTO lidkwit (LIDNO) "\n'
            '        "VALUES (:l)"));',
            'data::Query b = receipts::NoMoneyStatement(db, receipts::NoMoney::SameAgain,\n'
            '        QStringLiteral("UPDATE funrec SET %1 WHERE tranid = :t").arg(x));',
            'receipts::SetPaymentSql(a, QStringLiteral("INSERT INTO otherkwit (RecNr) VALUES ")\n'
            '        + x + QStringLiteral(", (:n)"));',
            '// INSERT INTO lidkwit in a comment',
            '/* UPDATE cardreceipt SET amount = 0 */',
            'data::Query c(db, "INSERT INTO banki (funrec, funtot) VALUES (1, 2)");',
            'data::Query d(db, "INSERT INTO audit SELECT * FROM lidkwit");',
            'data::Query e(db, "SELECT tranid FROM lidkwit WHERE tranid >= 0 FOR UPDATE");',
            'data::Query f(db, "UPDATE lededata SET bettot = (SELECT MAX(Bettot) FROM lidkwit)");',
        ]))
        code, out, err = self.run_check()
        self.assertEqual(code, 0, out + err)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
