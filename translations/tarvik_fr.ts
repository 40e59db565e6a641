<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>tarvik::AccountsDialog</name>
    <message>
        <source>Callbook accounts</source>
        <translation>Comptes de callbook</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>%1 user name</source>
        <translation>Utilisateur %1</translation>
    </message>
    <message>
        <source>%1 password</source>
        <translation>Mot de passe %1</translation>
    </message>
    <message>
        <source>Needs no account.</source>
        <translation>Aucun compte requis.</translation>
    </message>
    <message>
        <source>Use the data service</source>
        <translation>Utiliser le service de données</translation>
    </message>
    <message>
        <source>Use the %1 data service</source>
        <translation>Utiliser le service de données %1</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Test the %1 log-in</source>
        <translation>Tester la connexion à %1</translation>
    </message>
    <message>
        <source>If the callbook fails, ask:</source>
        <translation>Si le callbook échoue, consulter :</translation>
    </message>
    <message>
        <source>If the callbook fails, ask</source>
        <translation>Si le callbook échoue, consulter</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>No keyring is available: passwords are kept in memory for this session only, and asked for again at the next start.</source>
        <translation>Aucun trousseau disponible : les mots de passe restent en mémoire pour cette session seulement et seront redemandés au prochain démarrage.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Logging in…</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>No keyring is available: the %1 password for %2 is kept in memory for this session only.

Password:</source>
        <translation>Aucun trousseau disponible : le mot de passe %1 de %2 reste en mémoire pour cette session seulement.

Mot de passe :</translation>
    </message>
    <message>
        <source>OK keeps the password in memory for this session only.</source>
        <translation>OK garde le mot de passe en mémoire pour cette session seulement.</translation>
    </message>
    <message>
        <source>OK keeps the password in the keyring.</source>
        <translation>OK range le mot de passe dans le trousseau.</translation>
    </message>
    <message>
        <source>The password is in the keyring.</source>
        <translation>Le mot de passe est dans le trousseau.</translation>
    </message>
    <message>
        <source>The password is kept in memory for this session only.</source>
        <translation>Le mot de passe reste en mémoire pour cette session seulement.</translation>
    </message>
</context>
<context>
    <name>tarvik::AddEditDialog</name>
    <message>
        <source>Enter callsign to add or edit</source>
        <translation>Indicatif à ajouter ou modifier</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Indicatif</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Surnom</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>City/State</source>
        <translation>Ville/État</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Azimuth</source>
        <translation>Azimut</translation>
    </message>
    <message>
        <source>Add call to list</source>
        <translation>Ajouter l&apos;indicatif</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>%1 updated</source>
        <translation>%1 mis à jour</translation>
    </message>
    <message>
        <source>%1 is in list %2</source>
        <translation>%1 est dans la liste %2</translation>
    </message>
</context>
<context>
    <name>tarvik::BoundedFile</name>
    <message>
        <source>%1 GiB</source>
        <translation>%1 Gio</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 Mio</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 Kio</translation>
    </message>
    <message>
        <source>larger than %1</source>
        <translation>plus grand que %1</translation>
    </message>
    <message>
        <source>a FIFO, not a regular file</source>
        <translation>un FIFO, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>a device, not a regular file</source>
        <translation>un périphérique, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>a socket, not a regular file</source>
        <translation>un socket, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
</context>
<context>
    <name>tarvik::CallListModel</name>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Map mark</source>
        <translation>Repère sur la carte</translation>
    </message>
</context>
<context>
    <name>tarvik::CallLists</name>
    <message>
        <source>not enough memory to read it</source>
        <translation>pas assez de mémoire pour le lire</translation>
    </message>
</context>
<context>
    <name>tarvik::DataServiceClient</name>
    <message>
        <source>%1 has no secure address</source>
        <translation>%1 n&apos;a pas d&apos;adresse sécurisée</translation>
    </message>
    <message>
        <source>%1 gave no name for %2</source>
        <translation>%1 n&apos;a donné aucun nom pour %2</translation>
    </message>
    <message>
        <source>%1 not found in %2</source>
        <translation>%1 introuvable dans %2</translation>
    </message>
    <message>
        <source>%1 refused the user name or password</source>
        <translation>%1 a refusé l&apos;identifiant ou le mot de passe</translation>
    </message>
    <message>
        <source>%1 needs a current subscription</source>
        <translation>%1 exige un abonnement en cours</translation>
    </message>
    <message>
        <source>%1 cannot answer now</source>
        <translation>%1 ne peut pas répondre pour l&apos;instant</translation>
    </message>
    <message>
        <source>%1 sent an answer that cannot be read</source>
        <translation>%1 a envoyé une réponse illisible</translation>
    </message>
    <message>
        <source>No %1 account or password is set up</source>
        <translation>Aucun compte ni mot de passe %1</translation>
    </message>
