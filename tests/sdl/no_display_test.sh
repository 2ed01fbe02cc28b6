#!/bin/sh
# Without a display the game says so on standard error and ends with a non-zero code.
# Usage: no_display_test.sh CARDOVAN
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$1" 2>&1 >/dev/null)
code=$?
if [ "$code" -eq 0 ]; then
  echo "FAIL: exit code 0 without a display"
  exit 1
fi
case "$err" in
  *"no display"*) echo "ok: exit $code, said: $(echo "$err" | grep 'no display')" ;;
  *) echo "FAIL: no message naming the missing display; stderr was: $err"; exit 1 ;;
esac
