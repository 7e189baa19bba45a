// Connects to the Internet, and tells the user how that went. The exit code is 0 when there is a connection.
#include "interfaces/tpconect.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  constexpr char kTitle[] = "Internet Connection";
  if (intConnect(TRUE, 0)) {
    MessageBoxA(nullptr, "You are connected to the Internet.", kTitle, MB_ICONINFORMATION);
    return 0;
  }
  MessageBoxA(nullptr,
              "No connection could be made.\n\nSet up your Internet service in Dial-Up Networking, and try again.",
              kTitle, MB_ICONWARNING);
  return 1;
}
