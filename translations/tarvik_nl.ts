<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>tarvik::AccountsDialog</name>
    <message>
        <source>Callbook accounts</source>
        <translation>Callbook-accounts</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Gebruikersnaam:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Wachtwoord:</translation>
    </message>
    <message>
        <source>%1 user name</source>
        <translation>%1-gebruikersnaam</translation>
    </message>
    <message>
        <source>%1 password</source>
        <translation>%1-wachtwoord</translation>
    </message>
    <message>
        <source>Needs no account.</source>
        <translation>Geen account nodig.</translation>
    </message>
    <message>
        <source>Use the data service</source>
        <translation>Datadienst gebruiken</translation>
    </message>
    <message>
        <source>Use the %1 data service</source>
        <translation>Datadienst van %1 gebruiken</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Test the %1 log-in</source>
        <translation>Aanmelding bij %1 testen</translation>
    </message>
    <message>
        <source>If the callbook fails, ask:</source>
        <translation>Als het callbook faalt, vragen:</translation>
    </message>
    <message>
        <source>If the callbook fails, ask</source>
        <translation>Als het callbook faalt, vragen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Geen</translation>
    </message>
    <message>
        <source>No keyring is available: passwords are kept in memory for this session only, and asked for again at the next start.</source>
        <translation>Geen sleutelbos beschikbaar: wachtwoorden blijven alleen voor deze sessie in het geheugen en worden bij de volgende start opnieuw gevraagd.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Logging in…</source>
        <translation>Aanmelden…</translation>
    </message>
    <message>
        <source>No keyring is available: the %1 password for %2 is kept in memory for this session only.

Password:</source>
        <translation>Geen sleutelbos beschikbaar: het %1-wachtwoord voor %2 blijft alleen voor deze sessie in het geheugen.

Wachtwoord:</translation>
    </message>
    <message>
        <source>OK keeps the password in memory for this session only.</source>
        <translation>OK bewaart het wachtwoord alleen voor deze sessie in het geheugen.</translation>
    </message>
    <message>
        <source>OK keeps the password in the keyring.</source>
        <translation>OK bewaart het wachtwoord in de sleutelbos.</translation>
    </message>
    <message>
        <source>The password is in the keyring.</source>
        <translation>Het wachtwoord staat in de sleutelbos.</translation>
    </message>
    <message>
        <source>The password is kept in memory for this session only.</source>
        <translation>Het wachtwoord blijft alleen voor deze sessie in het geheugen.</translation>
    </message>
</context>
<context>
    <name>tarvik::AddEditDialog</name>
    <message>
        <source>Enter callsign to add or edit</source>
        <translation>Roepletters toevoegen of wijzigen</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Roepletters</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Roepnaam</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>City/State</source>
        <translation>Plaats/Staat</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breedte</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Lengte</translation>
    </message>
    <message>
        <source>Azimuth</source>
        <translation>Azimut</translation>
    </message>
    <message>
        <source>Add call to list</source>
        <translation>Roepletters toevoegen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Wijzigingen opslaan</translation>
    </message>
    <message>
        <source>%1 updated</source>
        <translation>%1 bijgewerkt</translation>
    </message>
    <message>
        <source>%1 is in list %2</source>
        <translation>%1 staat in lijst %2</translation>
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
        <translation>groter dan %1</translation>
    </message>
    <message>
        <source>a FIFO, not a regular file</source>
        <translation>een FIFO, geen gewoon bestand</translation>
    </message>
    <message>
        <source>a device, not a regular file</source>
        <translation>een apparaat, geen gewoon bestand</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>een map, geen bestand</translation>
    </message>
    <message>
        <source>a socket, not a regular file</source>
        <translation>een socket, geen gewoon bestand</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>geen gewoon bestand</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
</context>
<context>
    <name>tarvik::CallListModel</name>
    <message>
        <source>Latitude</source>
        <translation>Breedte</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Lengte</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Datum en tijd</translation>
    </message>
    <message>
        <source>Map mark</source>
        <translation>Kaartmarkering</translation>
    </message>
</context>
<context>
    <name>tarvik::CallLists</name>
    <message>
        <source>not enough memory to read it</source>
        <translation>te weinig geheugen om het te lezen</translation>
    </message>
