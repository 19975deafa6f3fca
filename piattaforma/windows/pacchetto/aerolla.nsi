# SPDX-License-Identifier: MIT
# The Windows installer: the zip's tree under Program Files, a Start-menu
# shortcut per edition that starts it in its own folder, an uninstaller that
# takes away exactly what was installed. scripts/windows runs makensis with
#   -DVERSIONE=<version> -DALBERO=<staged tree> -DUSCITA=<setup.exe>
#   -DELENCHI=<folder of collegamenti.nsh and disinstalla.nsh, made from the tree>
# A 64-bit installer for 64-bit programs (and for Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
Name "Aerolla ${VERSIONE}"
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
  # Each shortcut takes the output folder as its working directory.
  !include "${ELENCHI}/collegamenti.nsh"
  WriteRegStr HKLM "${CHIAVE}" "DisplayName" "Aerolla"
  WriteRegStr HKLM "${CHIAVE}" "DisplayVersion" "${VERSIONE}"
  WriteRegStr HKLM "${CHIAVE}" "Publisher" "The Aerolla developers"
  WriteRegStr HKLM "${CHIAVE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CHIAVE}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${CHIAVE}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${CHIAVE}" "NoModify" 1
  WriteRegDWORD HKLM "${CHIAVE}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !include "${ELENCHI}/disinstalla.nsh"
  RMDir "$SMPROGRAMS\Aerolla"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${CHIAVE}"
SectionEnd
