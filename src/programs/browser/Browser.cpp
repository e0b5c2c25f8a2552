// The browser inside the help view:  ateliq-browser WINDOW FOLDER
//
// It embeds itself in that X window and shows the address on each line of its input. It follows web addresses and the
// pages in that folder, and ends when its input or its window does. On its output it prints the "brumo://" links that
// are clicked, and a line for each page that it has asked for: "loaded N" when it is shown, "failed N" when it cannot
// be, where N counts the lines of its input from 1. An address that is not text, or not one that it follows, is
// refused with "failed N" too. A refusal is answered at once and a page when it is done, so the answers may come in
// another order than their addresses. An address whose page is in view is shown again in place. A page that cannot be
// shown gives way to one that says so, with its address and why, and keeps its place in the history.

#include "workbench/help/Addresses.h"

#include <gtk/gtkx.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include <unistd.h>

namespace
{

using namespace ateliq::Code;

class Browser
{
public:
    Browser (Window parent, const char* pagesFolder)
        : pages (
            [pagesFolder]
            {
                // A folder whose real place cannot be found stays as it was named, and then no page resolves into it.
                std::error_code unknown;
                const auto real = std::filesystem::weakly_canonical (pagesFolder, unknown);
                return unknown ? std::filesystem::path (pagesFolder) : real;
            }())
    {
        // Nothing that is browsed here leaves a trace in the user's folders.
        view = WEBKIT_WEB_VIEW (webkit_web_view_new_with_context (webkit_web_context_new_ephemeral()));

        // Plain pages of text: the graphics driver would only add its own ways of failing.
        auto* settings = webkit_web_view_get_settings (view);
        webkit_settings_set_hardware_acceleration_policy (settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

        // Back loads a page again rather than restore it, so that a page that has moved on by itself, as the first
        // page of the guide does, moves on again.
        webkit_settings_set_enable_page_cache (settings, false);

        auto* plug = gtk_plug_new (0);
        gtk_container_add (GTK_CONTAINER (plug), GTK_WIDGET (view));

        g_signal_connect (plug, "destroy", G_CALLBACK (gtk_main_quit), nullptr);
        g_signal_connect (view, "web-process-terminated", G_CALLBACK (end), this);
        g_signal_connect (view, "decide-policy", G_CALLBACK (decide), this);
        g_signal_connect (view, "load-changed", G_CALLBACK (follow), this);
        g_signal_connect (view, "load-failed", G_CALLBACK (fail), this);

        // Bytes as they come: read as UTF-8, the first that is not would end the input.
        auto* input = g_io_channel_unix_new (STDIN_FILENO);
        g_io_channel_set_encoding (input, nullptr, nullptr);

        // Left to guess, it would also end a line at a zero or a carriage return, and answer one address twice.
        g_io_channel_set_line_term (input, "\n", 1);
        g_io_add_watch (input, static_cast<GIOCondition> (G_IO_IN | G_IO_HUP | G_IO_ERR), read, this);

        // It moves in only when it is ready. Made in place, it could be shown before GTK had finished with it, and be
        // left hidden.
        gtk_widget_show_all (plug);
        XReparentWindow (gdk_x11_get_default_xdisplay(), gtk_plug_get_id (GTK_PLUG (plug)), parent, 0, 0);
    }

private:
    bool isAllowed (std::string_view address) const { return isWebAddress (address) || isOwnPage (address); }

    bool isOwnPage (std::string_view address) const
    {
        const std::string file (address.substr (0, address.find_first_of ("?#")));
        const g_autofree char* path = g_filename_from_uri (file.c_str(), nullptr, nullptr);

        std::error_code ignored;
        return path != nullptr && std::filesystem::weakly_canonical (path, ignored).parent_path() == pages;
    }

    /// Every navigation comes through here, whether from the plug-in, a click, a redirection or a script.
    static gboolean decide (WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                            Browser* self)
    {
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
        {
            // What cannot be shown is not downloaded either.
            if (webkit_response_policy_decision_is_mime_type_supported (WEBKIT_RESPONSE_POLICY_DECISION (decision)))
                webkit_policy_decision_use (decision);
            else
                webkit_policy_decision_ignore (decision);

            return true;
        }

        auto* action =
            webkit_navigation_policy_decision_get_navigation_action (WEBKIT_NAVIGATION_POLICY_DECISION (decision));
        const auto* address = webkit_uri_request_get_uri (webkit_navigation_action_get_request (action));
        const auto isAllowed = self->isAllowed (address);
        const auto how = webkit_navigation_action_get_navigation_type (action);

        // The empty page that stands in the history for an address that WebKit would not load. Back, Forward and
        // Reload lead there as to any other page, which then says why again.
        const auto isBlankInHistory =
            std::string_view (address) == blank
            && (how == WEBKIT_NAVIGATION_TYPE_BACK_FORWARD || how == WEBKIT_NAVIGATION_TYPE_RELOAD);

        if ((isAllowed || isBlankInHistory) && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        {
            // The user moves on from the page of an address, whereas the first page of the guide moves on by itself.
            if (how != WEBKIT_NAVIGATION_TYPE_OTHER && how != WEBKIT_NAVIGATION_TYPE_RELOAD)
            {
                self->shown.clear();
                self->loading.clear();
            }

            webkit_policy_decision_use (decision);
            return true;
        }

        if (webkit_navigation_action_is_user_gesture (action))
        {
            if (isAllowed) // It asks for a new window, and there is only this one.
                webkit_web_view_load_uri (view, address);
            else if (isWindowLink (address))
                std::puts (address);
        }

        webkit_policy_decision_ignore (decision);
        return true;
    }

    static gboolean read (GIOChannel* input, GIOCondition, gpointer data)
    {
        auto* self = static_cast<Browser*> (data);
        g_autofree char* line = nullptr;
        gsize end = 0;

        if (g_io_channel_read_line (input, &line, nullptr, &end, nullptr) != G_IO_STATUS_NORMAL)
        {
            gtk_main_quit();
            return G_SOURCE_REMOVE;
        }

        const auto request = ++self->requests;

        // A zero would cut the address short, so it is refused too. Refused at once, an address cannot keep the
        // others waiting.
        if (std::string address (line, end);
            ! g_utf8_validate (line, static_cast<gssize> (end), nullptr) || ! self->isAllowed (address))
            answer (false, request);
        else if (self->isOpening)
            self->waiting = { request, std::move (address) };
        else
            self->load (request, address);

        return G_SOURCE_CONTINUE;
    }

    void load (unsigned long request, const std::string& address)
    {
        // Until the first page has come, the addresses after it wait: it is first in the history then, and Back leads
        // to it from whatever they open.
        inView = request;
        isOpening = ! hasOpened;
        hasOpened = true;

        // Loaded anew, it would stand in the history twice, and Back would show it again.
        if (address == shown && address == loading)
            webkit_web_view_reload (view);
        else
            webkit_web_view_load_uri (view, address.c_str());

        loading = address;
    }

    static void follow (WebKitWebView* view, WebKitLoadEvent event, Browser* self)
    {
        // The page that says why another failed is not one that has been shown.
        if (event == WEBKIT_LOAD_STARTED)
        {
            self->outcome = std::exchange (self->isShowingFailure, false) ? Outcome::replaced : Outcome::loaded;
            self->hasCommittedBlank = false;
        }

        if (event == WEBKIT_LOAD_COMMITTED)
            self->shown = self->loading;

        // What WebKit shows, with no word of a failure, for an address on a port that it will not connect to. Known by
        // the load that commits it: one that fails ends with the page before it in view, which may be such a page too.
        if (event == WEBKIT_LOAD_COMMITTED && std::string_view (webkit_web_view_get_uri (view)) == blank)
        {
            self->outcome = Outcome::failed;
            self->hasCommittedBlank = true;
        }

        if (event != WEBKIT_LOAD_FINISHED)
            return;

        if (std::exchange (self->hasCommittedBlank, false))
            explainBlank (view);

        // A page that the user has moved to from there answers for the address that led to it.
        if (self->outcome != Outcome::replaced)
            answer (self->outcome == Outcome::loaded, self->inView);

        if (std::exchange (self->isOpening, false) && self->waiting)
        {
            const auto [request, address] = *std::exchange (self->waiting, std::nullopt);
            self->load (request, address);
        }
    }

    static gboolean fail (WebKitWebView* view, WebKitLoadEvent, char* address, GError* error, Browser* self)
    {
        // A load that another has taken the place of has not failed: the other one tells.
        if (g_error_matches (error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED))
        {
            self->outcome = Outcome::replaced;
            return false;
        }

        self->outcome = Outcome::failed;

        // A response that is not shown leaves the page before it in view.
        if (g_error_matches (error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
        {
            self->loading = self->shown;
            return false;
        }

        // Made here rather than by WebKit, so that its load is known for what it is. Its own address is the one that
        // failed: left at "about:blank", it would take the place in the history of an empty page before it.
        self->isShowingFailure = true;
        webkit_web_view_load_alternate_html (view, failurePage (address, error->message).c_str(), address, address);
        return true;
    }

    /// Writes into the empty page that WebKit has shown for an address why it is empty. Its place in the history
    /// keeps the address.
    static void explainBlank (WebKitWebView* view)
    {
        auto* item = webkit_back_forward_list_get_current_item (webkit_web_view_get_back_forward_list (view));
        const auto* address = item != nullptr ? webkit_back_forward_list_item_get_original_uri (item) : blank;

        GVariantDict arguments;
        g_variant_dict_init (&arguments, nullptr);
        g_variant_dict_insert (
            &arguments, "page", "s",
            failurePage (address, "The browser does not connect to the port of this address.").c_str());

        // Should another page have come meanwhile, it is left alone.
        constexpr std::string_view write = "if (document.documentElement.textContent == '') {"
                                           "    document.open(); document.write (page); document.close();"
                                           "}";
        webkit_web_view_call_async_javascript_function (view, write.data(), static_cast<gssize> (write.size()),
                                                        g_variant_dict_end (&arguments), nullptr, nullptr, nullptr,
                                                        nullptr, nullptr);
    }

    /// What stands in place of a page that cannot be shown: its address, and why.
    static std::string failurePage (const char* address, const char* reason)
    {
        const g_autofree char* page =
            g_markup_printf_escaped ("<html><head><title>%s</title></head>"
                                     "<body style='font-family: sans-serif; overflow-wrap: anywhere'>"
                                     "<p><b>This page cannot be shown.</b></p><p>%s</p><p>%s</p></body></html>",
                                     address, address, reason);
        return page;
    }

    /// Its web process has died, and with it the page.
    static void end (WebKitWebView*, WebKitWebProcessTerminationReason, Browser* self)
    {
        answer (false, self->requests);
        gtk_main_quit();
    }

    static void answer (bool isLoaded, unsigned long request)
    {
        std::printf ("%s %lu\n", isLoaded ? "loaded" : "failed", request);
    }

    enum class Outcome { loaded, failed, replaced };

    static constexpr auto blank = "about:blank";

    std::filesystem::path pages;
    WebKitWebView* view = nullptr;
    bool hasOpened = false, isOpening = false, isShowingFailure = false, hasCommittedBlank = false;

    /// The number of the last line read, and of the one whose page is in view or on its way.
    unsigned long requests = 0, inView = 0;
    std::optional<std::pair<unsigned long, std::string>> waiting;
    /// The address whose page is in view, or on its way, as long as the user has not moved on from it. A refused
    /// address, or a response that is not shown, leaves the page before in view.
    std::string shown, loading;
    Outcome outcome = Outcome::loaded;
};

} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs ("Usage: ateliq-browser WINDOW FOLDER\n", stderr);
        return EXIT_FAILURE;
    }

    std::setvbuf (stdout, nullptr, _IOLBF, 0);

    // The window that we are given is an X window, on a Wayland desktop too.
    g_setenv ("GDK_BACKEND", "x11", true);

    if (! gtk_init_check (nullptr, nullptr))
        return EXIT_FAILURE;

    const Browser browser (std::strtoul (argv[1], nullptr, 10), argv[2]);
    gtk_main();
    return EXIT_SUCCESS;
}
