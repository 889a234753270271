# Printing: open a list, choose File > Print Text, print it with the PDF file
# entry under a typed name, and read the file back: headings, definitions and
# sentences in order; the first page is kept as a picture.
set -euo pipefail

lists="$HOME/Documents/Lexorn/MyLists"
mkdir -p "$lists"

# field TEXT: a list file text, its 16-bit length first (texts under 256 bytes).
field() {
  printf "\\$(printf %03o "${#1}")\\000%s" "$1"
}
{
  printf '\003\000'
  field "abate"; field "to reduce in amount, degree or intensity"; field "The storm began to abate after midnight."
  field "candid"; field "frank and outspoken; open and sincere in what one says, even when the truth is unwelcome to those who hear it"
  field "She gave a candid account of the trip."
  field "zealous"; field "marked by ardent commitment to a cause"; field "He was zealous in his work."
} >"$lists/print.vcb"

# pdf_text FILE: the PDF's text, one line per printed line.
pdf_text() { pdftotext -layout "$1" - 2>/dev/null; }

start_program
main=$(own_window "Lexorn- The Jumblix: (Untitled)" 15) || fail "no main window"

open_list "$lists/print.vcb"

keys "$main" alt+f p
print=$(own_window "Print" 5) || fail "Print Text opened no Print dialog"
sleep 0.5
check_fits 'Print' print-dialog
eval "$(xdotool getwindowgeometry --shell "$print")"
[ "$WIDTH" -le 1280 ] && [ "$HEIGHT" -le 1024 ] || fail "the Print dialog does not fit the screen"

# Enter presses Print; without a printer the PDF file entry asks for a name.
keys "$print" Return
file_dialog "Print to PDF File" "$lists/words"
own_gone "Print" 10 || fail "the Print dialog stayed open"

for _ in $(seq 50); do [ -s "$lists/words.pdf" ] && break; sleep 0.1; done
[ -s "$lists/words.pdf" ] || fail "no words.pdf was written"
pdf_text "$lists/words.pdf" >"$E2E_ARTIFACTS/print-words.txt"
at=0
for piece in "1. abate:" "to reduce in amount" "The storm began" "2. candid:" "frank and outspoken" \
  "She gave a candid" "3. zealous:" "marked by ardent" "He was zealous in his work."; do
  line=$(grep -n -F -- "$piece" "$E2E_ARTIFACTS/print-words.txt" | head -1 | cut -d: -f1)
  [ -n "$line" ] && [ "$line" -gt "$at" ] || fail "the PDF does not hold \"$piece\" in its place"
  at=$line
done
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$lists/words.pdf" "$E2E_ARTIFACTS/print-page1" ||
  fail "the PDF's first page could not be rendered"
log "page picture: $E2E_ARTIFACTS/print-page1.png"

# The window goes on after printing.
own_window "Lexorn- The Jumblix: print.vcb" 3 >/dev/null || fail "the main window went away"
log "the list was printed to words.pdf; its text is in order"
