<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommonDialog</name>
    <message>
        <source>Vocab Data (*.vcb)</source>
        <translation>Wortlisten (*.vcb)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
</context>
<context>
    <name>EntryGuard</name>
    <message>
        <source>The %1 box holds at most %2 characters, so the last %3 characters of the text were left out.</source>
        <translation>Das Feld „%1“ fasst höchstens %2 Zeichen, darum wurden die letzten %3 Zeichen des Textes weggelassen.</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>The learning history of this list cannot be read (%1). What you learn now will not be saved.</source>
        <translation>Der Lernverlauf dieser Liste kann nicht gelesen werden (%1). Was du jetzt lernst, wird nicht gespeichert.</translation>
    </message>
    <message>
        <source>The learning history of this list is damaged (%1) and cannot be set aside (%2). What you learn now will not be saved.</source>
        <translation>Der Lernverlauf dieser Liste ist beschädigt (%1) und kann nicht beiseitegelegt werden (%2). Was du jetzt lernst, wird nicht gespeichert.</translation>
    </message>
    <message>
        <source>The learning history of this list was damaged (%1). It has been set aside as %2, and a fresh history has been started.</source>
        <translation>Der Lernverlauf dieser Liste war beschädigt (%1). Er wurde als %2 beiseitegelegt, und ein neuer Lernverlauf wurde begonnen.</translation>
    </message>
    <message>
        <source>The learning history could not be saved (%1). What you have learnt is kept and will be saved with your next answer.</source>
        <translation>Der Lernverlauf konnte nicht gespeichert werden (%1). Was du gelernt hast, bleibt erhalten und wird mit deiner nächsten Antwort gespeichert.</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>Not printed: Your current wordlist is empty.</source>
        <translation>Nicht gedruckt: Deine aktuelle Wortliste ist leer.</translation>
    </message>
    <message>
        <source>Not printed: The margins leave no room for text on the page.</source>
        <translation>Nicht gedruckt: Die Ränder lassen auf der Seite keinen Platz für Text.</translation>
    </message>
    <message>
        <source>Printing: %1 of %2 entries</source>
        <translation>Drucken: %1 von %2 Einträgen</translation>
    </message>
</context>
<context>
    <name>QtPrinter</name>
    <message>
        <source>There is no printer number %1.</source>
        <translation>Es gibt keinen Drucker Nummer %1.</translation>
    </message>
    <message>
        <source>Word list</source>
        <translation>Wortliste</translation>
    </message>
    <message>
        <source>a new page could not be started</source>
        <translation>es konnte keine neue Seite begonnen werden</translation>
    </message>
    <message>
        <source>Nothing can be printed to a PDF file before its name is chosen.</source>
        <translation>In eine PDF-Datei kann erst gedruckt werden, wenn ihr Name gewählt ist.</translation>
    </message>
    <message>
        <source>it could not be opened for writing</source>
        <translation>sie konnte nicht zum Schreiben geöffnet werden</translation>
    </message>
    <message>
        <source>Print to PDF File</source>
        <translation>In PDF-Datei drucken</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Word list.pdf</source>
        <translation>Wortliste.pdf</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>sie ist keine Datei</translation>
    </message>
    <message>
        <source>it could not be completed</source>
        <translation>sie konnte nicht fertiggestellt werden</translation>
    </message>
    <message>
        <source>the PDF writer produced no complete file</source>
        <translation>der PDF-Schreiber hat keine vollständige Datei erzeugt</translation>
    </message>
    <message>
        <source>%1 has encountered an error</source>
        <translation>Bei %1 ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Cannot write the PDF file &quot;%1&quot;: %2.</source>
        <translation>Die PDF-Datei „%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>PDF File</source>
        <translation>PDF-Datei</translation>
    </message>
</context>
<context>
    <name>QtToolkit</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ankitext</name>
    <message>
        <source>Cannot write the text file &quot;%1&quot;: %2.</source>
        <translation>Die Textdatei „%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>cVocabList</name>
    <message>
        <source>Cannot add any more words. Maximum number of words= %1</source>
        <translation>Es können keine Wörter mehr hinzugefügt werden. Höchstzahl der Wörter= %1</translation>
    </message>
</context>
<context>
    <name>difreader</name>
    <message>
        <source>the quoted text on line %1 is never closed</source>
        <translation>der Text in Anführungszeichen in Zeile %1 wird nie geschlossen</translation>
    </message>
    <message>
        <source>a quoted text ends in a doubled quote at a line end, and neither way of reading it gives every record the cells the file&apos;s header promises</source>
        <translation>ein Text in Anführungszeichen endet am Zeilenende mit einem doppelten Anführungszeichen, und keine der beiden Lesarten gibt jedem Datensatz die Zellen, die der Kopf der Datei verspricht</translation>
    </message>
    <message>
        <source>it has only %1 lines, too few for a Data Interchange Format file</source>
        <translation>sie hat nur %1 Zeilen, zu wenige für eine Data-Interchange-Format-Datei</translation>
    </message>
    <message>
        <source>line %1 (&quot;%2&quot;) holds no whole number after a comma</source>
        <translation>Zeile %1 („%2“) enthält nach einem Komma keine ganze Zahl</translation>
    </message>
    <message>
        <source>the record that starts on line %1 ends before its %2 cells</source>
        <translation>der Datensatz, der in Zeile %1 beginnt, endet vor seinen %2 Zellen</translation>
    </message>
