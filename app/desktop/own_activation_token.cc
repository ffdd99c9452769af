#include "own_activation_token.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstring>
#include <string>

#include "xdg-activation-v1-client-protocol.h"

namespace pondermill {

namespace {

// The compositor answers a token's commit in its next events; a few round trips are
// plenty, and a compositor that gives none by then leaves the window as it is.
constexpr int kRoundTrips = 4;

void OnGlobal(void* data, wl_registry* /*registry*/, uint32_t name, const char* interface, uint32_t /*version*/)
{
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
        *static_cast<uint32_t*>(data) = name;
    }
}

void OnGlobalRemove(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

constexpr wl_registry_listener kRegistryListener{.global = OnGlobal, .global_remove = OnGlobalRemove};

void OnTokenDone(void* data, xdg_activation_token_v1* /*token*/, const char* token)
{
    *static_cast<std::string*>(data) = token;
}

constexpr xdg_activation_token_v1_listener kTokenListener{.done = OnTokenDone};

// Gives a token for surface from the activation global, or an empty one.
std::string RequestToken(wl_display* display, wl_event_queue* queue, xdg_activation_v1* activation, wl_surface* surface,
                         const QString& appId)
{
    std::string token;
    xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(request, &kTokenListener, &token);
    xdg_activation_token_v1_set_surface(request, surface);
    xdg_activation_token_v1_set_app_id(request, appId.toUtf8().constData());
    xdg_activation_token_v1_commit(request);
    for (int i = 0; i < kRoundTrips && token.empty(); ++i) {
        if (wl_display_roundtrip_queue(display, queue) < 0) {
            break;
        }
    }
    xdg_activation_token_v1_destroy(request);
    return token;
}

}  // namespace

bool ActivateWithOwnToken(QWindow& window, const QString& appId)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &window));
    if (display == nullptr || surface == nullptr) {
        return false;
    }
    // On a queue of its own, so that waiting here dispatches none of Qt's events, and Qt's
    // event thread none of these.
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* queued = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(queued), queue);
    wl_registry* registry = wl_display_get_registry(queued);
    uint32_t activationName = 0;
    wl_registry_add_listener(registry, &kRegistryListener, &activationName);
    wl_display_roundtrip_queue(display, queue);
    std::string token;
    if (activationName != 0) {
        auto* activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, activationName, &xdg_activation_v1_interface, 1));
        token = RequestToken(display, queue, activation, surface, appId);
        if (!token.empty()) {
            xdg_activation_v1_activate(activation, token.c_str(), surface);
        }
        xdg_activation_v1_destroy(activation);
        wl_display_flush(display);
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(queued);
    wl_event_queue_destroy(queue);
    return !token.empty();
}

}  // namespace pondermill
