<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>tarvik::AccountsDialog</name>
    <message>
        <source>Callbook accounts</source>
        <translation>Callbook-Konten</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>%1 user name</source>
        <translation>%1-Benutzername</translation>
    </message>
    <message>
        <source>%1 password</source>
        <translation>%1-Passwort</translation>
    </message>
    <message>
        <source>Needs no account.</source>
        <translation>Braucht kein Konto.</translation>
    </message>
    <message>
        <source>Use the data service</source>
        <translation>Datendienst verwenden</translation>
    </message>
    <message>
        <source>Use the %1 data service</source>
        <translation>Datendienst von %1 verwenden</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Test the %1 log-in</source>
        <translation>Anmeldung bei %1 testen</translation>
    </message>
    <message>
        <source>If the callbook fails, ask:</source>
        <translation>Wenn das Callbook versagt, fragen:</translation>
    </message>
    <message>
        <source>If the callbook fails, ask</source>
        <translation>Wenn das Callbook versagt, fragen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>No keyring is available: passwords are kept in memory for this session only, and asked for again at the next start.</source>
        <translation>Kein Schlüsselbund verfügbar: Passwörter bleiben nur für diese Sitzung im Speicher und werden beim nächsten Start erneut abgefragt.</translation>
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
        <source>Logging in…</source>
        <translation>Anmeldung läuft…</translation>
    </message>
    <message>
        <source>No keyring is available: the %1 password for %2 is kept in memory for this session only.

Password:</source>
        <translation>Kein Schlüsselbund verfügbar: Das %1-Passwort für %2 bleibt nur für diese Sitzung im Speicher.

Passwort:</translation>
    </message>
    <message>
        <source>OK keeps the password in memory for this session only.</source>
        <translation>OK behält das Passwort nur für diese Sitzung im Speicher.</translation>
    </message>
    <message>
        <source>OK keeps the password in the keyring.</source>
        <translation>OK legt das Passwort im Schlüsselbund ab.</translation>
    </message>
    <message>
        <source>The password is in the keyring.</source>
        <translation>Das Passwort liegt im Schlüsselbund.</translation>
    </message>
    <message>
        <source>The password is kept in memory for this session only.</source>
        <translation>Das Passwort bleibt nur für diese Sitzung im Speicher.</translation>
    </message>
</context>
<context>
    <name>tarvik::AddEditDialog</name>
    <message>
        <source>Enter callsign to add or edit</source>
        <translation>Rufzeichen hinzufügen oder bearbeiten</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Rufname</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>City/State</source>
        <translation>Ort/Staat</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Azimuth</source>
        <translation>Azimut</translation>
    </message>
    <message>
        <source>Add call to list</source>
        <translation>Rufzeichen zur Liste</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>%1 updated</source>
        <translation>%1 aktualisiert</translation>
    </message>
    <message>
        <source>%1 is in list %2</source>
        <translation>%1 ist in Liste %2</translation>
    </message>
</context>
<context>
    <name>tarvik::BoundedFile</name>
    <message>
        <source>%1 GiB</source>
        <translation>%1 GiB</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
    <message>
        <source>larger than %1</source>
        <translation>größer als %1</translation>
    </message>
    <message>
        <source>a FIFO, not a regular file</source>
        <translation>ein FIFO, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>a device, not a regular file</source>
        <translation>ein Gerät, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>a socket, not a regular file</source>
        <translation>ein Socket, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
</context>
<context>
    <name>tarvik::CallListModel</name>
    <message>
        <source>Latitude</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Map mark</source>
        <translation>Kartenmarkierung</translation>
    </message>
</context>
<context>
    <name>tarvik::CallLists</name>
    <message>
        <source>not enough memory to read it</source>
        <translation>zu wenig Speicher zum Lesen</translation>
    </message>
</context>
<context>
    <name>tarvik::DataServiceClient</name>
    <message>
        <source>%1 has no secure address</source>
        <translation>%1 hat keine sichere Adresse</translation>
    </message>
    <message>
        <source>%1 gave no name for %2</source>
        <translation>%1 nannte keinen Namen für %2</translation>
    </message>
    <message>
        <source>%1 not found in %2</source>
        <translation>%1 nicht in %2 gefunden</translation>
    </message>
    <message>
        <source>%1 refused the user name or password</source>
        <translation>%1 lehnte Benutzername oder Passwort ab</translation>
    </message>
    <message>
        <source>%1 needs a current subscription</source>
        <translation>%1 verlangt ein gültiges Abonnement</translation>
    </message>
    <message>
        <source>%1 cannot answer now</source>
        <translation>%1 kann gerade nicht antworten</translation>
    </message>
    <message>
        <source>%1 sent an answer that cannot be read</source>
        <translation>%1 schickte eine unlesbare Antwort</translation>
    </message>
    <message>
        <source>No %1 account or password is set up</source>
        <translation>Kein %1-Konto oder Passwort eingerichtet</translation>
    </message>
