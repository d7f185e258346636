/*
 * Sends key events to the X server over a connection of its own, then pumps GLFW's events until
 * glfwGetKey on the given window shows the change. Keys seen going down are kept in a list, from
 * which the destructor releases what is left.
 */
#include "FakeKeyboard.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
// Last: Xlib defines macros such as None and Bool that clash with the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

KeySym keysymOf(int glfwKey)
{
    switch (glfwKey) {
    case GLFW_KEY_UP: return XK_Up;
    case GLFW_KEY_DOWN: return XK_Down;
    case GLFW_KEY_LEFT: return XK_Left;
    case GLFW_KEY_RIGHT: return XK_Right;
    case GLFW_KEY_W: return XK_w;
    case GLFW_KEY_S: return XK_s;
    case GLFW_KEY_A: return XK_a;
    case GLFW_KEY_D: return XK_d;
    case GLFW_KEY_SPACE: return XK_space;
    case GLFW_KEY_ESCAPE: return XK_Escape;
    default: throw std::invalid_argument("FakeKeyboard has no key " + std::to_string(glfwKey));
    }
}

// Events arrive asynchronously; a generous bound keeps a slow machine from failing, a lost event still fails.
bool pollUntilKeyState(GLFWwindow* window, int glfwKey, int state)
{
    // Each wait ends early when an event arrives, so 1000 rounds of 0.01 s last about ten seconds
    // at most.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        glfwWaitEventsTimeout(0.01);
        if (glfwGetKey(window, glfwKey) == state)
            return true;
    }
    return false;
}

} // namespace

FakeKeyboard::FakeKeyboard(GLFWwindow* window) : window(window), display(XOpenDisplay(nullptr))
{
    if (!display)
        throw std::runtime_error("FakeKeyboard: cannot open the X display");
}

FakeKeyboard::~FakeKeyboard()
{
    // Ends even if GLFW misses a release, because release() takes the key off the list before
    // sending.
    while (!held.empty()) {
        const int key = held.back();
        if (!release(key))
            ADD_FAILURE() << "GLFW did not see key " << key << " released";
    }
    XCloseDisplay(display);
}

bool FakeKeyboard::press(int glfwKey)
{
    if (!send(glfwKey, true))
        return false;
    held.push_back(glfwKey);
    return true;
}

bool FakeKeyboard::release(int glfwKey)
{
    // Removes each occurrence, so a key pressed twice needs one release.
    held.erase(std::remove(held.begin(), held.end(), glfwKey), held.end());
    return send(glfwKey, false);
}

bool FakeKeyboard::send(int glfwKey, bool down)
{
    const KeyCode code = XKeysymToKeycode(display, keysymOf(glfwKey));
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    // Xlib buffers requests; without the flush the event could stay in this connection while the
    // loop polls GLFW's.
    XFlush(display);
    return pollUntilKeyState(window, glfwKey, down ? GLFW_PRESS : GLFW_RELEASE);
}