</context>
<context>
    <name>tarvik::FetchFailure</name>
    <message>
        <source>%1 has no address</source>
        <translation>%1 n&apos;a pas d&apos;adresse</translation>
    </message>
    <message>
        <source>%1 could not be reached</source>
        <translation>%1 est injoignable</translation>
    </message>
    <message>
        <source>%1 did not answer in %2 s</source>
        <translation>%1 n&apos;a pas répondu en %2 s</translation>
    </message>
    <message>
        <source>%1 did not finish in %2 s</source>
        <translation>%1 n&apos;a pas fini en %2 s</translation>
    </message>
    <message>
        <source>%1 answered %2</source>
        <translation>%1 a répondu %2</translation>
    </message>
    <message>
        <source>%1 redirected to another site</source>
        <translation>%1 a redirigé vers un autre site</translation>
    </message>
    <message>
        <source>%1 redirected too often</source>
        <translation>%1 a redirigé trop souvent</translation>
    </message>
    <message>
        <source>%1 sent too much</source>
        <translation>%1 a envoyé trop de données</translation>
    </message>
    <message>
        <source>%1 sent an empty page</source>
        <translation>%1 a envoyé une page vide</translation>
    </message>
    <message>
        <source>%1 could not be reached securely</source>
        <translation>%1 est injoignable de façon sûre</translation>
    </message>
    <message>
        <source>%1 broke off the connection</source>
        <translation>%1 a coupé la connexion</translation>
    </message>
    <message>
        <source>%1 sent an answer over %2</source>
        <translation>%1 a envoyé une réponse de plus de %2</translation>
    </message>
</context>
<context>
    <name>tarvik::FileErrorReason</name>
    <message>
        <source>disk full</source>
        <translation>disque plein</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>read-only file system</source>
        <translation>système de fichiers en lecture seule</translation>
    </message>
    <message>
        <source>file too large</source>
        <translation>fichier trop volumineux</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>pas un dossier</translation>
    </message>
    <message>
        <source>a folder is in the way</source>
        <translation>un dossier porte ce nom</translation>
    </message>
    <message>
        <source>folder missing</source>
        <translation>dossier manquant</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>erreur d&apos;entrée/sortie</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
</context>
<context>
    <name>tarvik::ListNamesDialog</name>
    <message>
        <source>Change list names</source>
        <translation>Renommer les listes</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Name of list %1</source>
        <translation>Nom de la liste %1</translation>
    </message>
</context>
<context>
    <name>tarvik::ListOutput</name>
    <message>
        <source>No printer is set up, so the list was not printed.</source>
        <translation>Aucune imprimante n&apos;est configurée : la liste n&apos;a pas été imprimée.</translation>
    </message>
    <message>
        <source>The list could not be printed.</source>
        <translation>La liste n&apos;a pas pu être imprimée.</translation>
    </message>
    <message>
        <source>EasyPal not found: the list is on the clipboard</source>
        <translation>EasyPal introuvable : la liste est dans le presse-papiers</translation>
    </message>
    <message>
        <source>EasyPal not found: the view is on the clipboard</source>
        <translation>EasyPal introuvable : la vue est dans le presse-papiers</translation>
    </message>
</context>
<context>
    <name>tarvik::ListSelector</name>
    <message>
        <source>%1 – not saved</source>
        <translation>%1 – non enregistrée</translation>
    </message>
</context>
<context>
    <name>tarvik::LookupFlowHandlers</name>
    <message>
        <source>%1 not found</source>
        <translation>%1 introuvable</translation>
    </message>
    <message>
        <source>Details require QRZ login.</source>
        <translation>Détails : connexion QRZ requise.</translation>
    </message>
    <message>
        <source>%1 updated</source>
        <translation>%1 mis à jour</translation>
    </message>
    <message>
        <source>%1 not saved: %2</source>
        <translation>%1 non enregistré : %2</translation>
    </message>
    <message>
        <source>%1 updated from %2</source>
        <translation>%1 mis à jour depuis %2</translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation>%1 depuis %2</translation>
    </message>
    <message>
        <source>Callsign cut to its first %1 characters</source>
        <translation>Indicatif coupé à ses %1 premiers caractères</translation>
    </message>
    <message>
        <source>%1 updated from %2, looked up as %3</source>
        <translation>%1 mis à jour depuis %2, cherché comme %3</translation>
    </message>
    <message>
        <source>%1 updated, looked up as %2</source>
        <translation>%1 mis à jour, cherché comme %2</translation>
    </message>
    <message>
        <source>%1 from %2, looked up as %3</source>
        <translation>%1 depuis %2, cherché comme %3</translation>
    </message>
    <message>
        <source>%1 looked up as %2</source>
        <translation>%1 cherché comme %2</translation>
    </message>