</context>
<context>
    <name>tarvik::FetchFailure</name>
    <message>
        <source>%1 has no address</source>
        <translation>%1 hat keine Adresse</translation>
    </message>
    <message>
        <source>%1 could not be reached</source>
        <translation>%1 ist nicht erreichbar</translation>
    </message>
    <message>
        <source>%1 did not answer in %2 s</source>
        <translation>%1 antwortete nicht in %2 s</translation>
    </message>
    <message>
        <source>%1 did not finish in %2 s</source>
        <translation>%1 wurde nicht in %2 s fertig</translation>
    </message>
    <message>
        <source>%1 answered %2</source>
        <translation>%1 antwortete %2</translation>
    </message>
    <message>
        <source>%1 redirected to another site</source>
        <translation>%1 leitete auf eine andere Seite um</translation>
    </message>
    <message>
        <source>%1 redirected too often</source>
        <translation>%1 leitete zu oft um</translation>
    </message>
    <message>
        <source>%1 sent too much</source>
        <translation>%1 sandte zu viel</translation>
    </message>
    <message>
        <source>%1 sent an empty page</source>
        <translation>%1 sandte eine leere Seite</translation>
    </message>
    <message>
        <source>%1 could not be reached securely</source>
        <translation>%1 ist nicht sicher erreichbar</translation>
    </message>
    <message>
        <source>%1 broke off the connection</source>
        <translation>%1 brach die Verbindung ab</translation>
    </message>
    <message>
        <source>%1 sent an answer over %2</source>
        <translation>%1 schickte eine Antwort über %2</translation>
    </message>
</context>
<context>
    <name>tarvik::FileErrorReason</name>
    <message>
        <source>disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>read-only file system</source>
        <translation>schreibgeschütztes Dateisystem</translation>
    </message>
    <message>
        <source>file too large</source>
        <translation>Datei zu groß</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>kein Ordner</translation>
    </message>
    <message>
        <source>a folder is in the way</source>
        <translation>ein Ordner steht im Weg</translation>
    </message>
    <message>
        <source>folder missing</source>
        <translation>Ordner fehlt</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>tarvik::ListNamesDialog</name>
    <message>
        <source>Change list names</source>
        <translation>Listennamen ändern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Name of list %1</source>
        <translation>Name der Liste %1</translation>
    </message>
</context>
<context>
    <name>tarvik::ListOutput</name>
    <message>
        <source>No printer is set up, so the list was not printed.</source>
        <translation>Kein Drucker eingerichtet, die Liste wurde nicht gedruckt.</translation>
    </message>
    <message>
        <source>The list could not be printed.</source>
        <translation>Die Liste konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>EasyPal not found: the list is on the clipboard</source>
        <translation>EasyPal nicht gefunden: die Liste ist in der Zwischenablage</translation>
    </message>
    <message>
        <source>EasyPal not found: the view is on the clipboard</source>
        <translation>EasyPal nicht gefunden: die Ansicht ist in der Zwischenablage</translation>
    </message>
</context>
<context>
    <name>tarvik::ListSelector</name>
    <message>
        <source>%1 – not saved</source>
        <translation>%1 – nicht gespeichert</translation>
    </message>
</context>
<context>
    <name>tarvik::LookupFlowHandlers</name>
    <message>
        <source>%1 not found</source>
        <translation>%1 nicht gefunden</translation>
    </message>
    <message>
        <source>Details require QRZ login.</source>
        <translation>Details nur mit QRZ-Anmeldung.</translation>
    </message>
    <message>
        <source>%1 updated</source>
        <translation>%1 aktualisiert</translation>
    </message>
    <message>
        <source>%1 not saved: %2</source>
        <translation>%1 nicht gespeichert: %2</translation>
    </message>
    <message>
        <source>%1 updated from %2</source>
        <translation>%1 aktualisiert aus %2</translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation>%1 aus %2</translation>
    </message>
    <message>
        <source>Callsign cut to its first %1 characters</source>
        <translation>Rufzeichen auf die ersten %1 Zeichen gekürzt</translation>
    </message>
    <message>
        <source>%1 updated from %2, looked up as %3</source>
        <translation>%1 aktualisiert aus %2, nachgeschlagen als %3</translation>
    </message>
    <message>
        <source>%1 updated, looked up as %2</source>
        <translation>%1 aktualisiert, nachgeschlagen als %2</translation>
    </message>
    <message>
        <source>%1 from %2, looked up as %3</source>
        <translation>%1 aus %2, nachgeschlagen als %3</translation>
    </message>
    <message>
        <source>%1 looked up as %2</source>
        <translation>%1 nachgeschlagen als %2</translation>
    </message>
