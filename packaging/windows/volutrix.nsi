; The installer of Volutrix for Windows, built by makensis from a staged install tree:
;   makensis -INPUTCHARSET UTF8 -DPRODUCT_DEFINES=<product.nsh> -DSTAGE=<staged tree>
;            -DFILES=<files.nsh> -DUNFILES=<unfiles.nsh> -DICON=<volutrix.ico>
;            -DOUTFILE=<Volutrix-VERSION-setup.exe> [-DSIGN_UNINSTALLER=<command>] volutrix.nsi
; as make-setup.sh runs it.
; product.nsh defines VERSION (that of project() in the top CMakeLists.txt, "1.0") and
; COPYRIGHT (the maker's notice).
;
; It installs either for the user who runs it ("pour moi seulement": no administrator
; rights asked, into the user's own programs folder %LOCALAPPDATA%\Programs, a Start-menu
; shortcut and an entry among the installed programs of that user) or for every user
; ("pour tous les utilisateurs": administrator rights, Program Files, the Start menu and the
; installed programs of the machine). Silently (/S) it installs for the user alone unless
; /ALLUSERS is given.
;
; An installed Volutrix of the same kind is uninstalled first, by its own uninstaller: the
; files of the earlier build go, whatever they were, and the installed programs keep one
; entry. The uninstaller removes exactly the files it installed. The program makes each
; user's working folder with the default advice on its first start (the program's folder
; may not be writable); neither the installer nor the uninstaller touch those folders.

; A 64-bit installer for a 64-bit program: it runs where the program runs.
Target amd64-unicode
SetCompressor /SOLID lzma
; Administrator rights are asked for only when they are needed: for every user.
RequestExecutionLevel user

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "nsDialogs.nsh"

!include "${PRODUCT_DEFINES}"

!define PRODUCT "Volutrix"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Volutrix"
; What Windows returns when a program needs the administrator's rights it was not given.
!define ERROR_ELEVATION_REQUIRED 740

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; A signed installer has a signed uninstaller: the command that make-setup.sh names signs it
; as makensis makes it, before it is packed into the installer.
!ifdef SIGN_UNINSTALLER
    !uninstfinalize '${SIGN_UNINSTALLER} "%1"'
!endif
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1036 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Volutrix.exe"
Page custom InstallModePage InstallModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

