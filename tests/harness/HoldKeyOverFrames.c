/* Holds a key down over frames of the game until their physics steps add up to at least a time, and prints
   "FRAMES WALL_US COUNTED_US". Each poll of the game's events is seen by a pointer nudged a pixel from the middle of
   its window, which the poll puts back there; the pointer is looked at every millisecond. The X server can hand
   the game an event a frame late when the machine is busy, so a poll seen is not known to have read the key
   pressed just before it. The key goes down with a nudge behind it, and the poll that puts that nudge back has
   read the key too: the frames from there on are the ones counted, each for the time since the poll before it,
   at most CAP_US, until the count reaches WANTED_US. The key goes up with a nudge behind it as well, so the game
   may step one frame more than counted, besides the first frame that read the key, which is not counted. The
   nudges end even.
     hold_key_over_frames MIDDLE_X MIDDLE_Y KEYSYM WANTED_US CAP_US SECONDS
   Status 1 when a poll did not come within SECONDS. */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

static long long microsecondsNow(void)
{
    struct timeval now;
    gettimeofday(&now, NULL);
    return (long long)now.tv_sec * 1000000 + now.tv_usec;
}

struct Pointer {
    Display* display;
    int middleX, middleY;
    long long limitUs;
};

static int atMiddle(const struct Pointer* p)
{
    Window root, child;
    int x, y, windowX, windowY;
    unsigned int buttons;
    return XQueryPointer(p->display, DefaultRootWindow(p->display), &root, &child, &x, &y, &windowX, &windowY,
                         &buttons) &&
           x == p->middleX && y == p->middleY;
}

/* Moves the pointer by DX and waits for the poll that puts it back; the moment it was seen, or -1. */
static long long nudgeAndWaitForPoll(const struct Pointer* p, int dx)
{
    const struct timespec millisecond = {0, 1000000};
    const long long limit = microsecondsNow() + p->limitUs;
    XTestFakeRelativeMotionEvent(p->display, dx, 0, CurrentTime);
    XSync(p->display, False);
    while (microsecondsNow() < limit) {
        if (atMiddle(p))
            return microsecondsNow();
        nanosleep(&millisecond, NULL);
    }
    return -1;
}

static void setKey(Display* display, KeyCode key, Bool down)
{
    XTestFakeKeyEvent(display, key, down, CurrentTime);
    XSync(display, False);
}

int main(int argc, char** argv)
{
    if (argc != 7) {
        fprintf(stderr, "usage: %s MIDDLE_X MIDDLE_Y KEYSYM WANTED_US CAP_US SECONDS\n", argv[0]);
        return 2;
    }
    struct Pointer p = {XOpenDisplay(NULL), atoi(argv[1]), atoi(argv[2]), atoll(argv[6]) * 1000000};
    if (p.display == NULL) {
        fprintf(stderr, "%s: no display\n", argv[0]);
        return 2;
    }
    const KeyCode key = XKeysymToKeycode(p.display, XStringToKeysym(argv[3]));
    const long long wanted = atoll(argv[4]), cap = atoll(argv[5]);
    int status = 1;
    if (key == 0) {
        fprintf(stderr, "%s: no key %s\n", argv[0], argv[3]);
        status = 2;
    } else {
        int side = 1, frames = 0;
        setKey(p.display, key, True);
        long long counted = 0, start = nudgeAndWaitForPoll(&p, side), last = start, now = start;
        while (now >= 0 && counted < wanted) {
            side = -side;
            if ((now = nudgeAndWaitForPoll(&p, side)) < 0)
                break;
            counted += now - last > cap ? cap : now - last;
            last = now;
            ++frames;
        }
        setKey(p.display, key, False);
        /* An odd number of nudges so far left the view a pixel's turn away; either way a nudge follows the key. */
        const int even = side == 1 ? nudgeAndWaitForPoll(&p, -1) >= 0
                                   : nudgeAndWaitForPoll(&p, 1) >= 0 && nudgeAndWaitForPoll(&p, -1) >= 0;
        if (now >= 0 && even) {
            printf("%d %lld %lld\n", frames, now - start, counted);
            status = 0;
        }
        if (status != 0)
            fprintf(stderr, "%s: no poll of the game within %s s\n", argv[0], argv[6]);
    }
    XCloseDisplay(p.display);
    return status;
}
