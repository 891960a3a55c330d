<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Ballot</name>
    <message>
        <location filename="../election/election.cpp" line="+317"/>
        <location filename="../windows/texts.h" line="+135"/>
        <source>None of the Above</source>
        <comment>the write-in box&apos;s text for a vote for nobody</comment>
        <translation>Aucun des candidats</translation>
    </message>
    <message>
        <location filename="../windows/texts.h" line="-41"/>
        <source>Selection</source>
        <comment>frame caption</comment>
        <translation>Votre choix</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Write-in Candidate:</source>
        <translation>Autre candidat&#xa0;:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Write-in Candidate</source>
        <comment>accessible name of the write-in option</comment>
        <translation>Autre candidat</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Write-in candidate name</source>
        <comment>accessible name of the write-in box</comment>
        <translation>Nom de l&apos;autre candidat</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Candidate for the #%1 Party:</source>
        <comment>row label before the operator&apos;s slate is shown; %1 is the row number</comment>
        <translation>Candidat du parti n°&#xa0;%1&#xa0;:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Candidate #%1</source>
        <comment>option before the operator&apos;s slate is shown; %1 is the row number</comment>
        <translation>Candidat n°&#xa0;%1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Candidate for the %1 party:</source>
        <comment>row label; %1 is the party&apos;s name exactly as the operator typed it</comment>
        <translation>Candidat du parti %1&#xa0;:</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>You have placed your vote for %1<byte value="xd"/>
Accept this vote and continue?.</source>
        <comment>confirmation; %1 is the name in double quotes</comment>
        <translation>Vous avez choisi de voter pour %1.<byte value="xd"/>
Confirmer ce vote et continuer&#xa0;?</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>You have placed your vote for against %1<byte value="xd"/>
Accept this vote and continue?.</source>
        <comment>confirmation of a vote against; %1 is the name in double quotes</comment>
        <translation>Vous avez choisi de voter contre %1.<byte value="xd"/>
Confirmer ce vote et continuer&#xa0;?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>You have chosen not to vote for any candidate.<byte value="xd"/>
Accept this decision and continue?</source>
        <translation>Vous avez choisi de ne voter pour aucun candidat.<byte value="xd"/>