</context>
<context>
    <name>tarvik::MainController</name>
    <message>
        <source>%1 already in %2</source>
        <translation>%1 déjà dans %2</translation>
    </message>
    <message>
        <source>%1 not saved to %2: %3</source>
        <translation>%1 non enregistrée dans %2 : %3</translation>
    </message>
    <message>
        <source>%1 not read: %2</source>
        <translation>%1 non lu : %2</translation>
    </message>
    <message>
        <source>No country line: %1 is missing</source>
        <translation>Pas de ligne de pays : %1 manque</translation>
    </message>
    <message>
        <source>No country line: %1, %2</source>
        <translation>Pas de ligne de pays : %1, %2</translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>Non lu : %1</translation>
    </message>
    <message>
        <source>Tarvik could not save:
%1
These files are as they were before.</source>
        <translation>Tarvik n&apos;a pas pu enregistrer :
%1
Ces fichiers sont restés tels quels.</translation>
    </message>
    <message>
        <source>No program could open Help.txt</source>
        <translation>Aucun programme n&apos;a pu ouvrir Help.txt</translation>
    </message>
</context>
<context>
    <name>tarvik::MainLookupView</name>
    <message>
        <source>The image may be corrupt
and can not be displayed.</source>
        <translation>L&apos;image est peut-être corrompue
et ne peut pas être affichée.</translation>
    </message>
</context>
<context>
    <name>tarvik::MainMenus</name>
    <message>
        <source>Log in to the callbook</source>
        <translation>Se connecter au callbook</translation>
    </message>
    <message>
        <source>Callbook accounts…</source>
        <translation>Comptes de callbook…</translation>
    </message>
    <message>
        <source>Change list names</source>
        <translation>Renommer les listes</translation>
    </message>
    <message>
        <source>Distances in kilometres</source>
        <translation>Distances en kilomètres</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>  (Logged in)</source>
        <translation>  (Connecté)</translation>
    </message>
    <message>
        <source>  (Login required)</source>
        <translation>  (Connexion requise)</translation>
    </message>
</context>
<context>
    <name>tarvik::MainWindow</name>
    <message>
        <source>Already in list</source>
        <translation>Déjà dans la liste</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Indicatif</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>Az</source>
        <translation>Az</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Nom complet</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Looking up</source>
        <translation>Recherche en cours</translation>
    </message>
</context>
<context>
    <name>tarvik::MapWindow</name>
    <message>
        <source>Map</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Cartes</translation>
    </message>
    <message>
        <source>To %1</source>
        <translation>Vers %1</translation>
    </message>
    <message>
        <source>From Me</source>
        <translation>De moi</translation>
    </message>
    <message>
        <source>Grey line</source>
        <translation>Ligne grise</translation>
    </message>
</context>
<context>
    <name>tarvik::OwnStation</name>
    <message>
        <source>No own position, bearings read 0°: %1</source>
        <translation>Position non définie, azimut 0° : %1</translation>
    </message>
</context>
<context>
    <name>tarvik::OwnStationDialog</name>
    <message>
        <source>Your station</source>
        <translation>Votre station</translation>
    </message>
    <message>
        <source>Distances and bearings are measured from your station. Give your callsign and your position, or look the position up.</source>
        <translation>Distances et azimuts partent de votre station. Donnez votre indicatif et votre position, ou faites rechercher la position.</translation>
    </message>
    <message>
        <source>Call:</source>
        <translation>Indicatif :</translation>
    </message>
    <message>
        <source>Look up my position</source>
        <translation>Rechercher ma position</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>tarvik::PageClient</name>
    <message>
        <source>No callsign to look up</source>
        <translation>Aucun indicatif à chercher</translation>
    </message>
    <message>
        <source>%1 sent a page without %2</source>
        <translation>%1 a envoyé une page sans %2</translation>
    </message>
    <message>
        <source>%1 gave no name for %2</source>
        <translation>%1 n&apos;a donné aucun nom pour %2</translation>
    </message>
</context>
<context>
    <name>tarvik::PasswordVault</name>
    <message>
        <source>The keyring failed: %1</source>
        <translation>Erreur du trousseau : %1</translation>
    </message>
