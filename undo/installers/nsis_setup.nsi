; The sample product's setup built with NSIS. It leaves the shared files to a child, which it unpacks and does not wait
; for. The build defines OUTPUT and CHILD, and WINDOW for the form that shows its progress.
Name "Sample"
OutFile "${OUTPUT}"
Unicode false
!ifdef WINDOW
  AutoCloseWindow true
  Page instfiles
!else
  SilentInstall silent
!endif
RequestExecutionLevel user
InstallDir "C:\Program Files\Sample"

Section
  SetOutPath "$INSTDIR\Docs"
  File "payload/readme.txt"
  SetOutPath "$INSTDIR"
  File "payload/sample.txt"
  File "/oname=update.exe" "${CHILD}"
  SetFileAttributes "$INSTDIR\sample.txt" HIDDEN|SYSTEM

  WriteINIStr "$WINDIR\sample.ini" "Options" "Colour" "blue"
  WriteINIStr "$WINDIR\sample.ini" "Sample" "Installed" "1"
  DeleteINIStr "$WINDIR\sample.ini" "Options" "Obsolete"
  DeleteINISec "$WINDIR\sample.ini" "Retired"

  WriteRegStr HKLM "Software\Sample Vendor\Sample" "Path" "$INSTDIR"
  WriteRegBin HKCU "Software\Sample Vendor\Sample" "Window" 0102030405
  WriteRegStr HKCR ".sample" "" "SampleDocument"

  Exec '"$INSTDIR\update.exe"'
SectionEnd
