#!/usr/bin/env bash
# The README's "Using a real MariaDB or MySQL server", run as a site runs it:
# its code blocks, taken from the README and run in order as written, from
# an empty server with the distribution's settings (scripts/dbserver start
# DIR --stock) to the first login (brannock --check-login), each step logged.
#
# Only the site's own values (the first block) are this machine's: the
# server is 127.0.0.1. It runs in namespaces of its own (unshare), where the
# server may listen on port 84 and /etc/mysql is a folder of the test's: the
# machine's own server and files are never touched. Where the namespaces
# cannot be made it is skipped (exit 77). The login runs on a virtual display
# (xvfb-run). The service's two commands are
# this server's: "systemctl restart mariadb" starts the private server with
# the settings files of /etc/mysql/mariadb.conf.d, and "chown mysql:..."
# passes over the server's user, whom the test server runs as already.
#
#   tests/readme/realserver.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
SRC="$1"; BUILD="$2"
if [ -z "${BRANNOCK_README_NS:-}" ]; then
  if ! unshare -rnm true 2>/dev/null; then
    echo "realserver: no user, network and mount namespaces here: skipped" >&2
    exit 77
  fi
  exec env BRANNOCK_README_NS=1 unshare -rnm bash "$0" "$@"
fi
ip link set lo up

WORK="$(mktemp -d "${TMPDIR:-/tmp}/brannock-readme.XXXXXX")"
DIR="$WORK/server"
cleanup() { "$SRC/scripts/dbserver" stop "$DIR" >/dev/null 2>&1 || true; rm -rf "$WORK"; }
trap cleanup EXIT
log() { printf 'realserver: %s\n' "$*" >&2; }

# /etc/mysql and /etc/systemd/system of the namespace: the test's own folders.
mkdir -p "$WORK/etc-mysql/mariadb.conf.d" "$WORK/etc-systemd"
if ! { mount --bind "$WORK/etc-mysql" /etc/mysql && mount --bind "$WORK/etc-systemd" /etc/systemd/system; } 2>/dev/null; then
  echo "realserver: /etc/mysql and /etc/systemd/system cannot be covered here (is /etc/mysql missing?): skipped" >&2
  exit 77
fi

# The section's code blocks, in order: "lang<TAB>first line number", then the lines.
SECTION="$WORK/section.md"
awk '/^## Using a real MariaDB or MySQL server/{on=1; next} on && /^##/{exit} on{print}' "$SRC/README.md" > "$SECTION"
[ -s "$SECTION" ] || { log "the README has no section \"Using a real MariaDB or MySQL server\""; exit 1; }
n=0
while IFS= read -r line; do
  if [[ "$line" =~ ^[[:space:]]*\`\`\`([a-z]*)$ ]]; then
    if [ -z "${lang:-}" ]; then lang="${BASH_REMATCH[1]}"; n=$((n + 1)); : > "$WORK/block$n.$lang"; continue; fi
    lang=""; continue
  fi
  if [ -n "${lang:-}" ]; then printf '%s\n' "${line#   }" >> "$WORK/block$n.$lang"; fi
done < "$SECTION"
log "$n blocks in the README's section"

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

# The office workstation's folder: the checkout's commands and the build, as there.
OFFICE="$WORK/office"
mkdir -p "$OFFICE"
ln -s "$SRC/scripts" "$OFFICE/scripts"
ln -s "$SRC/schema" "$OFFICE/schema"
ln -s "$BUILD" "$OFFICE/build"
for f in $(ls "$WORK"/block*.* | sort -V); do
  case "$f" in
    *block1.sh)
      # The site's values: this machine's.
      log "step: the site's values (this server: 127.0.0.1)"
      HOST=127.0.0.1
      WORKSTATIONS=127.0.0.1
      export BRANNOCK_DRIVE_ROOT="$WORK/drive"
      export BRANNOCK_PROGRAM_DIR="$BRANNOCK_DRIVE_ROOT/c/brannock"
      ;;
    *.ini)
      log "step: the settings file /etc/mysql/mariadb.conf.d/60-brannock.cnf"
      cp "$f" /etc/mysql/mariadb.conf.d/60-brannock.cnf
      ;;
    *.sh)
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

# The first login, as the README's step 6 has the operator type it.
log "step: the first login: database box demo, host box $HOST, sysadmin with First-pw-2024, then Password Change"
printf 'sysadmin\nFirst-pw-2024\n%s\n' "$HOST" | timeout 300 xvfb-run -a "$BUILD/src/brannock" --check-login
log "passed: the first operator logged in to the Welcome panel"