</context>
<context>
    <name>tarvik::MainController</name>
    <message>
        <source>%1 already in %2</source>
        <translation>%1 schon in %2</translation>
    </message>
    <message>
        <source>%1 not saved to %2: %3</source>
        <translation>%1 nicht in %2 gespeichert: %3</translation>
    </message>
    <message>
        <source>%1 not read: %2</source>
        <translation>%1 nicht gelesen: %2</translation>
    </message>
    <message>
        <source>No country line: %1 is missing</source>
        <translation>Keine Länderzeile: %1 fehlt</translation>
    </message>
    <message>
        <source>No country line: %1, %2</source>
        <translation>Keine Länderzeile: %1, %2</translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>Nicht gelesen: %1</translation>
    </message>
    <message>
        <source>Tarvik could not save:
%1
These files are as they were before.</source>
        <translation>Tarvik konnte nicht speichern:
%1
Diese Dateien sind unverändert.</translation>
    </message>
    <message>
        <source>No program could open Help.txt</source>
        <translation>Kein Programm konnte Help.txt öffnen</translation>
    </message>
</context>
<context>
    <name>tarvik::MainLookupView</name>
    <message>
        <source>The image may be corrupt
and can not be displayed.</source>
        <translation>Das Bild ist vielleicht beschädigt
und kann nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>tarvik::MainMenus</name>
    <message>
        <source>Log in to the callbook</source>
        <translation>Beim Callbook anmelden</translation>
    </message>
    <message>
        <source>Callbook accounts…</source>
        <translation>Callbook-Konten…</translation>
    </message>
    <message>
        <source>Change list names</source>
        <translation>Listennamen ändern</translation>
    </message>
    <message>
        <source>Distances in kilometres</source>
        <translation>Entfernungen in Kilometern</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Erweitern</translation>
    </message>
    <message>
        <source>  (Logged in)</source>
        <translation>  (Angemeldet)</translation>
    </message>
    <message>
        <source>  (Login required)</source>
        <translation>  (Anmeldung erforderlich)</translation>
    </message>
</context>
<context>
    <name>tarvik::MainWindow</name>
    <message>
        <source>Already in list</source>
        <translation>Schon in der Liste</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Az</source>
        <translation>Az</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Voller Name</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Looking up</source>
        <translation>Wird nachgeschlagen</translation>
    </message>
</context>
<context>
    <name>tarvik::MapWindow</name>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>To %1</source>
        <translation>Nach %1</translation>
    </message>
    <message>
        <source>From Me</source>
        <translation>Von mir</translation>
    </message>
    <message>
        <source>Grey line</source>
        <translation>Graue Linie</translation>
    </message>
</context>
<context>
    <name>tarvik::OwnStation</name>
    <message>
        <source>No own position, bearings read 0°: %1</source>
        <translation>Position fehlt, Peilung 0°: %1</translation>
    </message>
</context>
<context>
    <name>tarvik::OwnStationDialog</name>
    <message>
        <source>Your station</source>
        <translation>Ihre Station</translation>
    </message>
    <message>
        <source>Distances and bearings are measured from your station. Give your callsign and your position, or look the position up.</source>
        <translation>Entfernungen und Peilungen gehen von Ihrer Station aus. Geben Sie Rufzeichen und Position an oder lassen Sie die Position suchen.</translation>
    </message>
    <message>
        <source>Call:</source>
        <translation>Rufzeichen:</translation>
    </message>
    <message>
        <source>Look up my position</source>
        <translation>Meine Position suchen</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>tarvik::PageClient</name>
    <message>
        <source>No callsign to look up</source>
        <translation>Kein Rufzeichen zum Nachschlagen</translation>
    </message>
    <message>
        <source>%1 sent a page without %2</source>
        <translation>%1 sandte eine Seite ohne %2</translation>
    </message>
    <message>
        <source>%1 gave no name for %2</source>
        <translation>%1 nannte keinen Namen für %2</translation>
    </message>
</context>
<context>
    <name>tarvik::PasswordVault</name>
    <message>
        <source>The keyring failed: %1</source>
        <translation>Fehler im Schlüsselbund: %1</translation>
    </message>
</context>
<context>
    <name>tarvik::PictureViewer</name>
    <message>
        <source>Picture of %1</source>
        <translation>Bild von %1</translation>
    </message>
