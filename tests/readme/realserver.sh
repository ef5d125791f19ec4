#!/usr/bin/env bash
# docs/site.md, a site from an empty server, run as a site runs it: its code
# blocks up to the Galera cluster, taken from the page and run in order as
# written, from an empty server with the distribution's settings
# (scripts/dbserver start DIR --stock) through the reference data of the
# template and the printer queues to the first login (brannock --check-login),
# each step logged; then the reference data loaded again (nothing changes but
# what the files say), a wrong file refused with nothing written, and the
# template as LibreOffice Calc saves it loaded as it was filled in (a name
# typed with Alt+Enter refused).
#
# Only the site's own values (the first block) are this machine's: the
# server is 127.0.0.1. It runs in namespaces of its own (unshare), where the
# server may listen on port 84 and /etc/mysql is a folder of the test's: the
# machine's own server and files are never touched. Where the namespaces
# cannot be made it is skipped (exit 77). The login runs on a virtual display
# (xvfb-run). After the first section, the page's upgrade of an existing
# database is run on the same database with its money tables moved to MyISAM
# first, through the page's admin account. The service's two commands are
# this server's: "systemctl restart mariadb" starts the private server with
# the settings files of /etc/mysql/mariadb.conf.d, and "chown mysql:..."
# passes over the server's user, whom the test server runs as already. The
# page's dry run and run are then given an admin account without CREATE
# TEMPORARY TABLES, and one without SELECT; and the page's step 2 is run for
# a second database on the server, whose tables the page's upgrade makes. The
# printers are the queues of a private CUPS server (scripts/printserver,
# started with none), whose "capture:" device keeps each job as a file. The
# build step is the suite's own build, done already.
#
# Then the page's steps once more, in namespaces of their own, for a site of
# the mycomp edition with values of its own (BRANNOCK_README_EDITION=mycomp):
# its database box "MyComp" carried into every command, and the two accounts'
# passwords holding "&", "|", "/", "'", "#", a backslash and a blank, written
# into the first block as the page says; through its first login, which
# finds its database and its account by what the commands made of them.
#
#   tests/readme/realserver.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
SRC="$1"; BUILD="$2"
if [ -z "${BRANNOCK_README_NS:-}" ]; then
  if ! unshare -rnm true 2>/dev/null; then
    echo "realserver: no user, network and mount namespaces here: skipped" >&2
    exit 77
  fi
  env BRANNOCK_README_NS=1 unshare -rnm bash "$0" "$@" || exit $?
  exec env BRANNOCK_README_NS=1 BRANNOCK_README_EDITION=mycomp unshare -rnm bash "$0" "$@"
fi
export README_PASS="${BRANNOCK_README_EDITION:-default}"
ip link set lo up

WORK="$(mktemp -d "${TMPDIR:-/tmp}/brannock-readme.XXXXXX")"
DIR="$WORK/server"
cleanup() { "$SRC/scripts/dbserver" stop "$DIR" >/dev/null 2>&1 || true; rm -rf "$WORK"; }
trap cleanup EXIT
log() { printf 'realserver%s: %s\n' "$([ "$README_PASS" = default ] || printf ' (%s)' "$README_PASS")" "$*" >&2; }

# /etc/mysql and /etc/systemd/system of the namespace: the test's own folders.
mkdir -p "$WORK/etc-mysql/mariadb.conf.d" "$WORK/etc-systemd"
if ! { mount --bind "$WORK/etc-mysql" /etc/mysql && mount --bind "$WORK/etc-systemd" /etc/systemd/system; } 2>/dev/null; then
  echo "realserver: /etc/mysql and /etc/systemd/system cannot be covered here (is /etc/mysql missing?): skipped" >&2
  exit 77
fi

