// shipped_program_test.cpp -- the built vexa, started as a player starts it: a frame, then Alt-X ends it cleanly
//
// The game's own main, application object and start-up run here, in a process of their own, as nowhere else in
// the suite. The first-frame probe (tools/bench/start) is preloaded to tell when the window has drawn; the key
// goes through the X server's test extension, as a real keyboard's would.
#include "tests/waiting.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The configuration store in the private home, as the game writes it, naming the scene the build generated.
void NameBundledSceneInStore()
{
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    std::ofstream(std::string(home) + "/.vexa") << "[Vexa/MainWindow]\nScenePath=" VEXA_SCENE_DIR "\n";
}

// The game with the probe preloaded, which reports its first frame on `frameChannel` and lets it run on.
// The sanitizer build's runtime must stay first among the libraries, which a preload displaces: it is told so.
pid_t StartGame(int frameChannel)
{
    std::vector<std::string> settings = {"LD_PRELOAD=" VEXA_FIRST_FRAME_PROBE,
                                         "VEXA_FIRST_FRAME_FD=" + std::to_string(frameChannel),
                                         "VEXA_FIRST_FRAME_STAY=1", "ASAN_OPTIONS="};
    if (const char* asan = std::getenv("ASAN_OPTIONS")) {
        settings.back() += std::string(asan) + ":";
    }
    settings.back() += "verify_asan_link_order=0";
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry(*variable);
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (name != "LD_PRELOAD=" && name != "ASAN_OPTIONS=") {
            environment.push_back(*variable);
        }
    }
    for (std::string& setting : settings) {
        environment.push_back(setting.data());
    }
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, frameChannel, frameChannel);  // clears close-on-exec in the child
    // Under another name: only the application name the game gives itself leads it to its store and the scene.
    char name[] = "renamed-game";
    char* argv[] = {name, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, VEXA_PROGRAM, &actions, nullptr, argv, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
}

// The X window of the first frame, as the probe reports it; nothing when no frame came within the cap.
std::optional<Window> WaitForFirstFrame(int channel)
{
    pollfd ready{channel, POLLIN, 0};
    char line[64] = {};
    if (poll(&ready, 1, static_cast<int>(WaitCap().count())) != 1 || read(channel, line, sizeof line - 1) <= 0) {
        return std::nullopt;
    }
    long long nanoseconds = 0;
    unsigned long drawable = 0;
    if (!(std::istringstream(line) >> nanoseconds >> drawable)) {
        return std::nullopt;
    }
    return static_cast<Window>(drawable);
}

// The top-level window that holds `window`: with no window manager, a child of the root.
Window TopLevelOf(Display* display, Window window)
{
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
            return None;
        }
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == root) {
            return window;
        }
        window = parent;
    }
}

// Gives the window the keyboard and types Alt-X on it.
void PressAltX(Display* display, Window window)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
    const KeyCode x = XKeysymToKeycode(display, XK_x);
    XTestFakeKeyEvent(display, alt, True, CurrentTime);
    XTestFakeKeyEvent(display, x, True, CurrentTime);
    XTestFakeKeyEvent(display, x, False, CurrentTime);
    XTestFakeKeyEvent(display, alt, False, CurrentTime);
    XSync(display, False);
}

// The child's wait status once it has ended; nothing when it still runs at the cap (it is then killed).
std::optional<int> WaitForEnd(pid_t child)
{
    const Clock::time_point start = Clock::now();
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() - start > WaitCap()) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

TEST(ShippedProgram, StartsOnTheBundledSceneDrawsAFrameAndQuitsWithExitStatusZeroOnAltX)
{
    NameBundledSceneInStore();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no display";
    int channel[2];
    ASSERT_EQ(pipe2(channel, O_CLOEXEC), 0);
    const pid_t game = StartGame(channel[1]);
    close(channel[1]);
    ASSERT_GT(game, 0) << "could not start " VEXA_PROGRAM;

    const std::optional<Window> frameWindow = WaitForFirstFrame(channel[0]);
    close(channel[0]);
    const Window topLevel = frameWindow ? TopLevelOf(display, *frameWindow) : None;
    EXPECT_NE(topLevel, static_cast<Window>(None)) << "no frame within " << WaitCap().count() << " ms";
    if (topLevel != None) {
        PressAltX(display, topLevel);
    } else {
        kill(game, SIGTERM);
    }
    const std::optional<int> status = WaitForEnd(game);
    XCloseDisplay(display);
    ASSERT_TRUE(status.has_value()) << "still running " << WaitCap().count() << " ms after Alt-X";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

}  // namespace
