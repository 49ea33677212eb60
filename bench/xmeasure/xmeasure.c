/* xmeasure: starts a program on an X display and reports, as one JSON object
 * on stdout, how long it took to map its window, to draw into it first and
 * to finish drawing, how long it takes from injected input to the next
 * drawing, and its peak resident memory.
 *
 *   xmeasure [--quiet MS] [--timeout MS] [--any-window] [step...] -- program [args...]
 *
 * --any-window takes the first mapped top-level window even if it is
 * override-redirect, as Wine makes its windows when no window manager runs.
 * --client W,H says that the program draws its own frame around a client area
 * of that size (Wine does when no window manager runs): points of the steps
 * are then in the client area, which is taken to be centred across the window
 * with the bottom border as wide as the side ones, below the caption.
 *
 * Steps run in order once the start-up drawing has settled:
 *   --click X,Y               click at a point of the window, untimed
 *   --key KEYSYM              press and release a key, untimed
 *   --key-drawn KEYSYM        the same, then waits for its drawing (up to
 *                             --round-timeout) before the quiet: for inputs,
 *                             such as a long paste, that compute before they
 *                             draw
 * A KEYSYM may be preceded by "ctrl+" (Control held around it).
 * --idle-probe: before each input, and to end each timed round, the program
 *   must also answer a probe promptly: a pixel of its window is covered by a
 *   window of ours and uncovered, and its redrawing has to come within
 *   PROBE_PROMPT_MS. A quiet spell alone also passes while a program computes
 *   for seconds without drawing (a long text's layout), so the next input
 *   would be timed from inside the last one's work.
 * --round-timeout MS (default 2000) is how long a timed round waits for its
 * drawing before it counts as missed.
 *   --measure NAME:N:ACTIONS  N timed rounds; ACTIONS is a list separated by
 *                             '/' of click@X,Y and key@KEYSYM, used in turn
 *
 * Drawing is seen through DAMAGE on the root window, reported as raw
 * rectangles and counted when it touches the program's top-level window: a
 * toolkit that draws into child windows, or into the top-level itself, is
 * seen the same way, and the damage object exists before the program starts,
 * so no early drawing can slip past. Input goes through XTEST, as if from the
 * devices. Times are CLOCK_MONOTONIC, taken when this process reads the event.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define MAX_STEPS 64
#define MAX_ACTIONS 8
#define MAX_ROUNDS 1000
#define PROBE_PROMPT_MS 50

typedef struct {
  int isKey;
  int ctrl;
  int x, y;
  KeySym keysym;
} Action;

typedef struct {
  enum { STEP_CLICK, STEP_KEY, STEP_KEY_DRAWN, STEP_MEASURE } kind;
  char name[64];
  int rounds;
  int actionCount;
  Action actions[MAX_ACTIONS];
} Step;

static Display* dpy;
static int damageEvent;
static Window target;
static int winX, winY, winW, winH;
static pid_t child;
static double startTime;
static double lastDamage; /* time of the latest damage touching the window */
static long damageCount;
static int pointerX = -1, pointerY = -1;
static int anyWindow;        /* also take an override-redirect window as the program's */
static int clientW, clientH; /* the client area inside a frame drawn by the program */
static int idleProbe;        /* wait for the program to answer a probe, not for quiet alone */
static Window probe;
static int probeX, probeY;  /* the pixel a probe uncovers, in root coordinates */
static XRectangle lastArea; /* the latest damage touching the window */

static double Now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void Die(const char* message) {
  fprintf(stderr, "xmeasure: %s\n", message);
  if (child > 0) {
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
  }
  exit(2);
}

static int Touches(const XRectangle* r) {
  return r->x < winX + winW && r->x + r->width > winX && r->y < winY + winH &&
         r->y + r->height > winY;
}

static void UpdateGeometry(void) {
  XWindowAttributes wa;
  Window unused;
  if (!XGetWindowAttributes(dpy, target, &wa)) return;
  XTranslateCoordinates(dpy, target, DefaultRootWindow(dpy), 0, 0, &winX, &winY, &unused);
  winW = wa.width;
  winH = wa.height;
}

/* Handles one event; returns 1 if it was damage to the program's window. */
static int HandleEvent(XEvent* ev, double at) {
  if (ev->type == damageEvent + XDamageNotify) {
    XDamageNotifyEvent* d = (XDamageNotifyEvent*)ev;
    if (target && Touches(&d->area)) {
      lastDamage = at;
      lastArea = d->area;
      ++damageCount;
      return 1;
    }
    return 0;
  }
  switch (ev->type) {
    case MapNotify:
      /* The first top-level window the program maps is the one measured;
       * override-redirect windows are popups and tooltips. */
      if (!target && (anyWindow || !ev->xmap.override_redirect)) {
        target = ev->xmap.window;
        UpdateGeometry();
        /* Wine maps a 1x1 window of its own first; it shows nothing. */
        if (winW <= 1 || winH <= 1) target = 0;
      }
      break;
    case ConfigureNotify:
      if (target && ev->xconfigure.window == target) UpdateGeometry();
      break;
    default:
      break;
  }
  return 0;
}