</context>
<context>
    <name>dlgExport</name>
    <message>
        <source>Export words</source>
        <translation>Wörter exportieren</translation>
    </message>
    <message>
        <source>Select words to export</source>
        <translation>Wörter für den Export wählen</translation>
    </message>
    <message>
        <source>Starting at word #:</source>
        <translation>Ab Wort Nr.:</translation>
    </message>
    <message>
        <source>Ending at word #: </source>
        <translation>Bis Wort Nr.: </translation>
    </message>
    <message>
        <source>Insert words into this file</source>
        <translation>Wörter in diese Datei einfügen</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Durchsuchen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Words to export</source>
        <translation>Wörter für den Export</translation>
    </message>
    <message>
        <source>Write the words to this file</source>
        <translation>Wörter in diese Datei schreiben</translation>
    </message>
    <message>
        <source>%1 file is currently in use.</source>
        <translation>Die Datei %1 ist gerade in Gebrauch.</translation>
    </message>
    <message>
        <source>Vocab Data (*.vcb)</source>
        <translation>Wortlisten (*.vcb)</translation>
    </message>
    <message>
        <source>Data Interchange Format (*.dif)</source>
        <translation>Data Interchange Format (*.dif)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Invalid file name.
%1</source>
        <translation>Ungültiger Dateiname.
%1</translation>
    </message>
    <message>
        <source>The name holds nothing but spaces.</source>
        <translation>Der Name besteht nur aus Leerzeichen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder; give the name of a file in it.</source>
        <translation>„%1“ ist ein Ordner; gib den Namen einer Datei darin an.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>Den Ordner „%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file.</source>
        <translation>„%1“ ist keine Datei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read.</source>
        <translation>„%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 No words were exported to it.</source>
        <translation>%1 Es wurden keine Wörter dorthin exportiert.</translation>
    </message>
    <message>
        <source>Please type the name of the file to write the words to, or choose one with Browse.</source>
        <translation>Bitte tippe den Namen der Datei ein, in die die Wörter geschrieben werden sollen, oder wähle eine mit Durchsuchen.</translation>
    </message>
    <message>
        <source>Please type the name of the list file to add the words to, or choose one with Browse.</source>
        <translation>Bitte tippe den Namen der Wortliste ein, der die Wörter hinzugefügt werden sollen, oder wähle eine mit Durchsuchen.</translation>
    </message>
    <message>
        <source>%1 words has been added to %2</source>
        <translation>%1 Wörter wurden zu %2 hinzugefügt</translation>
    </message>
    <message>
        <source>Invalid file name.</source>
        <translation>Ungültiger Dateiname.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 gibt es schon.
Möchtest du die Datei ersetzen?</translation>
    </message>
    <message>
        <source>%1 words written to %2</source>
        <translation>%1 Wörter in %2 geschrieben</translation>
    </message>
</context>
<context>
    <name>dlgGameOver</name>
    <message>
        <source>And the Champion is...</source>
        <translation>Und der Champion ist ...</translation>
    </message>
    <message>
        <source>Game Over.  Let&apos;s play again!!!</source>
        <translation>Spiel vorbei.  Spielen wir noch einmal!!!</translation>
    </message>
    <message>
        <source>Top Ten</source>
        <translation>Die besten zehn</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>&amp;Enter</source>
        <translation>&amp;Eintragen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the scores?</source>
        <translation>Möchtest du die Punktestände wirklich zurücksetzen?</translation>
    </message>
</context>
<context>
    <name>dlgIncorrectAnswer</name>
    <message>
        <source>Incorrect Answer</source>
        <translation>Falsche Antwort</translation>
    </message>
    <message>
        <source>Reinforce you knowledge:</source>
        <translation>Festige dein Wissen:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Unfold</source>
        <translation>Aufklappen</translation>
    </message>
    <message>
        <source>Type the word from memory</source>
        <translation>Das Wort aus dem Gedächtnis tippen</translation>
    </message>
    <message>
        <source>Fold</source>
        <translation>Zuklappen</translation>
    </message>
    <message>
        <source>Put the typing box away</source>
        <translation>Das Eingabefeld wieder zuklappen</translation>
    </message>
    <message>
        <source>The correct answer is: %1</source>
        <translation>Die richtige Antwort ist: %1</translation>
    </message>
    <message>
        <source>The correct word is: &apos;%1&apos;</source>
        <translation>Das richtige Wort ist: „%1“</translation>
    </message>
