# Sourced by ./play, ./check and tools/install-deps: one line per step on the terminal, the tools'
# own output in a log that is shown only when the step fails.
#   step LOG "what happens…" COMMAND...     (LOG is a file name in the log folder, written anew)
# The log folder is $PAWHAVEN_LOG_DIR, else build/logs of the checkout.
steps_log_dir="${PAWHAVEN_LOG_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/logs}"

step() {
    local log="$steps_log_dir/$1" what="$2"
    shift 2
    mkdir -p "$steps_log_dir"
    echo "$what"
    if ! "$@" >"$log" 2>&1; then
        echo "failed: $what" >&2
        echo "---- last 40 lines of $log ----" >&2
        tail -n 40 "$log" >&2
        return 1
    fi
}
