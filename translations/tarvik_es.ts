<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>tarvik::AccountsDialog</name>
    <message>
        <source>Callbook accounts</source>
        <translation>Cuentas de callbook</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>%1 user name</source>
        <translation>Usuario de %1</translation>
    </message>
    <message>
        <source>%1 password</source>
        <translation>Contraseña de %1</translation>
    </message>
    <message>
        <source>Needs no account.</source>
        <translation>No necesita cuenta.</translation>
    </message>
    <message>
        <source>Use the data service</source>
        <translation>Usar el servicio de datos</translation>
    </message>
    <message>
        <source>Use the %1 data service</source>
        <translation>Usar el servicio de datos de %1</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Test the %1 log-in</source>
        <translation>Probar el inicio de sesión en %1</translation>
    </message>
    <message>
        <source>If the callbook fails, ask:</source>
        <translation>Si el callbook falla, consultar:</translation>
    </message>
    <message>
        <source>If the callbook fails, ask</source>
        <translation>Si el callbook falla, consultar</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>No keyring is available: passwords are kept in memory for this session only, and asked for again at the next start.</source>
        <translation>No hay llavero disponible: las contraseñas se guardan en memoria solo durante esta sesión y se vuelven a pedir en el próximo inicio.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Logging in…</source>
        <translation>Iniciando sesión…</translation>
    </message>
    <message>
        <source>No keyring is available: the %1 password for %2 is kept in memory for this session only.

Password:</source>
        <translation>No hay llavero disponible: la contraseña de %1 para %2 se guarda en memoria solo durante esta sesión.

Contraseña:</translation>
    </message>
    <message>
        <source>OK keeps the password in memory for this session only.</source>
        <translation>Aceptar guarda la contraseña en memoria solo durante esta sesión.</translation>
    </message>
    <message>
        <source>OK keeps the password in the keyring.</source>
        <translation>Aceptar guarda la contraseña en el llavero.</translation>
    </message>
    <message>
        <source>The password is in the keyring.</source>
        <translation>La contraseña está en el llavero.</translation>
    </message>
    <message>
        <source>The password is kept in memory for this session only.</source>
        <translation>La contraseña se guarda en memoria solo durante esta sesión.</translation>
    </message>
</context>
<context>
    <name>tarvik::AddEditDialog</name>
    <message>
        <source>Enter callsign to add or edit</source>
        <translation>Indicativo que añadir o editar</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Indicativo</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Apodo</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>City/State</source>
        <translation>Ciudad/Estado</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitud</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Azimuth</source>
        <translation>Azimut</translation>
    </message>
    <message>
        <source>Add call to list</source>
        <translation>Añadir indicativo a la lista</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Guardar cambios</translation>
    </message>
    <message>
        <source>%1 updated</source>
        <translation>%1 actualizado</translation>
    </message>
    <message>
        <source>%1 is in list %2</source>
        <translation>%1 está en la lista %2</translation>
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
        <translation>mayor que %1</translation>
    </message>
    <message>
        <source>a FIFO, not a regular file</source>
        <translation>un FIFO, no un archivo normal</translation>
    </message>
    <message>
        <source>a device, not a regular file</source>
        <translation>un dispositivo, no un archivo normal</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>a socket, not a regular file</source>
        <translation>un socket, no un archivo normal</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>no es un archivo normal</translation>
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
        <translation>Latitud</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>Map mark</source>
        <translation>Marca en el mapa</translation>
    </message>
</context>
<context>
    <name>tarvik::CallLists</name>
    <message>
        <source>not enough memory to read it</source>
        <translation>no hay memoria suficiente para leerlo</translation>
    </message>
</context>
<context>
    <name>tarvik::DataServiceClient</name>
    <message>
        <source>%1 has no secure address</source>
        <translation>%1 no tiene una dirección segura</translation>
    </message>
    <message>
        <source>%1 gave no name for %2</source>
        <translation>%1 no dio ningún nombre para %2</translation>
    </message>
    <message>
        <source>%1 not found in %2</source>
        <translation>%1 no encontrado en %2</translation>
    </message>
    <message>
        <source>%1 refused the user name or password</source>
        <translation>%1 rechazó el usuario o la contraseña</translation>
    </message>
    <message>
        <source>%1 needs a current subscription</source>
        <translation>%1 requiere una suscripción vigente</translation>
    </message>
    <message>
        <source>%1 cannot answer now</source>
        <translation>%1 no puede responder ahora</translation>
    </message>
    <message>
        <source>%1 sent an answer that cannot be read</source>
        <translation>%1 envió una respuesta ilegible</translation>
    </message>
    <message>
        <source>No %1 account or password is set up</source>
        <translation>No hay cuenta ni contraseña de %1</translation>
    </message>
