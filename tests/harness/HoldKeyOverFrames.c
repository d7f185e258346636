/* Holds a key down over frames of the game until their physics steps add up to a time, and prints
   "FRAMES WALL_US COUNTED_US". Each poll of the game's events is seen by a pointer nudged a pixel from the middle of
   its window, which the poll puts back there; the pointer is looked at every millisecond, and the key goes down and
   up at once when the poll is seen, so that no frame of the game comes between. A frame counts for the time since
   the poll before it, at most CAP_US. The key goes down just after a poll and up just after the poll at which the
   count reaches WANTED_US. The nudges end even, with a poll after the key's release.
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
        long long counted = 0, last = nudgeAndWaitForPoll(&p, side), now = last, start = last;
        if (last >= 0) {
            setKey(p.display, key, True);
            while (counted < wanted) {
                side = -side;
                if ((now = nudgeAndWaitForPoll(&p, side)) < 0)
                    break;
                counted += now - last > cap ? cap : now - last;
                last = now;
                ++frames;
            }
            setKey(p.display, key, False);
            /* An odd number of nudges so far left the view a pixel's turn away. */
            const int even = side == 1 ? nudgeAndWaitForPoll(&p, -1) >= 0
                                       : nudgeAndWaitForPoll(&p, 1) >= 0 && nudgeAndWaitForPoll(&p, -1) >= 0;
            if (now >= 0 && even) {
                printf("%d %lld %lld\n", frames, now - start, counted);
                status = 0;
            }
        }
        if (status != 0)
            fprintf(stderr, "%s: no poll of the game within %s s\n", argv[0], argv[6]);
    }
    XCloseDisplay(p.display);
    return status;
}