</context>
<context>
    <name>dlgMissedWords</name>
    <message>
        <source>Missed Words</source>
        <translation>Verfehlte Wörter</translation>
    </message>
    <message>
        <source>&amp;Play again on these words</source>
        <translation>Mit diesen Wörtern &amp;nochmal spielen</translation>
    </message>
    <message>
        <source>&amp;Quick Flash on them</source>
        <translation>Als &amp;Karteikarten</translation>
    </message>
    <message>
        <source>&amp;Save as a new list...</source>
        <translation>Als neue Liste &amp;speichern...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Sch&amp;ließen</translation>
    </message>
    <message>
        <source>You missed 1 word in this game:</source>
        <translation>In diesem Spiel hast du 1 Wort verfehlt:</translation>
    </message>
    <message>
        <source>You missed %1 words in this game:</source>
        <translation>In diesem Spiel hast du %1 Wörter verfehlt:</translation>
    </message>
    <message>
        <source>Save Missed Words As</source>
        <translation>Verfehlte Wörter speichern unter</translation>
    </message>
    <message>
        <source>The learning history of the new list could not be saved (%1).</source>
        <translation>Der Lernverlauf der neuen Liste konnte nicht gespeichert werden (%1).</translation>
    </message>
    <message>
        <source>%1 has been saved.</source>
        <translation>%1 wurde gespeichert.</translation>
    </message>
</context>
<context>
    <name>dlgQuickFlash</name>
    <message>
        <source>Dialog Caption</source>
        <translation>Karteikarten</translation>
    </message>
    <message>
        <source>Word card</source>
        <translation>Wortkarte</translation>
    </message>
    <message>
        <source>Definition card</source>
        <translation>Definitionskarte</translation>
    </message>
    <message>
        <source>&amp;Auto Flash</source>
        <translation>&amp;Automatisch</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>&amp;Definition first</source>
        <translation>&amp;Definition zuerst</translation>
    </message>
    <message>
        <source>&amp;Review due words</source>
        <translation>&amp;Fällige üben</translation>
    </message>
    <message>
        <source>Click on card</source>
        <translation>Klicke auf die Karte</translation>
    </message>
</context>
<context>
    <name>dlgReview</name>
    <message>
        <source>Review due words</source>
        <translation>Fällige Wörter wiederholen</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>Definition</source>
        <translation>Definition</translation>
    </message>
    <message>
        <source>&amp;Show answer</source>
        <translation>&amp;Antwort zeigen</translation>
    </message>
    <message>
        <source>Key 1</source>
        <translation>Taste 1</translation>
    </message>
    <message>
        <source>I knew it</source>
        <translation>Gewusst</translation>
    </message>
    <message>
        <source>Key 2</source>
        <translation>Taste 2</translation>
    </message>
    <message>
        <source>Not yet</source>
        <translation>Noch nicht</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Space shows the answer; 1: I knew it; 2: Not yet; Escape ends the review.</source>
        <translation>Leertaste zeigt die Antwort; 1: Gewusst; 2: Noch nicht; Esc beendet die Wiederholung.</translation>
    </message>
    <message>
        <source>Your current wordlist is empty</source>
        <translation>Deine aktuelle Wortliste ist leer</translation>
    </message>
    <message>
        <source>No words are due for review today. The next word falls due on %1.</source>
        <translation>Heute sind keine Wörter zur Wiederholung fällig. Das nächste Wort ist am %1 fällig.</translation>
    </message>
    <message>
        <source>Word %1 of %2</source>
        <translation>Wort %1 von %2</translation>
    </message>
    <message>
        <source>Review finished: %1 known, %2 not yet.</source>
        <translation>Wiederholung beendet: %1 gewusst, %2 noch nicht.</translation>
    </message>
</context>
<context>
    <name>dlgWordExist</name>
    <message>
        <source>Word already existed</source>
        <translation>Wort schon vorhanden</translation>
    </message>
    <message>
        <source>Add this word to current wordlist</source>
        <translation>Dieses Wort zur aktuellen Wortliste hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Y&amp;es To All</source>
        <translation>Ja, &amp;alle</translation>
    </message>
    <message>
        <source>N&amp;o To All</source>
        <translation>Nein, &amp;keine</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>A&amp;bbrechen</translation>
    </message>
    <message>
        <source>Word in current wordlist: </source>
        <translation>Wort in der aktuellen Wortliste: </translation>
    </message>
    <message>
        <source>Allow Modify</source>
        <translation>Ändern erlauben</translation>
    </message>
    <message>
        <source>Update changes</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; already exist. Add anyway?</source>
        <translation>„%1“ gibt es schon. Trotzdem hinzufügen?</translation>
    </message>
    <message>
        <source>Are you sure you want to change the content of this word?</source>
        <translation>Möchtest du den Inhalt dieses Wortes wirklich ändern?</translation>
    </message>