</context>
<context>
    <name>tarvik::FetchFailure</name>
    <message>
        <source>%1 has no address</source>
        <translation>%1 no tiene dirección</translation>
    </message>
    <message>
        <source>%1 could not be reached</source>
        <translation>No se pudo contactar con %1</translation>
    </message>
    <message>
        <source>%1 did not answer in %2 s</source>
        <translation>%1 no respondió en %2 s</translation>
    </message>
    <message>
        <source>%1 did not finish in %2 s</source>
        <translation>%1 no terminó en %2 s</translation>
    </message>
    <message>
        <source>%1 answered %2</source>
        <translation>%1 respondió %2</translation>
    </message>
    <message>
        <source>%1 redirected to another site</source>
        <translation>%1 redirigió a otro sitio</translation>
    </message>
    <message>
        <source>%1 redirected too often</source>
        <translation>%1 redirigió demasiadas veces</translation>
    </message>
    <message>
        <source>%1 sent too much</source>
        <translation>%1 envió demasiados datos</translation>
    </message>
    <message>
        <source>%1 sent an empty page</source>
        <translation>%1 envió una página vacía</translation>
    </message>
    <message>
        <source>%1 could not be reached securely</source>
        <translation>No se pudo contactar con %1 de forma segura</translation>
    </message>
    <message>
        <source>%1 broke off the connection</source>
        <translation>%1 cortó la conexión</translation>
    </message>
    <message>
        <source>%1 sent an answer over %2</source>
        <translation>%1 envió una respuesta de más de %2</translation>
    </message>
</context>
<context>
    <name>tarvik::FileErrorReason</name>
    <message>
        <source>disk full</source>
        <translation>disco lleno</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>read-only file system</source>
        <translation>sistema de archivos de solo lectura</translation>
    </message>
    <message>
        <source>file too large</source>
        <translation>archivo demasiado grande</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>no es una carpeta</translation>
    </message>
    <message>
        <source>a folder is in the way</source>
        <translation>hay una carpeta con ese nombre</translation>
    </message>
    <message>
        <source>folder missing</source>
        <translation>falta la carpeta</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>error de entrada/salida</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
</context>
<context>
    <name>tarvik::ListNamesDialog</name>
    <message>
        <source>Change list names</source>
        <translation>Cambiar nombres de las listas</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Name of list %1</source>
        <translation>Nombre de la lista %1</translation>
    </message>
</context>
<context>
    <name>tarvik::ListOutput</name>
    <message>
        <source>No printer is set up, so the list was not printed.</source>
        <translation>No hay ninguna impresora configurada; la lista no se imprimió.</translation>
    </message>
    <message>
        <source>The list could not be printed.</source>
        <translation>No se pudo imprimir la lista.</translation>
    </message>
    <message>
        <source>EasyPal not found: the list is on the clipboard</source>
        <translation>EasyPal no encontrado: la lista está en el portapapeles</translation>
    </message>
    <message>
        <source>EasyPal not found: the view is on the clipboard</source>
        <translation>EasyPal no encontrado: la vista está en el portapapeles</translation>
    </message>
</context>
<context>
    <name>tarvik::ListSelector</name>
    <message>
        <source>%1 – not saved</source>
        <translation>%1 – sin guardar</translation>
    </message>
</context>
<context>
    <name>tarvik::LookupFlowHandlers</name>
    <message>
        <source>%1 not found</source>
        <translation>%1 no encontrado</translation>
    </message>
    <message>
        <source>Details require QRZ login.</source>
        <translation>Los detalles requieren sesión en QRZ.</translation>
    </message>
    <message>
        <source>%1 updated</source>
        <translation>%1 actualizado</translation>
    </message>
    <message>
        <source>%1 not saved: %2</source>
        <translation>%1 no guardado: %2</translation>
    </message>
    <message>
        <source>%1 updated from %2</source>
        <translation>%1 actualizado desde %2</translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation>%1 desde %2</translation>
    </message>
    <message>
        <source>Callsign cut to its first %1 characters</source>
        <translation>Indicativo recortado a sus primeros %1 caracteres</translation>
    </message>
    <message>
        <source>%1 updated from %2, looked up as %3</source>
        <translation>%1 actualizado desde %2, buscado como %3</translation>
    </message>
    <message>
        <source>%1 updated, looked up as %2</source>
        <translation>%1 actualizado, buscado como %2</translation>
    </message>
    <message>
        <source>%1 from %2, looked up as %3</source>
        <translation>%1 desde %2, buscado como %3</translation>
    </message>
    <message>
        <source>%1 looked up as %2</source>
        <translation>%1 buscado como %2</translation>
    </message>
