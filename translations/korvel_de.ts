<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>--device-root needs a folder: --device-root=DIR</source>
        <translation>--device-root braucht einen Ordner: --device-root=DIR</translation>
    </message>
    <message>
        <source>--screen takes WIDTHxHEIGHT (each 1 to %1) or &quot;full&quot;, not &quot;%2&quot;</source>
        <translation>--screen nimmt BREITExHÖHE (je 1 bis %1) oder &quot;full&quot;, nicht &quot;%2&quot;</translation>
    </message>
    <message>
        <source>--screen needs a size: --screen=WIDTHxHEIGHT or --screen=full</source>
        <translation>--screen braucht eine Größe: --screen=BREITExHÖHE oder --screen=full</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unbekannte Option &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Usage: korvel [options] [-p &quot;\FOLDER\&quot;]

Korvel is a small file manager for a handheld device&apos;s file system, kept in a
folder of this computer (the device root).

  -p &quot;\FOLDER\&quot;        Start in the folder-box entry of this device folder. The
                       path is a device path with backslashes, in double quotes,
                       ending with a backslash. Quote it for the shell, e.g.
                         korvel -p &apos;&quot;\Windows\&quot;&apos;
                         korvel -p &apos;&quot;\My Documents\My Pictures\&quot;&apos;
  --device-root=DIR    Use DIR as the device root. Without it, the environment
                       variable KORVEL_DEVICE_ROOT names it; with neither, a
                       per-user device in ~/.local/share/korvel/device is used
                       (laid out with a stock device&apos;s folders on first use).
  --screen=WxH         The device&apos;s screen size in pixels (default 480x640); the
                       main window stands for the screen. Ctrl+R turns it.
  --screen=full        Use this computer&apos;s whole screen.
  --help               Show this text and end.
  --version            Show the version and end.
</source>
        <translation>Aufruf: korvel [Optionen] [-p &quot;\ORDNER\&quot;]

Korvel ist ein kleiner Dateimanager für das Dateisystem eines Handhelds, das in
einem Ordner dieses Computers liegt (dem Geräteordner).

  -p &quot;\ORDNER\&quot;        Im Eintrag des Ordner-Felds für diesen Geräteordner
                       beginnen. Der Pfad ist ein Gerätepfad mit Backslashes, in
                       doppelten Anführungszeichen, und endet mit einem
                       Backslash. Für die Shell in Anführungszeichen, z. B.
                         korvel -p &apos;&quot;\Windows\&quot;&apos;
                         korvel -p &apos;&quot;\My Documents\My Pictures\&quot;&apos;
  --device-root=DIR    DIR als Geräteordner verwenden. Ohne diese Option nennt
                       ihn die Umgebungsvariable KORVEL_DEVICE_ROOT; ohne beide
                       dient ein Gerät je Benutzer in
                       ~/.local/share/korvel/device (beim ersten Mal mit den
                       Ordnern eines Standardgeräts angelegt).
  --screen=WxH         Die Bildschirmgröße des Geräts in Pixeln (Vorgabe
                       480x640); das Hauptfenster steht für den Bildschirm.
                       Strg+R dreht ihn.
  --screen=full        Den ganzen Bildschirm dieses Computers verwenden.
  --help               Diesen Text zeigen und enden.
  --version            Die Version zeigen und enden.
</translation>
    </message>
    <message>
        <source>Try &apos;korvel --help&apos;.</source>
        <translation>Mehr mit &apos;korvel --help&apos;.</translation>
    </message>