</context>
<context>
    <name>tarvik::DataServiceClient</name>
    <message>
        <source>%1 has no secure address</source>
        <translation>%1 heeft geen beveiligd adres</translation>
    </message>
    <message>
        <source>%1 gave no name for %2</source>
        <translation>%1 gaf geen naam voor %2</translation>
    </message>
    <message>
        <source>%1 not found in %2</source>
        <translation>%1 niet gevonden in %2</translation>
    </message>
    <message>
        <source>%1 refused the user name or password</source>
        <translation>%1 weigerde gebruikersnaam of wachtwoord</translation>
    </message>
    <message>
        <source>%1 needs a current subscription</source>
        <translation>%1 vraagt een geldig abonnement</translation>
    </message>
    <message>
        <source>%1 cannot answer now</source>
        <translation>%1 kan nu niet antwoorden</translation>
    </message>
    <message>
        <source>%1 sent an answer that cannot be read</source>
        <translation>%1 stuurde een onleesbaar antwoord</translation>
    </message>
    <message>
        <source>No %1 account or password is set up</source>
        <translation>Geen %1-account of wachtwoord ingesteld</translation>
    </message>
</context>
<context>
    <name>tarvik::FetchFailure</name>
    <message>
        <source>%1 has no address</source>
        <translation>%1 heeft geen adres</translation>
    </message>
    <message>
        <source>%1 could not be reached</source>
        <translation>%1 is niet bereikbaar</translation>
    </message>
    <message>
        <source>%1 did not answer in %2 s</source>
        <translation>%1 antwoordde niet binnen %2 s</translation>
    </message>
    <message>
        <source>%1 did not finish in %2 s</source>
        <translation>%1 was niet klaar binnen %2 s</translation>
    </message>
    <message>
        <source>%1 answered %2</source>
        <translation>%1 antwoordde %2</translation>
    </message>
    <message>
        <source>%1 redirected to another site</source>
        <translation>%1 stuurde door naar een andere site</translation>
    </message>
    <message>
        <source>%1 redirected too often</source>
        <translation>%1 stuurde te vaak door</translation>
    </message>
    <message>
        <source>%1 sent too much</source>
        <translation>%1 stuurde te veel</translation>
    </message>
    <message>
        <source>%1 sent an empty page</source>
        <translation>%1 stuurde een lege pagina</translation>
    </message>
    <message>
        <source>%1 could not be reached securely</source>
        <translation>%1 is niet veilig bereikbaar</translation>
    </message>
    <message>
        <source>%1 broke off the connection</source>
        <translation>%1 verbrak de verbinding</translation>
    </message>
    <message>
        <source>%1 sent an answer over %2</source>
        <translation>%1 stuurde een antwoord groter dan %2</translation>
    </message>
</context>
<context>
    <name>tarvik::FileErrorReason</name>
    <message>
        <source>disk full</source>
        <translation>schijf vol</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>geen toestemming</translation>
    </message>
    <message>
        <source>read-only file system</source>
        <translation>alleen-lezen bestandssysteem</translation>
    </message>
    <message>
        <source>file too large</source>
        <translation>bestand te groot</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>geen map</translation>
    </message>
    <message>
        <source>a folder is in the way</source>
        <translation>er staat een map in de weg</translation>
    </message>
    <message>
        <source>folder missing</source>
        <translation>map ontbreekt</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>invoer-/uitvoerfout</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>onbekende fout</translation>
    </message>
</context>
<context>
    <name>tarvik::ListNamesDialog</name>
    <message>
        <source>Change list names</source>
        <translation>Lijstnamen wijzigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Name of list %1</source>
        <translation>Naam van lijst %1</translation>
    </message>
</context>
<context>
    <name>tarvik::ListOutput</name>
    <message>
        <source>No printer is set up, so the list was not printed.</source>
        <translation>Er is geen printer ingesteld; de lijst is niet afgedrukt.</translation>
    </message>
    <message>
        <source>The list could not be printed.</source>
        <translation>De lijst kon niet worden afgedrukt.</translation>
    </message>
    <message>
        <source>EasyPal not found: the list is on the clipboard</source>
        <translation>EasyPal niet gevonden: de lijst staat op het klembord</translation>
    </message>
    <message>
        <source>EasyPal not found: the view is on the clipboard</source>
        <translation>EasyPal niet gevonden: de weergave staat op het klembord</translation>
    </message>
</context>
<context>
    <name>tarvik::ListSelector</name>
    <message>
        <source>%1 – not saved</source>
        <translation>%1 – niet opgeslagen</translation>
    </message>
</context>
<context>
    <name>tarvik::LookupFlowHandlers</name>
    <message>
        <source>%1 not found</source>
        <translation>%1 niet gevonden</translation>
    </message>
    <message>
        <source>Details require QRZ login.</source>
        <translation>Details vereisen QRZ-aanmelding.</translation>
    </message>
    <message>
        <source>%1 updated</source>
        <translation>%1 bijgewerkt</translation>
    </message>
    <message>
        <source>%1 not saved: %2</source>
        <translation>%1 niet opgeslagen: %2</translation>
    </message>
    <message>
        <source>%1 updated from %2</source>
        <translation>%1 bijgewerkt uit %2</translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation>%1 uit %2</translation>
    </message>
    <message>
        <source>Callsign cut to its first %1 characters</source>
        <translation>Roepnaam ingekort tot de eerste %1 tekens</translation>
    </message>
    <message>
        <source>%1 updated from %2, looked up as %3</source>
        <translation>%1 bijgewerkt uit %2, opgezocht als %3</translation>
    </message>
    <message>
        <source>%1 updated, looked up as %2</source>
        <translation>%1 bijgewerkt, opgezocht als %2</translation>
    </message>
    <message>
        <source>%1 from %2, looked up as %3</source>
        <translation>%1 uit %2, opgezocht als %3</translation>
    </message>
    <message>
        <source>%1 looked up as %2</source>
        <translation>%1 opgezocht als %2</translation>
    </message>