/* Reads events until the deadline; returns 1 as soon as stop() says so. */
typedef int (*StopFn)(int damaged, double at);

static int Pump(double deadline, StopFn stop) {
  int fd = ConnectionNumber(dpy);
  for (;;) {
    while (XPending(dpy)) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      double at = Now();
      int damaged = HandleEvent(&ev, at);
      if (stop && stop(damaged, at)) return 1;
    }
    double left = deadline - Now();
    if (left <= 0) return 0;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    struct timeval tv = {(time_t)(left / 1e3),
                         (suseconds_t)((left - (time_t)(left / 1e3) * 1e3) * 1e3)};
    if (select(fd + 1, &set, NULL, NULL, &tv) < 0 && errno != EINTR) Die("select failed");
    if (child > 0) {
      int status;
      if (waitpid(child, &status, WNOHANG) == child) {
        child = 0;
        Die("the program exited early");
      }
    }
  }
}

static int StopOnMap(int damaged, double at) {
  (void)damaged;
  (void)at;
  return target != 0;
}

static int StopOnDamage(int damaged, double at) {
  (void)at;
  return damaged;
}

/* Waits until no damage has touched the window for `quiet` ms, or until the
 * deadline. Returns 1 if it became quiet. */
static int WaitQuiet(double quiet, double deadline) {
  for (;;) {
    double since = lastDamage > 0 ? lastDamage : Now();
    double until = since + quiet;
    if (until > deadline) until = deadline;
    double before = lastDamage;
    Pump(until, NULL);
    if (lastDamage == before && Now() >= since + quiet) return 1;
    if (Now() >= deadline) return 0;
  }
}

/* Uncovers a pixel of the window, which the program then draws again: a
 * window without a background is mapped over it and unmapped. The program
 * redraws it only once it reads its events again. */
static void Probe(void) {
  Window root = DefaultRootWindow(dpy);
  if (!probe) {
    XSetWindowAttributes attrs;
    attrs.override_redirect = True;
    attrs.background_pixmap = None;
    probe = XCreateWindow(dpy, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                          CWOverrideRedirect | CWBackPixmap, &attrs);
  }
  /* Near the bottom right corner of the window: the form's own background. */
  probeX = winX + winW - 4;
  probeY = winY + winH - 4;
  XMoveWindow(dpy, probe, probeX, probeY);
  XMapRaised(dpy, probe);
  XUnmapWindow(dpy, probe);
  XFlush(dpy);
}

/* Damage that redraws the pixel of the probe: other drawing may still be the
 * work of the last input. */
static int StopOnProbe(int damaged, double at) {
  (void)at;
  return damaged && lastArea.x <= probeX && probeX < lastArea.x + lastArea.width &&
         lastArea.y <= probeY && probeY < lastArea.y + lastArea.height;
}

/* Waits for quiet, then until the program answers a probe within
 * PROBE_PROMPT_MS; returns the last damage before the answered probe. */
static double WaitIdle(double quiet, double deadline) {
  for (;;) {
    WaitQuiet(quiet, deadline);
    double settled = lastDamage;
    if (!idleProbe) return settled;
    double at = Now();
    Probe();
    if (!Pump(deadline, StopOnProbe)) return settled;
    if (lastDamage - at <= PROBE_PROMPT_MS) return settled;
    if (Now() >= deadline) return settled;
  }
}

/* Where the points of the steps are measured from, in root coordinates. */
static void ClientOrigin(int* x, int* y) {
  int border = clientW ? (winW - clientW) / 2 : 0;
  *x = winX + border;
  *y = winY + (clientH ? winH - clientH - border : 0);
}

static void MovePointer(int x, int y) {
  if (x == pointerX && y == pointerY) return;
  int originX, originY;
  ClientOrigin(&originX, &originY);
  XTestFakeMotionEvent(dpy, -1, originX + x, originY + y, CurrentTime);
  XFlush(dpy);
  pointerX = x;
  pointerY = y;
}