; 1: for every user (HKLM, Program Files, the common Start menu); 0: for this user alone
; (HKCU, the user's programs folder and Start menu).
Var AllUsers
Var ForMe
Var ForAll

; $R9 := 1 when this process has the administrator's rights, else 0.
!macro IsAdministrator
    UserInfo::GetAccountType
    Pop $R9
    ${If} $R9 == "Admin"
        StrCpy $R9 1
    ${Else}
        StrCpy $R9 0
    ${EndIf}
!macroend

; The shell folders ($SMPROGRAMS, $LOCALAPPDATA) of the mode.
!macro UseModeFolders
    ${If} $AllUsers = 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
!macroend

; $R8 := where an installed Volutrix of the mode lies ("" when there is none).
!macro InstalledFolder
    ${If} $AllUsers = 1
        ReadRegStr $R8 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${Else}
        ReadRegStr $R8 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${EndIf}
!macroend

; The entry among the installed programs, in the registry of the mode.
!macro WriteEntry ROOT
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Volutrix.exe"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr ${ROOT} "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "EstimatedSize" $R7
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD ${ROOT} "${UNINSTALL_KEY}" "NoRepair" 1
!macroend

; The folder of the mode: that of the installed Volutrix, else the mode's default.
Function ModeFolder
    !insertmacro UseModeFolders
    !insertmacro InstalledFolder
    ${If} $R8 != ""
        StrCpy $INSTDIR $R8
    ${ElseIf} $AllUsers = 1
        StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
FunctionEnd

Function .onInit
    SetRegView 64
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/ALLUSERS" $R1
    ${If} ${Errors}
        StrCpy $AllUsers 0
    ${Else}
        StrCpy $AllUsers 1
        !insertmacro IsAdministrator
        ${If} $R9 = 0
        ${AndIf} ${Silent}
            ; Nobody to ask for the rights: the installation fails, and says so by its status.
            SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
            Quit
        ${EndIf}
    ${EndIf}
    ; A folder given with /D= is kept.
    ${If} $INSTDIR == ""
        Call ModeFolder
    ${Else}
        !insertmacro UseModeFolders
    ${EndIf}
FunctionEnd

Function InstallModePage
    !insertmacro MUI_HEADER_TEXT "Choix des utilisateurs" "Choisissez pour qui installer ${PRODUCT}."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 12u "Installer ${PRODUCT} :"
    Pop $0
    ${NSD_CreateRadioButton} 10u 18u -10u 12u "pour moi seulement"
    Pop $ForMe
    ${NSD_CreateLabel} 22u 31u -22u 20u "Dans mon dossier de programmes, sans droits d'administrateur. Les autres utilisateurs de cet ordinateur ne l'auront pas."
    Pop $0
    ${NSD_CreateRadioButton} 10u 58u -10u 12u "pour tous les utilisateurs"
    Pop $ForAll
    ${NSD_CreateLabel} 22u 71u -22u 20u "Dans Program Files, pour chaque utilisateur de cet ordinateur. Demande les droits d'administrateur."
    Pop $0
    ${If} $AllUsers = 1
        ${NSD_Check} $ForAll
    ${Else}
        ${NSD_Check} $ForMe
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function InstallModePageLeave
    ${NSD_GetState} $ForAll $0
    ${If} $0 = ${BST_CHECKED}
        StrCpy $AllUsers 1
        !insertmacro IsAdministrator
        ${If} $R9 = 0
            ; The installer starts again with the administrator's rights, for every user.
            ExecShell "runas" "$EXEPATH" "/ALLUSERS"
            Quit
        ${EndIf}
    ${Else}
        StrCpy $AllUsers 0
    ${EndIf}
    Call ModeFolder
FunctionEnd

; The installed Volutrix of this mode, an earlier build or the same, goes first: its own
; uninstaller removes the files it installed, its shortcut and its entry.
Function RemoveEarlierInstall
    !insertmacro InstalledFolder
    ${If} $R8 == ""
    ${OrIfNot} ${FileExists} "$R8\Uninstall.exe"
        Return
    ${EndIf}
    DetailPrint "Désinstallation de la version installée dans $R8"
    ; _?= runs it where it lies and waits for it (else it would run on from a copy).
    ExecWait '"$R8\Uninstall.exe" /S _?=$R8'
    Delete "$R8\Uninstall.exe"
    RMDir "$R8"
FunctionEnd

Section "Volutrix"
    Call RemoveEarlierInstall
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ; The shortcut starts the program in its own folder; the program then moves to the
    ; user's working folder.
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\Volutrix.exe" "" "$INSTDIR\Volutrix.exe" 0

    ${GetSize} "$INSTDIR" "/S=0K" $R7 $0 $1
    ${If} $AllUsers = 1
        !insertmacro WriteEntry HKLM
    ${Else}
        !insertmacro WriteEntry HKCU
    ${EndIf}
SectionEnd

; The uninstaller knows its mode by its folder: the folder of the machine's entry, or else
; the user's.
Function un.onInit
    SetRegView 64
    ReadRegStr $R8 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R8 != ""
    ${AndIf} $R8 == $INSTDIR
        StrCpy $AllUsers 1
    ${Else}
        StrCpy $AllUsers 0
    ${EndIf}
    !insertmacro UseModeFolders
    ${If} $AllUsers = 1
        !insertmacro IsAdministrator
        ${If} $R9 = 0
            ${If} ${Silent}
                SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
                Quit
            ${EndIf}
            ${GetParameters} $R0
            ClearErrors
            ${GetOptions} $R0 "/ELEVATED" $R1
            ${If} ${Errors}
                ; Once, with the administrator's rights.
                ExecShell "runas" "$INSTDIR\Uninstall.exe" "/ELEVATED"
                Quit
            ${EndIf}
            MessageBox MB_ICONSTOP "Il faut les droits d'administrateur pour désinstaller ${PRODUCT}, installé pour tous les utilisateurs."
            Abort
        ${EndIf}
    ${EndIf}
FunctionEnd

; The users' working folders hold their advice: the uninstaller leaves them.
Section "Uninstall"
    !include "${UNFILES}"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    ${If} $AllUsers = 1
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${Else}
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