</context>
<context>
    <name>tarvik::MainController</name>
    <message>
        <source>%1 already in %2</source>
        <translation>%1 al in %2</translation>
    </message>
    <message>
        <source>%1 not saved to %2: %3</source>
        <translation>%1 niet opgeslagen in %2: %3</translation>
    </message>
    <message>
        <source>%1 not read: %2</source>
        <translation>%1 niet gelezen: %2</translation>
    </message>
    <message>
        <source>No country line: %1 is missing</source>
        <translation>Geen landregel: %1 ontbreekt</translation>
    </message>
    <message>
        <source>No country line: %1, %2</source>
        <translation>Geen landregel: %1, %2</translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>Niet gelezen: %1</translation>
    </message>
    <message>
        <source>Tarvik could not save:
%1
These files are as they were before.</source>
        <translation>Tarvik kon niet opslaan:
%1
Deze bestanden zijn ongewijzigd.</translation>
    </message>
    <message>
        <source>No program could open Help.txt</source>
        <translation>Geen programma kon Help.txt openen</translation>
    </message>
</context>
<context>
    <name>tarvik::MainLookupView</name>
    <message>
        <source>The image may be corrupt
and can not be displayed.</source>
        <translation>De afbeelding is mogelijk beschadigd
en kan niet worden getoond.</translation>
    </message>
</context>
<context>
    <name>tarvik::MainMenus</name>
    <message>
        <source>Log in to the callbook</source>
        <translation>Aanmelden bij het callbook</translation>
    </message>
    <message>
        <source>Callbook accounts…</source>
        <translation>Callbook-accounts…</translation>
    </message>
    <message>
        <source>Change list names</source>
        <translation>Lijstnamen wijzigen</translation>
    </message>
    <message>
        <source>Distances in kilometres</source>
        <translation>Afstanden in kilometers</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Invouwen</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Uitvouwen</translation>
    </message>
    <message>
        <source>  (Logged in)</source>
        <translation>  (Aangemeld)</translation>
    </message>
    <message>
        <source>  (Login required)</source>
        <translation>  (Aanmelding vereist)</translation>
    </message>
</context>
<context>
    <name>tarvik::MainWindow</name>
    <message>
        <source>Already in list</source>
        <translation>Al in de lijst</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Roepletters</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Voornaam</translation>
    </message>
    <message>
        <source>Az</source>
        <translation>Az</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Volledige naam</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Plaats</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Lijst</translation>
    </message>
    <message>
        <source>Looking up</source>
        <translation>Bezig met opzoeken</translation>
    </message>
</context>
<context>
    <name>tarvik::MapWindow</name>
    <message>
        <source>Map</source>
        <translation>Kaart</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Kaarten</translation>
    </message>
    <message>
        <source>To %1</source>
        <translation>Naar %1</translation>
    </message>
    <message>
        <source>From Me</source>
        <translation>Van mij</translation>
    </message>
    <message>
        <source>Grey line</source>
        <translation>Grijze lijn</translation>
    </message>
</context>
<context>
    <name>tarvik::OwnStation</name>
    <message>
        <source>No own position, bearings read 0°: %1</source>
        <translation>Geen positie, peiling 0°: %1</translation>
    </message>
</context>
<context>
    <name>tarvik::OwnStationDialog</name>
    <message>
        <source>Your station</source>
        <translation>Uw station</translation>
    </message>
    <message>
        <source>Distances and bearings are measured from your station. Give your callsign and your position, or look the position up.</source>
        <translation>Afstanden en peilingen gaan uit van uw station. Geef uw roepletters en positie, of laat de positie opzoeken.</translation>
    </message>
    <message>
        <source>Call:</source>
        <translation>Roepletters:</translation>
    </message>
    <message>
        <source>Look up my position</source>
        <translation>Mijn positie opzoeken</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Overslaan</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
</context>
<context>
    <name>tarvik::PageClient</name>
    <message>
        <source>No callsign to look up</source>
        <translation>Geen roepletters om op te zoeken</translation>
    </message>
    <message>
        <source>%1 sent a page without %2</source>
        <translation>%1 stuurde een pagina zonder %2</translation>
    </message>
    <message>
        <source>%1 gave no name for %2</source>
        <translation>%1 gaf geen naam voor %2</translation>
    </message>