static void Inject(const Action* a) {
  if (a->isKey) {
    KeyCode code = XKeysymToKeycode(dpy, a->keysym);
    KeyCode control = XKeysymToKeycode(dpy, XK_Control_L);
    if (!code || (a->ctrl && !control)) Die("no key code for a key sym");
    if (a->ctrl) XTestFakeKeyEvent(dpy, control, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    if (a->ctrl) XTestFakeKeyEvent(dpy, control, False, CurrentTime);
  } else {
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
  }
  XFlush(dpy);
}

static int ParseAction(const char* text, Action* a) {
  if (strncmp(text, "click@", 6) == 0) {
    a->isKey = 0;
    return sscanf(text + 6, "%d,%d", &a->x, &a->y) == 2;
  }
  if (strncmp(text, "key@", 4) == 0) {
    a->isKey = 1;
    text += 4;
    a->ctrl = strncmp(text, "ctrl+", 5) == 0;
    if (a->ctrl) text += 5;
    a->keysym = XStringToKeysym(text);
    return a->keysym != NoSymbol;
  }
  return 0;
}

static void Usage(void) {
  fprintf(
      stderr,
      "usage: xmeasure [--quiet MS] [--timeout MS] [--any-window] [--client W,H] [--idle-probe]\n"
      "                [--round-timeout MS] [--click X,Y] [--key [ctrl+]KEYSYM]\n"
      "                [--key-drawn [ctrl+]KEYSYM]\n"
      "                [--measure NAME:N:click@X,Y/key@KEYSYM...] -- program [args...]\n");
  exit(2);
}

static void PrintArray(const double* v, int n) {
  putchar('[');
  for (int i = 0; i < n; ++i) printf(i ? ",%.3f" : "%.3f", v[i]);
  putchar(']');
}

static long ReadStatusKb(pid_t pid, const char* field) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  long value = -1;
  size_t len = strlen(field);
  while (fgets(line, sizeof line, f)) {
    if (strncmp(line, field, len) == 0 && line[len] == ':') {
      value = strtol(line + len + 1, NULL, 10);
      break;
    }
  }
  fclose(f);
  return value;
}

