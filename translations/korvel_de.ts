<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>DeviceFiles</name>
    <message>
        <source>The copy was cancelled</source>
        <translation>Das Kopieren wurde abgebrochen</translation>
    </message>
    <message>
        <source>Cannot copy the content</source>
        <translation>Der Inhalt kann nicht kopiert werden</translation>
    </message>
    <message>
        <source>Cannot copy the attributes</source>
        <translation>Die Attribute können nicht kopiert werden</translation>
    </message>
    <message>
        <source>Cannot copy the modification time</source>
        <translation>Die Änderungszeit kann nicht kopiert werden</translation>
    </message>
    <message>
        <source>Cannot write the copy to the medium</source>
        <translation>Die Kopie kann nicht auf das Medium geschrieben werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid device path</source>
        <translation>&quot;%1&quot; ist kein gültiger Gerätepfad</translation>
    </message>
    <message>
        <source>No device root folder was given.</source>
        <translation>Es wurde kein Geräteordner angegeben.</translation>
    </message>
    <message>
        <source>The device root &quot;%1&quot; is not a folder.</source>
        <translation>Der Geräteordner &quot;%1&quot; ist kein Ordner.</translation>
    </message>
    <message>
        <source>The device root &quot;%1&quot; does not exist.</source>
        <translation>Den Geräteordner &quot;%1&quot; gibt es nicht.</translation>
    </message>
    <message>
        <source>The device root &quot;%1&quot; cannot be opened</source>
        <translation>Der Geräteordner &quot;%1&quot; kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist</source>
        <translation>Den Ordner &quot;%1&quot; gibt es nicht</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder</source>
        <translation>&quot;%1&quot; ist kein Ordner</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist</source>
        <translation>&quot;%1&quot; gibt es nicht</translation>
    </message>
    <message>
        <source>Cannot name &quot;%1&quot; on the host</source>
        <translation>&quot;%1&quot; kann auf dem Rechner nicht benannt werden</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;.</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Cannot lay out a device in &quot;%1&quot;.</source>
        <translation>In &quot;%1&quot; kann kein Gerät angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot create the device &quot;%1&quot;: %2</source>
        <translation>Das Gerät &quot;%1&quot; kann nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>No device root was given, and there is no data folder to keep one in.</source>
        <translation>Es wurde kein Geräteordner angegeben, und es gibt keinen Datenordner, um einen anzulegen.</translation>
    </message>
    <message>
        <source>Cannot read the status of &quot;%1&quot;</source>
        <translation>Der Status von &quot;%1&quot; kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file</source>
        <translation>&quot;%1&quot; ist keine Datei</translation>
    </message>
    <message>
        <source>Cannot look up &quot;%1&quot;</source>
        <translation>&quot;%1&quot; kann nicht nachgeschlagen werden</translation>
    </message>
    <message>
        <source>Cannot read the folder of &quot;%1&quot;</source>
        <translation>Der Ordner von &quot;%1&quot; kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names more than one entry</source>
        <translation>&quot;%1&quot; benennt mehr als einen Eintrag</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>No entry matches &quot;%1&quot;</source>
        <translation>Kein Eintrag passt zu &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a shortcut</source>
        <translation>&quot;%1&quot; ist keine Verknüpfung</translation>
    </message>
    <message>
        <source>The device&apos;s root folder cannot be changed</source>
        <translation>Der Stammordner des Geräts kann nicht geändert werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists</source>
        <translation>&quot;%1&quot; gibt es schon</translation>
    </message>
    <message>
        <source>Cannot tell whether &quot;%1&quot; is the source itself</source>
        <translation>Ob &quot;%1&quot; die Quelle selbst ist, lässt sich nicht feststellen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the source itself</source>
        <translation>&quot;%1&quot; ist die Quelle selbst</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder</source>
        <translation>&quot;%1&quot; ist ein Ordner</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is read-only</source>
        <translation>&quot;%1&quot; ist schreibgeschützt</translation>
    </message>
    <message>
        <source>The root folder is not a file</source>
        <translation>Der Stammordner ist keine Datei</translation>
    </message>
    <message>
        <source>Cannot rename &quot;%1&quot;</source>
        <translation>&quot;%1&quot; kann nicht umbenannt werden</translation>
    </message>
    <message>
        <source>Cannot delete &quot;%1&quot;</source>
        <translation>&quot;%1&quot; kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Cannot set the attributes of &quot;%1&quot;</source>
        <translation>Die Attribute von &quot;%1&quot; können nicht gesetzt werden</translation>
    </message>
    <message>
        <source>The medium of &quot;%1&quot; cannot keep its read-only attribute</source>
        <translation>Das Medium von &quot;%1&quot; kann den Schreibschutz nicht speichern</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link</source>
        <translation>&quot;%1&quot; ist ein Link</translation>
    </message>
    <message>
        <source>Cannot remove &quot;%1&quot;</source>
        <translation>&quot;%1&quot; kann nicht entfernt werden</translation>
    </message>
    <message>
        <source>Cannot write the shortcut &quot;%1&quot;</source>
        <translation>Die Verknüpfung &quot;%1&quot; kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not empty</source>
        <translation>&quot;%1&quot; ist nicht leer</translation>
    </message>
    <message>
        <source>Cannot read the status of the folder</source>
        <translation>Der Status des Ordners kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the folder</source>
        <translation>Der Ordner kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the file&apos;s status</source>
        <translation>Der Status der Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot read the file</source>
        <translation>Die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot create a new file</source>
        <translation>Eine neue Datei kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Cannot find a free temporary name</source>
        <translation>Es findet sich kein freier vorläufiger Name</translation>
    </message>
    <message>
        <source>Cannot name the new file</source>
        <translation>Die neue Datei kann nicht benannt werden</translation>
    </message>
    <message>
        <source>Cannot finish writing the new file</source>
        <translation>Die neue Datei kann nicht fertig geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;</source>
        <translation>&quot;%1&quot; kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Cannot replace &quot;%1&quot;</source>
        <translation>&quot;%1&quot; kann nicht ersetzt werden</translation>
    </message>
    <message>
        <source>Cannot tell whether the two names are one file</source>
        <translation>Ob die beiden Namen eine Datei sind, lässt sich nicht feststellen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; leads outside the device or in a loop</source>
        <translation>&quot;%1&quot; führt aus dem Gerät hinaus oder im Kreis</translation>
    </message>
    <message>
        <source>&quot;%1&quot; leads through a link</source>
        <translation>&quot;%1&quot; führt über einen Link</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer the file it was</source>
        <translation>&quot;%1&quot; ist nicht mehr die Datei, die es war</translation>
    </message>
    <message>
        <source>Cannot write the folder&apos;s changes to the medium</source>
        <translation>Die Änderungen des Ordners können nicht auf den Datenträger geschrieben werden</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Pfad:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Old Filename:</source>
        <translation>Alter Name:</translation>
    </message>
    <message>
        <source>New Filename:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <source>Old Name:</source>
        <translation>Alt:</translation>
    </message>
    <message>
        <source>New Name:</source>
        <translation>Neu:</translation>
    </message>
    <message>
        <source>Foldername:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation>Datei umbenennen</translation>
    </message>
    <message>
        <source>Rename Folder</source>
        <translation>Ordner umbenennen</translation>
    </message>
    <message>
        <source>Create Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>Schnellansicht</translation>
    </message>
    <message>
        <source>Korvel</source>
        <translation>Korvel</translation>
    </message>
