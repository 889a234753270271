# The largest list a file holds: 32767 entries open at once with the first
# page shown, and Save As writes the very bytes that were opened, the code
# page's rarer bytes (é, €, the undefined 0x81) included.
set -euo pipefail

lists="$HOME/Documents/Lexorn/MyLists"
mkdir -p "$lists"
/usr/bin/python3 - "$lists/large.vcb" <<'PY'
import struct, sys
out = bytearray(struct.pack("<H", 32767))
for i in range(1, 32768):
    texts = [b"w%05d" % i, b"caf\xe9 number %d \x80" % i, b"A sentence \x81 for entry %d." % i]
    for t in texts:
        out += struct.pack("<H", len(t)) + t
open(sys.argv[1], "wb").write(out)
PY

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 12) || fail "no main window"
open_list "$lists/large.vcb"
sleep 0.5
has_cell "w00001" || fail "the first entry is not on the first page"
has_cell "café number 1 €" || fail "the first definition does not show its code page letters"
shot large-list-opened

keys "$main" alt+f a
file_dialog "Save File As" "$lists/copy.vcb"
own_window "Lexorn- The Jumblix: copy.vcb" 5 >/dev/null || fail "the title does not name copy.vcb"
cmp "$lists/large.vcb" "$lists/copy.vcb" || fail "Save As did not write the bytes that were opened"

keys "$main" alt+f x
wait_exit "$APP_PID" 5 || fail "Exit did not end the program, or it ended with an error"
APP_PID=
log "a list of 32767 entries opened, showed its first page and was saved byte for byte"
