// The browser inside the help view:  ateliq-browser WINDOW FOLDER
//
// It embeds itself in that X window and shows the address on each line of its input. It follows web addresses and the
// pages in that folder, prints the "brumo://" links that are clicked, and ends when its input or its window does.

#include "workbench/help/Addresses.h"

#include <gtk/gtkx.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{

using namespace ateliq::Code;

class Browser
{
public:
    Browser (Window parent, const char* pagesFolder) : pages (std::filesystem::weakly_canonical (pagesFolder))
    {
        // Nothing that is browsed here leaves a trace in the user's folders.
        view = WEBKIT_WEB_VIEW (webkit_web_view_new_with_context (webkit_web_context_new_ephemeral()));

        // Plain pages of text: the graphics driver would only add its own ways of failing.
        webkit_settings_set_hardware_acceleration_policy (webkit_web_view_get_settings (view),
                                                          WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

        auto* plug = gtk_plug_new (0);
        gtk_container_add (GTK_CONTAINER (plug), GTK_WIDGET (view));

        g_signal_connect (plug, "destroy", G_CALLBACK (gtk_main_quit), nullptr);
        g_signal_connect (view, "web-process-terminated", G_CALLBACK (gtk_main_quit), nullptr);
        g_signal_connect (view, "decide-policy", G_CALLBACK (decide), this);
        g_io_add_watch (g_io_channel_unix_new (STDIN_FILENO), static_cast<GIOCondition> (G_IO_IN | G_IO_HUP | G_IO_ERR),
                        read, this);

        // It moves in only when it is ready. Made in place, it could be shown before GTK had finished with it, and be
        // left hidden.
        gtk_widget_show_all (plug);
        XReparentWindow (gdk_x11_get_default_xdisplay(), gtk_plug_get_id (GTK_PLUG (plug)), parent, 0, 0);
    }

private:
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
        const auto isAllowed = isWebAddress (address) || self->isOwnPage (address);

        if (isAllowed && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        {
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

    static gboolean read (GIOChannel* input, GIOCondition, gpointer self)
    {
        g_autofree char* line = nullptr;
        gsize end = 0;

        if (g_io_channel_read_line (input, &line, nullptr, &end, nullptr) != G_IO_STATUS_NORMAL)
        {
            gtk_main_quit();
            return G_SOURCE_REMOVE;
        }

        line[end] = '\0';
        webkit_web_view_load_uri (static_cast<Browser*> (self)->view, line);
        return G_SOURCE_CONTINUE;
    }

    std::filesystem::path pages;
    WebKitWebView* view = nullptr;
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