</context>
<context>
    <name>tarvik::MainController</name>
    <message>
        <source>%1 already in %2</source>
        <translation>%1 ya está en %2</translation>
    </message>
    <message>
        <source>%1 not saved to %2: %3</source>
        <translation>%1 no guardada en %2: %3</translation>
    </message>
    <message>
        <source>%1 not read: %2</source>
        <translation>%1 no leído: %2</translation>
    </message>
    <message>
        <source>No country line: %1 is missing</source>
        <translation>Sin línea de país: falta %1</translation>
    </message>
    <message>
        <source>No country line: %1, %2</source>
        <translation>Sin línea de país: %1, %2</translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>No leído: %1</translation>
    </message>
    <message>
        <source>Tarvik could not save:
%1
These files are as they were before.</source>
        <translation>Tarvik no pudo guardar:
%1
Estos archivos quedan como estaban.</translation>
    </message>
    <message>
        <source>No program could open Help.txt</source>
        <translation>Ningún programa pudo abrir Help.txt</translation>
    </message>
</context>
<context>
    <name>tarvik::MainLookupView</name>
    <message>
        <source>The image may be corrupt
and can not be displayed.</source>
        <translation>La imagen puede estar dañada
y no se puede mostrar.</translation>
    </message>
</context>
<context>
    <name>tarvik::MainMenus</name>
    <message>
        <source>Log in to the callbook</source>
        <translation>Iniciar sesión en el callbook</translation>
    </message>
    <message>
        <source>Callbook accounts…</source>
        <translation>Cuentas de callbook…</translation>
    </message>
    <message>
        <source>Change list names</source>
        <translation>Cambiar nombres de las listas</translation>
    </message>
    <message>
        <source>Distances in kilometres</source>
        <translation>Distancias en kilómetros</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>  (Logged in)</source>
        <translation>  (Sesión iniciada)</translation>
    </message>
    <message>
        <source>  (Login required)</source>
        <translation>  (Requiere iniciar sesión)</translation>
    </message>
</context>
<context>
    <name>tarvik::MainWindow</name>
    <message>
        <source>Already in list</source>
        <translation>Ya está en la lista</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Indicativo</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Az</source>
        <translation>Az</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Nombre completo</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>Looking up</source>
        <translation>Buscando</translation>
    </message>
</context>
<context>
    <name>tarvik::MapWindow</name>
    <message>
        <source>Map</source>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Mapas</translation>
    </message>
    <message>
        <source>To %1</source>
        <translation>Hacia %1</translation>
    </message>
    <message>
        <source>From Me</source>
        <translation>Desde mí</translation>
    </message>
    <message>
        <source>Grey line</source>
        <translation>Línea gris</translation>
    </message>
</context>
<context>
    <name>tarvik::OwnStation</name>
    <message>
        <source>No own position, bearings read 0°: %1</source>
        <translation>Sin posición propia, rumbo 0°: %1</translation>
    </message>
</context>
<context>
    <name>tarvik::OwnStationDialog</name>
    <message>
        <source>Your station</source>
        <translation>Su estación</translation>
    </message>
    <message>
        <source>Distances and bearings are measured from your station. Give your callsign and your position, or look the position up.</source>
        <translation>Las distancias y los rumbos se miden desde su estación. Indique su indicativo y su posición, o busque la posición.</translation>
    </message>
    <message>
        <source>Call:</source>
        <translation>Indicativo:</translation>
    </message>
    <message>
        <source>Look up my position</source>
        <translation>Buscar mi posición</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>tarvik::PageClient</name>
    <message>
        <source>No callsign to look up</source>
        <translation>No hay indicativo que buscar</translation>
    </message>
    <message>
        <source>%1 sent a page without %2</source>
        <translation>%1 envió una página sin %2</translation>
    </message>
    <message>
        <source>%1 gave no name for %2</source>
        <translation>%1 no dio ningún nombre para %2</translation>
    </message>
</context>
<context>
    <name>tarvik::PasswordVault</name>
    <message>
        <source>The keyring failed: %1</source>
        <translation>Error del llavero: %1</translation>
    </message>