</context>
<context>
    <name>exportkinds</name>
    <message>
        <source>KDE vocabulary</source>
        <translation>KDE-Vokabeldatei</translation>
    </message>
    <message>
        <source>Export words as KDE vocabulary</source>
        <translation>Wörter als KDE-Vokabeldatei exportieren</translation>
    </message>
    <message>
        <source>Text for Anki and spreadsheets</source>
        <translation>Text für Anki und Tabellen</translation>
    </message>
    <message>
        <source>Export words as text for Anki and spreadsheets</source>
        <translation>Wörter als Text für Anki und Tabellen exportieren</translation>
    </message>
</context>
<context>
    <name>frmJumblix</name>
    <message>
        <source>Play Jumblix</source>
        <translation>Jumblix spielen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Zeigen</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Enter</source>
        <translation>&amp;Eingeben</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>Misses</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Answer :: Your answer</source>
        <translation>Antwort :: Deine Antwort</translation>
    </message>
    <message>
        <source>Level: </source>
        <translation>Stufe: </translation>
    </message>
    <message>
        <source>Plays:</source>
        <translation>Spiele:</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Punkte:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Neu starten</translation>
    </message>
    <message>
        <source>Top 10</source>
        <translation>Top 10</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Letter %1 of %2</source>
        <translation>Buchstabe %1 von %2</translation>
    </message>
    <message>
        <source>Please click Start to begin.</source>
        <translation>Bitte klicke auf Start, um zu beginnen.</translation>
    </message>
    <message>
        <source>Please click Restart to shuffle.</source>
        <translation>Bitte klicke auf Neu starten, um zu mischen.</translation>
    </message>
    <message>
        <source>Word List has been shuffled. Please click Start to begin.</source>
        <translation>Die Wortliste wurde gemischt. Bitte klicke auf Start, um zu beginnen.</translation>
    </message>
    <message>
        <source>Only the words you missed. Please click Start to begin.</source>
        <translation>Nur die verfehlten Wörter. Bitte klicke auf Start, um zu beginnen.</translation>
    </message>
    <message>
        <source>Hits: %1</source>
        <translation>Treffer: %1</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Stufe %1</translation>
    </message>
    <message>
        <source>(Timer Expired)</source>
        <translation>(Zeit abgelaufen)</translation>
    </message>
    <message>
        <source>Did you make the Top 10 list?</source>
        <translation>Hast du es unter die besten zehn geschafft?</translation>
    </message>
    <message>
        <source>Good bye. Thank you for playing The Jumblix!!!</source>
        <translation>Tschüss! Danke fürs Spielen von The Jumblix!!!</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Lexorn- The Jumblix: (Untitled)</source>
        <translation>Lexorn- The Jumblix: (Unbenannt)</translation>
    </message>
    <message>
        <source>Word:</source>
        <translation>Wort:</translation>
    </message>
    <message>
        <source>Definition:</source>
        <translation>Definition:</translation>
    </message>
    <message>
        <source>Sentence</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>&amp;New Word</source>
        <translation>&amp;Neues Wort</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>A&amp;bort</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Quick Flash</source>
        <translation>&amp;Karteikarten</translation>
    </message>
    <message>
        <source>&amp;Play Jumblix</source>
        <translation>&amp;Jumblix spielen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>S&amp;piel</translation>
    </message>
    <message>
        <source>&amp;Mood Setting</source>
        <translation>&amp;Musikstimmung</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Create Text File</source>
        <translation>Textdatei erstellen</translation>
    </message>
    <message>
        <source>&amp;Print Text...</source>
        <translation>Text &amp;drucken...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Delete Word</source>
        <translation>Wort &amp;löschen</translation>
    </message>
    <message>
        <source>Upbeat</source>
        <translation>Beschwingt</translation>
    </message>
    <message>
        <source>Soothing</source>
        <translation>Beruhigend</translation>
    </message>
    <message>
        <source>Music Off</source>
        <translation>Musik aus</translation>
    </message>
    <message>
        <source>Quick &amp;Flash</source>
        <translation>&amp;Karteikarten</translation>
    </message>
    <message>
        <source>Word list</source>
        <translation>Wortliste</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer there, so it has been taken off the recent lists.</source>
        <translation>„%1“ ist nicht mehr da und wurde aus den zuletzt geöffneten Listen genommen.</translation>
    </message>
    <message>
        <source>(Untitled)</source>
        <translation>(Unbenannt)</translation>
    </message>
    <message>
        <source>Vocabulary Word</source>
        <translation>Vokabel</translation>
    </message>
    <message>
        <source>Definition</source>
        <translation>Definition</translation>
    </message>
    <message>
        <source>Definition: </source>
        <translation>Definition: </translation>
    </message>
    <message>
        <source>Sentence: </source>
        <translation>Satz: </translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>Export as &amp;KDE Vocabulary...</source>
        <translation>Als &amp;KDE-Vokabeldatei exportieren...</translation>
    </message>
    <message>
        <source>Export as &amp;Text for Anki...</source>
        <translation>Als &amp;Text für Anki exportieren...</translation>
    </message>
    <message>
        <source>&amp;Review due words</source>
        <translation>&amp;Wiederholen, was fällig ist</translation>
    </message>
    <message>
        <source>Pro&amp;gress</source>
        <translation>&amp;Fortschritt</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>definition</source>
        <translation>Definition</translation>
    </message>
    <message>
        <source>sentence</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>%1 The top-ten table starts empty.</source>
        <translation>%1 Die Bestenliste beginnt leer.</translation>
    </message>
    <message>
        <source>The word you were editing is no longer in the list. Press Add to add your text as a new word, or Abort to leave it.</source>
        <translation>Das Wort, das du bearbeitet hast, ist nicht mehr in der Liste. Drücke Hinzufügen, um deinen Text als neues Wort hinzuzufügen, oder Abbrechen, um ihn zu verwerfen.</translation>
    </message>
    <message>
        <source>Update &apos;%1&apos;</source>
        <translation>„%1“ ändern</translation>
    </message>
    <message>
        <source>Word already exist.  Add word anyway?</source>
        <translation>Das Wort gibt es schon.  Trotzdem hinzufügen?</translation>
    </message>
    <message>
        <source>Add &apos;%1&apos;</source>
        <translation>„%1“ hinzufügen</translation>
    </message>
    <message>
        <source>Please select a word to delete or execute a search first.</source>
        <translation>Bitte wähle zuerst ein Wort zum Löschen oder suche danach.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos; ?</source>
        <translation>Möchtest du „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <translation>„%1“ löschen</translation>
    </message>
    <message>
        <source>Cannot delete: Your current wordlist is empty.</source>
        <translation>Löschen nicht möglich: Deine aktuelle Wortliste ist leer.</translation>
    </message>
    <message>
        <source>%1 is not in the list.</source>
        <translation>%1 ist nicht in der Liste.</translation>
    </message>
    <message>
        <source>The list is empty, so nothing was written to %1.</source>
        <translation>Die Liste ist leer, darum wurde nichts in %1 geschrieben.</translation>
    </message>
    <message>
        <source>End current lesson?</source>
        <translation>Aktuelle Lektion beenden?</translation>
    </message>
    <message>
        <source>Do you want to save changes?</source>
        <translation>Möchtest du die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>%1 has been saved.</source>
        <translation>%1 wurde gespeichert.</translation>
    </message>
    <message>
        <source>Save File As</source>
        <translation>Datei speichern unter</translation>
    </message>
    <message>
        <source>Your changes have not been saved.  Do you want to save them?</source>
        <translation>Deine Änderungen wurden nicht gespeichert.  Möchtest du sie speichern?</translation>
    </message>
    <message>
        <source>Your changes could not be saved.  Do you want to save them in another file?  (Cancel goes back to the list.)</source>
        <translation>Deine Änderungen konnten nicht gespeichert werden.  Möchtest du sie in einer anderen Datei speichern?  (Abbrechen führt zurück zur Liste.)</translation>
    </message>
    <message>
        <source>Your current wordlist is empty</source>
        <translation>Deine aktuelle Wortliste ist leer</translation>
    </message>
    <message>
        <source>Import words</source>
        <translation>Wörter importieren</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>%1 importieren</translation>
    </message>
    <message>
        <source>Cannot export: Your current wordlist is empty</source>
        <translation>Export nicht möglich: Deine aktuelle Wortliste ist leer</translation>
    </message>
    <message>
        <source>File not created: Your current wordlist is empty.</source>
        <translation>Datei nicht erstellt: Deine aktuelle Wortliste ist leer.</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
