// SPDX-License-Identifier: GPL-3.0-or-later
// Start to window shown and idle peak RSS of any program, measured from outside it, so the
// program and a bare Qt window are measured alike: starts PROGRAM, waits until the X server
// maps its top-level window titled TITLE, lets it idle for IDLE_MS, reads its peak RSS and
// ends it.
//   watchwindow TITLE IDLE_MS PROGRAM [ARGS...]
// prints "shown_ms X" and "idle_peak_rss_mb Y" (the figures of one run).
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Subscribes to map events on the root window before it forks, then alternates between draining X
// events and checking on the child until a mapped window's title matches or 30 s pass. A match is
// followed by the idle wait, one read from /proc and the end of the child. All times come from the
// monotonic clock, in milliseconds with fractions, so setting the wall clock during a run does not
// shift them.
double nowMs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Interns the name even if no client has used it yet (the 0 is only_if_exists). A failed request
// gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// Reads up to 1024 four-byte units, so 4096 bytes, of any property type. A missing property has
// format 0 and gives an empty string, as a failed request does.
std::string textProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::string text;
    if (reply && reply->format == 8)
        text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
            static_cast<size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

// Takes the kernel's high-water mark, so memory already given back still counts. Gives -1 when the
// process or its VmHWM line is gone.
long peakRssKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = -1;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

// Allows 500 × 10 ms = 5 s for a normal exit before SIGKILL. Both ways reap the child.
void end(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: watchwindow TITLE IDLE_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string title = argv[1];
    const int idleMs = std::atoi(argv[2]);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "watchwindow: no X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netWmName = atom(c, "_NET_WM_NAME");
    // The server handles a connection's requests in order, so this reply proves the event mask was
    // processed before the child can map anything.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the mask is in force

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        // _Exit runs no exit handlers and flushes no stdio buffers copied from the parent.
        std::_Exit(127);
    }
    double shown = -1;
    const int fd = xcb_get_file_descriptor(c);
    while (shown < 0 && nowMs() - start < 30000) {
        pollfd p { fd, POLLIN, 0 };
        // Waking at least every 100 ms lets the loop notice an ended child or the time limit
        // without any X event.
        poll(&p, 1, 100);
        // Waiting for a property reply can queue further events inside xcb, where poll cannot see
        // them, so the queue is emptied each time.
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            // The mask removes the top bit, which marks events sent by another client.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && shown < 0) {
                // Taken before the title is fetched, so those round trips are not counted.
                const double at = nowMs();
                const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                if (textProperty(c, window, netWmName) == title || textProperty(c, window, XCB_ATOM_WM_NAME) == title)
                    shown = at - start;
            }
            std::free(event);
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "watchwindow: %s ended before its window was shown\n", argv[3]);
            return 1;
        }
    }
    if (shown < 0) {
        std::fprintf(stderr, "watchwindow: no window titled \"%s\" within 30 s\n", title.c_str());
        end(pid);
        return 1;
    }
    usleep(static_cast<useconds_t>(idleMs) * 1000);
    const long rss = peakRssKb(pid);
    end(pid);
    xcb_disconnect(c);
    std::printf("shown_ms %.1f\n", shown);
    std::printf("idle_peak_rss_mb %.1f\n", static_cast<double>(rss) / 1024.0);
    return rss > 0 ? 0 : 1;
}
