; Parrotine's Windows installer: a per-machine install into Program Files
; with a Start-menu shortcut and an entry in the list of installed programs.
;
;   makensis -DVERSION=1.1 -DSTAGE=<release folder> -DOUTFILE=<setup.exe> parrotine.nsi
;
; STAGE holds the files the installer carries, as scripts/build-windows.sh
; stages them for the zip. /S installs silently; /D=<folder>, last on the
; command line, picks another folder.

Target amd64-unicode
!include MUI2.nsh

!ifndef VERSION | STAGE | OUTFILE
!error "define VERSION, STAGE and OUTFILE"
!endif

!define PUBLISHER "The Parrotine developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Parrotine"

Name "Parrotine"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Parrotine"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" InstallLocation
RequestExecutionLevel admin
ManifestDPIAware true
SetCompressor /SOLID lzma
BrandingText "Parrotine ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey ProductName "Parrotine"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey FileDescription "Parrotine ${VERSION} installer"
VIAddVersionKey CompanyName "${PUBLISHER}"
VIAddVersionKey LegalCopyright "Copyright (c) 2026 ${PUBLISHER}"

; --- Pages ---

!define MUI_ICON "${STAGE}/trigram.ico"
!define MUI_UNICON "${STAGE}/trigram.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; --- Installer ---

; The installer is a 64-bit program, so the registry and the shell folders
; are the 64-bit ones already; the shortcut and the uninstall entry are the
; machine's, not the installing user's.
Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "-Parrotine" SectionParrotine
    SetOutPath "$INSTDIR"
    File "${STAGE}/parrotine.exe"
    File "${STAGE}/trigram.ico"
    File "${STAGE}/LICENSE"
    File "${STAGE}/README.txt"
    File "${STAGE}/THIRD-PARTY-NOTICES.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; The shortcut starts in the output folder set above, where the program
    ; looks for trigram.ico. Its icon comes from that file too, which has
    ; the sizes the Start menu shows; the program file's own icon is 16 x 16.
    CreateShortcut "$SMPROGRAMS\Parrotine.lnk" "$INSTDIR\parrotine.exe" "" "$INSTDIR\trigram.ico" 0
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "Parrotine"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\trigram.ico"
    WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
    ; The size of the files above in KiB, counted when the installer was made,
    ; so files of the user's in the same folder are not added to it.
    SectionGetSize ${SectionParrotine} $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

; --- Uninstaller ---

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; Removes what the installer wrote, in the same order, and nothing else: a
; file of the user's in the folder keeps the folder.
Section "Uninstall"
    Delete "$INSTDIR\parrotine.exe"
    Delete "$INSTDIR\trigram.ico"
    Delete "$INSTDIR\LICENSE"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
    Delete "$INSTDIR\uninstall.exe"
    Delete "$SMPROGRAMS\Parrotine.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    RMDir "$INSTDIR"
SectionEnd
