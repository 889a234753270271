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

# Preview shows the pages in a window of their own, which fits the screen.
keys "$print" alt+v
preview=$(own_window "Print Preview" 10) || fail "Preview opened no preview window"
check_fits 'Print Preview' print-preview
keys "$preview" Escape
own_gone "Print Preview" 5 || fail "the preview stayed open"
own_window "Print" 3 >/dev/null || fail "the Print dialog closed with the preview"
[ ! -e "$lists/words.pdf" ] || fail "the preview wrote a file"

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

# listfile FILE N STYLE: a list file of N entries "wordK", written by the
# format's rules (a 16-bit count, then three texts each with its 16-bit
# length); STYLE "mixed" varies the definitions from one line to several, so
# headings fall at every place near a page's foot; "long" makes every entry
# wrap over several lines, for a print that runs long enough to be cancelled
# even on a fast machine.
listfile() {
  /usr/bin/python3 - "$@" <<'PY'
import random, struct, sys
path, n, style = sys.argv[1], int(sys.argv[2]), sys.argv[3]
rnd = random.Random(18)
syll = ["ab", "ate", "con", "der", "es", "fin", "gra", "ic", "ly", "ment", "no", "or", "per", "re", "ta", "ven"]
def words(chars):
    out = []
    while len(" ".join(out)) < chars:
        out.append("".join(rnd.choice(syll) for _ in range(rnd.randint(1, 3))))
    return " ".join(out)
def text(s):
    b = s.encode("cp1252")
    return struct.pack("<H", len(b)) + b
body = bytearray(struct.pack("<h", n))
for k in range(1, n + 1):
    if style == "mixed":
        d = words(rnd.choice([20, 20, 60, 150, 300, 500]))
        if k % 7 == 0:
            d += "\r\n" + words(40)
        s = "" if k % 5 == 0 else "The " + words(rnd.randint(20, 120)) + "."
    else:
        d, s = words(rnd.randint(600, 900)), "The " + words(rnd.randint(200, 400)) + "."
    body += text("word%d" % k) + text(d) + text(s)
open(path, "wb").write(bytes(body))
PY
}

# A 2000-entry list to PDF: every heading is there, in order, and no text lies
# outside the printable area (the page less the quarter inch the PDF keeps).
listfile "$lists/two-thousand.vcb" 2000 mixed
open_list "$lists/two-thousand.vcb"
keys "$main" alt+f p
print=$(own_window "Print" 5) || fail "Print Text opened no Print dialog"
sleep 0.5
keys "$print" Return
file_dialog "Print to PDF File" "$lists/two-thousand.pdf"
own_gone "Print" 30 || fail "the Print dialog stayed open after printing 2000 entries"
[ -s "$lists/two-thousand.pdf" ] || fail "no two-thousand.pdf was written"
pdftotext -bbox "$lists/two-thousand.pdf" "$E2E_ARTIFACTS/two-thousand-bbox.html" ||
  fail "pdftotext could not read two-thousand.pdf"
/usr/bin/python3 - "$E2E_ARTIFACTS/two-thousand-bbox.html" <<'PY' || fail "the printed 2000-entry list is not whole"
import re, sys
html = open(sys.argv[1], encoding="utf-8").read()
edge, slack = 18.0, 0.5  # 0.25 in, in points
pages = re.findall(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', html, re.S)
words, outside = [], []
for pw, ph, body in pages:
    pw, ph = float(pw), float(ph)
    for x0, y0, x1, y1, w in re.findall(
            r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', body):
        x0, y0, x1, y1 = map(float, (x0, y0, x1, y1))
        words.append(w)
        if x0 < edge - slack or y0 < edge - slack or x1 > pw - edge + slack or y1 > ph - edge + slack:
            outside.append((w, x0, y0, x1, y1, pw, ph))
if outside:
    sys.exit("%d words outside the printable area, first %s" % (len(outside), outside[0]))
# Headings "K. wordK:" in order, each once.
found = [int(m.group(1)) for i, w in enumerate(words[:-1])
         if re.fullmatch(r"\d+\.", w) for m in [re.fullmatch(r"word(\d+):", words[i + 1])] if m]
if found != list(range(1, 2001)):
    missing = sorted(set(range(1, 2001)) - set(found))
    sys.exit("headings: %d found, missing %s" % (len(found), missing[:10]))
print("%d pages, %d words, all 2000 headings in order, none outside the printable area" % (len(pages), len(words)))
PY
log "2000 entries printed whole: $(pdfinfo "$lists/two-thousand.pdf" | grep Pages)"

# A long print shows its progress and can be cancelled: no file is written,
# an older one of the name stays as it was, and the Print dialog stays open.
listfile "$lists/long.vcb" 32766 long
printf 'an older file\n' >"$lists/long.pdf"
open_list "$lists/long.vcb"
keys "$main" alt+f p
print=$(own_window "Print" 5) || fail "Print Text opened no Print dialog"
sleep 0.5
keys "$print" Return
file_dialog "Print to PDF File" "$lists/long.pdf"
# The file dialog asks whether to replace long.pdf: Yes.
sleep 1
xdotool key --delay 60 alt+y
progress=$(own_window "Jumblix" 10) || fail "a long print showed no progress"
sleep 1
shot print-progress
window_texts 'Jumblix' | grep -q "Printing: .* of 32766 entries" ||
  fail "the progress does not count the entries: $(window_texts 'Jumblix')"
keys "$progress" Escape
own_gone "Jumblix" 5 || fail "the progress stayed after Cancel"
[ "$(cat "$lists/long.pdf")" = "an older file" ] || fail "a cancelled print changed the older long.pdf"
ls -a "$lists" | grep -q '^\.long\.pdf' && fail "a cancelled print left a temporary file"
own_window "Print" 3 >/dev/null || fail "the Print dialog closed after Cancel"
log "a long print showed its progress, and Cancel left the older file whole"
