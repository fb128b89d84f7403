// The current user's proxy settings read through WinHTTP: a fixed proxy with
// its bypass list, and a PAC file served over HTTP and run by WinHTTP.
// winsock2.h must come before windows.h, which gtest includes.
// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
// clang-format on

#include "platform/system_proxy.h"

#include <atomic>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace {

using List = std::vector<std::string>;

const wchar_t kConnections[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
const wchar_t kDefault[] = L"DefaultConnectionSettings";

// The flags of DefaultConnectionSettings.
constexpr DWORD kDirect = 0x1;
constexpr DWORD kProxy = 0x2;
constexpr DWORD kPacUrl = 0x4;

std::optional<std::vector<BYTE>> read_settings()
{
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kConnections, kDefault, RRF_RT_REG_BINARY, nullptr, nullptr,
                     &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::vector<BYTE> blob(bytes);
    if (RegGetValueW(HKEY_CURRENT_USER, kConnections, kDefault, RRF_RT_REG_BINARY, nullptr,
                     blob.data(), &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    blob.resize(bytes);
    return blob;
}

void write_blob(const std::vector<BYTE>& blob)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kConnections, 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, kDefault, 0, REG_BINARY, blob.data(), DWORD(blob.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// Writes the settings as the Internet Options dialog keeps them: a version,
// a counter, the flags, then the proxy list, the bypass list and the PAC
// address, each after its length.
void write_settings(DWORD flags, const std::string& proxy, const std::string& bypass,
                    const std::string& pac_url)
{
    std::vector<BYTE> blob;
    const auto put_dword = [&blob](DWORD value) {
        const auto* bytes = reinterpret_cast<const BYTE*>(&value);
        blob.insert(blob.end(), bytes, bytes + sizeof(value));
    };
    const auto put_text = [&](const std::string& text) {
        put_dword(DWORD(text.size()));
        blob.insert(blob.end(), text.begin(), text.end());
    };
    put_dword(0x46);
    put_dword(1);
    put_dword(flags);
    put_text(proxy);
    put_text(bypass);
    put_text(pac_url);
    blob.resize(blob.size() + 32, 0);
    write_blob(blob);
}

// Serves one file over HTTP on 127.0.0.1 until it goes away.
class PacServer final {
public:
    explicit PacServer(std::string body) : body_(std::move(body))
    {
        WSADATA data{};
        WSAStartup(MAKEWORD(2, 2), &data);
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~PacServer()
    {
        stopping_ = true;
        closesocket(listener_); // ends the accept
        if (thread_.joinable()) {
            thread_.join();
        }
        WSACleanup();
    }
    PacServer(const PacServer&) = delete;
    PacServer& operator=(const PacServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/proxy.pac"; }
    int requests() const { return requests_; }

private:
    void serve()
    {
        while (!stopping_) {
            const SOCKET client = accept(listener_, nullptr, nullptr);
            if (client == INVALID_SOCKET) {
                return;
            }
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int got = recv(client, buffer, sizeof(buffer), 0);
                if (got <= 0) {
                    break;
                }
                request.append(buffer, size_t(got));
            }
            ++requests_;
            const std::string answer =
                "HTTP/1.0 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\n"
                "Content-Length: " +
                std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            send(client, answer.data(), int(answer.size()), 0);
            shutdown(client, SD_SEND);
            closesocket(client);
        }
    }

    std::string body_;
    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

class SystemProxyWin : public ::testing::Test {
protected:
    void SetUp() override { saved_ = read_settings(); }
    void TearDown() override
    {
        if (saved_) {
            write_blob(*saved_);
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kConnections, kDefault);
        }
    }

private:
    std::optional<std::vector<BYTE>> saved_;
};

TEST_F(SystemProxyWin, FixedProxyPerSchemeAndItsBypassList)
{
    write_settings(kDirect | kProxy, "http=proxy.lan:3128;https=secure.lan:8443",
                   "<local>;*.corp.lan", "");
    struct Case {
        const char* url;
        List expected;
    };
    for (const Case& c : {Case{"https://odoo.example.com/web", {"http://secure.lan:8443"}},
                          Case{"http://odoo.example.com/web", {"http://proxy.lan:3128"}},
                          Case{"http://erp.corp.lan:8069/web", {"direct://"}},
                          Case{"http://intranet:8069/web", {"direct://"}}}) {
        EXPECT_EQ(system_proxies_for(c.url), c.expected) << c.url;
    }
    write_settings(kDirect, "", "", "");
    EXPECT_EQ(system_proxies_for("https://odoo.example.com/web"), List{"direct://"});
}

TEST_F(SystemProxyWin, PacFileDecidesPerUrl)
{
    PacServer pac(
        "function FindProxyForURL(url, host) {\n"
        "  if (host == \"odoo.example.com\") return \"PROXY pac-proxy.lan:3128; DIRECT\";\n"
        "  return \"DIRECT\";\n"
        "}\n");
    // A fixed proxy too: the PAC file comes first.
    write_settings(kDirect | kProxy | kPacUrl, "fixed.lan:8080", "", pac.url());
    EXPECT_EQ(system_proxies_for("https://odoo.example.com/web"),
              List{"http://pac-proxy.lan:3128"});
    EXPECT_EQ(system_proxies_for("http://other.example.org/"), List{"direct://"});
    EXPECT_GE(pac.requests(), 1);
}

} // namespace
