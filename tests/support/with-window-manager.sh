#!/usr/bin/env bash
# Runs a command on the X display of xvfb-run under the Openbox window
# manager, so that windows are placed, decorated and maximized as on a desktop.
# The command runs only once Openbox manages the display: without a window
# manager the display tests fail in many ways that hide the one cause.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Starts Openbox and waits until the root window lists _NET_ACTIVE_WINDOW
# among what the window manager supports, which the tests' xdotool needs.
# A loaded machine may take a while; Openbox exiting first is a failure.
start_openbox() {
    openbox --sm-disable >"$log" 2>&1 &
    wm=$!
    local deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        kill -0 "$wm" 2>/dev/null || { wait "$wm"; problem="it exited with status $?"; return 1; }
        xprop -root _NET_SUPPORTED 2>/dev/null | grep -qw _NET_ACTIVE_WINDOW && return 0
        sleep 0.1
    done
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    problem="it did not manage the display within 30 s"
    return 1
}

if ! start_openbox && ! start_openbox; then
    echo "with-window-manager.sh: not running $1: no window manager on display" \
         "${DISPLAY:-?} (Openbox was started twice; the second time $problem)." >&2
    cat "$log" >&2
    exit 1
fi
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