int main(int argc, char** argv) {
  double quiet = 500, inputQuiet = 100, timeout = 15000, roundTimeout = 2000;
  Step steps[MAX_STEPS];
  int stepCount = 0, i;
  for (i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (strcmp(arg, "--") == 0) {
      ++i;
      break;
    }
    if (strcmp(arg, "--any-window") == 0) {
      anyWindow = 1;
      continue;
    }
    if (strcmp(arg, "--idle-probe") == 0) {
      idleProbe = 1;
      continue;
    }
    if (i + 1 >= argc) Usage();
    const char* value = argv[++i];
    if (strcmp(arg, "--quiet") == 0) {
      quiet = atof(value);
    } else if (strcmp(arg, "--input-quiet") == 0) {
      inputQuiet = atof(value);
    } else if (strcmp(arg, "--timeout") == 0) {
      timeout = atof(value);
    } else if (strcmp(arg, "--round-timeout") == 0) {
      roundTimeout = atof(value);
    } else if (strcmp(arg, "--client") == 0) {
      if (sscanf(value, "%d,%d", &clientW, &clientH) != 2 || clientW <= 0 || clientH <= 0) Usage();
    } else if (strcmp(arg, "--click") == 0 || strcmp(arg, "--key") == 0 ||
               strcmp(arg, "--key-drawn") == 0) {
      if (stepCount == MAX_STEPS) Usage();
      Step* s = &steps[stepCount++];
      memset(s, 0, sizeof *s);
      char buf[128];
      snprintf(buf, sizeof buf, "%s@%s", arg[2] == 'c' ? "click" : "key", value);
      s->kind = arg[2] == 'c' ? STEP_CLICK : arg[5] ? STEP_KEY_DRAWN : STEP_KEY;
      s->actionCount = 1;
      if (!ParseAction(buf, &s->actions[0])) Usage();
    } else if (strcmp(arg, "--measure") == 0) {
      if (stepCount == MAX_STEPS) Usage();
      Step* s = &steps[stepCount++];
      memset(s, 0, sizeof *s);
      s->kind = STEP_MEASURE;
      char buf[512];
      snprintf(buf, sizeof buf, "%s", value);
      char *name = strtok(buf, ":"), *rounds = strtok(NULL, ":"), *actions = strtok(NULL, "");
      if (!name || !rounds || !actions) Usage();
      snprintf(s->name, sizeof s->name, "%s", name);
      s->rounds = atoi(rounds);
      if (s->rounds < 1 || s->rounds > MAX_ROUNDS) Usage();
      for (char* a = strtok(actions, "/"); a; a = strtok(NULL, "/")) {
        if (s->actionCount == MAX_ACTIONS || !ParseAction(a, &s->actions[s->actionCount++]))
          Usage();
      }
    } else {
      Usage();
    }
  }
  if (i >= argc) Usage();

  dpy = XOpenDisplay(NULL);
  if (!dpy) Die("cannot open the display");
  int damageError, major, minor, xtestEvent, xtestError;
  if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) Die("no DAMAGE extension");
  if (!XTestQueryExtension(dpy, &xtestEvent, &xtestError, &major, &minor))
    Die("no XTEST extension");
  Window root = DefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XDamageCreate(dpy, root, XDamageReportRawRectangles);
  XSync(dpy, False);

  startTime = Now();
  child = fork();
  if (child < 0) Die("fork failed");
  if (child == 0) {
    execvp(argv[i], argv + i);
    _exit(127);
  }

  double deadline = startTime + timeout;
  if (!Pump(deadline, StopOnMap)) Die("no window was mapped");
  double mapAt = Now();
  /* Damage that arrived with the map is already counted by HandleEvent only
   * once the target is known; the map event precedes any drawing into it. */
  lastDamage = 0;
  damageCount = 0;
  if (!Pump(deadline, StopOnDamage)) Die("the window was never drawn");
  double firstAt = lastDamage;
  if (!WaitQuiet(quiet, deadline)) Die("the drawing did not settle");
  double settledAt = lastDamage;
  long startupEvents = damageCount;

  printf(
      "{\"map_ms\":%.3f,\"first_ms\":%.3f,\"settled_ms\":%.3f,\"startup_damage_events\":%ld,"
      "\"window\":[%d,%d,%d,%d]",
      mapAt - startTime, firstAt - startTime, settledAt - startTime, startupEvents, winX, winY,
      winW, winH);
  if (clientW) {
    int originX, originY;
    ClientOrigin(&originX, &originY);
    printf(",\"client\":[%d,%d,%d,%d]", originX, originY, clientW, clientH);
  }
  long rssAfterStartup = ReadStatusKb(child, "VmRSS");

  /* A program that is busy for seconds is waited for as long as a round. */
  double idleWait = idleProbe ? roundTimeout : 3000;
  static double next[MAX_ROUNDS], settle[MAX_ROUNDS];
  int measured = 0;
  for (int s = 0; s < stepCount; ++s) {
    Step* step = &steps[s];
    if (step->kind != STEP_MEASURE) {
      if (!step->actions[0].isKey) MovePointer(step->actions[0].x, step->actions[0].y);
      WaitIdle(inputQuiet, Now() + idleWait);
      double before = lastDamage;
      Inject(&step->actions[0]);
      /* A quiet spell alone would end while the program is still busy. */
      if (step->kind == STEP_KEY_DRAWN &&
          (!Pump(Now() + roundTimeout, StopOnDamage) || lastDamage == before))
        Die("an input step was never drawn");
      WaitIdle(inputQuiet, Now() + idleWait);
      continue;
    }
    int missed = 0;
    for (int r = 0; r < step->rounds; ++r) {
      const Action* a = &step->actions[r % step->actionCount];
      if (!a->isKey) MovePointer(a->x, a->y);
      WaitIdle(inputQuiet, Now() + idleWait);
      double before = lastDamage;
      double at = Now();
      Inject(a);
      if (!Pump(at + roundTimeout, StopOnDamage) || lastDamage == before) {
        next[r] = settle[r] = -1;
        ++missed;
        continue;
      }
      next[r] = lastDamage - at;
      settle[r] = WaitIdle(inputQuiet, Now() + idleWait) - at;
    }
    printf(measured++ ? "," : ",\"inputs\":{");
    printf("\"%s\":{\"missed\":%d,\"next_ms\":", step->name, missed);
    PrintArray(next, step->rounds);
    printf(",\"settle_ms\":");
    PrintArray(settle, step->rounds);
    putchar('}');
  }
  if (measured) putchar('}');

  /* The peak is read last, while the program still runs. */
  long hwm = ReadStatusKb(child, "VmHWM");
  long rss = ReadStatusKb(child, "VmRSS");
  printf(",\"rss_after_startup_kb\":%ld,\"vmhwm_kb\":%ld,\"vmrss_kb\":%ld}\n", rssAfterStartup, hwm,
         rss);
  fflush(stdout);
  kill(child, SIGTERM);
  double killDeadline = Now() + 3000;
  while (waitpid(child, NULL, WNOHANG) == 0) {
    if (Now() > killDeadline) {
      kill(child, SIGKILL);
      waitpid(child, NULL, 0);
      break;
    }
    usleep(2000);
  }
  XCloseDisplay(dpy);
  return 0;
}
