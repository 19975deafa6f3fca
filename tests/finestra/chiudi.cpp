// finestra-chiudi WINDOW: asks a window to close the way a window manager
// does when its close button is clicked, by sending WM_DELETE_WINDOW to the
// client that owns it. Without a window manager nobody else sends it.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
   char *fine = nullptr;
   const unsigned long finestra = argc == 2 ? std::strtoul(argv[1], &fine, 0) : 0;
   if (finestra == 0 || *fine != '\0') {
      std::fprintf(stderr, "usage: finestra-chiudi WINDOW-ID\n");
      return 2;
   }
   Display *schermo = XOpenDisplay(nullptr);
   if (!schermo) {
      std::fprintf(stderr, "finestra-chiudi: cannot open the display\n");
      return 1;
   }
   XEvent evento = {};
   evento.xclient.type = ClientMessage;
   evento.xclient.window = finestra;
   evento.xclient.message_type = XInternAtom(schermo, "WM_PROTOCOLS", False);
   evento.xclient.format = 32;
   evento.xclient.data.l[0] = long(XInternAtom(schermo, "WM_DELETE_WINDOW", False));
   evento.xclient.data.l[1] = CurrentTime;
   // With no event mask the event goes to the client that made the window.
   const Status inviato = XSendEvent(schermo, finestra, False, NoEventMask, &evento);
   XSync(schermo, False);
   XCloseDisplay(schermo);
   return inviato ? 0 : 1;
}
