# The tests the Windows build does not run under Wine, each with its reason.
# Every one of them still runs in the Linux build.
macro(tarvik_not_under_wine name reason)
    set(TARVIK_WINE_REASON_${name} "${reason}")
endmacro()

set(TARVIK_WINE_ENVIRONMENT
    "TARVIK_WINDOWS_PREFIX=${TARVIK_WINDOWS_PREFIX}"
    "TARVIK_WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix")

# Qt WebEngine does not exist for MinGW: these test its views.
tarvik_not_under_wine(test_streetview "the street view's web page and capture need Qt WebEngine")
tarvik_not_under_wine(test_login "the log-in window is a Qt WebEngine view")
tarvik_not_under_wine(test_webviews_loader "loads the Qt WebEngine plug-in, which Windows has not")
# The X server's own facilities, which Wine's windows do not offer.
tarvik_not_under_wine(test_paste "drives an X11 fake of EasyPal through XTest; Windows gets a Win32 fake of its own")
tarvik_not_under_wine(test_dialog_placement "reads the frame a window manager gives, through Xlib")
tarvik_not_under_wine(test_dialog_placement_scale_two "reads the frame a window manager gives, through Xlib")
tarvik_not_under_wine(test_map_window_framing "reads the frame a window manager gives, through Xlib")
tarvik_not_under_wine(test_scale_two "reads the frame a window manager gives, through Xlib")
tarvik_not_under_wine(test_e2e_lookup "finds the program's windows through Xlib")
tarvik_not_under_wine(test_e2e_first_start "finds the program's windows through Xlib")
tarvik_not_under_wine(test_e2e_keyboard_walk "finds the program's windows through Xlib")
# POSIX facilities the tests themselves use.
tarvik_not_under_wine(test_e2e_end_signals "sends SIGTERM, SIGINT and SIGHUP; Windows ends a program otherwise")
tarvik_not_under_wine(test_no_core_dumps "reads /proc for the process's dump flag; Windows has neither")
# Programs driven through scripts of the Linux desktop.
tarvik_not_under_wine(test_e2e_accessible_names "reads the accessibility tree through AT-SPI (python3-pyatspi), a Linux desktop service")
tarvik_not_under_wine(test_desktop_files "checks the Linux desktop entry, metainfo and manual pages")
tarvik_not_under_wine(test_package "builds and installs the Debian package")
tarvik_not_under_wine(test_translation_sources "checks the .ts files against the sources with lupdate; the same on both builds, so the Linux build runs it")
tarvik_not_under_wine(test_logic_links "reads ELF dependencies; the Windows programs link what the Linux ones do, from the same CMake")
tarvik_not_under_wine(test_logic_links_sees_widgets "the check of test_logic_links, on ELF files")
tarvik_not_under_wine(test_logic_links_sees_gui "the check of test_logic_links, on ELF files")
# Tests whose every case needs a POSIX facility (memory limits, named pipes,
# signals, CUPS, inotify); the Windows code under them is the same per-system
# unit these test on Linux. Tests with only some such cases run under Wine
# and skip those there, each saying why.
tarvik_not_under_wine(test_cli_password "limits the process (setrlimit) to see the password is never dumped")
tarvik_not_under_wine(test_e2e_hostile_data_folder "makes named pipes, sparse files and kills the program by signal")
tarvik_not_under_wine(test_print "runs as an ordinary user against CUPS's PDF printer")
tarvik_not_under_wine(test_plaintext "watches the list files through inotify")
# A keyring of the test's own on a D-Bus session (dbus-run-session,
# gnome-keyring, secret-tool, script): the Linux keyring. The Windows build
# keeps passwords in the Credential Manager.
tarvik_not_under_wine(test_keyring "runs a Secret Service keyring on a D-Bus session of its own")
tarvik_not_under_wine(test_cli_account "runs a Secret Service keyring on a D-Bus session of its own, asked on a pseudo-terminal (script)")
tarvik_not_under_wine(test_cliservices "runs a Secret Service keyring on a D-Bus session of its own")
tarvik_not_under_wine(test_accountsdialog_keyring "runs a Secret Service keyring on a D-Bus session of its own")
tarvik_not_under_wine(test_accountsdialog_in_keyring "runs a Secret Service keyring on a D-Bus session of its own")
tarvik_not_under_wine(test_accountsdialog "expects the vault in memory where no session bus is; Windows always has its Credential Manager")
tarvik_not_under_wine(test_accounts_wiring "expects the vault in memory where no session bus is; Windows always has its Credential Manager")
tarvik_not_under_wine(test_vault_in_memory "expects the vault in memory where no session bus is; Windows always has its Credential Manager")
# What differs in Windows itself, or in Wine's stand-in for it.
tarvik_not_under_wine(test_map_catalogue "two map files whose names differ only in case: a Windows folder cannot hold both")
tarvik_not_under_wine(test_commandline "--help and --version of a window program of Windows answer in a message box, there being no console")
tarvik_not_under_wine(test_network_faults "makes its TLS certificate with the openssl command and stops the server by signal")
tarvik_not_under_wine(test_clilookup "stops the fake server program with SIGTERM (QProcess::terminate), which a Windows console program never receives")
# Measured fonts and frames: the captions and boxes are measured in the
# Linux faces (DejaVu besides Liberation, which the tests' Wine prefixes have
# under the Windows names), and Windows' own minimum window width.
tarvik_not_under_wine(test_caption_fit "measures the captions in the Linux fonts (Liberation, DejaVu)")
tarvik_not_under_wine(test_caption_fit_scale_two "measures the captions in the Linux fonts (Liberation, DejaVu)")
tarvik_not_under_wine(test_map_window "Windows gives a window with a menu bar a wider minimum than a small map")
tarvik_not_under_wine(test_lookup_window "measures the thumbnail box in the Linux fonts")
# The Linux dynamic loader's own report of what it loads.
tarvik_not_under_wine(test_cli_libraries "reads the libraries loaded from the Linux dynamic loader (LD_DEBUG)")
