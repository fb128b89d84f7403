#include "platform/proxy_list.h"
#include "platform/system_proxy.h"
#include "platform/windows/win_text.h"

#include <cwchar>
#include <memory>
#include <stdexcept>
#include <windows.h>
#include <winhttp.h>

namespace {

// The strings WinHTTP hands out are the caller's, freed with GlobalFree.
struct GlobalString {
    wchar_t* text = nullptr;
    GlobalString() = default;
    GlobalString(const GlobalString&) = delete;
    GlobalString& operator=(const GlobalString&) = delete;
    ~GlobalString()
    {
        if (text) {
            GlobalFree(text);
        }
    }
    std::string utf8() const
    {
        return text ? win_text::to_utf8(text, int(std::wcslen(text))) : std::string();
    }
};

struct InternetDeleter {
    void operator()(void* handle) const { WinHttpCloseHandle(handle); }
};

const std::vector<std::string> direct{"direct://"};

// What a PAC file or auto-detection says for `url`; nothing when neither is
// set up or they give no answer (the fixed settings then hold).
std::vector<std::string> automatic_proxies(const std::wstring& url, bool auto_detect,
                                           const wchar_t* pac_url, const std::string& scheme)
{
    if (!auto_detect && !pac_url) {
        return {};
    }
    const std::unique_ptr<void, InternetDeleter> session(
        WinHttpOpen(L"TimeTrackingAgent/1.0", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                    WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        return {};
    }
    WINHTTP_AUTOPROXY_OPTIONS options{};
    if (pac_url) {
        options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
        options.lpszAutoConfigUrl = pac_url;
    }
    if (auto_detect) {
        options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    // The PAC file's own server may ask for the logon's credentials.
    options.fAutoLogonIfChallenged = TRUE;
    WINHTTP_PROXY_INFO info{};
    if (!WinHttpGetProxyForUrl(session.get(), url.c_str(), &options, &info)) {
        return {};
    }
    GlobalString proxy;
    GlobalString bypass;
    proxy.text = info.lpszProxy;
    bypass.text = info.lpszProxyBypass;
    if (info.dwAccessType != WINHTTP_ACCESS_TYPE_NAMED_PROXY || !proxy.text) {
        return direct;
    }
    std::vector<std::string> found = proxy_list::proxies_for_scheme(proxy.utf8(), scheme);
    return found.empty() ? direct : found;
}

} // namespace

std::vector<std::string> system_proxies_for(const std::string& url)
{
    std::wstring wide_url;
    try {
        wide_url = win_text::to_wide(url);
    } catch (const std::runtime_error&) {
        return {};
    }
    const proxy_list::UrlParts parts = proxy_list::url_parts(url);
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&config)) {
        return {};
    }
    GlobalString auto_config_url;
    GlobalString proxy;
    GlobalString bypass;
    auto_config_url.text = config.lpszAutoConfigUrl;
    proxy.text = config.lpszProxy;
    bypass.text = config.lpszProxyBypass;
    std::vector<std::string> found = automatic_proxies(wide_url, config.fAutoDetect != FALSE,
                                                       auto_config_url.text, parts.scheme);
    if (!found.empty()) {
        return found;
    }
    if (!proxy.text || proxy_list::bypassed(bypass.utf8(), parts.host)) {
        return direct;
    }
    found = proxy_list::proxies_for_scheme(proxy.utf8(), parts.scheme);
    return found.empty() ? direct : found;
}