</context>
<context>
    <name>tarvik::PasswordVault</name>
    <message>
        <source>The keyring failed: %1</source>
        <translation>Fout in de sleutelbos: %1</translation>
    </message>
</context>
<context>
    <name>tarvik::PictureViewer</name>
    <message>
        <source>Picture of %1</source>
        <translation>Foto van %1</translation>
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
        <translation>Alle toevoegen aan</translation>
    </message>
</context>
<context>
    <name>tarvik::ServiceLoginTest</name>
    <message>
        <source>%1 answers.</source>
        <translation>%1 antwoordt.</translation>
    </message>
    <message>
        <source>Logged in: %1 answers.</source>
        <translation>Aangemeld: %1 antwoordt.</translation>
    </message>
</context>
<context>
    <name>tarvik::SetupDialog</name>
    <message>
        <source>Setup</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Call:</source>
        <translation>Roepletters:</translation>
    </message>
    <message>
        <source>Get Lat and Lon from QRZ</source>
        <translation>Breedte en lengte van QRZ</translation>
    </message>
    <message>
        <source>  (Login not required)</source>
        <translation>  (Geen aanmelding nodig)</translation>
    </message>
    <message>
        <source>  (Logged in)</source>
        <translation>  (Aangemeld)</translation>
    </message>
    <message>
        <source>  (Login required)</source>
        <translation>  (Aanmelding vereist)</translation>
    </message>
    <message>
        <source>The latitude is not a number (41.7 or 41.7N)</source>
        <translation>De breedte is geen getal (41,7 of 41,7N)</translation>
    </message>
    <message>
        <source>The longitude is not a number (-72.7 or 72.7W)</source>
        <translation>De lengte is geen getal (-72,7 of 72,7W)</translation>
    </message>
    <message>
        <source>A locator reads like FN31, FN31pq or FN31pq45</source>
        <translation>Een locator ziet eruit als FN31, FN31pq of FN31pq45</translation>
    </message>
    <message>
        <source>The latitude must be from -90 to 90</source>
        <translation>De breedte moet tussen -90 en 90 liggen</translation>
    </message>
    <message>
        <source>The longitude must be from -180 to 180</source>
        <translation>De lengte moet tussen -180 en 180 liggen</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (not found)</source>
        <translation>geen positie voor %1 bij %2 (niet gevonden)</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (no answer)</source>
        <translation>geen positie voor %1 bij %2 (geen antwoord)</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (log-in page)</source>
        <translation>geen positie voor %1 bij %2 (inlogpagina)</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (no coordinates)</source>
        <translation>geen positie voor %1 bij %2 (geen coördinaten)</translation>
    </message>
</context>
<context>
    <name>tarvik::StationLookup</name>
    <message>
        <source>%1 looks nothing up</source>
        <translation>%1 zoekt niets op</translation>
    </message>
    <message>
        <source>the %1 page</source>
        <translation>de %1-pagina</translation>
    </message>
</context>
<context>
    <name>tarvik::StreetViewWindow</name>
    <message>
        <source>bmp files (*.bmp)</source>
        <translation>bmp-bestanden (*.bmp)</translation>
    </message>
    <message>
        <source>Paste to EasyPal TX</source>
        <translation>Plakken in EasyPal TX</translation>
    </message>
    <message>
        <source>Save image</source>
        <translation>Afbeelding opslaan</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Naar klembord kopiëren</translation>
    </message>
</context>
<context>
    <name>tarvik::SystemBrowser</name>
    <message>
        <source>The web browser could not be started</source>
        <translation>De webbrowser kon niet worden gestart</translation>
    </message>
    <message>
        <source>The view opened in the web browser; pasting it to EasyPal needs the Linux build</source>
        <translation>De weergave is in de webbrowser geopend; hem in EasyPal plakken vraagt de Linux-versie</translation>
    </message>
    <message>
        <source>The page opened in the web browser; a log-in there reaches the lookups only in the Linux build</source>
        <translation>De pagina is in de webbrowser geopend; een aanmelding daar bereikt de opzoekingen alleen in de Linux-versie</translation>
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
        <translation>Nee</translation>
    </message>
    <message>
        <source>A new version of Tarvik is available.</source>
        <translation>Er is een nieuwe versie van Tarvik.</translation>
    </message>
    <message>
        <source>Download Tarvik %1?</source>
        <translation>Tarvik %1 downloaden?</translation>
    </message>
</context>
<context>
    <name>tarvik::WebViews</name>
    <message>
        <source>The web view could not be loaded</source>
        <translation>De webweergave kon niet worden geladen</translation>
    </message>
</context>
</TS>
