// SPDX-License-Identifier: MIT
// aerolla-primoquadro PROGRAM [ARG...]: starts a program on the X display
// and prints how many milliseconds passed from its exec to the first picture
// it showed in its window (the first time the window holds anything but
// black), then stops it. Run it in the edition's data folder, as the game
// expects.
//
// The window is watched with the DAMAGE extension: each time the program
// draws into it, the window's pixels are read back and looked at.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using orologio = std::chrono::steady_clock;

static Display *schermo;
static int basedanni;  // the DAMAGE extension's first event number

// Starts the program; its output goes where ours goes.
static pid_t lancia(char **argv)
{
   pid_t figlio = fork();
   if (figlio == 0) {
      execvp(argv[0], argv);
      std::perror(argv[0]);
      _exit(127);
   }
   return figlio;
}

// True when some pixel of a band across the middle of the window is not
// black (reading back only the band keeps the look itself quick).
static bool disegnata(Window w)
{
   XWindowAttributes a;
   if (!XGetWindowAttributes(schermo, w, &a) || a.map_state != IsViewable || a.height < 8)
      return false;
   XImage *img = XGetImage(schermo, w, 0, a.height / 2 - 4, a.width, 8, AllPlanes, ZPixmap);
   if (!img)
      return false;
   bool trovato = false;
   for (int y = 0; y < 8 && !trovato; y++)
      for (int x = 0; x < a.width && !trovato; x++)
         trovato = (XGetPixel(img, x, y) & 0xffffff) != 0;
   XDestroyImage(img);
   return trovato;
}

// One event: a new window gets watched, a drawing gets looked at. True once
// a picture is there.
static bool esamina(const XEvent &e)
{
   if (e.type == CreateNotify) {
      XDamageCreate(schermo, e.xcreatewindow.window, XDamageReportNonEmpty);
      return false;
   }
   if (e.type != basedanni + XDamageNotify)
      return false;
   const auto &d = reinterpret_cast<const XDamageNotifyEvent &>(e);
   XDamageSubtract(schermo, d.damage, None, None);
   return disegnata(d.drawable);
}

// Waits for the first picture; false if the program ended or 10 s passed.
static bool aspettaquadro(pid_t figlio, orologio::time_point inizio)
{
   pollfd attesa = {ConnectionNumber(schermo), POLLIN, 0};
   while (orologio::now() - inizio < std::chrono::seconds(10)) {
      while (XPending(schermo)) {
         XEvent e;
         XNextEvent(schermo, &e);
         if (esamina(e))
            return true;
      }
      if (waitpid(figlio, nullptr, WNOHANG) == figlio)
         return false;
      poll(&attesa, 1, 5);
   }
   return false;
}

int main(int argc, char **argv)
{
   int errori;
   schermo = argc > 1 ? XOpenDisplay(nullptr) : nullptr;
   if (!schermo || !XDamageQueryExtension(schermo, &basedanni, &errori)) {
      std::fprintf(stderr, "usage: aerolla-primoquadro PROGRAM [ARG...] (on a display with "
                           "the DAMAGE extension)\n");
      return 2;
   }
   XSelectInput(schermo, DefaultRootWindow(schermo), SubstructureNotifyMask);
   XSync(schermo, False);
   orologio::time_point inizio = orologio::now();
   pid_t figlio = lancia(argv + 1);
   bool visto = aspettaquadro(figlio, inizio);
   double ms = std::chrono::duration<double, std::milli>(orologio::now() - inizio).count();
   kill(figlio, SIGTERM);
   waitpid(figlio, nullptr, 0);
   if (!visto) {
      std::fprintf(stderr, "aerolla-primoquadro: %s showed no picture\n", argv[1]);
      return 1;
   }
   std::printf("%.1f\n", ms);
   return 0;
}
