#!/bin/sh
# Passes the game's output through; when the script logs its cue, hides the game's window for 8 s
# the way a window manager would (unmap, map), with xdotool.
while IFS= read -r line; do
    printf '%s\n' "$line"
    case "$line" in
        *"cue: hide the window"*)
            id=$(xdotool search --name '^Pawhaven$' | head -n 1)
            [ -n "$id" ] || { echo "hide_window_on_cue: no Pawhaven window" >&2; exit 1; }
            xdotool windowunmap "$id"
            sleep 8
            xdotool windowmap "$id"
            ;;
    esac
done
