<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Ballot</name>
    <message>
        <location filename="../election/election.cpp" line="+317"/>
        <location filename="../windows/texts.h" line="+135"/>
        <source>None of the Above</source>
        <comment>the write-in box&apos;s text for a vote for nobody</comment>
        <translation>Ninguno de los anteriores</translation>
    </message>
    <message>
        <location filename="../windows/texts.h" line="-41"/>
        <source>Selection</source>
        <comment>frame caption</comment>
        <translation>Su elección</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Write-in Candidate:</source>
        <translation>Otro candidato:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Write-in Candidate</source>
        <comment>accessible name of the write-in option</comment>
        <translation>Otro candidato</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Write-in candidate name</source>
        <comment>accessible name of the write-in box</comment>
        <translation>Nombre del otro candidato</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Candidate for the #%1 Party:</source>
        <comment>row label before the operator&apos;s slate is shown; %1 is the row number</comment>
        <translation>Candidato del partido n.º %1:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Candidate #%1</source>
        <comment>option before the operator&apos;s slate is shown; %1 is the row number</comment>
        <translation>Candidato n.º %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Candidate for the %1 party:</source>
        <comment>row label; %1 is the party&apos;s name exactly as the operator typed it</comment>
        <translation>Candidato del partido %1:</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>You have placed your vote for %1<byte value="xd"/>
Accept this vote and continue?.</source>
        <comment>confirmation; %1 is the name in double quotes</comment>
        <translation>Ha elegido votar a favor de %1.<byte value="xd"/>
¿Acepta este voto y desea continuar?</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>You have placed your vote for against %1<byte value="xd"/>
Accept this vote and continue?.</source>
        <comment>confirmation of a vote against; %1 is the name in double quotes</comment>
        <translation>Ha elegido votar en contra de %1.<byte value="xd"/>
¿Acepta este voto y desea continuar?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>You have chosen not to vote for any candidate.<byte value="xd"/>
Accept this decision and continue?</source>
        <translation>Ha elegido no votar por ningún candidato.<byte value="xd"/>