# blocks SECTION PREFIX: the code blocks of SECTION (a part of the page), in order, as PREFIX1.LANG, PREFIX2.LANG...
blocks() {
  local n=0 lang="" line
  while IFS= read -r line; do
    if [[ "$line" =~ ^[[:space:]]*\`\`\`([a-z]*)$ ]]; then
      if [ -z "$lang" ]; then lang="${BASH_REMATCH[1]}"; n=$((n + 1)); : > "$2$n.$lang"; continue; fi
      lang=""; continue
    fi
    if [ -n "$lang" ]; then printf '%s\n' "${line#   }" >> "$2$n.$lang"; fi
  done < "$1"
  echo "$n"
}
# The page's code blocks up to the cluster, in order; and those of its upgrade of an existing database.
SECTION="$WORK/section.md"
awk '/^## A MariaDB Galera cluster/{exit} {print}' "$SRC/docs/site.md" > "$SECTION"
[ -s "$SECTION" ] || { log "there is no docs/site.md"; exit 1; }
log "$(blocks "$SECTION" "$WORK/block") blocks in docs/site.md before the cluster"
awk '/^## Upgrading an existing database/{on=1} on{print}' "$SRC/docs/site.md" > "$WORK/upgrade.md"
[ "$(blocks "$WORK/upgrade.md" "$WORK/upgrade")" = 1 ] || { log "the page's upgrade is not one block"; exit 1; }

# The server: empty, with the distribution's settings.
"$SRC/scripts/dbserver" start "$DIR" --stock >/dev/null
SOCK="$DIR/mysqld.sock"
log "an empty server with the distribution's settings: scripts/dbserver start DIR --stock"

# The service's commands, on this server.
systemctl() {
  case "$*" in
    daemon-reload) log "  (systemctl daemon-reload)"; return 0 ;;
    "restart mariadb")
      local args="" key value
      for f in /etc/mysql/mariadb.conf.d/*.cnf; do
        while IFS='=' read -r key value; do
          key="$(echo "$key" | tr -d '[:space:]')"; value="$(echo "$value" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')"
          case "$key" in ''|\#*|\[*) continue ;; esac
          args="$args --$key=$value"
        done < "$f"
      done
      "$SRC/scripts/dbserver" stop "$DIR" >/dev/null
      MARIADBD_ARGS="$args" "$SRC/scripts/dbserver" start "$DIR" >/dev/null
      log "  (the server started again with:$args)" ;;
    *) log "systemctl $*: not a command of the section"; return 1 ;;
  esac
}
chown() {
  if [ "${1%%:*}" = mysql ]; then log "  (chown $*: the test's server runs as the test's own user)"; return 0; fi
  command chown "$@"
}
mariadb() { command mariadb --no-defaults -S "$SOCK" "$@"; }
export -f log

# The workstation's printing: a CUPS server with no queue yet. The page's page printer answers
# IPP at its address (a stand-in that tells what IPP Everywhere asks of it); the slip printer's
# queue is made without reaching it, as for a printer on port 9100.
PRINT="$WORK/print"
"$SRC/scripts/printserver" start "$PRINT" >/dev/null
eval "export $("$SRC/scripts/printserver" env "$PRINT")"
for q in Receipt Report PDF; do command lpadmin -x "$q"; done
[ -z "$(lpstat -e 2>/dev/null)" ] || { log "the print server still has queues: $(lpstat -e)"; exit 1; }
ip addr add 10.0.0.22/32 dev lo
python3 "$SRC/tests/readme/ippprinter.py" 10.0.0.22 631 "$WORK/ipp-ready" &
IPP_PID=$!
for _ in $(seq 1 100); do [ -f "$WORK/ipp-ready" ] && break; sleep 0.1; done
[ -f "$WORK/ipp-ready" ] || { log "the stand-in page printer did not start"; exit 1; }
cleanup() {
  kill "$IPP_PID" 2>/dev/null || true
  "$SRC/scripts/printserver" stop "$PRINT" >/dev/null 2>&1 || true
  "$SRC/scripts/dbserver" stop "$DIR" >/dev/null 2>&1 || true
  rm -rf "$WORK"
}

# The office workstation's folder: the checkout's commands and the build, as there.
OFFICE="$WORK/office"
mkdir -p "$OFFICE"
ln -s "$SRC/scripts" "$OFFICE/scripts"
ln -s "$SRC/schema" "$OFFICE/schema"
ln -s "$SRC/docs" "$OFFICE/docs"
ln -s "$BUILD" "$OFFICE/build"
for f in $(ls "$WORK"/block*.* | sort -V); do
  case "$f" in
    *block1.sh)
      # The site's values: the page's, then this machine's where they name it (the printers
      # are the page's as written).
      log "step: the site's values, the page's (this server: 127.0.0.1)"
      sed 's/^/realserver:   | /' "$f" >&2
      ( source "$f"
        [ "$EDITION" = default ] && [ "$DATABASE" = demo ] && [ "$DBNAME" = qdm ] && [ "$HOSTKEY" = LanDbHost ] \
          && [ "$PORT" = 84 ] ) \
        || { log "FAILED: the page's example is not the default edition's database demo (qdm) on LanDbHost, port 84"; exit 1; }
      if [ "$README_PASS" = mycomp ]; then
        # A mycomp site's own values, each line of the block written over as the site writes it.
        cat > "$WORK/own-values" <<'VALUES'
EDITION=mycomp
DATABASE=MyComp
ADMIN_PASSWORD='Adm\in&|/'\''pw #2024'
INTRANET_PASSWORD='Intr&net|/'\''pw #2024'
VALUES
        declare -A own=()
        while IFS= read -r line; do own["${line%%=*}"]="$line"; done < "$WORK/own-values"
        written=0
        while IFS= read -r line; do
          name="${line%%=*}"
          if [[ "$name" =~ ^[A-Z_]+$ ]] && [ -n "${own[$name]:-}" ]; then
            printf '%s\n' "${own[$name]}"; written=$((written + 1))
          else
            printf '%s\n' "$line"
          fi
        done < "$f" > "$f.own"
        [ "$written" = "${#own[@]}" ] || { log "FAILED: the page's first block has no line for some of: ${!own[*]}"; exit 1; }
        mv "$f.own" "$f"
        log "  the site's own values: $(tr '\n' ' ' < "$WORK/own-values")"
      fi
      source "$f"
      HOST=127.0.0.1
      WORKSTATIONS='127.0.0.%'
      if [ "$README_PASS" = mycomp ]; then
        [ "$EDITION" = mycomp ] && [ "$DBNAME" = MyComp ] && [ "$INTRANET_PASSWORD" = "Intr&net|/'pw #2024" ] \
          && [ "$ADMIN_PASSWORD" = "Adm\\in&|/'pw #2024" ] \
          || { log "FAILED: the site's own values read as $EDITION, $DBNAME, $INTRANET_PASSWORD, $ADMIN_PASSWORD"; exit 1; }
      fi
      CA_FILE="$OFFICE/ca.pem"
      export BRANNOCK_DRIVE_ROOT="$WORK/drive"
      if [ "$EDITION" = default ]; then
        export BRANNOCK_PROGRAM_DIR="$BRANNOCK_DRIVE_ROOT/c/brannock"
      else
        export BRANNOCK_PROGRAM_DIR="$BRANNOCK_DRIVE_ROOT/c/$EDITION"
      fi
      ;;
    *.ini)
      log "step: the settings file /etc/mysql/mariadb.conf.d/60-brannock.cnf"
      cp "$f" /etc/mysql/mariadb.conf.d/60-brannock.cnf
      ;;
    *.sh)
      if head -n 1 "$f" | grep -q '# on the workstation: the build'; then
        log "step: the build: the suite's own, done already"
        continue
      fi
      log "step: $(head -n 1 "$f")"
      sed 's/^/realserver:   | /' "$f" >&2
      if head -n 1 "$f" | grep -q '# on the server'; then
        ( set -e; source "$f" ) || { log "FAILED: $(head -n 1 "$f")"; exit 1; }
        # The CA file, taken to the office workstation.
        if [ -f /etc/mysql/ssl/ca.pem ]; then cp /etc/mysql/ssl/ca.pem "$OFFICE/ca.pem"; fi
      else
        ( set -e; cd "$OFFICE"; source "$f" ) || { log "FAILED: $(head -n 1 "$f")"; exit 1; }
      fi
      ;;
  esac
done

# The first login, as the page's step 8 has the operator type it (the default edition's database box
# empty, "demo" typed; the mycomp edition's holding its own name).
log "step: the first login: database box $DATABASE, host box $HOST, sysadmin with First-pw-2024, then Password Change"
printf 'sysadmin\nFirst-pw-2024\n%s\n' "$HOST" | timeout 300 xvfb-run -a "$BUILD/src/brannock" --check-login
log "passed: the first operator logged in to the Welcome panel"

# What the page's steps left: the template's rows, one company row, the queues.
q() { command mariadb --no-defaults -S "$SOCK" -N -B "$DBNAME" -e "$1"; }
expect() { # expect WHAT ACTUAL WANTED
  if [ "$2" != "$3" ]; then log "FAILED: $1: $2, not $3"; exit 1; fi
  log "  $1: $2"
}
template_rows() { grep -v '^#' "$SRC/schema/site/$1" | tail -n +2 | grep -c .; }
expect "branches" "$(q 'SELECT COUNT(*) FROM branch')" "$(template_rows branches.csv)"
expect "company rows" "$(q 'SELECT COUNT(*) FROM install')" 1
expect "codes" "$(q 'SELECT COUNT(*) FROM generics')" "$(template_rows codes.csv)"
expect "premiums" "$(q 'SELECT COUNT(*) FROM tblpremium')" "$(template_rows premiums.csv)"
expect "claim amounts" "$(q 'SELECT COUNT(*) FROM claimamount')" "$(template_rows claimamounts.csv)"
expect "queues" "$(lpstat -e | sort | tr '\n' ' ')" "Receipt Report "
expect "default queue" "$(lpstat -d | sed 's/.*: //')" Report
expect "the slip printer's device" "$(lpstat -v Receipt | sed 's/.*: //')" "socket://10.0.0.21:9100"
model() { lpoptions -p "$1" | grep -o "printer-make-and-model='[^']*'" | sed "s/^[^']*'//; s/'\$//"; }
expect "its model" "$(model Receipt)" "Local Raw Printer"
expect "the page printer's device" "$(lpstat -v Report | sed 's/.*: //')" "ipp://10.0.0.22/ipp/print"
for _ in $(seq 1 100); do [[ "$(model Report)" == *"IPP Everywhere"* ]] && break; sleep 0.1; done
expect "its model, read from the printer" "$(model Report)" "Printer - IPP Everywhere"
# What the page says of everywhere over socket://.
rc=0; command lpadmin -p Wrong -v socket://10.0.0.21:9100 -m everywhere 2> "$WORK/everywhere.txt" || rc=$?
expect "lpadmin's exit for everywhere over socket://" "$rc" 1
grep -q "IPP Everywhere driver requires an IPP connection" "$WORK/everywhere.txt" \
  || { log "FAILED: lpadmin said $(cat "$WORK/everywhere.txt")"; exit 1; }
# The slip's header and footer lines, as the page fills them (the login read them).
recini="$(tr -d '\r' < "$BRANNOCK_PROGRAM_DIR/Rec.Ini")"
expect "Rec.Ini's lines" "$(wc -l < "$BRANNOCK_PROGRAM_DIR/Rec.Ini")" 8
expect "the slip's first header line" "$(printf '%s\n' "$recini" | head -n 1)" "Korvash"
# The workstations' password in edition.ini as the values hold it, and the host the login types.
grep -Fxq "DbPassword=$INTRANET_PASSWORD" "$BRANNOCK_PROGRAM_DIR/edition.ini" \
  || { log "FAILED: edition.ini's DbPassword is not the workstations' password"; exit 1; }
expect "edition.ini's $HOSTKEY" "$(grep "^$HOSTKEY=" "$BRANNOCK_PROGRAM_DIR/edition.ini")" "$HOSTKEY=$HOST"
expect "its mode" "$(stat -c %a "$BRANNOCK_PROGRAM_DIR/edition.ini")" 600
if [ "$README_PASS" = mycomp ]; then
  log "passed: the mycomp edition's site, its own passwords, by the page's commands to the first login"
  exit 0
fi

# Loaded again after the head office has taken receipt numbers: they are kept,
# and a changed telephone number is written.
codes="$(q 'SELECT CONCAT(Inst_Id, canrecauth) FROM install')"
q "UPDATE branch SET NextRec = '41' WHERE branchname = 'Head Office'"
sed -i 's/^Head Office,011 555 0100,/Head Office,011 555 0199,/' "$OFFICE/site-data/branches.csv"
(cd "$OFFICE" && build/tools/brannock-load-site --host "$HOST" demo site-data) >&2
expect "the head office's next receipt after a second load" "$(q "SELECT NextRec FROM branch WHERE branchname = 'Head Office'")" 41
expect "its telephone" "$(q "SELECT BranchTel FROM branch WHERE branchname = 'Head Office'")" "011 555 0199"
expect "the company's codes" "$(q 'SELECT CONCAT(Inst_Id, canrecauth) FROM install')" "$codes"
expect "branches" "$(q 'SELECT COUNT(*) FROM branch')" "$(template_rows branches.csv)"
expect "premiums" "$(q 'SELECT COUNT(*) FROM tblpremium')" "$(template_rows premiums.csv)"

# A wrong file: each wrong row told, nothing written (the good rows neither).
printf 'Westgate,012 555 0300,,Y,1,1\nHead Office,011 555 0100,,maybe,1,1\n' >> "$OFFICE/site-data/branches.csv"
printf '1,1,0,18,65,ninety,90,6,6,36,10000\n' >> "$OFFICE/site-data/premiums.csv"
rc=0
(cd "$OFFICE" && build/tools/brannock-load-site --host "$HOST" demo site-data) 2> "$WORK/wrong.txt" >&2 || rc=$?
sed 's/^/realserver:   | /' "$WORK/wrong.txt" >&2
expect "the exit of a load with wrong rows" "$rc" 1
bline="$(grep -n '^Head Office,011 555 0100,,maybe' "$OFFICE/site-data/branches.csv" | cut -d: -f1)"
pline="$(grep -n 'ninety' "$OFFICE/site-data/premiums.csv" | cut -d: -f1)"
grep -q "branches.csv line $bline: funbr must be Y" "$WORK/wrong.txt" || { log "FAILED: no message for branches.csv line $bline"; exit 1; }
grep -q "branches.csv line $bline: the branch \"Head Office\" is named twice" "$WORK/wrong.txt" || { log "FAILED: the twice-named branch is not told"; exit 1; }
grep -q "premiums.csv line $pline: PremPremium must be a whole number" "$WORK/wrong.txt" || { log "FAILED: no message for premiums.csv line $pline"; exit 1; }
grep -q "nothing was written" "$WORK/wrong.txt" || { log "FAILED: the load does not say that nothing was written"; exit 1; }
expect "the branch of the refused load" "$(q "SELECT COUNT(*) FROM branch WHERE branchname = 'Westgate'")" 0

# A file saved by a spreadsheet as Latin-1: refused, nothing written.
cp -r "$SRC/schema/site" "$OFFICE/site-latin1"
printf 'Kwa-Thema \351,011 555 0300,,Y,1,1\n' >> "$OFFICE/site-latin1/branches.csv"
lline="$(wc -l < "$OFFICE/site-latin1/branches.csv")"
rc=0
(cd "$OFFICE" && build/tools/brannock-load-site --host "$HOST" demo site-latin1) 2> "$WORK/latin1.txt" >&2 || rc=$?
sed 's/^/realserver:   | /' "$WORK/latin1.txt" >&2
expect "the exit of a load of a Latin-1 file" "$rc" 1
grep -q "^brannock-load-site: branches.csv line $lline: not UTF-8 (save it as CSV UTF-8)\$" "$WORK/latin1.txt" \
  || { log "FAILED: the Latin-1 line is not told"; exit 1; }
expect "the branches after it" "$(q "SELECT COUNT(*) FROM branch WHERE branchname LIKE 'Kwa-Thema%'")" 0
# The template saved by a spreadsheet as "CSV UTF-8": every file begins with the byte-order mark and
# ends its lines with CR LF, a branch added with an accent in its name: loaded, the name stored as
# typed; the company row, as the files had it already, told unchanged.
cp -r "$SRC/schema/site" "$OFFICE/site-utf8"
printf 'Kwa-Thema \303\251,011 555 0300,,Y,1,1\n' >> "$OFFICE/site-utf8/branches.csv"
for f in "$OFFICE"/site-utf8/*.csv; do
  { printf '\357\273\277'; sed 's/$/\r/' "$f"; } > "$f.saved"
  mv "$f.saved" "$f"
done
rc=0
(cd "$OFFICE" && build/tools/brannock-load-site --host "$HOST" demo site-utf8) > "$WORK/utf8.txt" 2>&1 || rc=$?
sed 's/^/realserver:   | /' "$WORK/utf8.txt" >&2
expect "the exit of a load of files saved as CSV UTF-8" "$rc" 0
expect "the branch added" "$(q "SELECT CONCAT(branchname, '|', BranchTel, '|', funbr) FROM branch WHERE branchname LIKE 'Kwa-Thema%'")" \
  "Kwa-Thema $(printf '\303\251')|011 555 0300|Y"
grep -q "^brannock-load-site: company: unchanged" "$WORK/utf8.txt" || { log "FAILED: the company row is not told unchanged"; exit 1; }
expect "the company's codes" "$(q 'SELECT CONCAT(Inst_Id, canrecauth) FROM install')" "$codes"
# Saved so, with a line that is not UTF-8 after the mark: still refused at that line, nothing written.
printf 'Brakpan \351,011 555 0400,,Y,1,1\r\n' >> "$OFFICE/site-utf8/branches.csv"
lline="$(wc -l < "$OFFICE/site-utf8/branches.csv")"
rc=0
(cd "$OFFICE" && build/tools/brannock-load-site --host "$HOST" demo site-utf8) 2> "$WORK/utf8-latin1.txt" >&2 || rc=$?
expect "the exit of a load of such a file with a Latin-1 line" "$rc" 1
grep -q "^brannock-load-site: branches.csv line $lline: not UTF-8 (save it as CSV UTF-8)\$" "$WORK/utf8-latin1.txt" \
  || { log "FAILED: the Latin-1 line after the mark is not told: $(cat "$WORK/utf8-latin1.txt")"; exit 1; }
expect "the branches after it" "$(q "SELECT COUNT(*) FROM branch WHERE branchname LIKE 'Brakpan%'")" 0
# A gap in the plans: told once, at the plan after it, and no premium of the plan it seems to drop.
cp -r "$SRC/schema/site" "$OFFICE/site-gap"
sed -i 's/^33,2,/33,3,/' "$OFFICE/site-gap/codes.csv"
gline="$(grep -n '^33,3,' "$OFFICE/site-gap/codes.csv" | cut -d: -f1)"
rc=0
(cd "$OFFICE" && build/tools/brannock-load-site --check demo site-gap) 2> "$WORK/gap.txt" >&2 || rc=$?
sed 's/^/realserver:   | /' "$WORK/gap.txt" >&2
expect "the exit of a check of a gap in the plans" "$rc" 1
expect "the lines told" "$(grep -c ' line [0-9]*: \|\.csv: ' "$WORK/gap.txt")" 1
grep -q "codes.csv line $gline: group 33 must run 1, 2, 3 ... without a gap: code 3 where 2 comes next" "$WORK/gap.txt" \
  || { log "FAILED: the gap is not told at codes.csv line $gline"; exit 1; }
# A branch's first numbers: a receipt number of 18 digits is taken, a member number of 12 refused.
cp -r "$SRC/schema/site" "$OFFICE/site-counters"
printf 'Brakpan,011 555 0400,,N,999999999999999999,99999999999\nSprings,011 555 0500,,N,1,999999999999\n' \
  >> "$OFFICE/site-counters/branches.csv"
cline="$(wc -l < "$OFFICE/site-counters/branches.csv")"
rc=0
(cd "$OFFICE" && build/tools/brannock-load-site --check demo site-counters) 2> "$WORK/counters.txt" >&2 || rc=$?
sed 's/^/realserver:   | /' "$WORK/counters.txt" >&2
expect "the exit of a check of a member number of 12 digits" "$rc" 1
expect "the lines told" "$(grep -c ' line [0-9]*: \|\.csv: ' "$WORK/counters.txt")" 1
grep -q "branches.csv line $cline: nextmember must be a whole number from 1 to 99999999999, not \"999999999999\"" \
  "$WORK/counters.txt" || { log "FAILED: the member number of 12 digits is not told"; exit 1; }
# A main member's premium beyond what the program takes: told once, no premium said to be missing.
cp -r "$SRC/schema/site" "$OFFICE/site-big"
sed -i 's/^1,1,0,18,65,90,/1,1,0,18,65,99999999999,/' "$OFFICE/site-big/premiums.csv"
pline="$(grep -n '^1,1,0,18,65,99999999999,' "$OFFICE/site-big/premiums.csv" | cut -d: -f1)"
[ -n "$pline" ] || { log "FAILED: the template has no premium 1,1,0 of 90"; exit 1; }
rc=0
(cd "$OFFICE" && build/tools/brannock-load-site --check demo site-big) 2> "$WORK/big.txt" >&2 || rc=$?
sed 's/^/realserver:   | /' "$WORK/big.txt" >&2
expect "the exit of a check of a premium beyond the bound" "$rc" 1
grep -q "premiums.csv line $pline: PremPremium must be a whole number from 0 to 999999999, not \"99999999999\"" \
  "$WORK/big.txt" || { log "FAILED: the premium beyond the bound is not told"; exit 1; }
expect "the lines told" "$(grep -c ' line [0-9]*: \|premiums.csv: ' "$WORK/big.txt")" 1
# The template as a site fills it in and saves it with a spreadsheet: LibreOffice Calc opens each file as
# CSV UTF-8 and saves it so again, the mark and CR LF added as a Windows spreadsheet writes them (Calc
# here writes LF and no mark). Calc quotes the comments that hold quotes, moves their words about and
# gives every row the empty cells up to the comments' width. Loaded, the rows are those of the files as
# filled in, not one added or changed. A branch typed with Alt+Enter in its name, saved so, is refused
# at its line, nothing written.
FILLED="$OFFICE/site-filled"
cp -r "$SRC/schema/site" "$FILLED"
printf '"Mokopane, Ga-Mo\305\241ate",015 555 0300,,Y,1,1\n' >> "$FILLED/branches.csv"
printf '41,3,"MO\305\240ATE ""NORTH""",0,\n' >> "$FILLED/codes.csv"
(cd "$OFFICE" && build/tools/brannock-load-site --host "$HOST" demo site-filled) >&2
site_rows() {
  q "SELECT branchname, BranchTel, BranchFax, funbr FROM branch ORDER BY branchname"
  q "SELECT LongName, inst_naam, inst_naam2, inst_tel, inst_fax, Km_Rate FROM install"
  q "SELECT GenGroupID, GenericID, GenericDescriptionENG, GenericDescriptionAFR, BranchDesc FROM generics ORDER BY 1, 2"
  q "SELECT * FROM tblpremium ORDER BY OrgID, GroupID, MemberTypeID"
  q "SELECT * FROM claimamount ORDER BY plan, depen, paymeth"
}
filled_rows="$(site_rows)"
CALC="$WORK/calc"
mkdir -p "$CALC/typed" "$CALC/saved"
cp "$FILLED"/*.csv "$CALC/typed/"
{ cat "$FILLED/branches.csv"; printf '"Modimolle\nDepot",014 555 0600,,N,1,1\nPolokwane,015 555 0700,,N,1,1\n'; } \
  > "$CALC/typed/branches-altenter.csv"
log "step: the template saved by LibreOffice Calc as CSV UTF-8 (one run of soffice for its $(ls "$CALC/typed" | wc -l) files)"
HOME="$CALC" soffice -env:UserInstallation="file://$CALC/profile" --headless --infilter=CSV:44,34,76,1 \
  --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true' --outdir "$CALC/saved" "$CALC"/typed/*.csv \
  > "$CALC/soffice.log" 2>&1 || { cat "$CALC/soffice.log" >&2; log "FAILED: soffice"; exit 1; }
for f in "$CALC"/saved/*.csv; do
  python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); open(sys.argv[1], "wb").write(b"\xef\xbb\xbf" + d.replace(b"\n", b"\r\n"))' "$f"
done
SAVED="$OFFICE/site-saved"
mkdir -p "$SAVED"
for f in branches company codes premiums claimamounts; do cp "$CALC/saved/$f.csv" "$SAVED/"; done
grep -q '^"# ' "$SAVED/codes.csv" || { log "FAILED: Calc did not quote a comment of codes.csv"; exit 1; }
grep -q $',\r$' "$SAVED/premiums.csv" || { log "FAILED: Calc gave the rows of premiums.csv no empty cells"; exit 1; }
rc=0
(cd "$OFFICE" && build/tools/brannock-load-site --host "$HOST" demo site-saved) > "$WORK/saved.txt" 2>&1 || rc=$?
sed 's/^/realserver:   | /' "$WORK/saved.txt" >&2
expect "the exit of a load of the files Calc saved" "$rc" 0
expect "the rows added by it" "$(grep -c ': 0 added, ' "$WORK/saved.txt")" 4
grep -q "^brannock-load-site: company: unchanged" "$WORK/saved.txt" || { log "FAILED: the company row is not told unchanged"; exit 1; }
[ "$(site_rows)" = "$filled_rows" ] \
  || { log "FAILED: the rows after the files Calc saved differ: $(diff <(printf '%s\n' "$filled_rows") <(site_rows))"; exit 1; }
log "  the rows after it: those of the files as filled in"
cp "$CALC/saved/branches-altenter.csv" "$SAVED/branches.csv"
aline="$(grep -n '^"Modimolle' "$SAVED/branches.csv" | cut -d: -f1)"
[ -n "$aline" ] || { log "FAILED: Calc did not keep the line break in its quotes"; exit 1; }
rc=0
(cd "$OFFICE" && build/tools/brannock-load-site --host "$HOST" demo site-saved) 2> "$WORK/altenter.txt" >&2 || rc=$?
sed 's/^/realserver:   | /' "$WORK/altenter.txt" >&2
expect "the exit of a load of a name typed with Alt+Enter" "$rc" 1
grep -q "^brannock-load-site: branches.csv line $aline: branchname holds a line break (Alt+Enter in a spreadsheet): it must be on one line\$" \
  "$WORK/altenter.txt" || { log "FAILED: the line break is not told at branches.csv line $aline"; exit 1; }
expect "the lines told" "$(grep -c ' line [0-9]*: \|\.csv: ' "$WORK/altenter.txt")" 1
expect "the branches after it" "$(q "SELECT COUNT(*) FROM branch WHERE branchname LIKE 'Modimolle%' OR branchname = 'Polokwane'")" 0
log "passed: the page's reference data loads, loads again keeping the counters, a wrong file writes nothing, and the files a spreadsheet saved load as they were filled in"

# The page's upgrade of an existing database, through its admin account, on the database with its
# money tables on MyISAM as an older site has them: moved to InnoDB, every row kept.
money="branch users generics tblpremium install"
counts() { for t in $money; do printf '%s=%s ' "$t" "$(q "SELECT COUNT(*) FROM $t")"; done; }
for t in $money; do q "ALTER TABLE $t ENGINE = MyISAM"; done
before="$(counts)"
log "step: the upgrade of an existing database, its money tables on MyISAM ($before)"
sed 's/^/realserver:   | /' "$WORK/upgrade1."* >&2
( set -e; cd "$OFFICE"; source "$WORK"/upgrade1.* ) >&2 || { log "FAILED: the page's upgrade"; exit 1; }
inlist="'$(printf '%s' "$money" | sed "s/ /','/g")'"
engines="$(q "SELECT GROUP_CONCAT(DISTINCT engine) FROM information_schema.tables WHERE table_schema = 'qdm' AND table_name IN ($inlist)")"
expect "the money tables' engine" "$engines" InnoDB
expect "their rows" "$(counts)" "$before"
log "passed: the page's upgrade moved the money tables to InnoDB through the page's account, every row kept"

# The page's dry run and run through its admin account without a right, on a database with a table on
# MyISAM again: the right named with the GRANT that gives it, to the account as the server matched it
# ('127.0.0.%', where the server's own refusal names the workstation's address), and the page's run
# refused with nothing moved, instead of a server error; the GRANT it names, given as told, lets both
# through. Without CREATE TEMPORARY TABLES, then without SELECT.
dry_line="$(grep -e '--dry-run' "$WORK"/upgrade1.*)"
run_line="$(grep -v -e '--dry-run' "$WORK"/upgrade1.* | grep .)"
lidkwit_engine() { q "SELECT engine FROM information_schema.tables WHERE table_schema = 'qdm' AND table_name = 'lidkwit'"; }
without_right() { # without_right RIGHT WHY: WHY as the dry run tells it
  local right="$1" why="$2" out="$WORK/without-${1// /-}" rc=0
  q "ALTER TABLE lidkwit ENGINE = MyISAM"
  q "REVOKE $right ON qdm.* FROM 'brannock_admin'@'$WORKSTATIONS'"
  log "step: the page's dry run and run, its admin account without $right"
  ( set -e; cd "$OFFICE"; eval "$dry_line" ) > "$out.txt" 2>&1 || rc=$?
  sed 's/^/realserver:   | /' "$out.txt" >&2
  expect "the dry run's exit" "$rc" 1
  grep -q "^missing     the right $right, $why: " "$out.txt" || { log "FAILED: the dry run does not name $right"; exit 1; }
  grant="$(grep '^grant       on the server: GRANT ' "$out.txt" | sed 's/^grant       on the server: //')"
  expect "the GRANT it names" "$grant" "GRANT $right ON \`qdm\`.* TO 'brannock_admin'@'$WORKSTATIONS'"
  grep -q '^would move  lidkwit from MyISAM to InnoDB' "$out.txt" || { log "FAILED: the dry run does not tell the move"; exit 1; }
  rc=0; ( set -e; cd "$OFFICE"; eval "$run_line" ) > "$out-run.txt" 2>&1 || rc=$?
  sed 's/^/realserver:   | /' "$out-run.txt" >&2
  expect "the run's exit" "$rc" 1
  grep -q "the account lacks $right, which the run needs .*: nothing was changed" "$out-run.txt" \
    || { log "FAILED: the run does not name $right"; exit 1; }
  ! grep -q 'command denied\|denied to user\|denied for user\|cannot be told' "$out.txt" "$out-run.txt" \
    || { log "FAILED: the upgrade stops on the server's refusal"; exit 1; }
  expect "lidkwit's engine after it" "$(lidkwit_engine)" MyISAM
  mariadb -e "$grant"
  ( set -e; cd "$OFFICE"; eval "$dry_line"; eval "$run_line" ) >&2 || { log "FAILED: the page's upgrade after the GRANT"; exit 1; }
  expect "lidkwit's engine" "$(lidkwit_engine)" InnoDB
  log "passed: the page's dry run names $right with its GRANT, and the run changes nothing without it"
}
without_right "CREATE TEMPORARY TABLES" "to compare the database with a new one"
without_right SELECT "to read the tables"

# A second database on the same server, by the page's step 2 with its own DBNAME: its two accounts there
# already, it gives them the new database's rights; the page's upgrade makes its tables through them.
accounts="$(grep -l "CREATE USER" "$WORK"/block*.sh)"
[ "$(printf '%s\n' "$accounts" | wc -l)" = 1 ] || { log "FAILED: the page's step 2 is not one block"; exit 1; }
log "step: the page's step 2 again, for a second database qdm2"
( set -e; DBNAME=qdm2; source "$accounts" ) || { log "FAILED: the page's step 2 for a second database"; exit 1; }
for who in brannock_admin intranet; do
  command mariadb --no-defaults -S "$SOCK" -N -B -e "SHOW GRANTS FOR '$who'@'$WORKSTATIONS'" | grep -q ' ON `qdm2`\.\* TO ' \
    || { log "FAILED: $who has no rights on the second database"; exit 1; }
done
( set -e; cd "$OFFICE"; DBNAME=qdm2; eval "$run_line" ) >&2 || { log "FAILED: the page's upgrade of the second database"; exit 1; }
expect "the second database's tables" "$(q "SELECT COUNT(*) > 100 FROM information_schema.tables WHERE table_schema = 'qdm2'")" 1
log "passed: the page's step 2 gives a second database's rights to the accounts there already"
