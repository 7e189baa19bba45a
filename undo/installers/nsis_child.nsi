; The child of the NSIS setup: it changes what was on the machine before. The build defines OUTPUT.
Name "Sample update"
OutFile "${OUTPUT}"
Unicode true
SilentInstall silent
RequestExecutionLevel user

!macro UpdateRegistry ROOT
  WriteRegDWORD ${ROOT} "Software\Sample Vendor\Shared" "Version" 2
  DeleteRegValue ${ROOT} "Software\Sample Vendor\Shared" "Obsolete"
  DeleteRegKey ${ROOT} "Software\Sample Vendor\Retired"
!macroend

Section
  SetOutPath "C:\Shared"
  File "payload/common.dat"
  Delete "C:\Shared\obsolete.txt"
  Delete "C:\Shared\locked.cfg"
  Delete "C:\Shared\hidden.sys"
  Rename "C:\Shared\oldname.txt" "C:\Shared\newname.txt"
  RMDir /r "C:\Shared\Old Data"

  !insertmacro UpdateRegistry HKLM
  !insertmacro UpdateRegistry HKCU
SectionEnd
