@echo off
rem The sample product's setup as a batch file. Each call of reg is a child process.
set TARGET=C:\Program Files\Sample
mkdir "%TARGET%\Docs"
mkdir "%TARGET%\Empty"
copy /y "%~dp0sample.txt" "%TARGET%\sample.txt" >nul
copy /y "%~dp0readme.txt" "%TARGET%\Docs\readme.txt" >nul

copy /y "%~dp0common.dat" C:\Shared\common.dat >nul
del C:\Shared\obsolete.txt
ren C:\Shared\oldname.txt newname.txt
attrib -r C:\Shared\locked.cfg
echo Version=2>C:\Shared\locked.cfg
move "C:\Shared\Old Data" "C:\Shared\New Data" >nul
echo Batch=yes>>%windir%\sample.ini

echo scratch>C:\Shared\scratch.tmp
del C:\Shared\scratch.tmp

for %%R in (HKLM HKCU) do (
  reg add "%%R\Software\Sample Vendor\Sample" /v Path /d "%TARGET%" /f >nul
  reg add "%%R\Software\Sample Vendor\Shared" /v Version /t REG_DWORD /d 2 /f >nul
  reg delete "%%R\Software\Sample Vendor\Shared" /v Obsolete /f >nul
  reg delete "%%R\Software\Sample Vendor\Retired" /f >nul
)
