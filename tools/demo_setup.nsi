; The demo's installer: it has no uninstaller, and takes over from the program that was there. The demo defines OUTPUT.
Name "Pushy Fax"
OutFile "${OUTPUT}"
Unicode false
SilentInstall silent
RequestExecutionLevel user
InstallDir "$PROGRAMFILES\Pushy Fax"

!macro WriteText PATH TEXT
  FileOpen $0 "${PATH}" w
  FileWrite $0 "${TEXT}$\r$\n"
  FileClose $0
!macroend

Section
  CreateDirectory "$INSTDIR\Offers"
  !insertmacro WriteText "$INSTDIR\pushy.drv" "The pushy driver."
  !insertmacro WriteText "$INSTDIR\Offers\upgrade.txt" "Upgrade today!"

  !insertmacro WriteText "$COMMONFILES\Fax\cover.txt" "Sent with Pushy Fax."
  Delete "$COMMONFILES\Fax\plain.drv"
  Rename "$COMMONFILES\Fax\phonebook.dat" "$INSTDIR\phonebook.old"

  WriteINIStr "$WINDIR\fax.ini" "Fax" "Driver" "pushy"
  DeleteINIStr "$WINDIR\fax.ini" "Fax" "Retries"

  WriteRegStr HKLM "Software\Pushy Fax" "Path" "$INSTDIR"
  WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\Run" "Pushy Fax" "$INSTDIR\remind.exe"
  WriteRegStr HKCR ".fax" "" "PushyFax"
  DeleteRegKey HKCU "Software\Plain Fax"
SectionEnd