</context>
<context>
    <name>frmPrint</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Select Printer</source>
        <translation>Drucker wählen</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Ränder</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Exemplare</translation>
    </message>
    <message>
        <source>Number of copies:</source>
        <translation>Exemplare:</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Print Range</source>
        <translation>Druckbereich</translation>
    </message>
    <message>
        <source>Print all words</source>
        <translation>Alle Wörter drucken</translation>
    </message>
    <message>
        <source>Subset</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Bis:</translation>
    </message>
    <message>
        <source>Print item number of each word</source>
        <translation>Nummern mitdrucken</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Quer</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>&amp;Vorschau</translation>
    </message>
</context>
<context>
    <name>frmProgress</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Words in each box</source>
        <translation>Wörter in jedem Fach</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>Box %1</source>
        <translation>Fach %1</translation>
    </message>
    <message>
        <source>Due today</source>
        <translation>Heute fällig</translation>
    </message>
    <message>
        <source>Words reviewed per day, last %1 days</source>
        <translation>Wiederholte Wörter pro Tag, letzte %1 Tage</translation>
    </message>
    <message>
        <source>%1 words, %2 due today; %3 answers in the last %4 days.</source>
        <translation>%1 Wörter, %2 heute fällig; %3 Antworten in den letzten %4 Tagen.</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>The Jumblix</source>
        <translation>The Jumblix</translation>
    </message>
    <message>
        <source>Vocabulary trainer for Linux</source>
        <translation>Vokabeltrainer für Linux</translation>
    </message>
    <message>
        <source>Build your word lists, then learn them with scrambled letters and flash cards.</source>
        <translation>Lege deine Wortlisten an und lerne sie mit verwürfelten Buchstaben und Karteikarten.</translation>
    </message>
    <message>
        <source>Version %1.%2.%3a</source>
        <translation>Version %1.%2.%3a</translation>
    </message>
    <message>
        <source>The Jumblix(c) is already running.</source>
        <translation>The Jumblix(c) läuft bereits.</translation>
    </message>