¿Acepta esta decisión y desea continuar?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Selected: %1</source>
        <comment>read when a ballot opens; %1 is the selected candidate&apos;s name</comment>
        <translation>Seleccionado: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Selected: Write-in Candidate, typed: %1</source>
        <comment>read when a ballot opens; %1 is the write-in box&apos;s text</comment>
        <translation>Seleccionado: Otro candidato, escrito: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Selected: Write-in Candidate, nothing typed</source>
        <comment>read when a ballot opens with an empty write-in box</comment>
        <translation>Seleccionado: Otro candidato, nada escrito</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A name can have at most %1 characters. What was pasted has been cut to fit.</source>
        <comment>message after a paste into the write-in box; %1 is the number of characters</comment>
        <translation>Un nombre puede tener como máximo %1 caracteres. Lo pegado se ha recortado para que quepa.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../commandline/command_line.cpp" line="+34"/>
        <source>Use the data files in DIR instead.</source>
        <translation>Usar en su lugar los archivos de datos de la carpeta DIR.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Show the results of the election full screen, as for a room, without setup; Esc ends. Reads the data files without changing them.</source>
        <translation>Mostrar los resultados de la elección a pantalla completa, como para una sala, sin configuración; Esc termina. Lee los archivos de datos sin modificarlos.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Combine the data folders of the polling stations given as arguments into the new folder named by --into, and exit.</source>
        <translation>Combinar las carpetas de datos de los colegios electorales indicadas como argumentos en la nueva carpeta que indica --into, y salir.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The new folder for --merge; it must not exist or must be empty.</source>
        <translation>La nueva carpeta para --merge; no debe existir o debe estar vacía.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Speak the language CODE (such as fr, de or es) instead of the system&apos;s.</source>
        <translation>Hablar el idioma CODE (por ejemplo fr, de o es) en lugar del idioma del sistema.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ballotine stages a mock election at one shared computer, to show how a ballot that allows votes against candidates changes the result.</source>
        <translation>Ballotine organiza una elección simulada en un ordenador compartido, para mostrar cómo una papeleta que permite votar en contra de los candidatos cambia el resultado.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>With --merge: a station&apos;s data folder.</source>
        <translation>Con --merge: la carpeta de datos de un colegio electoral.</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Copyright (C) 2024 the Ballotine developers.</source>
        <translation>Copyright (C) 2024 los desarrolladores de Ballotine.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.</source>
        <translation>Licencia GPLv3+: GNU GPL versión 3 o posterior &lt;https://gnu.org/licenses/gpl.html&gt;.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This is free software: you are free to change and redistribute it.</source>
        <translation>Esto es software libre: usted es libre de modificarlo y redistribuirlo.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There is NO WARRANTY, to the extent permitted by law.</source>
        <translation>No hay NINGUNA GARANTÍA, hasta donde lo permite la ley.</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>The guide for teachers: %1</source>
        <translation>La guía para docentes: %1</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>--merge cannot be combined with --%1.</source>
        <translation>--merge no se puede combinar con --%1.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The data folder %1 is not a folder.</source>
        <translation>La carpeta de datos %1 no es una carpeta.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The data folder %1 does not exist.</source>
        <translation>La carpeta de datos %1 no existe.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Try --help for the options.</source>
        <translation>Pruebe --help para ver las opciones.</translation>
    </message>
    <message>
        <location line="-306"/>
        <source>Write a report of the election to FILE and exit; its extension names the format: %1.</source>
        <translation>Escribir un informe de la elección en FILE y salir; su extensión indica el formato: %1.</translation>
    </message>
    <message>
        <location line="+208"/>
        <source>Without --data-dir the data files are in %1.</source>
        <translation>Sin --data-dir, los archivos de datos están en %1.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>--merge needs one or more station folders and --into NEW_DIR.</source>
        <translation>--merge necesita una o más carpetas de colegios electorales y --into NEW_DIR.</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Unexpected argument: %1</source>
        <translation>Argumento inesperado: %1</translation>
    </message>
    <message>
        <location filename="../commandline/data_folder.cpp" line="+41"/>
        <source>HOME is not set, so there is no user&apos;s data folder; set HOME or name a folder with --data-dir.</source>
        <translation>HOME no está definido, así que no hay carpeta de datos del usuario; defina HOME o indique una carpeta con --data-dir.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>the user&apos;s application data folder (%1)</source>
        <translation>la carpeta de datos de aplicaciones del usuario (%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the folder of the executable (%1)</source>
        <translation>la carpeta del programa (%1)</translation>
    </message>
    <message>
        <location filename="../commandline/merge_command.cpp" line="+20"/>
        <source>Nothing was merged and nothing was written.</source>
        <translation>No se ha combinado nada ni se ha escrito nada.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Merged one station folder into %1.</source>
        <translation>Se combinó una carpeta de colegio electoral en %1.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Merged %n station folders into %1.</source>
        <translation>
            <numerusform>Se combinó %n carpeta de colegio electoral en %1.</numerusform>
            <numerusform>Se combinaron %n carpetas de colegios electorales en %1.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Votes in process 1: %1; in process 2: %2; signatures: %3.</source>
        <translation>Votos en el proceso 1: %1; en el proceso 2: %2; firmas: %3.</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <location filename="../commandline/language.cpp" line="+38"/>
        <source>Mock Election</source>
        <translation>Elección simulada</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>election;vote;ballot;classroom;</source>
        <translation>elección;voto;papeleta;aula;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mock election comparing a single-choice ballot with votes for or against</source>
        <translation>Elección simulada que compara una papeleta de opción única con votos a favor o en contra</translation>
    </message>
</context>
<context>
    <name>Election</name>
    <message>
        <location filename="../election/election.cpp" line="-185"/>
        <source>The earlier election cannot be kept in the folder %1 of %2: %3.<byte value="xd"/>
Make %1 a folder of your own that only you may change, or tick &quot;Retain votes from previous runs&quot;.</source>
        <comment>%1 is the folder&apos;s name, earlier; %2 the data folder; %3 the reason</comment>
        <translation>La elección anterior no se puede guardar en la carpeta %1 de %2: %3.<byte value="xd"/>
Haga de %1 una carpeta propia que solo usted pueda modificar, o marque «Conservar los votos de sesiones anteriores».</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>the earlier election could not be kept in %1: %2</source>
        <comment>%1 is the folder, %2 the reason</comment>
        <translation>no se pudo guardar la elección anterior en %1: %2</translation>
    </message>
    <message>
        <location line="+172"/>
        <source>This vote could not be recorded: the count for %1 has reached its limit.<byte value="xd"/>
Please make another choice.</source>
        <translation>No se ha podido registrar este voto: el recuento de %1 ha llegado a su límite.<byte value="xd"/>
Por favor, haga otra elección.</translation>
    </message>
</context>
<context>
    <name>File</name>
    <message>
        <location filename="../storage/failure.cpp" line="+12"/>
        <source>Marrowby File Manager - Load File</source>
        <comment>title</comment>
        <translation>Gestor de archivos Marrowby - Abrir archivo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Marrowby File Manager - Save Text File</source>
        <comment>title</comment>
        <translation>Gestor de archivos Marrowby - Guardar archivo de texto</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Error opening %1, error: %2</source>
        <comment>%1 is the file, %2 the reason</comment>
        <translation>Error al abrir %1, error: %2</translation>
    </message>
    <message>
        <location filename="../storage/data_file.cpp" line="+87"/>
        <location filename="../storage/data_folder.cpp" line="+365"/>
        <source>No file name specified</source>
        <translation>No se indicó ningún nombre de archivo</translation>
    </message>
    <message>
        <location filename="../storage/atomic_write.cpp" line="+80"/>
        <source>Filename refers to a directory</source>
        <translation>El nombre corresponde a una carpeta</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not a regular file</source>
        <translation>No es un archivo normal</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Existing file %1 is not writable</source>
        <translation>El archivo %1 existe, pero no se puede escribir en él</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>%1: the folder is marked append-only, so no file can be saved in it</source>
        <comment>%1 is the system&apos;s reason</comment>
        <translation>%1: la carpeta está marcada como de solo añadir (append-only), así que no se puede guardar ningún archivo en ella</translation>
    </message>
    <message>
        <location filename="../storage/data_folder.cpp" line="-68"/>
        <source>It is a link to a file that cannot be reached</source>
        <translation>Es un enlace a un archivo al que no se puede llegar</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>It is a link that was put there after the run read its files, so it was left alone</source>
        <translation>Es un enlace puesto ahí después de que la sesión leyera sus archivos; se ha dejado como estaba</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>It is a link that belongs to another user, so it was left alone</source>
        <translation>Es un enlace que pertenece a otro usuario; se ha dejado como estaba</translation>
    </message>
    <message>
        <location filename="../storage/posix.cpp" line="+180"/>
        <source>%1 is not a folder</source>
        <translation>%1 no es una carpeta</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 belongs to another user or others may change it</source>
        <translation>%1 pertenece a otro usuario o otros pueden modificarla</translation>
    </message>
    <message>
        <location filename="../storage/output_file.cpp" line="+52"/>
        <source>it is a folder</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is a link; name the file itself</source>
        <translation>es un enlace; indique el propio archivo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <location filename="../storage/data_file.cpp" line="-4"/>
        <source>The file was left untouched because it could not be read at start</source>
        <translation>El archivo no se ha tocado porque no se pudo leer al iniciar</translation>
    </message>
</context>
<context>
    <name>Presentation</name>
    <message>
        <location filename="../windows/texts.h" line="+162"/>
        <source>Presentation of the results</source>
        <comment>accessible name of the full-screen view</comment>
        <translation>Presentación de los resultados</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>… and %n more</source>
        <comment>lines after this page</comment>
        <translation>
            <numerusform>… y %n más</numerusform>
            <numerusform>… y %n más</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>+ votes for   − votes against   ┃ net support</source>
        <comment>keep the signs + − ┃ as they are</comment>
        <translation>+ votos a favor   − votos en contra   ┃ apoyo neto</translation>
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
        <translation>Espacio: parte siguiente   Inicio: todo   Esc: salir</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1, leader</source>
        <comment>%1 is a line&apos;s figures; the line leads its process</comment>
        <translation>%1, en cabeza</translation>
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
        <translation>Ballotine ya está abierto con sus archivos de datos en %1.<byte value="xd"/>
<byte value="xd"/>
Por favor, use esa copia: dos copias sobrescribirían los votos la una de la otra. Esta se cerrará ahora.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Ballotine cannot lock its data folder %1: %2.<byte value="xd"/>
<byte value="xd"/>
Without that lock a second copy could use the same files and overwrite this one&apos;s votes, so this one will close now.</source>
        <comment>%1 is the folder, %2 the system&apos;s reason</comment>
        <translation>Ballotine no puede bloquear su carpeta de datos %1: %2.<byte value="xd"/>
<byte value="xd"/>
Sin ese bloqueo, una segunda copia podría usar los mismos archivos y sobrescribir los votos de esta, así que esta se cerrará ahora.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The guide is not installed with this copy of Ballotine.</source>
        <translation>La guía no está instalada con esta copia de Ballotine.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No browser could open the guide. It is the file %1.</source>
        <comment>%1 is its path</comment>
        <translation>Ningún navegador pudo abrir la guía. Es el archivo %1.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <location filename="../commandline/language.cpp" line="-9"/>
        <source>Displays help on commandline options.</source>
        <translation>Muestra la ayuda sobre las opciones de la línea de órdenes.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Displays help including Qt specific options.</source>
        <translation>Muestra la ayuda, incluidas las opciones propias de Qt.</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <location line="-10"/>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <location filename="../report/report_texts.h" line="+13"/>
        <source>Results of Simulated Election</source>
        <comment>report title</comment>
        <translation>Resultados de la elección simulada</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #%1</source>
        <comment>%1 is 1 or 2</comment>
        <translation>Proceso n.º %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(abstained)</source>
        <comment>the abstention line&apos;s name</comment>
        <translation>(abstención)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No votes have been recorded yet.</source>
        <translation>Todavía no se ha registrado ningún voto.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Only process #%1 has votes so far, so there is nothing to compare yet.</source>
        <translation>Por ahora solo el proceso n.º %1 tiene votos, así que todavía no hay nada que comparar.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The two processes agree: %1 leads both.</source>
        <comment>%1 is the leader&apos;s name</comment>
        <translation>Los dos procesos coinciden: %1 va en cabeza en ambos.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The two processes disagree: %1 leads process #1, %2 leads process #2.</source>
        <translation>Los dos procesos no coinciden: %1 va en cabeza en el proceso n.º 1 y %2 en el proceso n.º 2.</translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%1 had the most votes in process #1 (%n of %2).</source>
        <comment>%1 is the leader&apos;s name, %2 the ballots of process 1</comment>
        <translation>
            <numerusform>%1 obtuvo más votos en el proceso n.º 1 (%n de %2).</numerusform>
            <numerusform>%1 obtuvo más votos en el proceso n.º 1 (%n de %2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%n names tie for the most votes in process #1 (%2 each); %1 is ranked first.</source>
        <comment>%1 is the name ranked first, %2 the votes each has</comment>
        <translation>
            <numerusform>%n nombre tiene más votos en el proceso n.º 1 (%2); %1 figura primero.</numerusform>
            <numerusform>%n nombres empatan con más votos en el proceso n.º 1 (%2 cada uno); %1 figura primero.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>In process #2, %n voted against %1 and %2 for: more voters opposed than supported this name.</source>
        <comment>%1 is the name, %n the votes against, %2 the votes for</comment>
        <translation>
            <numerusform>En el proceso n.º 2, %n votante votó en contra de %1 y %2 a favor: más votantes se opusieron a este nombre de los que lo apoyaron.</numerusform>
            <numerusform>En el proceso n.º 2, %n votantes votaron en contra de %1 y %2 a favor: más votantes se opusieron a este nombre de los que lo apoyaron.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>In process #2, %n voted for %1 and %2 against: more voters supported than opposed this name.</source>
        <comment>%1 is the name, %n the votes for, %2 the votes against</comment>
        <translation>
            <numerusform>En el proceso n.º 2, %n votante votó a favor de %1 y %2 en contra: más votantes apoyaron este nombre de los que se opusieron.</numerusform>
            <numerusform>En el proceso n.º 2, %n votantes votaron a favor de %1 y %2 en contra: más votantes apoyaron este nombre de los que se opusieron.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>In process #2, as many voters voted against %1 as for: %n each.</source>
        <comment>%1 is the name</comment>
        <translation>
            <numerusform>En el proceso n.º 2, tantos votantes votaron en contra de %1 como a favor: %n de cada lado.</numerusform>
            <numerusform>En el proceso n.º 2, tantos votantes votaron en contra de %1 como a favor: %n de cada lado.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>In process #2, no voter voted for or against %1.</source>
        <translation>En el proceso n.º 2, ningún votante votó a favor ni en contra de %1.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The votes against did not change the leader: %1 leads process #2 too.</source>
        <translation>Los votos en contra no cambiaron quién va en cabeza: %1 encabeza también el proceso n.º 2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The votes against changed the leader: %1 leads process #2, with net %2.</source>
        <translation>Los votos en contra cambiaron quién va en cabeza: %1 encabeza el proceso n.º 2, con saldo %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Leader: %1 (net %2)</source>
        <translation>En cabeza: %1 (saldo %2)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Leader: %1 (net %2), tied at the top: the ranking puts it first</source>
        <translation>En cabeza: %1 (saldo %2), empatado en primer lugar: la clasificación lo pone primero</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No votes</source>
        <translation>Ningún voto</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>1 vote</source>
        <comment>beside a process 1 bar</comment>
        <translation>1 voto</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n votes</source>
        <comment>beside a process 1 bar</comment>
        <translation>
            <numerusform>%n voto</numerusform>
            <numerusform>%n votos</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 for, %2 against, net %3</source>
        <translation>%1 a favor, %2 en contra, saldo %3</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>… and %n more (the CSV or JSON report lists them all)</source>
        <translation>
            <numerusform>… y %n más (el informe CSV o JSON los incluye todos)</numerusform>
            <numerusform>… y %n más (el informe CSV o JSON los incluye todos)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Rank	For	Against	Net	Name</source>
        <comment>plain text column heads, tab separated</comment>
        <translation>Puesto	A favor	En contra	Saldo	Nombre</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 or %2</source>
        <comment>the last of a list of choices</comment>
        <translation>%1 o %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot tell the format of %1: the name must end in %2.</source>
        <comment>%2 lists the extensions</comment>
        <translation>No se reconoce el formato de %1: el nombre debe terminar en %2.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>PDF document (*.pdf)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Documento PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>SVG picture (*.svg)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Imagen SVG (*.svg)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>PNG picture (*.png)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Imagen PNG (*.png)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>CSV table (*.csv)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Tabla CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>JSON data (*.json)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Datos JSON (*.json)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Plain text (*.txt)</source>
        <comment>file dialog filter; keep the pattern in brackets</comment>
        <translation>Texto sin formato (*.txt)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>votes for</source>
        <comment>legend of the bars</comment>
        <translation>votos a favor</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>votes against</source>
        <comment>legend of the bars</comment>
        <translation>votos en contra</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Results of Simulated Election, page %1</source>
        <comment>heading of the report&apos;s later pages</comment>
        <translation>Resultados de la elección simulada, página %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Made %1 from the data folder &quot;%2&quot;</source>
        <comment>%1 is the date and time, %2 the folder&apos;s name</comment>
        <translation>Elaborado el %1 a partir de la carpeta de datos «%2»</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Made %1</source>
        <comment>%1 is the date and time</comment>
        <translation>Elaborado el %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #%1, ballots: %2</source>
        <comment>the heading of a process, with its number of ballots</comment>
        <translation>Proceso n.º %1, papeletas: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cannot write the report to %1: %2.</source>
        <translation>No se puede escribir el informe en %1: %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is a folder</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot write the report to %1: it is one of the data files.</source>
        <translation>No se puede escribir el informe en %1: es uno de los archivos de datos.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot read the data folder %1.</source>
        <translation>No se puede leer la carpeta de datos %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot read the data: %1</source>
        <comment>%1 is the reason the file could not be read</comment>
        <translation>No se pueden leer los datos: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 is not a file.</source>
        <translation>%1 no es un archivo.</translation>
    </message>
</context>
<context>
    <name>Shared</name>
    <message>
        <location filename="../windows/texts.h" line="-455"/>
        <source>Done</source>
        <comment>button</comment>
        <translation>Listo</translation>
    </message>
</context>
<context>
    <name>Stations</name>
    <message>
        <location filename="../stations/stations.cpp" line="+453"/>
        <source>it is not a plain file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <location line="-324"/>
        <source>The station folder %1 is in use by a running copy of Ballotine; close that copy first.</source>
        <translation>Una copia de Ballotine abierta está usando la carpeta del colegio electoral %1; cierre antes esa copia.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>The folder %1 is not empty; a merge needs a new or an empty folder, so that no vote is counted twice.</source>
        <translation>La carpeta %1 no está vacía; para combinar hace falta una carpeta nueva o vacía, para que ningún voto se cuente dos veces.</translation>
    </message>
    <message>
        <location line="+391"/>
        <source>%1 exists and is not a folder.</source>
        <translation>%1 existe y no es una carpeta.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The folder %1 that is to hold %2 does not exist.</source>
        <translation>La carpeta %1 que debe contener %2 no existe.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The merged folder %1 cannot be made in the station folder %2.</source>
        <translation>La carpeta combinada %1 no se puede crear dentro de la carpeta del colegio electoral %2.</translation>
    </message>
    <message>
        <location line="-181"/>
        <source>A count of %1 in %2 of the station %3 lies outside the 32-bit range.</source>
        <translation>Un recuento de %1 en %2 del colegio electoral %3 queda fuera del rango de 32 bits.</translation>
    </message>
    <message>
        <location line="-213"/>
        <source>The folder %1 is in use by a running copy of Ballotine; a merge needs a folder no copy is using.</source>
        <translation>Una copia de Ballotine abierta está usando la carpeta %1; para combinar hace falta una carpeta que ninguna copia esté usando.</translation>
    </message>
    <message>
        <location line="+220"/>
        <source>The votes for %1 in %2 would pass the 32-bit limit of %3 when added up over the stations %4.</source>
        <translation>Los votos de %1 en %2 superarían el límite de 32 bits de %3 al sumarse en los colegios electorales %4.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The station folder %1 does not exist.</source>
        <translation>La carpeta del colegio electoral %1 no existe.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The station folder %1 is not a folder.</source>
        <translation>La carpeta del colegio electoral %1 no es una carpeta.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The station folder %1 cannot be read: %2</source>
        <translation>No se puede leer la carpeta del colegio electoral %1: %2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The file %1 of the station folder %2 cannot be read: %3</source>
        <translation>No se puede leer el archivo %1 de la carpeta del colegio electoral %2: %3</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The station folder %1 holds no data files (%2, %3, %4).</source>
        <translation>La carpeta del colegio electoral %1 no contiene archivos de datos (%2, %3, %4).</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The station folder %1 is given twice (also as %2); its votes would count twice.</source>
        <translation>La carpeta del colegio electoral %1 aparece dos veces (también como %2); sus votos contarían dos veces.</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>The file %1 of the station folder %2 is the file %3 of the station folder %4; its votes would count twice.</source>
        <translation>El archivo %1 de la carpeta del colegio electoral %2 es el archivo %3 de la carpeta del colegio electoral %4; sus votos contarían dos veces.</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>process 1</source>
        <translation>proceso 1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>process 2</source>
        <translation>proceso 2</translation>
    </message>
    <message>
        <location line="-33"/>
        <location line="+54"/>
        <location line="+6"/>
        <source>The merged folder %1 cannot be written: %2</source>
        <translation>No se puede escribir la carpeta combinada %1: %2</translation>
    </message>
</context>
<context>
    <name>formPetition</name>
    <message>
        <location filename="../windows/texts.h" line="+371"/>
        <source>Done</source>
        <comment>button that closes the window</comment>
        <translation>Listo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Form1</source>
        <comment>window title</comment>
        <translation>Petición</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is a simple petition to enhance the electoral process by giving the people as much opportunity to vote against someone as they have to vote for someone.</source>
        <translation>Esta es una sencilla petición para mejorar el proceso electoral, dando a la gente tantas oportunidades de votar en contra de alguien como de votar a favor de alguien.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sign the Petition</source>
        <comment>button</comment>
        <translation>Firmar la petición</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>If you would like to sign the petition, please enter your full legal name here.</source>
        <translation>Si desea firmar la petición, escriba aquí su nombre legal completo.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Signature - Name</source>
        <translation>Firma - Nombre</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please input your home zip code here to distinguish you from anyone else who may have the same legal name.</source>
        <translation>Escriba aquí el código postal de su domicilio, para distinguirle de cualquier otra persona que tenga el mismo nombre.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Signature - Zip</source>
        <translation>Firma - Código postal</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>You didn&apos;t enter a zip code.  You may have your name entered without a zip code, or you may start over and re-enter your name and zip code.<byte value="xd"/>
<byte value="xd"/>
Would you like to start over?</source>
        <translation>No ha escrito ningún código postal. Puede registrar su nombre sin código postal, o empezar de nuevo y volver a escribir su nombre y su código postal.<byte value="xd"/>
<byte value="xd"/>
¿Desea empezar de nuevo?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Signing aborted.</source>
        <translation>Firma cancelada.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>That&apos;s %1 so far. Thank you very much!</source>
        <comment>%1 is the number of signatures</comment>
        <translation>Firmas hasta ahora: %1. ¡Muchas gracias!</translation>
    </message>
</context>
<context>
    <name>formProcess1</name>
    <message>
        <location line="-242"/>
        <source>Cast Vote - Process #1</source>
        <comment>window title</comment>
        <translation>Votar - Proceso n.º 1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please select a candidate and then click the &quot;Done&quot; button.</source>
        <translation>Elija un candidato y luego haga clic en el botón «Listo».</translation>
    </message>
</context>
<context>
    <name>formProcess2</name>
    <message>
        <location line="+8"/>
        <source>Cast Vote - Process #2</source>
        <comment>window title</comment>
        <translation>Votar - Proceso n.º 2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Please indicate the type of vote you would like to cast,  and select a candidate.</source>
        <translation>Indique el tipo de voto que desea emitir y elija un candidato.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Then click the &quot;Done&quot; button.</source>
        <translation>Luego haga clic en el botón «Listo».</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is a vote &quot;for&quot; the indicated candidate.</source>
        <translation>Este es un voto «a favor» del candidato indicado.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This is a vote &quot;against&quot; the indicated candidate.</source>
        <translation>Este es un voto «en contra» del candidato indicado.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Type of vote</source>
        <comment>accessible name of the for/against options</comment>
        <translation>Tipo de voto</translation>
    </message>
</context>
<context>
    <name>formResults</name>
    <message>
        <location line="+8"/>
        <source>Done</source>
        <comment>button that closes the window</comment>
        <translation>Listo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Results of Simulated Election</source>
        <comment>window title</comment>
        <translation>Resultados de la elección simulada</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Process #1</source>
        <translation>Proceso n.º 1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #2</source>
        <translation>Proceso n.º 2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #1 results</source>
        <comment>accessible name</comment>
        <translation>Resultados del proceso n.º 1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Process #2 results</source>
        <comment>accessible name</comment>
        <translation>Resultados del proceso n.º 2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Petition</source>
        <comment>button</comment>
        <translation>Petición</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Copy Results</source>
        <comment>context menu</comment>
        <translation>Copiar los resultados</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save Report…</source>
        <comment>context menu</comment>
        <translation>Guardar el informe…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save Report</source>
        <comment>file dialog title</comment>
        <translation>Guardar el informe</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>results.pdf</source>
        <comment>suggested file name of a saved report</comment>
        <translation>resultados.pdf</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1, %2, %3 for, %4 against, net %5</source>
        <comment>a results entry read aloud: rank, name, for votes, against votes, for minus against</comment>
        <translation>%1, %2, %3 a favor, %4 en contra, saldo %5</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1, %2, 1 vote</source>
        <comment>a process 1 results entry with one vote read aloud: rank, name</comment>
        <translation>%1, %2, 1 voto</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%1, %2, %n votes</source>
        <comment>a process 1 results entry read aloud: rank, name, number of votes</comment>
        <translation>
            <numerusform>%1, %2, %n voto</numerusform>
            <numerusform>%1, %2, %n votos</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>abstained</source>
        <comment>the abstention line&apos;s name, read aloud</comment>
        <translation>abstención</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, tied at the top</source>
        <comment>%1 is a results entry read aloud</comment>
        <translation>%1, empatado en primer lugar</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, tied</source>
        <comment>%1 is a results entry read aloud; another entry has the same net</comment>
        <translation>%1, empatado</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>Process #%1: %n lines tied at the top, each with net %2.</source>
        <translation>
            <numerusform>Proceso n.º %1: %n línea en primer lugar, con saldo %2.</numerusform>
            <numerusform>Proceso n.º %1: %n líneas empatadas en primer lugar, cada una con saldo %2.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Present</source>
        <comment>context menu: the results full screen, for a room</comment>
        <translation>Presentar</translation>
    </message>
</context>
<context>
    <name>formSetup</name>
    <message>
        <location line="-316"/>
        <source>Primaries (Setup)</source>
        <comment>window title</comment>
        <translation>Primarias (configuración)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Note: The defaults used here are just place-holders intended to help demonstrate difference between voting against a candidate and voting for &quot;the other&quot; candidate.</source>
        <translation>Nota: los valores que aparecen aquí son solo de ejemplo, para ayudar a mostrar la diferencia entre votar en contra de un candidato y votar por «el otro» candidato.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Select which parties to display:</source>
        <translation>Elija qué partidos mostrar:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Retain votes from previous runs</source>
        <translation>Conservar los votos de sesiones anteriores</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Clear each ballot for the next voter</source>
        <translation>Vaciar cada papeleta para el siguiente votante</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Candidate %1 name</source>
        <comment>accessible name of a text box; %1 is the row number</comment>
        <translation>Nombre del candidato %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Party %1 name</source>
        <comment>accessible name of a text box; %1 is the row number</comment>
        <translation>Nombre del partido %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Show party %1</source>
        <comment>accessible name of a check box; %1 is the party&apos;s name, or its row number</comment>
        <translation>Mostrar el partido %1</translation>
    </message>
</context>
<context>
    <name>formVote</name>
    <message>
        <location filename="../windows/texts.cpp" line="+11"/>
        <source>This is an election simulation, designed to demonstrate a point.</source>
        <translation>Esta es una simulación de elecciones, pensada para demostrar una idea.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Pretend, for the sake of this demonstration, that an election is taking place in which a leader is to be chosen for the planet Earth, and that scientists have somehow come up with a way to bring one single person from any point in time to the present, making every historical figure a potential candidate.</source>
        <translation>Imagine, para esta demostración, que se celebran unas elecciones para elegir a un líder del planeta Tierra, y que los científicos han encontrado la manera de traer al presente a una sola persona de cualquier época, de modo que cualquier personaje histórico puede ser candidato.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>In this hypothetical scenario, the primaries have already been held and the top parties have chosen their candidates.</source>
        <translation>En este escenario imaginario, las primarias ya se han celebrado y los principales partidos han elegido a sus candidatos.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The first voting process presented to you is based on the one currently in use in the United States of America.</source>
        <translation>El primer proceso de votación que se le presenta se basa en el que se usa actualmente en los Estados Unidos de América.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>You will also be given a chance to vote using a second, slightly modified process.</source>
        <translation>También podrá votar con un segundo proceso, ligeramente modificado.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Try to make the best choice you can using each of the two processes.</source>
        <translation>Intente hacer la mejor elección posible con cada uno de los dos procesos.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Votes cast through each voting processes will be counted to demonstrate how the difference between them can effect the results.</source>
        <translation>Los votos emitidos con cada proceso se contarán para mostrar cómo la diferencia entre ellos puede cambiar los resultados.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>When you are ready to cast your vote, please click the Cast Vote button to begin the first voting process.</source>
        <translation>Cuando esté listo para votar, haga clic en el botón «Votar» para empezar el primer proceso de votación.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Please do not view the results until everyone present has had a chance to vote.  If you do decide to view the results early, then please do so only after you have cast your own vote, so as not to skew the results.<byte value="xd"/>
<byte value="xd"/>
View the results now?</source>
        <translation>Por favor, no mire los resultados hasta que todos los presentes hayan podido votar. Si decide verlos antes, hágalo solo después de haber emitido su propio voto, para no influir en los resultados.<byte value="xd"/>
<byte value="xd"/>
¿Ver los resultados ahora?</translation>
    </message>
    <message>
        <location filename="../windows/texts.h" line="+10"/>
        <source>Simulated Election</source>
        <comment>window title</comment>
        <translation>Elección simulada</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This is a simulated election</source>
        <translation>Esta es una elección simulada</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cast Vote</source>
        <comment>button</comment>
        <translation>Votar</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Display Results</source>
        <comment>button</comment>
        <translation>Mostrar los resultados</translation>
    </message>
</context>
</TS>