</context>
<context>
    <name>tarvik::PictureViewer</name>
    <message>
        <source>Picture of %1</source>
        <translation>Photo de %1</translation>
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
        <translation>UIT %1</translation>
    </message>
    <message>
        <source>SP %1 %2</source>
        <translation>CC %1 %2</translation>
    </message>
    <message>
        <source>LP %1 %2</source>
        <translation>CL %1 %2</translation>
    </message>
</context>
<context>
    <name>tarvik::RecordMenus</name>
    <message>
        <source>Add all to</source>
        <translation>Tout ajouter à</translation>
    </message>
</context>
<context>
    <name>tarvik::ServiceLoginTest</name>
    <message>
        <source>%1 answers.</source>
        <translation>%1 répond.</translation>
    </message>
    <message>
        <source>Logged in: %1 answers.</source>
        <translation>Connecté : %1 répond.</translation>
    </message>
</context>
<context>
    <name>tarvik::SetupDialog</name>
    <message>
        <source>Setup</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Call:</source>
        <translation>Indicatif :</translation>
    </message>
    <message>
        <source>Get Lat and Lon from QRZ</source>
        <translation>Lat. et long. depuis QRZ</translation>
    </message>
    <message>
        <source>  (Login not required)</source>
        <translation>  (Connexion non requise)</translation>
    </message>
    <message>
        <source>  (Logged in)</source>
        <translation>  (Connecté)</translation>
    </message>
    <message>
        <source>  (Login required)</source>
        <translation>  (Connexion requise)</translation>
    </message>
    <message>
        <source>The latitude is not a number (41.7 or 41.7N)</source>
        <translation>La latitude n&apos;est pas un nombre (41,7 ou 41,7N)</translation>
    </message>
    <message>
        <source>The longitude is not a number (-72.7 or 72.7W)</source>
        <translation>La longitude n&apos;est pas un nombre (-72,7 ou 72,7W)</translation>
    </message>
    <message>
        <source>A locator reads like FN31, FN31pq or FN31pq45</source>
        <translation>Un locator s&apos;écrit FN31, FN31pq ou FN31pq45</translation>
    </message>
    <message>
        <source>The latitude must be from -90 to 90</source>
        <translation>La latitude doit être entre -90 et 90</translation>
    </message>
    <message>
        <source>The longitude must be from -180 to 180</source>
        <translation>La longitude doit être entre -180 et 180</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (not found)</source>
        <translation>pas de position pour %1 sur %2 (introuvable)</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (no answer)</source>
        <translation>pas de position pour %1 sur %2 (pas de réponse)</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (log-in page)</source>
        <translation>pas de position pour %1 sur %2 (page de connexion)</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (no coordinates)</source>
        <translation>pas de position pour %1 sur %2 (sans coordonnées)</translation>
    </message>
</context>
<context>
    <name>tarvik::StationLookup</name>
    <message>
        <source>%1 looks nothing up</source>
        <translation>%1 ne consulte rien</translation>
    </message>
    <message>
        <source>the %1 page</source>
        <translation>la page %1</translation>
    </message>
</context>
<context>
    <name>tarvik::StreetViewWindow</name>
    <message>
        <source>bmp files (*.bmp)</source>
        <translation>fichiers bmp (*.bmp)</translation>
    </message>
    <message>
        <source>Paste to EasyPal TX</source>
        <translation>Coller dans EasyPal TX</translation>
    </message>
    <message>
        <source>Save image</source>
        <translation>Enregistrer l&apos;image</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
</context>
<context>
    <name>tarvik::SystemBrowser</name>
    <message>
        <source>The web browser could not be started</source>
        <translation>Le navigateur web n&apos;a pas pu être lancé</translation>
    </message>
    <message>
        <source>The view opened in the web browser; pasting it to EasyPal needs the Linux build</source>
        <translation>La vue s&apos;est ouverte dans le navigateur web ; la coller dans EasyPal demande la version Linux</translation>
    </message>
    <message>
        <source>The page opened in the web browser; a log-in there reaches the lookups only in the Linux build</source>
        <translation>La page s&apos;est ouverte dans le navigateur web ; une connexion là n&apos;atteint les recherches que dans la version Linux</translation>
    </message>
</context>
<context>
    <name>tarvik::UpdatePrompt</name>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>A new version of Tarvik is available.</source>
        <translation>Une nouvelle version de Tarvik est disponible.</translation>
    </message>
    <message>
        <source>Download Tarvik %1?</source>
        <translation>Télécharger Tarvik %1 ?</translation>
    </message>
</context>
<context>
    <name>tarvik::WebViews</name>
    <message>
        <source>The web view could not be loaded</source>
        <translation>La vue web n&apos;a pas pu être chargée</translation>
    </message>
</context>
</TS>
