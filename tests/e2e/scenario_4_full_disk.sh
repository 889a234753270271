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

entry='\005\000tiger\011\000a big cat\021\000The tiger sleeps.'
printf "\002\000$entry$entry" >"$disk/cats.vcb"
dd if=/dev/zero of="$disk/filler" bs=1k >/dev/null 2>&1 || true
old=$(md5sum <"$disk/cats.vcb")

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 15) || fail "no main window"
keys "$main" alt+f o
box=$(own_window "Jumblix" 5) || fail "Open did not ask to end the lesson"
keys "$box" Return
dialog=$(own_window "Open File" 5) || fail "no Open File dialog"
type_text "$dialog" "$disk/cats.vcb"
keys "$dialog" Return
main=$(own_window "Lexorn- The Jumblix: cats.vcb" 5) || fail "the list did not open"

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
box=$(own_window "Jumblix" 5) || fail "no message after the second save"
window_texts 'Jumblix' | grep -q "has been saved." || fail "the second save did not succeed"
keys "$box" Return
grep -q lion "$disk/cats.vcb" || fail "the new word is not in the saved file"
[ "$(od -An -tu2 -N2 "$disk/cats.vcb" | tr -d ' ')" = 3 ] || fail "the saved file does not hold three words"
log "a full disk kept the old file and the new word; the next save stored it"
