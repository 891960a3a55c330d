<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Ballot</name>
    <message>
        <location filename="../election/election.cpp" line="+317"/>
        <location filename="../windows/texts.h" line="+135"/>
        <source>None of the Above</source>
        <comment>the write-in box&apos;s text for a vote for nobody</comment>
        <translation>Keiner der Genannten</translation>
    </message>
    <message>
        <location filename="../windows/texts.h" line="-41"/>
        <source>Selection</source>
        <comment>frame caption</comment>
        <translation>Ihre Wahl</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Write-in Candidate:</source>
        <translation>Eigener Vorschlag:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Write-in Candidate</source>
        <comment>accessible name of the write-in option</comment>
        <translation>Eigener Vorschlag</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Write-in candidate name</source>
        <comment>accessible name of the write-in box</comment>
        <translation>Name des eigenen Vorschlags</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Candidate for the #%1 Party:</source>
        <comment>row label before the operator&apos;s slate is shown; %1 is the row number</comment>
        <translation>Kandidat der Partei Nr. %1:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Candidate #%1</source>
        <comment>option before the operator&apos;s slate is shown; %1 is the row number</comment>
        <translation>Kandidat Nr. %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Candidate for the %1 party:</source>
        <comment>row label; %1 is the party&apos;s name exactly as the operator typed it</comment>
        <translation>Kandidat der Partei %1:</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>You have placed your vote for %1<byte value="xd"/>
Accept this vote and continue?.</source>
        <comment>confirmation; %1 is the name in double quotes</comment>
        <translation>Sie haben für %1 gestimmt.<byte value="xd"/>
Diese Stimme bestätigen und weiter?</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>You have placed your vote for against %1<byte value="xd"/>
Accept this vote and continue?.</source>
        <comment>confirmation of a vote against; %1 is the name in double quotes</comment>
        <translation>Sie haben gegen %1 gestimmt.<byte value="xd"/>
Diese Stimme bestätigen und weiter?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>You have chosen not to vote for any candidate.<byte value="xd"/>
Accept this decision and continue?</source>
        <translation>Sie haben sich entschieden, für keinen Kandidaten zu stimmen.<byte value="xd"/>
