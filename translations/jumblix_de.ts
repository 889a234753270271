<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
</TS>
