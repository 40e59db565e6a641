; The Windows installer: the programs, their libraries and the shipped data
; into one folder, a Start-menu entry, and an uninstaller that removes only
; what it installed. The operator's lists and settings (the data folder
; under AppData) are never touched. Built by scripts/windows-installers,
; which defines VERSION, STAGE (the folder to install), ICON, LICENSE_FILE,
; UNINSTALL_LIST (the files and folders to remove) and OUTFILE.
; A 64-bit installer for the 64-bit programs: it runs where 32-bit programs
; cannot (a 64-bit-only Wine, Windows without its 32-bit layer).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

Name "Tarvik ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tarvik"
InstallDirRegKey HKLM "Software\Tarvik" "InstallDir"
RequestExecutionLevel admin

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvik"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Dutch"

Section "Tarvik"
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateDirectory "$SMPROGRAMS\Tarvik"
    CreateShortcut "$SMPROGRAMS\Tarvik\Tarvik.lnk" "$INSTDIR\bin\tarvik.exe" "" "$INSTDIR\tarvik.ico"
    CreateShortcut "$SMPROGRAMS\Tarvik\Uninstall Tarvik.lnk" "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "Software\Tarvik" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tarvik"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvik.ico"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Tarvik developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; File by file, so that a folder the operator chose that held other files
; keeps them; a folder is removed only when it is left empty.
Section "Uninstall"
    SetShellVarContext all
    !include "${UNINSTALL_LIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Tarvik\Tarvik.lnk"
    Delete "$SMPROGRAMS\Tarvik\Uninstall Tarvik.lnk"
    RMDir "$SMPROGRAMS\Tarvik"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\Tarvik"
SectionEnd
