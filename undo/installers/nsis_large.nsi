; An installer of 1,000 files of a few kilobytes in ten folders, for measuring. The build defines OUTPUT.
Name "Large sample"
OutFile "${OUTPUT}"
Unicode false
SilentInstall silent
RequestExecutionLevel user

!include LogicLib.nsh

Section
  ${For} $0 1 10
    SetOutPath "C:\Program Files\Sample\Part $0"
    ${For} $1 1 100
      File "/oname=File $1.txt" "setup.wxs"
    ${Next}
  ${Next}
SectionEnd