</context>
<context>
    <name>historyfile</name>
    <message>
        <source>it is not a history file of this program</source>
        <translation>sie ist keine Verlaufsdatei dieses Programms</translation>
    </message>
    <message>
        <source>its list path is cut short</source>
        <translation>ihr Listenpfad ist abgeschnitten</translation>
    </message>
    <message>
        <source>its list path is not UTF-8</source>
        <translation>ihr Listenpfad ist kein UTF-8</translation>
    </message>
    <message>
        <source>it ends before the list&apos;s fingerprint</source>
        <translation>sie endet vor dem Fingerabdruck der Liste</translation>
    </message>
    <message>
        <source>it is too short</source>
        <translation>sie ist zu kurz</translation>
    </message>
    <message>
        <source>its checksum does not match</source>
        <translation>ihre Prüfsumme stimmt nicht</translation>
    </message>
    <message>
        <source>it ends inside its cards</source>
        <translation>sie endet mitten in ihren Karten</translation>
    </message>
    <message>
        <source>card %1 has an impossible box or day</source>
        <translation>Karte %1 hat ein unmögliches Fach oder einen unmöglichen Tag</translation>
    </message>
    <message>
        <source>its cards are out of order</source>
        <translation>ihre Karten sind nicht in der richtigen Reihenfolge</translation>
    </message>
    <message>
        <source>its days do not fill the rest of it</source>
        <translation>ihre Tage füllen den Rest der Datei nicht aus</translation>
    </message>
    <message>
        <source>day %1 is impossible or out of order</source>
        <translation>Tag %1 ist unmöglich oder nicht in der richtigen Reihenfolge</translation>
    </message>
    <message>
        <source>%1: its folder cannot be made</source>
        <translation>%1: ihr Ordner kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>importkinds</name>
    <message>
        <source>Vocab Data</source>
        <translation>Wortlisten</translation>
    </message>
    <message>
        <source>word lists</source>
        <translation>Wortlisten</translation>
    </message>
    <message>
        <source>Data Interchange Format</source>
        <translation>Data Interchange Format</translation>
    </message>
    <message>
        <source>Data Interchange Format files</source>
        <translation>Data-Interchange-Format-Dateien</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>text files</source>
        <translation>Textdateien</translation>
    </message>
    <message>
        <source>Comma-separated values</source>
        <translation>Kommagetrennte Werte</translation>
    </message>
    <message>
        <source>comma-separated values</source>
        <translation>kommagetrennten Werten</translation>
    </message>
    <message>
        <source>KDE vocabulary</source>
        <translation>KDE-Vokabeldatei</translation>
    </message>
    <message>
        <source>KDE vocabulary files</source>
        <translation>KDE-Vokabeldateien</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be imported: words are imported from %2.</source>
        <translation>„%1“ kann nicht importiert werden: Wörter werden importiert aus %2.</translation>
    </message>