</context>
<context>
    <name>FileList</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Read-Only</source>
        <translation>Schreibgeschützt</translation>
    </message>
</context>
<context>
    <name>FilePicker</name>
    <message>
        <source>Select File</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>Select Executable File</source>
        <translation>Programm wählen</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Executable Files (*.exe)</source>
        <translation>Programme (*.exe)</translation>
    </message>
    <message>
        <source>Control Panel Applets (*.cpl)</source>
        <translation>Systemsteuerung (*.cpl)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Go to the folder above</source>
        <translation>Zum übergeordneten Ordner</translation>
    </message>
    <message>
        <source>Folders and files</source>
        <translation>Ordner und Dateien</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The path of &quot;%1&quot; is too long.</source>
        <translation>Der Pfad von &quot;%1&quot; ist zu lang.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation>&quot;%1&quot; gibt es schon. Ersetzen?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid name.</source>
        <translation>&quot;%1&quot; ist kein gültiger Name.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be found.</source>
        <translation>&quot;%1&quot; wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The folder of &quot;%1&quot; cannot be found.</source>
        <translation>Der Ordner von &quot;%1&quot; wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder.</source>
        <translation>&quot;%1&quot; ist kein Ordner.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>FolderBox</name>
    <message>
        <source>Startup</source>
        <translation>Autostart</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriftarten</translation>
    </message>
    <message>
        <source>VOL Files</source>
        <translation>VOL-Dateien</translation>
    </message>
    <message>
        <source>My Pictures</source>
        <translation>Eigene Bilder</translation>
    </message>
    <message>
        <source>My Music</source>
        <translation>Eigene Musik</translation>
    </message>
    <message>
        <source>Ringtones</source>
        <translation>Klingeltöne</translation>
    </message>
    <message>
        <source>Application Data</source>
        <translation>Anwendungsdaten</translation>
    </message>
    <message>
        <source>AppMgr</source>
        <translation>AppMgr</translation>
    </message>
    <message>
        <source>-----Bookmark Folders-----</source>
        <translation>-----Favoritenordner-----</translation>
    </message>
    <message>
        <source>&lt;&lt;Favorites&gt;&gt;</source>
        <translation>&lt;&lt;Favoriten&gt;&gt;</translation>
    </message>
    <message>
        <source>-----Start Menu Folders-----</source>
        <translation>-----Startmenü-Ordner-----</translation>
    </message>
    <message>
        <source>&lt;&lt;Start Menu&gt;&gt;</source>
        <translation>&lt;&lt;Startmenü&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt;Programs&gt;&gt;</source>
        <translation>&lt;&lt;Programme&gt;&gt;</translation>
    </message>
    <message>
        <source>-----Windows Folder-----</source>
        <translation>-----Windows-Ordner-----</translation>
    </message>
    <message>
        <source>Sounds/Tones</source>
        <translation>Klänge/Töne</translation>
    </message>
    <message>
        <source>HTML Files</source>
        <translation>HTML-Dateien</translation>
    </message>
    <message>
        <source>DLL Files</source>
        <translation>DLL-Dateien</translation>
    </message>
    <message>
        <source>EXE Files</source>
        <translation>EXE-Dateien</translation>
    </message>
    <message>
        <source>BMP Files</source>
        <translation>BMP-Dateien</translation>
    </message>
    <message>
        <source>GIF Files</source>
        <translation>GIF-Dateien</translation>
    </message>
    <message>
        <source>JPEG Files</source>
        <translation>JPEG-Dateien</translation>
    </message>
    <message>
        <source>PNG Files</source>
        <translation>PNG-Dateien</translation>
    </message>
    <message>
        <source>Shortcut Files</source>
        <translation>Verknüpfungen</translation>
    </message>
    <message>
        <source>Control Panel Applets</source>
        <translation>Systemsteuerung</translation>
    </message>
    <message>
        <source>HTC Manila Files</source>
        <translation>HTC-Manila-Dateien</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Filesize</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Open With ...</source>
        <translation>Öffnen mit ...</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>Datei löschen</translation>
    </message>
    <message>
        <source>Rename File</source>
        <translation>Datei umbenennen</translation>
    </message>
    <message>
        <source>Add File From ...</source>
        <translation>Hierher kopieren ...</translation>
    </message>
    <message>
        <source>Move File From ...</source>
        <translation>Hierher verschieben ...</translation>
    </message>
    <message>
        <source>Copy File To ...</source>
        <translation>Kopieren nach ...</translation>
    </message>
    <message>
        <source>Move File To ...</source>
        <translation>Verschieben nach ...</translation>
    </message>
    <message>
        <source>Cut File</source>
        <translation>Datei ausschneiden</translation>
    </message>
    <message>
        <source>Copy File</source>
        <translation>Datei kopieren</translation>
    </message>
    <message>
        <source>Paste File</source>
        <translation>Datei einfügen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Delete Folder</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Create Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Quick View</source>
        <translation>Schnellansicht</translation>
    </message>
    <message>
        <source>Rename Folder</source>
        <translation>Ordner umbenennen</translation>
    </message>
    <message>
        <source>Paste File As Shortcut</source>
        <translation>Als Verknüpfung einfügen</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Explore Path</source>
        <translation>Pfad im Explorer</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Hide Folders</source>
        <translation>Ordner ausblenden</translation>
    </message>
    <message>
        <source>Refresh All</source>
        <translation>Alles aktualisieren</translation>
    </message>
    <message>
        <source>Refresh File List</source>
        <translation>Dateiliste aktualisieren</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Korvel</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Create Shortcut</source>
        <translation>Verknüpfung erstellen</translation>
    </message>
    <message>
        <source>Open Item</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open With IE</source>
        <translation>Öffnen mit IE</translation>
    </message>
    <message>
        <source>Open With WMP</source>
        <translation>Öffnen mit WMP</translation>
    </message>
    <message>
        <source>Open With Word</source>
        <translation>Öffnen mit Word</translation>
    </message>
    <message>
        <source>Edit Item</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rename Item</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Move File</source>
        <translation>Datei übertragen</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>Paste As Shortcut</source>
        <translation>Als Verknüpfung einfügen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Failed to create folder.</source>
        <translation>Der Ordner konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1?</source>
        <translation>Soll %1 wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Failed to remove %1.</source>
        <translation>%1 konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1 folder?</source>
        <translation>Soll der Ordner %1 wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>Do you wish to delete all the files in %1 folder?</source>
        <translation>Sollen alle Dateien im Ordner %1 gelöscht werden?</translation>
    </message>
    <message>
        <source>Confirm delete read-only file?</source>
        <translation>Schreibgeschützte Datei wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to change the file extension?</source>
        <translation>Soll die Dateiendung wirklich geändert werden?</translation>
    </message>
    <message>
        <source>Failed to rename &quot;%1&quot;.</source>
        <translation>&quot;%1&quot; konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed during the move and stays where it was; the copy holds its earlier version.</source>
        <translation>&quot;%1&quot; wurde beim Verschieben geändert und bleibt, wo es war; die Kopie enthält den früheren Stand.</translation>
    </message>
    <message>
        <source>Do you wish to overwrite &quot;%1&quot;?</source>
        <translation>Soll &quot;%1&quot; überschrieben werden?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be replaced by a shortcut to itself.</source>
        <translation>&quot;%1&quot; kann nicht durch eine Verknüpfung auf sich selbst ersetzt werden.</translation>
    </message>
    <message>
        <source>Please enter a name for the new folder.</source>
        <translation>Bitte einen Namen für den neuen Ordner eingeben.</translation>
    </message>
    <message>
        <source>Unable to load folder list!</source>
        <translation>Die Ordnerliste konnte nicht geladen werden!</translation>
    </message>
    <message>
        <source>Failed to load file</source>
        <translation>Die Datei konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>The file is no longer the one it was</source>
        <translation>Die Datei ist nicht mehr dieselbe</translation>
    </message>
    <message>
        <source>The copy did not run</source>
        <translation>Die Kopie wurde nicht ausgeführt</translation>
    </message>
    <message>
        <source>The delete did not run</source>
        <translation>Das Löschen wurde nicht ausgeführt</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Bytes copied</source>
        <translation>Kopierte Bytes</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
</context>
<context>
    <name>QuickView</name>
    <message>
        <source>File content</source>
        <translation>Dateiinhalt</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles markieren</translation>
    </message>
    <message>
        <source>The selection is too large to copy.</source>
        <translation>Die Auswahl ist zu groß zum Kopieren.</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>Screen</name>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>&quot;%1&quot; cannot be found.</source>
        <translation>&quot;%1&quot; wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the desktop&apos;s opener, %2, </source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: das Öffnungsprogramm des Desktops, %2, </translation>
    </message>
    <message>
        <source>is missing.</source>
        <translation>fehlt.</translation>
    </message>
    <message>
        <source>cannot be started.</source>
        <translation>kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be started.</source>
        <translation>&quot;%1&quot; kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the desktop has no web browser.</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: der Desktop hat keinen Webbrowser.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the desktop has no media player.</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: der Desktop hat kein Programm zur Medienwiedergabe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the desktop has no word processor.</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: der Desktop hat keine Textverarbeitung.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2 cannot be started.</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: %2 kann nicht gestartet werden.</translation>
    </message>
</context>
</TS>