Confirmer ce choix et continuer&#xa0;?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Selected: %1</source>
        <comment>read when a ballot opens; %1 is the selected candidate&apos;s name</comment>
        <translation>Sélection&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Selected: Write-in Candidate, typed: %1</source>
        <comment>read when a ballot opens; %1 is the write-in box&apos;s text</comment>
        <translation>Sélection&#xa0;: Autre candidat, saisi&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Selected: Write-in Candidate, nothing typed</source>
        <comment>read when a ballot opens with an empty write-in box</comment>
        <translation>Sélection&#xa0;: Autre candidat, rien de saisi</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A name can have at most %1 characters. What was pasted has been cut to fit.</source>
        <comment>message after a paste into the write-in box; %1 is the number of characters</comment>
        <translation>Un nom peut avoir au plus %1 caractères. Ce qui a été collé a été coupé pour tenir.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../commandline/command_line.cpp" line="+34"/>
        <source>Use the data files in DIR instead.</source>
        <translation>Utiliser plutôt les fichiers de données du dossier DIR.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Show the results of the election full screen, as for a room, without setup; Esc ends. Reads the data files without changing them.</source>
        <translation>Afficher les résultats de l’élection en plein écran, comme pour une salle, sans configuration&#xa0;; Échap termine. Lit les fichiers de données sans les modifier.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Combine the data folders of the polling stations given as arguments into the new folder named by --into, and exit.</source>
        <translation>Réunir les dossiers de données des bureaux de vote donnés en arguments dans le nouveau dossier indiqué par --into, puis quitter.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The new folder for --merge; it must not exist or must be empty.</source>
        <translation>Le nouveau dossier pour --merge&#xa0;; il ne doit pas exister, ou doit être vide.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Speak the language CODE (such as fr, de or es) instead of the system&apos;s.</source>
        <translation>Parler la langue CODE (par exemple fr, de ou es) au lieu de celle du système.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ballotine stages a mock election at one shared computer, to show how a ballot that allows votes against candidates changes the result.</source>
        <translation>Ballotine organise une élection fictive sur un ordinateur partagé, pour montrer comment un bulletin qui permet de voter contre des candidats change le résultat.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>With --merge: a station&apos;s data folder.</source>
        <translation>Avec --merge&#xa0;: le dossier de données d&apos;un bureau de vote.</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Copyright (C) 2024 the Ballotine developers.</source>
        <translation>Copyright (C) 2024 les développeurs de Ballotine.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.</source>
        <translation>Licence GPLv3+&#xa0;: GNU GPL version 3 ou ultérieure &lt;https://gnu.org/licenses/gpl.html&gt;.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This is free software: you are free to change and redistribute it.</source>
        <translation>Ceci est un logiciel libre&#xa0;: vous êtes libre de le modifier et de le redistribuer.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There is NO WARRANTY, to the extent permitted by law.</source>
        <translation>Il n&apos;y a AUCUNE GARANTIE, dans la mesure de ce que permet la loi.</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>The guide for teachers: %1</source>
        <translation>Le guide pour les enseignants&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>--merge cannot be combined with --%1.</source>
        <translation>--merge ne peut pas être combiné avec --%1.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The data folder %1 is not a folder.</source>
        <translation>Le dossier de données %1 n&apos;est pas un dossier.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The data folder %1 does not exist.</source>
        <translation>Le dossier de données %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Try --help for the options.</source>
        <translation>Essayez --help pour voir les options.</translation>
    </message>
    <message>
        <location line="-306"/>
        <source>Write a report of the election to FILE and exit; its extension names the format: %1.</source>
        <translation>Écrire un rapport de l&apos;élection dans FILE, puis quitter&#xa0;; son extension donne le format&#xa0;: %1.</translation>
    </message>
    <message>
        <location line="+208"/>
        <source>Without --data-dir the data files are in %1.</source>
        <translation>Sans --data-dir, les fichiers de données sont dans %1.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>--merge needs one or more station folders and --into NEW_DIR.</source>
        <translation>--merge demande un ou plusieurs dossiers de bureaux de vote, et --into NEW_DIR.</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Unexpected argument: %1</source>
        <translation>Argument inattendu&#xa0;: %1</translation>
    </message>
    <message>
        <location filename="../commandline/data_folder.cpp" line="+41"/>
        <source>HOME is not set, so there is no user&apos;s data folder; set HOME or name a folder with --data-dir.</source>
        <translation>HOME n&apos;est pas défini&#xa0;: il n&apos;y a donc pas de dossier de données de l&apos;utilisateur. Définissez HOME ou indiquez un dossier avec --data-dir.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>the user&apos;s application data folder (%1)</source>
        <translation>le dossier des données d&apos;application de l&apos;utilisateur (%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the folder of the executable (%1)</source>
        <translation>le dossier du programme (%1)</translation>
    </message>
    <message>
        <location filename="../commandline/merge_command.cpp" line="+20"/>
        <source>Nothing was merged and nothing was written.</source>
        <translation>Rien n&apos;a été réuni et rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Merged one station folder into %1.</source>
        <translation>Un dossier de bureau de vote réuni dans %1.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Merged %n station folders into %1.</source>
        <translation>
            <numerusform>%n dossier de bureau de vote réuni dans %1.</numerusform>
            <numerusform>%n dossiers de bureaux de vote réunis dans %1.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Votes in process 1: %1; in process 2: %2; signatures: %3.</source>
        <translation>Votes du processus 1&#xa0;: %1&#xa0;; du processus 2&#xa0;: %2&#xa0;; signatures&#xa0;: %3.</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <location filename="../commandline/language.cpp" line="+38"/>
        <source>Mock Election</source>
        <translation>Élection fictive</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>election;vote;ballot;classroom;</source>
        <translation>élection;vote;scrutin;bulletin;classe;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mock election comparing a single-choice ballot with votes for or against</source>
        <translation>Élection fictive qui compare un scrutin à choix unique et des votes pour ou contre</translation>
    </message>
</context>
<context>
    <name>Election</name>
    <message>
        <location filename="../election/election.cpp" line="-185"/>
        <source>The earlier election cannot be kept in the folder %1 of %2: %3.<byte value="xd"/>
Make %1 a folder of your own that only you may change, or tick &quot;Retain votes from previous runs&quot;.</source>
        <comment>%1 is the folder&apos;s name, earlier; %2 the data folder; %3 the reason</comment>
        <translation>L&apos;élection précédente ne peut pas être gardée dans le dossier %1 de %2&#xa0;: %3.<byte value="xd"/>
Faites de %1 un dossier à vous que vous seul pouvez modifier, ou cochez «&#xa0;Garder les votes des séances précédentes&#xa0;».</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>the earlier election could not be kept in %1: %2</source>
        <comment>%1 is the folder, %2 the reason</comment>
        <translation>l&apos;élection précédente n&apos;a pas pu être gardée dans %1&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+172"/>
        <source>This vote could not be recorded: the count for %1 has reached its limit.<byte value="xd"/>
Please make another choice.</source>
        <translation>Ce vote n&apos;a pas pu être enregistré&#xa0;: le nombre de voix de %1 a atteint sa limite.<byte value="xd"/>
Veuillez faire un autre choix.</translation>
    </message>
</context>
<context>
    <name>File</name>
    <message>
        <location filename="../storage/failure.cpp" line="+12"/>
        <source>Marrowby File Manager - Load File</source>
        <comment>title</comment>
        <translation>Gestionnaire de fichiers Marrowby - Lecture du fichier</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Marrowby File Manager - Save Text File</source>
        <comment>title</comment>
        <translation>Gestionnaire de fichiers Marrowby - Enregistrement du fichier texte</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Error opening %1, error: %2</source>
        <comment>%1 is the file, %2 the reason</comment>
        <translation>Impossible d’ouvrir %1, erreur&#xa0;: %2</translation>
    </message>
    <message>
        <location filename="../storage/data_file.cpp" line="+87"/>
        <location filename="../storage/data_folder.cpp" line="+365"/>
        <source>No file name specified</source>
        <translation>Aucun nom de fichier indiqué</translation>
    </message>
    <message>
        <location filename="../storage/atomic_write.cpp" line="+80"/>
        <source>Filename refers to a directory</source>
        <translation>Ce nom désigne un dossier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not a regular file</source>
        <translation>Ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Existing file %1 is not writable</source>
        <translation>Le fichier %1 existe mais ne peut pas être modifié</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>%1: the folder is marked append-only, so no file can be saved in it</source>
        <comment>%1 is the system&apos;s reason</comment>
        <translation>%1&#xa0;: le dossier est en ajout seul (append-only), aucun fichier ne peut y être enregistré</translation>
    </message>
    <message>
        <location filename="../storage/data_folder.cpp" line="-68"/>
        <source>It is a link to a file that cannot be reached</source>
        <translation>C&apos;est un lien vers un fichier inaccessible</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>It is a link that was put there after the run read its files, so it was left alone</source>
        <translation>C&apos;est un lien placé là après la lecture des fichiers de la séance&#xa0;; il a été laissé tel quel</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>It is a link that belongs to another user, so it was left alone</source>
        <translation>C&apos;est un lien qui appartient à un autre utilisateur&#xa0;; il a été laissé tel quel</translation>
    </message>
    <message>
        <location filename="../storage/posix.cpp" line="+180"/>
        <source>%1 is not a folder</source>
        <translation>%1 n&apos;est pas un dossier</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 belongs to another user or others may change it</source>
        <translation>%1 appartient à un autre utilisateur ou d&apos;autres peuvent le modifier</translation>
    </message>
    <message>
        <location filename="../storage/output_file.cpp" line="+52"/>
        <source>it is a folder</source>
        <translation>c’est un dossier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is a link; name the file itself</source>
        <translation>c&apos;est un lien&#xa0;; indiquez le fichier lui-même</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <location filename="../storage/data_file.cpp" line="-4"/>
        <source>The file was left untouched because it could not be read at start</source>
        <translation>Le fichier n’a pas été modifié, car il n’a pas pu être lu au démarrage</translation>
    </message>
</context>
<context>
    <name>Presentation</name>
    <message>
        <location filename="../windows/texts.h" line="+162"/>
        <source>Presentation of the results</source>
        <comment>accessible name of the full-screen view</comment>
        <translation>Présentation des résultats</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>… and %n more</source>
        <comment>lines after this page</comment>
        <translation>
            <numerusform>… et %n autre</numerusform>
            <numerusform>… et %n autres</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>+ votes for   − votes against   ┃ net support</source>
        <comment>keep the signs + − ┃ as they are</comment>
        <translation>+ votes pour   − votes contre   ┃ soutien net</translation>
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
        <translation>Espace&#xa0;: partie suivante   Début&#xa0;: tout   Échap&#xa0;: quitter</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1, leader</source>
        <comment>%1 is a line&apos;s figures; the line leads its process</comment>
        <translation>%1, en tête</translation>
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
        <translation>Ballotine est déjà ouvert avec ses fichiers de données dans %1.<byte value="xd"/>
<byte value="xd"/>
Veuillez utiliser cette copie-là&#xa0;: deux copies écraseraient mutuellement leurs votes. Celle-ci va se fermer.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Ballotine cannot lock its data folder %1: %2.<byte value="xd"/>
<byte value="xd"/>
Without that lock a second copy could use the same files and overwrite this one&apos;s votes, so this one will close now.</source>
        <comment>%1 is the folder, %2 the system&apos;s reason</comment>
        <translation>Ballotine ne peut pas verrouiller son dossier de données %1&#xa0;: %2.<byte value="xd"/>
<byte value="xd"/>
Sans ce verrou, une deuxième copie pourrait utiliser les mêmes fichiers et écraser les votes de celle-ci&#xa0;; celle-ci va donc se fermer.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The guide is not installed with this copy of Ballotine.</source>
        <translation>Le guide n&apos;est pas installé avec cette copie de Ballotine.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No browser could open the guide. It is the file %1.</source>
        <comment>%1 is its path</comment>
        <translation>Aucun navigateur n&apos;a pu ouvrir le guide. C&apos;est le fichier %1.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <location filename="../commandline/language.cpp" line="-9"/>
        <source>Displays help on commandline options.</source>
        <translation>Afficher l&apos;aide sur les options de la ligne de commande.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Displays help including Qt specific options.</source>
        <translation>Afficher l&apos;aide, y compris les options propres à Qt.</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <location line="-10"/>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <location filename="../report/report_texts.h" line="+13"/>
        <source>Results of Simulated Election</source>
        <comment>report title</comment>
        <translation>Résultats de l&apos;élection simulée</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #%1</source>
        <comment>%1 is 1 or 2</comment>
        <translation>Processus n°&#xa0;%1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(abstained)</source>
        <comment>the abstention line&apos;s name</comment>
        <translation>(abstention)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No votes have been recorded yet.</source>
        <translation>Aucun vote n&apos;a encore été enregistré.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Only process #%1 has votes so far, so there is nothing to compare yet.</source>
        <translation>Seul le processus n°&#xa0;%1 a des votes pour l&apos;instant&#xa0;: il n&apos;y a donc encore rien à comparer.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The two processes agree: %1 leads both.</source>
        <comment>%1 is the leader&apos;s name</comment>
        <translation>Les deux processus sont d&apos;accord&#xa0;: %1 arrive en tête dans les deux.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The two processes disagree: %1 leads process #1, %2 leads process #2.</source>
        <translation>Les deux processus ne sont pas d&apos;accord&#xa0;: %1 arrive en tête du processus n°&#xa0;1, %2 en tête du processus n°&#xa0;2.</translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%1 had the most votes in process #1 (%n of %2).</source>
        <comment>%1 is the leader&apos;s name, %2 the ballots of process 1</comment>
        <translation>
            <numerusform>%1 a obtenu le plus de voix au processus n°&#xa0;1 (%n sur %2).</numerusform>
            <numerusform>%1 a obtenu le plus de voix au processus n°&#xa0;1 (%n sur %2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%n names tie for the most votes in process #1 (%2 each); %1 is ranked first.</source>
        <comment>%1 is the name ranked first, %2 the votes each has</comment>
        <translation>
            <numerusform>%n nom a le plus de voix au processus n°&#xa0;1 (%2)&#xa0;; %1 est classé premier.</numerusform>
            <numerusform>%n noms sont à égalité avec le plus de voix au processus n°&#xa0;1 (%2 chacun)&#xa0;; %1 est classé premier.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>In process #2, %n voted against %1 and %2 for: more voters opposed than supported this name.</source>
        <comment>%1 is the name, %n the votes against, %2 the votes for</comment>
        <translation>
            <numerusform>Au processus n°&#xa0;2, %n électeur a voté contre %1 et %2 pour&#xa0;: plus d’électeurs se sont opposés à ce nom qu’ils ne l’ont soutenu.</numerusform>
            <numerusform>Au processus n°&#xa0;2, %n électeurs ont voté contre %1 et %2 pour&#xa0;: plus d’électeurs se sont opposés à ce nom qu’ils ne l’ont soutenu.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>In process #2, %n voted for %1 and %2 against: more voters supported than opposed this name.</source>
        <comment>%1 is the name, %n the votes for, %2 the votes against</comment>
        <translation>
            <numerusform>Au processus n°&#xa0;2, %n électeur a voté pour %1 et %2 contre&#xa0;: plus d’électeurs ont soutenu ce nom qu’ils ne s’y sont opposés.</numerusform>
            <numerusform>Au processus n°&#xa0;2, %n électeurs ont voté pour %1 et %2 contre&#xa0;: plus d’électeurs ont soutenu ce nom qu’ils ne s’y sont opposés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>In process #2, as many voters voted against %1 as for: %n each.</source>
        <comment>%1 is the name</comment>
        <translation>
            <numerusform>Au processus n°&#xa0;2, autant d’électeurs ont voté contre %1 que pour&#xa0;: %n de chaque côté.</numerusform>
            <numerusform>Au processus n°&#xa0;2, autant d’électeurs ont voté contre %1 que pour&#xa0;: %n de chaque côté.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>In process #2, no voter voted for or against %1.</source>
        <translation>Au processus n°&#xa0;2, aucun électeur n’a voté pour ou contre %1.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The votes against did not change the leader: %1 leads process #2 too.</source>
        <translation>Les votes contre n’ont pas changé qui arrive en tête&#xa0;: %1 arrive aussi en tête du processus n°&#xa0;2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The votes against changed the leader: %1 leads process #2, with net %2.</source>
        <translation>Les votes contre ont changé qui arrive en tête&#xa0;: %1 arrive en tête du processus n°&#xa0;2, avec un solde de %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Leader: %1 (net %2)</source>
        <translation>En tête&#xa0;: %1 (solde %2)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Leader: %1 (net %2), tied at the top: the ranking puts it first</source>
        <translation>En tête&#xa0;: %1 (solde %2), à égalité avec d&apos;autres&#xa0;: le classement le place en premier</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No votes</source>
        <translation>Aucun vote</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>1 vote</source>
        <comment>beside a process 1 bar</comment>
        <translation>1 voix</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n votes</source>
        <comment>beside a process 1 bar</comment>
        <translation>
            <numerusform>%n voix</numerusform>
            <numerusform>%n voix</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 for, %2 against, net %3</source>
        <translation>%1 pour, %2 contre, solde %3</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>… and %n more (the CSV or JSON report lists them all)</source>
        <translation>
            <numerusform>… et %n autre (le rapport CSV ou JSON les donne tous)</numerusform>
            <numerusform>… et %n autres (le rapport CSV ou JSON les donne tous)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Rank	For	Against	Net	Name</source>
        <comment>plain text column heads, tab separated</comment>
        <translation>Rang	Pour	Contre	Solde	Nom</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 or %2</source>
        <comment>the last of a list of choices</comment>
        <translation>%1 ou %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot tell the format of %1: the name must end in %2.</source>
        <comment>%2 lists the extensions</comment>
        <translation>Impossible de reconnaître le format de %1&#xa0;: le nom doit se terminer par %2.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>PDF document (*.pdf)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Document PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>SVG picture (*.svg)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Image SVG (*.svg)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>PNG picture (*.png)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Image PNG (*.png)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>CSV table (*.csv)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Tableau CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>JSON data (*.json)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Données JSON (*.json)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Plain text (*.txt)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Texte brut (*.txt)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>votes for</source>
        <comment>legend of the bars</comment>
        <translation>votes pour</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>votes against</source>
        <comment>legend of the bars</comment>
        <translation>votes contre</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Results of Simulated Election, page %1</source>
        <comment>heading of the report&apos;s later pages</comment>
        <translation>Résultats de l&apos;élection simulée, page %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Made %1 from the data folder &quot;%2&quot;</source>
        <comment>%1 is the date and time, %2 the folder&apos;s name</comment>
        <translation>Établi le %1 à partir du dossier de données «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Made %1</source>
        <comment>%1 is the date and time</comment>
        <translation>Établi le %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #%1, ballots: %2</source>
        <comment>the heading of a process, with its number of ballots</comment>
        <translation>Processus n°&#xa0;%1, bulletins&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cannot write the report to %1: %2.</source>
        <translation>Impossible d&apos;écrire le rapport dans %1&#xa0;: %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is a folder</source>
        <translation>c’est un dossier</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot write the report to %1: it is one of the data files.</source>
        <translation>Impossible d&apos;écrire le rapport dans %1&#xa0;: c&apos;est l&apos;un des fichiers de données.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot read the data folder %1.</source>
        <translation>Impossible de lire le dossier de données %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot read the data: %1</source>
        <comment>%1 is the reason the file could not be read</comment>
        <translation>Impossible de lire les données&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 is not a file.</source>
        <translation>%1 n&apos;est pas un fichier.</translation>
    </message>
</context>
<context>
    <name>Shared</name>
    <message>
        <location filename="../windows/texts.h" line="-455"/>
        <source>Done</source>
        <comment>button</comment>
        <translation>Valider</translation>
    </message>
</context>
<context>
    <name>Stations</name>
    <message>
        <location filename="../stations/stations.cpp" line="+453"/>
        <source>it is not a plain file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <location line="-324"/>
        <source>The station folder %1 is in use by a running copy of Ballotine; close that copy first.</source>
        <translation>Le dossier du bureau de vote %1 est utilisé par une copie de Ballotine ouverte&#xa0;; fermez d&apos;abord cette copie.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>The folder %1 is not empty; a merge needs a new or an empty folder, so that no vote is counted twice.</source>
        <translation>Le dossier %1 n&apos;est pas vide&#xa0;; une réunion demande un dossier nouveau ou vide, pour qu&apos;aucun vote ne soit compté deux fois.</translation>
    </message>
    <message>
        <location line="+391"/>
        <source>%1 exists and is not a folder.</source>
        <translation>%1 existe et n&apos;est pas un dossier.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The folder %1 that is to hold %2 does not exist.</source>
        <translation>Le dossier %1 qui doit contenir %2 n&apos;existe pas.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The merged folder %1 cannot be made in the station folder %2.</source>
        <translation>Le dossier réuni %1 ne peut pas être créé dans le dossier du bureau de vote %2.</translation>
    </message>
    <message>
        <location line="-181"/>
        <source>A count of %1 in %2 of the station %3 lies outside the 32-bit range.</source>
        <translation>Un nombre de %1 dans %2 du bureau de vote %3 sort de la plage des 32 bits.</translation>
    </message>
    <message>
        <location line="-213"/>
        <source>The folder %1 is in use by a running copy of Ballotine; a merge needs a folder no copy is using.</source>
        <translation>Le dossier %1 est utilisé par une copie de Ballotine ouverte&#xa0;; une réunion demande un dossier qu&apos;aucune copie n&apos;utilise.</translation>
    </message>
    <message>
        <location line="+220"/>
        <source>The votes for %1 in %2 would pass the 32-bit limit of %3 when added up over the stations %4.</source>
        <translation>Les votes pour %1 dans %2 dépasseraient la limite de 32 bits de %3, une fois additionnés sur les bureaux de vote %4.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The station folder %1 does not exist.</source>
        <translation>Le dossier du bureau de vote %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The station folder %1 is not a folder.</source>
        <translation>Le dossier du bureau de vote %1 n&apos;est pas un dossier.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The station folder %1 cannot be read: %2</source>
        <translation>Le dossier du bureau de vote %1 ne peut pas être lu&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The file %1 of the station folder %2 cannot be read: %3</source>
        <translation>Le fichier %1 du dossier du bureau de vote %2 ne peut pas être lu&#xa0;: %3</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The station folder %1 holds no data files (%2, %3, %4).</source>
        <translation>Le dossier du bureau de vote %1 ne contient aucun fichier de données (%2, %3, %4).</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The station folder %1 is given twice (also as %2); its votes would count twice.</source>
        <translation>Le dossier du bureau de vote %1 est donné deux fois (aussi sous la forme %2)&#xa0;; ses votes compteraient deux fois.</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>The file %1 of the station folder %2 is the file %3 of the station folder %4; its votes would count twice.</source>
        <translation>Le fichier %1 du dossier du bureau de vote %2 est le fichier %3 du dossier du bureau de vote %4&#xa0;; ses votes compteraient deux fois.</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>process 1</source>
        <translation>processus 1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>process 2</source>
        <translation>processus 2</translation>
    </message>
    <message>
        <location line="-33"/>
        <location line="+54"/>
        <location line="+6"/>
        <source>The merged folder %1 cannot be written: %2</source>
        <translation>Le dossier réuni %1 ne peut pas être écrit&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>formPetition</name>
    <message>
        <location filename="../windows/texts.h" line="+371"/>
        <source>Done</source>
        <comment>button that closes the window</comment>
        <translation>Terminé</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Form1</source>
        <comment>window title</comment>
        <translation>Pétition</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is a simple petition to enhance the electoral process by giving the people as much opportunity to vote against someone as they have to vote for someone.</source>
        <translation>Ceci est une simple pétition pour améliorer le processus électoral, en donnant à chacun autant de possibilités de voter contre quelqu&apos;un que de voter pour quelqu&apos;un.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sign the Petition</source>
        <comment>button</comment>
        <translation>Signer la pétition</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>If you would like to sign the petition, please enter your full legal name here.</source>
        <translation>Si vous souhaitez signer la pétition, veuillez saisir ici vos prénom et nom officiels complets.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Signature - Name</source>
        <translation>Signature - Nom</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please input your home zip code here to distinguish you from anyone else who may have the same legal name.</source>
        <translation>Veuillez saisir ici le code postal de votre domicile, pour vous distinguer de toute autre personne qui porterait le même nom.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Signature - Zip</source>
        <translation>Signature - Code postal</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>You didn&apos;t enter a zip code.  You may have your name entered without a zip code, or you may start over and re-enter your name and zip code.<byte value="xd"/>
<byte value="xd"/>
Would you like to start over?</source>
        <translation>Vous n&apos;avez pas saisi de code postal. Vous pouvez faire enregistrer votre nom sans code postal, ou bien recommencer et saisir à nouveau votre nom et votre code postal.<byte value="xd"/>
<byte value="xd"/>
Voulez-vous recommencer&#xa0;?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Signing aborted.</source>
        <translation>Signature annulée.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>That&apos;s %1 so far. Thank you very much!</source>
        <comment>%1 is the number of signatures</comment>
        <translation>Signatures à ce jour&#xa0;: %1. Merci beaucoup&#xa0;!</translation>
    </message>
</context>
<context>
    <name>formProcess1</name>
    <message>
        <location line="-242"/>
        <source>Cast Vote - Process #1</source>
        <comment>window title</comment>
        <translation>Voter - Processus n°&#xa0;1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please select a candidate and then click the &quot;Done&quot; button.</source>
        <translation>Veuillez choisir un candidat, puis cliquer sur le bouton «&#xa0;Valider&#xa0;».</translation>
    </message>
</context>
<context>
    <name>formProcess2</name>
    <message>
        <location line="+8"/>
        <source>Cast Vote - Process #2</source>
        <comment>window title</comment>
        <translation>Voter - Processus n°&#xa0;2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please indicate the type of vote you would like to cast,  and select a candidate.</source>
        <translation>Veuillez indiquer le type de vote que vous souhaitez exprimer, et choisir un candidat.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Then click the &quot;Done&quot; button.</source>
        <translation>Cliquez ensuite sur le bouton «&#xa0;Valider&#xa0;».</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is a vote &quot;for&quot; the indicated candidate.</source>
        <translation>Ceci est un vote «&#xa0;pour&#xa0;» le candidat indiqué.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This is a vote &quot;against&quot; the indicated candidate.</source>
        <translation>Ceci est un vote «&#xa0;contre&#xa0;» le candidat indiqué.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Type of vote</source>
        <comment>accessible name of the for/against options</comment>
        <translation>Type de vote</translation>
    </message>
</context>
<context>
    <name>formResults</name>
    <message>
        <location line="+8"/>
        <source>Done</source>
        <comment>button that closes the window</comment>
        <translation>Terminé</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Results of Simulated Election</source>
        <comment>window title</comment>
        <translation>Résultats de l&apos;élection simulée</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Process #1</source>
        <translation>Processus n°&#xa0;1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #2</source>
        <translation>Processus n°&#xa0;2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #1 results</source>
        <comment>accessible name</comment>
        <translation>Résultats du processus n°&#xa0;1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #2 results</source>
        <comment>accessible name</comment>
        <translation>Résultats du processus n°&#xa0;2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Petition</source>
        <comment>button</comment>
        <translation>Pétition</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Copy Results</source>
        <comment>context menu</comment>
        <translation>Copier les résultats</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save Report…</source>
        <comment>context menu</comment>
        <translation>Enregistrer le rapport…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save Report</source>
        <comment>file dialog title</comment>
        <translation>Enregistrer le rapport</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>results.pdf</source>
        <comment>suggested file name of a saved report</comment>
        <translation>resultats.pdf</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1, %2, %3 for, %4 against, net %5</source>
        <comment>a results entry read aloud: rank, name, for votes, against votes, for minus against</comment>
        <translation>%1, %2, %3 pour, %4 contre, solde %5</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1, %2, 1 vote</source>
        <comment>a process 1 results entry with one vote read aloud: rank, name</comment>
        <translation>%1, %2, 1 voix</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%1, %2, %n votes</source>
        <comment>a process 1 results entry read aloud: rank, name, number of votes</comment>
        <translation>
            <numerusform>%1, %2, %n voix</numerusform>
            <numerusform>%1, %2, %n voix</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>abstained</source>
        <comment>the abstention line&apos;s name, read aloud</comment>
        <translation>abstention</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, tied at the top</source>
        <comment>%1 is a results entry read aloud</comment>
        <translation>%1, à égalité en tête</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, tied</source>
        <comment>%1 is a results entry read aloud; another entry has the same net</comment>
        <translation>%1, à égalité</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>Process #%1: %n lines tied at the top, each with net %2.</source>
        <translation>
            <numerusform>Processus n°&#xa0;%1&#xa0;: %n ligne en tête, avec un solde de %2.</numerusform>
            <numerusform>Processus n°&#xa0;%1&#xa0;: %n lignes à égalité en tête, chacune avec un solde de %2.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Present</source>
        <comment>context menu: the results full screen, for a room</comment>
        <translation>Présenter</translation>
    </message>
</context>
<context>
    <name>formSetup</name>
    <message>
        <location line="-316"/>
        <source>Primaries (Setup)</source>
        <comment>window title</comment>
        <translation>Primaires (préparation)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Note: The defaults used here are just place-holders intended to help demonstrate difference between voting against a candidate and voting for &quot;the other&quot; candidate.</source>
        <translation>Remarque&#xa0;: les noms proposés ici ne sont que des exemples, pour aider à montrer la différence entre voter contre un candidat et voter pour «&#xa0;l&apos;autre&#xa0;» candidat.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Select which parties to display:</source>
        <translation>Choisissez les partis à afficher&#xa0;:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Retain votes from previous runs</source>
        <translation>Garder les votes des séances précédentes</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Clear each ballot for the next voter</source>
        <translation>Effacer chaque bulletin pour l’électeur suivant</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Candidate %1 name</source>
        <comment>accessible name of a text box; %1 is the row number</comment>
        <translation>Nom du candidat %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Party %1 name</source>
        <comment>accessible name of a text box; %1 is the row number</comment>
        <translation>Nom du parti %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Show party %1</source>
        <comment>accessible name of a check box; %1 is the party&apos;s name, or its row number</comment>
        <translation>Afficher le parti %1</translation>
    </message>
</context>
<context>
    <name>formVote</name>
    <message>
        <location filename="../windows/texts.cpp" line="+11"/>
        <source>This is an election simulation, designed to demonstrate a point.</source>
        <translation>Ceci est une simulation d&apos;élection, conçue pour faire une démonstration.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Pretend, for the sake of this demonstration, that an election is taking place in which a leader is to be chosen for the planet Earth, and that scientists have somehow come up with a way to bring one single person from any point in time to the present, making every historical figure a potential candidate.</source>
        <translation>Imaginez, pour les besoins de cette démonstration, qu&apos;une élection a lieu pour choisir un dirigeant pour la planète Terre, et que des scientifiques ont trouvé un moyen de faire venir dans le présent une seule personne de n&apos;importe quelle époque&#xa0;: chaque personnage historique peut donc être candidat.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>In this hypothetical scenario, the primaries have already been held and the top parties have chosen their candidates.</source>
        <translation>Dans ce scénario imaginaire, les primaires ont déjà eu lieu et les principaux partis ont choisi leurs candidats.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The first voting process presented to you is based on the one currently in use in the United States of America.</source>
        <translation>Le premier processus de vote qui vous est présenté reprend celui qui est utilisé aujourd&apos;hui aux États-Unis d&apos;Amérique.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>You will also be given a chance to vote using a second, slightly modified process.</source>
        <translation>Vous pourrez aussi voter avec un second processus, légèrement modifié.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Try to make the best choice you can using each of the two processes.</source>
        <translation>Essayez de faire le meilleur choix possible avec chacun des deux processus.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Votes cast through each voting processes will be counted to demonstrate how the difference between them can effect the results.</source>
        <translation>Les votes exprimés avec chacun des processus seront comptés, pour montrer comment leur différence peut changer les résultats.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>When you are ready to cast your vote, please click the Cast Vote button to begin the first voting process.</source>
        <translation>Quand vous êtes prêt à voter, cliquez sur le bouton «&#xa0;Voter&#xa0;» pour commencer le premier processus de vote.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Please do not view the results until everyone present has had a chance to vote.  If you do decide to view the results early, then please do so only after you have cast your own vote, so as not to skew the results.<byte value="xd"/>
<byte value="xd"/>
View the results now?</source>
        <translation>Veuillez ne pas regarder les résultats avant que toutes les personnes présentes aient pu voter. Si vous décidez tout de même de les regarder plus tôt, faites-le seulement après avoir voté vous-même, pour ne pas fausser les résultats.<byte value="xd"/>
<byte value="xd"/>
Afficher les résultats maintenant&#xa0;?</translation>
    </message>
    <message>
        <location filename="../windows/texts.h" line="+10"/>
        <source>Simulated Election</source>
        <comment>window title</comment>
        <translation>Élection simulée</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is a simulated election</source>
        <translation>Ceci est une élection simulée</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cast Vote</source>
        <comment>button</comment>
        <translation>Voter</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Display Results</source>
        <comment>button</comment>
        <translation>Afficher les résultats</translation>
    </message>
</context>
</TS>
