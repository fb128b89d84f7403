#include "platform/system_proxy.h"

#include <memory>
#include <mutex>
#include <proxy.h>

namespace {

struct FactoryDeleter {
    void operator()(pxProxyFactory* factory) const { px_proxy_factory_free(factory); }
};

} // namespace

std::vector<std::string> system_proxies_for(const std::string& url)
{
    // One factory for the process: it keeps the PAC file it fetched. Calls are
    // serialised, as libproxy's configuration modules are not all thread-safe.
    static std::mutex mutex;
    static std::unique_ptr<pxProxyFactory, FactoryDeleter> factory;
    std::lock_guard lock(mutex);
    if (!factory) {
        factory.reset(px_proxy_factory_new());
        if (!factory) {
            return {};
        }
    }
    char** proxies = px_proxy_factory_get_proxies(factory.get(), url.c_str());
    std::vector<std::string> found;
    for (char** proxy = proxies; proxy && *proxy; ++proxy) {
        found.emplace_back(*proxy);
    }
    px_proxy_factory_free_proxies(proxies);
    return found;
}