</context>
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
        <source>&quot;%1&quot; could not be renamed and is kept as &quot;%2&quot;</source>
        <translation>&quot;%1&quot; konnte nicht umbenannt werden und bleibt als &quot;%2&quot; erhalten</translation>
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
        <source>&quot;%1&quot; changed while it was deleted; nothing was deleted, and the version taken from its name is kept as &quot;%2&quot;</source>
        <translation>&quot;%1&quot; hat sich beim Löschen geändert; nichts wurde gelöscht, und die Fassung, die unter dem Namen lag, bleibt als &quot;%2&quot; erhalten</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be put back and is held as &quot;%2&quot;</source>
        <translation>&quot;%1&quot; ließ sich nicht zurücklegen und liegt unter &quot;%2&quot;</translation>
    </message>
    <message>
        <source>No free name beside &quot;%1&quot;</source>
        <translation>Neben &quot;%1&quot; ist kein Name mehr frei</translation>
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
        <source>&amp;Open With ...</source>
        <translation>Öffnen &amp;mit ...</translation>
    </message>
    <message>
        <source>&amp;Delete File</source>
        <translation>Datei &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Rename File</source>
        <translation>Datei &amp;umbenennen</translation>
    </message>
    <message>
        <source>&amp;Add File From ...</source>
        <translation>&amp;Hierher kopieren ...</translation>
    </message>
    <message>
        <source>Move File &amp;From ...</source>
        <translation>Hierher ve&amp;rschieben ...</translation>
    </message>
    <message>
        <source>Copy File &amp;To ...</source>
        <translation>K&amp;opieren nach ...</translation>
    </message>
    <message>
        <source>&amp;Move File To ...</source>
        <translation>&amp;Verschieben nach ...</translation>
    </message>
    <message>
        <source>C&amp;ut File</source>
        <translation>Datei &amp;ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy File</source>
        <translation>Datei &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste File</source>
        <translation>Datei &amp;einfügen</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Delete Folder</source>
        <translation>Ordner &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Create Folder</source>
        <translation>&amp;Neuer Ordner</translation>
    </message>
    <message>
        <source>&amp;Quick View</source>
        <translation>&amp;Schnellansicht</translation>
    </message>
    <message>
        <source>&amp;Rename Folder</source>
        <translation>Ordner &amp;umbenennen</translation>
    </message>
    <message>
        <source>Paste File As &amp;Shortcut</source>
        <translation>Als &amp;Verknüpfung einfügen</translation>
    </message>
    <message>
        <source>&amp;Menu</source>
        <translation>&amp;Menü</translation>
    </message>
    <message>
        <source>&amp;Explore Path</source>
        <translation>&amp;Pfad im Explorer</translation>
    </message>
    <message>
        <source>&amp;Folder</source>
        <translation>&amp;Ordner</translation>
    </message>
    <message>
        <source>&amp;Hide Folders</source>
        <translation>Ordner &amp;ausblenden</translation>
    </message>
    <message>
        <source>Refresh &amp;All</source>
        <translation>&amp;Alles aktualisieren</translation>
    </message>
    <message>
        <source>Refresh &amp;File List</source>
        <translation>&amp;Dateiliste aktualisieren</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Korvel</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <source>Create &amp;Shortcut</source>
        <translation>&amp;Verknüpfung erstellen</translation>
    </message>
    <message>
        <source>&amp;Open Item</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Open With &amp;IE</source>
        <translation>Öffnen mit &amp;IE</translation>
    </message>
    <message>
        <source>Open With W&amp;MP</source>
        <translation>Öffnen mit WM&amp;P</translation>
    </message>
    <message>
        <source>Open With &amp;Word</source>
        <translation>Öffnen mit &amp;Word</translation>
    </message>
    <message>
        <source>&amp;Edit Item</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete Item</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Rename Item</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Move File</source>
        <translation>&amp;Datei übertragen</translation>
    </message>
    <message>
        <source>&amp;Clipboard</source>
        <translation>&amp;Zwischenablage</translation>
    </message>
    <message>
        <source>Paste As &amp;Shortcut</source>
        <translation>Als &amp;Verknüpfung einfügen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Failed to copy &quot;%1&quot;.</source>
        <translation>&quot;%1&quot; konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>Failed to move &quot;%1&quot;.</source>
        <translation>&quot;%1&quot; konnte nicht verschoben werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was copied, but could not be removed from where it was.</source>
        <translation>&quot;%1&quot; wurde kopiert, konnte aber am alten Ort nicht entfernt werden.</translation>
    </message>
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
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>The file or folder cannot be found.</source>
        <translation>Die Datei oder der Ordner wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>A file or folder of that name already exists.</source>
        <translation>Eine Datei oder ein Ordner dieses Namens ist schon vorhanden.</translation>
    </message>
    <message>
        <source>Access is denied, or the file, its folder or the medium is read-only.</source>
        <translation>Der Zugriff wurde verweigert, oder die Datei, ihr Ordner oder der Datenträger ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The name is too long, or holds a character that a name may not hold: %1</source>
        <translation>Der Name ist zu lang oder enthält ein Zeichen, das ein Name nicht enthalten darf: %1</translation>
    </message>
    <message>
        <source>Two files or folders have this name, in different letter cases.</source>
        <translation>Zwei Dateien oder Ordner tragen diesen Namen, in verschiedener Groß- und Kleinschreibung.</translation>
    </message>
    <message>
        <source>The source and the destination are the same file.</source>
        <translation>Quelle und Ziel sind dieselbe Datei.</translation>
    </message>
    <message>
        <source>Another program changed the file meanwhile.</source>
        <translation>Ein anderes Programm hat die Datei inzwischen geändert.</translation>
    </message>
    <message>
        <source>The folder is not empty.</source>
        <translation>Der Ordner ist nicht leer.</translation>
    </message>
    <message>
        <source>A folder or a special file stands where a file is needed.</source>
        <translation>Wo eine Datei nötig ist, steht ein Ordner oder eine Sonderdatei.</translation>
    </message>
    <message>
        <source>A file stands where a folder is needed.</source>
        <translation>Wo ein Ordner nötig ist, steht eine Datei.</translation>
    </message>
    <message>
        <source>The medium is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>The change is made, but the medium did not confirm that it keeps it.</source>
        <translation>Die Änderung ist vorgenommen, aber der Datenträger hat nicht bestätigt, dass er sie behält.</translation>
    </message>
    <message>
        <source>The medium cannot do this.</source>
        <translation>Der Datenträger kann das nicht.</translation>
    </message>
    <message>
        <source>It was cancelled.</source>
        <translation>Der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The medium could not be read or written; it may have been removed or disconnected.</source>
        <translation>Der Datenträger konnte nicht gelesen oder beschrieben werden; vielleicht wurde er entfernt oder getrennt.</translation>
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
