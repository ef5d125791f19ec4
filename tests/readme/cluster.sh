#!/usr/bin/env bash
# docs/site.md's Galera cluster and its upgrade, run as a site runs them, with
# docs/database-upgrade.md's way for the tables a cluster does not copy. A
# private two-node cluster with the page's node settings (scripts/dbserver
# cluster-start --settings: the second node joins empty by the encrypted
# copy, the certificates are the cluster's own); on node 1 the page's steps 2
# and 4 as written (the database, the two accounts, the tables). Then an older
# site's table left on MyISAM, whose rows differ between the nodes: the page's
# upgrade, dry and not, through the admin account on node 1 refuses it with
# nothing changed, and both nodes stay in the cluster with their rows, a
# write on node 1 still read on node 2. Then database-upgrade.md's steps 1 to
# 5: the other node's rows kept in a file, node 1 alone, the file loaded and
# the page's upgrade run there, the cluster formed again from node 1 and node
# 2 joining empty: both nodes hold every row, on InnoDB.
#
# Only the site's values are this machine's (the nodes are 127.0.0.1 on ports
# of their own), and the service's commands are scripts/dbserver's: "systemctl
# stop mariadb" is dbserver stop, a node started as one server (its cluster
# settings aside) dbserver start, galera_new_cluster and a node's start
# dbserver cluster-start.
#
#   tests/readme/cluster.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
SRC="$1"; BUILD="$2"
DBSERVER="$SRC/scripts/dbserver"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/brannock-readme-cluster.XXXXXX")"
DIR="$WORK/cluster"
cleanup() { "$DBSERVER" cluster-stop "$DIR" >/dev/null 2>&1 || true; rm -rf "$WORK"; }
trap cleanup EXIT
log() { printf 'cluster: %s\n' "$*" >&2; }
fail() { log "FAILED: $*"; exit 1; }