Diese Entscheidung bestätigen und weiter?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Selected: %1</source>
        <comment>read when a ballot opens; %1 is the selected candidate&apos;s name</comment>
        <translation>Ausgewählt: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Selected: Write-in Candidate, typed: %1</source>
        <comment>read when a ballot opens; %1 is the write-in box&apos;s text</comment>
        <translation>Ausgewählt: Eigener Vorschlag, eingegeben: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Selected: Write-in Candidate, nothing typed</source>
        <comment>read when a ballot opens with an empty write-in box</comment>
        <translation>Ausgewählt: Eigener Vorschlag, nichts eingegeben</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A name can have at most %1 characters. What was pasted has been cut to fit.</source>
        <comment>message after a paste into the write-in box; %1 is the number of characters</comment>
        <translation>Ein Name darf höchstens %1 Zeichen haben. Der eingefügte Text wurde passend gekürzt.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../commandline/command_line.cpp" line="+34"/>
        <source>Use the data files in DIR instead.</source>
        <translation>Stattdessen die Datendateien im Ordner DIR verwenden.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Show the results of the election full screen, as for a room, without setup; Esc ends. Reads the data files without changing them.</source>
        <translation>Die Ergebnisse der Wahl bildschirmfüllend zeigen, wie für einen Saal, ohne Einrichtung; Esc beendet. Liest die Datendateien, ohne sie zu ändern.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Combine the data folders of the polling stations given as arguments into the new folder named by --into, and exit.</source>
        <translation>Die als Argumente angegebenen Datenordner der Wahllokale in dem neuen Ordner zusammenführen, den --into nennt, und beenden.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The new folder for --merge; it must not exist or must be empty.</source>
        <translation>Der neue Ordner für --merge; er darf noch nicht existieren oder muss leer sein.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Speak the language CODE (such as fr, de or es) instead of the system&apos;s.</source>
        <translation>In der Sprache CODE (etwa fr, de oder es) statt in der des Systems sprechen.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ballotine stages a mock election at one shared computer, to show how a ballot that allows votes against candidates changes the result.</source>
        <translation>Ballotine veranstaltet eine Probewahl an einem gemeinsamen Computer, um zu zeigen, wie ein Stimmzettel, der auch Stimmen gegen Kandidaten erlaubt, das Ergebnis verändert.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>With --merge: a station&apos;s data folder.</source>
        <translation>Mit --merge: der Datenordner eines Wahllokals.</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Copyright (C) 2024 the Ballotine developers.</source>
        <translation>Copyright (C) 2024 die Entwickler von Ballotine.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.</source>
        <translation>Lizenz GPLv3+: GNU GPL Version 3 oder neuer &lt;https://gnu.org/licenses/gpl.html&gt;.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This is free software: you are free to change and redistribute it.</source>
        <translation>Dies ist freie Software: Sie dürfen sie verändern und weitergeben.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There is NO WARRANTY, to the extent permitted by law.</source>
        <translation>Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>The guide for teachers: %1</source>
        <translation>Die Anleitung für Lehrkräfte: %1</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>--merge cannot be combined with --%1.</source>
        <translation>--merge kann nicht mit --%1 kombiniert werden.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The data folder %1 is not a folder.</source>
        <translation>Der Datenordner %1 ist kein Ordner.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The data folder %1 does not exist.</source>
        <translation>Den Datenordner %1 gibt es nicht.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Try --help for the options.</source>
        <translation>Mit --help werden die Optionen angezeigt.</translation>
    </message>
    <message>
        <location line="-306"/>
        <source>Write a report of the election to FILE and exit; its extension names the format: %1.</source>
        <translation>Einen Bericht über die Wahl in FILE schreiben und beenden; die Dateiendung bestimmt das Format: %1.</translation>
    </message>
    <message>
        <location line="+208"/>
        <source>Without --data-dir the data files are in %1.</source>
        <translation>Ohne --data-dir liegen die Datendateien hier: %1.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>--merge needs one or more station folders and --into NEW_DIR.</source>
        <translation>--merge braucht einen oder mehrere Ordner von Wahllokalen und --into NEW_DIR.</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Unexpected argument: %1</source>
        <translation>Unerwartetes Argument: %1</translation>
    </message>
    <message>
        <location filename="../commandline/data_folder.cpp" line="+41"/>
        <source>HOME is not set, so there is no user&apos;s data folder; set HOME or name a folder with --data-dir.</source>
        <translation>HOME ist nicht gesetzt, daher gibt es keinen Datenordner des Benutzers; setzen Sie HOME oder geben Sie mit --data-dir einen Ordner an.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>the user&apos;s application data folder (%1)</source>
        <translation>der Anwendungsdatenordner des Benutzers (%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the folder of the executable (%1)</source>
        <translation>der Ordner des Programms (%1)</translation>
    </message>
    <message>
        <location filename="../commandline/merge_command.cpp" line="+20"/>
        <source>Nothing was merged and nothing was written.</source>
        <translation>Es wurde nichts zusammengeführt und nichts geschrieben.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Merged one station folder into %1.</source>
        <translation>Einen Ordner eines Wahllokals in %1 zusammengeführt.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Merged %n station folders into %1.</source>
        <translation>
            <numerusform>%n Ordner eines Wahllokals in %1 zusammengeführt.</numerusform>
            <numerusform>%n Ordner von Wahllokalen in %1 zusammengeführt.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Votes in process 1: %1; in process 2: %2; signatures: %3.</source>
        <translation>Stimmen in Verfahren 1: %1; in Verfahren 2: %2; Unterschriften: %3.</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <location filename="../commandline/language.cpp" line="+38"/>
        <source>Mock Election</source>
        <translation>Probewahl</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>election;vote;ballot;classroom;</source>
        <translation>Wahl;Abstimmung;Stimmzettel;Klassenzimmer;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mock election comparing a single-choice ballot with votes for or against</source>
        <translation>Probewahl: ein Stimmzettel mit einer Stimme im Vergleich zu Stimmen dafür oder dagegen</translation>
    </message>
</context>
<context>
    <name>Election</name>
    <message>
        <location filename="../election/election.cpp" line="-185"/>
        <source>The earlier election cannot be kept in the folder %1 of %2: %3.<byte value="xd"/>
Make %1 a folder of your own that only you may change, or tick &quot;Retain votes from previous runs&quot;.</source>
        <comment>%1 is the folder&apos;s name, earlier; %2 the data folder; %3 the reason</comment>
        <translation>Die frühere Wahl kann nicht im Ordner %1 von %2 aufbewahrt werden: %3.<byte value="xd"/>
Machen Sie %1 zu einem eigenen Ordner, den nur Sie ändern dürfen, oder kreuzen Sie „Stimmen früherer Durchgänge behalten“ an.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>the earlier election could not be kept in %1: %2</source>
        <comment>%1 is the folder, %2 the reason</comment>
        <translation>die frühere Wahl konnte nicht in %1 aufbewahrt werden: %2</translation>
    </message>
    <message>
        <location line="+172"/>
        <source>This vote could not be recorded: the count for %1 has reached its limit.<byte value="xd"/>
Please make another choice.</source>
        <translation>Diese Stimme konnte nicht gezählt werden: Die Stimmenzahl für %1 hat ihre Grenze erreicht.<byte value="xd"/>
Bitte treffen Sie eine andere Wahl.</translation>
    </message>
</context>
<context>
    <name>File</name>
    <message>
        <location filename="../storage/failure.cpp" line="+12"/>
        <source>Marrowby File Manager - Load File</source>
        <comment>title</comment>
        <translation>Marrowby-Dateimanager - Datei laden</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Marrowby File Manager - Save Text File</source>
        <comment>title</comment>
        <translation>Marrowby-Dateimanager - Textdatei speichern</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Error opening %1, error: %2</source>
        <comment>%1 is the file, %2 the reason</comment>
        <translation>Fehler beim Öffnen von %1, Fehler: %2</translation>
    </message>
    <message>
        <location filename="../storage/data_file.cpp" line="+87"/>
        <location filename="../storage/data_folder.cpp" line="+365"/>
        <source>No file name specified</source>
        <translation>Kein Dateiname angegeben</translation>
    </message>
    <message>
        <location filename="../storage/atomic_write.cpp" line="+80"/>
        <source>Filename refers to a directory</source>
        <translation>Der Name bezeichnet einen Ordner</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not a regular file</source>
        <translation>Keine gewöhnliche Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Existing file %1 is not writable</source>
        <translation>Die vorhandene Datei %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>%1: the folder is marked append-only, so no file can be saved in it</source>
        <comment>%1 is the system&apos;s reason</comment>
        <translation>%1: Der Ordner ist als „nur anhängen“ (append-only) markiert, daher kann keine Datei darin gespeichert werden</translation>
    </message>
    <message>
        <location filename="../storage/data_folder.cpp" line="-68"/>
        <source>It is a link to a file that cannot be reached</source>
        <translation>Es ist ein Verweis auf eine Datei, die nicht erreichbar ist</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>It is a link that was put there after the run read its files, so it was left alone</source>
        <translation>Es ist ein Verweis, der dort angelegt wurde, nachdem der Durchgang seine Dateien gelesen hatte; er wurde nicht angetastet</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>It is a link that belongs to another user, so it was left alone</source>
        <translation>Es ist ein Verweis, der einem anderen Benutzer gehört; er wurde nicht angetastet</translation>
    </message>
    <message>
        <location filename="../storage/posix.cpp" line="+180"/>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 belongs to another user or others may change it</source>
        <translation>%1 gehört einem anderen Benutzer oder andere dürfen ihn ändern</translation>
    </message>
    <message>
        <location filename="../storage/output_file.cpp" line="+52"/>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is a link; name the file itself</source>
        <translation>es ist ein Verweis; geben Sie die Datei selbst an</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <location filename="../storage/data_file.cpp" line="-4"/>
        <source>The file was left untouched because it could not be read at start</source>
        <translation>Die Datei wurde nicht verändert, weil sie beim Start nicht gelesen werden konnte</translation>
    </message>
</context>
<context>
    <name>Presentation</name>
    <message>
        <location filename="../windows/texts.h" line="+162"/>
        <source>Presentation of the results</source>
        <comment>accessible name of the full-screen view</comment>
        <translation>Präsentation der Ergebnisse</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>… and %n more</source>
        <comment>lines after this page</comment>
        <translation>
            <numerusform>… und %n weitere</numerusform>
            <numerusform>… und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>+ votes for   − votes against   ┃ net support</source>
        <comment>keep the signs + − ┃ as they are</comment>
        <translation>+ Stimmen dafür   − Stimmen dagegen   ┃ Nettounterstützung</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1, %2, %3</source>
        <comment>place, name and figures of a line, read out</comment>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>Space: next part   Home: everything   Esc: leave</source>
        <comment>the keys of the presentation</comment>
        <translation>Leertaste: nächster Teil   Pos1: alles   Esc: beenden</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1, leader</source>
        <comment>%1 is a line&apos;s figures; the line leads its process</comment>
        <translation>%1, vorne</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <location line="+78"/>
        <source>Ballotine is already running with its data files in %1.<byte value="xd"/>
<byte value="xd"/>
Please use that copy: two copies would overwrite each other&apos;s votes. This one will close now.</source>
        <comment>%1 is the data folder</comment>
        <translation>Ballotine läuft bereits mit seinen Datendateien in %1.<byte value="xd"/>
<byte value="xd"/>
Bitte verwenden Sie diese Kopie: Zwei Kopien würden sich gegenseitig die Stimmen überschreiben. Diese hier wird jetzt geschlossen.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Ballotine cannot lock its data folder %1: %2.<byte value="xd"/>
<byte value="xd"/>
Without that lock a second copy could use the same files and overwrite this one&apos;s votes, so this one will close now.</source>
        <comment>%1 is the folder, %2 the system&apos;s reason</comment>
        <translation>Ballotine kann seinen Datenordner %1 nicht sperren: %2.<byte value="xd"/>
<byte value="xd"/>
Ohne diese Sperre könnte eine zweite Kopie dieselben Dateien verwenden und die Stimmen dieser Kopie überschreiben; deshalb wird sie jetzt geschlossen.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The guide is not installed with this copy of Ballotine.</source>
        <translation>Die Anleitung ist mit dieser Kopie von Ballotine nicht installiert.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No browser could open the guide. It is the file %1.</source>
        <comment>%1 is its path</comment>
        <translation>Kein Browser konnte die Anleitung öffnen. Sie ist die Datei %1.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <location filename="../commandline/language.cpp" line="-9"/>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt Hilfe zu den Kommandozeilenoptionen an.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Displays help including Qt specific options.</source>
        <translation>Zeigt Hilfe einschließlich Qt-spezifischer Optionen an.</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <location line="-10"/>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <location filename="../report/report_texts.h" line="+13"/>
        <source>Results of Simulated Election</source>
        <comment>report title</comment>
        <translation>Ergebnisse der simulierten Wahl</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #%1</source>
        <comment>%1 is 1 or 2</comment>
        <translation>Verfahren Nr. %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(abstained)</source>
        <comment>the abstention line&apos;s name</comment>
        <translation>(Enthaltung)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No votes have been recorded yet.</source>
        <translation>Es wurden noch keine Stimmen abgegeben.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Only process #%1 has votes so far, so there is nothing to compare yet.</source>
        <translation>Bisher hat nur Verfahren Nr. %1 Stimmen, es gibt also noch nichts zu vergleichen.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The two processes agree: %1 leads both.</source>
        <comment>%1 is the leader&apos;s name</comment>
        <translation>Die beiden Verfahren stimmen überein: %1 liegt in beiden vorn.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The two processes disagree: %1 leads process #1, %2 leads process #2.</source>
        <translation>Die beiden Verfahren sind sich nicht einig: %1 liegt in Verfahren Nr. 1 vorn, %2 in Verfahren Nr. 2.</translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%1 had the most votes in process #1 (%n of %2).</source>
        <comment>%1 is the leader&apos;s name, %2 the ballots of process 1</comment>
        <translation>
            <numerusform>%1 hatte die meisten Stimmen in Verfahren Nr. 1 (%n von %2).</numerusform>
            <numerusform>%1 hatte die meisten Stimmen in Verfahren Nr. 1 (%n von %2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%n names tie for the most votes in process #1 (%2 each); %1 is ranked first.</source>
        <comment>%1 is the name ranked first, %2 the votes each has</comment>
        <translation>
            <numerusform>%n Name hat die meisten Stimmen in Verfahren Nr. 1 (%2); %1 steht an erster Stelle.</numerusform>
            <numerusform>%n Namen liegen mit den meisten Stimmen in Verfahren Nr. 1 gleichauf (je %2); %1 steht an erster Stelle.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>In process #2, %n voted against %1 and %2 for: more voters opposed than supported this name.</source>
        <comment>%1 is the name, %n the votes against, %2 the votes for</comment>
        <translation>
            <numerusform>In Verfahren Nr. 2 stimmte %n Person gegen %1 und %2 dafür: Mehr Wähler lehnten diesen Namen ab, als ihn unterstützten.</numerusform>
            <numerusform>In Verfahren Nr. 2 stimmten %n Personen gegen %1 und %2 dafür: Mehr Wähler lehnten diesen Namen ab, als ihn unterstützten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>In process #2, %n voted for %1 and %2 against: more voters supported than opposed this name.</source>
        <comment>%1 is the name, %n the votes for, %2 the votes against</comment>
        <translation>
            <numerusform>In Verfahren Nr. 2 stimmte %n Person für %1 und %2 dagegen: Mehr Wähler unterstützten diesen Namen, als ihn ablehnten.</numerusform>
            <numerusform>In Verfahren Nr. 2 stimmten %n Personen für %1 und %2 dagegen: Mehr Wähler unterstützten diesen Namen, als ihn ablehnten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>In process #2, as many voters voted against %1 as for: %n each.</source>
        <comment>%1 is the name</comment>
        <translation>
            <numerusform>In Verfahren Nr. 2 stimmten ebenso viele gegen %1 wie dafür: je %n.</numerusform>
            <numerusform>In Verfahren Nr. 2 stimmten ebenso viele gegen %1 wie dafür: je %n.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>In process #2, no voter voted for or against %1.</source>
        <translation>In Verfahren Nr. 2 stimmte niemand für oder gegen %1.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The votes against did not change the leader: %1 leads process #2 too.</source>
        <translation>Die Gegenstimmen änderten nichts an der Spitze: %1 liegt auch in Verfahren Nr. 2 vorn.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The votes against changed the leader: %1 leads process #2, with net %2.</source>
        <translation>Die Gegenstimmen änderten die Spitze: %1 liegt in Verfahren Nr. 2 vorn, mit Saldo %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Leader: %1 (net %2)</source>
        <translation>Vorn: %1 (Saldo %2)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Leader: %1 (net %2), tied at the top: the ranking puts it first</source>
        <translation>Vorn: %1 (Saldo %2), gleichauf an der Spitze: Die Rangfolge setzt diesen Namen zuerst</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No votes</source>
        <translation>Keine Stimmen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>1 vote</source>
        <comment>beside a process 1 bar</comment>
        <translation>1 Stimme</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n votes</source>
        <comment>beside a process 1 bar</comment>
        <translation>
            <numerusform>%n Stimme</numerusform>
            <numerusform>%n Stimmen</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 for, %2 against, net %3</source>
        <translation>%1 dafür, %2 dagegen, Saldo %3</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>… and %n more (the CSV or JSON report lists them all)</source>
        <translation>
            <numerusform>… und %n weiterer Eintrag (der CSV- oder JSON-Bericht führt alle auf)</numerusform>
            <numerusform>… und %n weitere Einträge (der CSV- oder JSON-Bericht führt alle auf)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Rank	For	Against	Net	Name</source>
        <comment>plain text column heads, tab separated</comment>
        <translation>Rang	Dafür	Dagegen	Saldo	Name</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 or %2</source>
        <comment>the last of a list of choices</comment>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot tell the format of %1: the name must end in %2.</source>
        <comment>%2 lists the extensions</comment>
        <translation>Das Format von %1 ist nicht zu erkennen: Der Name muss auf %2 enden.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>PDF document (*.pdf)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>SVG picture (*.svg)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>SVG-Bild (*.svg)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>PNG picture (*.png)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>CSV table (*.csv)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>CSV-Tabelle (*.csv)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>JSON data (*.json)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>JSON-Daten (*.json)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Plain text (*.txt)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Reiner Text (*.txt)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>votes for</source>
        <comment>legend of the bars</comment>
        <translation>Stimmen dafür</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>votes against</source>
        <comment>legend of the bars</comment>
        <translation>Stimmen dagegen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Results of Simulated Election, page %1</source>
        <comment>heading of the report&apos;s later pages</comment>
        <translation>Ergebnisse der simulierten Wahl, Seite %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Made %1 from the data folder &quot;%2&quot;</source>
        <comment>%1 is the date and time, %2 the folder&apos;s name</comment>
        <translation>Erstellt am %1 aus dem Datenordner „%2“</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Made %1</source>
        <comment>%1 is the date and time</comment>
        <translation>Erstellt am %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #%1, ballots: %2</source>
        <comment>the heading of a process, with its number of ballots</comment>
        <translation>Verfahren Nr. %1, Stimmzettel: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cannot write the report to %1: %2.</source>
        <translation>Der Bericht kann nicht nach %1 geschrieben werden: %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot write the report to %1: it is one of the data files.</source>
        <translation>Der Bericht kann nicht nach %1 geschrieben werden: Das ist eine der Datendateien.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot read the data folder %1.</source>
        <translation>Der Datenordner %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot read the data: %1</source>
        <comment>%1 is the reason the file could not be read</comment>
        <translation>Die Daten können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 is not a file.</source>
        <translation>%1 ist keine Datei.</translation>
    </message>
</context>
<context>
    <name>Shared</name>
    <message>
        <location filename="../windows/texts.h" line="-455"/>
        <source>Done</source>
        <comment>button</comment>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>Stations</name>
    <message>
        <location filename="../stations/stations.cpp" line="+453"/>
        <source>it is not a plain file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <location line="-324"/>
        <source>The station folder %1 is in use by a running copy of Ballotine; close that copy first.</source>
        <translation>Der Ordner des Wahllokals %1 wird von einer laufenden Kopie von Ballotine benutzt; schließen Sie diese Kopie zuerst.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>The folder %1 is not empty; a merge needs a new or an empty folder, so that no vote is counted twice.</source>
        <translation>Der Ordner %1 ist nicht leer; zum Zusammenführen braucht es einen neuen oder leeren Ordner, damit keine Stimme doppelt gezählt wird.</translation>
    </message>
    <message>
        <location line="+391"/>
        <source>%1 exists and is not a folder.</source>
        <translation>%1 existiert und ist kein Ordner.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The folder %1 that is to hold %2 does not exist.</source>
        <translation>Der Ordner %1, der %2 aufnehmen soll, existiert nicht.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The merged folder %1 cannot be made in the station folder %2.</source>
        <translation>Der zusammengeführte Ordner %1 kann nicht im Ordner des Wahllokals %2 angelegt werden.</translation>
    </message>
    <message>
        <location line="-181"/>
        <source>A count of %1 in %2 of the station %3 lies outside the 32-bit range.</source>
        <translation>Eine Zahl von %1 in %2 des Wahllokals %3 liegt außerhalb des 32-Bit-Bereichs.</translation>
    </message>
    <message>
        <location line="-213"/>
        <source>The folder %1 is in use by a running copy of Ballotine; a merge needs a folder no copy is using.</source>
        <translation>Der Ordner %1 wird von einer laufenden Kopie von Ballotine benutzt; zum Zusammenführen ist ein Ordner nötig, den keine Kopie benutzt.</translation>
    </message>
    <message>
        <location line="+220"/>
        <source>The votes for %1 in %2 would pass the 32-bit limit of %3 when added up over the stations %4.</source>
        <translation>Die Stimmen für %1 in %2 würden, über die Wahllokale %4 zusammengezählt, die 32-Bit-Grenze von %3 überschreiten.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The station folder %1 does not exist.</source>
        <translation>Der Ordner des Wahllokals %1 existiert nicht.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The station folder %1 is not a folder.</source>
        <translation>Der Ordner des Wahllokals %1 ist kein Ordner.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The station folder %1 cannot be read: %2</source>
        <translation>Der Ordner des Wahllokals %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The file %1 of the station folder %2 cannot be read: %3</source>
        <translation>Die Datei %1 im Ordner des Wahllokals %2 kann nicht gelesen werden: %3</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The station folder %1 holds no data files (%2, %3, %4).</source>
        <translation>Der Ordner des Wahllokals %1 enthält keine Datendateien (%2, %3, %4).</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The station folder %1 is given twice (also as %2); its votes would count twice.</source>
        <translation>Der Ordner des Wahllokals %1 ist zweimal angegeben (auch als %2); seine Stimmen würden doppelt zählen.</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>The file %1 of the station folder %2 is the file %3 of the station folder %4; its votes would count twice.</source>
        <translation>Die Datei %1 des Ordners des Wahllokals %2 ist die Datei %3 des Ordners des Wahllokals %4; ihre Stimmen würden doppelt zählen.</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>process 1</source>
        <translation>Verfahren 1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>process 2</source>
        <translation>Verfahren 2</translation>
    </message>
    <message>
        <location line="-33"/>
        <location line="+54"/>
        <location line="+6"/>
        <source>The merged folder %1 cannot be written: %2</source>
        <translation>Der zusammengeführte Ordner %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>formPetition</name>
    <message>
        <location filename="../windows/texts.h" line="+371"/>
        <source>Done</source>
        <comment>button that closes the window</comment>
        <translation>Fertig</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Form1</source>
        <comment>window title</comment>
        <translation>Petition</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is a simple petition to enhance the electoral process by giving the people as much opportunity to vote against someone as they have to vote for someone.</source>
        <translation>Dies ist eine einfache Petition für ein besseres Wahlverfahren: Jeder soll genauso gegen jemanden stimmen können, wie er für jemanden stimmen kann.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sign the Petition</source>
        <comment>button</comment>
        <translation>Petition unterschreiben</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>If you would like to sign the petition, please enter your full legal name here.</source>
        <translation>Wenn Sie die Petition unterschreiben möchten, geben Sie hier bitte Ihren vollständigen amtlichen Namen ein.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Signature - Name</source>
        <translation>Unterschrift - Name</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please input your home zip code here to distinguish you from anyone else who may have the same legal name.</source>
        <translation>Bitte geben Sie hier die Postleitzahl Ihres Wohnorts ein, damit man Sie von anderen Menschen mit demselben Namen unterscheiden kann.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Signature - Zip</source>
        <translation>Unterschrift - Postleitzahl</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>You didn&apos;t enter a zip code.  You may have your name entered without a zip code, or you may start over and re-enter your name and zip code.<byte value="xd"/>
<byte value="xd"/>
Would you like to start over?</source>
        <translation>Sie haben keine Postleitzahl eingegeben. Sie können Ihren Namen ohne Postleitzahl eintragen lassen oder von vorn beginnen und Namen und Postleitzahl neu eingeben.<byte value="xd"/>
<byte value="xd"/>
Möchten Sie von vorn beginnen?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Signing aborted.</source>
        <translation>Unterschreiben abgebrochen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>That&apos;s %1 so far. Thank you very much!</source>
        <comment>%1 is the number of signatures</comment>
        <translation>Unterschriften bis jetzt: %1. Vielen Dank!</translation>
    </message>
</context>
<context>
    <name>formProcess1</name>
    <message>
        <location line="-242"/>
        <source>Cast Vote - Process #1</source>
        <comment>window title</comment>
        <translation>Abstimmen - Verfahren Nr. 1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please select a candidate and then click the &quot;Done&quot; button.</source>
        <translation>Bitte wählen Sie einen Kandidaten und klicken Sie dann auf „Fertig“.</translation>
    </message>
</context>
<context>
    <name>formProcess2</name>
    <message>
        <location line="+8"/>
        <source>Cast Vote - Process #2</source>
        <comment>window title</comment>
        <translation>Abstimmen - Verfahren Nr. 2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please indicate the type of vote you would like to cast,  and select a candidate.</source>
        <translation>Bitte geben Sie an, welche Art von Stimme Sie abgeben möchten, und wählen Sie einen Kandidaten.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Then click the &quot;Done&quot; button.</source>
        <translation>Klicken Sie dann auf „Fertig“.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is a vote &quot;for&quot; the indicated candidate.</source>
        <translation>Dies ist eine Stimme „für“ den angegebenen Kandidaten.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This is a vote &quot;against&quot; the indicated candidate.</source>
        <translation>Dies ist eine Stimme „gegen“ den angegebenen Kandidaten.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Type of vote</source>
        <comment>accessible name of the for/against options</comment>
        <translation>Art der Stimme</translation>
    </message>
</context>
<context>
    <name>formResults</name>
    <message>
        <location line="+8"/>
        <source>Done</source>
        <comment>button that closes the window</comment>
        <translation>Fertig</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Results of Simulated Election</source>
        <comment>window title</comment>
        <translation>Ergebnisse der simulierten Wahl</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Process #1</source>
        <translation>Verfahren Nr. 1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #2</source>
        <translation>Verfahren Nr. 2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #1 results</source>
        <comment>accessible name</comment>
        <translation>Ergebnisse von Verfahren Nr. 1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #2 results</source>
        <comment>accessible name</comment>
        <translation>Ergebnisse von Verfahren Nr. 2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Petition</source>
        <comment>button</comment>
        <translation>Zur Petition</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Copy Results</source>
        <comment>context menu</comment>
        <translation>Ergebnisse kopieren</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save Report…</source>
        <comment>context menu</comment>
        <translation>Bericht speichern…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save Report</source>
        <comment>file dialog title</comment>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>results.pdf</source>
        <comment>suggested file name of a saved report</comment>
        <translation>ergebnisse.pdf</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1, %2, %3 for, %4 against, net %5</source>
        <comment>a results entry read aloud: rank, name, for votes, against votes, for minus against</comment>
        <translation>%1, %2, %3 dafür, %4 dagegen, Saldo %5</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1, %2, 1 vote</source>
        <comment>a process 1 results entry with one vote read aloud: rank, name</comment>
        <translation>%1, %2, 1 Stimme</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%1, %2, %n votes</source>
        <comment>a process 1 results entry read aloud: rank, name, number of votes</comment>
        <translation>
            <numerusform>%1, %2, %n Stimme</numerusform>
            <numerusform>%1, %2, %n Stimmen</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>abstained</source>
        <comment>the abstention line&apos;s name, read aloud</comment>
        <translation>Enthaltung</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, tied at the top</source>
        <comment>%1 is a results entry read aloud</comment>
        <translation>%1, gleichauf an der Spitze</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, tied</source>
        <comment>%1 is a results entry read aloud; another entry has the same net</comment>
        <translation>%1, gleichauf</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>Process #%1: %n lines tied at the top, each with net %2.</source>
        <translation>
            <numerusform>Verfahren Nr. %1: %n Zeile an der Spitze, mit Saldo %2.</numerusform>
            <numerusform>Verfahren Nr. %1: %n Zeilen gleichauf an der Spitze, jede mit Saldo %2.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Present</source>
        <comment>context menu: the results full screen, for a room</comment>
        <translation>Präsentieren</translation>
    </message>
</context>
<context>
    <name>formSetup</name>
    <message>
        <location line="-316"/>
        <source>Primaries (Setup)</source>
        <comment>window title</comment>
        <translation>Vorwahlen (Einrichtung)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Note: The defaults used here are just place-holders intended to help demonstrate difference between voting against a candidate and voting for &quot;the other&quot; candidate.</source>
        <translation>Hinweis: Die Vorgaben hier sind nur Platzhalter. Sie sollen helfen, den Unterschied zu zeigen zwischen einer Stimme gegen einen Kandidaten und einer Stimme für „den anderen“ Kandidaten.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Select which parties to display:</source>
        <translation>Wählen Sie die Parteien, die erscheinen sollen:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Retain votes from previous runs</source>
        <translation>Stimmen früherer Durchgänge behalten</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Clear each ballot for the next voter</source>
        <translation>Jeden Stimmzettel für den nächsten Wähler leeren</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Candidate %1 name</source>
        <comment>accessible name of a text box; %1 is the row number</comment>
        <translation>Name von Kandidat %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Party %1 name</source>
        <comment>accessible name of a text box; %1 is the row number</comment>
        <translation>Name von Partei %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Show party %1</source>
        <comment>accessible name of a check box; %1 is the party&apos;s name, or its row number</comment>
        <translation>Partei %1 anzeigen</translation>
    </message>
</context>
<context>
    <name>formVote</name>
    <message>
        <location filename="../windows/texts.cpp" line="+11"/>
        <source>This is an election simulation, designed to demonstrate a point.</source>
        <translation>Dies ist eine simulierte Wahl, die etwas Bestimmtes zeigen soll.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Pretend, for the sake of this demonstration, that an election is taking place in which a leader is to be chosen for the planet Earth, and that scientists have somehow come up with a way to bring one single person from any point in time to the present, making every historical figure a potential candidate.</source>
        <translation>Stellen Sie sich für diese Vorführung vor, dass eine Wahl stattfindet, in der ein Oberhaupt für den Planeten Erde gewählt wird, und dass Wissenschaftler einen Weg gefunden haben, eine einzige Person aus jeder beliebigen Zeit in die Gegenwart zu holen. So kann jede historische Persönlichkeit kandidieren.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>In this hypothetical scenario, the primaries have already been held and the top parties have chosen their candidates.</source>
        <translation>In diesem gedachten Fall haben die Vorwahlen schon stattgefunden, und die großen Parteien haben ihre Kandidaten bestimmt.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The first voting process presented to you is based on the one currently in use in the United States of America.</source>
        <translation>Das erste Wahlverfahren, das Ihnen vorgelegt wird, beruht auf dem, das heute in den Vereinigten Staaten von Amerika verwendet wird.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>You will also be given a chance to vote using a second, slightly modified process.</source>
        <translation>Sie können außerdem mit einem zweiten, leicht veränderten Verfahren abstimmen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Try to make the best choice you can using each of the two processes.</source>
        <translation>Versuchen Sie, mit jedem der beiden Verfahren die bestmögliche Wahl zu treffen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Votes cast through each voting processes will be counted to demonstrate how the difference between them can effect the results.</source>
        <translation>Die Stimmen aus beiden Verfahren werden gezählt, um zu zeigen, wie der Unterschied zwischen ihnen die Ergebnisse verändern kann.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>When you are ready to cast your vote, please click the Cast Vote button to begin the first voting process.</source>
        <translation>Wenn Sie bereit sind, klicken Sie auf „Abstimmen“, um mit dem ersten Wahlverfahren zu beginnen.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Please do not view the results until everyone present has had a chance to vote.  If you do decide to view the results early, then please do so only after you have cast your own vote, so as not to skew the results.<byte value="xd"/>
<byte value="xd"/>
View the results now?</source>
        <translation>Bitte sehen Sie sich die Ergebnisse erst an, wenn alle Anwesenden abstimmen konnten. Wenn Sie sie doch früher ansehen möchten, dann bitte erst, nachdem Sie selbst abgestimmt haben, damit die Ergebnisse nicht verfälscht werden.<byte value="xd"/>
<byte value="xd"/>
Ergebnisse jetzt anzeigen?</translation>
    </message>
    <message>
        <location filename="../windows/texts.h" line="+10"/>
        <source>Simulated Election</source>
        <comment>window title</comment>
        <translation>Simulierte Wahl</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is a simulated election</source>
        <translation>Dies ist eine simulierte Wahl</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cast Vote</source>
        <comment>button</comment>
        <translation>Abstimmen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Display Results</source>
        <comment>button</comment>
        <translation>Ergebnisse anzeigen</translation>
    </message>
</context>
</TS>