</context>
<context>
    <name>tarvik::PrefixLine</name>
    <message>
        <source>CQ %1</source>
        <translation>CQ %1</translation>
    </message>
    <message>
        <source>ITU %1</source>
        <translation>ITU %1</translation>
    </message>
    <message>
        <source>SP %1 %2</source>
        <translation>KP %1 %2</translation>
    </message>
    <message>
        <source>LP %1 %2</source>
        <translation>LP %1 %2</translation>
    </message>
</context>
<context>
    <name>tarvik::RecordMenus</name>
    <message>
        <source>Add all to</source>
        <translation>Alle hinzufügen zu</translation>
    </message>
</context>
<context>
    <name>tarvik::ServiceLoginTest</name>
    <message>
        <source>%1 answers.</source>
        <translation>%1 antwortet.</translation>
    </message>
    <message>
        <source>Logged in: %1 answers.</source>
        <translation>Angemeldet: %1 antwortet.</translation>
    </message>
</context>
<context>
    <name>tarvik::SetupDialog</name>
    <message>
        <source>Setup</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Call:</source>
        <translation>Rufzeichen:</translation>
    </message>
    <message>
        <source>Get Lat and Lon from QRZ</source>
        <translation>Breite und Länge von QRZ</translation>
    </message>
    <message>
        <source>  (Login not required)</source>
        <translation>  (Keine Anmeldung nötig)</translation>
    </message>
    <message>
        <source>  (Logged in)</source>
        <translation>  (Angemeldet)</translation>
    </message>
    <message>
        <source>  (Login required)</source>
        <translation>  (Anmeldung erforderlich)</translation>
    </message>
    <message>
        <source>The latitude is not a number (41.7 or 41.7N)</source>
        <translation>Die Breite ist keine Zahl (41,7 oder 41,7N)</translation>
    </message>
    <message>
        <source>The longitude is not a number (-72.7 or 72.7W)</source>
        <translation>Die Länge ist keine Zahl (-72,7 oder 72,7W)</translation>
    </message>
    <message>
        <source>A locator reads like FN31, FN31pq or FN31pq45</source>
        <translation>Ein Locator sieht so aus: FN31, FN31pq oder FN31pq45</translation>
    </message>
    <message>
        <source>The latitude must be from -90 to 90</source>
        <translation>Die Breite muss zwischen -90 und 90 liegen</translation>
    </message>
    <message>
        <source>The longitude must be from -180 to 180</source>
        <translation>Die Länge muss zwischen -180 und 180 liegen</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (not found)</source>
        <translation>keine Position für %1 bei %2 (nicht gefunden)</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (no answer)</source>
        <translation>keine Position für %1 bei %2 (keine Antwort)</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (log-in page)</source>
        <translation>keine Position für %1 bei %2 (Anmeldeseite)</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (no coordinates)</source>
        <translation>keine Position für %1 bei %2 (keine Koordinaten)</translation>
    </message>
</context>
<context>
    <name>tarvik::StationLookup</name>
    <message>
        <source>%1 looks nothing up</source>
        <translation>%1 schlägt nichts nach</translation>
    </message>
    <message>
        <source>the %1 page</source>
        <translation>der %1-Seite</translation>
    </message>
</context>
<context>
    <name>tarvik::StreetViewWindow</name>
    <message>
        <source>bmp files (*.bmp)</source>
        <translation>BMP-Dateien (*.bmp)</translation>
    </message>
    <message>
        <source>Paste to EasyPal TX</source>
        <translation>In EasyPal TX einfügen</translation>
    </message>
    <message>
        <source>Save image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>In die Zwischenablage</translation>
    </message>
</context>
<context>
    <name>tarvik::SystemBrowser</name>
    <message>
        <source>The web browser could not be started</source>
        <translation>Der Webbrowser konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>The view opened in the web browser; pasting it to EasyPal needs the Linux build</source>
        <translation>Die Ansicht wurde im Webbrowser geöffnet; sie an EasyPal einzufügen, braucht die Linux-Version</translation>
    </message>
    <message>
        <source>The page opened in the web browser; a log-in there reaches the lookups only in the Linux build</source>
        <translation>Die Seite wurde im Webbrowser geöffnet; eine Anmeldung dort erreicht die Abfragen nur in der Linux-Version</translation>
    </message>
</context>
<context>
    <name>tarvik::UpdatePrompt</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>A new version of Tarvik is available.</source>
        <translation>Eine neue Version von Tarvik ist verfügbar.</translation>
    </message>
    <message>
        <source>Download Tarvik %1?</source>
        <translation>Tarvik %1 herunterladen?</translation>
    </message>
</context>
<context>
    <name>tarvik::WebViews</name>
    <message>
        <source>The web view could not be loaded</source>
        <translation>Die Webansicht konnte nicht geladen werden</translation>
    </message>
</context>
</TS>