# section FILE HEADING: the part of FILE from the heading that begins so up to the next "## ".
section() { awk -v h="$2" 'index($0, h) == 1 {on = 1; print; next} on && /^## / {exit} on {print}' "$1"; }
# blocks PREFIX < MARKDOWN: its code blocks, in order, as PREFIX1.LANG, PREFIX2.LANG...; prints how many.
blocks() {
  local n=0 lang="" line
  while IFS= read -r line; do
    if [[ "$line" =~ ^[[:space:]]*\`\`\`([a-z]*)$ ]]; then
      if [ -z "$lang" ]; then lang="${BASH_REMATCH[1]}"; n=$((n + 1)); : > "$1$n.$lang"; continue; fi
      lang=""; continue
    fi
    if [ -n "$lang" ]; then printf '%s\n' "${line#   }" >> "$1$n.$lang"; fi
  done
  echo "$n"
}
PAGE="$SRC/docs/site.md"
UPGRADE_PAGE="$SRC/docs/database-upgrade.md"
section "$PAGE" "# A site" | blocks "$WORK/values" >/dev/null
section "$PAGE" "## 2. " | blocks "$WORK/accounts" >/dev/null
section "$PAGE" "## 4. " | blocks "$WORK/tables" >/dev/null
section "$PAGE" "## A MariaDB Galera cluster" > "$WORK/cluster.md"
blocks "$WORK/clusterblock" < "$WORK/cluster.md" >/dev/null
[ "$(section "$PAGE" "## Upgrading an existing database" | blocks "$WORK/upgrade")" = 1 ] \
  || fail "the page's upgrade is not one block"
for f in values1.sh accounts1.sh tables1.sh upgrade1.text; do [ -s "$WORK/$f" ] || fail "docs/site.md has no block $f"; done
NODE_INI="$(grep -l '^wsrep_on' "$WORK"/clusterblock*.ini | head -n 1)"
ENGINES_CHECK="$(grep -l "engine <> 'InnoDB'" "$WORK"/clusterblock*.sh | head -n 1)"
[ -n "$NODE_INI" ] || fail "the cluster section has no node settings"
[ -n "$ENGINES_CHECK" ] || fail "the cluster section has no check of the tables' engines"
DRY_LINE="$(grep -e '--dry-run' "$WORK/upgrade1.text")"
RUN_LINE="$(grep -v -e '--dry-run' "$WORK/upgrade1.text" | grep .)"
# database-upgrade.md's commands of its steps for a cluster that runs with such tables, as written.
section "$UPGRADE_PAGE" "## A cluster and the tables it does not copy" > "$WORK/steps.md"
command_of() { grep -o "\`$1[^\`]*\`" "$WORK/steps.md" | head -n 1 | tr -d '`'; }
CHECKSUM_CMD="$(command_of 'mariadb qdm -e "CHECKSUM')"
DUMP_CMD="$(command_of 'mariadb-dump ')"
LOAD_CMD="$(command_of 'mariadb qdm < ')"
for c in "$CHECKSUM_CMD" "$DUMP_CMD" "$LOAD_CMD"; do [ -n "$c" ] || fail "database-upgrade.md lacks one of its cluster steps' commands"; done

# The site's values: the page's, then this machine's.
source "$WORK/values1.sh"
HOST=127.0.0.1
WORKSTATIONS=127.0.0.1
export BRANNOCK_DRIVE_ROOT="$WORK/drive"
export BRANNOCK_PROGRAM_DIR="$BRANNOCK_DRIVE_ROOT/c/brannock"
OFFICE="$WORK/office"
mkdir -p "$OFFICE" "$BRANNOCK_PROGRAM_DIR"
ln -s "$SRC/schema" "$OFFICE/schema"
ln -s "$BUILD" "$OFFICE/build"

# The cluster, with the page's node settings.
log "a two-node cluster with the page's node settings ($(basename "$NODE_INI"))"
"$DBSERVER" cluster-start "$DIR" 2 --settings "$NODE_INI" >/dev/null
cp "$DIR/tls/ca.pem" "$BRANNOCK_PROGRAM_DIR/ca.pem"
node_port() { sed -n "${1}p" "$DIR/ports" | cut -d' ' -f1; }
ON=1 # the node the page's "on the server" commands reach
mariadb() { command mariadb --no-defaults -S "$DIR/node$ON/mysqld.sock" "$@"; }
mariadb-dump() { command mariadb-dump --no-defaults -S "$DIR/node$ON/mysqld.sock" "$@"; }
q() { command mariadb --no-defaults -S "$DIR/node$1/mysqld.sock" -N -B qdm -e "$2"; }
status() { command mariadb --no-defaults -S "$DIR/node$1/mysqld.sock" -N -B -e "SHOW STATUS LIKE '$2'" | cut -f2; }
expect() { # expect WHAT ACTUAL WANTED
  if [ "$2" != "$3" ]; then fail "$1: $2, not $3"; fi
  log "  $1: $2"
}
whole() {
  for k in 1 2; do
    expect "node $k's cluster size" "$(status "$k" wsrep_cluster_size)" 2
    expect "node $k's state" "$(status "$k" wsrep_local_state_comment)" Synced
  done
}
engine() { q "$1" "SELECT engine FROM information_schema.tables WHERE table_schema = 'qdm' AND table_name = 'lidkwit'"; }
checksum() { q "$1" "CHECKSUM TABLE lidkwit" | cut -f2; }
count() { q "$1" "SELECT COUNT(*) FROM lidkwit"; }
# run WHAT FILE LINE...: the page's lines from the office workstation, their output in FILE; their exit.
run() {
  local what="$1" out="$2"; shift 2
  local rc=0
  ( set -e; cd "$OFFICE"; for line in "$@"; do eval "$line"; done ) > "$out" 2>&1 || rc=$?
  sed 's/^/cluster:   | /' "$out" >&2
  log "  ($what: exit $rc)"
  return "$rc"
}

# Steps 2 and 4, once, on node 1: they reach every node.
PORT="$(node_port 1)"
log "step 2 on node 1: $(head -n 1 "$WORK/accounts1.sh")"
( set -e; source "$WORK/accounts1.sh" ) || fail "the page's step 2"
log "step 4 on node 1 over TLS, port $PORT"
run "the tables" "$WORK/tables.txt" "$(cat "$WORK/tables1.sh")" || fail "the page's step 4"
expect "node 2's tables" "$(q 2 "SELECT COUNT(*) > 100 FROM information_schema.tables WHERE table_schema = 'qdm'")" 1

# An older site's table left on MyISAM in the cluster: each node keeps the rows written on it.
q 1 "ALTER TABLE lidkwit ENGINE = MyISAM"
for k in 1 2; do expect "node $k's lidkwit" "$(engine "$k")" MyISAM; done
values() { # values FIRST LAST: receipts FIRST to LAST
  local i out=""
  for i in $(seq "$1" "$2"); do
    out="$out${out:+, }('0000$((1000 + i))', '$i', '90', 'Cash, \"Gogo\" $i', 'Zoë O''Neill, Frühling')"
  done
  printf '%s' "$out"
}
q 1 "INSERT INTO lidkwit (LIDNO, KWITNO, BEDRAG, DESCR, Payer_Name) VALUES $(values 1 10)"
q 2 "INSERT INTO lidkwit (LIDNO, KWITNO, BEDRAG, DESCR, Payer_Name) VALUES $(values 101 107)"
expect "node 1's rows" "$(count 1)" 10
expect "node 2's rows" "$(count 2)" 7
sum1="$(checksum 1)"; sum2="$(checksum 2)"
[ "$sum1" != "$sum2" ] || fail "the nodes' lidkwit do not differ"

# The page's upgrade on node 1, dry and not: refused, nothing changed, the cluster whole.
for line in "$DRY_LINE" "$RUN_LINE"; do
  rc=0; run "the page's upgrade on a node" "$WORK/refused.txt" "$line" || rc=$?
  expect "its exit" "$rc" 1
  grep -q "brannock-upgrade-db: this server is a node of a Galera cluster, and a table of schema/ is not on InnoDB here: lidkwit (MyISAM)\." "$WORK/refused.txt" \
    || fail "the refusal does not name lidkwit"
  grep -q "Nothing was changed\." "$WORK/refused.txt" || fail "the refusal does not say that nothing was changed"
  grep -q "database-upgrade.md" "$WORK/refused.txt" || fail "the refusal does not say where the way out is"
  ! grep -q "^engine \|^would \|^apply " "$WORK/refused.txt" || fail "the upgrade went on after the refusal"
  for k in 1 2; do expect "node $k's lidkwit" "$(engine "$k")" MyISAM; done
  expect "node 1's rows" "$(count 1)" 10
  expect "node 2's rows" "$(count 2)" 7
  expect "node 1's checksum" "$(checksum 1)" "$sum1"
  expect "node 2's checksum" "$(checksum 2)" "$sum2"
  whole
done
# The write that made node 2 leave the cluster once the table had been moved on node 1 alone.
q 1 "UPDATE lidkwit SET BEDRAG = '95' WHERE KWITNO = '10'"
q 1 "INSERT INTO branch (branchname, BranchTel) VALUES ('Saltrey', '013 555 ''o2''')"
expect "node 2 reads node 1's new branch" "$(q 2 "SELECT BranchTel FROM branch WHERE branchname = 'Saltrey'")" "013 555 'o2'"
whole
log "passed: the page's upgrade refused to move a table on a node, changing nothing, and the cluster stayed whole"

# database-upgrade.md's way out. 1: the checksums on each node, and node 2's rows kept in a file.
for ON in 1 2; do
  log "step 1 on node $ON: $CHECKSUM_CMD"
  eval "$CHECKSUM_CMD" | sed 's/^/cluster:   | /' >&2
done
ON=2
log "step 1 on node 2: $DUMP_CMD"
( cd "$OFFICE"; eval "$DUMP_CMD" ) || fail "the dump of node 2's rows"
# 2: every node stopped, node 1 last, and node 1 started alone, its cluster settings aside.
"$DBSERVER" stop "$DIR/node2"; "$DBSERVER" stop "$DIR/node1"
"$DBSERVER" start "$DIR/node1" >/dev/null
expect "node 1 alone is no cluster node" "$(command mariadb --no-defaults -S "$DIR/node1/mysqld.sock" -N -B -e 'SELECT @@wsrep_on')" 0
# 3: node 2's file loaded on node 1, and the page's upgrade there.
ON=1
log "step 3 on node 1: $LOAD_CMD"
( cd "$OFFICE"; eval "$LOAD_CMD" ) || fail "the load of node 2's rows"
expect "node 1's rows with node 2's" "$(count 1)" 17
PORT="$(cat "$DIR/node1/port")"
run "the page's upgrade on node 1 alone" "$WORK/moved.txt" "$DRY_LINE" "$RUN_LINE" || fail "the page's upgrade on node 1 alone"
grep -q "^would move  lidkwit from MyISAM to InnoDB (17 rows)" "$WORK/moved.txt" || fail "the dry run does not tell the move"
grep -q "^engine      lidkwit moved from MyISAM to InnoDB (17 rows kept)" "$WORK/moved.txt" || fail "the run does not move lidkwit"
left="$(source "$ENGINES_CHECK")"
expect "the tables on another engine than InnoDB (the cluster section's check)" "${left:-none}" none
# 4 and 5: the cluster started again from node 1, node 2 joining with its data folder moved aside.
"$DBSERVER" stop "$DIR/node1"
mv "$DIR/node2/data" "$DIR/node2/data.before"
log "the cluster started from node 1; node 2 joins empty"
"$DBSERVER" cluster-start "$DIR" 2 >/dev/null
grep -q "SST completed on joiner\|SST received" "$DIR/node2/error.log" || fail "node 2 did not take the whole copy"
whole
for k in 1 2; do
  expect "node $k's lidkwit" "$(engine "$k")" InnoDB
  expect "node $k's rows" "$(count "$k")" 17
done
expect "the nodes' checksums" "$(checksum 2)" "$(checksum 1)"
q 1 "UPDATE lidkwit SET BEDRAG = '96' WHERE KWITNO = '107'"
expect "node 2 reads node 1's write to a row node 2 had alone" "$(q 2 "SELECT BEDRAG FROM lidkwit WHERE KWITNO = '107'")" 96
whole
log "passed: the cluster formed again from one server holds every row of both nodes on InnoDB, and is whole"
