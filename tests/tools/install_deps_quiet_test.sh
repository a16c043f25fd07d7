#!/usr/bin/env bash
# tools/install-deps on a machine that misses a package: apt's hundreds of lines stay in the log,
# the terminal gets a line per step; a failing install shows the end of the log and fails.
# Stand-ins for dpkg-query, apt-get and sudo come first on PATH.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/logs"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
[[ "${*: -1}" == libtweeny-dev ]] && exit 1
printf 'install ok installed'
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
for i in $(seq 1 400); do echo "Get:$i http://deb.example/debian bookworm/main amd64 pkg$i"; done
echo "W: some warning on stderr" >&2
[[ "$1" == install && -n "${STUB_APT_FAILS:-}" ]] && { echo "E: Unable to locate package $*"; exit 100; }
exit 0
STUB
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

fail() { echo "FAIL: $*"; exit 1; }
export PATH="$work/bin:$PATH" PAWHAVEN_LOG_DIR="$work/logs"

out="$("$root/tools/install-deps" play check 2>&1)" || fail "install-deps failed: $out"
lines="$(printf '%s\n' "$out" | wc -l)"
echo "$out"
(( lines <= 3 )) || fail "$lines lines printed, at most 3 expected"
grep -qx "installing 1 package (libtweeny-dev)…" <<<"$out" || fail "no step line naming the package"
grep -q "pkg400" "$work/logs/apt-install.log" || fail "apt's output is not in the log"

if out="$(STUB_APT_FAILS=1 "$root/tools/install-deps" play 2>&1)"; then fail "a failed install passed"; fi
lines="$(printf '%s\n' "$out" | wc -l)"
(( lines <= 50 )) || fail "a failure printed $lines lines, at most 50 expected"
grep -q "E: Unable to locate package" <<<"$out" || fail "a failure does not show apt's error"

if "$root/tools/install-deps" nosuchlist >/dev/null 2>&1; then fail "an unknown list passed"; fi
echo "ok"
