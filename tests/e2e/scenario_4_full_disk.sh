# A save onto a full disk: a small file system filled to the last block holds a
# list; adding a word and saving must say that the disk is full, keep the old
# file byte for byte, and keep the new word, which a later save then stores.
set -euo pipefail

disk=$(mktemp -d)
if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
  log "skipped: this machine does not let the test mount a small file system (needs root)"
  rmdir "$disk"
  return 0
fi
trap 'stop_program; umount "$disk"; rmdir "$disk"' EXIT

tiger_list "$disk/cats.vcb" 2
dd if=/dev/zero of="$disk/filler" bs=1k >/dev/null 2>&1 || true
old=$(md5sum <"$disk/cats.vcb")

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 15) || fail "no main window"
open_list "$disk/cats.vcb"

keys "$main" alt+n
type_text "$main" "lion"
keys "$main" alt+a
keys "$main" alt+f s
box=$(own_window "Jumblix" 5) || fail "a save onto a full disk said nothing"
window_texts 'Jumblix' >"$E2E_ARTIFACTS/full-disk-message.txt"
shot full-disk-message
grep -q "Cannot save the word list \"$disk/cats.vcb\": No space left on device." "$E2E_ARTIFACTS/full-disk-message.txt" ||
  fail "the message does not name the file and the full disk: $(cat "$E2E_ARTIFACTS/full-disk-message.txt")"
keys "$box" Return
[ "$(md5sum <"$disk/cats.vcb")" = "$old" ] || fail "the old file changed"
[ "$(ls -A "$disk" | sort | tr '\n' ' ')" = "cats.vcb filler " ] || fail "a temporary file was left: $(ls -A "$disk")"

# Room again: the same list, with the new word, saves.
rm "$disk/filler"
keys "$main" alt+f s
answer_box Return "has been saved."
grep -q lion "$disk/cats.vcb" || fail "the new word is not in the saved file"
[ "$(od -An -tu2 -N2 "$disk/cats.vcb" | tr -d ' ')" = 3 ] || fail "the saved file does not hold three words"
log "a full disk kept the old file and the new word; the next save stored it"