</context>
<context>
    <name>tarvik::PictureViewer</name>
    <message>
        <source>Picture of %1</source>
        <translation>Foto de %1</translation>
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
        <translation>TC %1 %2</translation>
    </message>
    <message>
        <source>LP %1 %2</source>
        <translation>TL %1 %2</translation>
    </message>
</context>
<context>
    <name>tarvik::RecordMenus</name>
    <message>
        <source>Add all to</source>
        <translation>Añadir todos a</translation>
    </message>
</context>
<context>
    <name>tarvik::ServiceLoginTest</name>
    <message>
        <source>%1 answers.</source>
        <translation>%1 responde.</translation>
    </message>
    <message>
        <source>Logged in: %1 answers.</source>
        <translation>Sesión iniciada: %1 responde.</translation>
    </message>
</context>
<context>
    <name>tarvik::SetupDialog</name>
    <message>
        <source>Setup</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Call:</source>
        <translation>Indicativo:</translation>
    </message>
    <message>
        <source>Get Lat and Lon from QRZ</source>
        <translation>Obtener lat. y lon. de QRZ</translation>
    </message>
    <message>
        <source>  (Login not required)</source>
        <translation>  (No requiere iniciar sesión)</translation>
    </message>
    <message>
        <source>  (Logged in)</source>
        <translation>  (Sesión iniciada)</translation>
    </message>
    <message>
        <source>  (Login required)</source>
        <translation>  (Requiere iniciar sesión)</translation>
    </message>
    <message>
        <source>The latitude is not a number (41.7 or 41.7N)</source>
        <translation>La latitud no es un número (41,7 o 41,7N)</translation>
    </message>
    <message>
        <source>The longitude is not a number (-72.7 or 72.7W)</source>
        <translation>La longitud no es un número (-72,7 o 72,7W)</translation>
    </message>
    <message>
        <source>A locator reads like FN31, FN31pq or FN31pq45</source>
        <translation>Un locator tiene la forma FN31, FN31pq o FN31pq45</translation>
    </message>
    <message>
        <source>The latitude must be from -90 to 90</source>
        <translation>La latitud debe estar entre -90 y 90</translation>
    </message>
    <message>
        <source>The longitude must be from -180 to 180</source>
        <translation>La longitud debe estar entre -180 y 180</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (not found)</source>
        <translation>sin posición para %1 en %2 (no encontrado)</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (no answer)</source>
        <translation>sin posición para %1 en %2 (sin respuesta)</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (log-in page)</source>
        <translation>sin posición para %1 en %2 (página de acceso)</translation>
    </message>
    <message>
        <source>no position for %1 on %2 (no coordinates)</source>
        <translation>sin posición para %1 en %2 (sin coordenadas)</translation>
    </message>
</context>
<context>
    <name>tarvik::StationLookup</name>
    <message>
        <source>%1 looks nothing up</source>
        <translation>%1 no consulta nada</translation>
    </message>
    <message>
        <source>the %1 page</source>
        <translation>la página de %1</translation>
    </message>
</context>
<context>
    <name>tarvik::StreetViewWindow</name>
    <message>
        <source>bmp files (*.bmp)</source>
        <translation>archivos bmp (*.bmp)</translation>
    </message>
    <message>
        <source>Paste to EasyPal TX</source>
        <translation>Pegar en EasyPal TX</translation>
    </message>
    <message>
        <source>Save image</source>
        <translation>Guardar imagen</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
</context>
<context>
    <name>tarvik::SystemBrowser</name>
    <message>
        <source>The web browser could not be started</source>
        <translation>No se pudo iniciar el navegador web</translation>
    </message>
    <message>
        <source>The view opened in the web browser; pasting it to EasyPal needs the Linux build</source>
        <translation>La vista se abrió en el navegador web; pegarla en EasyPal requiere la versión para Linux</translation>
    </message>
    <message>
        <source>The page opened in the web browser; a log-in there reaches the lookups only in the Linux build</source>
        <translation>La página se abrió en el navegador web; un inicio de sesión allí solo llega a las consultas en la versión para Linux</translation>
    </message>
</context>
<context>
    <name>tarvik::UpdatePrompt</name>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>A new version of Tarvik is available.</source>
        <translation>Hay una nueva versión de Tarvik.</translation>
    </message>
    <message>
        <source>Download Tarvik %1?</source>
        <translation>¿Descargar Tarvik %1?</translation>
    </message>
</context>
<context>
    <name>tarvik::WebViews</name>
    <message>
        <source>The web view could not be loaded</source>
        <translation>No se pudo cargar la vista web</translation>
    </message>
</context>
</TS>