</context>
<context>
    <name>kvtmlreader</name>
    <message>
        <source>its elements nest more than %1 deep (line %2)</source>
        <translation>ihre Elemente sind mehr als %1 Ebenen tief verschachtelt (Zeile %2)</translation>
    </message>
    <message>
        <source>it is KVTML version &quot;%1&quot; (line %2), and only versions 1 and 2.0 are read</source>
        <translation>sie ist KVTML-Version „%1“ (Zeile %2), und gelesen werden nur die Versionen 1 und 2.0</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>it declares entities of its own (%1), which no vocabulary file does</source>
        <translation>sie erklärt eigene Entitäten (%1), was keine Vokabeldatei tut</translation>
    </message>
    <message>
        <source>it is not a KDE vocabulary file: it starts with &lt;%1&gt;, not &lt;kvtml&gt; (%2)</source>
        <translation>sie ist keine KDE-Vokabeldatei: sie beginnt mit &lt;%1&gt;, nicht mit &lt;kvtml&gt; (%2)</translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>Zeile %1, Spalte %2</translation>
    </message>
    <message>
        <source>it holds no KDE vocabulary (no XML element at all)</source>
        <translation>sie enthält keine KDE-Vokabeln (überhaupt kein XML-Element)</translation>
    </message>
    <message>
        <source>it is cut short: it ends at %1 inside an open element</source>
        <translation>sie ist abgeschnitten: sie endet bei %1 in einem offenen Element</translation>
    </message>
    <message>
        <source>it is not well-formed XML: %1 (%2)</source>
        <translation>sie ist kein wohlgeformtes XML: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>kvtmlwriter</name>
    <message>
        <source>word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>definition</source>
        <translation>Definition</translation>
    </message>
    <message>
        <source>sentence</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>the %1 of entry %2 (&quot;%3&quot;) holds the character U+%4, which a KDE vocabulary file cannot store; change it and try again</source>
        <translation>das Feld „%1“ von Eintrag %2 („%3“) enthält das Zeichen U+%4, das eine KDE-Vokabeldatei nicht speichern kann; ändere es und versuche es noch einmal</translation>
    </message>
    <message>
        <source>Cannot write the KDE vocabulary file &quot;%1&quot;: %2.</source>
        <translation>Die KDE-Vokabeldatei „%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>listfile</name>
    <message>
        <source>word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>definition</source>
        <translation>Definition</translation>
    </message>
    <message>
        <source>sentence</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>the character &quot;%1&quot; (%2)</source>
        <translation>das Zeichen „%1“ (%2)</translation>
    </message>
    <message>
        <source>a broken character (a lone surrogate, %1)</source>
        <translation>ein defektes Zeichen (ein einzelnes Surrogat, %1)</translation>
    </message>
    <message>
        <source>no file name was given</source>
        <translation>es wurde kein Dateiname angegeben</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei gibt es nicht</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>sie ist keine Datei</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the file ends before its word count</source>
        <translation>die Datei endet vor ihrer Wortzahl</translation>
    </message>
    <message>
        <source>its word count is negative (%1)</source>
        <translation>ihre Wortzahl ist negativ (%1)</translation>
    </message>
    <message>
        <source>it ends inside entry %1 of %2</source>
        <translation>sie endet mitten in Eintrag %1 von %2</translation>
    </message>
    <message>
        <source>the %1 of entry %2 of %3 runs past the end of the file</source>
        <translation>das Feld „%1“ von Eintrag %2 von %3 reicht über das Ende der Datei hinaus</translation>
    </message>
    <message>
        <source>Cannot save the word list &quot;%1&quot;: %2.</source>
        <translation>Die Wortliste „%1“ kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>the %1 of entry %2 (&quot;%3&quot;) is %4 characters long; a word list file holds at most %5 in one text</source>
        <translation>das Feld „%1“ von Eintrag %2 („%3“) ist %4 Zeichen lang; eine Wortlistendatei fasst höchstens %5 in einem Text</translation>
    </message>
    <message>
        <source>the %1 of entry %2 (&quot;%3&quot;) holds %4, which a word list file cannot store; change it and save again</source>
        <translation>das Feld „%1“ von Eintrag %2 („%3“) enthält %4, das eine Wortlistendatei nicht speichern kann; ändere es und speichere noch einmal</translation>
    </message>
    <message>
        <source>The end of the word list &quot;%1&quot; is damaged: some characters could not be read; the list shows them as ?</source>
        <translation>Das Ende der Wortliste „%1“ ist beschädigt: Einige Zeichen konnten nicht gelesen werden; die Liste zeigt sie als ?</translation>
    </message>
    <message>
        <source>a word list file holds at most 32767 words</source>
        <translation>eine Wortlistendatei fasst höchstens 32767 Wörter</translation>
    </message>
    <message>
        <source>Cannot open the word list &quot;%1&quot;: %2.</source>
        <translation>Die Wortliste „%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>it is not a word list or it is damaged: %1</source>
        <translation>sie ist keine Wortliste oder sie ist beschädigt: %1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>A vocabulary trainer: word lists, a scrambled-letters game and flash cards.</source>
        <translation>Ein Vokabeltrainer: Wortlisten, ein Spiel mit verwürfelten Buchstaben und Karteikarten.</translation>
    </message>
    <message>
        <source>A word list to open, or a file to import words from (%1); a path or a file:// URI.</source>
        <translation>Eine Wortliste zum Öffnen oder eine Datei, aus der Wörter übernommen werden (%1); ein Pfad oder eine file://-Adresse.</translation>
    </message>
    <message>
        <source>jumblix opens one file at a time.</source>
        <translation>jumblix öffnet eine Datei auf einmal.</translation>
    </message>
</context>
<context>
    <name>printing</name>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>Seitennummer</translation>
    </message>
    <message>
        <source>Page preview</source>
        <translation>Seitenvorschau</translation>
    </message>
    <message>
        <source>%1 has encountered an error</source>
        <translation>Bei %1 ist ein Fehler aufgetreten</translation>
    </message>
