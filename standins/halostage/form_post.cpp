// Posts a form through WinINet, which the first Windows 95 does not have.
#include "standins/halostage/form_post.h"

#include <windows.h>

#include <wininet.h>

#include <memory>

#include "support/handle.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::halostage {
namespace {

constexpr DWORD kPatienceMilliseconds = 60'000;
constexpr char kFormHeaders[] = "Content-Type: application/x-www-form-urlencoded\r\n";

struct Server {
  std::string host;
  INTERNET_PORT port;
  std::string resource;
  bool isSecure;

  bool IsLoopback() const { return host == "127.0.0.1" || EqualNoCase(host, "localhost"); }
};

bool IsLogin(const std::string& body) { return FindNoCase("&" + body, "&Password=") != std::string::npos; }

class WinInet {
 public:
  bool IsPresent() const {
    return crack_ && open_ && setOption_ && connect_ && openRequest_ && send_ && query_ && close_;
  }

  std::optional<Server> Parse(const std::string& address) const {
    // A length without a buffer asks for a pointer into the address.
    URL_COMPONENTSA parts = {.dwStructSize = sizeof parts, .dwHostNameLength = 1, .dwUrlPathLength = 1};
    if (!crack_(address.c_str(), 0, 0, &parts) || !parts.lpszHostName) return std::nullopt;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return std::nullopt;
    return Server{std::string(parts.lpszHostName, parts.dwHostNameLength), parts.nPort,
                  std::string(TextOf(parts.lpszUrlPath)), parts.nScheme == INTERNET_SCHEME_HTTPS};
  }

  // The status of the server's answer; nothing when none came.
  std::optional<DWORD> Post(const Server& server, std::string body) const {
    // Through a proxy, what is meant for this computer would leave it.
    const DWORD access = server.IsLoopback() ? INTERNET_OPEN_TYPE_DIRECT : INTERNET_OPEN_TYPE_PRECONFIG;
    const Session session(open_("Halostage", access, nullptr, nullptr, 0), close_);
    if (!session) return std::nullopt;
    const Session connection(
        connect_(session.get(), server.host.c_str(), server.port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0),
        close_);
    if (!connection) return std::nullopt;

    const DWORD flags = INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD |
                        (server.isSecure ? INTERNET_FLAG_SECURE : 0);
    const Session request(
        openRequest_(connection.get(), "POST", server.resource.c_str(), nullptr, nullptr, nullptr, flags, 0), close_);
    if (!request) return std::nullopt;
    LimitWaiting(request.get());
    if (!send_(request.get(), kFormHeaders, sizeof kFormHeaders - 1, body.data(), body.size())) return std::nullopt;

    DWORD status = 0;
    DWORD size = sizeof status;
    const bool known = query_(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
    return known ? std::optional(status) : std::nullopt;
  }

 private:
  using Session = std::unique_ptr<void, decltype(&InternetCloseHandle)>;

  void LimitWaiting(HINTERNET request) const {
    DWORD limit = kPatienceMilliseconds;
    for (const DWORD option :
         {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
      setOption_(request, option, &limit, sizeof limit);
    }
  }

  // It stays loaded: its own threads may outlast a request.
  HMODULE library_ = LoadLibraryA("wininet.dll");
#define WININET_CALL(member, name) decltype(&name) member = FindExport<decltype(name)>(library_, #name)
  WININET_CALL(crack_, InternetCrackUrlA);
  WININET_CALL(open_, InternetOpenA);
  WININET_CALL(setOption_, InternetSetOptionA);
  WININET_CALL(connect_, InternetConnectA);
  WININET_CALL(openRequest_, HttpOpenRequestA);
  WININET_CALL(send_, HttpSendRequestA);
  WININET_CALL(query_, HttpQueryInfoA);
  WININET_CALL(close_, InternetCloseHandle);
#undef WININET_CALL
};

}  // namespace

std::optional<std::string> PostForm(const std::string& address, const std::string& body) {
  static const WinInet winInet;
  if (!winInet.IsPresent()) return "The Internet components of Windows are not installed.";
  const auto server = winInet.Parse(address);
  if (!server) return "The address " + address + " is no web address.";
  if (IsLogin(body) && !server->isSecure && !server->IsLoopback()) {
    return "A password is sent only over a secure connection, and " + address + " is not one.";
  }

  const auto status = winInet.Post(*server, body);
  if (!status) return "No answer came from " + server->host + ".";
  if (*status >= HTTP_STATUS_OK && *status < HTTP_STATUS_AMBIGUOUS) return std::nullopt;
  return Format("The server %s did not accept it (status %lu).", server->host.c_str(), *status);
}

}  // namespace mw::halostage
