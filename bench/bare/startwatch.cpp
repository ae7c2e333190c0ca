// Starts a program and reports when its window of a given title is mapped on the X server: the
// wall time from the start and the CPU time all the program's threads had used by then. The
// server tells us of the map as it happens; a script polling for the window starts a process per
// look, which is coarser than the 40 ms being measured and loads the machine it measures.
//
// usage: startwatch TITLE LOGFILE PROGRAM [ARGUMENTS...]
// prints "PID SECONDS CPU_MS" and leaves the program running (its output goes to LOGFILE);
// without a window manager, so that top-level windows are the root window's children.
#include <xcb/xcb.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// nanoseconds on the CPU, summed over the threads (the scheduler's clock, not 10 ms ticks)
long long cpuNanoseconds(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = opendir(dir.c_str());
    if (!tasks)
        return -1;
    long long total = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        FILE* f = std::fopen((dir + "/" + entry->d_name + "/schedstat").c_str(), "r");
        if (!f)
            continue;
        long long ns = 0;
        if (std::fscanf(f, "%lld", &ns) == 1)
            total += ns;
        std::fclose(f);
    }
    closedir(tasks);
    return total;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

std::string textProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), nullptr), &std::free);
    if (!reply || reply->format != 8)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       size_t(xcb_get_property_value_length(reply.get())));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: startwatch TITLE LOGFILE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const std::string title = argv[1];
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "startwatch: cannot connect to the X server\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netWmName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    xcb_flush(c);

    const double start = now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("startwatch: fork");
        return 1;
    }
    if (pid == 0) {
        const int log = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            close(log);
        }
        close(xcb_get_file_descriptor(c));
        execvp(argv[3], argv + 3);
        std::perror("startwatch: exec");
        _exit(127);
    }

    const double deadline = start + 20;
    pollfd server{xcb_get_file_descriptor(c), POLLIN, 0};
    while (now() < deadline) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(c), &std::free);
        if (!event) {
            if (xcb_connection_has_error(c))
                break;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "startwatch: %s ended before mapping \"%s\"\n", argv[3], title.c_str());
                return 1;
            }
            // woken by the server's next event; the program's end is looked for every 10 ms
            poll(&server, 1, 10);
            continue;
        }
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const double mapped = now();
        const long long cpu = cpuNanoseconds(pid);
        const xcb_window_t w = reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window;
        std::string name = textProperty(c, w, netWmName, utf8);
        if (name.empty())
            name = textProperty(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        if (name != title)
            continue;
        std::printf("%d %.6f %.3f\n", int(pid), mapped - start, double(cpu) / 1e6);
        xcb_disconnect(c);
        return 0;
    }
    std::fprintf(stderr, "startwatch: %s did not map \"%s\" within 20 s\n", argv[3], title.c_str());
    kill(pid, SIGKILL);
    return 1;
}