</context>
<context>
    <name>startfile</name>
    <message>
        <source>No file was named to open.</source>
        <translation>Es wurde keine Datei zum Öffnen genannt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file on this computer, so it cannot be opened.</source>
        <translation>„%1“ ist keine Datei auf diesem Rechner und kann nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>textfile</name>
    <message>
        <source>word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>definition</source>
        <translation>Definition</translation>
    </message>
    <message>
        <source>sentence</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>the %1 of entry %2 (&quot;%3&quot;) holds a broken character (a lone surrogate, U+%4), which a text file cannot store; change it and try again</source>
        <translation>das Feld „%1“ von Eintrag %2 („%3“) enthält ein defektes Zeichen (ein einzelnes Surrogat, U+%4), das eine Textdatei nicht speichern kann; ändere es und versuche es noch einmal</translation>
    </message>
    <message>
        <source>Cannot create the text file &quot;%1&quot;: %2.</source>
        <translation>Die Textdatei „%1“ kann nicht erstellt werden: %2.</translation>
    </message>
</context>
<context>
    <name>topten</name>
    <message>
        <source>Cannot read the top-ten table &quot;%1&quot;: %2.</source>
        <translation>Die Bestenliste „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Cannot save the top-ten table &quot;%1&quot;: %2.</source>
        <translation>Die Bestenliste „%1“ kann nicht gespeichert werden: %2.</translation>
    </message>
</context>
<context>
    <name>wholefile</name>
    <message>
        <source>; the old file was put back as it was</source>
        <translation>; die alte Datei wurde so wiederhergestellt, wie sie war</translation>
    </message>
    <message>
        <source>; the old file could not be put back whole (%1)</source>
        <translation>; die alte Datei konnte nicht vollständig wiederhergestellt werden (%1)</translation>
    </message>
    <message>
        <source>no file name was given</source>
        <translation>es wurde kein Dateiname angegeben</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>sie ist keine Datei</translation>
    </message>
    <message>
        <source>the new file is in place, but the system could not confirm it reached the disk (%1)</source>
        <translation>die neue Datei ist an ihrem Platz, aber das System konnte nicht bestätigen, dass sie auf dem Datenträger angekommen ist (%1)</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei gibt es nicht</translation>
    </message>
    <message>
        <source>it is too large (%1 bytes)</source>
        <translation>sie ist zu groß (%1 Bytes)</translation>
    </message>
    <message>
        <source>it is too large (over %1 bytes)</source>
        <translation>sie ist zu groß (über %1 Bytes)</translation>
    </message>
</context>
<context>
    <name>wordimport</name>
    <message>
        <source>it is not a plain text file (save it as text in UTF-8 or Windows-1252)</source>
        <translation>sie ist keine reine Textdatei (speichere sie als Text in UTF-8 oder Windows-1252)</translation>
    </message>
    <message>
        <source>1 text was longer than a word list file can hold (%1 bytes) and cut to that length.</source>
        <translation>1 Text war länger, als eine Wortlistendatei fassen kann (%1 Bytes), und wurde auf diese Länge gekürzt.</translation>
    </message>
    <message>
        <source>%1 texts were longer than a word list file can hold (%2 bytes) and cut to that length.</source>
        <translation>%1 Texte waren länger, als eine Wortlistendatei fassen kann (%2 Bytes), und wurden auf diese Länge gekürzt.</translation>
    </message>
    <message>
        <source>%1 words added</source>
        <translation>%1 Wörter hinzugefügt</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: %2. No words were imported.</source>
        <translation>„%1“ kann nicht importiert werden: %2. Es wurden keine Wörter importiert.</translation>
    </message>
    <message>
        <source>%1 No words were imported.</source>
        <translation>%1 Es wurden keine Wörter importiert.</translation>
    </message>
    <message>
        <source>Cannot import any more words. Maximum number of words=%1</source>
        <translation>Es können keine Wörter mehr importiert werden. Höchstzahl der Wörter=%1</translation>
    </message>
    <message>
        <source>Cannot import words because this will exceed maximum number of words. Maximum number of words=%1</source>
        <translation>Die Wörter können nicht importiert werden, weil sonst die Höchstzahl der Wörter überschritten würde. Höchstzahl der Wörter=%1</translation>
    </message>
    <message>
        <source>%1 words imported</source>
        <translation>%1 Wörter importiert</translation>
    </message>
    <message>
        <source>1 row of &quot;%1&quot; held more than three columns; only the first three (word, definition, sentence) were imported, the others were left out.</source>
        <translation>1 Zeile von „%1“ hatte mehr als drei Spalten; nur die ersten drei (Wort, Definition, Satz) wurden importiert, die übrigen weggelassen.</translation>
    </message>
    <message>
        <source>%1 rows of &quot;%2&quot; held more than three columns; only the first three (word, definition, sentence) were imported, the others were left out.</source>
        <translation>%1 Zeilen von „%2“ hatten mehr als drei Spalten; nur die ersten drei (Wort, Definition, Satz) wurden importiert, die übrigen weggelassen.</translation>
    </message>
</context>
</TS>
