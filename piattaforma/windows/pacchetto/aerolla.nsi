# SPDX-License-Identifier: MIT
# The Windows installer: the zip's tree under Program Files, a Start-menu
# shortcut per edition that starts it in its own folder, an uninstaller that
# takes away exactly what was installed. scripts/windows runs makensis with
#   -DVERSIONE=<version> -DALBERO=<staged tree> -DUSCITA=<setup.exe>
#   -DELENCHI=<folder of disinstalla.nsh, made from the tree>
#   -DCOSTRUZIONE=<the Windows build's pacchetto/, with installatore.nsh>
# A 64-bit installer for 64-bit programs (and for Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "FileFunc.nsh"
!include "${COSTRUZIONE}/installatore.nsh"
Name "Aerolla ${VERSIONE}"
Icon "${ICONA}"
UninstallIcon "${ICONA}"
VIProductVersion "${VERSIONE4}"
VIAddVersionKey /LANG=0 "ProductName" "Aerolla"
VIAddVersionKey /LANG=0 "FileDescription" "Aerolla ${VERSIONE} installer"
VIAddVersionKey /LANG=0 "CompanyName" "The Aerolla developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 The Aerolla developers. MIT licence."
VIAddVersionKey /LANG=0 "FileVersion" "${VERSIONE}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSIONE}"
OutFile "${USCITA}"
InstallDir "$PROGRAMFILES64\Aerolla"
RequestExecutionLevel admin

!define CHIAVE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Aerolla"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${ALBERO}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Aerolla"
  # Each shortcut, named as the menu names its edition, takes the output
  # folder as its working directory.
  !insertmacro COLLEGAMENTI
  WriteRegStr HKLM "${CHIAVE}" "DisplayName" "Aerolla"
  WriteRegStr HKLM "${CHIAVE}" "DisplayVersion" "${VERSIONE}"
  WriteRegStr HKLM "${CHIAVE}" "Publisher" "The Aerolla developers"
  WriteRegStr HKLM "${CHIAVE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CHIAVE}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${CHIAVE}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${CHIAVE}" "NoModify" 1
  WriteRegDWORD HKLM "${CHIAVE}" "NoRepair" 1
  WriteRegStr HKLM "${CHIAVE}" "DisplayIcon" '"$INSTDIR\${PRIMA}\${PRIMA}.exe",0'
  !ifdef SITO
    WriteRegStr HKLM "${CHIAVE}" "URLInfoAbout" "${SITO}"
  !endif
  # What Settings lists as its size, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${CHIAVE}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !insertmacro TOGLICOLLEGAMENTI
  !include "${ELENCHI}/disinstalla.nsh"
  RMDir "$SMPROGRAMS\Aerolla"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${CHIAVE}"
SectionEnd
